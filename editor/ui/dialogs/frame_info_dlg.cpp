/*
 * Builds and runs the frame properties dialog, used to edit an existing frame, to edit a form, or
 * to create a new frame or child form in a form's current page. Spec lays out the controls, and
 * OnInit fills them from values. OnCommand and OnChange keep the layout and file choices
 * consistent and refill the layout names when the slot changes. OnOk reads the fields into a copy,
 * refuses a taken name or a placement that does not fit, and only then replaces values. The free
 * Edit_ functions set which of form, editing and placed the dialog sees, then apply values to the
 * model after OK.
 */
#include "editor/ui/dialogs/frame_info_dlg.h"

#include <cstdio>
#include <cstring>

#include "base/fixed.h"
#include "controls/frame_textinfo.h"
#include "core/app.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_names.h"
#include "editor/model/edit_reach.h"
#include "editor/model/edit_shown.h"
#include "editor/model/frame_edit.h"
#include "editor/model/safe_file.h"
#include "editor/ui/dialogs/frame_dialogs_common.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/model/edit_host.h"

namespace {

// The kind list's order; the kind numbers come from the names (SLIDER is listed late but is 3).
constexpr const char* kKindOrder[FRAMEINFO_KIND_COUNT] = {
    "FRAME", "BFRAME", "TEXT", "EDITBOX", "CHECKBOX", "RADIOBOX", "LISTBOX", "SLIDER", "COMBOBOX"};

// Control IDs, numbered in runs.
enum : int {
    // IDs count up by one from each explicit value, so ID_NAME is 1000, ID_X 1001 and so on,
    // ending at ID_CLIP_H 1021; inserting an entry shifts every later ID in its run.
    ID_NAME = 1000,
    ID_X,
    ID_Y,
    ID_W,
    ID_H,
    ID_ORIX,
    ID_MUL_A,
    ID_ANGLE,
    ID_SCALEX,
    ID_SCALEY,
    ID_ORIY,
    // The colour IDs must stay interleaved as multiplier, offset for red, green and blue (1011 to
    // 1016), because Spec reaches the green and blue pair as ID_MUL_R + 2 * c and ID_OFF_R + 2 *
    // c.
    ID_MUL_R,
    ID_OFF_R,
    ID_MUL_G,
    ID_OFF_G,
    ID_MUL_B,
    ID_OFF_B,
    ID_OFF_A,
    ID_CLIP_L,
    ID_CLIP_T,
    ID_CLIP_W,
    ID_CLIP_H,
    ID_FILTER_RADIUS = 1023,
    ID_FILTER_DX,
    ID_FILTER_DY,
    // The filter colour channels take ID_FILTER_R + 0..3 (1026 to 1029), and likewise the text
    // channels take ID_TEXT_R + 0..3 (1032 to 1035); nothing may be numbered in those gaps.
    ID_FILTER_R, // .. 1029 alpha
    ID_TEXT = 1030,
    ID_FONT_SIZE,
    ID_TEXT_R, // .. 1035 alpha
    ID_ALIGN_H = 1036,
    ID_ALIGN_V,
    ID_FRAME_ID,
    ID_USE_LAYOUT = 1082,
    ID_FROM_FILE,
    ID_BROWSE,
    ID_LAYOUT_NAME,
    ID_CLIP_ON,
    ID_LAYOUT_SLOT = 1089,
    ID_KIND,
    ID_FILTER = 1105,
};

// The number of slots offered in the layout slot list, which are 0 to 4.
constexpr int kSlotCount = 5;

// A colour of the filter or text rows ("r", "g", "b", "a" after the row's own label), named by
// what it colours: "滤镜 r", "文字 a".
std::string ChannelLabel(const char* what, int channel) {
    // channel 0 to 3 picks one character of "rgba"; for example, channel 2 appends " b" after the
    // label.
    return std::string(what) + " " + "rgba"[channel];
}

using IntField = DlgNumberField<FRAMEINFO_VALUES, int>;
using FloatField = DlgNumberField<FRAMEINFO_VALUES, float>;

// Each row pairs a control with a member and a label, and Dlg_ShowNumbers and Dlg_ReadNumbers walk
// the whole table. The Dlg_ColourLabel index here is 1, 2 or 3 for red, green and blue and 0 for
// alpha; the bool selects the offset label.
const IntField kIntFields[] = {
    {ID_X, &FRAMEINFO_VALUES::x, "left"},
    {ID_Y, &FRAMEINFO_VALUES::y, "top"},
    {ID_W, &FRAMEINFO_VALUES::width, "width"},
    {ID_H, &FRAMEINFO_VALUES::height, "height"},
    {ID_ANGLE, &FRAMEINFO_VALUES::angle, "angle"},
    {ID_MUL_R, &FRAMEINFO_VALUES::mulR, Dlg_ColourLabel(1, false)},
    {ID_OFF_R, &FRAMEINFO_VALUES::offR, Dlg_ColourLabel(1, true)},
    {ID_MUL_G, &FRAMEINFO_VALUES::mulG, Dlg_ColourLabel(2, false)},
    {ID_OFF_G, &FRAMEINFO_VALUES::offG, Dlg_ColourLabel(2, true)},
    {ID_MUL_B, &FRAMEINFO_VALUES::mulB, Dlg_ColourLabel(3, false)},
    {ID_OFF_B, &FRAMEINFO_VALUES::offB, Dlg_ColourLabel(3, true)},
    {ID_MUL_A, &FRAMEINFO_VALUES::mulA, Dlg_ColourLabel(0, false)},
    {ID_OFF_A, &FRAMEINFO_VALUES::offA, Dlg_ColourLabel(0, true)},
    {ID_CLIP_L, &FRAMEINFO_VALUES::clipLeft, "clipleft"},
    {ID_CLIP_T, &FRAMEINFO_VALUES::clipTop, "cliptop"},
    {ID_CLIP_W, &FRAMEINFO_VALUES::clipWidth, "clipwidth"},
    {ID_CLIP_H, &FRAMEINFO_VALUES::clipHeight, "clipheight"},
    {ID_FILTER_RADIUS, &FRAMEINFO_VALUES::filterRadius, "滤镜半径"},
    {ID_FILTER_DX, &FRAMEINFO_VALUES::filterDx, "滤镜X偏移"},
    {ID_FILTER_DY, &FRAMEINFO_VALUES::filterDy, "滤镜Y偏移"},
    {ID_FILTER_R, &FRAMEINFO_VALUES::filterR, ChannelLabel("滤镜", 0)},
    {ID_FILTER_R + 1, &FRAMEINFO_VALUES::filterG, ChannelLabel("滤镜", 1)},
    {ID_FILTER_R + 2, &FRAMEINFO_VALUES::filterB, ChannelLabel("滤镜", 2)},
    {ID_FILTER_R + 3, &FRAMEINFO_VALUES::filterA, ChannelLabel("滤镜", 3)},
    {ID_FONT_SIZE, &FRAMEINFO_VALUES::fontSize, "字体大小"},
    {ID_TEXT_R, &FRAMEINFO_VALUES::textR, ChannelLabel("文字", 0)},
    {ID_TEXT_R + 1, &FRAMEINFO_VALUES::textG, ChannelLabel("文字", 1)},
    {ID_TEXT_R + 2, &FRAMEINFO_VALUES::textB, ChannelLabel("文字", 2)},
    {ID_TEXT_R + 3, &FRAMEINFO_VALUES::textA, ChannelLabel("文字", 3)},
    {ID_ALIGN_H, &FRAMEINFO_VALUES::alignH, "X对齐"},
    {ID_ALIGN_V, &FRAMEINFO_VALUES::alignV, "Y对齐"},
    {ID_FRAME_ID, &FRAMEINFO_VALUES::frameId, "frameid"},
};

// The scale and origin fields are held as floats and are shown and read separately from the
// integer table.
const FloatField kFloatFields[] = {
    {ID_SCALEX, &FRAMEINFO_VALUES::scaleX, "scalex"},
    {ID_SCALEY, &FRAMEINFO_VALUES::scaleY, "scaley"},
    {ID_ORIX, &FRAMEINFO_VALUES::oriX, "orix"},
    {ID_ORIY, &FRAMEINFO_VALUES::oriY, "oriy"},
};

} // namespace

