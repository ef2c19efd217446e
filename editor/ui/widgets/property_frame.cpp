/*
 * Implements property panels as list boxes of rows. Each row has a caption "c0" and a value child
 * "c1" whose widget depends on the row's kind. Writers find a row by key, format numbers as text
 * and push them through SetValueText; while spareChangedRows is set they skip rows the designer
 * has changed. Each row keeps snapshots of what was last shown, and Changed compares the live
 * widget against them. UserAction passes messages to TrackTyping, which remembers the focused edit
 * row, and to CommittedRow, which sends a row with a matching code to Commit. CommitTyping forces
 * that commit early.
 */
#include "editor/ui/widgets/property_frame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/fixed.h"
#include "editor/model/edit_shown.h"
#include "editor/model/frame_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/widgets/sys_builders.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "kestro/graphics_items.h"
#include "kestro/input.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"

namespace {

// Labels and initial texts arrive as UTF-8; a null pointer is treated as an empty string.
std::u16string Utf8(const char* s) {
    return CP_ToWide(CP_UTF8, s ? s : "");
}

// The number at the start of a text as "%d" reads it; 0 when there is none.
int ReadInt(const char16_t* text) {
    // For example, "12px" gives 12, while "abc" leaves v at 0.
    std::string s = CP_ToMultiByte(CP_UTF8, text);
    int v = 0;
    std::sscanf(s.c_str(), "%d", &v);
    return v;
}

} // namespace

// For example, 1.5f prints "1.500000". The float is widened to double for the variadic call.
std::string Edit_FormatFloat(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return text;
}

// The value is 16.16: 98304 converts to 1.5 and prints "1.500000".
std::string Edit_FormatFixed(int64_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", FX_ToDouble(value));
    return text;
}

std::string Edit_FormatInt(int value) {
    return std::to_string(value);
}

// Rows.

KESTRO_FRAME* KESTRO_PropertyItem::Value() {
    // The value child is looked up by name on every call, so a row whose value failed to attach
    // gives null.
    return GetChildFrame("c1");
}

KESTRO_PropertyFrame* KESTRO_PropertyItem::Panel() {
    // Null when the parent is not a KESTRO_PropertyFrame.
    return dynamic_cast<KESTRO_PropertyFrame*>(parent);
}

// Edit and check rows note the written value, so Changed starts false; combo and text rows are not
// noted because Changed ignores them. A value child of the wrong type skips the write, but the
// edit and check cases still note.
void KESTRO_PropertyItem::SetValueText(const char16_t* text) {
    if (!text) return;
    KESTRO_FRAME* value = Value();
    switch (kind) {
    case PROP_KIND_EDIT:
        if (auto* box = dynamic_cast<KESTRO_EditBox*>(value)) box->SetText(text);
        NoteShown();
        break;
    case PROP_KIND_COMBO:
        // A combo takes the text as an index: "2" selects the third entry.
        if (auto* combo = dynamic_cast<KESTRO_ComboBox*>(value)) combo->SetCursel(ReadInt(text));
        break;
    case PROP_KIND_CHECK:
        if (auto* check = dynamic_cast<KESTRO_CheckBox*>(value)) check->SetCheck(ReadInt(text));
        NoteShown();
        break;
    case PROP_KIND_TEXT:
        if (auto* label = dynamic_cast<KESTRO_TTEXT*>(value)) label->SetText(text);
        break;
    default:
        break;
    }
}

void KESTRO_PropertyItem::SetColorTrans(int64_t m1, int64_t m2, int64_t m3, int64_t m4, int64_t o1,
                                        int64_t o2, int64_t o3, int64_t o4) {
    // Multipliers to the nearest percent: percent setters store (p x 65536) / 100 truncated,
    // which truncating again would show one less (80% would come back as 79%). Offsets shifted
    // with their sign: the floor, so -1.5 gives -2.
    const int values[COLOR_SLIDER_COUNT] = {Edit_ShownPercent(m1),      Edit_ShownPercent(m2),
                                            Edit_ShownPercent(m3),      Edit_ShownPercent(m4),
                                            static_cast<int>(o1 >> 16), static_cast<int>(o2 >> 16),
                                            static_cast<int>(o3 >> 16), static_cast<int>(o4 >> 16)};
    SetColorTransInts(values);
}

