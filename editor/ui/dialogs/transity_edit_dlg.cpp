// The transition dialogs: lists of transitions and states, and the transition editor's buttons.
#include "editor/ui/dialogs/transity_edit_dlg.h"

#include <cstring>

#include "core/sprite_wrappers.h"
#include "editor/model/add_transity_et.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/work_transitions.h"
#include "editor/ui/dialogs/dialog_names.h"
#include "editor/ui/dialogs/dialog_tools.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/widgets/edit_env.h"
#include "kestro/transity.h"

// The transition lists in both dialogs use the row order of this vector.
std::vector<KESTRO_TRANSITY_ANIM*> Dlg_Transitions(KESTRO_BFRAME_EDIT* form) {
    return Edit_FormTransitions(form);
}

void Dlg_RecordState(KESTRO_BFRAME_EDIT* form, CMgrSprite* state) {
    // Only the current page is recorded; a null form, page or state records nothing.
    CBFRAME_EDIT_SUBFUN* page = form ? form->GetCurSubfun() : nullptr;
    for (int i = 0; page && state && i < page->children.used; i++) {
        KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
        // Frames that are missing or not alive are left out of the state.
        if (!f || !Edit_FrameAlive(f)) continue;
        float w = 0, h = 0;
        f->GetFrameSize(w, h);
        auto* part = new KESTRO_TRANSITY_PART;
        // Positions are 16.16 fixed point and become whole pixels: x of 20<<16 with oriX 0 gives
        // left 20. A frame size of 50 at scaleX 2<<16 gives right 20 + 100 = 120.
        part->left = static_cast<int32_t>((f->x - f->oriX) / 65536);
        part->top = static_cast<int32_t>((f->y - f->oriY) / 65536);
        part->right = part->left + static_cast<int32_t>(w * static_cast<float>(f->scaleX) / 65536);
        part->bottom = part->top + static_cast<int32_t>(h * static_cast<float>(f->scaleY) / 65536);
        // The first colour transform entry is read as a 16.16 value, so 65536 becomes an alpha of
        // 1.0.
        part->alpha = static_cast<float>(f->cxform[0]) / 65536.0f;
        part->angle = static_cast<int32_t>(f->rotZ / 65536);
        part->SetName(f->idName);
        state->list.AddSprite(100, part);
    }
}

CTransityDlgBase::CTransityDlgBase(CEditEnvWorkArea* area) : workArea(area) {}

void CTransityDlgBase::FillTransitions(CEditDialogCtx& ctx) {
    // shown is kept in list row order, and Selected and FillStates index it by list row. Every
    // change to the list must also be made to shown.
    shown = Dlg_Transitions(form);
    ctx.ItemsClear(TRANSITY_ID_LIST);
    for (KESTRO_TRANSITY_ANIM* t : shown)
        ctx.ItemAdd(TRANSITY_ID_LIST, Dlg_TextFromName(t->GetidnamePointer()));
}

void CTransityDlgBase::FillStates(CEditDialogCtx& ctx, int row, bool selectFirst) {
    ctx.ItemsClear(TRANSITY_ID_STATES);
    // An out-of-range row, such as -1 with nothing selected, leaves the states list empty.
    if (row < 0 || row >= static_cast<int>(shown.size())) return;
    KESTRO_TRANSITY_ANIM* t = shown[row];
    for (int k = 0; k < t->states.used; k++) {
        CMgrSprite* s = t->GetState(k);
        // A missing state still gets an empty row, so state rows keep matching GetState indices.
        ctx.ItemAdd(TRANSITY_ID_STATES, s ? Dlg_TextFromName(s->name) : std::string());
    }
    if (selectFirst) ctx.SetSel(TRANSITY_ID_STATES, 0);
}

KESTRO_TRANSITY_ANIM* CTransityDlgBase::Selected(CEditDialogCtx& ctx) const {
    const int row = ctx.Sel(TRANSITY_ID_LIST);
    return row >= 0 && row < static_cast<int>(shown.size()) ? shown[row] : nullptr;
}