int Edit_FrameInfoKindAt(int listIndex) {
    // An index outside the list, including -1 for no selection, gives -1, which ReadFields takes
    // to mean "keep the old kind".
    if (listIndex < 0 || listIndex >= FRAMEINFO_KIND_COUNT) return -1;
    // The kind number is looked up by name, so the list order and the kind numbering are
    // independent.
    return Edit_KindFromName(kKindOrder[listIndex]);
}

// Scans the list linearly and returns the first position whose name maps to kind; with SLIDER as
// kind 3, the result is 7.
int Edit_FrameInfoIndexOfKind(int kind) {
    for (int i = 0; i < FRAMEINFO_KIND_COUNT; i++)
        if (Edit_FrameInfoKindAt(i) == kind) return i;
    return -1;
}

EditDialogSpec CFrameInfoDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 135;
    spec.title = "FRAME_INFO";
    // DlgRows places each Field or Add after the previous one on the current row; NextRow starts a
    // new row below.
    DlgRows r(spec);
    r.Field(ID_NAME, EditCtl::EditText, "标识", 90);
    r.Field(ID_KIND, EditCtl::ComboList, "控件类型", 60);
    r.Field(ID_FRAME_ID, EditCtl::EditText, "frameid");
    r.NextRow();
    r.Field(ID_X, EditCtl::EditText, "left");
    r.Field(ID_Y, EditCtl::EditText, "top");
    r.Field(ID_W, EditCtl::EditText, "width");
    r.Field(ID_H, EditCtl::EditText, "height");
    r.NextRow();
    r.Field(ID_ANGLE, EditCtl::EditText, "angle");
    r.Field(ID_SCALEX, EditCtl::EditText, "scalex");
    r.Field(ID_SCALEY, EditCtl::EditText, "scaley");
    r.Field(ID_ORIX, EditCtl::EditText, "orix");
    r.Field(ID_ORIY, EditCtl::EditText, "oriy");
    r.NextRow();
    // Each colour row reads as "r = mul * 100% + off", with the multiplier field followed by the
    // offset field.
    const char* channels[] = {"r = ", "g = ", "b = "};
    for (int c = 0; c < 3; c++) {
        r.Field(ID_MUL_R + 2 * c, EditCtl::EditText, channels[c]);
        r.Field(ID_OFF_R + 2 * c, EditCtl::EditText, "* 100% + ");
        r.NextRow();
    }
    r.Field(ID_MUL_A, EditCtl::EditText, "a = ");
    r.Field(ID_OFF_A, EditCtl::EditText, " + ");
    r.NextRow();
    r.Add(ID_CLIP_ON, EditCtl::Check, "是否裁剪", 50);
    r.Field(ID_CLIP_L, EditCtl::EditText, "clipleft");
    r.Field(ID_CLIP_T, EditCtl::EditText, "cliptop");
    r.Field(ID_CLIP_W, EditCtl::EditText, "clipwidth");
    r.Field(ID_CLIP_H, EditCtl::EditText, "clipheight");
    r.NextRow();
    r.Add(ID_USE_LAYOUT, EditCtl::Check, "是否使用布局库", 70);
    r.Field(ID_LAYOUT_SLOT, EditCtl::ComboList, "对应的布局插槽", 30);
    r.Field(ID_LAYOUT_NAME, EditCtl::ComboList, "布局名", 80);
    r.NextRow();
    r.Add(ID_FROM_FILE, EditCtl::Check, "从文件而来", 60);
    r.Add(ID_BROWSE, EditCtl::Button, "浏览", 40, 0, 14);
    r.NextRow();
    r.Field(ID_FILTER, EditCtl::ComboList, "滤镜类型", 50);
    r.Field(ID_FILTER_RADIUS, EditCtl::EditText, "滤镜半径", 30);
    r.Field(ID_FILTER_DX, EditCtl::EditText, "滤镜X偏移", 30);
    r.Field(ID_FILTER_DY, EditCtl::EditText, "滤镜Y偏移", 30);
    r.NextRow();
    const char* rgba[] = {"r", "g", "b", "a"};
    for (int c = 0; c < 4; c++) r.Field(ID_FILTER_R + c, EditCtl::EditText, rgba[c], 30);
    r.NextRow();
    r.Field(ID_TEXT, EditCtl::EditText, "文字", 120);
    r.Field(ID_FONT_SIZE, EditCtl::EditText, "字体大小", 30);
    r.NextRow();
    for (int c = 0; c < 4; c++) r.Field(ID_TEXT_R + c, EditCtl::EditText, rgba[c], 30);
    r.Field(ID_ALIGN_H, EditCtl::EditText, "X对齐", 30);
    r.Field(ID_ALIGN_V, EditCtl::EditText, "Y对齐", 30);
    r.NextRow(20);
    r.Add(EDIT_ID_OK, EditCtl::Button, "OK", 50, 0, 14);
    r.Add(EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 50, 0, 14);
    r.Finish();
    return spec;
}

