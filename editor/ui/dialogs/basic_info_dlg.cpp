#include "editor/ui/dialogs/basic_info_dlg.h"

#include <cstdint>
#include <cstring>

#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_names.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_reach.h"
#include "editor/model/edit_shown.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "platform/codepage.h"

namespace {

constexpr int kNumberFields[] = {IDC_BASIC_LEFT, IDC_BASIC_TOP, IDC_BASIC_WIDTH, IDC_BASIC_HEIGHT};
// The labels the number fields are shown with.
constexpr const char* kNumberLabels[] = {"LEFT", "TOP", "width", "height"};

// A sum that still fits the 32-bit field, or nothing.
std::optional<int> Sum(int a, int b) {
    int64_t s = static_cast<int64_t>(a) + b;
    if (s < INT32_MIN || s > INT32_MAX) return std::nullopt;
    return static_cast<int>(s);
}

} // namespace

EditDialogSpec CBFRAME_BASICINFO_DLG::Spec() const {
    EditDialogSpec spec;
    spec.templateId = EDIT_DLG_BASICINFO;
    spec.title = "BFRAME基本属性";
    spec.w = 186;
    spec.h = 90;
    spec.controls = {
        {-1, EditCtl::Label, "标识", 7, 9, 40, 8},
        {IDC_BASIC_NAME, EditCtl::EditText, "", 50, 7, 129, 14},
        {-1, EditCtl::Label, "LEFT", 7, 29, 40, 8},
        {IDC_BASIC_LEFT, EditCtl::EditText, "0", 50, 27, 40, 14},
        {-1, EditCtl::Label, "TOP", 97, 29, 30, 8},
        {IDC_BASIC_TOP, EditCtl::EditText, "0", 139, 27, 40, 14},
        {-1, EditCtl::Label, "width", 7, 49, 40, 8},
        {IDC_BASIC_WIDTH, EditCtl::EditText, "240", 50, 47, 40, 14},
        {-1, EditCtl::Label, "height", 97, 49, 30, 8},
        {IDC_BASIC_HEIGHT, EditCtl::EditText, "320", 139, 47, 40, 14},
        {EDIT_ID_OK, EditCtl::Button, "确定", 72, 69, 50, 14},
        {EDIT_ID_CANCEL, EditCtl::Button, "取消", 129, 69, 50, 14},
    };
    return spec;
}

void CBFRAME_BASICINFO_DLG::OnInit(CEditDialogCtx& ctx) {
    ctx.SetText(IDC_BASIC_NAME, name);
    kept[0] = left;
    kept[1] = top;
    kept[2] = width;
    kept[3] = height;
    ShowFields(ctx, 0);
}

const char* CBFRAME_BASICINFO_DLG::ReadFields(CEditDialogCtx& ctx) {
    name = ctx.Text(IDC_BASIC_NAME);
    int* members[] = {&left, &top, &width, &height};
    const char* refused = nullptr;
    for (int i = 0; i < 4; i++) {
        std::optional<int> v = ctx.Int(kNumberFields[i]);
        if (v)
            *members[i] = *v;
        else if (!refused)
            refused = kNumberLabels[i];
    }
    return refused;
}

// Shows the members in the number fields, except the one being typed in and those that do not
// parse yet: the user's text stays as it is while it is being typed.
void CBFRAME_BASICINFO_DLG::ShowFields(CEditDialogCtx& ctx, int except) {
    const int values[] = {left, top, width, height};
    for (int i = 0; i < 4; i++) {
        int id = kNumberFields[i];
        if (id == except) continue;
        if (except != 0 && !ctx.Int(id)) continue;
        ctx.SetInt(id, values[i]);
    }
}

void CBFRAME_BASICINFO_DLG::OnChange(int id, CEditDialogCtx& ctx) {
    if (id != IDC_BASIC_LEFT && id != IDC_BASIC_TOP) return;
    // A field that does not parse while it is typed is simply not applied.
    if (!ctx.Int(id)) return;
    ReadFields(ctx);
    int dependent = id == IDC_BASIC_LEFT ? IDC_BASIC_WIDTH : IDC_BASIC_HEIGHT;
    std::optional<int> edge = id == IDC_BASIC_LEFT ? Sum(left, 240) : Sum(top, 320);
    if (!edge) return;
    (id == IDC_BASIC_LEFT ? width : height) = *edge;
    ctx.SetInt(dependent, *edge);
    ShowFields(ctx, id);
}

