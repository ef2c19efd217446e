/*
 * Runs the form hub, a modal dialog over one form. Its buttons either open the form's other
 * dialogs, passing on the form and the work area, or act on the form at once. OnInit sets the
 * check boxes from the caller's flags or the form's own, then disables controls by
 * Edit_FormHubDisabledIds. OnCommand dispatches each control; bringing to front or a successful
 * mirror ends the dialog with EDIT_DLG_OK. The free functions do the model work without the
 * dialog: renumbering page-0 frame IDs with the knock-on moves in other pages and paths, finding
 * the outer form, and mirroring into one of its pages.
 */
#include "editor/ui/dialogs/form_hub_dlg.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "editor/model/bframe_edit.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/dialog_tools.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/frame_info_dlg.h"
#include "editor/ui/dialogs/hub_spec.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/dialogs/subfun_info_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
#include "editor/model/edit_host.h"
#include "editor/ui/widgets/edit_env.h"

namespace {

// Every control ID the hub lays out: the 14 of Spec plus the edit-skin and lock check boxes, 16 in
// all.
constexpr int kAllIds[] = {
    IDC_FORMHUB_GRAPHICS, IDC_FORMHUB_FRAMES,        IDC_FORMHUB_FRAMEITEMS,
    IDC_FORMHUB_PAGES,    IDC_FORMHUB_CHILDFORMS,    IDC_FORMHUB_INFO,
    IDC_FORMHUB_BASIC,    IDC_FORMHUB_ANIMOBJECT,    IDC_FORMHUB_MIRROR,
    IDC_FORMHUB_EDITSKIN, IDC_FORMHUB_LOCK,          IDC_FORMHUB_RENUMBER,
    IDC_FORMHUB_TRANSITY, IDC_FORMHUB_TRANSITYSTATE, IDC_FORMHUB_MIRRORPAGE,
    IDC_FORMHUB_FRONT,
};

// What only page 0 offers: the lists, the mirror and the tools that act on the INIT state.
constexpr int kPageZeroOnly[] = {
    IDC_FORMHUB_MIRRORPAGE,    IDC_FORMHUB_FRAMEITEMS, IDC_FORMHUB_MIRROR,
    IDC_FORMHUB_EDITSKIN,      IDC_FORMHUB_ANIMOBJECT, IDC_FORMHUB_FRONT,
    IDC_FORMHUB_TRANSITYSTATE, IDC_FORMHUB_TRANSITY,   IDC_FORMHUB_FRAMES,
    IDC_FORMHUB_GRAPHICS,      IDC_FORMHUB_BASIC,      IDC_FORMHUB_CHILDFORMS,
    IDC_FORMHUB_LOCK,
};
// Disabled while the form is frozen: the same 14 IDs that Edit_FormHubLockedIds yields, so only
// the frame-properties and renumbering buttons stay live, and the lock check itself is among those
// disabled.
constexpr int kFrozenOff[] = {
    IDC_FORMHUB_MIRRORPAGE, IDC_FORMHUB_FRAMEITEMS, IDC_FORMHUB_MIRROR,        IDC_FORMHUB_EDITSKIN,
    IDC_FORMHUB_ANIMOBJECT, IDC_FORMHUB_FRONT,      IDC_FORMHUB_TRANSITYSTATE, IDC_FORMHUB_TRANSITY,
    IDC_FORMHUB_PAGES,      IDC_FORMHUB_FRAMES,     IDC_FORMHUB_GRAPHICS,      IDC_FORMHUB_BASIC,
    IDC_FORMHUB_CHILDFORMS, IDC_FORMHUB_LOCK,
};
// A root form has no outer form to mirror into or to be brought to the front of.
constexpr int kRootOff[] = {IDC_FORMHUB_MIRRORPAGE, IDC_FORMHUB_MIRROR, IDC_FORMHUB_ANIMOBJECT,
                            IDC_FORMHUB_FRONT, IDC_FORMHUB_LOCK};

// One at a time: GCC 12 at -O3 misreads a range insert of a constant array as an overflow.
template <size_t N> void AddAll(std::vector<int>& out, const int (&ids)[N]) {
    // Appends in array order; IDs that several arrays share are left for the caller to sort and
    // merge.
    for (int id : ids) out.push_back(id);
}

// Every name the form holds with its ID: the frames of every page, then the names the form
// remembers for frames that are gone.
std::map<std::string, uint32_t> UsedNameIds(KESTRO_BFRAME_EDIT* form) {
    std::map<std::string, uint32_t> used;
    // Pages are walked from page 0 up, and emplace never replaces, so a name found on several
    // pages keeps the ID it has on the lowest page.
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        // A null page is skipped instead of ending the walk.
        for (int i = 0; page && i < page->children.used; i++)
            if (KESTRO_FRAME* f = page->GetChildByIndex(i)) used.emplace(f->idName, f->frameId);
    }
    // insert also keeps an existing entry, so a remembered ID counts only for names that no live
    // frame holds.
    for (const auto& entry : form->nameIds) used.insert(entry);
    return used;
}