void CFrameInfoDlg::OnInit(CEditDialogCtx& ctx) {
    // While filling is set, OnChange ignores the change events that the dialog's own SetSel calls
    // may raise.
    filling = true;
    // Only a new frame (form set) with no name given gets a default: a page with 3 children gives
    // "frame3", and no current page gives "frame0".
    if (form && values.name.empty()) {
        CBFRAME_EDIT_SUBFUN* page = form->GetCurSubfun();
        values.name = "frame" + std::to_string(page ? page->children.used : 0);
    }
    ctx.SetText(ID_NAME, Dlg_TextFromName(values.name.c_str()));
    ctx.SetText(ID_TEXT, Dlg_TextFromName(values.text.c_str()));
    Dlg_ShowNumbers(ctx, kIntFields, values);
    Dlg_ShowNumbers(ctx, kFloatFields, values);
    ctx.SetCheck(ID_CLIP_ON, values.clipOn != 0);
    ctx.SetCheck(ID_USE_LAYOUT, values.layoutOn != 0);
    ctx.SetCheck(ID_FROM_FILE, values.fromFile != 0);

    ctx.ItemsClear(ID_KIND);
    for (const char* name : kKindOrder) ctx.ItemAdd(ID_KIND, name);
    // A kind that is not in the list gives -1 here and is passed on as the selection.
    ctx.SetSel(ID_KIND, Edit_FrameInfoIndexOfKind(values.kind));
    ctx.ItemsClear(ID_FILTER);
    ctx.ItemAdd(ID_FILTER, "无滤镜");
    ctx.ItemAdd(ID_FILTER, "阴影");
    ctx.SetSel(ID_FILTER, values.filterType);
    ctx.ItemsClear(ID_LAYOUT_SLOT);
    for (int s = 0; s < kSlotCount; s++) ctx.ItemAdd(ID_LAYOUT_SLOT, std::to_string(s));
    // A slot outside 0..4 is shown as slot 0.
    bool slotGiven = values.layoutSlot >= 0 && values.layoutSlot < kSlotCount;
    ctx.SetSel(ID_LAYOUT_SLOT, slotGiven ? values.layoutSlot : 0);
    // This must come after the slot is selected, because FillLayoutNames reads the slot from the
    // control rather than from values.
    FillLayoutNames(ctx, values.layoutIndex);
    filling = false;
}

