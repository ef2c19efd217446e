// KESTRO_BFRAME_EDIT: pages, the current page, mirrors across pages, drawing, updates and input.
#include "editor/model/bframe_edit.h"

#include <cstring>

#include "base/fixed.h"
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/edit_host.h"
#include "render/graphics.h"

namespace {

// Page n's frame, taken from the KESTRO_FRAMESP sprite held in the page list. Null when the list
// has no sprite at n.
CBFRAME_EDIT_SUBFUN* PageIn(CSpriteManager& pages, int n) {
    auto* sp = static_cast<KESTRO_FRAMESP*>(pages.GetSprite(n));
    return sp ? static_cast<CBFRAME_EDIT_SUBFUN*>(sp->frame) : nullptr;
}

} // namespace

KESTRO_BFRAME_EDIT::KESTRO_BFRAME_EDIT() {
    frameType = EDIT_KIND_FORM;
    // Page frame IDs come from nextFrameId, so the first page added gets 1000.
    nextFrameId = 1000;
}

KESTRO_BFRAME_EDIT::~KESTRO_BFRAME_EDIT() {
    // The pages are deleted together with the form.
    pages.DeleteAllSprite();
}

CBFRAME_EDIT_SUBFUN* KESTRO_BFRAME_EDIT::AddSubfun(int value, const char* name, int px, int py,
                                                   int w, int h, int64_t life) {
    auto* page = new CBFRAME_EDIT_SUBFUN;
    page->Init(this, surface, value);
    page->frameId = nextFrameId++;
    page->SetIdname(name);
    page->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    // FX_Mul by FX_ONE turns the integer position into the fixed-point form that MoveTo_Fixed
    // takes.
    page->MoveTo_Fixed(FX_Mul(px, FX_ONE), FX_Mul(py, FX_ONE), 0);
    // The page uses the form's resource owner.
    page->resourceOwner = resourceOwner;
    page->timedLife = 0;
    auto* sp = new KESTRO_FRAMESP(page);
    sp->loaded = 0;
    pages.AddSprite(Edit_ChildLife(life), sp);
    // listSlot records the page's index in the list. DeleteSubfun renumbers it after a removal.
    page->listSlot = sp->index;
    return page;
}

CBFRAME_EDIT_SUBFUN* KESTRO_BFRAME_EDIT::AddInitSubfun() {
    // The form's rectangle is fixed-point, and >> 16 drops the fraction: a right edge of 320 << 16
    // gives a width of 320.
    return AddSubfun(0, "INIT", 0, 0, static_cast<int>(frameRect.right >> 16),
                     static_cast<int>(frameRect.bottom >> 16), 100);
}

CBFRAME_EDIT_SUBFUN* KESTRO_BFRAME_EDIT::GetSubfun(int n) {
    return PageIn(pages, n);
}

void KESTRO_BFRAME_EDIT::SetCurSubfun(int n) {
    // curPage is set even when page n does not exist. GetCurSubfun then gives null, and drawing,
    // updates and input skip the page.
    curPage = n;
    if (CBFRAME_EDIT_SUBFUN* page = GetSubfun(n)) page->SetIsTransform(1);
}

int KESTRO_BFRAME_EDIT::PageIndexOf(KESTRO_FRAME* frame) {
    // Climbs from the frame to the ancestor whose parent is this form and returns that ancestor's
    // page index. An animation object is a child of the form but not a page, so it matches no
    // page, the climb goes on past the form, and the result is -1.
    for (KESTRO_FRAME* f = frame; f; f = f->parent)
        if (f->parent == this)
            for (int i = 0; i < pages.used; i++)
                if (GetSubfun(i) == f) return i;
    return -1;
}

void KESTRO_BFRAME_EDIT::DeleteMirrorsOf(KESTRO_BFRAME* owned) {
    if (!owned) return;
    for (int p = 0; p < pages.used; p++) {
        CBFRAME_EDIT_SUBFUN* page = GetSubfun(p);
        if (!page) continue;
        // Walked backwards because DeleteSprite_Collapse moves later children down. A forward walk
        // would skip the child after each deletion.
        for (int i = page->children.used - 1; i >= 0; i--) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            if (f && f->mirror && f->control == owned) page->children.DeleteSprite_Collapse(i);
        }
    }
}

void KESTRO_BFRAME_EDIT::RemoveFrame(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return;
    // Only a frame whose parent is a page is removed. Any other frame is left alone.
    auto* page = dynamic_cast<CBFRAME_EDIT_SUBFUN*>(frame->parent);
    if (!page) return;
    // A frame that owns its control takes that control's mirrors out first, since they share the
    // control.
    if (!frame->mirror && frame->control) DeleteMirrorsOf(frame->control);
    for (int i = 0; i < page->children.used; i++)
        if (page->GetChildByIndex(i) == frame) {
            page->children.DeleteSprite_Collapse(i);
            break;
        }
    page->SetIsTransform(1);
}