// A page run by a path of frame IDs names a child of the form first (unless it steps up);
// that ID follows its frame.
void FollowPaths(KESTRO_BFRAME_EDIT* form, const std::map<uint32_t, uint32_t>& moved) {
    // Only pages after page 0 are followed.
    for (int p = 1; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (!page || page->sourceKind != EDIT_SOURCE_PATH || page->path.empty()) continue;
        // A negative first step goes up out of the form, so it names no child and keeps its value.
        if (page->path[0] < 0) continue;
        // An ID that did not move keeps its place; e.g. a path {5, ...} with 5 moved to 1000
        // becomes {1000, ...}.
        auto it = moved.find(static_cast<uint32_t>(page->path[0]));
        if (it != moved.end()) page->path[0] = static_cast<int32_t>(it->second);
    }
}

// The caller's flag when one was handed in, else the form's own field; reads and writes both go
// through it, so a check box always reads and writes the same flag.
uint32_t* Or(uint32_t* given, uint32_t* own) {
    return given ? given : own;
}

} // namespace

// Builds the list by appending each set whose condition holds.
std::vector<int> Edit_FormHubDisabledIds(bool pageNotInit, bool frozen, bool root) {
    std::vector<int> ids;
    if (pageNotInit) AddAll(ids, kPageZeroOnly);
    if (frozen) AddAll(ids, kFrozenOff);
    if (root) AddAll(ids, kRootOff);
    // The sets overlap (e.g. frozen and root both name IDC_FORMHUB_LOCK), so sort and unique leave
    // each ID once, in ascending order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// With 16 IDs and two left out, 14 come back; the lock check is one of them.
std::vector<int> Edit_FormHubLockedIds() {
    std::vector<int> ids;
    for (int id : kAllIds)
        if (id != IDC_FORMHUB_INFO && id != IDC_FORMHUB_RENUMBER) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void Edit_RenumberFrameIds(KESTRO_BFRAME_EDIT* form) {
    CBFRAME_EDIT_SUBFUN* page0 = form ? form->GetSubfun(0) : nullptr;
    // A null form or a missing page 0 changes nothing.
    if (!page0) return;
    std::map<std::string, uint32_t> ids; // name -> new ID
    std::map<uint32_t, uint32_t> moved;  // old ID -> new ID
    std::set<uint32_t> taken;
    for (int i = 0; i < page0->children.used; i++) {
        KESTRO_FRAME* child = page0->GetChildByIndex(i);
        if (!child) continue;
        // The ID comes from the slot index, not from a count of filled slots, so an empty slot 2
        // leaves 1002 unused.
        const uint32_t id = static_cast<uint32_t>(1000 + i);
        // Two page-0 children of one name get the later slot's ID, since the map entry is
        // overwritten.
        ids[child->idName] = id;
        moved[child->frameId] = id;
        taken.insert(id);
    }
    // A name of the other pages (or one the form remembers) whose ID a page-0 frame now takes
    // moves to a fresh one: two frames of one ID would answer each other's lookups.
    std::map<std::string, uint32_t> others = UsedNameIds(form);
    // next starts above every ID in use, old page-0 IDs included, and never below nextFrameId, so
    // a fresh ID collides with nothing.
    uint32_t next = form->nextFrameId;
    for (const auto& entry : others) next = std::max(next, entry.second + 1);
    for (const auto& entry : moved) next = std::max(next, entry.first + 1);
    // E.g. page 0 holds A (ID 5) and B (ID 1001), another page C (ID 1000): A goes to 1000 and B
    // to 1001, next is 1002, and C, whose 1000 A now takes, gets 1002 with moved 1000→1002. Fresh
    // IDs go out in name order.
    for (const auto& [name, id] : others) {
        if (ids.count(name) || !taken.count(id)) continue;
        ids[name] = next;
        moved[id] = next++;
    }
    // Names are applied only after every choice is made, so each new ID was chosen against the old
    // numbering.
    for (const auto& [name, id] : ids) Edit_SetNameFrameID(form, name.c_str(), id);
    // Paths are updated last, from the complete old-to-new map.
    FollowPaths(form, moved);
}

KESTRO_BFRAME_EDIT* Edit_OuterForm(KESTRO_BFRAME_EDIT* form) {
    // dynamic_cast gives null when the parent is not a page, which is how a root form ends up with
    // no outer form.
    auto* page = form ? dynamic_cast<CBFRAME_EDIT_SUBFUN*>(form->GetParent()) : nullptr;
    return page ? page->Form() : nullptr;
}

KESTRO_FRAME_EDIT* Edit_MirrorFormToPage(KESTRO_BFRAME_EDIT* form, int n) {
    KESTRO_BFRAME_EDIT* outer = Edit_OuterForm(form);
    if (!outer || n < 0) return nullptr;
    // The refused page is the one the outer form shows now.
    if (n == outer->curPage) {
        Edit_Host()->Message("不能镜像到相同的SUBFUN中", false);
        return nullptr;
    }
    // A mirror, or a form it does not own, is refused; the copy made below gets mirror 1 and
    // ownFlag 0, so a mirror can never be mirrored again.
    if (form->mirror || !form->ownFlag) {
        Edit_Host()->Message("本身是镜像的不能镜像", false);
        return nullptr;
    }
    CBFRAME_EDIT_SUBFUN* page = outer->GetSubfun(n);
    if (!page) return nullptr;
    // Place and size go in as whole pixels from the 16.16 fields (x 0x000A0000 gives 10); the 100
    // and 1 are passed as they stand.
    KESTRO_FRAME_EDIT* m = page->AddFrame(
        -1, 0, form->idName, static_cast<int>(form->x >> 16), static_cast<int>(form->y >> 16),
        static_cast<int>(form->frameRect.right >> 16),
        static_cast<int>(form->frameRect.bottom >> 16), 100, form->control, 1);
    if (!m) return nullptr;
    // After the frame exists, the form's scales, rotation, first colour transform and 16.16
    // position are applied to it.
    m->SetFrameTransForm(form->scaleX, form->scaleY, form->rotZ, form->cxform[0], form->x, form->y);
    m->mirror = 1;
    m->ownFlag = 0;
    // Records the page the form was mirrored from.
    m->originPage = outer->curPage;
    return m;
}

// Rows sit 18 units apart (7, 25, 43, 61, 79); the edit-skin and lock check boxes are handed to
// Edit_HubSpec apart from the list.
EditDialogSpec CBFRAMEEDITDLG::Spec() const {
    return Edit_HubSpec(
        EDIT_DLG_FORMHUB, 118,
        {
            {IDC_FORMHUB_BASIC, EditCtl::Button, "基本属性", 7, 7, 70, 14},
            {IDC_FORMHUB_INFO, EditCtl::Button, "编辑", 84, 7, 70, 14},
            {IDC_FORMHUB_RENUMBER, EditCtl::Button, "重设所有FRAMEID", 161, 7, 82, 14},
            {IDC_FORMHUB_CHILDFORMS, EditCtl::Button, "BFRAME", 7, 25, 55, 14},
            {IDC_FORMHUB_GRAPHICS, EditCtl::Button, "图形", 66, 25, 55, 14},
            {IDC_FORMHUB_FRAMES, EditCtl::Button, "FRAME", 125, 25, 55, 14},
            {IDC_FORMHUB_FRAMEITEMS, EditCtl::Button, "FRAMEITEM", 184, 25, 59, 14},
            {IDC_FORMHUB_PAGES, EditCtl::Button, "切换到其他SUBFUN", 7, 43, 90, 14},
            {IDC_FORMHUB_TRANSITY, EditCtl::Button, "增加TRANSITY", 101, 43, 70, 14},
            {IDC_FORMHUB_TRANSITYSTATE, EditCtl::Check, "编辑TRANSITY", 177, 45, 66, 10},
            {IDC_FORMHUB_ANIMOBJECT, EditCtl::Button, "添加动画对象", 7, 61, 90, 14},
            {IDC_FORMHUB_FRONT, EditCtl::Button, "提到最前面", 101, 61, 70, 14},
            {IDC_FORMHUB_MIRROR, EditCtl::Button, "镜像到SUBFUN", 7, 79, 90, 14},
            {IDC_FORMHUB_MIRRORPAGE, EditCtl::ComboList, "", 101, 79, 142, 100},
        },
        IDC_FORMHUB_EDITSKIN, IDC_FORMHUB_LOCK);
}

void CBFRAMEEDITDLG::OnInit(CEditDialogCtx& ctx) {
    // Without a form, the controls keep their state from the spec.
    if (!form) return;
    ctx.SetCheck(IDC_FORMHUB_EDITSKIN, *Or(editSkin, &form->editSkin) != 0);
    ctx.SetCheck(IDC_FORMHUB_LOCK, *Or(frozen, &form->frozen) != 0);
    // Only a child form has an outer form, so a root form gets no page list and keeps its default
    // title.
    if (KESTRO_BFRAME_EDIT* outer = Edit_OuterForm(form)) {
        ctx.ItemsClear(IDC_FORMHUB_MIRRORPAGE);
        for (int i = 0; i < outer->GetSubfunCount(); i++) {
            CBFRAME_EDIT_SUBFUN* page = outer->GetSubfun(i);
            if (!page) continue;
            // Each entry is the page's idName and sourceName joined by '%'; a null page adds no
            // entry.
            ctx.ItemAdd(IDC_FORMHUB_MIRRORPAGE, std::string(page->idName) + "%" + page->sourceName);
        }
        if (ctx.ItemCount(IDC_FORMHUB_MIRRORPAGE) > 0) ctx.SetSel(IDC_FORMHUB_MIRRORPAGE, 0);
        ctx.SetTitle(std::string("编辑") + form->idName);
    }
    // A root form is its own resource owner.
    bool root = form->resourceOwner == form;
    for (int id :
         Edit_FormHubDisabledIds(form->curPage != 0, *Or(frozen, &form->frozen) != 0, root))
        ctx.Enable(id, false);
    CEditEnvWorkArea* area = Area();
    // Checked while the work area has a tool armed; unchecked without a work area.
    ctx.SetCheck(IDC_FORMHUB_TRANSITYSTATE, area && area->GetTool());
}

void CBFRAMEEDITDLG::OnCommand(int id, CEditDialogCtx& ctx) {
    // Every command passes the form both as the target and as the owner the sub-dialogs work in.
    if (!form) return;
    switch (id) {
    case IDC_FORMHUB_BASIC:
        // Without a work area, the basic-info dialog gets no container.
        Edit_EditBasicInfo(form, Area() ? Area()->EditContainer(EDIT_MODE_FORMS) : nullptr);
        break;
    case IDC_FORMHUB_CHILDFORMS:
        if (CBFRAME_EDIT_SUBFUN* page = form->GetCurSubfun())
            Edit_RunSpriteMgrDialog(&page->children, form, form, SPRITEMGR_CHILDFORMS, Area());
        break;
    case IDC_FORMHUB_GRAPHICS:
        // Graphics live on the resource owner, so a child form opens its owner's list.
        if (KESTRO_BFRAME* owner = form->resourceOwner)
            Edit_RunSpriteMgrDialog(&owner->graphicsItems, form, form, SPRITEMGR_GRAPHICS, Area());
        break;
    case IDC_FORMHUB_FRAMES:
        if (CBFRAME_EDIT_SUBFUN* page = form->GetCurSubfun())
            Edit_RunSpriteMgrDialog(&page->children, form, form, SPRITEMGR_FRAMES, Area());
        break;
    case IDC_FORMHUB_FRAMEITEMS:
        Edit_RunSpriteMgrDialog(&form->items, form, form, SPRITEMGR_FRAMEITEMS, Area());
        break;
    case IDC_FORMHUB_PAGES:
        Edit_EditSubfuns(form, Area());
        break;
    case IDC_FORMHUB_INFO:
        Edit_EditFormInfo(form);
        break;
    case IDC_FORMHUB_TRANSITY:
        Edit_RunTransityDialog(form, Area());
        break;
    case IDC_FORMHUB_TRANSITYSTATE:
        TransityTool(ctx);
        break;
    case IDC_FORMHUB_ANIMOBJECT:
        Edit_RunNewAnimationObjectDialog(form, form, Area());
        break;
    case IDC_FORMHUB_FRONT:
        ToFront(ctx);
        break;
    case IDC_FORMHUB_MIRROR:
        Mirror(ctx);
        break;
    case IDC_FORMHUB_EDITSKIN:
        *Or(editSkin, &form->editSkin) = ctx.Check(IDC_FORMHUB_EDITSKIN) ? 1 : 0;
        break;
    case IDC_FORMHUB_LOCK:
        Lock(ctx);
        break;
    case IDC_FORMHUB_RENUMBER:
        Edit_RenumberFrameIds(form);
        break;
    default:
        break;
    }
}

void CBFRAMEEDITDLG::TransityTool(CEditDialogCtx& ctx) {
    // The box's new state decides: checking starts the add-state dialog, clearing ends the tool.
    if (ctx.Check(IDC_FORMHUB_TRANSITYSTATE))
        Edit_RunAddTransityStateDialog(form, Area());
    else
        Dlg_EndTransityTool(Area()); // without a tool the canvas could select nothing
}

CEditEnvWorkArea* CBFRAMEEDITDLG::Area() const {
    return workArea;
}

// Brings the form to the front of its parent, then closes with EDIT_DLG_OK so the caller sees the
// hub ended by itself.
void CBFRAMEEDITDLG::ToFront(CEditDialogCtx& ctx) {
    if (KESTRO_BFRAME* page = form->GetParent()) page->SetForeground(form);
    ctx.End(EDIT_DLG_OK);
}

void CBFRAMEEDITDLG::Mirror(CEditDialogCtx& ctx) {
    int n = ctx.Sel(IDC_FORMHUB_MIRRORPAGE);
    // With no page selected, nothing happens.
    if (n < 0) return;
    // A refusal leaves the dialog open, as every refusal of the hub does.
    if (Edit_MirrorFormToPage(form, n)) ctx.End(EDIT_DLG_OK);
}

void CBFRAMEEDITDLG::Lock(CEditDialogCtx& ctx) {
    // Only a checked box acts: it freezes the form, sets the flag, and disables the 14 locked IDs,
    // the lock check included, so the lock cannot be cleared from this hub.
    if (!ctx.Check(IDC_FORMHUB_LOCK)) return;
    form->SetFreeze(1);
    *Or(frozen, &form->frozen) = 1;
    for (int id : Edit_FormHubLockedIds()) ctx.Enable(id, false);
}

int Edit_RunFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen,
                       CEditEnvWorkArea* area) {
    // A null form returns EDIT_DLG_CANCEL without showing a dialog.
    if (!form) return EDIT_DLG_CANCEL;
    CBFRAMEEDITDLG dlg;
    dlg.form = form;
    dlg.workArea = area;
    dlg.editSkin = editSkin;
    dlg.frozen = frozen;
    // The result is DoModal's: EDIT_DLG_OK when a command ended the hub.
    return dlg.DoModal();
}