// Only colour rows accept values. The order is four multipliers, then four offsets, as
// SetColorTrans builds them.
void KESTRO_PropertyItem::SetColorTransInts(const int values[8]) {
    if (kind != PROP_KIND_COLOR) return;
    if (auto* color = dynamic_cast<CColorTransFrame*>(Value())) color->SetValues(values);
    NoteShown();
}

// Other kinds and a missing edit box give "", so their snapshot stays "".
std::u16string KESTRO_PropertyItem::EditText() {
    auto* box = kind == PROP_KIND_EDIT ? dynamic_cast<KESTRO_EditBox*>(Value()) : nullptr;
    const char16_t* text = box ? box->GetText() : nullptr;
    return text ? text : u"";
}

int KESTRO_PropertyItem::CheckState() {
    auto* check = kind == PROP_KIND_CHECK ? dynamic_cast<KESTRO_CheckBox*>(Value()) : nullptr;
    return check ? check->GetCheck() : 0;
}

// All three snapshots are taken whatever the kind. The readers give fixed neutral answers for
// kinds they do not serve, so a row's unused snapshots never differ from its live readings.
void KESTRO_PropertyItem::NoteShown() {
    shownText = EditText();
    shownCheck = CheckState();
    GetColorTrans(shownColor);
}

bool KESTRO_PropertyItem::Changed() {
    // An edit row and a colour row hold a value the designer gave them until it commits. A check
    // box turns when it is clicked, and its commit may come after another row's in the same tick.
    // A combo's choice and a text row hold nothing of the designer's.
    if (kind == PROP_KIND_EDIT) return EditText() != shownText;
    if (kind == PROP_KIND_CHECK) return CheckState() != shownCheck;
    if (kind != PROP_KIND_COLOR) return false;
    int color[COLOR_SLIDER_COUNT];
    GetColorTrans(color);
    // All eight ints are compared byte for byte against the snapshot.
    return std::memcmp(color, shownColor, sizeof color) != 0;
}

// The text is converted into the panel's textBuffer. The pointer therefore stays valid only until
// the next GetText on any row of the same panel. A row outside a panel gives null.
const char* KESTRO_PropertyItem::GetText() {
    KESTRO_PropertyFrame* panel = Panel();
    if (!panel) return nullptr;
    const char16_t* text = nullptr;
    if (kind == PROP_KIND_EDIT) {
        auto* box = dynamic_cast<KESTRO_EditBox*>(Value());
        if (!box) return nullptr;
        text = box->GetText();
    } else if (kind == PROP_KIND_COMBO) {
        auto* combo = dynamic_cast<KESTRO_ComboBox*>(Value());
        if (!combo) return nullptr;
        text = combo->GetString(combo->GetCurSel());
    } else {
        return nullptr;
    }
    // A null string, such as a missing text, leaves the buffer empty.
    panel->textBuffer = text ? CP_ToMultiByte(CP_ACP, text) : std::string();
    return panel->textBuffer.c_str();
}

float KESTRO_PropertyItem::GetFloat() {
    if (kind != PROP_KIND_EDIT) return 0;
    // When the value child is not an edit box, Edit_ReadFloat receives null.
    return Edit_ReadFloat(dynamic_cast<KESTRO_EditBox*>(Value()));
}

int KESTRO_PropertyItem::GetInt() {
    switch (kind) {
    case PROP_KIND_EDIT:
        // A number past the 32-bit range gives INT32_MIN, as the conversion does on x86.
        return FX_ToInt32(GetFloat());
    case PROP_KIND_COMBO: {
        auto* combo = dynamic_cast<KESTRO_ComboBox*>(Value());
        return combo ? combo->GetCurSel() : 0;
    }
    case PROP_KIND_CHECK:
        return CheckState();
    default:
        return 0;
    }
}

