/*
 * Finds the text frame behind a control of a given kind and copies text, size, colour and
 * alignment between that frame and a FRAME_TEXTINFO record; for kind 9 it copies only the mask
 * value. Both directions go through Edit_ControlText, so for a kind it does not know, reading
 * returns 0 and writing does nothing.
 */
#include "controls/frame_textinfo.h"

#include "kestro/bframe.h"
#include "kestro/checkbox.h"
#include "kestro/editbox.h"
#include "kestro/framemask_foredit.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"

namespace {

// Returns null unless the control is a box with exactly one child and that child is a text frame;
// a second child ends the search.
KESTRO_TTEXT* OnlyChildText(KESTRO_FRAME* control) {
    auto* box = dynamic_cast<KESTRO_BFRAME*>(control);
    if (!box) return nullptr;
    KESTRO_FRAME* only = nullptr;
    for (int i = 0; i < box->children.used; i++) {
        KESTRO_FRAME* child = box->GetChildByIndex(i);
        if (!child) continue;
        if (only) return nullptr;
        only = child;
    }
    return dynamic_cast<KESTRO_TTEXT*>(only);
}

// A layout keeps the children that its host added and puts its own parts beside them, so a text
// control that was bound to one holds its "ttext" frame among the layout's parts.
KESTRO_TTEXT* TextControlText(KESTRO_FRAME* control) {
    // A single text child wins; otherwise the child named "ttext" is used if it is a text frame.
    if (KESTRO_TTEXT* only = OnlyChildText(control)) return only;
    auto* box = dynamic_cast<KESTRO_BFRAME*>(control);
    return box ? dynamic_cast<KESTRO_TTEXT*>(box->GetChildFrame("ttext")) : nullptr;
}

} // namespace

KESTRO_TTEXT* Edit_ControlText(KESTRO_FRAME* control, int controlKind) {
    switch (controlKind) {
    case 2:
        return TextControlText(control);
    case 4:
        if (auto* edit = dynamic_cast<KESTRO_EditBox*>(control)) return edit->GetSysText();
        return nullptr;
    case 5:
    // A radio box is a check box, so both kinds share this case.
    case 6:
        if (auto* box = dynamic_cast<KESTRO_CheckBox*>(control)) return box->GetSysText();
        return nullptr;
    default:
        return nullptr;
    }
}

int Edit_GetFrameTextInfo(KESTRO_FRAME* control, int controlKind, FRAME_TEXTINFO* info) {
    if (!info) return 0;
    if (controlKind == 9) {
        auto* mask = dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(control);
        if (!mask) return 0;
        info->maskValue = mask->maskValue;
        return 1;
    }
    KESTRO_TTEXT* text = Edit_ControlText(control, controlKind);
    if (!text) return 0;
    // The UTF-16 text is converted to the active code page's multibyte form, and a null text gives
    // an empty string.
    const char16_t* s = text->GetText();
    info->text = s ? CP_ToMultiByte(CP_ACP, s) : std::string();
    info->size = text->GetFontSize();
    info->red = text->textColor.r;
    info->green = text->textColor.g;
    info->blue = text->textColor.b;
    info->alpha = text->textColor.a;
    short h = 0, v = 0;
    text->GetTextAlignType(&h, &v);
    info->alignH = h;
    info->alignV = v;
    return 1;
}

void Edit_SetFrameTextInfo(KESTRO_FRAME* control, int controlKind, const FRAME_TEXTINFO* info) {
    if (!info) return;
    if (controlKind == 9) {
        if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(control))
            mask->maskValue = info->maskValue;
        return;
    }
    KESTRO_TTEXT* text = Edit_ControlText(control, controlKind);
    if (!text) return;
    // An empty record text keeps the frame's own text.
    if (!info->text.empty()) text->SetText(CP_ToWide(CP_ACP, info->text).c_str());
    text->SetTextSize(info->size, 1, 1.0f);
    text->SetTextColor(static_cast<short>(info->red), static_cast<short>(info->green),
                       static_cast<short>(info->blue), static_cast<short>(info->alpha));
    text->SetTextAlignType(static_cast<short>(info->alignH), static_cast<short>(info->alignV));
}
