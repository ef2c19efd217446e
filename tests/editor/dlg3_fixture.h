// A small form for the graphics and animation dialog tests: page 0 ("INIT") with two frames,
// page 1 with a mirror of "btn" and a frame of its own, a child form in page 0, and a graphics
// list of two wrapped graphics. The fake services answer the dialogs; the fake host the model's
// message boxes.
#pragma once

#include <gtest/gtest.h>

#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/menu/work_area.h"
#include "fake_host.h"
#include "fake_services.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"
#include "swf/gitem_swf.h"

namespace dlg3 {

struct Dlg3Form : ::testing::Test {
    FakeEditHost host;
    FakeServices services;
    QVX_Graphics surface;
    CMainResouce_Edit area; // holds a transform tool, as the work area does
    CTransformFrame_ET* tool = nullptr;
    KESTRO_BFRAME_EDIT* form = nullptr;
    CBFRAME_EDIT_SUBFUN *init = nullptr, *page1 = nullptr;
    KESTRO_FRAME_EDIT *btn = nullptr, *box = nullptr, *btnMirror = nullptr, *own1 = nullptr;
    KESTRO_BFRAME_EDIT* child = nullptr;
    QVX_GITEM_EDIT *bmp = nullptr, *swf = nullptr;

    void SetUp() override {
        surface.CreateSurface(nullptr, 320, 240, 4, 320 * 4);
        tool = new CTransformFrame_ET(&surface);
        area.SetTool(tool);
        form = new KESTRO_BFRAME_EDIT;
        form->InitBFrame(form, nullptr, &surface, 0);
        form->SetIdname("form");
        form->SetFrameSize(300.0f, 200.0f);
        init = form->AddInitSubfun();
        btn = init->AddFrame(2, 0, "btn", 10, 10, 40, 20, 100, nullptr, 0);
        box = init->AddFrame(1, 0, "box", 60, 10, 40, 20, 100, nullptr, 0);
        child = init->AddChildForm(0, "inner", 10, 50, 80, 60, 100);
        page1 = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "btn", "");
        form->SetCurSubfun(1);
        own1 = page1->AddFrame(1, 0, "solo", 0, 0, 30, 30, 100, nullptr, 0);
        form->SetCurSubfun(0);
        btnMirror = Edit_MirrorFrameToSubfun(form, 1, btn);
        bmp = AddGraphic("pic.bmp", new QVX_Graphics_BMPItem);
        swf = AddGraphic("draw.swf", new QVX_Graphics_SwfItem);
        tool->Attach(form);
        host.messages.clear();
    }
    void TearDown() override { delete form; }

    QVX_GITEM_EDIT* AddGraphic(const char* name, QVX_Graphics_Item* wrapped) {
        auto* w = new QVX_GITEM_EDIT;
        w->SetWrapped(wrapped);
        w->SetIdName(name);
        form->AddGraphicsItem(w);
        return w;
    }
    static int Slot(KESTRO_BFRAME* page, KESTRO_FRAME* f) {
        for (int i = 0; page && i < page->children.used; i++)
            if (page->GetChildByIndex(i) == f) return i;
        return -1;
    }
};

} // namespace dlg3
