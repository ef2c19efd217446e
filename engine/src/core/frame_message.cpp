// KESTRO_FRAME: message receivers and forwarding.
#include "core/message.h"
#include "kestro/bframe.h"

void KESTRO_FRAME::SetMsgReceiver(KESTRO_FRAME* receiver) {
    if (receiver == this || !dynamic_cast<KESTRO_BFRAME*>(receiver)) return;
    auto* path = new KESTRO_FRAME_PATH_ID;
    KESTRO_FRAME_PATH_ID to;
    KESTRO_GetFramePath(this, path);
    KESTRO_GetFramePath(receiver, &to);
    KESTRO_MakeRelativePath(path, &to);
    receivers.push_back(path);
}

// Whether this frame passes a copy of `msg`, sent by `sender`, on to its receivers.
static bool Forwards(KESTRO_FRAME* f, const KESTRO_MSG* msg, const KESTRO_FRAME* sender) {
    const uint32_t flags = f->frameFlags;
    if (msg->code > 7) {
        if (flags & KESTRO_FF_FORWARD_MSG) return true;
    } else {
        if ((flags & KESTRO_FF_FORWARD_OWN_MOUSE) && sender == f) return true;
        if ((flags & KESTRO_FF_FORWARD_OTHER_MOUSE) && sender != f) return true;
    }
    return (flags & KESTRO_FF_FORWARD_PATH) &&
           dynamic_cast<const KESTRO_MSGINFO_PATH_ID*>(msg->info) != nullptr;
}

void KESTRO_FRAME::DistbMsgToReceivers(KESTRO_MSG* msg) {
    if (!msg || receivers.empty()) return;
    KESTRO_FRAME* sender = KESTRO_MsgSender(msg, this);
    if (!Forwards(this, msg, sender)) return;
    // Posting may reach this frame again through a ring of receivers; index, do not iterate.
    for (size_t i = 0; i < receivers.size(); i++) {
        auto* receiver = dynamic_cast<KESTRO_BFRAME*>(KESTRO_ResolvePath(this, receivers[i]));
        if (!receiver || receiver == sender) continue;
        auto* copy = new KESTRO_MSG;
        copy->CopyForReceiver(msg, this, receiver, sender);
        receiver->AddMsg_unity(copy);
    }
}