// The defaults are written first, so a non-colour row or a missing colour frame gives 100%
// multipliers and zero offsets.
void KESTRO_PropertyItem::GetColorTrans(int values[8]) {
    const int defaults[COLOR_SLIDER_COUNT] = {100, 100, 100, 100, 0, 0, 0, 0};
    for (int i = 0; i < COLOR_SLIDER_COUNT; i++) values[i] = defaults[i];
    if (kind != PROP_KIND_COLOR) return;
    if (auto* color = dynamic_cast<CColorTransFrame*>(Value())) color->GetValues(values);
}

KESTRO_ComboBox* KESTRO_PropertyItem::GetCombo() {
    return kind == PROP_KIND_COMBO ? dynamic_cast<KESTRO_ComboBox*>(Value()) : nullptr;
}

// This reads the combo's edit field, unlike GetText, which reads the selected list entry. The
// array from GetMultiText is freed with delete[].
std::string KESTRO_PropertyItem::GetComboText() {
    KESTRO_ComboBox* combo = GetCombo();
    if (!combo || !combo->GetEditBox()) return std::string();
    std::unique_ptr<char[]> text(combo->GetEditBox()->GetMultiText());
    return text ? std::string(text.get()) : std::string();
}

// The panel.

void* KESTRO_PropertyFrame::Skin(int position) {
    // A panel whose parent is not a CEditEnvMenu gets null for every position.
    auto* menu = dynamic_cast<CEditEnvMenu*>(parent);
    return menu ? menu->GetSkin(position) : nullptr;
}

// The list box's parts are built while the frame is 100 by 100; only afterwards does the frame
// take its requested size.
void KESTRO_PropertyFrame::InitPanel(int width, int height) {
    SetFrameSize(100, 100);
    Edit_BuildListBox(this, Skin(EDIT_SKIN_SLIDERBG), Skin(EDIT_SKIN_SLIDERBLOCK),
                      Skin(EDIT_SKIN_SLIDERBG), nullptr);
    SetFrameSize(static_cast<float>(width), static_cast<float>(height));
    SetItemsDepth(3);
    SetFrameFlags(128, 1);
}

// The caption fills the row's left labelWidth. If the caption is refused, the row is still
// returned without a label, and callers go on to append it.
KESTRO_PropertyItem* KESTRO_PropertyFrame::NewRow(int key, const char* label, int width,
                                                  int commitCode) {
    auto* row = new KESTRO_PropertyItem;
    row->key = key;
    row->commitCode = commitCode;
    row->Init(this, surface, 0);
    row->SetFrameSize(static_cast<float>(width), static_cast<float>(rowHeight));

    auto* caption = new KESTRO_TTEXT;
    if (!row->AddCustomFrame(0, "c0", 0, 0, labelWidth, rowHeight, 100, caption, -1)) {
        delete caption;
        return row;
    }
    Edit_SetImage(caption, Skin(EDIT_SKIN_EDITBOX));
    caption->SetTextAlignType(0, 1);
    caption->SetText(Utf8(label).c_str());
    return row;
}

bool KESTRO_PropertyFrame::Append(KESTRO_PropertyItem* row, int width) {
    // AddItem reports nothing itself, so success is judged by whether the row now has an index.
    AddItem(nullptr, row);
    if (GetItemIndex(row) < 0) {
        // The list refused it (it has no parts): the row is still ours.
        delete row;
        return false;
    }
    // The list gives a new item the size of the one before it: a combo row is narrower.
    row->SetFrameSize(static_cast<float>(width), static_cast<float>(rowHeight));
    return true;
}

