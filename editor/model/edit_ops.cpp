// The shared edits: names, frame IDs, the frame dialog's values and the end of an action.
#include "editor/model/edit_ops.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/fixed.h"
#include "controls/frame_textinfo.h"
#include "core/library.h"
#include "core/mouse_action.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_shown.h"
#include "editor/model/et_uiedit.h"
#include "editor/model/work_transitions.h"
#include "core/sprite_wrappers.h"
#include "kestro/frame_item.h"
#include "kestro/transity.h"
#include "platform/codepage.h"
#include "render/graphics.h"

namespace {

// A form owns no control to share: a child form and its mirrors, which hold no control, find one
// another by name.
bool LinkedByName(const KESTRO_FRAME_EDIT* f) {
    if (dynamic_cast<const KESTRO_BFRAME_EDIT*>(f)) return true;
    return !f->control && (f->mirror || !f->ownFlag) && !dynamic_cast<const QVXUI_AFRAME_EDIT*>(f);
}

// The frame itself, or a frame that shares its control (a mirror of it, or its source), or of a
// child form and its mirrors another of them.
bool SameFamily(const KESTRO_FRAME* a, const KESTRO_FRAME_EDIT* b) {
    if (a == b) return true;
    auto* f = dynamic_cast<const KESTRO_FRAME_EDIT*>(a);
    if (!f || !b) return false;
    if (f->control || b->control) return f->control == b->control;
    const bool twoForms =
        dynamic_cast<const KESTRO_BFRAME_EDIT*>(f) && dynamic_cast<const KESTRO_BFRAME_EDIT*>(b);
    return !twoForms && LinkedByName(f) && LinkedByName(b) &&
           std::strcmp(f->idName, b->idName) == 0;
}

// A live child of the container outside the frame's family holds the name.
bool NameUsedIn(KESTRO_BFRAME* container, const KESTRO_FRAME_EDIT* frame, const char* name) {
    for (int i = 0; container && i < container->children.used; i++) {
        auto* sp = dynamic_cast<KESTRO_FRAMESP*>(container->children.GetSprite(i));
        KESTRO_FRAME* f = sp ? sp->frame : nullptr;
        if (!f || !Edit_FrameAlive(f) || (frame && SameFamily(f, frame))) continue;
        if (std::strcmp(f->idName, name) == 0) return true;
    }
    return false;
}

// Frames of one form share names across its pages only as mirrors of one another.
bool NameUsedInForm(KESTRO_BFRAME_EDIT* form, const KESTRO_FRAME_EDIT* frame, const char* name) {
    for (int p = 0; p < form->GetSubfunCount(); p++)
        if (NameUsedIn(form->GetSubfun(p), frame, name)) return true;
    return false;
}

// Calls fn for every editable frame of every page of the form.
template <typename Fn> void ForEachFrame(KESTRO_BFRAME_EDIT* form, Fn fn) {
    for (int p = 0; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++)
            if (KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i)) fn(f);
    }
}

// Calls fn for every part of every state of the form's transitions.
template <typename Fn> void ForEachStatePart(KESTRO_BFRAME_EDIT* form, Fn fn) {
    for (KESTRO_TRANSITY_ANIM* t : Edit_FormTransitions(form))
        for (int k = 0; k < t->states.used; k++) {
            CMgrSprite* state = t->GetState(k);
            for (int i = 0; state && i < state->list.used; i++)
                if (KESTRO_TRANSITY_PART* part = state->GetPart(i)) fn(part);
        }
}

// The form's name map follows a rename: the frame's ID goes with the new name, and the old name
// is forgotten once no frame of the form holds it, so that a later frame of that name takes an
// ID of its own and a later mirror of the renamed frame takes the frame's.
void MoveNameID(KESTRO_BFRAME_EDIT* form, const std::string& old, KESTRO_FRAME_EDIT* frame) {
    if (!form || old == frame->idName) return;
    bool held = false;
    ForEachFrame(form, [&](KESTRO_FRAME_EDIT* f) { held = held || old == f->idName; });
    if (!held) form->nameIds.Erase(old);
    form->SetFrameIDByName(frame->idName, frame->frameId);
}

