// KESTRO_CheckBox: the check box (frame type 5), and the conventions every control follows.
//
// A control is a container whose look is an ordinary runtime form: the form supplies child
// frames with reserved names beginning "_SYS_" (the control's parts), named transitions and
// named animations; the control binds the parts after each load (InitSysControl) and drives them.
// Without its required parts a control is inert: its item and text operations do nothing and
// return 0, -1 or null (a check or radio box still changes its state on a click).
//
// A control reacts to a message in AddMsg_unity, at the moment it is posted, and then queues it
// as any container does, so its transition scripts and UserAction still see it. It changes its
// look by running named transitions (TriggerAnimation by name) or named animations, and reports a
// change by posting its code to its parent (sender = its frame ID) and to itself (sender -1),
// both only when it has a parent.
//
// The check box flips on a left click on itself (code 8) and runs the transition
// "_SYS_CHECKED_1" when it became checked, "_SYS_CHECKED_0" when it became unchecked; it posts
// no code of its own. Its optional label is the text frame "_SYS_TEXT_", centred both ways.
#pragma once

#include <cstdint>

#include "kestro/bframe.h"
#include "kestro/export.h"

class KESTRO_TTEXT;

class KESTRO_API KESTRO_CheckBox : public KESTRO_BFRAME {
public:
    KESTRO_TTEXT* sysText = nullptr; // the child "_SYS_TEXT_", not owned
    int check = 0;                   // any value other than 0 counts as checked

    KESTRO_CheckBox();

    // A variant of type 0 holding the check state.
    void GetFrameValue(KESTRO_VARIANT* value) override;
    void AddMsg_unity(KESTRO_MSG* msg) override;
    // The container's load, then InitSysControl.
    int LoadFromMem(unsigned char* data, uint32_t length, int take) override;
    // A new state runs its transition; the current state runs nothing.
    virtual void SetCheck(int v);

    // Binds the parts; 1 when every required part was found.
    int InitSysControl();
    int bGetSysControl() const { return sysText != nullptr; }
    KESTRO_TTEXT* GetSysText() { return sysText; }
    void SetText(const char16_t* s);
    int GetCheck() const { return check; }

protected:
    // Runs "_SYS_CHECKED_1" when on, else "_SYS_CHECKED_0".
    void RunCheckedTransition(bool on);
    // 1 when the message is a left click on this box.
    bool IsOwnClick(KESTRO_MSG* msg);
};
