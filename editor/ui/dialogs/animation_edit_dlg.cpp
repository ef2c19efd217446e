// The animation-object dialog: fields, the list of existing names, and what its openers do.
#include "editor/ui/dialogs/animation_edit_dlg.h"

#include <algorithm>

#include "base/fixed.h"
#include "core/mouse_action.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_shown.h"
#include "editor/ui/dialogs/dialog_names.h"
#include "editor/ui/dialogs/dialog_tools.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/widgets/edit_env.h"
#include "platform/codepage.h"

// Spec lays these out through `shown`: the second row, scale, uses index 2, so its type combo is
// 1040 and its ease combo 1074.
const int kAnimTypeCombo[4] = {1002, 1041, 1040, 1003};
const int kAnimEaseCombo[4] = {1073, 1076, 1074, 1075};
// Spec lists the rows red, green, blue, alpha through `order`, yet these arrays stay alpha-first
// to match the model's cxform pairs read in ValuesOf and SetColours.
const int kAnimMultField[4] = {1006, 1013, 1015, 1017};
const int kAnimOffsetField[4] = {1020, 1014, 1016, 1018};

namespace {

// A track's type value is its position here, so 0 is "Linear"; OnInit refills every type combo in
// this order.
const char* const kTypeNames[] = {"Linear",  "Quadratic",  "Cubic",       "Quartic",
                                  "Quintic", "Sinusoidal", "Exponential", "Circular",
                                  "Elastic", "Back",       "Bounce"};
// The default ease of 1 in ANIMDLG_VALUES selects "EASEOUT".
const char* const kEaseNames[] = {"EASEIN", "EASEOUT", "EASEINOUT"};

// Ties a check box to an int member, so that OnInit and OnOk walk the same kChecks table.
struct IntField {
    int id;
    int ANIMDLG_VALUES::*member;
};

// Each entry ties a control to a member and the name given when its text is refused;
// Dlg_ShowNumbers and Dlg_ReadNumbers walk the same table.
const DlgNumberField<ANIMDLG_VALUES, int> kIntFields[] = {
    {ANIMDLG_ID_ANGLE, &ANIMDLG_VALUES::angle, "ANGLE"},
    {ANIMDLG_ID_WAIT, &ANIMDLG_VALUES::wait, "等待时间"},
    {ANIMDLG_ID_DURATION, &ANIMDLG_VALUES::duration, "DURATION"},
    {ANIMDLG_ID_SCALE_OX, &ANIMDLG_VALUES::scaleOriginX, "缩放中心X"},
    {ANIMDLG_ID_SCALE_OY, &ANIMDLG_VALUES::scaleOriginY, "缩放中心Y"},
    {ANIMDLG_ID_ROTATE_OX, &ANIMDLG_VALUES::rotateOriginX, "旋转中心X"},
    {ANIMDLG_ID_ROTATE_OY, &ANIMDLG_VALUES::rotateOriginY, "旋转中心Y"},
};

// The scale fields, which take any number.
const DlgNumberField<ANIMDLG_VALUES, float> kScaleFields[] = {
    {ANIMDLG_ID_SCALEX, &ANIMDLG_VALUES::scaleX, "XSCALE"},
    {ANIMDLG_ID_SCALEY, &ANIMDLG_VALUES::scaleY, "YSCALE"},
};

// A check shows ticked when its member is nonzero, and OK stores 1 or 0.
const IntField kChecks[] = {
    {ANIMDLG_ID_REUSE, &ANIMDLG_VALUES::reuse},
    {ANIMDLG_ID_FROMTO, &ANIMDLG_VALUES::fromTo},
    {ANIMDLG_ID_SCALE_ORIGIN, &ANIMDLG_VALUES::scaleOriginSet},
    {ANIMDLG_ID_ROTATE_ORIGIN, &ANIMDLG_VALUES::rotateOriginSet},
    {ANIMDLG_ID_SKIP_MOVE, &ANIMDLG_VALUES::skipMove},
    {ANIMDLG_ID_SKIP_ROTATE, &ANIMDLG_VALUES::skipRotate},
    {ANIMDLG_ID_SKIP_SCALE, &ANIMDLG_VALUES::skipScale},
    {ANIMDLG_ID_SKIP_ALPHA, &ANIMDLG_VALUES::skipAlpha},
};

// Takes the number fields into `v`; the first that holds no number is named and refused.
bool ReadNumbers(CEditDialogCtx& ctx, ANIMDLG_VALUES& v) {
    // Scale fields are read first, then whole numbers, then the colour pairs; the first failure
    // ends the read, and since OnOk passes a copy, values stays as it was.
    if (!Dlg_ReadNumbers(ctx, kScaleFields, v) || !Dlg_ReadNumbers(ctx, kIntFields, v))
        return false;
    for (int i = 0; i < 4; i++) {
        std::optional<int> m = ctx.Int(kAnimMultField[i]), o = ctx.Int(kAnimOffsetField[i]);
        // Within a channel the multiplier is checked before the offset, so with both empty the
        // multiplier is named.
        if (!m) return Edit_RefuseField(Dlg_ColourLabel(i, false), true);
        if (!o) return Edit_RefuseField(Dlg_ColourLabel(i, true), true);
        v.mult[i] = *m;
        v.offset[i] = *o;
    }
    return true;
}

// The colour transform, multipliers in percent; on an object edited, a term that comes back as
// the object shows it keeps the object's own.
void SetColours(KESTRO_FRAME* f, const ANIMDLG_VALUES& v, bool kept = false) {
    int64_t mult[4], offset[4];
    for (int i = 0; i < 4; i++) {
        // cxform holds a multiplier and an offset per channel, alpha first, so channel i's pair
        // starts at 2 * i.
        const int64_t* held = f->cxform + 2 * i; // multiplier, offset
        mult[i] = kept ? Edit_TakePercent(v.mult[i], held[0]) : FX_FromPercent(v.mult[i]);
        // A new object, with kept false, takes every term from the dialog: an offset of 10 becomes
        // 10 * 65536 = 655360.
        offset[i] = kept ? Edit_TakeWhole(v.offset[i], held[1]) : int64_t{v.offset[i]} * 65536;
    }
    // The four multipliers come first, then the four offsets, each in alpha, red, green, blue
    // order.
    f->SetColorTrans_Fixed(mult[0], mult[1], mult[2], mult[3], offset[0], offset[1], offset[2],
                           offset[3]);
}

// The timing, curves, origins and skip flags, as both openers write them.
void SetTiming(QVXUI_AFRAME_EDIT* a, const ANIMDLG_VALUES& v) {
    // Name, reuse, wait, fromTo, angle, scale and colours are left to each opener, which sets them
    // its own way.
    a->duration = v.duration;
    for (int i = 0; i < 4; i++) {
        a->type[i] = v.type[i];
        a->ease[i] = v.ease[i];
    }
    a->scaleOriginSet = v.scaleOriginSet;
    a->scaleOriginX = v.scaleOriginX;
    a->scaleOriginY = v.scaleOriginY;
    a->rotateOriginSet = v.rotateOriginSet;
    a->rotateOriginX = v.rotateOriginX;
    a->rotateOriginY = v.rotateOriginY;
    a->skipMove = v.skipMove;
    a->skipRotate = v.skipRotate;
    a->skipScale = v.skipScale;
    a->skipAlpha = v.skipAlpha;
}

// The name cut to the 31 bytes a frame keeps, between characters.
std::string FittedName(const std::string& name) {
    char field[32];
    // Both openers pass names through here before they reach the object, by SetIdname or
    // AddAnimationObject.
    CP_CopyName(field, sizeof(field), name.c_str());
    return field;
}

// The fields the editor remembers between dialogs, between the dialog's values and the
// editor's record (both ways).
template <class From, class To> void CopyRemembered(const From& f, To& t) {
    // Name, origins and colour terms are not remembered, so a new dialog starts them from the
    // ANIMDLG_VALUES defaults, such as every multiplier at 100.
    t.reuse = f.reuse;
    t.fromTo = f.fromTo;
    t.wait = f.wait;
    t.duration = f.duration;
    t.skipMove = f.skipMove;
    t.skipRotate = f.skipRotate;
    t.skipScale = f.skipScale;
    t.skipAlpha = f.skipAlpha;
    t.angle = f.angle;
    t.scaleX = f.scaleX;
    t.scaleY = f.scaleY;
    for (int i = 0; i < 4; i++) {
        t.type[i] = f.type[i];
        t.ease[i] = f.ease[i];
    }
}

} // namespace

