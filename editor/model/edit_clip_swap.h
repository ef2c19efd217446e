// While an editable frame's record is written, the frame carries its control's clip (or the clip
// of a part that stands for it): clipping belongs to the control, and the frame's own clip flag
// stays 0 otherwise.
#pragma once

#include "editor/model/frame_edit.h"

class EditClipSwap {
public:
    // The clip of `from` in place of the control's, when given.
    explicit EditClipSwap(KESTRO_FRAME_EDIT* f, KESTRO_FRAME* from = nullptr) : frame_(f) {
        if (!f || f->frameType != EDIT_KIND_FRAME || f->mirror || !f->control) {
            frame_ = nullptr;
            return;
        }
        if (!from) from = f->control;
        keptRect_ = f->clipRect;
        keptSet_ = f->clipRectSet;
        VX_RECT_INT clip;
        from->GetClipRect(&clip);
        f->clipOn = from->clipOn;
        f->clipRect = clip;
        f->clipRectSet = clip;
    }
    ~EditClipSwap() {
        if (!frame_) return;
        frame_->clipOn = 0;
        frame_->clipRect = keptRect_;
        frame_->clipRectSet = keptSet_;
    }
    EditClipSwap(const EditClipSwap&) = delete;
    EditClipSwap& operator=(const EditClipSwap&) = delete;

private:
    KESTRO_FRAME_EDIT* frame_;
    VX_RECT_INT keptRect_, keptSet_;
};
