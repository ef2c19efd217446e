// Frames by their type code, and the type blocks of their frame records. The classes of the
// text frame, the controls and the mask frame add themselves here as they come.
#include "core/form.h"
#include "kestro/bframe.h"

KESTRO_FRAME* KESTRO_NewFrameOfType(int type) {
    switch (type) {
    case KESTRO_FRAMETYPE_BFRAME:
        return new KESTRO_BFRAME;
    case KESTRO_FRAMETYPE_FRAME:
    case KESTRO_FRAMETYPE_TEXT:
    case KESTRO_FRAMETYPE_SLIDER:
    case KESTRO_FRAMETYPE_EDITBOX:
    case KESTRO_FRAMETYPE_CHECKBOX:
    case KESTRO_FRAMETYPE_RADIOBOX:
    case KESTRO_FRAMETYPE_LISTBOX:
    case KESTRO_FRAMETYPE_COMBOBOX:
    case KESTRO_FRAMETYPE_MASK:
        return new KESTRO_FRAME;
    default:
        return nullptr;
    }
}

// Plain frames and containers carry an empty type block.
void KESTRO_ReadTypeBlock(KESTRO_FRAME*, KESTRO_CURSOR&) {}
void KESTRO_WriteTypeBlock(KESTRO_FRAME*, KESTRO_MEMBUF*) {}