CMgrSprite* CTransityDlgBase::SelectedState(CEditDialogCtx& ctx) const {
    KESTRO_TRANSITY_ANIM* t = Selected(ctx);
    const int row = ctx.Sel(TRANSITY_ID_STATES);
    // The state row is meaningful only for the selected transition; the state list is refilled
    // whenever the transition selection changes.
    return t && row >= 0 ? t->GetState(row) : nullptr;
}

void CTransityDlgBase::OnChange(int id, CEditDialogCtx& ctx) {
    // Picking a transition refills its states and selects the first one.
    if (id == TRANSITY_ID_LIST) FillStates(ctx, ctx.Sel(TRANSITY_ID_LIST), true);
}

EditDialogSpec CTransityEditDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 141;
    spec.title = "编辑TRANSITY";
    spec.w = 300;
    spec.h = 220;
    spec.controls = {
        {TRANSITY_ID_LIST, EditCtl::ListBox, "", 8, 8, 136, 120},
        {TRANSITY_ID_STATES, EditCtl::ListBox, "", 156, 8, 136, 120},
        {TRANSITY_ID_NEWNAME, EditCtl::EditText, "", 8, 134, 136, 14},
        {TRANSITY_ID_ADD, EditCtl::Button, "ADD", 8, 152, 64, 16},
        {TRANSITY_ID_DELETE, EditCtl::Button, "DELETE", 80, 152, 64, 16},
        {TRANSITY_ID_NEWSTATE, EditCtl::EditText, "", 156, 134, 136, 14},
        {TRANSITY_ID_ADDSTATE, EditCtl::Button, "ADD", 156, 152, 64, 16},
        {TRANSITY_ID_DELSTATE, EditCtl::Button, "DELETE", 228, 152, 64, 16},
        {TRANSITY_ID_JUMP, EditCtl::Button, "调整到这个STATE", 156, 174, 136, 16},
        {EDIT_ID_OK, EditCtl::Button, "OK", 180, 198, 52, 16},
        {EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 240, 198, 52, 16},
    };
    return spec;
}

void CTransityEditDlg::OnInit(CEditDialogCtx& ctx) {
    FillTransitions(ctx);
    int row = -1;
    // With no preName the first transition is chosen; otherwise it is the first row with that
    // name. With no match nothing is selected and the states list stays empty.
    if (preName.empty()) {
        row = shown.empty() ? -1 : 0;
    } else {
        for (size_t i = 0; i < shown.size() && row < 0; i++)
            if (preName == shown[i]->GetidnamePointer()) row = static_cast<int>(i);
    }
    ctx.SetSel(TRANSITY_ID_LIST, row);
    if (row < 0) return;
    // Unless both names are given, the first state is selected. With both, FillStates selects
    // nothing and the loop below selects the state named preState, if there is one.
    const bool first = preName.empty() || preState.empty();
    FillStates(ctx, row, first);
    if (first) return;
    KESTRO_TRANSITY_ANIM* t = shown[row];
    for (int k = 0; k < t->states.used; k++)
        if (CMgrSprite* s = t->GetState(k); s && preState == s->name) {
            ctx.SetSel(TRANSITY_ID_STATES, k);
            break;
        }
}

void CTransityEditDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    switch (id) {
    case TRANSITY_ID_ADD:
        AddTransition(ctx);
        break;
    case TRANSITY_ID_DELETE:
        DeleteTransition(ctx);
        break;
    case TRANSITY_ID_ADDSTATE:
        AddState(ctx);
        break;
    case TRANSITY_ID_DELSTATE:
        DeleteState(ctx);
        break;
    case TRANSITY_ID_JUMP:
        JumpToState(ctx);
        break;
    default:
        break;
    }
}