CAnimationEditDlg::CAnimationEditDlg(CEditEnvWorkArea* area) : workArea(area) {
    // Edit_RunAnimationObjectDialog then replaces values with ValuesOf, so these defaults only
    // shape a new object.
    CopyRemembered(*Edit_GetAnimDefaults(), values);
}

EditDialogSpec CAnimationEditDlg::Spec() const {
    EditDialogSpec spec;
    // The title set here is replaced in OnInit by the frame's name followed by "的动画对象_编辑".
    spec.templateId = 139;
    spec.title = "添加动画对象";
    spec.w = 360;
    spec.h = 300;
    auto add = [&spec](int id, EditCtl kind, const char* text, int x, int y, int w, int h,
                       int flags = 0) {
        spec.controls.push_back({id, kind, text, x, y, w, h, flags});
    };
    add(ANIMDLG_ID_REUSE, EditCtl::Check, "使用已经存在的动画对象", 8, 8, 130, 12);
    add(ANIMDLG_ID_NAMES, EditCtl::ComboList, "", 142, 6, 120, 100);
    add(ANIMDLG_ID_FROMTO, EditCtl::Check, "固定初始状态", 270, 8, 84, 12);
    add(0, EditCtl::Label, "标识", 8, 28, 40, 10);
    add(ANIMDLG_ID_NAME, EditCtl::EditText, "", 52, 26, 120, 14);
    add(0, EditCtl::Label, "XSCALE", 8, 48, 40, 10);
    add(ANIMDLG_ID_SCALEX, EditCtl::EditText, "", 52, 46, 60, 14);
    add(0, EditCtl::Label, "YSCALE", 120, 48, 40, 10);
    add(ANIMDLG_ID_SCALEY, EditCtl::EditText, "", 164, 46, 60, 14);
    add(0, EditCtl::Label, "ANGLE", 232, 48, 40, 10);
    add(ANIMDLG_ID_ANGLE, EditCtl::EditText, "", 276, 46, 60, 14);
    add(0, EditCtl::Label, "等待时间", 8, 68, 40, 10);
    add(ANIMDLG_ID_WAIT, EditCtl::EditText, "", 52, 66, 60, 14, EDIT_CTL_NUMBER);
    add(0, EditCtl::Label, "DURATION", 120, 68, 40, 10);
    add(ANIMDLG_ID_DURATION, EditCtl::EditText, "", 164, 66, 60, 14, EDIT_CTL_NUMBER);
    add(ANIMDLG_ID_SCALE_ORIGIN, EditCtl::Check, "是否有缩放中心", 8, 88, 90, 12);
    add(0, EditCtl::Label, "缩放中心X", 102, 88, 44, 10);
    add(ANIMDLG_ID_SCALE_OX, EditCtl::EditText, "", 148, 86, 50, 14);
    add(0, EditCtl::Label, "缩放中心Y", 204, 88, 44, 10);
    add(ANIMDLG_ID_SCALE_OY, EditCtl::EditText, "", 250, 86, 50, 14);
    add(ANIMDLG_ID_ROTATE_ORIGIN, EditCtl::Check, "是否有旋转中心", 8, 106, 90, 12);
    add(0, EditCtl::Label, "旋转中心X", 102, 106, 44, 10);
    add(ANIMDLG_ID_ROTATE_OX, EditCtl::EditText, "", 148, 104, 50, 14);
    add(0, EditCtl::Label, "旋转中心Y", 204, 106, 44, 10);
    add(ANIMDLG_ID_ROTATE_OY, EditCtl::EditText, "", 250, 104, 50, 14);
    // Tracks in the order the dialog shows them: move, scale, alpha, rotate.
    const int shown[4] = {0, 2, 3, 1};
    const char* const labels[4] = {"移动", "缩放", "透明", "旋转"};
    for (int row = 0; row < 4; row++) {
        // Rows sit 18 units apart from y = 126, at 126, 144, 162 and 180; the skip checks share
        // the first two rows to the right.
        const int y = 126 + row * 18, track = shown[row];
        add(0, EditCtl::Label, labels[row], 8, y + 2, 30, 10);
        // The fourth row, labelled "旋转", is track 1, so it uses type combo 1041 and ease combo
        // 1076.
        add(kAnimTypeCombo[track], EditCtl::ComboList, "", 42, y, 90, 100);
        add(kAnimEaseCombo[track], EditCtl::ComboList, "", 138, y, 80, 60);
    }
    add(ANIMDLG_ID_SKIP_MOVE, EditCtl::Check, "忽略位移", 226, 126, 60, 12);
    add(ANIMDLG_ID_SKIP_ROTATE, EditCtl::Check, "忽略旋转", 290, 126, 60, 12);
    add(ANIMDLG_ID_SKIP_SCALE, EditCtl::Check, "忽略缩放", 226, 144, 60, 12);
    add(ANIMDLG_ID_SKIP_ALPHA, EditCtl::Check, "忽略透明", 290, 144, 60, 12);
    const char* const channels[4] = {"a = ", "r = ", "g = ", "b = "};
    const int order[4] = {1, 2, 3, 0}; // r, g, b, then a
    for (int row = 0; row < 4; row++) {
        // The first row is channel 1, red: label "r = ", fields 1013 and 1014 at y = 200; alpha
        // lands last at y = 254.
        const int c = order[row], y = 200 + row * 18;
        add(0, EditCtl::Label, channels[c], 8, y + 2, 24, 10);
        add(kAnimMultField[c], EditCtl::EditText, "", 34, y, 50, 14, EDIT_CTL_NUMBER);
        add(0, EditCtl::Label, "* 100% + ", 88, y + 2, 40, 10);
        add(kAnimOffsetField[c], EditCtl::EditText, "", 130, y, 50, 14);
    }
    // Its command goes to OnCommand rather than OnOk, which deletes the object and ends the dialog
    // as a Cancel.
    add(ANIMDLG_ID_DELETE, EditCtl::Button, "删除", 190, 278, 50, 16);
    add(EDIT_ID_OK, EditCtl::Button, "OK", 246, 278, 50, 16);
    add(EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 302, 278, 50, 16);
    return spec;
}

