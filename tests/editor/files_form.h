// An edited form with a bit of everything that the work file and the runtime export carry: every
// control kind, frame items on a PNG, a raw bitmap and a SWF drawing (with a scale-9 grid), a
// frame bound to a skin rectangle, pages of the four source kinds, a mirror whose source lies on
// a later page, animation objects with and without from-to, transitions, a layout frame, an
// embedded-content frame and a child form. Built only through the model's own operations.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../form_builder.h"
#include "../swf_builder.h"
#include "base/membuf.h"
#include "controls/frame_textinfo.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/runtime_export.h"
#include "kestro/ttext.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"
#include "swf/gitem_swf.h"

namespace edfiles {

using Bytes = std::vector<uint8_t>;

inline Bytes Take(const KESTRO_MEMBUF& m) {
    return Bytes(m.data, m.data + m.used);
}

inline QVX_GITEM_EDIT* Wrap(QVX_Graphics_Item* item, const char* name, int param = 0) {
    auto* w = new QVX_GITEM_EDIT;
    w->SetWrapped(item);
    w->param = param;
    item->param = param;
    w->SetIdName(name);
    return w;
}

inline QVX_GITEM_EDIT* PngGraphic(const char* name, int w, int h) {
    auto* item = new QVX_Graphics_BMPAItem;
    Bytes png = kz::RgbPng(w, h);
    item->LoadPNGFromMem(png.data(), png.size());
    return Wrap(item, name);
}

inline QVX_GITEM_EDIT* RawGraphic(const char* name, int w, int h) {
    auto* item = new QVX_Graphics_BMPItem;
    item->width = w;
    item->height = h;
    item->stride = w * 4;
    item->halfStride = item->stride / 2;
    item->pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * h * 4));
    for (int i = 0; i < w * h * 4; i++) item->pixels[i] = static_cast<uint8_t>(i * 7);
    return Wrap(item, name);
}

// A 20 x 10 pixel SWF rectangle with a scale-9 grid.
inline QVX_GITEM_EDIT* SwfGraphic(const char* name) {
    using namespace swfb;
    Bytes movie = Movie(Join({DefineShape(1, SolidRect(1, 1, 400, 200, 200, 40, 40)),
                              PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(), End()}),
                        Header().Size(400, 200));
    auto* item = new QVX_Graphics_SwfItem;
    item->bytes = movie;
    item->LoadBytes();
    VX_RECT_INT grid;
    grid.left = 3;
    grid.top = 2;
    grid.right = 17;
    grid.bottom = 8;
    item->CreateScale9(&grid);
    return Wrap(item, name);
}

inline void Text(KESTRO_FRAME_EDIT* f, const char16_t* text) {
    KESTRO_TTEXT* t = f->TextChild();
    if (t) t->SetText(text);
}

// The kinds whose frames carry their text in a text part, each made as the toolbox makes it (64 x
// 64, a text frame clipped to that), then resized to 150 x 24 and given the text "cbtext".
struct TextPartFrame {
    int kind;
    const char* name;
};
inline constexpr TextPartFrame kTextPartFrames[] = {
    {2, "rtext"}, {4, "redit"}, {5, "rcheck"}, {6, "rradio"}};

inline void AddResizedTextFrames(CBFRAME_EDIT_SUBFUN* page) {
    for (const TextPartFrame& t : kTextPartFrames) {
        KESTRO_FRAME_EDIT* f = page->AddFrame(t.kind, 0, t.name, 0, 30, 64, 64, 100, nullptr, 0);
        if (!f) continue;
        if (t.kind == KESTRO_FRAMETYPE_TEXT) f->SetClip(1, 0, 0, 64, 64);
        f->SetFrameSize(150, 24);
        if (KESTRO_TTEXT* text = Edit_ControlText(f->control, t.kind)) text->SetText(u"cbtext");
    }
}