// The names of the layout set bound to the chosen slot; the index is kept when it fits.
void CFrameInfoDlg::FillLayoutNames(CEditDialogCtx& ctx, int select) {
    ctx.ItemsClear(ID_LAYOUT_NAME);
    QVXUI_APP* app = KESTRO_GetApp(EDIT_APP_INDEX);
    // The slot comes from the control, so the list always matches what the user sees selected.
    int slot = ctx.Sel(ID_LAYOUT_SLOT);
    // With no app, a slot beyond the app's slot count, or an empty slot, the list stays empty.
    if (app && slot >= 0 && slot < app->layoutSlotCount && app->layoutSlots[slot])
        for (const QVXUI_LAYOUT* layout : app->layoutSlots[slot]->layouts)
            ctx.ItemAdd(ID_LAYOUT_NAME, Dlg_TextFromName(layout->name));
    // An index that is out of range for the new list leaves nothing selected. ReadFields then
    // stores whatever Sel reports for an empty selection.
    if (select >= 0 && select < ctx.ItemCount(ID_LAYOUT_NAME)) ctx.SetSel(ID_LAYOUT_NAME, select);
}

void CFrameInfoDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    // A frame takes its content from a layout or from a file, never both.
    if (id == ID_USE_LAYOUT && ctx.Check(ID_USE_LAYOUT)) ctx.SetCheck(ID_FROM_FILE, false);
    // Unchecking either box leaves the other as it is, so both may end up unchecked.
    if (id == ID_FROM_FILE && ctx.Check(ID_FROM_FILE)) ctx.SetCheck(ID_USE_LAYOUT, false);
    // The Browse button only loads bytes; it does not tick the from-file box.
    if (id == ID_BROWSE) ChooseFile();
}