// The row is two label widths wide, with the value at x = labelWidth. For example, labelWidth 140
// gives a value at x 140 that is 140 wide, in a 280-wide row. If the value child is refused, the
// row keeps only its caption and is still appended.
KESTRO_PropertyItem* KESTRO_PropertyFrame::AddRow(int key, const char* label, const char* text,
                                                  int filterType, int limit, int kind,
                                                  int commitCode) {
    KESTRO_PropertyItem* row = NewRow(key, label, 2 * labelWidth, commitCode);
    row->kind = kind;
    std::u16string initial = Utf8(text);
    const int x = labelWidth, w = labelWidth, h = rowHeight;
    void* editSkin = Skin(EDIT_SKIN_EDITBOX);
    switch (kind) {
    case PROP_KIND_EDIT: {
        auto* box = new KESTRO_EditBox;
        if (!row->AddCustomFrame(0, "c1", x, 0, w, h, 100, box, -1)) {
            delete box;
            break;
        }
        Edit_BuildEditBox(box, editSkin);
        if (KESTRO_TTEXT* t = box->GetSysText()) t->SetTextAlignType(0, 1);
        box->SetText(initial.c_str());
        if (filterType == PROP_FILTER_NUMERIC)
            box->SetTextFilter(KESTRO_FILTER_NUMERIC, limit);
        else if (filterType == PROP_FILTER_LENGTH)
            box->SetTextFilter(KESTRO_FILTER_LENGTH, limit);
        // The box's messages go to this panel, where UserAction sees its focus and commit codes.
        box->SetMsgReceiver(this);
        // The row is noted after the initial text is set, so Changed stays false until the
        // designer types.
        row->NoteShown();
        break;
    }
    case PROP_KIND_TEXT: {
        auto* t = new KESTRO_TTEXT;
        if (!row->AddCustomFrame(0, "c1", x, 0, w, h, 100, t, -1)) {
            delete t;
            break;
        }
        Edit_SetImage(t, editSkin);
        t->SetTextAlignType(0, 1);
        t->SetText(initial.c_str());
        break;
    }
    case PROP_KIND_COLOR: {
        auto* color = new CColorTransFrame;
        color->SetEnv(env);
        if (!row->AddCustomFrame(0, "c1", x, 0, w, h, 100, color, -1)) {
            delete color;
            break;
        }
        // For colour rows the filter type says whether the sliders open upward and the limit
        // is the colour mode.
        color->Build(editSkin, Skin(EDIT_SKIN_SLIDERBG), Skin(EDIT_SKIN_SLIDERBLOCK), filterType,
                     limit);
        // The row is noted after Build, so the sliders' starting values count as shown.
        row->NoteShown();
        break;
    }
    case PROP_KIND_CHECK: {
        auto* check = new CMaCheckBox;
        if (!row->AddCustomFrame(0, "c1", x, 0, w, h, 100, check, -1)) {
            delete check;
            break;
        }
        // Unlike edit and colour rows, this row is not noted here; shownCheck keeps its starting
        // 0.
        check->Build(Skin(EDIT_SKIN_CHECKBOX), Skin(EDIT_SKIN_CHECK), initial.c_str());
        check->SetMsgReceiver(this);
        break;
    }
    default:
        break;
    }
    // Null only when the list refused the row, which Append has already deleted.
    if (!Append(row, 2 * labelWidth)) return nullptr;
    return row;
}

// Unlike AddRow, this returns the combo box: null when the combo or the row was refused.
KESTRO_ComboBox* KESTRO_PropertyFrame::AddComboRow(int key, const char* label, int readOnly,
                                                   int commitCode) {
    KESTRO_PropertyItem* row = NewRow(key, label, labelWidth, commitCode);
    row->kind = PROP_KIND_COMBO;
    auto* combo = new CMComboBox;
    if (row->AddCustomFrame(0, "c1", labelWidth, 0, labelWidth, rowHeight, 100, combo, -1)) {
        Edit_BuildComboBox(combo, Skin(EDIT_SKIN_EDITBOX), Skin(EDIT_SKIN_DOWNBUTTON),
                           Skin(EDIT_SKIN_SLIDERBG), Skin(EDIT_SKIN_SLIDERBLOCK), readOnly);
    } else {
        delete combo;
        combo = nullptr;
    }
    if (!Append(row, labelWidth)) return nullptr;
    if (combo) {
        // The receiver and the forwarding flag are set only once the row is in the list.
        combo->SetMsgReceiver(this);
        // The box and button lie outside the row's own rectangle: a press on them reaches the
        // panel through the combo box, so that the row comes to the front too.
        combo->SetFrameFlags(KESTRO_FF_FORWARD_OTHER_MOUSE, 1);
    }
    return combo;
}

