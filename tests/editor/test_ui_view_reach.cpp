// Sizes and places typed on the started canvas, against how far the canvas can carry them. The
// wheel zooms the edit container up to just below 2; a corner beyond what the transform holds at
// that zoom once turned a frame's outline and text (a width of 2147483647 at 1.2), and a frame
// placed at the edge of the 32-bit pixels stopped the sanitizer build when it was given an
// animation object. Typed values that far are refused and the row or field shows the kept value;
// values that come from elsewhere are drawn without a fault.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_item.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/widgets/property_frame.h"
#include "fake_services.h"
#include "render/gitem.h"
#include "ui_view_fixture.h"

namespace {

constexpr int64_t ONE = 65536;
// How far from the edit container's origin a corner may lie, in the container's own pixels:
// 2^30 at a zoom of 2, which the wheel never reaches.
constexpr int64_t kReach = int64_t{1} << 29;
constexpr double kPi = 3.14159265358979323846;

std::string Typed(int64_t v) {
    return std::to_string(v);
}
// Towards zero, to a multiple of 64: below 2^30 a row's float keeps it.
int64_t Inward64(int64_t v) {
    return v >= 0 ? v & ~int64_t{63} : -(-v & ~int64_t{63});
}

// The frame's corners lie from 150 to 210 and from 150 to 190 in the container.
class ReachTest : public UiViewFormTest {
protected:
    void SetUp() override {
        UiViewFormTest::SetUp();
        if (HasFatalFailure()) return;
        Ticks(2);
    }

    void Settle() { Ticks(30); }
    VX_POINT_INT Centre(KESTRO_FRAME* f) {
        return {static_cast<int32_t>((f->corners[0].x + f->corners[2].x) >> 17),
                static_cast<int32_t>((f->corners[0].y + f->corners[2].y) >> 17)};
    }
    void ClickAt(VX_POINT_INT p) {
        Click(p.x, p.y);
        Ticks(2);
    }
    KESTRO_PropertyFrame* Panel(const char* name) {
        return dynamic_cast<KESTRO_PropertyFrame*>(Menu()->GetChildFrame(name));
    }
    void Press(int key, int times) {
        for (int i = 0; i < times; i++) {
            view->OnKeyDown(key, 1, 0);
            view->OnKeyUp(key, 1, 0);
        }
    }
    // A row's value typed over with the keyboard, then left for another row, which commits it.
    void TypeRow(KESTRO_PropertyFrame* panel, int key, const std::string& text, int leaveTo) {
        ScrollRowIntoView(panel, key);
        ClickAt(Centre(panel->FindRow(key)->Value()));
        Press(39, 20);
        Press(8, 20);
        for (char c : text) {
            EDIT_INPUT_MSG msg;
            msg.kind = EDIT_INPUT_MSG::CHAR;
            msg.ch = static_cast<char16_t>(c);
            view->PreTranslateMessage(msg);
        }
        ScrollRowIntoView(panel, leaveTo);
        ClickAt(Centre(panel->FindRow(leaveTo)->Value()));
        Settle();
    }
    static std::string Shown(KESTRO_PropertyFrame* panel, int key) {
        const char* t = panel->FindRow(key)->GetText();
        return t ? t : "<none>";
    }
    static std::string Units(int64_t v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v) / 65536.0);
        return text;
    }
    // The direction of the outline's top edge, corner 0 to corner 1, in degrees on the canvas.
    static double TopEdgeAngle(const KESTRO_FRAME* f) {
        const double dx = static_cast<double>(f->corners[1].x - f->corners[0].x);
        const double dy = static_cast<double>(f->corners[1].y - f->corners[0].y);
        return std::atan2(dy, dx) * 180 / kPi;
    }
};