bool KESTRO_BFRAME_EDIT::DeleteSubfun(int n) {
    // Page 0 is the form's INIT page: every export starts from it.
    CBFRAME_EDIT_SUBFUN* page = GetSubfun(n);
    // Refuses page 0 and a page that does not exist.
    if (n <= 0 || !page) return false;
    // Before the page goes, the mirrors elsewhere of each control owned by one of its frames are
    // deleted.
    for (int i = 0; i < page->children.used; i++) {
        KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
        if (f && !f->mirror && f->control) DeleteMirrorsOf(f->control);
    }
    pages.DeleteSprite_Collapse(n);
    // Pages after n have moved down by one, so every listSlot is renumbered to its new index.
    for (int i = 0; i < pages.used; i++)
        if (CBFRAME_EDIT_SUBFUN* p = GetSubfun(i)) p->listSlot = i;
    // Keeps the same page current where possible. With pages 0..3 and page 3 current, deleting 1
    // gives 2. Deleting the last page 3 while on it also gives 2, since 3 is now past the end. On
    // page 1, deleting 1 stays at 1, which is now the former page 2.
    if (curPage > n || curPage >= pages.used) curPage--;
    if (curPage < 0) curPage = 0;
    // Re-selecting also marks the now current page changed.
    SetCurSubfun(curPage);
    return true;
}

KESTRO_BFRAME* KESTRO_BFRAME_EDIT::FindMirrorSource(const char* name) {
    KESTRO_FRAME_EDIT* source = FindMirrorSourceFrame(name);
    return source ? source->control : nullptr;
}

KESTRO_FRAME_EDIT* KESTRO_BFRAME_EDIT::FindMirrorSourceFrame(const char* name) {
    if (!name) return nullptr;
    for (int p = 0; p < pages.used; p++) {
        CBFRAME_EDIT_SUBFUN* page = GetSubfun(p);
        if (!page) continue;
        for (int i = 0; i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            // Child forms are skipped. A source must own its control rather than mirror it, and
            // its name must match exactly.
            if (!f || dynamic_cast<KESTRO_BFRAME_EDIT*>(f)) continue;
            if (!f->mirror && f->control && std::strcmp(f->idName, name) == 0) return f;
        }
    }
    return nullptr;
}

int KESTRO_FRAME_EDIT::ResolveMirror() {
    // A frame that is already bound succeeds at once. The result is 1 when bound and 0 when no
    // control was found.
    if (control) return 1;
    KESTRO_BFRAME_EDIT* form = OwningForm();
    if (!form) return 0;
    const char* name = idName;
    // An animation object looks up its parent frame's name rather than its own.
    if (dynamic_cast<QVXUI_AFRAME_EDIT*>(this)) {
        auto* animated = dynamic_cast<KESTRO_FRAME_EDIT*>(parent);
        if (!animated) return 0;
        // An animation object under a frame that owns its control takes that one directly.
        if (animated->control) {
            SetControl(animated->control, 1);
            return 1;
        }
        name = animated->idName;
    } else if (dynamic_cast<KESTRO_BFRAME_EDIT*>(this)) {
        return 0; // a form owns no control to share
    }
    KESTRO_FRAME_EDIT* source = form->FindMirrorSourceFrame(name);
    if (!source) return 0;
    SetControl(source->control, 1);
    // A work file keeps no kind for a mirror: it is its source's, and the text child, resizing
    // and copies go by it.
    if (!dynamic_cast<QVXUI_AFRAME_EDIT*>(this)) controlKind = source->controlKind;
    return 1;
}

void KESTRO_BFRAME_EDIT::ResolveAllMirrors() {
    for (int p = 0; p < pages.used; p++) {
        CBFRAME_EDIT_SUBFUN* page = GetSubfun(p);
        if (!page) continue;
        for (int i = 0; i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            if (!f) continue;
            // Child forms resolve their own pages first.
            if (auto* child = dynamic_cast<KESTRO_BFRAME_EDIT*>(f)) child->ResolveAllMirrors();
            // A frame without a control is resolved when it is a mirror or when ownFlag is 0. An
            // owning frame that lacks a control is left as it is.
            if (!f->control && (f->mirror || !f->ownFlag)) f->ResolveMirror();
            // Animation objects come after their frame is resolved, so one whose parent now has a
            // control takes it directly.
            for (int k = 0; k < f->children.used; k++)
                if (auto* a = dynamic_cast<QVXUI_AFRAME_EDIT*>(f->GetChildByIndex(k)))
                    if (!a->control) a->ResolveMirror();
        }
    }
}

void KESTRO_BFRAME_EDIT::SetFrameSize_fixed(int64_t w, int64_t h) {
    // Page 0 follows the form's size, and the other pages keep their own.
    if (CBFRAME_EDIT_SUBFUN* page = GetSubfun(0)) page->SetFrameSize_fixed(w, h);
    KESTRO_FRAME_EDIT::SetFrameSize_fixed(w, h);
}

void KESTRO_BFRAME_EDIT::UpdateLayout() {
    // Only the pages are updated; the base UpdateLayout is not run for the form itself.
    for (int p = 0; p < pages.used; p++)
        if (CBFRAME_EDIT_SUBFUN* page = GetSubfun(p)) page->UpdateLayout();
}