// Each value child is matched against the widget types in turn and emptied.
void KESTRO_PropertyFrame::ClearRows() {
    for (KESTRO_FRAME* f : items) {
        auto* row = dynamic_cast<KESTRO_PropertyItem*>(f);
        KESTRO_FRAME* value = row ? row->Value() : nullptr;
        if (auto* box = dynamic_cast<KESTRO_EditBox*>(value))
            box->SetText(u"");
        else if (auto* combo = dynamic_cast<KESTRO_ComboBox*>(value))
            combo->SetCursel(-1);
        else if (auto* check = dynamic_cast<KESTRO_CheckBox*>(value))
            check->SetCheck(0);
        else if (auto* color = dynamic_cast<CColorTransFrame*>(value))
            color->SetNeutral();
        else if (auto* text = dynamic_cast<KESTRO_TTEXT*>(value))
            text->SetText(u"");
        // The emptied values become the new snapshots, so Changed is false for every row
        // afterwards.
        if (row) row->NoteShown();
    }
}

// A linear scan of the items. Items that are not property rows are skipped, and with duplicate
// keys the first row wins.
KESTRO_PropertyItem* KESTRO_PropertyFrame::FindRow(int key) {
    for (KESTRO_FRAME* f : items)
        if (auto* row = dynamic_cast<KESTRO_PropertyItem*>(f); row && row->key == key) return row;
    return nullptr;
}

void KESTRO_PropertyFrame::SetFloat(int key, float value) {
    SetText(key, Edit_FormatFloat(value).c_str());
}

void KESTRO_PropertyFrame::SetFixed(int key, int64_t value) {
    SetText(key, Edit_FormatFixed(value).c_str());
}

// Compares the formatted held value with the row's current text. Holding 98304 while the row shows
// "1.500000" gives true. Only edit and combo rows have text, so other kinds give false.
bool KESTRO_PropertyFrame::ShowsFixed(int key, int64_t value) {
    KESTRO_PropertyItem* row = FindRow(key);
    const char* text = row ? row->GetText() : nullptr;
    return text && Edit_FormatFixed(value) == text;
}

// For example, held = 1 (1/65536) shows "0.000015", and that text read back is not 1. So while the
// row still shows it, the held value is returned unchanged. A missing row converts 0.0f.
int64_t KESTRO_PropertyFrame::TakeFixed(int key, int64_t held) {
    if (ShowsFixed(key, held)) return held;
    KESTRO_PropertyItem* row = FindRow(key);
    return FX_FromUnits(row ? row->GetFloat() : 0.0f);
}

void KESTRO_PropertyFrame::SetInt(int key, int value) {
    SetText(key, Edit_FormatInt(value).c_str());
}

// A missing row is never writable. With spareChangedRows clear, every existing row is overwritten.
bool KESTRO_PropertyFrame::Writable(KESTRO_PropertyItem* row) {
    return row && !(spareChangedRows && row->Changed());
}

// The text is converted from the active code page; null text is ignored.
void KESTRO_PropertyFrame::SetText(int key, const char* text) {
    KESTRO_PropertyItem* row = FindRow(key);
    if (!Writable(row) || !text) return;
    row->SetValueText(CP_ToWide(CP_ACP, text).c_str());
}

void KESTRO_PropertyFrame::SetColorTrans(int key, int64_t m1, int64_t m2, int64_t m3, int64_t m4,
                                         int64_t o1, int64_t o2, int64_t o3, int64_t o4) {
    if (KESTRO_PropertyItem* row = FindRow(key); Writable(row))
        row->SetColorTrans(m1, m2, m3, m4, o1, o2, o3, o4);
}

void KESTRO_PropertyFrame::SetColorTransInts(int key, const int values[8]) {
    if (KESTRO_PropertyItem* row = FindRow(key); Writable(row)) row->SetColorTransInts(values);
}

// Covers a row sending for itself and a value child sending through it. Deeper descendants, such
// as a combo's inner parts, have a non-row parent and give null.
KESTRO_PropertyItem* KESTRO_PropertyFrame::RowOfSender(KESTRO_MSGINFO* info) {
    KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
    if (!sender) return nullptr;
    if (auto* row = dynamic_cast<KESTRO_PropertyItem*>(sender)) return row;
    return dynamic_cast<KESTRO_PropertyItem*>(sender->parent);
}