// Renames the frame, the frames that share its control, those of the pages that are still pages
// of its form and those of the parts that are still parts of its form's states; the form's name
// map follows.
void RenameFamily(KESTRO_FRAME_EDIT* frame, const char* name,
                  const std::vector<CBFRAME_EDIT_SUBFUN*>& pages,
                  const std::vector<KESTRO_TRANSITY_PART*>& parts) {
    if (!frame || !name) return;
    const std::string old = frame->idName;
    KESTRO_BFRAME_EDIT* form = frame->OwningForm();
    // Mirrors find their source by name when a work file is read back, and a child form's mirrors
    // always do.
    if (std::strcmp(frame->idName, name) != 0)
        ForEachFrame(form, [&](KESTRO_FRAME_EDIT* f) {
            if (f != frame && SameFamily(f, frame)) f->SetIdname(name);
        });
    frame->SetIdname(name);
    // The runtime form files a page under its source's name: the page fires for the frame of
    // that name only.
    static_assert(sizeof CBFRAME_EDIT_SUBFUN::sourceName == sizeof KESTRO_FRAME::idName);
    for (int p = 1; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (std::find(pages.begin(), pages.end(), page) != pages.end())
            std::memcpy(page->sourceName, frame->idName, sizeof page->sourceName);
    }
    static_assert(sizeof KESTRO_TRANSITY_PART::name == sizeof KESTRO_FRAME::idName);
    ForEachStatePart(form, [&](KESTRO_TRANSITY_PART* part) {
        if (std::find(parts.begin(), parts.end(), part) != parts.end())
            std::memcpy(part->name, frame->idName, sizeof part->name);
    });
    MoveNameID(form, old, frame);
}

// The name map's entry for a name, as it stood before the typing's first step that touched it.
void NoteNameID(EDIT_NAME_TYPING& typing, KESTRO_BFRAME_EDIT* form, const std::string& name) {
    for (const auto& noted : typing.ids)
        if (noted.first == name) return;
    const uint32_t* id = form->nameIds.Find(name);
    typing.ids.emplace_back(name, id ? std::optional<uint32_t>(*id) : std::nullopt);
}

// The colour transform and the transform a frame takes from the values: each value as the frame
// holds it when it comes back as the frame showed it (a new frame holds what it was made with).
void SetColorTransform(KESTRO_FRAME* f, const FRAMEINFO_VALUES& v) {
    const int64_t* c = f->cxform;
    f->SetColorTrans_Fixed(Edit_TakePercent(v.mulA, c[0]), Edit_TakePercent(v.mulR, c[2]),
                           Edit_TakePercent(v.mulG, c[4]), Edit_TakePercent(v.mulB, c[6]),
                           Edit_TakeWhole(v.offA, c[1]), Edit_TakeWhole(v.offR, c[3]),
                           Edit_TakeWhole(v.offG, c[5]), Edit_TakeWhole(v.offB, c[7]));
}

void SetTransform(KESTRO_FRAME* f, const FRAMEINFO_VALUES& v) {
    f->SetFrameTransForm(Edit_TakeUnits(v.scaleX, f->scaleX), Edit_TakeUnits(v.scaleY, f->scaleY),
                         Edit_TakeWhole(v.angle, f->rotZ), Edit_TakePercent(v.mulA, f->cxform[0]),
                         Edit_TakeWhole(v.x, f->x), Edit_TakeWhole(v.y, f->y));
}

// The dialog shows no z origin: a 3D frame keeps its own, and with it its place.
void SetOrigin(KESTRO_FRAME* f, const FRAMEINFO_VALUES& v) {
    f->SetOri(Edit_TakeUnits(v.oriX, f->oriX), Edit_TakeUnits(v.oriY, f->oriY), f->oriZ);
}

void SetEffect(KESTRO_FRAME* f, const FRAMEINFO_VALUES& v) {
    f->SetBmpEffect(static_cast<short>(v.filterType), static_cast<short>(v.filterRadius),
                    static_cast<short>(v.filterDx), static_cast<short>(v.filterDy),
                    static_cast<short>(v.filterR), static_cast<short>(v.filterG),
                    static_cast<short>(v.filterB), static_cast<short>(v.filterA));
}

EDIT_CLIP ClipOf(const FRAMEINFO_VALUES& v) {
    EDIT_CLIP c;
    c.on = v.clipOn;
    c.left = v.clipLeft;
    c.top = v.clipTop;
    c.width = v.clipWidth;
    c.height = v.clipHeight;
    return c;
}

bool SameClip(const EDIT_CLIP& a, const EDIT_CLIP& b) {
    return (a.on != 0) == (b.on != 0) && a.left == b.left && a.top == b.top && a.width == b.width &&
           a.height == b.height;
}