void CFrameInfoDlg::OnChange(int id, CEditDialogCtx& ctx) {
    // Only a change of the layout slot matters here, and changes made while filling are skipped.
    if (filling || id != ID_LAYOUT_SLOT) return;
    filling = true;
    // The currently selected name index is carried over. For example, index 2 is kept if the new
    // slot has at least 3 layouts and is dropped otherwise.
    FillLayoutNames(ctx, ctx.Sel(ID_LAYOUT_NAME));
    filling = false;
}

void CFrameInfoDlg::ChooseFile() {
    std::string path;
    // Returns when no file was chosen; values.fileBytes stays untouched on this and every later
    // early return.
    if (!Edit_Host()->OpenFile("qvx文件(*.qvx)|*.qvx", &path)) return;
    std::vector<uint8_t> bytes;
    // A file that cannot be read leaves the previously chosen bytes in place.
    if (!Edit_ReadChosenFile(path, bytes)) return;
    // The frame's content is replaced by what the bytes load into on OK: bytes that load nothing
    // would only empty it.
    if (!Edit_FormBodyReads(bytes.data(), bytes.size())) {
        Edit_ReportReadFailure(path, kEditFileDoesNotRead);
        return;
    }
    // The bytes replace any chosen earlier; they are moved, so bytes is empty afterwards.
    values.fileBytes = std::move(bytes);
}

bool CFrameInfoDlg::ReadFields(CEditDialogCtx& ctx, FRAMEINFO_VALUES& v) {
    // Numbers are read first; when any field is not a number, nothing else in v is filled and OnOk
    // returns false.
    if (!Dlg_ReadNumbers(ctx, kIntFields, v) || !Dlg_ReadNumbers(ctx, kFloatFields, v))
        return false;
    // The model keeps names in 32-byte fields: compare and store what it will keep.
    char name[EDIT_NAME_FIELD];
    // Passing the name through Edit_JoinName truncates it to the field width first. Two names that
    // differ only past that width therefore count as the same in NameTaken.
    Edit_JoinName(name, Dlg_NameFromText(ctx.Text(ID_NAME)).c_str(), "");
    v.name = name;
    v.text = Dlg_NameFromText(ctx.Text(ID_TEXT));
    v.clipOn = ctx.Check(ID_CLIP_ON);
    v.layoutOn = ctx.Check(ID_USE_LAYOUT);
    v.fromFile = ctx.Check(ID_FROM_FILE);
    // A kind, filter or slot selection that reads as -1 keeps the value v already had.
    int kind = Edit_FrameInfoKindAt(ctx.Sel(ID_KIND));
    if (kind >= 0) v.kind = kind;
    if (ctx.Sel(ID_FILTER) >= 0) v.filterType = ctx.Sel(ID_FILTER);
    if (ctx.Sel(ID_LAYOUT_SLOT) >= 0) v.layoutSlot = ctx.Sel(ID_LAYOUT_SLOT);
    // The layout index is always taken, even when no name is selected.
    v.layoutIndex = ctx.Sel(ID_LAYOUT_NAME);
    return true;
}

bool CFrameInfoDlg::NameTaken(const std::string& name) {
    // When an existing frame is edited, the name is checked against its form by way of the frame.
    // Otherwise it is checked against the form given for a new frame.
    if (editing) return !Edit_NameIsFree(editing, name.c_str());
    return !Edit_NameIsFreeInForm(form, name.c_str());
}

bool CFrameInfoDlg::Fits(const FRAMEINFO_VALUES& v) const {
    // The origin is set after the place and keeps the picture where it lies: the picture is
    // placed by the origin the frame has (a new frame's is 0). A value left as the frame showed
    // it keeps what the frame holds (Edit_ApplyFrameValues).
    EDIT_PLACEMENT p = Edit_PlacementOf(placed);
    p.x = Edit_TakeWhole(v.x, p.x);
    p.y = Edit_TakeWhole(v.y, p.y);
    p.w = Edit_TakeWhole(v.width, p.w);
    p.h = Edit_TakeWhole(v.height, p.h);
    p.scaleX = Edit_TakeUnits(v.scaleX, p.scaleX);
    p.scaleY = Edit_TakeUnits(v.scaleY, p.scaleY);
    p.angle = Edit_TakeWhole(v.angle, p.angle);
    // An existing frame or form is checked where it lies.
    if (placed) return Edit_FrameFits(placed, p);
    // A new frame is checked against the form's current page, or a null page when there is no
    // form.
    return Edit_PlacementFits(form ? form->GetCurSubfun() : nullptr, p);
}