std::vector<std::string> CAnimationEditDlg::ExistingNames(KESTRO_BFRAME_EDIT* form) {
    std::vector<std::string> names;
    // A null form, page, frame or object is skipped, so a null form gives an empty list.
    for (int p = 0; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* frame = Edit_FrameAt(page, i);
            for (int k = 0; frame && k < frame->AnimationObjectCount(); k++) {
                QVXUI_AFRAME_EDIT* a = frame->AnimationObjectAt(k);
                if (!a) continue;
                std::string name = a->idName;
                // std::find compares the stored bytes, so names differing only in case both
                // appear; each new name costs a linear search.
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
            }
        }
    }
    return names;
}

ANIMDLG_VALUES CAnimationEditDlg::ValuesOf(QVXUI_AFRAME_EDIT* a) {
    ANIMDLG_VALUES v;
    // A null object gives the plain ANIMDLG_VALUES defaults, not the remembered ones.
    if (!a) return v;
    v.reuse = a->reuse;
    v.wait = a->wait;
    v.fromTo = a->fromTo;
    v.name = a->idName;
    // The Edit_Shown helpers turn the model's held values into the fields' terms: units for scale,
    // whole degrees for the z turn, percent for multipliers.
    v.scaleX = Edit_ShownUnits(a->scaleX);
    v.scaleY = Edit_ShownUnits(a->scaleY);
    v.angle = Edit_ShownWhole(a->rotZ);
    v.duration = a->duration;
    for (int i = 0; i < 4; i++) {
        v.type[i] = a->type[i];
        v.ease[i] = a->ease[i];
        v.mult[i] = Edit_ShownPercent(a->cxform[2 * i]);
        v.offset[i] = Edit_ShownWhole(a->cxform[2 * i + 1]);
    }
    v.scaleOriginSet = a->scaleOriginSet;
    v.scaleOriginX = a->scaleOriginX;
    v.scaleOriginY = a->scaleOriginY;
    v.rotateOriginSet = a->rotateOriginSet;
    v.rotateOriginX = a->rotateOriginX;
    v.rotateOriginY = a->rotateOriginY;
    v.skipMove = a->skipMove;
    v.skipRotate = a->skipRotate;
    v.skipScale = a->skipScale;
    v.skipAlpha = a->skipAlpha;
    return v;
}

