// KESTRO_BFRAME: the container frame.
//
// A container owns child frames, animations and graphics items in sprite lists, keeps a message
// queue and the trigger tables of its form, and runs one step of its subtree per tick: its
// messages, its own frame step, its animations, then its children. Children are kept in drawing
// order: slot 0 is drawn first (bottom), the last slot is topmost. Every form, page, control and
// root of a surface is a container.
#pragma once

#include <string>
#include <vector>

#include "kestro/frame.h"
#include "kestro/name_ids.h"

class KESTRO_ANIMATION;
class QVXUI_MouseAction;
class SUBFUN_ANIMATION_OT;

class KESTRO_API KESTRO_BFRAME : public KESTRO_FRAME {
public:
    CSpriteManager children;      // KESTRO_FRAMESP
    CSpriteManager animations;    // KESTRO_ANIMATIONSP
    CSpriteManager graphicsItems; // QVX_Graphics_ItemSP
    // The container whose graphics items the frames of this container's form use (not owned);
    // a root passes itself.
    KESTRO_BFRAME* resourceOwner = nullptr;
    QVXUI_MouseAction* mouseAction = nullptr; // the container-level tracker, owned
    int containerTriggerCount = 0;
    SUBFUN_ANIMATION_OT* containerTriggers = nullptr; // owned array (new[])
    // The runtime form last loaded (malloc'd); trigger entries point into it.
    uint8_t* form = nullptr;
    uint32_t formLength = 0;
    std::vector<KESTRO_MSG*> queue; // owned, in posting order
    uint32_t nextFrameId = 0;
    KESTRO_NAME_IDS nameIds; // stable IDs for child names
    int16_t alphaMaskActive = 0;
    int16_t alphaMaskSteps = 0;
    int16_t alphaMaskStart = 0;

    KESTRO_BFRAME();

    // Overrides of the frame's operations.
    void SetFrameSize_fixed(int64_t w, int64_t h) override;
    void UpdateLayout() override;
    void UpdateSkin() override;
    void ChildPrepareDraw(int force) override;
    void Clear() override;
    void SetLayout(int flag, int slot, char* name) override;
    void Enable(int on) override;
    int OnKeyDown(unsigned short key, unsigned int flags, unsigned int down) override;
    int OnLButtonUP(int px, int py, int mode) override;
    int OnRButtonUP(int px, int py, int mode) override;
    int OnMouseWheel(unsigned int keys, short delta, int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    int OnRButtonDown(int px, int py, int mode) override;
    void Draw() override;
    void Update() override;
    ~KESTRO_BFRAME() override;

    // The container's own virtual operations, in slot order.
    // Posts a message; the container takes ownership.
    virtual void AddMsg_unity(KESTRO_MSG* msg);
    virtual void InitBFrame(KESTRO_BFRAME* owner, KESTRO_BFRAME* parentFrame, QVX_Graphics* device,
                            int value);
    // Loads a runtime form; take 1 hands the (malloc'd) buffer over, 0 copies it.
    virtual int LoadFromMem(unsigned char* data, uint32_t length, int take);
    // Keyboard and input-method input: `source` points at a KESTRO_INFO_SOURCE (a keyboard or
    // input-method record). The container does nothing with it; controls that take text do.
    virtual void GetInfoFromSender(void* source);
    // Called for every handled message.
    virtual void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code);

    // A plain child frame; NULL when a live child of that name exists. life is in milliseconds.
    KESTRO_FRAME* AddFrame(int value, const char* name, int px, int py, int w, int h, int64_t life);
    // As AddFrame for a frame the caller made, which the container then owns; index -1 appends,
    // any other index inserts at that slot. On a duplicate name NULL is returned and the frame
    // stays the caller's.
    KESTRO_FRAME* AddCustomFrame(int value, const char* name, int px, int py, int w, int h,
                                 int64_t life, KESTRO_FRAME* frame, int index);
    void AddAnimation(KESTRO_ANIMATION* animation);
    // Moves the focus path of the container's own tracker to the frame.
    void SetFocusFrame(KESTRO_FRAME* frame);
    int AddGraphicsItem(void* item);
    KESTRO_FRAME* GetChildFrame(const char* name);
    KESTRO_FRAME* GetChildByID(uint32_t id);
    KESTRO_FRAME* GetChildByIndex(int index);
    void* GetGraphicsItem(const char* name);
    void* GetGraphicsItemByIndex(int index);
    KESTRO_ANIMATION* GetAnimation(const char* name);
    void DeleteFrame(int index);
    void DeleteFrame(const char* name);
    // Moves the child to the topmost slot.
    void SetForeground(KESTRO_FRAME* frame);
    uint32_t GetFrameIDByName(const char* name);
    void SetFrameIDByName(const char* name, uint32_t id);
    uint32_t GetFrameIDCount() { return nextFrameId; }
    void TriggerAnimation(uint32_t code, KESTRO_FRAME* sender);
    void TriggerAnimation(uint32_t code, KESTRO_FRAME_PATH_ID& path);
    void TriggerAnimation(const char* name);
    void SetDrawUseAlphamask(int steps);
    void DrawUseAlphamaskStep();
    // 0 when the file cannot be read; the container is then left as it was.
    int LoadFromFile(const char* path);

protected:
    // Runs the action stream of one trigger entry (a SUBFUN_ANIMATION); key is the message code
    // that fired it, 0 for a form's INIT page, 0xFFFFFFFF for a trigger by name.
    void Animation(uint32_t key, void* entry);
    friend bool KESTRO_ReadContainerStream(KESTRO_BFRAME* container, KESTRO_CURSOR& cur,
                                           KESTRO_BFRAME* owner);

private:
    bool Locked() const { return lookupLock != 0; }
    int ReadForm();
    void DropStreamsInto(const uint8_t* buffer, uint32_t length);
    // The form buffer (this container's or an ancestor's) that holds a stream.
    bool FindStreamBuffer(const uint8_t* stream, uint8_t** base, uint32_t* length);
    bool RunAnimationTargets(KESTRO_CURSOR& cur, uint32_t key);
    // The alpha animation of a stream's target: kind 0 eight end values (from the target), 1 a
    // (from, to) pair, 2 eight pairs; `found` is reconfigured when given. NULL when `found` is
    // of another kind.
    KESTRO_ANIMATION* StreamAlphaAnimation(KESTRO_ANIMATION* found, KESTRO_FRAME* target, int kind,
                                           const int64_t* values, int ms);
    void SortChildrenByDepth();
    void HandleQueue();
};
