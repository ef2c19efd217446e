// CBFRAME_EDIT_SUBFUN: a page of a form, and the editor operations on pages and frames
// (message pages, mirrors, copies, event and kind names).
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "controls/frame_textinfo.h"
#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_names.h"
#include "kestro/ttext.h"

CBFRAME_EDIT_SUBFUN::CBFRAME_EDIT_SUBFUN() {
    frameType = EDIT_KIND_PAGE;
}

// Null when the page's parent is not an editable form.
KESTRO_BFRAME_EDIT* CBFRAME_EDIT_SUBFUN::Form() {
    return dynamic_cast<KESTRO_BFRAME_EDIT*>(parent);
}

// Walks up the parents to the nearest page and gives that page's form. A frame in a child form's
// page therefore gets the child form. Null when no page lies above it.
KESTRO_BFRAME_EDIT* KESTRO_FRAME_EDIT::OwningForm() {
    for (KESTRO_BFRAME* p = parent; p; p = p->parent)
        if (auto* page = dynamic_cast<CBFRAME_EDIT_SUBFUN*>(p)) return page->Form();
    return nullptr;
}

// Null when no child has the name, or when that child is not an editable frame.
KESTRO_FRAME_EDIT* CBFRAME_EDIT_SUBFUN::FindFrame(const char* name) {
    return dynamic_cast<KESTRO_FRAME_EDIT*>(GetChildFrame(name));
}

void CBFRAME_EDIT_SUBFUN::UpdateLayout() {
    for (int i = 0; i < children.used; i++)
        if (KESTRO_FRAME* child = GetChildByIndex(i)) child->UpdateLayout();
}

void CBFRAME_EDIT_SUBFUN::Draw() {
    KESTRO_BFRAME::Draw();
}

void CBFRAME_EDIT_SUBFUN::SetFreeze(uint32_t flag) {
    // Children that Edit_FrameAt does not give as editable frames are skipped.
    for (int i = children.used - 1; i >= 0; i--)
        if (KESTRO_FRAME_EDIT* f = Edit_FrameAt(this, i)) f->SetFreeze(flag);
}

// Lists only the children that Edit_FrameAt gives as editable frames, in child order.
std::vector<KESTRO_FRAME_EDIT*> CBFRAME_EDIT_SUBFUN::Frames() {
    std::vector<KESTRO_FRAME_EDIT*> frames;
    for (int c = 0; c < children.used; c++)
        if (KESTRO_FRAME_EDIT* f = Edit_FrameAt(this, c)) frames.push_back(f);
    return frames;
}

int CBFRAME_EDIT_SUBFUN::HitChildren(int x, int y) {
    // Tests from the last child down and stops at the first that takes the point, so a later child
    // wins over an earlier one underneath it.
    for (int i = children.used - 1; i >= 0; i--) {
        KESTRO_FRAME_EDIT* f = Edit_FrameAt(this, i);
        if (f && f->OnEdit(x, y)) return 1;
    }
    return 0;
}

KESTRO_FRAME_EDIT* CBFRAME_EDIT_SUBFUN::AddFrame(int kind, int value, const char* name, int px,
                                                 int py, int w, int h, int64_t life,
                                                 KESTRO_BFRAME* c, int isMirror) {
    char fixed[32];
    // The name is normalised into a 32-byte buffer first, so the duplicate check and the frame use
    // the same text.
    Edit_JoinName(fixed, name, "");
    if (GetChildFrame(fixed)) {
        Edit_ShowMessage("%s exist", fixed);
        return nullptr;
    }
    auto* f = new KESTRO_FRAME_EDIT;
    f->resourceOwner = resourceOwner;
    // If the page refuses the frame, the new object is deleted here and nothing is added.
    if (!AddCustomFrame(value, fixed, px, py, w, h, life, f, -1)) {
        delete f;
        return nullptr;
    }
    // A name keeps one ID across all pages of the form.
    if (KESTRO_BFRAME_EDIT* form = Form()) f->frameId = form->GetFrameIDByName(fixed);
    f->controlKind = kind;
    // A new control is made only when none is given and the frame is not a mirror; a mirror given
    // no control gets none.
    if (!c && !isMirror) f->CreateControl(kind);
    if (c) f->SetControl(c, isMirror);
    f->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    return f;
}