void KESTRO_BFRAME_EDIT::UpdateSkin() {
    KESTRO_FRAME_EDIT::UpdateSkin();
    for (int p = 0; p < pages.used; p++)
        if (CBFRAME_EDIT_SUBFUN* page = GetSubfun(p)) page->UpdateSkin();
}

void KESTRO_BFRAME_EDIT::ChildPrepareDraw(int force) {
    KESTRO_FRAME_EDIT::ChildPrepareDraw(force);
    if (CBFRAME_EDIT_SUBFUN* page = GetCurSubfun()) page->PrepareDraw(force, nullptr);
}

void KESTRO_BFRAME_EDIT::Draw() {
    // A form whose sprite life has run out draws nothing.
    if (ownSprite && ownSprite->life <= 0) return;
    KESTRO_FRAME_EDIT::Draw();
    DrawBorder();
    // Only the current page is drawn, on top of the form and its border.
    if (CBFRAME_EDIT_SUBFUN* page = GetCurSubfun()) page->Draw();
}

void KESTRO_BFRAME_EDIT::Update() {
    KESTRO_FRAME_EDIT::Update();
    // Only the current page is updated.
    if (CBFRAME_EDIT_SUBFUN* page = GetCurSubfun()) page->Update();
}

void KESTRO_BFRAME_EDIT::SetFreeze(uint32_t flag) {
    KESTRO_FRAME_EDIT::SetFreeze(flag);
    // Unlike updates and drawing, freezing reaches every page.
    for (int p = pages.used - 1; p >= 0; p--)
        if (CBFRAME_EDIT_SUBFUN* page = GetSubfun(p)) page->SetFreeze(flag);
}

// Mouse input goes to the current page; the form's own children (animation objects) get none.
int KESTRO_BFRAME_EDIT::OnLButtonDown(int px, int py, int mode) {
    if (mouseAction) mouseAction->leftDownHit = nullptr;
    CBFRAME_EDIT_SUBFUN* page = GetCurSubfun();
    bool taken = page && page->OnLButtonDown(px, py, mode);
    // mouseAction sees every press, whether or not the page took it.
    if (mouseAction) mouseAction->OnLButtonDown(px, py);
    // When the page took the press the base still runs, with mode 0. Otherwise the base runs with
    // the caller's mode.
    if (taken) {
        KESTRO_FRAME::OnLButtonDown(px, py, 0);
        return 1;
    }
    return KESTRO_FRAME::OnLButtonDown(px, py, mode);
}

int KESTRO_BFRAME_EDIT::OnLButtonUP(int px, int py, int mode) {
    (void)mode;
    if (mouseAction) mouseAction->leftUpHit = nullptr;
    CBFRAME_EDIT_SUBFUN* page = GetCurSubfun();
    // The page is offered the release with mode 1 whatever the caller passed.
    if (page && page->OnLButtonUP(px, py, 1)) {
        // Unlike a press, mouseAction only hears a release that the page took.
        if (mouseAction) mouseAction->OnLButtonUp(px, py);
        KESTRO_FRAME::OnLButtonUP(px, py, 0);
        return 1;
    }
    return KESTRO_FRAME::OnLButtonUP(px, py, 1);
}

int KESTRO_BFRAME_EDIT::OnMouseMove(int px, int py, int mode) {
    (void)mode;
    if (mouseAction) mouseAction->lastHit = nullptr;
    CBFRAME_EDIT_SUBFUN* page = GetCurSubfun();
    if (page && page->OnMouseMove(px, py, 1)) {
        if (mouseAction) mouseAction->OnMouseMove(px, py);
        KESTRO_FRAME::OnMouseMove(px, py, 0);
        return 1;
    }
    return KESTRO_FRAME::OnMouseMove(px, py, 1);
}

int KESTRO_BFRAME_EDIT::OnEdit(int x, int y) {
    // Animation objects are offered the point topmost first. The one that takes it opens its
    // dialog, and on OK its origin is reset to the form's.
    for (int i = children.used - 1; i >= 0; i--) {
        auto* object = dynamic_cast<QVXUI_AFRAME_EDIT*>(GetChildByIndex(i));
        if (!object || !object->OnEdit(x, y)) continue;
        if (Edit_Host()->EditAnimationObjectDialog(object) == EDIT_IDOK)
            object->KESTRO_BFRAME::SetOri(oriX, oriY, oriZ);
        return 1;
    }
    // Then the current page's children get the point, and after them the form itself when the
    // point lies inside its rectangle.
    if (CBFRAME_EDIT_SUBFUN* page = GetCurSubfun())
        if (page->HitChildren(x, y)) return 1;
    if (!PtInFramerect(x, y)) return 0;
    Edit_Host()->ResetEditTool();
    Edit_Host()->EditFormDialog(this, &editSkin, &frozen);
    // The whole surface is marked dirty after the form dialog.
    if (surface) surface->SetAllDirty();
    return 1;
}
