// Work records of forms, editable frames and pages, and the work file as a whole.
#include "editor/model/work_file.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "core/form.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_clip_swap.h"
#include "editor/model/edit_host.h"
#include "editor/model/frame_record_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_clips.h"
#include "editor/model/work_frozen.h"
#include "editor/model/work_transitions.h"

namespace {

// Smallest sizes of records, so that a count read from a file can be checked against what is
// left before anything is made for it.
constexpr size_t kMinFrameHead = 272;
constexpr size_t kMinTransition = 2 * KESTRO_NAME_FIELD + 4;

KESTRO_BFRAME_EDIT* RootOf(KESTRO_BFRAME_EDIT* self, KESTRO_BFRAME_EDIT* form) {
    return form ? form : self;
}

// The form bodies that the save or load of a whole work form has passed, in file order: the
// root's first, then each child form's where it lies. The blocks that follow the work form
// (transitions, frozen flags, clips) name forms by their place here.
std::vector<KESTRO_BFRAME_EDIT*>* g_bodies = nullptr;

// Collects the bodies while the root form's body is read or written.
class BodyList {
public:
    std::vector<KESTRO_BFRAME_EDIT*> bodies;

    BodyList() : outer(g_bodies) { g_bodies = &bodies; }
    ~BodyList() { g_bodies = outer; }
    BodyList(const BodyList&) = delete;
    BodyList& operator=(const BodyList&) = delete;

private:
    std::vector<KESTRO_BFRAME_EDIT*>* outer;
};

void NoteBody(KESTRO_BFRAME_EDIT* form) {
    if (g_bodies) g_bodies->push_back(form);
}

void SaveGraphics(KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* stream) {
    std::vector<QVX_GITEM_EDIT*> list;
    for (int i = 0; i < form->graphicsItems.used; i++) {
        auto* sp = static_cast<QVX_Graphics_ItemSP*>(form->graphicsItems.GetSprite(i));
        auto* w = sp ? dynamic_cast<QVX_GITEM_EDIT*>(sp->item) : nullptr;
        if (w)
            list.push_back(w);
        else
            Edit_ShowMessage("gsp == NULL");
    }
    // Only written entries count, and frame items refer to them by their place among those.
    KESTRO_AppendI32(static_cast<int32_t>(list.size()), stream);
    for (size_t i = 0; i < list.size(); i++) {
        list[i]->index = static_cast<int32_t>(i);
        KESTRO_AppendI32(QVX_GITEM_TYPE_EDIT, stream);
        list[i]->WriteToStream(stream);
    }
}

bool LoadGraphics(KESTRO_BFRAME_EDIT* form, KESTRO_CURSOR& cur) {
    return Edit_ReadWrapperEntries(form->graphicsItems, cur);
}

// The control's record when a frame without one is saved: a plain container's, so the file
// still reads.
void SaveControl(KESTRO_FRAME_EDIT* f, KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* stream) {
    KESTRO_BFRAME blank;
    KESTRO_BFRAME* c = f->control ? f->control : &blank;
    KESTRO_WriteFrameRecord(c, stream, form, 0);
    Edit_WriteFrameItems(c, stream, form);
}

// The size between two edges of a clip rectangle read from a file; 0 when it does not fit an int.
int Extent(int32_t from, int32_t to) {
    int64_t d = static_cast<int64_t>(to) - from;
    return d >= INT32_MIN && d <= INT32_MAX ? static_cast<int>(d) : 0;
}

// Gives the control what the frame's record said about it.
void PassValuesToControl(KESTRO_FRAME_EDIT* f) {
    KESTRO_BFRAME* c = f->control;
    if (!c) return;
    VX_RECT_INT clip = f->clipRectSet;
    int clipOn = f->clipOn;
    c->SetIs3D(f->mode3D, 0.0f);
    float w, h;
    f->GetFrameSize(w, h);
    f->SetFrameSize(w, h);
    // A record keeps no clip rectangle while the clip is off: the frame's own rectangle stands in,
    // so that a clip turned on again keeps what the frame shows.
    if (!clipOn)
        clip = VX_RECT_INT(0, 0, static_cast<int32_t>(f->frameRect.right >> 16),
                           static_cast<int32_t>(f->frameRect.bottom >> 16));
    c->SetOri(f->oriX, f->oriY, f->oriZ);
    f->clipOn = 0;
    f->SetClip(clipOn, clip.left, clip.top, Extent(clip.left, clip.right),
               Extent(clip.top, clip.bottom));
    c->SetBmpEffect(f->effectKind, f->effectBlur, f->effectDx, f->effectDy, f->effectColor.r,
                    f->effectColor.g, f->effectColor.b, f->effectColor.a);
    c->SetAlignType(f->alignType);
}

bool LoadControlPart(KESTRO_FRAME_EDIT* f, KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form) {
    int32_t kind = cur.I32();
    if (!cur.Ok() || kind < 0 || kind >= EDIT_CONTROL_KINDS) {
        Edit_ShowMessage("m_rframe == NULL");
        return false;
    }
    if (f->control && !f->mirror)
        f->control->Clear();
    else if (!f->CreateControl(kind))
        return false;
    int32_t embedded = cur.I32();
    if (embedded) {
        int32_t size = cur.Count(1);
        const uint8_t* bytes = size >= 0 ? cur.Take(static_cast<size_t>(size)) : nullptr;
        if (!cur.Ok()) return false;
        auto copy = std::make_unique<uint8_t[]>(size ? size : 1);
        if (size) std::memcpy(copy.get(), bytes, static_cast<size_t>(size));
        f->SetEmbeddedContent(1, std::move(copy), static_cast<uint32_t>(size));
    }
    int32_t layout = cur.I32();
    if (layout) {
        int32_t slot = cur.I32();
        char name[KESTRO_NAME_FIELD + 1] = {};
        cur.Name(name, sizeof(name));
        if (!cur.Ok()) return false;
        f->SetLayout(layout, slot, name);
    }
    if (!cur.Ok()) return false;
    PassValuesToControl(f);
    if (layout || embedded) return true;
    if (!f->control) {
        Edit_ShowMessage("m_rframe == NULL");
        return false;
    }
    return Edit_ReadFrameHead(f->control, cur, form) && Edit_ReadFrameItems(f->control, cur, form);
}

// The page's frames and child forms. They join the page together at the end (also when one
// fails to read, so that the page deletes what was built): a long page fills in linear time.
bool LoadChildren(CBFRAME_EDIT_SUBFUN* page, KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form,
                  int count) {
    KESTRO_BFRAME_EDIT* owner = page->Form();
    std::vector<CSprite*> read;
    bool ok = true;
    for (int32_t i = 0; ok && i < count; i++) {
        int32_t kind = cur.I32();
        KESTRO_FRAME_EDIT* f = nullptr;
        if (kind == EDIT_KIND_FRAME)
            f = new KESTRO_FRAME_EDIT;
        else if (kind == EDIT_KIND_FORM)
            f = new KESTRO_BFRAME_EDIT;
        else
            break;
        f->InitBFrame(page->resourceOwner, page, page->surface, 0);
        auto* sp = new KESTRO_FRAMESP(f);
        sp->loaded = 0;
        read.push_back(sp);
        ok = f->LoadWork(cur, form);
        if (ok && owner) owner->SetFrameIDByName(f->idName, f->frameId);
    }
    page->children.AddSprites(100, read.data(), read.size());
    return ok && static_cast<int32_t>(read.size()) == count;
}

} // namespace