// A child form takes its ID from the page's running counter rather than the form's name table. It
// starts with its init page and is added in a sprite wrapper marked not loaded.
KESTRO_BFRAME_EDIT* CBFRAME_EDIT_SUBFUN::AddChildForm(int value, const char* name, int px, int py,
                                                      int w, int h, int64_t life) {
    char fixed[32];
    Edit_JoinName(fixed, name, "");
    if (GetChildFrame(fixed)) {
        Edit_ShowMessage("%s exist", fixed);
        return nullptr;
    }
    auto* form = new KESTRO_BFRAME_EDIT;
    form->resourceOwner = resourceOwner;
    form->timedLife = 0;
    form->Init(this, surface, value);
    form->frameId = nextFrameId++;
    form->SetIdname(fixed);
    form->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    // FX_Mul with FX_ONE turns whole pixels into the fixed-point position that MoveTo_Fixed takes.
    form->MoveTo_Fixed(FX_Mul(px, FX_ONE), FX_Mul(py, FX_ONE), 0);
    form->AddInitSubfun();
    auto* sp = new KESTRO_FRAMESP(form);
    sp->loaded = 0;
    children.AddSprite(Edit_ChildLife(life), sp);
    SetIsTransform(1);
    return form;
}

CBFRAME_EDIT_SUBFUN* Edit_AddMessageSubfun(KESTRO_BFRAME_EDIT* form, int eventCode, int sourceKind,
                                           const char* childName, const char* sourceText) {
    if (!form) return nullptr;
    // The page covers the whole form: frameRect holds 16.16 fixed values, and shifting by 16 keeps
    // the whole pixels. An unknown event code names the page "".
    CBFRAME_EDIT_SUBFUN* page = form->AddSubfun(
        0, Edit_EventName(eventCode), 0, 0, static_cast<int>(form->frameRect.right >> 16),
        static_cast<int>(form->frameRect.bottom >> 16), 100);
    page->eventCode = eventCode;
    page->sourceKind = sourceKind;
    // Event 0 (INIT) has no source child, so the name is only set for codes above 0.
    if (eventCode > 0) Edit_JoinName(page->sourceName, childName, "");
    // Example: "12`x`7" gives 12 then 7. "x" is skipped because strtol reads nothing from it, and
    // a number out of long's range is dropped by the errno check. A trailing back-quote ends the
    // walk on an empty string.
    if (sourceKind == EDIT_SOURCE_PATH && sourceText) {
        // Frame IDs separated by back-quotes, in order.
        const char* p = sourceText;
        while (*p) {
            char* end = nullptr;
            errno = 0;
            long id = std::strtol(p, &end, 10);
            if (end != p && errno == 0) page->path.push_back(static_cast<int32_t>(id));
            const char* next = std::strchr(p, '`');
            if (!next) break;
            p = next + 1;
        }
    } else if (sourceKind == EDIT_SOURCE_NAMED) {
        Edit_JoinName(page->sourceName, sourceText, "");
    }
    return page;
}

// The mirror of a frame in a page; the page may be the current one when the caller knows the
// frame's source lies elsewhere (an animation-set import mirrors page 0's frame).
KESTRO_FRAME_EDIT* Edit_MirrorInto(KESTRO_BFRAME_EDIT* form, int target, KESTRO_FRAME_EDIT* frame) {
    if (!form || !frame) return nullptr;
    // A mirror cannot be mirrored, so a mirror always leads straight to a frame with its own
    // control.
    if (frame->mirror) {
        Edit_ShowMessage("本身是镜像的不能镜像");
        return nullptr;
    }
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(target);
    if (!page) return nullptr;
    // Same name and ID as the source, kind -1, and the source's control passed with isMirror 1, so
    // no new control is made and both frames share one. Fails when the target page already has the
    // name.
    KESTRO_FRAME_EDIT* m =
        page->AddFrame(-1, 0, frame->idName, 0, 0, static_cast<int>(frame->frameRect.right >> 16),
                       static_cast<int>(frame->frameRect.bottom >> 16), 100, frame->control, 1);
    if (!m) return nullptr;
    // The mirror forwards to its source's text child like the source does.
    m->controlKind = frame->controlKind;
    // z is 16.16 fixed: 0x18000 gives 1.5.
    m->KESTRO_BFRAME::SetIs3D(frame->mode3D, static_cast<float>(frame->z) / 65536.0f);
    m->oriX = frame->oriX;
    m->oriY = frame->oriY;
    m->oriZ = frame->oriZ;
    m->MoveTo_Fixed(frame->x, frame->y, frame->z);
    m->RotateTo_Fixed(frame->rotX, frame->rotY, frame->rotZ);
    m->ScaleTo_Fixed(frame->scaleX, frame->scaleY, frame->scaleZ);
    // ownFlag is 0 for a mirror, whose control is the source's, and 1 for a copy made by
    // Edit_CopyFrameAs.
    m->ownFlag = 0;
    m->originPage = form->curPage;
    return m;
}

