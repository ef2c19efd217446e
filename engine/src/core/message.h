// Messages that frames post into container queues, the records naming their senders, and the
// trigger entries that containers run for them.
// So far only what frames and containers post and handle; forwarding to receivers,
// de-duplication, path resolution and the trigger lookup come with the message routing.
#pragma once

#include <cstdint>

#include "kestro/export.h"

class KESTRO_FRAME;
class KESTRO_BFRAME;

// Frame IDs leading from one frame to another: -1 steps to the parent, any other ID to the child
// with that frame ID.
struct KESTRO_API KESTRO_FRAME_PATH_ID {
    int* ids = nullptr; // owned, new[]
    int count = 0;

    KESTRO_FRAME_PATH_ID() = default;
    KESTRO_FRAME_PATH_ID(const KESTRO_FRAME_PATH_ID&) = delete;
    KESTRO_FRAME_PATH_ID& operator=(const KESTRO_FRAME_PATH_ID&) = delete;
    ~KESTRO_FRAME_PATH_ID() { delete[] ids; }
};

class KESTRO_API KESTRO_MSGINFO {
public:
    int value = 0;        // code-specific number set by controls
    char* text = nullptr; // owned copy (new[]); code 11 carries the animation's name

    KESTRO_MSGINFO() = default;
    KESTRO_MSGINFO(const KESTRO_MSGINFO&) = delete;
    KESTRO_MSGINFO& operator=(const KESTRO_MSGINFO&) = delete;

    // The frame that sent the message, resolved in the receiving container.
    virtual KESTRO_FRAME* GetSender(KESTRO_BFRAME* context);
    virtual ~KESTRO_MSGINFO();
};

// Names the sender by frame ID within the receiving container; 0xFFFFFFFF is the container.
class KESTRO_API KESTRO_MSGINFO_FRAME : public KESTRO_MSGINFO {
public:
    uint32_t sender = 0;

    KESTRO_MSGINFO_FRAME() = default;
    explicit KESTRO_MSGINFO_FRAME(uint32_t senderId) : sender(senderId) {}
    KESTRO_FRAME* GetSender(KESTRO_BFRAME* context) override;
};

// Names the sender by a path relative to the receiving container (forwarded copies).
class KESTRO_API KESTRO_MSGINFO_PATH_ID : public KESTRO_MSGINFO {
public:
    KESTRO_FRAME_PATH_ID* path = nullptr; // owned

    KESTRO_FRAME* GetSender(KESTRO_BFRAME* context) override;
    ~KESTRO_MSGINFO_PATH_ID() override;
};

struct KESTRO_API KESTRO_MSG {
    int code = 0;
    KESTRO_MSGINFO* info = nullptr; // owned

    KESTRO_MSG() = default;
    KESTRO_MSG(const KESTRO_MSG&) = delete;
    KESTRO_MSG& operator=(const KESTRO_MSG&) = delete;
    ~KESTRO_MSG() { delete info; }
};

// A trigger entry: an action stream inside the owning container's form buffer (not owned), run
// for messages whose code equals the key.
class KESTRO_API SUBFUN_ANIMATION {
public:
    uint8_t* stream = nullptr;
    uint32_t key = 0;

    virtual ~SUBFUN_ANIMATION();
};

// A container's own trigger entry: kind 1 a message from the container itself, 2 from a sender
// given by path, 3 triggered by name.
class KESTRO_API SUBFUN_ANIMATION_OT : public SUBFUN_ANIMATION {
public:
    int16_t kind = -1;
    KESTRO_FRAME_PATH_ID* path = nullptr; // owned (kind 2)
    char* name = nullptr;                 // owned, 32 bytes (kind 3)

    ~SUBFUN_ANIMATION_OT() override;
};