void KESTRO_FRAME_EDIT::SaveWork(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) {
    {
        EditClipSwap clip(this);
        KESTRO_WriteFrameRecord(this, stream, form, 0);
    }
    KESTRO_AppendI32(ownFlag, stream);
    KESTRO_AppendI32(originPage, stream);
    KESTRO_AppendI32(mirror, stream);
    bool frame = frameType == EDIT_KIND_FRAME;
    if (!frame) Edit_WriteFrameItems(this, stream, form);
    if (frame && !mirror) {
        bool hasBytes = embedded && embeddedBytes;
        KESTRO_AppendI32(controlKind, stream);
        KESTRO_AppendI32(hasBytes ? 1 : 0, stream);
        if (hasBytes) {
            KESTRO_AppendI32(static_cast<int32_t>(embeddedSize), stream);
            KESTRO_AppendBytes(embeddedBytes.get(), embeddedSize, stream);
        }
        KESTRO_AppendI32(layoutFlag, stream);
        if (layoutFlag) {
            KESTRO_AppendI32(layoutSlot, stream);
            KESTRO_AppendName(layoutName, stream);
        }
        if (!layoutFlag && !hasBytes) SaveControl(this, form, stream);
        if (control) {
            WriteContent(stream);
        } else {
            // An empty kind block keeps the file readable.
            KESTRO_AppendI32(controlKind, stream);
            KESTRO_AppendI32(0, stream);
        }
    }
    SaveAnimationObjects(stream, nullptr);
}