const char kEditMirrorDeleteQuestion[] = "此FRAME在其他SUBFUN里有镜像,确定删除?";

bool Edit_HasNamesakes(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* frame) {
    if (!form || !frame) return false;
    // The frame's own page is skipped; any other page holding its name counts, mirror or not.
    const int own = form->PageIndexOf(frame);
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (p != own && page && page->FindFrame(frame->idName)) return true;
    }
    return false;
}

void Edit_RemoveNamesakes(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* frame,
                          const std::function<void(KESTRO_FRAME_EDIT*)>& before) {
    if (!form || !frame) return;
    const int own = form->PageIndexOf(frame);
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (p == own || !page) continue;
        // Walks backwards, because DeleteSprite_Collapse shifts later children down and a forward
        // walk would skip one.
        for (int i = page->children.used - 1; i >= 0; i--) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            if (!f || f == frame || std::strcmp(f->idName, frame->idName) != 0) continue;
            // before sees each namesake while it is still in its page.
            if (before) before(f);
            page->children.DeleteSprite_Collapse(i);
            page->SetIsTransform(1);
        }
    }
}

// Sets the ID on every frame of the name in every page, then on the form's name table, so a frame
// of that name added later takes the same ID.
void Edit_SetNameFrameID(KESTRO_BFRAME_EDIT* form, const char* name, uint32_t id) {
    if (!form || !name) return;
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            if (f && std::strcmp(f->idName, name) == 0) f->SetFrameID(id);
        }
    }
    form->SetFrameIDByName(name, id);
}

KESTRO_FRAME_EDIT* Edit_MirrorFrameToSubfun(KESTRO_BFRAME_EDIT* form, int target,
                                            KESTRO_FRAME_EDIT* frame) {
    if (!form || !frame) return nullptr;
    // Only this entry point refuses the current page; Edit_MirrorInto itself allows it.
    if (target == form->curPage) {
        Edit_ShowMessage("不能镜像到相同的SUBFUN中");
        return nullptr;
    }
    return Edit_MirrorInto(form, target, frame);
}

// The copy always goes to page 0 of the owning form, whatever page the frame is on. Its name is
// the first free one there, as Edit_FreeName finds it.
KESTRO_FRAME_EDIT* Edit_CopyFrame(KESTRO_FRAME_EDIT* frame) {
    KESTRO_BFRAME_EDIT* form = frame ? frame->OwningForm() : nullptr;
    CBFRAME_EDIT_SUBFUN* page0 = form ? form->GetSubfun(0) : nullptr;
    if (!page0) return nullptr;
    char name[32];
    Edit_FreeName(name, frame->idName, "", 0,
                  [page0](const char* n) { return page0->GetChildFrame(n) != nullptr; });
    return Edit_CopyFrameAs(frame, name);
}