// Where a text part lays out and clips its text, and its size: "w x h clip l,t,r,b".
inline std::string TextPartShape(KESTRO_TTEXT* t) {
    if (!t) return "no text part";
    VX_RECT_INT r;
    t->GetStrRect(&r);
    return std::to_string(t->frameRect.right >> 16) + " x " +
           std::to_string(t->frameRect.bottom >> 16) + " clip " + std::to_string(r.left) + "," +
           std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

// A form of its own of the size, with `fill` adding its frames, exported, without header and
// graphics block: a .qvx body.
inline Bytes BodyOfForm(QVX_Graphics* surface, int w, int h,
                        const std::function<void(CBFRAME_EDIT_SUBFUN*)>& fill) {
    auto* small = new KESTRO_BFRAME_EDIT;
    small->InitBFrame(small, nullptr, surface, 0);
    small->SetIdname("small");
    small->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    small->AddInitSubfun();
    fill(small->GetSubfun(0));
    KESTRO_MEMBUF buf;
    Edit_WriteRuntimeForm(small, &buf);
    delete small;
    uint32_t block = LE_GetU32(reinterpret_cast<uint8_t*>(buf.data) + 8);
    return Bytes(buf.data + 12 + block, buf.data + buf.used);
}

// A 40 x 30 form with one 10 x 10 container "inner" at (2, 3), as a .qvx body.
inline Bytes BodyOfSmallForm(QVX_Graphics* surface) {
    return BodyOfForm(surface, 40, 30, [](CBFRAME_EDIT_SUBFUN* page) {
        page->AddFrame(1, 0, "inner", 2, 3, 10, 10, 100, nullptr, 0);
    });
}

// The frozen ones of a form, its frames, their animation objects and the child forms in its
// pages, one a line, each named by its page and name under its holder: to compare a form before a
// save with the form read back.
inline std::string NameOf(const KESTRO_FRAME* f) {
    return std::string(f->idName, strnlen(f->idName, 32));
}
inline void DescribeFrozen(KESTRO_FRAME_EDIT* f, const std::string& at, std::string& out) {
    if (f->frozen) out += at + "\n";
    for (int k = 0; k < f->AnimationObjectCount(); k++)
        if (QVXUI_AFRAME_EDIT* a = f->AnimationObjectAt(k); a && a->frozen)
            out += at + " / " + NameOf(a) + "\n";
    auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(f);
    for (int p = 0; form && p < form->GetSubfunCount(); p++)
        for (KESTRO_FRAME_EDIT* c : form->GetSubfun(p)->Frames())
            DescribeFrozen(c, at + " > " + std::to_string(p) + ":" + NameOf(c), out);
}
inline std::string Frozen(KESTRO_BFRAME_EDIT* form) {
    std::string out;
    DescribeFrozen(form, NameOf(form), out);
    return out;
}

// The clips of a form, its frames and the child forms in its pages (mirrors share their
// source's), one a line, each named as Frozen names it: "name: on left top width height".
inline void DescribeClips(KESTRO_FRAME_EDIT* f, const std::string& at, std::string& out) {
    if (!f->mirror) {
        const EDIT_CLIP c = Edit_ClipOf(f);
        out += at + ": " + std::to_string(c.on) + " " + std::to_string(c.left) + " " +
               std::to_string(c.top) + " " + std::to_string(c.width) + " " +
               std::to_string(c.height) + "\n";
    }
    auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(f);
    for (int p = 0; form && p < form->GetSubfunCount(); p++)
        for (KESTRO_FRAME_EDIT* c : form->GetSubfun(p)->Frames())
            DescribeClips(c, at + " > " + std::to_string(p) + ":" + NameOf(c), out);
}
inline std::string Clips(KESTRO_BFRAME_EDIT* form) {
    std::string out;
    DescribeClips(form, NameOf(form), out);
    return out;
}

struct SampleForm {
    QVX_Graphics surface;
    KESTRO_BFRAME_EDIT* form = nullptr;

    SampleForm() { surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4); }
    ~SampleForm() { delete form; }
    SampleForm(const SampleForm&) = delete;
    SampleForm& operator=(const SampleForm&) = delete;

    KESTRO_BFRAME_EDIT* NewForm(const char* name) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->InitBFrame(f, nullptr, &surface, 0);
        f->SetIdname(name);
        f->SetFrameSize(320, 240);
        f->AddInitSubfun();
        return f;
    }

    QVX_GITEM_EDIT* AddGraphic(QVX_GITEM_EDIT* w) {
        form->graphicsItems.AddSprite(100, new QVX_Graphics_ItemSP(w));
        return w;
    }

    // A small form for the robustness checks, which read every prefix of its files: a graphic,
    // a frame with a frame item and an animation object in INIT, a page from a path with a
    // mirror, an animation object and a transition.
    void BuildSmall() {
        form = NewForm("small");
        QVX_GITEM_EDIT* raw = AddGraphic(RawGraphic("raw", 1, 1));
        CBFRAME_EDIT_SUBFUN* init = form->GetSubfun(0);
        KESTRO_FRAME_EDIT* a = init->AddFrame(2, 0, "a", 1, 2, 8, 8, 100, nullptr, 0);
        a->AddFrameItem(raw, nullptr, 0, 0, 0, 1, 1, 1);
        a->SetClip(1, 0, 0, 4, 4);
        Text(a, u"ab");
        a->AddAnimationObject(0, "aai", 1, 1, 10, 1, 0, 1);
        CBFRAME_EDIT_SUBFUN* page = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "a", "");
        (void)page;
        KESTRO_FRAME_EDIT* m = Edit_MirrorFrameToSubfun(form, 1, a);
        m->AddAnimationObject(1, "mai", 2, 2, 0, 1, 0, 1)->MoveTo_Fixed(5 << 16, 0, 0);
        Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_PATH, "", "3`4");
        ANIM_TRANSITYINFO t;
        std::strcpy(t.name, "t");
        std::strcpy(t.toState, "s");
        form->GetSubfun(1)->transitions.push_back(t);
    }

    // The whole fixture.
    void Build() {
        form = NewForm("main");
        QVX_GITEM_EDIT* png = AddGraphic(PngGraphic("png", 4, 3));
        QVX_GITEM_EDIT* raw = AddGraphic(RawGraphic("raw", 2, 2));
        QVX_GITEM_EDIT* swf = AddGraphic(SwfGraphic("swf"));
        AddGraphic(PngGraphic("unused", 2, 2));
        form->KESTRO_FRAME::AddFrameItem(raw, nullptr, 1, 1, 0, 1, 1, 1);

        CBFRAME_EDIT_SUBFUN* init = form->GetSubfun(0);
        const char* names[] = {"plain", "label", "slider", "edit", "check",
                               "radio", "list",  "combo",  "mask"};
        for (int kind = 1; kind <= 9; kind++) {
            KESTRO_FRAME_EDIT* f = init->AddFrame(kind, 0, names[kind - 1], 10 * kind, 5 * kind,
                                                  30 + kind, 20 + kind, 100, nullptr, 0);
            f->MoveTo_Fixed((10 * kind) << 16, (5 * kind) << 16, 0);
            f->RotateTo_Fixed(0, 0, (3 * kind) << 16);
        }
        KESTRO_FRAME_EDIT* plain = init->FindFrame("plain");
        plain->AddFrameItem(png, nullptr, 2, 3, 0, 1, 1, 1);
        plain->AddFrameItem(swf, nullptr, 0, 0, 0, 2, 1, 1);
        plain->SetClip(1, 1, 2, 20, 10);
        Text(init->FindFrame("label"), u"hello");
        KESTRO_FRAME_EDIT* skinned = init->AddFrame(1, 0, "skinned", 0, 0, 8, 8, 100, nullptr, 0);
        if (KESTRO_FRAME_ITEM* it = skinned->AddFrameItem(png, nullptr, 0, 0, 0, 1, 1, 1))
            it->SetSkinInfo(1, 2, "rect");
        KESTRO_FRAME_EDIT* laid = init->AddFrame(1, 0, "laid", 0, 0, 8, 8, 100, nullptr, 0);
        laid->SetLayout(1, 3, const_cast<char*>("layoutA"));
        KESTRO_FRAME_EDIT* held = init->AddFrame(1, 0, "held", 50, 60, 40, 30, 100, nullptr, 0);
        Bytes body = BodyOfSmallForm(&surface);
        auto copy = std::make_unique<uint8_t[]>(body.size());
        std::memcpy(copy.get(), body.data(), body.size());
        held->SetEmbeddedContent(1, std::move(copy), static_cast<uint32_t>(body.size()));

        // Page 1: a click on "plain" moves it (a mirror with an animation object) and sends a
        // transition to its states.
        CBFRAME_EDIT_SUBFUN* click = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "plain", "");
        form->SetCurSubfun(0);
        KESTRO_FRAME_EDIT* mirror = Edit_MirrorFrameToSubfun(form, 1, plain);
        QVXUI_AFRAME_EDIT* obj = mirror->AddAnimationObject(1, "plainai", 1.5f, 2, 30, 0.5f, 0, 0);
        obj->MoveTo_Fixed(50 << 16, 60 << 16, 0);
        // The first transition is not in the form: its record must not spoil the second's.
        ANIM_TRANSITYINFO missing;
        std::strcpy(missing.name, "nowhere");
        std::strcpy(missing.toState, "s9");
        click->transitions.push_back(missing);
        ANIM_TRANSITYINFO t;
        std::strcpy(t.name, "tr");
        t.hasFrom = 1;
        std::strcpy(t.fromState, "s1");
        std::strcpy(t.toState, "s2");
        click->transitions.push_back(t);

        // Page 2: the form's own message creates a frame and a child form.
        CBFRAME_EDIT_SUBFUN* own = Edit_AddMessageSubfun(form, 3, EDIT_SOURCE_SELF, "", "");
        KESTRO_FRAME_EDIT* extra = own->AddFrame(1, 0, "extra", 5, 5, 10, 10, 100, nullptr, 0);
        extra->AddFrameItem(raw, nullptr, 0, 0, 0, 1, 1, 1);
        KESTRO_BFRAME_EDIT* child = own->AddChildForm(0, "childform", 20, 20, 60, 40, 100);
        KESTRO_FRAME_EDIT* inChild =
            child->GetSubfun(0)->AddFrame(1, 0, "inchild", 1, 2, 5, 5, 100, nullptr, 0);
        inChild->AddFrameItem(swf, nullptr, 0, 0, 0, 1, 1, 1);

        // Page 3: a message from a path of frame IDs; page 4: from a named sender, holding the
        // source of a mirror that page 1 shows.
        Edit_AddMessageSubfun(form, 9, EDIT_SOURCE_PATH, "", "12`34`56");
        CBFRAME_EDIT_SUBFUN* named =
            Edit_AddMessageSubfun(form, 2, EDIT_SOURCE_NAMED, "", "sender");
        KESTRO_FRAME_EDIT* late = named->AddFrame(1, 0, "late", 7, 7, 9, 9, 100, nullptr, 0);
        late->AddFrameItem(png, nullptr, 0, 0, 0, 1, 1, 1);
        form->SetCurSubfun(4);
        KESTRO_FRAME_EDIT* lateMirror = Edit_MirrorFrameToSubfun(form, 1, late);
        QVXUI_AFRAME_EDIT* fade =
            lateMirror->AddAnimationObject(0, "lateai", 1, 1, 0, 0.25f, 40, 1);
        fade->MoveTo_Fixed(9 << 16, 7 << 16, 0);
        form->SetCurSubfun(0);
    }
};

} // namespace edfiles
