// KESTRO_FRAMEMASK_FOREDIT: what the editor puts in place of a mask frame (frame type 9) while a
// form is edited. A plain container with the mask value that the exported mask frame will carry
// as its mask count; it takes no layout and masks nothing.
#pragma once

#include "kestro/bframe.h"

class KESTRO_API KESTRO_FRAMEMASK_FOREDIT : public KESTRO_BFRAME {
public:
    int maskValue = 0;

    KESTRO_FRAMEMASK_FOREDIT() = default;

    void SetLayout(int flag, int slot, char* name) override;
};