// The fields of the frame's placement as the dialog started.
void CFrameInfoDlg::ShowPlacement(CEditDialogCtx& ctx) {
    // Only x, y, width, height and angle are reset here, together with the scales below; the
    // origin fields keep what the user typed.
    for (const IntField& f : kIntFields)
        if (f.id == ID_X || f.id == ID_Y || f.id == ID_W || f.id == ID_H || f.id == ID_ANGLE)
            ctx.SetInt(f.id, values.*f.member);
    ctx.SetFloat(ID_SCALEX, values.scaleX);
    ctx.SetFloat(ID_SCALEY, values.scaleY);
}

bool CFrameInfoDlg::OnOk(CEditDialogCtx& ctx) {
    // All work happens on a copy, so a refused OK leaves values exactly as the dialog started.
    FRAMEINFO_VALUES v = values;
    if (!ReadFields(ctx, v)) return false;
    // The name is checked before the placement, so a taken name is reported even if the placement
    // would also fail.
    if (NameTaken(v.name)) {
        Edit_Host()->Message(kNameTaken, false);
        return false;
    }
    // Corners the canvas cannot hold at the largest zoom are refused, saying so; the fields
    // show what is kept.
    if (!Fits(v)) {
        // The refused fields are put back to their starting values before Edit_RefuseReach
        // produces the return.
        ShowPlacement(ctx);
        return Edit_RefuseReach();
    }
    // Only this line changes values; the Edit_ functions below apply them once DoModal reports OK.
    values = std::move(v);
    return true;
}

void Edit_ApplyFrameInfo(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v) {
    // The message appears only when Edit_ApplyFrameValues reports failure.
    if (!Edit_ApplyFrameValues(frame, v)) Edit_Host()->Message("layout == NULL", false);
}

int Edit_EditFrameInfo(KESTRO_FRAME_EDIT* frame) {
    // A null frame opens no dialog and counts as a Cancel.
    if (!frame) return EDIT_DLG_CANCEL;
    CFrameInfoDlg dialog;
    dialog.editing = frame;
    // Both editing and placed point to the frame, and form stays null, so the name is not
    // defaulted.
    dialog.placed = frame;
    // The dialog starts from the frame's current values; Fits and the apply step compare against
    // these.
    dialog.values = Edit_FrameInfoOf(frame);
    int answer = dialog.DoModal();
    if (answer == EDIT_DLG_OK) Edit_ApplyFrameInfo(frame, dialog.values);
    return answer;
}

// A form is edited through placed alone; editing and form stay null.
int Edit_EditFormInfo(KESTRO_BFRAME_EDIT* form) {
    if (!form) return EDIT_DLG_CANCEL;
    CFrameInfoDlg dialog;
    dialog.placed = form;
    dialog.values = Edit_FrameInfoOf(form);
    int answer = dialog.DoModal();
    if (answer == EDIT_DLG_OK) Edit_ApplyFormInfo(form, dialog.values);
    return answer;
}

KESTRO_FRAME_EDIT* Edit_AddFrameFromInfo(KESTRO_BFRAME_EDIT* form, int childForm) {
    // The form needs a current page, which receives the new frame; otherwise nothing opens and
    // null is returned.
    CBFRAME_EDIT_SUBFUN* page = form ? form->GetCurSubfun() : nullptr;
    if (!page) return nullptr;
    CFrameInfoDlg dialog;
    // Only form is set, so placed is null: Fits checks against the current page, and OnInit gives
    // the default name.
    dialog.form = form;
    // On Cancel, nothing is created.
    if (dialog.DoModal() != EDIT_DLG_OK) return nullptr;
    const FRAMEINFO_VALUES& v = dialog.values;
    if (childForm) {
        KESTRO_BFRAME_EDIT* child =
            page->AddChildForm(0, v.name.c_str(), v.x, v.y, v.width, v.height, 100);
        Edit_SetUpNewChildForm(child, v);
        return child;
    }
    KESTRO_FRAME_EDIT* frame =
        page->AddFrame(v.kind, 0, v.name.c_str(), v.x, v.y, v.width, v.height, 100, nullptr, 0);
    // A set-up failure is reported, but the frame is still returned.
    if (frame && !Edit_SetUpNewFrame(frame, v))
        Edit_Host()->Message("layout == NULL", false);
    return frame;
}
