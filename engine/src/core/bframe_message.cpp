// KESTRO_BFRAME: posting into the queue and running the trigger entries found for a message.
#include "core/message.h"
#include "kestro/bframe.h"

// A message equal to one already queued (same code, sender and value) is dropped; a new one is
// queued and forwarded at once to this container's receivers.
void KESTRO_BFRAME::AddMsg_unity(KESTRO_MSG* msg) {
    if (!msg) return;
    KESTRO_FRAME* mine = KESTRO_MsgSender(msg, this);
    for (KESTRO_MSG* queued : queue) {
        if (KESTRO_SameMessage(msg, mine, queued, this)) {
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
