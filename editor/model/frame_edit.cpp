// KESTRO_FRAME_EDIT: construction, the control, forwarding to it, layout, embedded content and
// mirrors.
#include "editor/model/frame_edit.h"

#include <cstring>

#include "controls/frame_textinfo.h"
#include "core/form.h"
#include "core/library.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_names.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "kestro/framemask_foredit.h"
#include "kestro/listbox.h"
#include "kestro/radiobox.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "render/gitem.h"

// A clip that is off stands for the frame's rectangle: the one a file gives back for it, since
// files keep a clip rectangle only while the clip is on. Turned on, it clips to the frame.
static void ClipToWholeFrame(KESTRO_FRAME* f) {
    f->clipRect = VX_RECT_INT(0, 0, static_cast<int32_t>(f->frameRect.right >> 16),
                              static_cast<int32_t>(f->frameRect.bottom >> 16));
    f->clipRectSet = f->clipRect;
}

// The engine moves the right and bottom of a clip that is on by the change of a frame's size, in
// whole pixels. One that is off moves the same way, so that a clip nobody set stays the frame's
// rectangle through every resize.
static void MoveOffClip(KESTRO_FRAME* f, int64_t w, int64_t h) {
    if (f->clipOn) return;
    // 32-bit pixel fields wrap instead of overflowing, as the engine's do.
    auto grow = [](int32_t& edge, int64_t by) {
        edge = static_cast<int32_t>(static_cast<uint32_t>(edge) + static_cast<uint32_t>(by));
    };
    grow(f->clipRect.right, (w >> 16) - (f->frameRect.right >> 16));
    grow(f->clipRect.bottom, (h >> 16) - (f->frameRect.bottom >> 16));
}

KESTRO_FRAME_EDIT::KESTRO_FRAME_EDIT() {
    frameType = EDIT_KIND_FRAME;
    ClipToWholeFrame(this);
}

KESTRO_FRAME_EDIT::~KESTRO_FRAME_EDIT() {
    DropControl();
}

KESTRO_BFRAME* KESTRO_FRAME_EDIT::Ctl() {
    // A control is shared with mirrors and animation objects, each of which parents it while it
    // prepares it; whoever reaches it next parents it again.
    if (control) control->parent = this;
    return control;
}

void KESTRO_FRAME_EDIT::DropControl() {
    // A shared control is left alone: its owner may be gone already.
    KESTRO_BFRAME* c = mirror ? nullptr : Ctl();
    control = nullptr;
    mirror = 0;
    delete c;
}

void KESTRO_FRAME_EDIT::SetControl(KESTRO_BFRAME* c, int isMirror) {
    control = c;
    mirror = isMirror;
}

KESTRO_TTEXT* KESTRO_FRAME_EDIT::TextChild() {
    if (!control || controlKind != KESTRO_FRAMETYPE_TEXT) return nullptr;
    return Edit_ControlText(control, controlKind);
}

void KESTRO_FRAME_EDIT::SetTextRecord(const FRAME_TEXTINFO& info) {
    if (!control) return;
    Edit_SetFrameTextInfo(control, controlKind, &info);
    if (!info.text.empty()) return;
    if (KESTRO_TTEXT* text = Edit_ControlText(control, controlKind)) text->SetText(u"");
}

// A text frame lays its text out in its clip rectangle, and always clips to it. Without a clip of
// the frame's own that rectangle is the whole frame: the one a file gives back for it, since files
// keep a clip rectangle only while the clip is on.
static void ClipText(KESTRO_TTEXT* text, int on, int cx, int cy, int w, int h) {
    if (!on) {
        cx = cy = 0;
        w = static_cast<int>(text->frameRect.right >> 16);
        h = static_cast<int>(text->frameRect.bottom >> 16);
    }
    text->SetClip(1, cx, cy, w, h);
}

// A control of the kind's class; null outside 0-9.
static KESTRO_BFRAME* NewControl(int kind) {
    switch (kind) {
    case 0:
    case 1:
    case 2:
        return new KESTRO_BFRAME;
    case 3:
        return new KESTRO_Slider;
    case 4:
        return new KESTRO_EditBox;
    case 5:
        return new KESTRO_CheckBox;
    case 6:
        return new KESTRO_RadioBox;
    case 7:
        return new KESTRO_ListBox;
    case 8:
        return new KESTRO_ComboBox;
    case 9:
        return new KESTRO_FRAMEMASK_FOREDIT;
    default:
        return nullptr;
    }
}