// Forms are told apart by name (the form choice of save, test and export): a form cleared but
// not yet gone from the list holds none.
bool CBFRAME_BASICINFO_DLG::NameHeld() const {
    if (child) return !Edit_NameIsFree(child, name.c_str());
    if (!forms) return false;
    char stored[EDIT_NAME_FIELD];
    CP_CopyName(stored, sizeof stored, name.c_str());
    if (renamed && std::strcmp(renamed->idName, stored) == 0) return false;
    for (int i = 0; i < forms->children.used; i++) {
        auto* sp = dynamic_cast<KESTRO_FRAMESP*>(forms->children.GetSprite(i));
        auto* form = sp ? dynamic_cast<KESTRO_BFRAME_EDIT*>(sp->frame) : nullptr;
        if (form && form != renamed && Edit_FrameAlive(form) &&
            std::strcmp(form->idName, stored) == 0)
            return true;
    }
    return false;
}

bool CBFRAME_BASICINFO_DLG::Fits() const {
    EDIT_PLACEMENT p = Edit_PlacementOf(object);
    if (!object) {
        p.x = int64_t{left} * FX_ONE;
        p.y = int64_t{top} * FX_ONE;
        // A new form takes its size as floats.
        p.w = FX_FromUnits(static_cast<float>(width));
        p.h = FX_FromUnits(static_cast<float>(height));
        return Edit_PlacementFits(nullptr, p);
    }
    // A place or size left as it was shown keeps its fraction of a pixel (Edit_EditBasicInfo).
    p.x = Edit_TakeWhole(left, p.x);
    p.y = Edit_TakeWhole(top, p.y);
    p.w = Edit_TakeWhole(width, p.w);
    p.h = Edit_TakeWhole(height, p.h);
    return Edit_FrameFits(object, p);
}

bool CBFRAME_BASICINFO_DLG::OnOk(CEditDialogCtx& ctx) {
    if (const char* refused = ReadFields(ctx)) return Edit_RefuseField(refused, true);
    // A name another live form holds: the dialog stays open and asks for another.
    if (NameHeld()) {
        Edit_Host()->Message(kNameTaken, false);
        return false;
    }
    // An edge past 32 bits (a LEFT near the end of the range fills in a width that takes it
    // there) is out of reach as corners the canvas cannot hold at the largest zoom are; the
    // fields show the place and size that are kept.
    std::optional<int> right = Sum(left, width), bottom = Sum(top, height);
    if (!right || !bottom || !Fits()) {
        left = kept[0];
        top = kept[1];
        width = kept[2];
        height = kept[3];
        ShowFields(ctx, 0);
        return Edit_RefuseReach();
    }
    width = *right;
    height = *bottom;
    return true;
}

int Edit_EditBasicInfo(KESTRO_FRAME_EDIT* object, KESTRO_BFRAME* forms) {
    if (!object) return EDIT_DLG_CANCEL;
    auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(object);
    const bool root = form && form->resourceOwner == form;
    // A child form lies in a page of its outer form, whose frames it shares names with.
    const bool child = form && !root && dynamic_cast<CBFRAME_EDIT_SUBFUN*>(form->parent);
    CBFRAME_BASICINFO_DLG dlg;
    dlg.object = object;
    if (child) dlg.child = form;
    // Save, test and export choose a form of the work area by its name.
    if (root && forms && form->parent == forms) {
        dlg.forms = forms;
        dlg.renamed = form;
    }
    dlg.name = object->idName;
    dlg.left = Edit_ShownWhole(object->x);
    dlg.top = Edit_ShownWhole(object->y);
    dlg.width = Edit_ShownWhole(object->frameRect.right);
    dlg.height = Edit_ShownWhole(object->frameRect.bottom);
    if (dlg.DoModal() != EDIT_DLG_OK) return EDIT_DLG_CANCEL;

    if (root) {
        char fixed[EDIT_NAME_FIELD];
        Edit_JoinName(fixed, dlg.name.c_str(), "");
        object->SetIdname(fixed);
    } else if (child) {
        Edit_RenameFrameFamily(form, dlg.name.c_str());
    }
    // A place or size left as shown keeps its fraction of a pixel, and the depth, which the dialog
    // does not show, stays.
    Edit_SetSize(object, Edit_TakeWhole(dlg.ResultWidth(), object->frameRect.right),
                 Edit_TakeWhole(dlg.ResultHeight(), object->frameRect.bottom));
    object->MoveTo_Fixed(Edit_TakeWhole(dlg.left, object->x), Edit_TakeWhole(dlg.top, object->y),
                         object->z);
    return EDIT_DLG_OK;
}
