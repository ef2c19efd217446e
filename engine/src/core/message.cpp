#include "core/message.h"

#include "kestro/bframe.h"

KESTRO_FRAME* KESTRO_MSGINFO::GetSender(KESTRO_BFRAME*) {
    return nullptr;
}

KESTRO_MSGINFO::~KESTRO_MSGINFO() {
    delete[] text;
}

KESTRO_FRAME* KESTRO_MSGINFO_FRAME::GetSender(KESTRO_BFRAME* context) {
    if (!context) return nullptr;
    if (sender == 0xFFFFFFFFu) return context;
    return context->GetChildByID(sender);
}

// Resolving a path comes with the message routing.
KESTRO_FRAME* KESTRO_MSGINFO_PATH_ID::GetSender(KESTRO_BFRAME*) {
    return nullptr;
}

KESTRO_MSGINFO_PATH_ID::~KESTRO_MSGINFO_PATH_ID() {
    delete path;
}

SUBFUN_ANIMATION::~SUBFUN_ANIMATION() = default;

SUBFUN_ANIMATION_OT::~SUBFUN_ANIMATION_OT() {
    delete path;
    delete[] name;
}