void CAnimationEditDlg::OnInit(CEditDialogCtx& ctx) {
    // The frame name and the object name are converted from the model's code page for display;
    // Dlg_NameFromText turns the name back on OK.
    ctx.SetTitle(Dlg_TextFromName(frameName.c_str()) + "的动画对象_编辑");
    ctx.SetText(ANIMDLG_ID_NAME, Dlg_TextFromName(values.name.c_str()));
    Dlg_ShowNumbers(ctx, kScaleFields, values);
    Dlg_ShowNumbers(ctx, kIntFields, values);
    for (const IntField& f : kChecks) ctx.SetCheck(f.id, values.*f.member != 0);
    for (int i = 0; i < 4; i++) {
        ctx.SetInt(kAnimMultField[i], values.mult[i]);
        ctx.SetInt(kAnimOffsetField[i], values.offset[i]);
        // Every track's combos are rebuilt in kTypeNames and kEaseNames order, so the stored index
        // selects the matching name.
        ctx.ItemsClear(kAnimTypeCombo[i]);
        for (const char* n : kTypeNames) ctx.ItemAdd(kAnimTypeCombo[i], n);
        ctx.SetSel(kAnimTypeCombo[i], values.type[i]);
        ctx.ItemsClear(kAnimEaseCombo[i]);
        for (const char* n : kEaseNames) ctx.ItemAdd(kAnimEaseCombo[i], n);
        ctx.SetSel(kAnimEaseCombo[i], values.ease[i]);
    }
    ctx.ItemsClear(ANIMDLG_ID_NAMES);
    // The list offers every object name in the form, not only this frame's.
    for (const std::string& n : ExistingNames(form))
        ctx.ItemAdd(ANIMDLG_ID_NAMES, Dlg_TextFromName(n.c_str()));
    // Only an object being edited can be deleted.
    ctx.Enable(ANIMDLG_ID_DELETE, object != nullptr);
}