bool KESTRO_FRAME_EDIT::CreateControl(int kind) {
    KESTRO_BFRAME* c = NewControl(kind);
    if (!c) return false;
    DropControl();
    controlKind = kind == 0 ? 1 : kind;
    c->alwaysPrepare = 1;
    c->resourceOwner = resourceOwner;
    c->Init(this, surface, 0);
    ClipToWholeFrame(c);
    SetControl(c, 0);
    int w = static_cast<int>(frameRect.right >> 16), h = static_cast<int>(frameRect.bottom >> 16);
    // An edit box, check box or radio box carries its text in a text part, the one the engine
    // gives a box without a look. A layout brings its own in place of this one; without a layout
    // this one keeps the text that files and panels give it.
    KESTRO_AddBoxTextPart(c);
    if (kind != KESTRO_FRAMETYPE_TEXT) return true;
    auto* text = new KESTRO_TTEXT;
    if (!c->AddCustomFrame(0, "ttext", 0, 0, w, h, 100, text, -1)) {
        delete text;
        return true;
    }
    text->SetFrameID(static_cast<uint32_t>(-1));
    text->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    ClipText(text, c->clipOn, c->clipRectSet.left, c->clipRectSet.top,
             c->clipRectSet.right - c->clipRectSet.left,
             c->clipRectSet.bottom - c->clipRectSet.top);
    text->frameType = KESTRO_FRAMETYPE_TEXT;
    return true;
}

uint32_t KESTRO_FRAME_EDIT::GetAlignType() {
    return control ? Ctl()->GetAlignType() : KESTRO_BFRAME::GetAlignType();
}

void KESTRO_FRAME_EDIT::SetAlignType(uint32_t type) {
    if (control)
        Ctl()->SetAlignType(type);
    else
        KESTRO_BFRAME::SetAlignType(type);
}

void KESTRO_FRAME_EDIT::SetIs3D(short mode, float pz) {
    if (control && !mirror) Ctl()->SetIs3D(mode, 0);
    KESTRO_BFRAME::SetIs3D(mode, pz);
}

void KESTRO_FRAME_EDIT::SetFrameSize_fixed(int64_t w, int64_t h) {
    MoveOffClip(ClipHolder(), w, h);
    KESTRO_BFRAME::SetFrameSize_fixed(w, h);
    if (control) Ctl()->SetFrameSize_fixed(w, h);
    if (KESTRO_TTEXT* text = TextChild()) text->SetFrameSize_fixed(w, h);
    SetIsTransform(1);
}

void KESTRO_FRAME_EDIT::SetFrameSize(float w, float h) {
    KESTRO_BFRAME::SetFrameSize(w, h);
    if (control) Ctl()->SetFrameSize(w, h);
    if (KESTRO_TTEXT* text = TextChild()) text->SetFrameSize(w, h);
}

void KESTRO_FRAME_EDIT::SetBmpEffect(short kind, short blur, short dx, short dy, short red,
                                     short green, short blue, short alpha) {
    KESTRO_BFRAME::SetBmpEffect(kind, blur, dx, dy, red, green, blue, alpha);
    if (control) Ctl()->SetBmpEffect(kind, blur, dx, dy, red, green, blue, alpha);
    if (KESTRO_TTEXT* text = TextChild())
        text->SetBmpEffect(kind, blur, dx, dy, red, green, blue, alpha);
}

void KESTRO_FRAME_EDIT::SetOri(int64_t ox, int64_t oy, int64_t oz) {
    if (control) Ctl()->SetOri(ox, oy, oz);
    KESTRO_BFRAME::SetOri(ox, oy, oz);
}

void KESTRO_FRAME_EDIT::SetClip(int on, int cx, int cy, int w, int h) {
    if (!control) {
        KESTRO_BFRAME::SetClip(on, cx, cy, w, h);
        return;
    }
    Ctl()->SetClip(on, cx, cy, w, h);
    if (KESTRO_TTEXT* text = TextChild()) ClipText(text, on, cx, cy, w, h);
}