// Whether the values hold another clip than the one the frame holds (and the dialog showed).
bool ClipChanged(KESTRO_FRAME_EDIT* f, const FRAMEINFO_VALUES& v) {
    return !SameClip(Edit_ClipOf(f), ClipOf(v));
}

void SetClip(KESTRO_FRAME_EDIT* f, const EDIT_CLIP& c) {
    f->SetClip(c.on, c.left, c.top, c.width, c.height);
}

// Clip, origin, size and effect, in the order an edited and a new frame both take them. A resize
// moves the right and bottom of the clip along: a clip left as it was follows the new size, but
// a clip that was changed is the one the frame keeps, whatever size comes with it.
void SetClipAndSize(KESTRO_FRAME_EDIT* f, const FRAMEINFO_VALUES& v, const EDIT_CLIP& clip,
                    bool clipChanged) {
    SetClip(f, clip);
    SetOrigin(f, v);
    Edit_SetSize(f, Edit_TakeWhole(v.width, f->frameRect.right),
                 Edit_TakeWhole(v.height, f->frameRect.bottom));
    if (clipChanged) SetClip(f, clip);
    SetEffect(f, v);
}

// The clip left as the dialog showed it, moved as the frame's resize from its own size moves a
// clip, in whole pixels.
EDIT_CLIP FollowFrameSize(EDIT_CLIP c, const KESTRO_FRAME* f, int64_t w, int64_t h) {
    auto grow = [](int& edge, int64_t by) {
        edge = static_cast<int>(static_cast<uint32_t>(edge) + static_cast<uint32_t>(by));
    };
    grow(c.width, (w >> 16) - (f->frameRect.right >> 16));
    grow(c.height, (h >> 16) - (f->frameRect.bottom >> 16));
    return c;
}

// Layout binding and embedded content, the fourth step of applying to a frame; false when the
// chosen layout is missing.
bool ApplyLayout(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v) {
    if (v.layoutOn) {
        auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(EDIT_APP_INDEX));
        QVXUI_LAYOUT* layout = app ? app->GetLayoutAt(v.layoutSlot, v.layoutIndex) : nullptr;
        if (!layout) return false;
        frame->SetLayout(1, v.layoutSlot, layout->name);
        return true;
    }
    if (v.fromFile) {
        frame->SetLayout(0, 0, nullptr);
    } else if (frame->layoutFlag || frame->embedded) {
        // The content that came from the layout or the file goes with it; a mirror's control
        // is its source's to clear.
        if (frame->control && !frame->mirror) frame->control->Clear();
        frame->SetLayout(0, 0, nullptr);
    }
    return true;
}

// A heap copy of the chosen file's bytes for the frame to own; null when there are none.
std::unique_ptr<uint8_t[]> CopyFileBytes(const FRAMEINFO_VALUES& v) {
    if (!v.fromFile || v.fileBytes.empty()) return nullptr;
    auto bytes = std::make_unique<uint8_t[]>(v.fileBytes.size());
    std::memcpy(bytes.get(), v.fileBytes.data(), v.fileBytes.size());
    return bytes;
}

// The text fields both an edited and a new frame take (the mask value is the edit's only).
FRAME_TEXTINFO TextInfoOf(const FRAMEINFO_VALUES& v) {
    FRAME_TEXTINFO info;
    info.text = v.text;
    info.size = v.fontSize;
    info.red = v.textR, info.green = v.textG, info.blue = v.textB, info.alpha = v.textA;
    info.alignH = v.alignH, info.alignV = v.alignV;
    return info;
}

} // namespace

void Edit_Done(CET_UIEDIT* tool, KESTRO_FRAME* changed, KESTRO_FRAME* also) {
    if (changed) changed->SetIsTransform(1);
    if (also) also->SetIsTransform(1);
    if (tool) tool->changed = 1;
}

void Edit_DoneRedrawAll(CET_UIEDIT* tool, KESTRO_FRAME* changed, QVX_Graphics* surface) {
    Edit_Done(tool, changed);
    if (surface) surface->SetAllDirty();
}

bool Edit_FrameAlive(const KESTRO_FRAME* frame) {
    return frame && !(frame->ownSprite && frame->ownSprite->life <= 0);
}

bool Edit_NameIsFree(KESTRO_FRAME_EDIT* frame, const char* name) {
    if (!frame || !name) return false;
    // As the frame would store it.
    char stored[sizeof frame->idName];
    CP_CopyName(stored, sizeof stored, name);
    if (std::strcmp(stored, frame->idName) == 0) return true;
    if (auto* page = dynamic_cast<CBFRAME_EDIT_SUBFUN*>(frame->parent))
        if (KESTRO_BFRAME_EDIT* form = page->Form()) return !NameUsedInForm(form, frame, stored);
    return !NameUsedIn(frame->parent, frame, stored);
}

