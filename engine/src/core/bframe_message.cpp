// KESTRO_BFRAME: posting into the queue and running the trigger entries found for a message.
#include <typeinfo>

#include "core/message.h"
#include "kestro/bframe.h"

namespace {

const KESTRO_MSGINFO_FRAME* ByFrameId(const KESTRO_MSG* msg) {
    if (!msg->info || typeid(*msg->info) != typeid(KESTRO_MSGINFO_FRAME)) return nullptr;
    return static_cast<const KESTRO_MSGINFO_FRAME*>(msg->info);
}

// KESTRO_MSG::IsSame(queued, context) for a message whose sender is already resolved (mine).
// Resolving a sender searches the container's children; when many frames post at once (a form's
// INIT animations ending together) the queue is long, so senders named by frame ID are compared
// by their IDs where that decides: equal IDs name the same frame, and a found sender is the child
// with its own ID, which no other ID names.
bool SameAsQueued(KESTRO_MSG* msg, KESTRO_FRAME* mine, KESTRO_MSG* queued, KESTRO_BFRAME* context) {
    if (queued->code != msg->code) return false;
    const int value = msg->info ? msg->info->value : 0;
    if ((queued->info ? queued->info->value : 0) != value) return false;
    const KESTRO_MSGINFO_FRAME* a = ByFrameId(msg);
    const KESTRO_MSGINFO_FRAME* b = ByFrameId(queued);
    if (a && b) {
        if (a->sender == b->sender) return true;
        if (mine) return false;
    }
    return KESTRO_MsgSender(queued, context) == mine;
}

} // namespace

// A message equal to one already queued (same code, sender and value) is dropped; a new one is
// queued and forwarded at once to this container's receivers.
void KESTRO_BFRAME::AddMsg_unity(KESTRO_MSG* msg) {
    if (!msg) return;
    KESTRO_FRAME* mine = KESTRO_MsgSender(msg, this);
    for (KESTRO_MSG* queued : queue) {
        if (queued && SameAsQueued(msg, mine, queued, this)) {
            delete msg;
            return;
        }
    }
    queue.push_back(msg);
    DistbMsgToReceivers(msg);
}

void KESTRO_BFRAME::TriggerAnimation(uint32_t code, KESTRO_FRAME* sender) {
    if (SUBFUN_ANIMATION* entry = KESTRO_FindTrigger(this, code, sender)) Animation(code, entry);
}

void KESTRO_BFRAME::TriggerAnimation(uint32_t code, KESTRO_FRAME_PATH_ID& path) {
    if (SUBFUN_ANIMATION* entry = KESTRO_FindPathTrigger(this, code, path)) Animation(code, entry);
}

void KESTRO_BFRAME::TriggerAnimation(const char* name) {
    if (SUBFUN_ANIMATION* entry = KESTRO_FindNamedTrigger(this, name))
        Animation(KESTRO_TRIGGER_NAME_KEY, entry);
}

void KESTRO_BFRAME::GetInfoFromSender(void*) {}
void KESTRO_BFRAME::UserAction(KESTRO_MSGINFO*, int, int, uint32_t) {}