KESTRO_FRAME_EDIT* Edit_CopyFrameAs(KESTRO_FRAME_EDIT* frame, const char* name) {
    KESTRO_BFRAME_EDIT* form = frame ? frame->OwningForm() : nullptr;
    CBFRAME_EDIT_SUBFUN* page0 = form ? form->GetSubfun(0) : nullptr;
    if (!page0 || !name) return nullptr;
    // Position and size are passed in whole pixels (>> 16). The exact fixed values are set again
    // below.
    KESTRO_FRAME_EDIT* copy = page0->AddFrame(
        frame->controlKind, 0, name, static_cast<int>(frame->x >> 16),
        static_cast<int>(frame->y >> 16), static_cast<int>(frame->frameRect.right >> 16),
        static_cast<int>(frame->frameRect.bottom >> 16), 100, nullptr, 0);
    if (!copy) return nullptr;
    // In the frame's 3D mode first, so that its z origin comes along.
    copy->SetIs3D(frame->mode3D, 0);
    copy->SetOri(frame->oriX, frame->oriY, frame->oriZ);
    // Sets the shown transform first; MoveTo, RotateTo and ScaleTo then overwrite it with the full
    // values.
    copy->SetFrameTransForm(frame->scaleX, frame->scaleY, frame->rotZ, frame->cxform[0], frame->x,
                            frame->y);
    // The depth, the turns about x and y, the z scale, the colour terms and the alignment, which
    // the copy options do not show, are the frame's too.
    copy->MoveTo_Fixed(frame->x, frame->y, frame->z);
    copy->RotateTo_Fixed(frame->rotX, frame->rotY, frame->rotZ);
    copy->ScaleTo_Fixed(frame->scaleX, frame->scaleY, frame->scaleZ);
    const int64_t* c = frame->cxform;
    // cxform keeps its terms interleaved: the even entries go first and the odd entries second.
    copy->SetColorTrans_Fixed(c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
    copy->SetAlignType(frame->GetAlignType());
    // The clip, layout and items are copied only when the source has a control.
    if (KESTRO_BFRAME* src = frame->control) {
        // The clip as drawn: a resize since it was set has moved its right and bottom.
        VX_RECT_INT r;
        src->GetClipRect(&r);
        copy->SetClip(src->clipOn, r.left, r.top, r.right - r.left, r.bottom - r.top);
        // A frame with a layout takes the layout; otherwise its items are copied.
        if (frame->layoutFlag)
            copy->SetLayout(frame->layoutFlag, frame->layoutSlot, frame->layoutName);
        else
            copy->CopyFrameItemsFrom(frame);
    }
    copy->SetBmpEffect(frame->effectKind, frame->effectBlur, frame->effectDx, frame->effectDy,
                       frame->effectColor.r, frame->effectColor.g, frame->effectColor.b,
                       frame->effectColor.a);
    FRAME_TEXTINFO text;
    // Text settings are copied only when they can be read from the source's control.
    if (Edit_GetFrameTextInfo(frame->control, frame->controlKind, &text))
        Edit_SetFrameTextInfo(copy->control, copy->controlKind, &text);
    copy->ownFlag = 1;
    copy->originPage = form->curPage;
    return copy;
}

namespace {

struct EventEntry {
    int code;
    const char* name;
    const char16_t* wide;
};

// Codes 10 to 13 have no entry, so their names are "" and their names give -1.
constexpr EventEntry kEvents[] = {
    {0, "INIT", u"INIT"},
    {1, "ONLBUTTONDOWN", u"ONLBUTTONDOWN"},
    {2, "ONLBUTTONUP", u"ONLBUTTONUP"},
    {3, "ONMOUSEIN", u"ONMOUSEIN"},
    {4, "ONMOUSEOUT", u"ONMOUSEOUT"},
    {5, "ONMOUSEMOVE", u"ONMOUSEMOVE"},
    {6, "ONRBUTTONDOWN", u"ONRBUTTONDOWN"},
    {7, "ONRBUTTONUP", u"ONRBUTTONUP"},
    {8, "LCLICK", u"LCLICK"},
    {9, "RCLICK", u"RCLICK"},
    {14, "LOSEFOCUS", u"LOSEFOCUS"},
    {15, "GETFOCUS", u"GETFOCUS"},
};

// A kind's number is its place here: "TEXT" is 2.
constexpr const char* kKinds[] = {"FRAME",    "BFRAME",   "TEXT",    "SLIDER",  "EDITBOX",
                                  "CHECKBOX", "RADIOBOX", "LISTBOX", "COMBOBOX"};

} // namespace

// "" for a code with no entry.
const char* Edit_EventName(int code) {
    for (const EventEntry& e : kEvents)
        if (e.code == code) return e.name;
    return "";
}

const char16_t* Edit_EventNameW(int code) {
    for (const EventEntry& e : kEvents)
        if (e.code == code) return e.wide;
    return u"";
}

// The match is exact and case-sensitive: "init" gives -1.
int Edit_EventIdFromName(const char* name) {
    if (!name) return -1;
    for (const EventEntry& e : kEvents)
        if (std::strcmp(e.name, name) == 0) return e.code;
    return -1;
}

int Edit_KindFromName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0])); i++)
        if (std::strcmp(kKinds[i], name) == 0) return i;
    return -1;
}
