// A form built through the model's API, shared by the model tests: page 0 ("INIT") holds one
// frame of every control kind (0-9), a layout frame and an embedded-content frame; pages of
// source kinds 0-3 follow; "late" is owned by page 2 and mirrored into page 1, so the mirror
// lies before its source; the mirror of "button" in page 1 carries two animation objects, one
// with from-to set.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "fake_host.h"
#include "render/graphics.h"
#include "tests/form_builder.h"

namespace model {

constexpr int64_t ONE = 65536;
constexpr int kWidth = 400, kHeight = 300;

inline const char* const kKindNames[] = {"frame", "box",   "button", "slider", "edit",
                                         "check", "radio", "list",   "combo",  "mask"};

// A runtime form body (no header, no graphics) whose INIT page makes one child "inner".
inline kz::Bytes InnerBody() {
    KESTRO_FRAME record;
    record.SetIdname("inner");
    kz::Form f;
    KESTRO_BFRAME own;
    f.own = &own;
    f.init.children = {kz::Child(0, "inner", &record)};
    kz::Bytes whole = f.Build();
    f.own = nullptr;
    return kz::Bytes(whole.begin() + 12, whole.end());
}

struct ModelForm : ::testing::Test {
    FakeEditHost host;
    QVX_Graphics surface;
    KESTRO_BFRAME_EDIT* form = nullptr;
    CBFRAME_EDIT_SUBFUN *init = nullptr, *clickPage = nullptr, *ownPage = nullptr,
                        *pathPage = nullptr, *namedPage = nullptr;
    KESTRO_FRAME_EDIT* frames[10] = {};
    KESTRO_FRAME_EDIT *layoutFrame = nullptr, *embeddedFrame = nullptr;
    KESTRO_FRAME_EDIT *late = nullptr, *lateMirror = nullptr, *buttonMirror = nullptr;
    QVXUI_AFRAME_EDIT *plainObject = nullptr, *fromToObject = nullptr;

    void SetUp() override {
        surface.CreateSurface(nullptr, kWidth, kHeight, 4, kWidth * 4);
        form = new KESTRO_BFRAME_EDIT;
        form->InitBFrame(form, nullptr, &surface, 0);
        form->SetIdname("form");
        form->SetFrameSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
        init = form->AddInitSubfun();
        for (int k = 0; k < 10; k++)
            frames[k] =
                init->AddFrame(k, 0, kKindNames[k], 10 + 30 * k, 20, 25, 15, 100, nullptr, 0);
        layoutFrame = init->AddFrame(1, 0, "laid", 10, 60, 40, 30, 100, nullptr, 0);
        layoutFrame->SetLayout(1, 2, const_cast<char*>("panel"));
        embeddedFrame = init->AddFrame(1, 0, "embed", 60, 60, 40, 30, 100, nullptr, 0);
        kz::Bytes body = InnerBody();
        auto bytes = std::make_unique<uint8_t[]>(body.size());
        std::copy(body.begin(), body.end(), bytes.get());
        embeddedFrame->SetEmbeddedContent(1, std::move(bytes), static_cast<uint32_t>(body.size()));

        clickPage = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "button", "");
        ownPage = Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_SELF, "", "");
        pathPage = Edit_AddMessageSubfun(form, 2, EDIT_SOURCE_PATH, "", "12`34`56");
        namedPage = Edit_AddMessageSubfun(form, 9, EDIT_SOURCE_NAMED, "button", "sender");

        late = ownPage->AddFrame(0, 0, "late", 200, 200, 30, 30, 100, nullptr, 0);
        form->curPage = 2;
        lateMirror = Edit_MirrorFrameToSubfun(form, 1, late);
        form->curPage = 0;
        buttonMirror = Edit_MirrorFrameToSubfun(form, 1, frames[2]);
        plainObject = Edit_CreateAnimationObject(buttonMirror);
        plainObject->MoveTo_Fixed(150 * ONE, 90 * ONE, 0);
        fromToObject = buttonMirror->AddAnimationObject(0, "slide", 2.0f, 1.0f, 45.0f, 0.5f, 0, 1);
        host.messages.clear();
    }

    void TearDown() override { delete form; }

    // One editor tick of the form's drawing: prepare, then the overlay pass.
    void PrepareAndDraw() {
        form->PrepareDraw(1, nullptr);
        form->Draw();
    }

    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = surface.pixels + y * surface.pitch + 4 * x;
        return static_cast<uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16);
    }
};

} // namespace model
