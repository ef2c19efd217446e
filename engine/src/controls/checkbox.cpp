// KESTRO_CheckBox: the label part, the check state and its transitions.
#include "kestro/checkbox.h"

#include "controls/control.h"
#include "core/message.h"
#include "kestro/ttext.h"

KESTRO_CheckBox::KESTRO_CheckBox() {
    frameType = KESTRO_FRAMETYPE_CHECKBOX;
}

int KESTRO_CheckBox::InitSysControl() {
    sysText = KESTRO_FindPart<KESTRO_TTEXT>(this, "_SYS_TEXT_");
    if (!sysText) return 0;
    sysText->SetTextAlignType(1, 1);
    return 1;
}

int KESTRO_CheckBox::LoadFromMem(unsigned char* data, uint32_t length, int take) {
    int loaded = KESTRO_BFRAME::LoadFromMem(data, length, take);
    // Parts are looked up again after every load, so sysText follows the children just loaded. The
    // load result is returned whether or not the text part was found.
    InitSysControl();
    return loaded;
}

void KESTRO_CheckBox::SetText(const char16_t* s) {
    if (sysText) sysText->SetText(s);
}

void KESTRO_CheckBox::GetFrameValue(KESTRO_VARIANT* value) {
    KESTRO_SetIntVariant(value, check);
}

void KESTRO_CheckBox::RunCheckedTransition(bool on) {
    TriggerAnimation(on ? "_SYS_CHECKED_1" : "_SYS_CHECKED_0");
}

bool KESTRO_CheckBox::IsOwnClick(KESTRO_MSG* msg) {
    return msg->code == KESTRO_MSG_LCLICK && KESTRO_MsgSender(msg, this) == this;
}

void KESTRO_CheckBox::SetCheck(int v) {
    // Setting the current value plays nothing. Any nonzero value counts as checked for the
    // transition.
    if (v == check) return;
    check = v;
    RunCheckedTransition(v != 0);
}

void KESTRO_CheckBox::AddMsg_unity(KESTRO_MSG* msg) {
    if (msg && IsOwnClick(msg)) {
        // Only a left click sent by the box itself toggles. Any nonzero state becomes 0 and 0
        // becomes 1, so a check of 2 turns to 0. The transition plays before the base class sees
        // the message.
        check = check == 0 ? 1 : 0;
        RunCheckedTransition(check != 0);
    }
    KESTRO_BFRAME::AddMsg_unity(msg);
}
