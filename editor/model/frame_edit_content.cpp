// KESTRO_FRAME_EDIT: the kind block of its frame record (the control's text or mask value), and
// where the editor's classes end their frame records.
#include "controls/frame_textinfo.h"
#include "core/form.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_warnings.h"
#include "editor/model/frame_edit.h"
#include "kestro/checkbox.h"
#include "kestro/editbox.h"
#include "kestro/framemask_foredit.h"
#include "kestro/ttext.h"

namespace {

// The text frame that a kind-2 block reads or writes: the control's only child, or its "ttext"
// frame among a layout's parts; null (with the message) when it has none.
KESTRO_TTEXT* KindTwoText(KESTRO_BFRAME* c) {
    if (KESTRO_TTEXT* text = Edit_ControlText(c, KESTRO_FRAMETYPE_TEXT)) return text;
    Edit_ShowMessage(c->children.used != 1 ? "TTEXT??" : "居然TTEXT=NULL");
    return nullptr;
}

// The box's or edit box's text frame, through which the block goes. found is false when the
// control is not of the kind's class. name is the editable frame's, for the warning.
KESTRO_TTEXT* BoxText(KESTRO_BFRAME* c, int kind, const char* name, bool& found) {
    KESTRO_TTEXT* text = nullptr;
    found = false;
    if (kind == KESTRO_FRAMETYPE_EDITBOX) {
        if (auto* edit = dynamic_cast<KESTRO_EditBox*>(c)) {
            found = true;
            text = edit->GetSysText();
        }
    } else if (auto* box = dynamic_cast<KESTRO_CheckBox*>(c)) {
        found = true;
        text = box->GetSysText();
    }
    if (!found)
        Edit_ShowMessage("居然CHECKBOX=NULL");
    else if (!text)
        Edit_WarnNoBoxText(name);
    return text;
}

} // namespace

void KESTRO_FRAME_EDIT::WriteContent(KESTRO_MEMBUF* s) {
    KESTRO_BFRAME* c = Ctl();
    if (!c) {
        Edit_ShowMessage("rframe=NULL?");
        return;
    }
    KESTRO_AppendI32(controlKind, s);
    uint32_t sizeAt = s->used;
    KESTRO_AppendI32(0, s);
    switch (controlKind) {
    case KESTRO_FRAMETYPE_TEXT:
        if (KESTRO_TTEXT* text = KindTwoText(c)) KESTRO_WriteTextOf(text, s);
        break;
    case KESTRO_FRAMETYPE_EDITBOX:
    case KESTRO_FRAMETYPE_CHECKBOX:
    case KESTRO_FRAMETYPE_RADIOBOX: {
        bool found;
        KESTRO_TTEXT* text = BoxText(c, controlKind, idName, found);
        if (found) KESTRO_WriteTextOf(text, s); // without a text frame: the empty record
        break;
    }
    case KESTRO_FRAMETYPE_MASK:
        if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(c))
            KESTRO_AppendI32(mask->maskValue, s);
        else
            Edit_ShowMessage("居然CHECKBOX=NULL");
        break;
    default:
        break;
    }
    KESTRO_PatchI32(s, sizeAt, static_cast<int32_t>(s->used - sizeAt - 4));
}

bool KESTRO_FRAME_EDIT::ReadContent(KESTRO_CURSOR& cur) {
    cur.I32(); // the stored kind; the frame's own decides how the block reads
    int32_t size = cur.Count(1);
    if (size < 0) return false;
    // The block is read through a cursor of its own: whatever it holds, reading ends at its end.
    KESTRO_CURSOR block = cur.Sub(static_cast<size_t>(size));
    if (!cur.Ok()) return false;
    KESTRO_BFRAME* c = Ctl();
    if (!c) {
        Edit_ShowMessage("rframe=NULL?");
        return true;
    }
    switch (controlKind) {
    case KESTRO_FRAMETYPE_TEXT:
        if (KESTRO_TTEXT* text = KindTwoText(c)) KESTRO_ReadTextInto(text, block);
        break;
    case KESTRO_FRAMETYPE_EDITBOX:
    case KESTRO_FRAMETYPE_CHECKBOX:
    case KESTRO_FRAMETYPE_RADIOBOX: {
        bool found;
        KESTRO_TTEXT* text = BoxText(c, controlKind, idName, found);
        if (found) KESTRO_ReadTextInto(text, block);
        break;
    }
    case KESTRO_FRAMETYPE_MASK:
        if (auto* mask = dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(c))
            mask->maskValue = block.I32();
        else
            Edit_ShowMessage("居然CHECKBOX=NULL");
        break;
    default:
        break;
    }
    return true;
}

void KESTRO_FRAME_EDIT::WriteRecordKind(KESTRO_MEMBUF* s) {
    // A mirror's record ends after the receiver paths: its control is its source's.
    if (mirror) return;
    if (!control) {
        Edit_ShowMessage("SAVE FRAME INFO rframe == NULL?");
        return;
    }
    WriteContent(s);
}

bool KESTRO_FRAME_EDIT::ReadRecordKind(KESTRO_CURSOR&, KESTRO_BFRAME*) {
    // The editor's readers read the kind block themselves (ReadContent), after the rest of the
    // work record.
    return true;
}
