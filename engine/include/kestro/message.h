// Messages that frames post into container queues, the records naming their senders, the
// trigger entries that containers run for them, and the input records that reach containers.
//
// A message carries a code and an info record. The info names the sender either by frame ID
// within the receiving container (KESTRO_MSGINFO_FRAME; 0xFFFFFFFF is the container itself) or by
// a path of frame IDs relative to it (KESTRO_MSGINFO_PATH_ID, the form of forwarded copies). A
// message without info has no sender.
#pragma once

#include <cstdint>

#include "kestro/export.h"

class KESTRO_FRAME;
class KESTRO_BFRAME;

// Codes posted by the input routing.
enum : int {
    KESTRO_MSG_INIT = 0, // key of a form's first transition
    KESTRO_MSG_LBUTTONDOWN = 1,
    KESTRO_MSG_LBUTTONUP = 2,
    KESTRO_MSG_MOUSEENTER = 3,
    KESTRO_MSG_MOUSELEAVE = 4,
    KESTRO_MSG_MOUSEMOVE = 5, // named, never posted
    KESTRO_MSG_RBUTTONDOWN = 6,
    KESTRO_MSG_RBUTTONUP = 7,
    KESTRO_MSG_LCLICK = 8,
    KESTRO_MSG_RCLICK = 9,
    KESTRO_MSG_KILLFOCUS = 12, // container level
    KESTRO_MSG_SETFOCUS = 13,
    KESTRO_MSG_KILLFOCUS_SURFACE = 14, // surface level
    KESTRO_MSG_SETFOCUS_SURFACE = 15,
};

// The sender ID that names the receiving container itself.
constexpr uint32_t KESTRO_SENDER_SELF = 0xFFFFFFFFu;

// Frame IDs leading from one frame to another: -1 steps to the parent, any other ID to the child
// with that frame ID.
struct KESTRO_API KESTRO_FRAME_PATH_ID {
    int* ids = nullptr; // owned, new[]
    int count = 0;

    KESTRO_FRAME_PATH_ID() = default;
    KESTRO_FRAME_PATH_ID(const KESTRO_FRAME_PATH_ID&) = delete;
    KESTRO_FRAME_PATH_ID& operator=(const KESTRO_FRAME_PATH_ID&) = delete;
    ~KESTRO_FRAME_PATH_ID() { delete[] ids; }

    // 1 when the counts and all IDs are equal (two empty paths are equal).
    int IsEqual(const int* other, int otherCount) const;
    // Replaces the IDs by a copy of the given ones.
    void Assign(const int* from, int n);
};

class KESTRO_API KESTRO_MSGINFO {
public:
    int value = 0;        // code-specific number set by controls
    char* text = nullptr; // owned copy (new[]); code 11 carries the animation's name

    KESTRO_MSGINFO() = default;
    KESTRO_MSGINFO(const KESTRO_MSGINFO&) = delete;
    KESTRO_MSGINFO& operator=(const KESTRO_MSGINFO&) = delete;

    // The frame that sent the message, resolved from the frame that holds or forwards it
    // (normally the receiving container). The base names no sender.
    virtual KESTRO_FRAME* GetSender(KESTRO_FRAME* context);
    virtual ~KESTRO_MSGINFO();
};

// Names the sender by frame ID within the context: KESTRO_SENDER_SELF is the context itself,
// any other ID its live child with that ID (none when the context is not a container).
class KESTRO_API KESTRO_MSGINFO_FRAME : public KESTRO_MSGINFO {
public:
    uint32_t sender = 0;

    KESTRO_MSGINFO_FRAME() = default;
    explicit KESTRO_MSGINFO_FRAME(uint32_t senderId) : sender(senderId) {}
    KESTRO_FRAME* GetSender(KESTRO_FRAME* context) override;
};

// Names the sender by a path relative to the context (forwarded copies).
class KESTRO_API KESTRO_MSGINFO_PATH_ID : public KESTRO_MSGINFO {
public:
    KESTRO_FRAME_PATH_ID* path = nullptr; // owned

    KESTRO_MSGINFO_PATH_ID() = default;
    KESTRO_FRAME* GetSender(KESTRO_FRAME* context) override;
    ~KESTRO_MSGINFO_PATH_ID() override;
};

struct KESTRO_API KESTRO_MSG {
    int code = 0;
    KESTRO_MSGINFO* info = nullptr; // owned

    KESTRO_MSG() = default;
    KESTRO_MSG(const KESTRO_MSG&) = delete;
    KESTRO_MSG& operator=(const KESTRO_MSG&) = delete;
    ~KESTRO_MSG() { delete info; }

    // 1 when both codes are equal, both senders resolve to the same frame in the context and
    // both values are equal; texts are not compared.
    int IsSame(KESTRO_MSG* other, KESTRO_BFRAME* context);
    // Fills this message as a copy of `message` for `receiver`: the same code, value and text,
    // with a path info leading from the receiver to the sender (to the forwarding frame when the
    // sender is NULL).
    void CopyForReceiver(KESTRO_MSG* message, KESTRO_FRAME* forwarder, KESTRO_BFRAME* receiver,
                         KESTRO_FRAME* sender);
};

// A trigger entry: an action stream inside the owning container's form buffer (not owned), run
// for messages whose code equals the key.
class KESTRO_API SUBFUN_ANIMATION {
public:
    uint8_t* stream = nullptr;
    uint32_t key = 0;

    virtual ~SUBFUN_ANIMATION();
};

// Kinds of a container's own trigger entries.
enum : int16_t {
    KESTRO_TRIGGER_SELF = 1,    // a message from the container itself
    KESTRO_TRIGGER_PATH = 2,    // a message from a sender given by path
    KESTRO_TRIGGER_BY_NAME = 3, // started by name
};

// The key with which a trigger started by name runs.
constexpr uint32_t KESTRO_TRIGGER_NAME_KEY = 0xFFFFFFFFu;

// A container's own trigger entry.
class KESTRO_API SUBFUN_ANIMATION_OT : public SUBFUN_ANIMATION {
public:
    int16_t kind = -1;
    KESTRO_FRAME_PATH_ID* path = nullptr; // owned (kind 2)
    char* name = nullptr;                 // owned, 32 bytes (kind 3)

    ~SUBFUN_ANIMATION_OT() override;
};

// Input handed to containers through KESTRO_BFRAME::GetInfoFromSender. The records live only for
// the call; a receiver that needs the text copies it.
class KESTRO_API KESTRO_INFO_SOURCE {
public:
    virtual ~KESTRO_INFO_SOURCE();
};

class KESTRO_API KESTRO_KEYBOARDINFO_SOURCE : public KESTRO_INFO_SOURCE {
public:
    int key = 0; // the low 16 bits of the host's virtual-key code
};

class KESTRO_API KESTRO_IMEINFO_SOURCE : public KESTRO_INFO_SOURCE {
public:
    const char16_t* text = nullptr; // UTF-16, not owned
};