bool KESTRO_FRAME_EDIT::LoadWork(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form) {
    KESTRO_BFRAME_EDIT* root = RootOf(dynamic_cast<KESTRO_BFRAME_EDIT*>(this), form);
    if (!root) root = OwningForm();
    if (!Edit_ReadFrameHead(this, cur, root)) return false;
    ownFlag = cur.I32();
    originPage = cur.I32();
    mirror = cur.I32() != 0;
    if (!cur.Ok()) return false;
    bool frame = frameType == EDIT_KIND_FRAME;
    if (!frame && !Edit_ReadFrameItems(this, cur, root)) return false;
    if (frame && mirror) ResolveMirror();
    if (frame && !mirror && (!LoadControlPart(this, cur, root) || !ReadContent(cur))) return false;
    if (!LoadAnimationObjects(cur, nullptr, nullptr)) return false;
    dragMode = 0;
    return cur.Ok();
}

void CBFRAME_EDIT_SUBFUN::SaveWork(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) {
    KESTRO_WriteFrameRecord(this, stream, form, 0);
    KESTRO_AppendI32(eventCode, stream);
    KESTRO_AppendI32(sourceKind, stream);
    KESTRO_AppendI32(static_cast<int32_t>(path.size()), stream);
    for (int32_t id : path) KESTRO_AppendI32(id, stream);
    const std::vector<KESTRO_FRAME_EDIT*> frames = Frames();
    KESTRO_AppendI32(static_cast<int32_t>(frames.size()), stream);
    for (KESTRO_FRAME_EDIT* f : frames) {
        bool isForm = dynamic_cast<KESTRO_BFRAME_EDIT*>(f) != nullptr;
        KESTRO_AppendI32(isForm ? EDIT_KIND_FORM : EDIT_KIND_FRAME, stream);
        f->SaveWork(stream, form);
    }
    KESTRO_AppendName(sourceName, stream);
    KESTRO_AppendI32(static_cast<int32_t>(transitions.size()), stream);
    for (const ANIM_TRANSITYINFO& t : transitions) {
        KESTRO_AppendBytes(t.name, KESTRO_NAME_FIELD, stream);
        KESTRO_AppendI32(t.hasFrom, stream);
        if (t.hasFrom) KESTRO_AppendBytes(t.fromState, KESTRO_NAME_FIELD, stream);
        KESTRO_AppendBytes(t.toState, KESTRO_NAME_FIELD, stream);
    }
}

bool CBFRAME_EDIT_SUBFUN::LoadWork(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form) {
    // The record's ID goes through the form's name map, but a page is named after its event, not
    // a frame: a frame named like the page would take the page's ID, and a frame of that name
    // read earlier would lose its own to its later mirrors. The map stays as the frames left it
    // (the ID counter still moves past the page's ID).
    KESTRO_BFRAME_EDIT* owner = Form();
    KESTRO_NAME_IDS names;
    if (owner) names = owner->nameIds;
    const bool read = Edit_ReadFrameHead(this, cur, form);
    if (owner) owner->nameIds = std::move(names);
    if (!read) return false;
    eventCode = cur.I32();
    sourceKind = cur.I32();
    int32_t length = cur.Count(4);
    path.clear();
    for (int32_t i = 0; i < length; i++) path.push_back(cur.I32());
    int32_t count = cur.Count(4 + kMinFrameHead);
    if (!cur.Ok()) return false;
    if (!LoadChildren(this, cur, form, count)) return false;
    cur.Name(sourceName, sizeof(sourceName));
    int32_t transitionCount = cur.Count(kMinTransition);
    transitions.clear();
    for (int32_t i = 0; i < transitionCount; i++) {
        // Names stay terminated in their fields, whatever the file holds.
        ANIM_TRANSITYINFO t;
        cur.Name(t.name, sizeof(t.name), KESTRO_NAME_FIELD);
        t.hasFrom = cur.I32();
        if (t.hasFrom) cur.Name(t.fromState, sizeof(t.fromState), KESTRO_NAME_FIELD);
        cur.Name(t.toState, sizeof(t.toState), KESTRO_NAME_FIELD);
        t.duration = 0;
        if (!cur.Ok()) return false;
        transitions.push_back(t);
    }
    return cur.Ok();
}