void CAnimationEditDlg::OnChange(int id, CEditDialogCtx& ctx) {
    if (id != ANIMDLG_ID_NAMES) return;
    // With nothing picked, Sel gives a negative index and the name field is left alone; a pick
    // copies the shown text, which OnOk converts back.
    const int sel = ctx.Sel(ANIMDLG_ID_NAMES);
    if (sel >= 0) ctx.SetText(ANIMDLG_ID_NAME, ctx.ItemText(ANIMDLG_ID_NAMES, sel));
}

// The object goes at its frame's next update; the tool and the frame's tracker let go of it now.
void CAnimationEditDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    if (id != ANIMDLG_ID_DELETE || !object) return;
    Dlg_ToolForget(workArea, object);
    Edit_Done(nullptr, Edit_DeleteAnimationObject(object));
    deleted = 1;
    // Ending with EDIT_DLG_CANCEL rather than OK keeps Edit_RunAnimationObjectDialog from writing
    // values back onto the deleted object.
    ctx.End(EDIT_DLG_CANCEL);
}

bool CAnimationEditDlg::OnOk(CEditDialogCtx& ctx) {
    ANIMDLG_VALUES v = values;
    if (!ReadNumbers(ctx, v)) return false;
    for (int i = 0; i < 4; i++) {
        // A combo with nothing selected keeps the track's previous type or ease.
        if (ctx.Sel(kAnimTypeCombo[i]) >= 0) v.type[i] = ctx.Sel(kAnimTypeCombo[i]);
        if (ctx.Sel(kAnimEaseCombo[i]) >= 0) v.ease[i] = ctx.Sel(kAnimEaseCombo[i]);
    }
    // Every check is read back as 1 or 0, whatever nonzero value the object held.
    for (const IntField& f : kChecks) v.*f.member = ctx.Check(f.id) ? 1 : 0;
    v.name = Dlg_NameFromText(ctx.Text(ANIMDLG_ID_NAME));
    values = v;

    // The defaults are written on every OK, also when an existing object is edited, so the next
    // new object starts from these values.
    CopyRemembered(v, *Edit_GetAnimDefaults());
    return true;
}