KESTRO_FRAME* KESTRO_FRAME_EDIT::ClipHolder() {
    return control ? static_cast<KESTRO_FRAME*>(control) : this;
}

void KESTRO_FRAME_EDIT::UpdateLayout() {
    if (mirror || (!control && !ownFlag)) {
        // The source may have been rebuilt or loaded after this frame: look it up again.
        control = nullptr;
        mirror = 1;
        ResolveMirror();
        return;
    }
    if (!control) return;
    if (layoutFlag) LoadControlLayout();
    for (int i = 0; i < children.used; i++) {
        auto* child = dynamic_cast<KESTRO_FRAME_EDIT*>(GetChildByIndex(i));
        if (!child) continue;
        child->control = nullptr;
        child->mirror = 1;
        child->ResolveMirror();
    }
}

void KESTRO_FRAME_EDIT::UpdateSkin() {
    KESTRO_BFRAME::UpdateSkin();
    if (control) Ctl()->UpdateSkin();
    for (int i = 0; i < partList.used; i++)
        if (auto* sp = dynamic_cast<KESTRO_FRAMESP*>(partList.GetSprite(i)))
            sp->frame->UpdateSkin();
}

void KESTRO_FRAME_EDIT::RebindControl() {
    KESTRO_BFRAME* c = Ctl();
    if (auto* slider = dynamic_cast<KESTRO_Slider*>(c))
        slider->InitSysControl();
    else if (auto* edit = dynamic_cast<KESTRO_EditBox*>(c))
        edit->InitSysControl();
    else if (auto* box = dynamic_cast<KESTRO_CheckBox*>(c))
        box->InitSysControl();
    else if (auto* list = dynamic_cast<KESTRO_ListBox*>(c))
        list->InitSysControl();
    else if (auto* combo = dynamic_cast<KESTRO_ComboBox*>(c))
        combo->InitSysControl();
}

void KESTRO_FRAME_EDIT::LoadControlLayout() {
    KESTRO_BFRAME* c = Ctl();
    // A layout that is found keeps the children it brings and removes the rest that a form
    // brought; one that is gone (its library or itself deleted) removes nothing, so the canvas
    // would go on showing parts that a run of the form no longer has. Those go here. Children the
    // control made itself (a box's text part) stay.
    for (int i = 0; i < c->children.used; i++)
        if (auto* sp = static_cast<KESTRO_FRAMESP*>(c->children.GetSprite(i))) sp->kept = 0;
    // The layout's form brings its own clip; the control's record, read back over it, puts back
    // a clip that is on but no rectangle for one that is off.
    const VX_RECT_INT clip = c->clipRect, clipSet = c->clipRectSet;
    {
        EditAppScope editorApp;
        c->SetLayout(layoutFlag, layoutSlot, layoutName);
    }
    if (!c->clipOn) {
        c->clipRect = clip;
        c->clipRectSet = clipSet;
    }
    for (int i = 0; i < c->children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(c->children.GetSprite(i));
        if (sp && sp->loaded && !sp->kept && sp->life > 0) sp->frame->Die();
    }
    RebindControl();
}

void KESTRO_FRAME_EDIT::SetLayout(int flag, int slot, char* name) {
    if (flag && control) {
        if (dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(control)) return;
        // The name may be our own field.
        char wanted[32] = {};
        if (name) std::memcpy(wanted, name, Edit_NamePrefix(name, 31));
        embedded = 0;
        embeddedBytes.reset();
        embeddedSize = 0;
        Ctl()->Clear();
        layoutFlag = flag;
        layoutSlot = slot;
        if (name) std::memcpy(layoutName, wanted, sizeof(layoutName));
        LoadControlLayout();
    } else {
        layoutFlag = 0;
        layoutSlot = -1;
    }
    SetIsTransform(1);
}