void CTransityEditDlg::AddTransition(CEditDialogCtx& ctx) {
    if (!form) return;
    auto* t = new KESTRO_TRANSITY_ANIM(form);
    // The name is taken from the edit box as typed; an empty box gives a transition with an empty
    // name.
    t->SetIdname(Dlg_NameFromText(ctx.Text(TRANSITY_ID_NEWNAME)).c_str());
    // The transition is appended to the form, to shown and to the list together, so the rows stay
    // aligned.
    form->AddAnimation(t);
    shown.push_back(t);
    ctx.ItemAdd(TRANSITY_ID_LIST, Dlg_TextFromName(t->GetidnamePointer()));
    const int row = static_cast<int>(shown.size()) - 1;
    ctx.SetSel(TRANSITY_ID_LIST, row);
    FillStates(ctx, row, true);
}

// An armed add-transition tool that shows one of the transition's states gives way first.
void CTransityEditDlg::DeleteTransition(CEditDialogCtx& ctx) {
    KESTRO_TRANSITY_ANIM* t = Selected(ctx);
    if (!t || !form) return;
    std::vector<CMgrSprite*> states;
    for (int k = 0; k < t->states.used; k++) states.push_back(t->GetState(k));
    // This must come before the removal, while the states still exist.
    Dlg_DropTransityTool(workArea, states);
    // The row is valid here because Selected returned a transition for it.
    const int row = ctx.Sel(TRANSITY_ID_LIST);
    for (int i = 0; i < form->animations.used; i++) {
        auto* sp = dynamic_cast<KESTRO_ANIMATIONSP*>(form->animations.GetSprite(i));
        if (sp && sp->animation == t) {
            // Only the first wrapper pointing at t is removed.
            form->animations.DeleteSprite_Collapse(i);
            break;
        }
    }
    shown.erase(shown.begin() + row);
    ctx.ItemRemove(TRANSITY_ID_LIST, row);
    // Nothing is selected afterwards, so the states list is cleared rather than refilled.
    ctx.SetSel(TRANSITY_ID_LIST, -1);
    ctx.ItemsClear(TRANSITY_ID_STATES);
}

void CTransityEditDlg::AddState(CEditDialogCtx& ctx) {
    KESTRO_TRANSITY_ANIM* t = Selected(ctx);
    const std::string text = ctx.Text(TRANSITY_ID_NEWSTATE);
    if (!t || text.empty()) return;
    // BeginState, the recording and CommitState must come in this order: between the two calls the
    // state is filled from the current page's frames.
    CMgrSprite* state = t->BeginState(Dlg_NameFromText(text).c_str());
    Dlg_RecordState(form, state);
    t->CommitState();
    ctx.ItemAdd(TRANSITY_ID_STATES, Dlg_TextFromName(state->name));
}

void CTransityEditDlg::DeleteState(CEditDialogCtx& ctx) {
    KESTRO_TRANSITY_ANIM* t = Selected(ctx);
    CMgrSprite* state = SelectedState(ctx);
    if (!t || !state) return;
    // As with whole transitions, the tool lets go of the state before it is deleted.
    Dlg_DropTransityTool(workArea, {state});
    const int row = ctx.Sel(TRANSITY_ID_STATES);
    t->DeleteState(row);
    ctx.ItemRemove(TRANSITY_ID_STATES, row);
    ctx.SetSel(TRANSITY_ID_STATES, -1);
}

void CTransityEditDlg::JumpToState(CEditDialogCtx& ctx) {
    KESTRO_TRANSITY_ANIM* t = Selected(ctx);
    CMgrSprite* state = SelectedState(ctx);
    if (!t || !state || !form) return;
    // The transition is pointed at the current page before jumping, so the jump acts on the frames
    // being edited.
    t->SetBFrame(form->GetCurSubfun());
    // The buffer is one byte longer than the field and zeroed, so a name that fills the whole
    // field still ends in a terminator.
    char name[sizeof(state->name) + 1] = {};
    std::memcpy(name, state->name, sizeof(state->name));
    t->JumpToState(name);
}

