// KESTRO_BFRAME: the tick and the message queue.
#include <utility>

#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"

void KESTRO_BFRAME::Update() {
    // A dying container neither handles messages nor updates its subtree.
    if (ownSprite && ownSprite->life <= 0) return;
    HandleQueue();
    KESTRO_FRAME::Update();
    animations.UpdateSprite();
    children.UpdateSprite();
}

// Messages posted while the snapshot is handled land in the emptied queue and wait for the next
// tick.
void KESTRO_BFRAME::HandleQueue() {
    if (queue.empty()) return;
    std::vector<KESTRO_MSG*> snapshot;
    snapshot.swap(queue);
    for (KESTRO_MSG* msg : snapshot) {
        auto* byPath = dynamic_cast<KESTRO_MSGINFO_PATH_ID*>(msg->info);
        if (byPath && byPath->path)
            TriggerAnimation(static_cast<uint32_t>(msg->code), *byPath->path);
        else
            TriggerAnimation(static_cast<uint32_t>(msg->code), KESTRO_MsgSender(msg, this));
        UserAction(msg->info, 0, 0, static_cast<uint32_t>(msg->code));
        delete msg;
    }
}

void KESTRO_BFRAME::Enable(int on) {
    if (on != enabled) {
        KESTRO_MSG* msg = new KESTRO_MSG;
        msg->code = 10;
        msg->info = new KESTRO_MSGINFO_FRAME(KESTRO_SENDER_SELF);
        AddMsg_unity(msg);
    }
    KESTRO_FRAME::Enable(on);
}