void KESTRO_BFRAME_EDIT::SaveWork(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) {
    KESTRO_BFRAME_EDIT* root = RootOf(this, form);
    // Frame items, those of child forms too, refer to the root form's graphics by number.
    std::optional<Edit_GraphicNumbers> numbers;
    std::optional<BodyList> bodies;
    if (root == this) {
        numbers.emplace();
        bodies.emplace();
    }
    NoteBody(this);
    SaveGraphics(this, stream);
    if (numbers) {
        for (int i = 0; i < graphicsItems.used; i++) {
            auto* sp = static_cast<QVX_Graphics_ItemSP*>(graphicsItems.GetSprite(i));
            if (auto* w = sp ? dynamic_cast<QVX_GITEM_EDIT*>(sp->item) : nullptr)
                numbers->Set(w, w->index);
        }
    }
    KESTRO_FRAME_EDIT::SaveWork(stream, root);
    KESTRO_AppendI32(curPage, stream);
    KESTRO_AppendI32(GetSubfunCount(), stream);
    for (int p = 0; p < GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = GetSubfun(p);
        if (page) page->SaveWork(stream, root);
    }
    if (bodies) {
        Edit_WriteTransitionBlock(bodies->bodies, stream);
        Edit_WriteFrozenBlock(bodies->bodies, stream);
        Edit_WriteClipBlock(bodies->bodies, stream);
    }
}

bool KESTRO_BFRAME_EDIT::LoadWork(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form) {
    KESTRO_BFRAME_EDIT* root = RootOf(this, form);
    // Skins and layouts named in the form resolve against the editor's own while it reads.
    std::optional<EditAppScope> app;
    std::optional<BodyList> bodies;
    if (root == this) {
        app.emplace();
        bodies.emplace();
    }
    NoteBody(this);
    if (!LoadGraphics(this, cur)) return false;
    if (!KESTRO_FRAME_EDIT::LoadWork(cur, root)) return false;
    int32_t current = cur.I32();
    int32_t count = cur.Count(kMinFrameHead);
    if (!cur.Ok()) return false;
    for (int32_t p = 0; p < count; p++) {
        auto* page = new CBFRAME_EDIT_SUBFUN;
        page->InitBFrame(KESTRO_FormResources(root), this, surface, 0);
        auto* sp = new KESTRO_FRAMESP(page);
        sp->loaded = 0;
        pages.AddSprite(100, sp);
        page->listSlot = sp->index;
        if (!page->LoadWork(cur, root)) return false;
    }
    curPage = current >= 0 && current < count ? current : 0;
    dragMode = 0;
    // A mirror whose source lies on a later page found no control while it was read.
    if (root == this) ResolveAllMirrors();
    // The blocks after the body, in their order; each leaves alone what is not its own.
    if (bodies &&
        (!Edit_ReadTransitionBlock(cur, bodies->bodies) ||
         !Edit_ReadFrozenBlock(cur, bodies->bodies) || !Edit_ReadClipBlock(cur, bodies->bodies)))
        return false;
    return cur.Ok();
}

void Edit_SaveWorkForm(KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* buf) {
    if (form && buf) form->SaveWork(buf, form);
}

KESTRO_BFRAME_EDIT* Edit_LoadWorkForm(KESTRO_CURSOR& cur, KESTRO_BFRAME* parent,
                                      QVX_Graphics* surface) {
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, parent, surface, 0);
    if (form->LoadWork(cur, form) && cur.Ok()) return form;
    delete form;
    return nullptr;
}

KESTRO_BFRAME_EDIT* Edit_LoadWorkForm(const uint8_t* data, size_t size, KESTRO_BFRAME* parent,
                                      QVX_Graphics* surface) {
    KESTRO_CURSOR cur(data, data ? size : 0);
    return Edit_LoadWorkForm(cur, parent, surface);
}

bool Edit_WorkFormReads(const uint8_t* data, size_t size) {
    EditMessagesQuiet quiet;
    std::unique_ptr<KESTRO_BFRAME_EDIT> form(Edit_LoadWorkForm(data, size, nullptr, nullptr));
    return form != nullptr;
}

bool Edit_SaveWorkFile(KESTRO_BFRAME_EDIT* form, const char* path, std::string* error) {
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(form, &buf);
    if (!Edit_WriteFileSafely(path, buf.data, buf.used, error)) return false;
    Edit_MarkWorkSaved(form);
    return true;
}

namespace {

// The record kept and compared to tell a change: written without its messages, and with page 0
// as the current page, since which page is on show is not a change.
std::vector<uint8_t> ComparedWork(KESTRO_BFRAME_EDIT* form) {
    const int page = form->curPage;
    form->curPage = 0;
    std::vector<uint8_t> bytes =
        Edit_QuietlyWritten([form](KESTRO_MEMBUF* buf) { Edit_SaveWorkForm(form, buf); });
    form->curPage = page;
    return bytes;
}

} // namespace

void Edit_MarkWorkSaved(KESTRO_BFRAME_EDIT* form) {
    if (form) form->savedWork = ComparedWork(form);
}

bool Edit_WorkChanged(KESTRO_BFRAME_EDIT* form) {
    return form && (form->savedWork.empty() || ComparedWork(form) != form->savedWork);
}