int Edit_RunAnimationObjectDialog(QVXUI_AFRAME_EDIT* object, CEditEnvWorkArea* area) {
    // Without an object no dialog opens.
    if (!object) return EDIT_DLG_CANCEL;
    CAnimationEditDlg dialog(area);
    dialog.object = object;
    KESTRO_FRAME* animated = object->parent;
    dialog.form = object->OwningForm();
    // If the object names no owning form, its parent is used when that parent is itself a form.
    if (!dialog.form) dialog.form = dynamic_cast<KESTRO_BFRAME_EDIT*>(animated);
    dialog.frameName = animated ? animated->idName : "";
    dialog.values = CAnimationEditDlg::ValuesOf(object);
    if (dialog.DoModal() != EDIT_DLG_OK) return EDIT_DLG_CANCEL;
    const ANIMDLG_VALUES& v = dialog.values;
    object->reuse = v.reuse;
    object->SetIdname(FittedName(v.name).c_str());
    object->wait = v.wait;
    object->fromTo = v.fromTo;
    SetTiming(object, v);
    // What the dialog does not show (the turns about x and y, the z scale, which the panel sets)
    // stays, and what comes back as shown keeps what the object holds.
    object->RotateTo_Fixed(object->rotX, object->rotY, Edit_TakeWhole(v.angle, object->rotZ));
    object->ScaleTo_Fixed(Edit_TakeUnits(v.scaleX, object->scaleX),
                          Edit_TakeUnits(v.scaleY, object->scaleY), object->scaleZ);
    SetColours(object, v, true);
    Edit_Done(nullptr, animated);
    return EDIT_DLG_OK;
}

QVXUI_AFRAME_EDIT* Edit_RunNewAnimationObjectDialog(KESTRO_BFRAME_EDIT* form,
                                                    KESTRO_FRAME_EDIT* animated,
                                                    CEditEnvWorkArea* area) {
    // Without a frame to animate no dialog opens; the dialog's object stays null, so delete is
    // disabled and values come from the remembered defaults.
    if (!animated) return nullptr;
    CAnimationEditDlg dialog(area);
    dialog.form = form;
    dialog.frameName = animated->idName;
    if (dialog.DoModal() != EDIT_DLG_OK) return nullptr;
    const ANIMDLG_VALUES& v = dialog.values;
    // AddAnimationObject takes the alpha multiplier as a fraction, so 80 percent becomes 0.8f; the
    // angle goes as a float.
    QVXUI_AFRAME_EDIT* a = animated->AddAnimationObject(
        v.reuse, FittedName(v.name).c_str(), v.scaleX, v.scaleY, static_cast<float>(v.angle),
        static_cast<float>(v.mult[0]) / 100.0f, v.wait, v.fromTo);
    // If the object was not made, nothing else is set and null is returned.
    if (!a) return nullptr;
    // A frame that is not itself a form has its new object moved to the frame's x, y and z.
    if (!dynamic_cast<KESTRO_BFRAME_EDIT*>(animated))
        a->MoveTo_Fixed(animated->x, animated->y, animated->z);
    SetTiming(a, v);
    SetColours(a, v);
    return a;
}
