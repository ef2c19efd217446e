// Frames by their type code, and the type blocks of their frame records. The classes of the
// text frame, the controls and the mask frame add themselves here as they come.
#include <typeinfo>

#include "core/form.h"
#include "base/profile.h"
#include "kestro/bframe.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/framemask.h"
#include "kestro/framemask_foredit.h"
#include "kestro/listbox.h"
#include "kestro/radiobox.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"

KESTRO_FRAME* KESTRO_NewFrameOfType(int type) {
    switch (type) {
    case KESTRO_FRAMETYPE_BFRAME:
        return new KESTRO_BFRAME;
    case KESTRO_FRAMETYPE_TEXT:
        return new KESTRO_TTEXT;
    case KESTRO_FRAMETYPE_SLIDER:
        return new KESTRO_Slider;
    case KESTRO_FRAMETYPE_EDITBOX:
        return new KESTRO_EditBox;
    case KESTRO_FRAMETYPE_LISTBOX:
        return new KESTRO_ListBox;
    case KESTRO_FRAMETYPE_COMBOBOX:
        return new KESTRO_ComboBox;
    case KESTRO_FRAMETYPE_CHECKBOX:
        return new KESTRO_CheckBox;
    case KESTRO_FRAMETYPE_RADIOBOX:
        return new KESTRO_RadioBox;
    case KESTRO_FRAMETYPE_MASK:
        return new KESTRO_FRAMEMASK;
    case KESTRO_FRAMETYPE_FRAME:
        return new KESTRO_FRAME;
    default:
        return nullptr;
    }
}

int KESTRO_FrameTypeOf(KESTRO_FRAME* f) {
    if (!f) return KESTRO_FRAMETYPE_FRAME;
    // Plain frames and plain containers make up most of a large form: their exact class answers
    // without the casts below, which all fail for a plain frame.
    const std::type_info& exact = typeid(*f);
    if (exact == typeid(KESTRO_FRAME)) return KESTRO_FRAMETYPE_FRAME;
    if (exact == typeid(KESTRO_BFRAME)) return KESTRO_FRAMETYPE_BFRAME;
    // Most derived first: a radio box is a check box, and every control a container.
    if (dynamic_cast<KESTRO_TTEXT*>(f)) return KESTRO_FRAMETYPE_TEXT;
    if (dynamic_cast<KESTRO_Slider*>(f)) return KESTRO_FRAMETYPE_SLIDER;
    if (dynamic_cast<KESTRO_EditBox*>(f)) return KESTRO_FRAMETYPE_EDITBOX;
    if (dynamic_cast<KESTRO_RadioBox*>(f)) return KESTRO_FRAMETYPE_RADIOBOX;
    if (dynamic_cast<KESTRO_CheckBox*>(f)) return KESTRO_FRAMETYPE_CHECKBOX;
    if (dynamic_cast<KESTRO_ListBox*>(f)) return KESTRO_FRAMETYPE_LISTBOX;
    if (dynamic_cast<KESTRO_ComboBox*>(f)) return KESTRO_FRAMETYPE_COMBOBOX;
    if (dynamic_cast<KESTRO_FRAMEMASK*>(f) || dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(f))
        return KESTRO_FRAMETYPE_MASK;
    if (dynamic_cast<KESTRO_BFRAME*>(f)) return KESTRO_FRAMETYPE_BFRAME;
    return KESTRO_FRAMETYPE_FRAME;
}

KESTRO_TTEXT* KESTRO_AddBoxTextPart(KESTRO_FRAME* frame) {
    auto* edit = dynamic_cast<KESTRO_EditBox*>(frame);
    auto* check = dynamic_cast<KESTRO_CheckBox*>(frame);
    KESTRO_BFRAME* box = edit ? static_cast<KESTRO_BFRAME*>(edit) : check;
    if (!box) return nullptr;
    if (!box->GetChildFrame("_SYS_TEXT_")) {
        // Made at the box's size now, its clip set to match: every later resize of the box then
        // moves both by the same amount.
        int w = static_cast<int>(box->frameRect.right >> 16);
        int h = static_cast<int>(box->frameRect.bottom >> 16);
        auto* text = new KESTRO_TTEXT;
        if (box->AddCustomFrame(0, "_SYS_TEXT_", 0, 0, w, h, 100, text, -1)) {
            text->SetFrameSize_fixed(box->frameRect.right, box->frameRect.bottom);
            text->SetClip(1, 0, 0, w, h);
            text->SetAlignType(9);
        } else {
            delete text;
        }
    }
    if (edit) {
        edit->InitSysControl();
        return edit->GetSysText();
    }
    check->InitSysControl();
    return check->GetSysText();
}