KESTRO_PropertyItem* KESTRO_PropertyFrame::CommittedRow(KESTRO_MSGINFO* info, uint32_t code) {
    KESTRO_PropertyItem* row = RowOfSender(info);
    // A row belonging to another panel, or a message whose code differs from the row's commitCode,
    // gives null.
    if (!row || row->parent != this || static_cast<int>(code) != row->commitCode) return nullptr;
    return row;
}

void KESTRO_PropertyFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_ListBox::UserAction(info, a, b, code);
    // Tracking runs before the commit. A focus loss that commits a row has therefore already
    // cleared typingKey, so a later CommitTyping does not pick that row up again.
    TrackTyping(info, code);
    if (KESTRO_PropertyItem* row = CommittedRow(info, code)) Commit(row);
    if (code != KESTRO_MSG_LBUTTONDOWN || !info) return;
    // The child of the panel that holds what was pressed comes to the front: a row so, whose
    // opened combo list then covers the rows after it.
    KESTRO_FRAME* pressed = info->GetSender(this);
    while (pressed && pressed->parent && pressed->parent != this) pressed = pressed->parent;
    if (pressed && pressed->parent == this) SetForeground(pressed);
}

void KESTRO_PropertyFrame::TrackTyping(KESTRO_MSGINFO* info, uint32_t code) {
    KESTRO_PropertyItem* row = RowOfSender(info);
    if (!row || row->parent != this) return;
    // Only the value child itself taking the focus records the key. A focus loss from anything in
    // the tracked row clears it.
    if (code == KESTRO_MSG_SETFOCUS_SURFACE && info->GetSender(this) == row->Value())
        typingKey = row->key;
    if (code == KESTRO_MSG_KILLFOCUS_SURFACE && row->key == typingKey) typingKey = -1;
}

void KESTRO_PropertyFrame::CommitTyping() {
    // A derived panel finishes its keystroke rows before any commit. The root is found by climbing
    // parents and may be null if the top frame is not a KESTRO_BFRAME.
    EndKeystrokeTyping();
    KESTRO_FRAME* top = this;
    while (top->parent) top = top->parent;
    auto* root = dynamic_cast<KESTRO_BFRAME*>(top);
    auto* row = dynamic_cast<KESTRO_PropertyItem*>(KESTRO_HL_GetFocusFrame(root, this));
    if (row && row->parent == this && row->kind == PROP_KIND_EDIT &&
        row->commitCode == KESTRO_MSG_KILLFOCUS_SURFACE) {
        KESTRO_FRAME* value = row->Value();
        // The row commits only when its value child holds the focus. typingKey is left as it is on
        // this path.
        if (value && KESTRO_HL_GetFocusFrame(root, row) == value) Commit(row);
        return;
    }
    // The focus has left the row, and its loss is still on its way.
    if (KESTRO_PropertyItem* left = TypingRow()) {
        // typingKey is cleared before committing, so a repeated CommitTyping finds no row.
        typingKey = -1;
        Commit(left);
    }
}

void KESTRO_PropertyFrame::Commit(KESTRO_PropertyItem* row) {
    CommitRow(row);
    // Noting after CommitRow makes the committed value the new baseline. Changed is then false,
    // and writers under spareChangedRows may update the row again.
    row->NoteShown();
}

KESTRO_PropertyItem* KESTRO_PropertyFrame::TypingRow() {
    KESTRO_PropertyItem* row = typingKey < 0 ? nullptr : FindRow(typingKey);
    // A key with no row, or a row of another kind or commit code, gives null.
    if (!row || row->kind != PROP_KIND_EDIT || row->commitCode != KESTRO_MSG_KILLFOCUS_SURFACE)
        return nullptr;
    return row;
}

KESTRO_FRAME_EDIT* KESTRO_PropertyFrame::TargetFrame() {
    KESTRO_FRAME_EDIT* frame = nullptr;
    // Each target reader asks the environment for only its own part and passes null for the other.
    Edit_LiveSelection(env, &frame, nullptr);
    return frame;
}

KESTRO_FRAME_ITEM* KESTRO_PropertyFrame::TargetItem() {
    KESTRO_FRAME_ITEM* item = nullptr;
    Edit_LiveSelection(env, nullptr, &item);
    return item;
}
