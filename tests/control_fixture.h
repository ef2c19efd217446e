// Test-side looks of the controls and a registered root that logs what the controls post.
//
// A look is the runtime form of a control: its INIT page creates the control's parts (and any
// other children) from child records; named transitions are container entries of kind 3. A
// transition's page here fades one child to an alpha with a reused animation named after the
// transition's base name, so a test sees which transitions ran and what they did.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "core/message.h"
#include "form_builder.h"
#include "kestro/animation.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "kestro/input.h"
#include "kestro/ttext.h"

namespace ctl {

inline const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Logs every control code (100 and above) as it is posted, before the queue drops duplicates:
// "code:sender", the sender by name ("self" for the root itself, "?" when it does not resolve).
struct LogRoot : KESTRO_BFRAME {
    std::vector<std::string> log;

    void AddMsg_unity(KESTRO_MSG* msg) override {
        if (msg && msg->code >= 100) {
            KESTRO_FRAME* s = KESTRO_MsgSender(msg, this);
            log.push_back(std::to_string(msg->code) + ":" +
                          (s == this ? std::string("self")
                           : s       ? s->idName
                                     : "?"));
        }
        KESTRO_BFRAME::AddMsg_unity(msg);
    }
    // The log as one string, then empties it.
    std::string Take() {
        std::string out;
        for (const std::string& e : log) out += (out.empty() ? "" : " ") + e;
        log.clear();
        return out;
    }
};

// Scratch frames that write the child records of a look; they live as long as the look.
class Look {
public:
    Look(int w, int h) {
        own = Keep(new KESTRO_BFRAME);
        own->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
        form.own = own;
    }

    // A plain frame.
    KESTRO_FRAME* Frame(const char* name, int x, int y, int w, int h) {
        KESTRO_FRAME* f = Keep(new KESTRO_FRAME);
        Place(f, name, x, y, w, h);
        form.init.children.emplace_back(0, name, f);
        return f;
    }
    // A text frame (its record carries the text).
    KESTRO_TTEXT* Text(const char* name, int x, int y, int w, int h, const char16_t* text) {
        auto* t = Keep(new KESTRO_TTEXT);
        Place(t, name, x, y, w, h);
        t->SetClip(1, 0, 0, w, h);
        t->SetText(text);
        form.init.children.emplace_back(2, name, t);
        return t;
    }
    // A child of the given type built from a form of its own (a control, or a container).
    // record is the frame whose record the child gets; a plain container when null.
    KESTRO_FRAME* Embed(int type, const char* name, int x, int y, const kz::Bytes& childForm,
                        KESTRO_FRAME* record = nullptr, int w = 0, int h = 0) {
        KESTRO_FRAME* f = record ? Keep(record) : Keep(new KESTRO_BFRAME);
        Place(f, name, x, y, w, h);
        form.init.children.push_back(kz::Child::WithForm(type, name, f, childForm));
        return f;
    }
    // A child of the given type made by its record alone: no form, no layout.
    KESTRO_FRAME* Record(int type, const char* name, int x, int y, KESTRO_FRAME* record, int w,
                         int h) {
        Place(Keep(record), name, x, y, w, h);
        form.init.children.emplace_back(type, name, record);
        return record;
    }
    // A transition started by name: the child fades to the alpha (percent) in 80 ms, through
    // the animation "<base>@a", reused on every run.
    void Transition(const char* name, const char* base, const char* child, int alpha) {
        kz::Target t;
        t.reuse = 1;
        t.base = base;
        t.child = child;
        t.duration = 80;
        t.alpha.skip = false;
        t.alpha.to[0] = alpha * 65536 / 100;
        kz::ContainerEntry e;
        e.kind = 3;
        e.key = 0xFFFFFFFFu;
        e.name = name;
        e.stream.create = false;
        e.stream.targets.push_back(t);
        form.containerTable.push_back(std::move(e));
    }
    // The look's own clip rectangle.
    void Clip(int x, int y, int w, int h) { own->SetClip(1, x, y, w, h); }
    kz::Bytes Build() const { return form.Build(); }

    // An edit box w x 24 whose text part fills it, or without a text part.
    static kz::Bytes Edit(int w = 200, bool withText = true) {
        Look look(w, 24);
        if (withText)
            look.Text("_SYS_TEXT_", 0, 0, w, 24, u"");
        else
            look.Frame("_SYS_FRAME_", 0, 0, w, 24);
        return look.Build();
    }

    // A 20 x height slider whose thumb sits at (2, 0).
    static kz::Bytes Slider(int thumbHeight = 20, int height = 200) {
        Look look(20, height);
        look.Frame("_SYS_BLOCK_", 2, 0, 16, thumbHeight);
        return look.Build();
    }

    // A 200 x height list whose scroll bar is a 10-pixel slider at the right edge; extra adds a
    // child of that name.
    static kz::Bytes List(int height = 100, const char* extra = nullptr) {
        Look bar(10, height);
        bar.Frame("_SYS_BLOCK_", 1, 0, 8, 20);
        kz::Bytes barForm = bar.Build();
        Look look(200, height);
        look.Frame("_SYS_SELRECT_", 0, -30, 190, 20);
        look.Frame("_SYS_MOUSEINRECT_", 0, -30, 190, 20);
        look.Embed(KESTRO_FRAMETYPE_SLIDER, "_SYS_VERTSLIDER_", 190, 0, barForm, nullptr, 10,
                   height);
        if (extra) look.Frame(extra, 0, 0, 1, 1);
        return look.Build();
    }

