// A form on a small surface for the edit-tool tests: the attached container ("frameedit") as the
// surface's root, a form with its INIT page, a transform tool attached to the container, and a
// host that records what the tools show in the panels. Ticks run as the canvas view runs them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "fake_host.h"
#include "kestro/api.h"
#include "render/graphics.h"

inline const char* const kToolFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class ToolHost : public FakeEditHost {
public:
    std::vector<std::string> panels; // "frame <name> <mode>" or "item"

    void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) override {
        panels.push_back("frame " + std::string(frame ? frame->idName : "?") + " " +
                         std::to_string(mode));
    }
    void ShowFrameItemProperties(KESTRO_FRAME_ITEM*) override { panels.push_back("item"); }
};

class ToolTest : public ::testing::Test {
protected:
    static constexpr int W = 240, H = 160;

    void SetUp() override {
        KESTRO_Init();
        if (access(kToolFont, R_OK) == 0) KESTRO_SetDefaultTextName(kToolFont);
        surface.CreateSurface(nullptr, W, H, 4, W * 4);
        surface.SetClearColor(255, 255, 255, 255);
        root = new KESTRO_BFRAME;
        root->InitBFrame(root, nullptr, &surface, 0);
        root->SetIdname("frameedit");
        root->SetFrameSize(float(W), float(H));
        surface.root = root;
        form = AddForm("form", 10, 10, 200, 140);
        tool.Attach(root);
    }
    void TearDown() override {
        tool.Reset();
        surface.root = nullptr;
        delete root;
        KESTRO_Release();
    }

    KESTRO_BFRAME_EDIT* AddForm(const char* name, int x, int y, int w, int h) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->resourceOwner = f;
        root->AddCustomFrame(0, name, x, y, w, h, 100, f, -1);
        f->AddInitSubfun();
        return f;
    }
    CBFRAME_EDIT_SUBFUN* Page(int n = 0) { return form->GetSubfun(n); }
    KESTRO_FRAME_EDIT* AddBox(const char* name, int x, int y, int w, int h, int page = 0) {
        return Page(page)->AddFrame(1, 0, name, x, y, w, h, 100, nullptr, 0);
    }

    // One canvas tick: update, prepare, the tool's step, and when something is dirty the
    // clearing, the draw list, the frames' overlays and the tool's.
    void Tick() {
        surface.ResetDrawList();
        root->Update();
        root->PrepareDraw(0, nullptr);
        tool.UpdateOverlay(&surface);
        if (surface.IsDirty() && surface.ClipDirtyRect()) {
            surface.ClearRect(255, 255, 255, 255);
            surface.ExecuteDrawList();
            root->Draw();
            tool.DrawOverlay();
        }
        surface.SetDirty(0);
    }
    void Drag(int x0, int y0, int x1, int y1, int steps = 1) {
        tool.OnLButtonDown(x0, y0);
        for (int i = 1; i <= steps; i++)
            tool.OnMouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        tool.OnLButtonUp(x1, y1);
        Tick();
    }
    // The frame's handle point (0-9) in whole surface pixels.
    VX_POINT_INT Handle(KESTRO_FRAME_EDIT* f, int i) {
        VX_POINT_FIXED p[10];
        ET_FrameHandlePoints(f->worldMatrix, f->frameRect.right, f->frameRect.bottom, f->oriX,
                             f->oriY, p);
        VX_POINT_INT out;
        out.x = int(p[i].x >> 16);
        out.y = int(p[i].y >> 16);
        return out;
    }
    // The middle of the frame's rectangle on the surface, as of the last tick.
    static VX_POINT_INT Center(const KESTRO_FRAME* f) {
        VX_POINT_INT p;
        p.x = int(((f->corners[0].x + f->corners[2].x) / 2) >> 16);
        p.y = int(((f->corners[0].y + f->corners[2].y) / 2) >> 16);
        return p;
    }
    // Selects the frame with a click at its middle.
    void Select(KESTRO_FRAME_EDIT* f) {
        VX_POINT_INT p = Center(f);
        tool.OnLButtonDown(p.x, p.y);
        tool.OnLButtonUp(p.x, p.y);
        ASSERT_EQ(tool.selected, f);
    }

    ToolHost host;
    QVX_Graphics surface; // declared before the tree, so the tree goes first
    KESTRO_BFRAME* root = nullptr;
    KESTRO_BFRAME_EDIT* form = nullptr;
    CTransformFrame_ET tool{&surface};
};

inline double Units(int64_t v) {
    return double(v) / 65536.0;
}