bool Edit_NameIsFreeInForm(KESTRO_BFRAME_EDIT* form, const char* name) {
    if (!form || !name) return true;
    char stored[sizeof form->idName];
    CP_CopyName(stored, sizeof stored, name);
    return !NameUsedInForm(form, nullptr, stored);
}

std::vector<CBFRAME_EDIT_SUBFUN*> Edit_PagesOfFrame(KESTRO_FRAME_EDIT* frame) {
    std::vector<CBFRAME_EDIT_SUBFUN*> pages;
    KESTRO_BFRAME_EDIT* form = frame ? frame->OwningForm() : nullptr;
    for (int p = 1; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (page && page->sourceKind == EDIT_SOURCE_CHILD && page->eventCode > 0 &&
            std::strncmp(page->sourceName, frame->idName, sizeof page->sourceName) == 0)
            pages.push_back(page);
    }
    return pages;
}

std::vector<KESTRO_TRANSITY_PART*> Edit_StatePartsOfFrame(KESTRO_FRAME_EDIT* frame) {
    std::vector<KESTRO_TRANSITY_PART*> parts;
    if (!frame) return parts;
    ForEachStatePart(frame->OwningForm(), [&](KESTRO_TRANSITY_PART* part) {
        if (std::strncmp(part->name, frame->idName, sizeof part->name) == 0) parts.push_back(part);
    });
    return parts;
}

void Edit_RenameFrameFamily(KESTRO_FRAME_EDIT* frame, const char* name) {
    RenameFamily(frame, name, Edit_PagesOfFrame(frame), Edit_StatePartsOfFrame(frame));
}

bool Edit_TypeName(EDIT_NAME_TYPING& typing, KESTRO_FRAME_EDIT* frame, const char* name) {
    if (!frame || !name) return false;
    if (typing.frame != frame) {
        typing = EDIT_NAME_TYPING{};
        typing.frame = frame;
        KESTRO_BFRAME_EDIT* owner = frame->OwningForm();
        typing.form = owner ? owner : dynamic_cast<KESTRO_BFRAME_EDIT*>(frame);
        std::memcpy(typing.start, frame->idName, sizeof typing.start);
        typing.pages = Edit_PagesOfFrame(frame);
        typing.parts = Edit_StatePartsOfFrame(frame);
    }
    typing.refused = !Edit_NameIsFree(frame, name);
    if (typing.refused) return false;
    if (KESTRO_BFRAME_EDIT* owner = frame->OwningForm()) {
        char stored[sizeof frame->idName];
        CP_CopyName(stored, sizeof stored, name);
        NoteNameID(typing, owner, frame->idName);
        NoteNameID(typing, owner, stored);
    }
    RenameFamily(frame, name, typing.pages, typing.parts);
    return true;
}

bool Edit_EndNameTyping(EDIT_NAME_TYPING& typing, bool formLive) {
    EDIT_NAME_TYPING ended = std::move(typing);
    typing = EDIT_NAME_TYPING{};
    // The frame is looked for among the form's before it is touched: it may have gone.
    if (!ended.frame || !ended.refused || !formLive) return false;
    bool held = ended.frame == ended.form;
    ForEachFrame(ended.form, [&](KESTRO_FRAME_EDIT* f) { held = held || f == ended.frame; });
    if (!held) return false;
    char start[sizeof ended.start + 1] = {};
    std::memcpy(start, ended.start, sizeof ended.start);
    if (!Edit_NameIsFree(ended.frame, start)) return false;
    RenameFamily(ended.frame, start, ended.pages, ended.parts);
    // The steps' names are filed as they were: the ID a frame gone since had kept, or nothing.
    if (KESTRO_BFRAME_EDIT* owner = ended.frame->OwningForm()) {
        for (const auto& entry : ended.ids) {
            const auto& name = entry.first;
            const auto& id = entry.second;
            if (id) {
                owner->nameIds.Set(name, *id);
                continue;
            }
            bool named = false;
            ForEachFrame(owner, [&](KESTRO_FRAME_EDIT* f) { named = named || name == f->idName; });
            if (!named) owner->nameIds.Erase(name);
        }
    }
    return true;
}