    // A 200 x 24 combo box: an edit box, the button at the right, a line at the bottom, and a
    // list 100 high that slides down below it inside a clipping container.
    static kz::Bytes Combo() {
        Look holder(200, 124);
        holder.Clip(0, 24, 200, 100);
        holder.Embed(KESTRO_FRAMETYPE_LISTBOX, "_SYS_LISTBOX_", 0, -86, List(100), nullptr, 200,
                     100);
        kz::Bytes holderForm = holder.Build();
        Look look(200, 24);
        look.Embed(KESTRO_FRAMETYPE_EDITBOX, "_SYS_TEXT_", 0, 0, Edit(170), nullptr, 170, 24);
        look.Frame("_SYS_LBUTTON_", 170, 0, 30, 24);
        look.Frame("_SYS_LINE_", 0, 23, 200, 1);
        KESTRO_FRAME* holderRecord = look.Embed(KESTRO_FRAMETYPE_BFRAME, "_SYS_LISTBOX_", 0, 0,
                                                holderForm, nullptr, 200, 124);
        holderRecord->SetClip(1, 0, 24, 200, 100);
        return look.Build();
    }

    // The check and radio boxes' look: a mark that the transitions show and hide, and a label
    // unless told otherwise.
    static kz::Bytes Box(bool label = true) {
        Look look(100, 20);
        look.Frame("_SYS_MARK_", 4, 6, 8, 8);
        if (label) look.Text("_SYS_TEXT_", 20, 0, 80, 20, u"label");
        look.Transition("_SYS_CHECKED_1", "on", "_SYS_MARK_", 100);
        look.Transition("_SYS_CHECKED_0", "off", "_SYS_MARK_", 0);
        return look.Build();
    }

    kz::Form form;

private:
    template <class T> T* Keep(T* f) {
        scratch.emplace_back(f);
        return f;
    }
    void Place(KESTRO_FRAME* f, const char* name, int x, int y, int w, int h) {
        f->SetIdname(name);
        f->SetFrameID(++ids);
        f->MoveTo(x, y, 0);
        if (w || h) f->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    }

    KESTRO_BFRAME* own = nullptr;
    std::vector<std::unique_ptr<KESTRO_FRAME>> scratch;
    uint32_t ids = 0;
};

// A control of class T loaded from its look, added by code to parent at (x, y). The look's own
// record names and places the control; a host puts its own name and place back.
template <class T>
T* Make(KESTRO_BFRAME* parent, const char* name, int x, int y, const kz::Bytes& look) {
    auto* c = new T;
    parent->AddCustomFrame(0, name, x, y, 1, 1, 100, c, -1);
    c->InitBFrame(c, parent, parent->surface, 0);
    c->LoadFromMem(const_cast<unsigned char*>(look.data()), static_cast<uint32_t>(look.size()), 0);
    c->SetIdname(name);
    c->MoveTo(x, y, 0);
    return c;
}

// The frame's rectangle in its parent's coordinates.
inline VX_RECT_FIXED RectInParent(KESTRO_FRAME* f) {
    QVX_MATRIX_FIXED m;
    f->GetRelativeMatrix(&m);
    VX_RECT_FIXED r;
    KESTRO_TransformRectBounds(m, f->frameRect, &r);
    return r;
}

// 1 while the transition with that base name is running (it ran since the last ticks).
inline bool Running(KESTRO_BFRAME* c, const std::string& base) {
    KESTRO_ANIMATION* a = c->GetAnimation((base + "@a").c_str());
    return a && a->IsPlay();
}

// The library, a 400 x 300 surface and a registered root that logs the control codes.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(kFont, R_OK) != 0) GTEST_SKIP() << "font missing: " << kFont;
        KESTRO_Init();
        KESTRO_SetDefaultTextName(kFont);
        surface = KESTRO_CreateGraphics(nullptr, 400, 300, 4, 1600, 0);
        root = new LogRoot;
        root->InitBFrame(root, nullptr, surface, 0);
        root->SetIdname("root");
        root->SetFrameSize(400, 300);
        KESTRO_HL_RegisterRootBFrame(root);
        KESTRO_HLG_AttachToRootBFrame(root, surface);
    }
    void TearDown() override {
        KESTRO_HL_ReleaseRootBFrame(root);
        KESTRO_ReleaseGraphics(surface);
        KESTRO_Release();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; i++) KESTRO_HLG_Draw(surface);
    }
    void Click(int x, int y) {
        KESTRO_HL_ONMouseMove(surface, x, y);
        KESTRO_HL_ONLButtonDown(surface, x, y);
        KESTRO_HL_ONLButtonUp(surface, x, y);
    }

    QVX_Graphics* surface = nullptr;
    LogRoot* root = nullptr;
};

} // namespace ctl
