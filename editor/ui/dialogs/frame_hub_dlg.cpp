/*
 * Runs the frame hub, a modal dialog over one frame. OnInit fills the two page combos, sets the
 * check boxes from the caller's flags or the frame's own, and disables kLockedIds while frozen.
 * OnCommand hands each button to a model call or to a dialog of its own, passing the frame, its
 * owning form and the work area. Mirroring, a successful page change and bringing to front close
 * the hub with EDIT_DLG_OK; the lock check freezes and unfreezes the frame and toggles the locked
 * controls.
 */
#include "editor/ui/dialogs/frame_hub_dlg.h"

#include <cstring>

#include "editor/model/bframe_edit.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/frame_info_dlg.h"
#include "editor/ui/dialogs/hub_spec.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/dialogs/subfun_info_dlg.h"
#include "editor/model/edit_host.h"
#include "render/graphics.h"

namespace {

// Disabled while the frame is frozen; the lock check is not among them, so the frame can always be
// unfrozen here.
constexpr int kLockedIds[] = {IDC_FRAMEHUB_PAGES,  IDC_FRAMEHUB_EDITSKIN,   IDC_FRAMEHUB_ITEMS,
                              IDC_FRAMEHUB_MIRROR, IDC_FRAMEHUB_ANIMOBJECT, IDC_FRAMEHUB_BASIC,
                              IDC_FRAMEHUB_FRONT};

// The caller's flag when given, else the frame's own field, for reads and writes alike.
uint32_t* Or(uint32_t* given, uint32_t* own) {
    return given ? given : own;
}

} // namespace

// Rows sit 18 units apart; each combo follows the button that acts on its selection.
EditDialogSpec CFrameEditDlg::Spec() const {
    return Edit_HubSpec(
        EDIT_DLG_FRAMEHUB, 136,
        {
            {IDC_FRAMEHUB_BASIC, EditCtl::Button, "编辑基础属性(不可改名)", 7, 7, 110, 14},
            {IDC_FRAMEHUB_INFO, EditCtl::Button, "编辑", 121, 7, 55, 14},
            {IDC_FRAMEHUB_CENTER, EditCtl::Button, "设置原点到中心", 180, 7, 63, 14},
            {IDC_FRAMEHUB_ITEMS, EditCtl::Button, "添加FRAMEITEM", 7, 25, 80, 14},
            {IDC_FRAMEHUB_ANIMOBJECT, EditCtl::Button, "添加动画对象", 91, 25, 75, 14},
            {IDC_FRAMEHUB_AUTOSIZE, EditCtl::Button, "自动计算大小", 170, 25, 73, 14},
            {IDC_FRAMEHUB_COPY, EditCtl::Button, "复制", 7, 43, 55, 14},
            {IDC_FRAMEHUB_COPYANIM, EditCtl::Button, "复制(连同动画)", 66, 43, 75, 14},
            {IDC_FRAMEHUB_EXPORT, EditCtl::Button, "导出动画", 145, 43, 48, 14},
            {IDC_FRAMEHUB_IMPORT, EditCtl::Button, "导入动画", 195, 43, 48, 14},
            {IDC_FRAMEHUB_MIRROR, EditCtl::Button, "镜像到SUBFUN", 7, 61, 80, 14},
            {IDC_FRAMEHUB_PAGES, EditCtl::ComboList, "", 91, 61, 152, 100},
            {IDC_FRAMEHUB_GOTOPAGE, EditCtl::Button, "去SUBFUN", 7, 79, 80, 14},
            {IDC_FRAMEHUB_GOTO, EditCtl::ComboList, "", 91, 79, 152, 100},
            {IDC_FRAMEHUB_FRONT, EditCtl::Button, "提到最前面", 7, 97, 80, 14},
        },
        IDC_FRAMEHUB_EDITSKIN, IDC_FRAMEHUB_LOCK);
}

void CFrameEditDlg::FillPages(CEditDialogCtx& ctx) {
    // Both combos are rebuilt from scratch, so refilling never doubles entries.
    ctx.ItemsClear(IDC_FRAMEHUB_PAGES);
    ctx.ItemsClear(IDC_FRAMEHUB_GOTO);
    // INIT comes first, so GOTO index 0 means page 0 as Edit_GoToFramePage expects.
    ctx.ItemAdd(IDC_FRAMEHUB_GOTO, "INIT");
    if (KESTRO_BFRAME_EDIT* form = frame->OwningForm()) {
        for (int i = 0; i < form->GetSubfunCount(); i++) {
            CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(i);
            if (!page) continue;
            ctx.ItemAdd(IDC_FRAMEHUB_PAGES, Edit_PageLabel(page));
            // Later pages whose source is a child named like this frame are offered in GOTO.
            if (i > 0 && page->sourceKind == EDIT_SOURCE_CHILD &&
                std::strcmp(page->sourceName, frame->idName) == 0)
                ctx.ItemAdd(IDC_FRAMEHUB_GOTO, page->idName);
        }
    }
    if (ctx.ItemCount(IDC_FRAMEHUB_PAGES) > 0) ctx.SetSel(IDC_FRAMEHUB_PAGES, 0);
    // GOTO always has INIT, so selecting entry 0 cannot fail.
    ctx.SetSel(IDC_FRAMEHUB_GOTO, 0);
}