void Edit_SetFrameIDInForm(KESTRO_FRAME_EDIT* frame, uint32_t id) {
    if (!frame) return;
    auto* page = dynamic_cast<CBFRAME_EDIT_SUBFUN*>(frame->parent);
    if (KESTRO_BFRAME_EDIT* form = page ? page->Form() : nullptr)
        Edit_SetNameFrameID(form, frame->idName, id);
    else
        frame->SetFrameID(id);
}

void Edit_BindItemSkin(KESTRO_FRAME_ITEM* item, int mode, int slot, const char* name) {
    if (!item) return;
    item->SetSkinInfo(mode, slot, name);
    EditAppScope editorApp;
    item->UpdateSkin();
}

bool Edit_RemoveMirrorsFirst(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* frame,
                             const std::function<void(KESTRO_FRAME_EDIT*)>& before) {
    if (!form || !frame || frame->mirror || !Edit_HasNamesakes(form, frame)) return true;
    if (!Edit_AskOkCancel(kEditMirrorDeleteQuestion)) return false;
    Edit_RemoveNamesakes(form, frame, before);
    return true;
}

KESTRO_BFRAME* Edit_DeleteAnimationObject(QVXUI_AFRAME_EDIT* object) {
    if (!object) return nullptr;
    object->Die();
    KESTRO_BFRAME* owner = object->parent;
    if (owner && owner->mouseAction) owner->mouseAction->Reset();
    return owner;
}

EDIT_CLIP Edit_ClipOf(KESTRO_FRAME_EDIT* frame) {
    EDIT_CLIP c;
    if (!frame) return c;
    KESTRO_FRAME* holder = frame->ClipHolder();
    // The clip as drawn, not as last set: a resize since then has moved its right and bottom.
    VX_RECT_INT r;
    holder->GetClipRect(&r);
    c.on = holder->clipOn;
    c.left = r.left;
    c.top = r.top;
    c.width = static_cast<int>(int64_t{r.right} - r.left);
    c.height = static_cast<int>(int64_t{r.bottom} - r.top);
    return c;
}

FRAMEINFO_VALUES Edit_FrameInfoOf(KESTRO_FRAME_EDIT* frame) {
    FRAMEINFO_VALUES v;
    if (!frame) return v;
    v.name = frame->idName;
    v.x = Edit_ShownWhole(frame->x);
    v.y = Edit_ShownWhole(frame->y);
    v.width = Edit_ShownWhole(frame->frameRect.right);
    v.height = Edit_ShownWhole(frame->frameRect.bottom);
    v.angle = Edit_ShownWhole(frame->rotZ);
    v.scaleX = Edit_ShownUnits(frame->scaleX);
    v.scaleY = Edit_ShownUnits(frame->scaleY);
    v.oriX = Edit_ShownUnits(frame->oriX);
    v.oriY = Edit_ShownUnits(frame->oriY);
    const int64_t* cx = frame->cxform;
    v.mulA = Edit_ShownPercent(cx[0]), v.offA = Edit_ShownWhole(cx[1]);
    v.mulR = Edit_ShownPercent(cx[2]), v.offR = Edit_ShownWhole(cx[3]);
    v.mulG = Edit_ShownPercent(cx[4]), v.offG = Edit_ShownWhole(cx[5]);
    v.mulB = Edit_ShownPercent(cx[6]), v.offB = Edit_ShownWhole(cx[7]);

    // The control holds the clip and the effect; a frame without one holds its own.
    KESTRO_FRAME* shown = frame->control ? static_cast<KESTRO_FRAME*>(frame->control) : frame;
    const EDIT_CLIP clip = Edit_ClipOf(frame);
    v.clipOn = clip.on;
    v.clipLeft = clip.left;
    v.clipTop = clip.top;
    v.clipWidth = clip.width;
    v.clipHeight = clip.height;
    v.filterType = shown->effectKind;
    v.filterRadius = shown->effectBlur;
    v.filterDx = shown->effectDx;
    v.filterDy = shown->effectDy;
    v.filterR = shown->effectColor.r;
    v.filterG = shown->effectColor.g;
    v.filterB = shown->effectColor.b;
    v.filterA = shown->effectColor.a;

    FRAME_TEXTINFO info;
    if (frame->control && Edit_GetFrameTextInfo(frame->control, frame->controlKind, &info)) {
        v.text = info.text;
        v.fontSize = info.size;
        v.textR = info.red, v.textG = info.green, v.textB = info.blue, v.textA = info.alpha;
        v.alignH = info.alignH, v.alignV = info.alignV;
        v.maskValue = info.maskValue;
    }

    v.layoutOn = frame->layoutFlag;
    v.layoutSlot = frame->layoutSlot >= 0 ? frame->layoutSlot : 0;
    QVXUI_APP* app = KESTRO_GetApp(EDIT_APP_INDEX);
    v.layoutIndex =
        app && frame->layoutFlag ? app->FindLayoutIndex(frame->layoutSlot, frame->layoutName) : -1;
    v.fromFile = frame->embedded;
    if (frame->embedded && frame->embeddedBytes)
        v.fileBytes.assign(frame->embeddedBytes.get(),
                           frame->embeddedBytes.get() + frame->embeddedSize);
    v.kind = frame->controlKind;
    v.frameId = static_cast<int>(frame->frameId);
    return v;
}

