// CAddTransityET: the tool that outlines the parts of one transition state on the canvas while
// the designer records it. The transition dialog makes it with the duration, the form and the
// state.
#pragma once

#include "editor/model/et_uiedit.h"
#include "kestro/types.h"

class CMgrSprite;

class CAddTransityET : public CET_UIEDIT {
public:
    int duration = 0;            // milliseconds, as chosen in the dialog
    CMgrSprite* state = nullptr; // not owned: a state of one of the form's transitions

    CAddTransityET(QVX_Graphics* device, int ms, KESTRO_BFRAME* form, CMgrSprite* chosen);
    ~CAddTransityET() override = default;

    // Each part's rectangle, placed at the form's position on the canvas, outlined with a
    // 3-pixel green pen.
    void DrawOverlay() override;
    // When the outlines moved, appeared or went since they were last posted, both their old and
    // their new area are redrawn in this tick.
    void UpdateOverlay(QVX_Graphics* device) override;
    void LeaveOverlay() override;

private:
    // The state is still one of the form's transitions' states.
    bool StateAlive() const;
    // The pixels the outlines cover now; empty when none are drawn.
    VX_RECT_INT OutlineArea() const;

    VX_RECT_INT posted; // the outlines' area when last posted
};