void KESTRO_ReportTypeMismatch(int storedType) {
    switch (storedType) {
    case KESTRO_FRAMETYPE_TEXT:
        KESTRO_ShowMessage("居然TTEXT=NULL");
        break;
    case KESTRO_FRAMETYPE_EDITBOX:
        KESTRO_ShowMessage("居然EDITBOX=NULL");
        break;
    case KESTRO_FRAMETYPE_CHECKBOX:
    case KESTRO_FRAMETYPE_RADIOBOX:
        KESTRO_ShowMessage("居然CHECKBOX=NULL");
        break;
    default:
        break;
    }
}

bool KESTRO_ReadTextInto(KESTRO_TTEXT* text, KESTRO_CURSOR& cur) {
    KESTRO_TEXTRECORD rec;
    if (!KESTRO_ReadTextProperties(text ? &rec : nullptr, cur)) return false;
    if (!text) return true;
    // An empty text in the record keeps the frame's own.
    if (!rec.text.empty()) text->SetText(rec.text.c_str());
    text->SetTextSize(rec.size, 1, 1.0f);
    text->SetTextAlignType(rec.alignH, rec.alignV);
    text->textColor = KESTRO_COLOR(rec.color[0], rec.color[1], rec.color[2], rec.color[3]);
    return true;
}

void KESTRO_WriteTextOf(KESTRO_TTEXT* text, KESTRO_MEMBUF* buf) {
    if (!text) {
        KESTRO_WriteTextProperties(nullptr, buf);
        return;
    }
    KESTRO_TEXTRECORD rec;
    if (const char16_t* s = text->GetText()) rec.text = s;
    rec.size = text->GetFontSize();
    text->GetTextAlignType(&rec.alignH, &rec.alignV);
    const KESTRO_COLOR& c = text->textColor;
    rec.color[0] = c.r;
    rec.color[1] = c.g;
    rec.color[2] = c.b;
    rec.color[3] = c.a;
    KESTRO_WriteTextProperties(&rec, buf);
}

// Plain frames and containers carry an empty type block; a text frame its text record; an edit
// box, a check box and a radio box the record of their "_SYS_TEXT_" part (skipped without one);
// a mask frame its mask count.
void KESTRO_ReadTypeBlock(KESTRO_FRAME* frame, KESTRO_CURSOR& block) {
    if (auto* text = dynamic_cast<KESTRO_TTEXT*>(frame)) KESTRO_ReadTextInto(text, block);
    if (auto* edit = dynamic_cast<KESTRO_EditBox*>(frame))
        KESTRO_ReadTextInto(edit->GetSysText(), block);
    if (auto* box = dynamic_cast<KESTRO_CheckBox*>(frame))
        KESTRO_ReadTextInto(box->GetSysText(), block);
    if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK*>(frame)) {
        int32_t count = block.I32();
        if (block.Ok()) mask->maskCount = count;
    }
    if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(frame)) {
        int32_t value = block.I32();
        if (block.Ok()) mask->maskValue = value;
    }
}

void KESTRO_WriteTypeBlock(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf) {
    if (auto* text = dynamic_cast<KESTRO_TTEXT*>(frame)) KESTRO_WriteTextOf(text, buf);
    if (auto* edit = dynamic_cast<KESTRO_EditBox*>(frame))
        KESTRO_WriteTextOf(edit->GetSysText(), buf);
    if (auto* box = dynamic_cast<KESTRO_CheckBox*>(frame))
        KESTRO_WriteTextOf(box->GetSysText(), buf);
    if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK*>(frame)) KESTRO_AppendI32(mask->maskCount, buf);
    if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(frame))
        KESTRO_AppendI32(mask->maskValue, buf);
}