void CFrameEditDlg::OnInit(CEditDialogCtx& ctx) {
    if (!frame) return;
    FillPages(ctx);
    ctx.SetTitle(std::string("编辑") + frame->idName);
    ctx.SetCheck(IDC_FRAMEHUB_EDITSKIN, *Or(editSkin, &frame->editSkin) != 0);
    bool isFrozen = *Or(frozen, &frame->frozen) != 0;
    ctx.SetCheck(IDC_FRAMEHUB_LOCK, isFrozen);
    if (isFrozen)
        for (int id : kLockedIds) ctx.Enable(id, false);
}

void CFrameEditDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    if (!frame) return;
    // form may be null; the calls below get it as it is.
    KESTRO_BFRAME_EDIT* form = frame->OwningForm();
    switch (id) {
    case IDC_FRAMEHUB_BASIC:
        Edit_EditBasicInfo(frame);
        break;
    case IDC_FRAMEHUB_ITEMS:
        if (frame->control)
            Edit_RunSpriteMgrDialog(&frame->control->items, frame, form, SPRITEMGR_FRAMEITEMS,
                                    workArea);
        break;
    case IDC_FRAMEHUB_ANIMOBJECT:
        Edit_RunNewAnimationObjectDialog(form, frame, workArea);
        break;
    case IDC_FRAMEHUB_AUTOSIZE:
        Edit_AutoSizeFrame(frame);
        break;
    case IDC_FRAMEHUB_MIRROR:
        Mirror(ctx);
        break;
    case IDC_FRAMEHUB_GOTOPAGE:
        GoToPage(ctx);
        break;
    case IDC_FRAMEHUB_FRONT:
        ToFront(ctx);
        break;
    case IDC_FRAMEHUB_INFO:
        Edit_EditFrameInfo(frame);
        break;
    case IDC_FRAMEHUB_COPY:
        Copy();
        break;
    case IDC_FRAMEHUB_EXPORT:
        ExportAnimation();
        break;
    case IDC_FRAMEHUB_IMPORT:
        ImportAnimation();
        break;
    case IDC_FRAMEHUB_CENTER:
        // The origin moves to half the frame rect's right and bottom, in the rect's own units,
        // keeping its z.
        frame->SetOri(frame->frameRect.right / 2, frame->frameRect.bottom / 2, frame->oriZ);
        break;
    case IDC_FRAMEHUB_EDITSKIN:
        *Or(editSkin, &frame->editSkin) = ctx.Check(IDC_FRAMEHUB_EDITSKIN) ? 1 : 0;
        break;
    case IDC_FRAMEHUB_LOCK:
        Lock(ctx);
        break;
    default:
        break; // "复制(连同动画)" does nothing
    }
}

void CFrameEditDlg::Lock(CEditDialogCtx& ctx) {
    // Unlike the form hub, both states act: checking freezes and disables, clearing unfreezes and
    // re-enables.
    bool on = ctx.Check(IDC_FRAMEHUB_LOCK);
    frame->SetFreeze(on ? 1 : 0);
    *Or(frozen, &frame->frozen) = on ? 1 : 0;
    for (int id : kLockedIds) ctx.Enable(id, !on);
}

void CFrameEditDlg::Mirror(CEditDialogCtx& ctx) {
    int n = ctx.Sel(IDC_FRAMEHUB_PAGES);
    // With no page selected, nothing happens; otherwise the hub closes after the mirror call.
    if (n < 0) return;
    Edit_MirrorFrameToSubfun(frame->OwningForm(), n, frame);
    ctx.End(EDIT_DLG_OK);
}

void CFrameEditDlg::GoToPage(CEditDialogCtx& ctx) {
    int n = ctx.Sel(IDC_FRAMEHUB_GOTO);
    if (n < 0) return;
    // The entry's text is the page name looked up; the hub closes only when a page was made
    // current.
    if (Edit_GoToFramePage(frame, n, ctx.ItemText(IDC_FRAMEHUB_GOTO, n))) ctx.End(EDIT_DLG_OK);
}

void CFrameEditDlg::ToFront(CEditDialogCtx& ctx) {
    // Brings the frame to the front of its parent page, then closes with EDIT_DLG_OK.
    if (KESTRO_BFRAME* page = frame->GetParent()) page->SetForeground(frame);
    ctx.End(EDIT_DLG_OK);
}

void CFrameEditDlg::Copy() {
    EditCopyChoice choice;
    // Nothing is copied when the copy dialog is cancelled.
    if (Edit_RunCopyDialog(&choice)) Edit_CopyFrameBy(frame, choice);
}

int Edit_RunFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen,
                        CEditEnvWorkArea* area) {
    // A null frame returns EDIT_DLG_CANCEL without showing a dialog.
    if (!frame) return EDIT_DLG_CANCEL;
    CFrameEditDlg dlg;
    dlg.frame = frame;
    dlg.workArea = area;
    dlg.editSkin = editSkin;
    dlg.frozen = frozen;
    return dlg.DoModal();
}