void KESTRO_FRAME_EDIT::SetEmbeddedContent(int flag, std::unique_ptr<uint8_t[]> bytes,
                                           uint32_t size) {
    if (!flag) {
        if (embedded && control) Ctl()->Clear();
        embedded = 0;
        embeddedBytes.reset();
        embeddedSize = 0;
        return;
    }
    layoutFlag = 0;
    layoutSlot = -1;
    if (control) Ctl()->Clear();
    embeddedBytes = std::move(bytes);
    embeddedSize = embeddedBytes ? size : 0;
    embedded = embeddedBytes ? 1 : 0;
    if (!embeddedBytes) return;
    if (!control) return;
    KESTRO_BFRAME* c = Ctl();
    c->Clear();
    c->InitBFrame(this, this, surface, 0);
    // The loader works on a copy of its own; the bytes stay ours as they were read.
    KESTRO_LoadFormBody(c, embeddedBytes.get(), embeddedSize);
    c->parent = this;
}

bool Edit_FormBodyReads(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return false;
    KESTRO_BFRAME box;
    box.InitBFrame(&box, nullptr, nullptr, 0);
    return KESTRO_LoadFormBody(&box, data, static_cast<uint32_t>(size)) != 0;
}

KESTRO_FRAME_ITEM* KESTRO_FRAME_EDIT::AddFrameItem(void* item, GRAPHICS_EXTINFO* ext, int px,
                                                   int py, int angle, float sx, float sy,
                                                   float alpha) {
    if (!control) return nullptr;
    return Ctl()->KESTRO_FRAME::AddFrameItem(item, ext, px, py, angle, sx, sy, alpha);
}

int KESTRO_FRAME_EDIT::CopyFrameItemsFrom(KESTRO_FRAME_EDIT* source) {
    if (!source || !source->control) return 0;
    KESTRO_BFRAME* from = source->Ctl();
    int count = from->items.used;
    if (!control) return count;
    KESTRO_BFRAME* to = Ctl();
    for (int i = 0; i < count; i++) {
        KESTRO_FRAME_ITEM* fi = from->GetFrameItemByIndex(i);
        if (!fi) continue;
        GRAPHICS_EXTINFO* ext = nullptr;
        if (fi->source) {
            ext = new GRAPHICS_EXTINFO;
            ext->Copy(*fi->source);
        }
        KESTRO_FRAME_ITEM* copy = to->KESTRO_FRAME::AddFrameItem(
            fi->item, ext, static_cast<int>(fi->x >> 16), static_cast<int>(fi->y >> 16),
            static_cast<int>(fi->angle >> 16), static_cast<float>(fi->scaleX) / 65536.0f,
            static_cast<float>(fi->scaleY) / 65536.0f,
            static_cast<float>(fi->cxform[0]) / 65536.0f);
        if (!copy) continue;
        // A copy looks as its source does: the place, turn and scales as they are held, the
        // colour terms, the nine-patch and the clip it obeys.
        copy->SetFrameItemInfo_fixed(fi->x, fi->y, fi->angle, fi->scaleX, fi->scaleY,
                                     fi->cxform[0]);
        const int64_t* c = fi->cxform;
        copy->SetColorTrans_Fixed(c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
        copy->SetUseScale9(fi->useScale9);
        copy->SetScale9Rect(&fi->scale9);
        copy->SetParClip(fi->GetParClip());
        int slot = 0;
        char* name = nullptr;
        int mode = fi->GetSkinInfo(&slot, &name);
        copy->SetSkinInfo(mode, slot, name);
        {
            EditAppScope editorApp;
            copy->UpdateSkin();
        }
        copy->SetFixToFrame(fi->GetBFixToFrame());
        if (copy->GetBFixToFrame()) copy->ReFixToFrameSize();
    }
    return count;
}

void KESTRO_FRAME_EDIT::SetFreeze(uint32_t flag) {
    frozen = flag != 0;
    for (int i = children.used - 1; i >= 0; i--)
        if (auto* child = dynamic_cast<KESTRO_FRAME_EDIT*>(GetChildByIndex(i)))
            child->SetFreeze(flag);
}

int Edit_ChildLife(int64_t ms) {
    return KESTRO_LifeFromMs(ms);
}

KESTRO_FRAME_EDIT* Edit_FrameAt(KESTRO_BFRAME* container, int slot) {
    if (!container) return nullptr;
    return dynamic_cast<KESTRO_FRAME_EDIT*>(container->GetChildByIndex(slot));
}
