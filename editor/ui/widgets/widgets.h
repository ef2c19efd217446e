// The editor's own widgets, drawn by the engine: the canvas root, a check box with a fading
// mark, a tab that stands taller while checked, a push button that sinks while pressed, and a
// combo box whose list opens where its entries show whole. Each Build is called after the
// widget was added to its parent and given its size.
#pragma once

#include <cstdint>

#include "kestro/bframe.h"
#include "kestro/combobox.h"
#include "kestro/radiobox.h"

class KESTRO_TTEXT;

// The canvas root: a plain container.
class CMainEditFrame : public KESTRO_BFRAME {
public:
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
};

class CMaCheckBox : public KESTRO_CheckBox {
public:
    void Build(void* boxSkin, void* markSkin, const char16_t* text);
    void AddMsg_unity(KESTRO_MSG* msg) override;
    void SetCheck(int v) override;

private:
    void FadeMark();
};

// A tab of a radio group.
class CMLabelButton : public KESTRO_RadioBox {
public:
    void Build(void* skin);
    void SetFrameSize(float w, float h) override;
    void AddMsg_unity(KESTRO_MSG* msg) override;
    void SetCheck(int v) override;

private:
    // Taller, higher and bright when raised; back and dimmed otherwise.
    void Raise(bool up);
};

class CMNButton : public KESTRO_BFRAME {
public:
    KESTRO_TTEXT* text = nullptr; // the child "text", not owned
    int pressed = 0;

    void Build(void* skin, const char16_t* caption);
    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;
};

// A combo box (built with Edit_BuildComboBox) whose list, as it opens, is fitted to the part of
// the canvas where it is seen whole (inside the clips around the box and the menu's panel that
// holds it): as tall as its entries, never shorter than as built, below the box, or above it
// when below has less room than that and above has more. When the side it takes holds less,
// the list is cut to the whole entries that fit there.
class CMComboBox : public KESTRO_ComboBox {
public:
    void AddMsg_unity(KESTRO_MSG* msg) override;

private:
    int builtHeight = 0; // the list's height as built, taken when it first opens
    int64_t belowY = 0;  // the list holder's place as built, below the box

    void FitList();
};