// OnOk always accepts. chosen records whether a transition and one of its states were both
// selected, which Edit_PickTransityState checks in addition to the OK result.
bool CTransityEditDlg::OnOk(CEditDialogCtx& ctx) {
    KESTRO_TRANSITY_ANIM* t = Selected(ctx);
    CMgrSprite* state = SelectedState(ctx);
    resultName.clear();
    resultState.clear();
    chosen = t && state ? 1 : 0;
    if (chosen) {
        resultName = t->GetidnamePointer();
        // strnlen stops at the field size, since a stored name may fill the field without a
        // terminator.
        resultState = std::string(state->name, strnlen(state->name, sizeof(state->name)));
    }
    return true;
}

EditDialogSpec CAddTransityState::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 142;
    spec.title = "添加TRANSITY的STATE";
    spec.w = 300;
    spec.h = 180;
    spec.controls = {
        {TRANSITY_ID_LIST, EditCtl::ListBox, "", 8, 8, 136, 120},
        {TRANSITY_ID_STATES, EditCtl::ListBox, "", 156, 8, 136, 120},
        {0, EditCtl::Label, "duration", 8, 138, 40, 10},
        {TRANSITY_ID_DURATION, EditCtl::EditText, "", 52, 136, 60, 14, EDIT_CTL_NUMBER},
        {EDIT_ID_OK, EditCtl::Button, "OK", 180, 158, 52, 16},
        {EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 240, 158, 52, 16},
    };
    return spec;
}

void CAddTransityState::OnInit(CEditDialogCtx& ctx) {
    FillTransitions(ctx);
    // Starts on the first transition; if there is none, FillStates leaves the states list empty.
    ctx.SetSel(TRANSITY_ID_LIST, 0);
    FillStates(ctx, ctx.Sel(TRANSITY_ID_LIST), true);
    // Shows the duration held by this object; OnOk writes the accepted value back to it.
    ctx.SetInt(TRANSITY_ID_DURATION, duration);
}

bool CAddTransityState::OnOk(CEditDialogCtx& ctx) {
    auto ms = ctx.Int(TRANSITY_ID_DURATION);
    // A duration that does not read as a number is refused through Edit_RefuseField, and OnOk
    // returns its result.
    if (!ms) return Edit_RefuseField("duration", true);
    duration = *ms;
    CMgrSprite* state = SelectedState(ctx);
    // Without a selected state, nothing is armed and OnOk returns false.
    if (!state) return false;
    if (workArea && form)
        workArea->SetTool(new CAddTransityET(form->surface, duration, form, state));
    return true;
}

void Edit_RunTransityDialog(KESTRO_BFRAME_EDIT* form, CEditEnvWorkArea* area) {
    CTransityEditDlg dialog(area);
    dialog.form = form;
    dialog.DoModal();
}

// name and state serve both as preselection and as results, and either may be null. They are
// written only when the dialog ends with OK and a chosen state; otherwise they keep their values
// and false is returned.
bool Edit_PickTransityState(KESTRO_BFRAME_EDIT* form, std::string* name, std::string* state,
                            CEditEnvWorkArea* area) {
    CTransityEditDlg dialog(area);
    dialog.form = form;
    if (name) dialog.preName = *name;
    if (state) dialog.preState = *state;
    if (dialog.DoModal() != EDIT_DLG_OK || !dialog.chosen) return false;
    if (name) *name = dialog.resultName;
    if (state) *state = dialog.resultState;
    return true;
}

// Returns the DoModal result; the tool itself is set in OnOk.
int Edit_RunAddTransityStateDialog(KESTRO_BFRAME_EDIT* form, CEditEnvWorkArea* area) {
    CAddTransityState dialog(area);
    dialog.form = form;
    return dialog.DoModal();
}