// Each row is typed at the farthest value the canvas holds and just past it: the first is taken,
// the second refused, and the row shows the value the frame or item keeps.
TEST_F(ReachTest, TypedRowsStopWhereTheLargestZoomStillHoldsTheCorners) {
    ClickAt(Centre(box));
    KESTRO_PropertyFrame* frames = Panel("framepro");
    ASSERT_TRUE(frames);
    struct Case {
        const char* what;
        int key;
        int64_t farthest; // typed, then farthest + or - 64
        const int64_t* field;
    };
    // The corners that move: the right one from 100 + x + 60 and 150 + width, the bottom one
    // from 100 + y + 40 and 150 + height, the left one from 100 + x.
    const Case cases[] = {
        {"宽", FP_WIDTH, Inward64(kReach - 150), &box->frameRect.right},
        {"高", FP_HEIGHT, Inward64(kReach - 150), &box->frameRect.bottom},
        {"x", FP_X, Inward64(kReach - 160), &box->x},
        {"y", FP_Y, Inward64(kReach - 140), &box->y},
        {"x to the left", FP_X, Inward64(-kReach - 100), &box->x},
    };
    for (const Case& c : cases) {
        const int64_t past = c.farthest + (c.farthest > 0 ? 64 : -64);
        TypeRow(frames, c.key, Typed(c.farthest), FP_Z);
        EXPECT_EQ(*c.field, c.farthest * ONE) << c.what;
        TypeRow(frames, c.key, Typed(past), FP_Z);
        EXPECT_EQ(*c.field, c.farthest * ONE) << c.what << " past";
        EXPECT_EQ(Shown(frames, c.key), Units(c.farthest * ONE)) << c.what << " past";
        // Back where it was, for the next row.
        TypeRow(frames, c.key, c.key == FP_WIDTH ? "60" : c.key == FP_HEIGHT ? "40" : "50", FP_Z);
    }
    EXPECT_EQ(box->x, 50 * ONE);
    EXPECT_EQ(box->frameRect.right, 60 * ONE);

    // A frame item of the frame: its picture's right corner from 150 + x + its width.
    KESTRO_FRAME_ITEM* item =
        box->AddFrameItem(Menu()->GetSkin(EDIT_SKIN_EDITBOX), nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_TRUE(item && item->source);
    box->editSkin = 1;
    Ticks(2);
    ClickAt({Centre(box).x - 20, Centre(box).y});
    KESTRO_PropertyFrame* items = Panel("frameitempro");
    ASSERT_TRUE(items);
    ASSERT_EQ(Menu()->CurrentPanel(), items);
    const int64_t farthest = Inward64(kReach - 150 - item->source->width);
    TypeRow(items, FIP_X, Typed(farthest), FIP_ANGLE);
    EXPECT_EQ(item->x, farthest * ONE);
    TypeRow(items, FIP_X, Typed(farthest + 64), FIP_ANGLE);
    EXPECT_EQ(item->x, farthest * ONE);
    EXPECT_EQ(Shown(items, FIP_X), Units(farthest * ONE));
}

// The scale rows are held to the reach as the size rows are, and so are the clip rows: the clip's
// corners through the frame's scale and place.
TEST_F(ReachTest, ScaleAndClipRowsStopWhereTheLargestZoomStillHoldsTheCorners) {
    ClickAt(Centre(box));
    KESTRO_PropertyFrame* frames = Panel("framepro");
    ASSERT_TRUE(frames);
    auto type = [&](int key, const char* text) { TypeRow(frames, key, text, FP_Z); };
    auto clip = [&] { return Edit_ClipOf(box); };
    struct Case {
        const char* what;
        int key;
        const char* taken;
        const char* refused;
        std::function<int64_t()> value;
        int64_t kept;
        const char* shown;
    };
    // The right corner from 150 + 60 x-scale, the bottom one from 150 + 40 y-scale; with a
    // scale of 1000 the clip's right edge from 150 + 1000 (left + width).
    const Case cases[] = {
        {"x缩放系数", FP_SCALE_X, "8000000", "9000000", [&] { return box->scaleX; }, 8000000 * ONE,
         "8000000.000000"},
        {"y缩放系数", FP_SCALE_Y, "13000000", "14000000", [&] { return box->scaleY; },
         13000000 * ONE, "13000000.000000"},
        {"裁剪宽", FP_CLIP_W, "500000", "600000", [&] { return int64_t{clip().width}; }, 500000,
         "500000"},
        {"裁剪x", FP_CLIP_X, "30000", "40000", [&] { return int64_t{clip().left}; }, 30000,
         "30000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key == FP_CLIP_W) {
            type(FP_SCALE_X, "1000");
            ASSERT_EQ(box->scaleX, 1000 * ONE);
        }
        type(c.key, c.taken);
        EXPECT_EQ(c.value(), c.kept);
        type(c.key, c.refused);
        EXPECT_EQ(c.value(), c.kept);
        EXPECT_EQ(Shown(frames, c.key), c.shown);
        if (c.key == FP_SCALE_X || c.key == FP_SCALE_Y) type(c.key, "1");
    }
}

// A frame turned 30 degrees keeps its outline running up at 30 degrees at every zoom the wheel
// gives, up to the largest, with the widest size it is allowed; 2147483647 is refused.
TEST_F(ReachTest, ATurnedFrameKeepsItsDirectionAtTheLargestZoom) {
    ClickAt(Centre(box));
    KESTRO_PropertyFrame* frames = Panel("framepro");
    ASSERT_TRUE(frames);
    TypeRow(frames, FP_ROTATE_Z, "30", FP_Z);
    // Four wheel steps up from 1.0 reach about 1.8 and the fifth is refused; four down return.
    auto zoomThrough = [&](const char* what) {
        for (int step = 1; step <= 5; step++) {
            view->OnMouseWheel(0, 120, 1200, 700);
            Settle();
            EXPECT_NEAR(TopEdgeAngle(box), -30.0, 0.01) << what << ", step " << step;
        }
        float zoom = 0, unused = 0;
        Current()->GetScale(zoom, unused, unused);
        EXPECT_NEAR(zoom, 1.8, 1e-4) << what;
    };
    struct Case {
        const char* typed;
        int64_t width; // kept
    };
    // Corner 1 of 600000000 lies at 150 + 600000000 cos 30 = 519615392 across, within 2^29.
    const Case cases[] = {{"2147483647", 60}, {"600000000", 600000000}};
    for (const Case& c : cases) {
        TypeRow(frames, FP_WIDTH, c.typed, FP_Z);
        EXPECT_EQ(box->frameRect.right, c.width * ONE) << c.typed;
        if (c.width == 60) {
            EXPECT_EQ(Shown(frames, FP_WIDTH), "60.000000");
        }
        zoomThrough(c.typed);
        if (c.width == 600000000) break; // measured on the canvas below, at the largest zoom
        for (int step = 0; step < 4; step++) view->OnMouseWheel(0, -120, 1200, 700);
        Settle();
    }

    // On the canvas too: red along the edge from corner 0's pixel, up towards the work area's
    // top (right of the label at corner 0).
    const int x0 = static_cast<int>(box->corners[0].x >> 16);
    const int y0 = static_cast<int>(box->corners[0].y >> 16);
    int missing = 0;
    for (int x = x0 + 80; x < x0 + 400; x += 10) {
        const int y = static_cast<int>(std::lround(y0 - (x - x0) * std::tan(kPi / 6)));
        bool red = false;
        for (int dy = -1; dy <= 1; dy++) red = red || Pixel(x, y + dy) == 0xFF0000;
        missing += !red;
    }
    EXPECT_EQ(missing, 0);
}

// A 文本 at (50, 200) of the form, given on the panel a width at the edge of the reach, unturned
// and turned 30 degrees: a click inside it, near the corner the canvas shows, selects it at zoom 1
// and at the largest zoom (the side of each edge was once taken from 64-bit cross products that
// wrapped, and the click fell to the form or to nothing). Where the turned outline leaves the
// work area at the top, the row below that edge shows it only where it crosses (the part above
// once ran along the edge to the canvas's right).
TEST_F(ReachTest, AFrameAtTheEdgeOfTheReachIsSelectedWhereItLies) {
    struct Case {
        const char* what;
        const char* angle;
        const char* width;
    };
    const Case cases[] = {{"unturned", "0", "500000000"}, {"turned 30 degrees", "30", "600000000"}};
    const VX_RECT_INT area = view->WorkAreaRect();
    const int top = area.top + 1; // the first row an outline may take
    CTransformFrame_ET* tool = view->TransformTool();
    ASSERT_TRUE(tool);
    auto corner = [](const KESTRO_FRAME* f, int i) {
        return std::pair<double, double>(static_cast<double>(f->corners[i].x) / ONE,
                                         static_cast<double>(f->corners[i].y) / ONE);
    };
    // Halfway down the edge from corner 0 to corner 3, then 20 pixels along the top edge.
    auto inside = [&](const KESTRO_FRAME* f) {
        auto [x0, y0] = corner(f, 0);
        auto [x1, y1] = corner(f, 1);
        auto [x3, y3] = corner(f, 3);
        const double along = std::hypot(x1 - x0, y1 - y0);
        return VX_POINT_INT{
            static_cast<int32_t>(std::lround((x0 + x3) / 2 + 20 * (x1 - x0) / along)),
            static_cast<int32_t>(std::lround((y0 + y3) / 2 + 20 * (y1 - y0) / along))};
    };
    // Red pixels of the top row farther than 2 pixels from where an edge of the outline crosses
    // it, the outline running between the corners' whole pixels; a crossing on the canvas shows.
    auto strayOnTop = [&](const KESTRO_FRAME* f, const char* what) {
        const int left = area.left + 1, right = view->presenter.Width();
        auto pixel = [f](int i) {
            return std::pair<double, double>(static_cast<double>(f->corners[i].x >> 16),
                                             static_cast<double>(f->corners[i].y >> 16));
        };
        std::vector<double> crossings;
        for (int i = 0; i < 4; i++) {
            auto [ax, ay] = pixel(i);
            auto [bx, by] = pixel((i + 1) % 4);
            if ((ay < top) == (by < top)) continue;
            const double x = ax + (top - ay) * (bx - ax) / (by - ay);
            if (x >= left && x < right) crossings.push_back(x);
        }
        int stray = 0, shown = 0;
        for (int x = left; x < right; x++) {
            if (Pixel(x, top) != 0xFF0000) continue;
            const bool near = std::any_of(crossings.begin(), crossings.end(),
                                          [x](double c) { return std::abs(x - c) <= 2; });
            (near ? shown : stray)++;
        }
        EXPECT_EQ(shown > 0, !crossings.empty()) << what;
        return stray;
    };
    for (const Case& c : cases) {
        KESTRO_FRAME_EDIT* text =
            form->GetSubfun(0)->AddFrame(2, 0, "text", 50, 200, 60, 40, 100, nullptr, 0);
        ASSERT_TRUE(text);
        Ticks(2);
        ClickAt(Centre(text));
        ASSERT_EQ(tool->selected, text) << c.what;
        KESTRO_PropertyFrame* frames = Panel("framepro");
        ASSERT_TRUE(frames);
        TypeRow(frames, FP_ROTATE_Z, c.angle, FP_Z);
        TypeRow(frames, FP_WIDTH, c.width, FP_Z);
        ASSERT_EQ(text->frameRect.right, std::stoll(c.width) * ONE) << c.what;
        // Zoom 1, then four wheel steps up to the largest, 1.8.
        for (int steps : {0, 4}) {
            for (int step = 0; step < steps; step++) view->OnMouseWheel(0, 120, 1200, 700);
            Settle();
            const std::string what = std::string(c.what) + (steps ? ", zoom 1.8" : ", zoom 1");
            ClickAt({1390, 790}); // nothing there: the selection goes
            ASSERT_EQ(tool->selected, nullptr) << what;
            const VX_POINT_INT at = inside(text);
            ASSERT_TRUE(area.left < at.x && at.x < area.right && area.top < at.y &&
                        at.y < area.bottom)
                << what;
            ClickAt(at);
            EXPECT_EQ(tool->selected, text) << what << " at " << at.x << ", " << at.y;
            Settle();
            EXPECT_EQ(strayOnTop(text, what.c_str()), 0) << what;
        }
        // Back to zoom 1 without the frame, for the next case.
        ClickAt({1390, 790});
        form->RemoveFrame(text);
        for (int step = 0; step < 4; step++) view->OnMouseWheel(0, -120, 1200, 700);
        Settle();
    }
}

// The frame placed as far as the basic-info dialog allows, and one placed where only a file
// puts it (its origin on the last 32-bit pixel), each given an animation object from the frame
// dialog: the object's link area spans both origins as far as the canvas holds them, and the
// sanitizer build has nothing to report.
TEST_F(ReachTest, AFarFrameTakesAnAnimationObject) {
    FakeServices services;
    const int64_t farthest = kReach - 160; // right corner 100 + x + 60
    struct Case {
        const char* what;
        int64_t x;
        bool typed;
    };
    const Case cases[] = {
        {"typed at the farthest place", farthest, true},
        {"past it, refused", farthest + 1, true},
        {"from a file, on the last 32-bit pixel", 2147483647 - 320 - 100, false},
    };
    for (const Case& c : cases) {
        // Each from the frame's first place.
        box->MoveTo_Fixed(50 * ONE, 50 * ONE, 0);
        const int64_t before = box->x;
        if (!c.typed) box->MoveTo_Fixed(c.x * ONE, box->y, 0);
        Ticks(2);
        VX_POINT_INT at = Centre(box);
        if (c.typed) {
            services.OnDialog(EDIT_DLG_FRAMEHUB,
                              [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_BASIC); });
            services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
                ctx.Type(IDC_BASIC_LEFT, Typed(c.x));
                ctx.Type(IDC_BASIC_WIDTH, "60");
                const bool closed = ctx.PressOk();
                EXPECT_EQ(closed, c.x == farthest) << c.what;
                if (!closed) {
                    EXPECT_EQ(ctx.Text(IDC_BASIC_LEFT), std::to_string(before >> 16));
                }
            });
            view->OnLButtonDblClk(at.x, at.y);
            view->OnLButtonUp(at.x, at.y);
            Ticks(2);
            EXPECT_EQ(box->x, c.x == farthest ? farthest * ONE : before) << c.what;
            at = Centre(box);
        }
        const int objects = box->AnimationObjectCount();
        services.OnDialog(EDIT_DLG_FRAMEHUB,
                          [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_ANIMOBJECT); });
        services.OnDialog(139, [](FakeDialogCtx& ctx) { ctx.PressOk(); }); // the object's dialog
        if (at.x > 320 && at.x < 1400) {
            view->OnLButtonDblClk(at.x, at.y);
            view->OnLButtonUp(at.x, at.y);
        } else {
            // Off the canvas: the frame dialog as a double-click on it would open it.
            Edit_Host()->EditFrameDialog(box, &box->editSkin, &box->frozen);
        }
        Settle();
        ASSERT_EQ(box->AnimationObjectCount(), objects + 1) << c.what;
        QVXUI_AFRAME_EDIT* object = box->AnimationObjectAt(objects);
        // The link area alone, as the object works it out; pixels far beyond any canvas are
        // held at 2^30, as the frame's own area is.
        object->CalRectInfo();
        auto held = [](int64_t v) { return std::clamp(v, -(int64_t{1} << 30), int64_t{1} << 30); };
        const int64_t ox = object->worldMatrix.m[8] >> 16;
        EXPECT_LE(object->dirtyRect.left, held(ox)) << c.what;
        EXPECT_GE(object->dirtyRect.right, held(ox + 1)) << c.what;
    }
}

} // namespace