bool Edit_ApplyFrameValues(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v) {
    if (!frame) return true;
    // Before a layout or a file replaces the control, and with it the clip it holds.
    const bool clipChanged = ClipChanged(frame, v);
    Edit_RenameFrameFamily(frame, v.name.c_str());
    SetTransform(frame, v);
    SetColorTransform(frame, v);
    const bool laidOut = ApplyLayout(frame, v);
    auto bytes = CopyFileBytes(v);
    uint32_t size = bytes ? static_cast<uint32_t>(v.fileBytes.size()) : 0;
    frame->SetEmbeddedContent(v.fromFile, std::move(bytes), size);
    // Content from a file comes with a control of the size its form has, whose resize to the
    // frame's would move a clip left as shown by another amount than the frame's own resize:
    // that clip is set after the size, moved as the frame's resize moves it.
    const KESTRO_FRAME* holder = frame->ClipHolder();
    const bool ownSize = holder->frameRect.right != frame->frameRect.right ||
                         holder->frameRect.bottom != frame->frameRect.bottom;
    EDIT_CLIP clip = ClipOf(v);
    if (!clipChanged && ownSize)
        clip = FollowFrameSize(clip, frame, Edit_TakeWhole(v.width, frame->frameRect.right),
                               Edit_TakeWhole(v.height, frame->frameRect.bottom));
    SetClipAndSize(frame, v, clip, clipChanged || ownSize);
    if (frame->control) {
        FRAME_TEXTINFO info = TextInfoOf(v);
        info.maskValue = v.maskValue;
        frame->SetTextRecord(info);
    }
    // Its mirrors and the form's name map follow: a name keeps one ID across the pages.
    Edit_SetFrameIDInForm(frame, static_cast<uint32_t>(v.frameId));
    return laidOut;
}

void Edit_ApplyFormInfo(KESTRO_BFRAME_EDIT* form, const FRAMEINFO_VALUES& v) {
    if (!form) return;
    // The size moves the clip along, as it does a frame's: a clip left as shown follows it.
    const bool clipChanged = ClipChanged(form, v);
    Edit_SetSize(form, Edit_TakeWhole(v.width, form->frameRect.right),
                 Edit_TakeWhole(v.height, form->frameRect.bottom));
    SetTransform(form, v);
    SetOrigin(form, v);
    SetColorTransform(form, v);
    if (clipChanged) SetClip(form, ClipOf(v));
    SetEffect(form, v);
}

bool Edit_SetUpNewFrame(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v) {
    if (!frame) return true;
    // The dialog shows a new frame no clip. Left so, the frame keeps the one it was made with,
    // off over its rectangle; a clip typed is the one it keeps. Either is set again after the
    // size, which moves it when content from a file came with a size of its own.
    const EDIT_CLIP shown = ClipOf(FRAMEINFO_VALUES());
    const EDIT_CLIP clip = SameClip(ClipOf(v), shown) ? Edit_ClipOf(frame) : ClipOf(v);
    SetTransform(frame, v);
    SetColorTransform(frame, v);
    const bool laidOut = !v.layoutOn || ApplyLayout(frame, v);
    if (auto bytes = CopyFileBytes(v))
        frame->SetEmbeddedContent(1, std::move(bytes), static_cast<uint32_t>(v.fileBytes.size()));
    SetClipAndSize(frame, v, clip, true);
    if (frame->control) {
        FRAME_TEXTINFO info = TextInfoOf(v);
        Edit_SetFrameTextInfo(frame->control, frame->controlKind, &info);
    }
    return laidOut;
}

void Edit_SetUpNewChildForm(KESTRO_BFRAME_EDIT* child, const FRAMEINFO_VALUES& v) {
    if (!child) return;
    SetTransform(child, v);
    SetOrigin(child, v);
    SetColorTransform(child, v);
}
