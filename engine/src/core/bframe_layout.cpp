// KESTRO_BFRAME: resizing with align types, layouts and skins.
#include <cstring>

#include "base/fixed.h"
#include "core/app.h"
#include "core/form.h"
#include "core/library.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"

// Children are moved or resized by the change in size before the container's own size changes,
// because dw and dh are measured against the old frameRect. Example: a width growing by 40 moves
// an align-3 child 40 to the right and makes an align-2 child 40 wider. Align types outside 2 to 9
// leave the child as it is.
void KESTRO_BFRAME::SetFrameSize_fixed(int64_t w, int64_t h) {
    int64_t dw = FX_Sub(w, frameRect.right), dh = FX_Sub(h, frameRect.bottom);
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAME* c = GetChildByIndex(i);
        if (!c) continue;
        int64_t cw = c->frameRect.right, ch = c->frameRect.bottom;
        switch (c->GetAlignType()) {
        case 2:
            c->SetFrameSize_fixed(FX_Add(cw, dw), ch);
            break;
        case 3:
            c->Move_Fixed(dw, 0, 0);
            break;
        case 4:
            c->Move_Fixed(dw, 0, 0);
            c->SetFrameSize_fixed(cw, FX_Add(ch, dh));
            break;
        case 5:
            c->Move_Fixed(dw, dh, 0);
            break;
        case 6:
            c->Move_Fixed(0, dh, 0);
            c->SetFrameSize_fixed(FX_Add(cw, dw), ch);
            break;
        case 7:
            c->Move_Fixed(0, dh, 0);
            break;
        case 8:
            c->SetFrameSize_fixed(cw, FX_Add(ch, dh));
            break;
        case 9:
            c->SetFrameSize_fixed(FX_Add(cw, dw), FX_Add(ch, dh));
            break;
        default:
            break;
        }
    }
    KESTRO_FRAME::SetFrameSize_fixed(w, h);
}

void KESTRO_BFRAME::SetLayout(int flag, int slot, char* name) {
    // Flag 0 only unbinds the layout; the current content stays.
    if (flag == 0) {
        layoutFlag = 0;
        layoutSlot = -1;
        return;
    }
    // The name may be our own field (UpdateLayout passes it).
    char wanted[32] = {};
    // The zeroed array keeps a terminator after at most 31 copied bytes.
    if (name) std::strncpy(wanted, name, sizeof(wanted) - 1);
    Clear();
    layoutFlag = flag;
    layoutSlot = slot;
    if (name) std::memcpy(layoutName, wanted, sizeof(layoutName));
    QVXUI_APP* app = KESTRO_GetCurrentApp();
    QVXUI_LAYOUT* layout =
        app ? app->GetLayoutFromLayoutSlot(slot, reinterpret_cast<unsigned char*>(layoutName))
            : nullptr;
    // With no app or no layout, the container stays cleared while the new binding stays recorded.
    if (!layout) return;
    InitBFrame(this, parent, surface, 0);
    // Children the host added keep their own layout bindings.
    for (int i = 0; i < children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(children.GetSprite(i));
        if (sp && !sp->loaded)
            sp->frame->SetLayout(sp->frame->layoutFlag, sp->frame->layoutSlot,
                                 sp->frame->layoutName);
    }
    // The layout's form replaces the content, not the container itself: its own record is
    // saved around the load and read back.
    KESTRO_MEMBUF saved;
    KESTRO_WriteFrameRecord(this, &saved);
    // Each kept mark is reset so that the load can mark the children the new form names; the loop
    // after the load ends the loaded ones left unmarked.
    for (int i = 0; i < children.used; i++)
        if (auto* sp = static_cast<KESTRO_FRAMESP*>(children.GetSprite(i))) sp->kept = 0;
    LoadFromMem(layout->data, static_cast<uint32_t>(layout->length > 0 ? layout->length : 0), 0);
    KESTRO_CURSOR back(saved.data, saved.used);
    KESTRO_ReadFrameRecord(this, back, this);
    // A temporary layout is owned here and goes once its data has been loaded.
    if (layout->temporary) delete layout;
    // Loaded children that the new form did not mention go.
    for (int i = 0; i < children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(children.GetSprite(i));
        if (sp && sp->loaded && !sp->kept) sp->life = 0;
    }
}

// A bound container reloads its whole layout, which already rebinds its host-added children; only
// an unbound one passes the update down.
void KESTRO_BFRAME::UpdateLayout() {
    if (layoutFlag) {
        SetLayout(layoutFlag, layoutSlot, layoutName);
        return;
    }
    for (int i = 0; i < children.used; i++)
        if (KESTRO_FRAME* c = GetChildByIndex(i)) c->UpdateLayout();
}

void KESTRO_BFRAME::UpdateSkin() {
    KESTRO_FRAME::UpdateSkin();
    for (int i = 0; i < children.used; i++)
        if (KESTRO_FRAME* c = GetChildByIndex(i)) c->UpdateSkin();
}
