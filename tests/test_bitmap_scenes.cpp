// Small composite scenes drawn through the frame tree and compared with golden images in
// tests/data: bitmaps with alpha, transforms and colour transforms, nine patches, 3D, clipping
// containers, shadows and mask frames. A difference writes the drawn surface under the build's
// tests/out for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/frame_item.h"
#include "kestro/framemask.h"
#include "tree_fixture.h"

namespace {

// A 16 x 16 disc with a soft rim, in a colour running from orange to violet.
uint32_t Disc(int x, int y) {
    double dx = x + 0.5 - 8, dy = y + 0.5 - 8, d = std::sqrt(dx * dx + dy * dy);
    int a = d < 6 ? 255 : d < 8 ? int(255 * (8 - d) / 2) : 0;
    return uint32_t(255 - 8 * y) << 24 | uint32_t(96 + 4 * x) << 16 | uint32_t(40 + 12 * y) << 8 |
           uint32_t(a);
}

// A 12 x 12 panel: a two-pixel dark frame with light corners around a lighter centre.
uint32_t Panel(int x, int y) {
    bool border = x < 3 || y < 3 || x >= 9 || y >= 9;
    bool corner = (x < 3 || x >= 9) && (y < 3 || y >= 9);
    if (corner) return 0xE0E0F0FF;
    if (border) return 0x305090FF;
    return 0x90C0F0C0;
}

// A checkerboard backdrop makes alpha visible.
void Backdrop(Tree& t) {
    auto* board = t.Picture(
        64, 64, [](int x, int y) { return ((x / 8 + y / 8) & 1) ? 0x404040FFu : 0x606060FFu; });
    t.Show(&t.root, "backdrop", board, 0, 0);
}

TEST(BitmapScenes, AlphaTransformsAndColour) {
    Tree t(64, 64);
    Backdrop(t);
    auto* disc = t.Picture(16, 16, Disc);
    // At half alpha, unscaled.
    t.Show(&t.root, "half", disc, 2, 2)->AlphaTo(50);
    // Rotated by 30 degrees and scaled by 1.5.
    KESTRO_FRAME* turned = t.Show(&t.root, "turned", disc, 36, 4);
    turned->GetFrameItemByIndex(0)->SetFrameItemInfo(0, 0, 30, 1.5f, 1.5f, 1);
    turned->SetIsTransform(1);
    // Colour-transformed: red off, blue doubled, green offset.
    KESTRO_FRAME* tinted = t.Show(&t.root, "tinted", disc, 4, 40);
    tinted->SetColorTrans(100, 0, 100, 200, 0, 0, 60, 0);
    // Shown part of the disc only, scaled up 2.5 times.
    GRAPHICS_EXTINFO* part = new GRAPHICS_EXTINFO;
    part->Set(4, 4, 8, 8);
    KESTRO_FRAME* zoom = t.root.AddFrame(0, "zoom", 36, 38, 20, 20, 100);
    zoom->AddFrameItem(disc, part, 0, 0, 0, 2.5f, 2.5f, 1);
    t.Tick();
    EXPECT_TRUE(MatchesGolden(t, "scene_bitmaps"));
}

TEST(BitmapScenes, NinePatchesIn2DAnd3D) {
    KESTRO_Set3DLookat(32, 32, -800);
    Tree t(64, 64);
    auto* panel = t.Picture(12, 12, Panel);
    VX_RECT_INT grid(3, 3, 9, 9);
    struct Placement {
        const char* name;
        int x, y;
        float sx, sy;
        int angle;
    } placements[] = {{"wide", 2, 2, 4.5f, 1.5f, 0},
                      {"tall", 2, 24, 1.5f, 3.2f, 0},
                      {"turned", 34, 24, 2.2f, 2.2f, 20}};
    for (const Placement& p : placements) {
        KESTRO_FRAME* f = t.root.AddFrame(0, p.name, p.x, p.y, 12, 12, 100);
        KESTRO_FRAME_ITEM* item = f->AddFrameItem(panel, nullptr, 0, 0, p.angle, p.sx, p.sy, 1);
        item->SetUseScale9(1);
        item->SetScale9Rect(&grid);
    }
    KESTRO_FRAME* tilted = t.root.AddFrame(0, "tilted", 22, 44, 12, 12, 100);
    tilted->SetIs3D(1, -800);
    tilted->RotateTo(0, 40, 0);
    KESTRO_FRAME_ITEM* item = tilted->AddFrameItem(panel, nullptr, 0, 0, 0, 3.0f, 1.5f, 1);
    item->SetUseScale9(1);
    item->SetScale9Rect(&grid);
    t.Tick();
    EXPECT_TRUE(MatchesGolden(t, "scene_nine_patch"));
}

TEST(BitmapScenes, ProjectedBitmap) {
    KESTRO_Set3DLookat(32, 32, -800);
    Tree t(64, 64);
    Backdrop(t);
    auto* disc = t.Picture(16, 16, Disc);
    KESTRO_FRAME* f = t.root.AddFrame(0, "tilted", 8, 12, 16, 16, 100);
    f->SetIs3D(1, -700);
    f->RotateTo(30, 50, 10);
    f->AddFrameItem(disc, nullptr, 0, 0, 0, 2.5f, 2.5f, 1);
    t.Tick();
    EXPECT_TRUE(MatchesGolden(t, "scene_3d"));
}

TEST(BitmapScenes, ClippingContainersShadowsAndMasks) {
    Tree t(64, 64, 24, 32, 40);
    auto* disc = t.Picture(16, 16, Disc);
    auto* block = t.Solid(20, 20, 0x40C080FF);
    // A container turned by 15 degrees clips its turned, scaled child to 28 x 24.
    KESTRO_BFRAME* box = new KESTRO_BFRAME;
    t.root.AddCustomFrame(0, "box", 4, 4, 28, 24, 100, box, -1);
    box->SetClip(1, 0, 0, 28, 24);
    box->RotateTo(0, 0, 15);
    KESTRO_FRAME* child = box->AddFrame(0, "child", 10, -4, 16, 16, 100);
    child->AddFrameItem(disc, nullptr, 0, 0, 0, 2, 2, 1);
    child->RotateTo(0, 0, -40);
    // A frame with a blurred shadow.
    KESTRO_FRAME* lifted = t.Show(&t.root, "lifted", block, 38, 6);
    lifted->SetBmpEffect(1, 3, 4, 4, 0, 0, 0, 200);
    // A mask frame: a triangle through which the next sibling shows.
    KESTRO_FRAMEMASK* mask = new KESTRO_FRAMEMASK;
    t.root.AddCustomFrame(0, "mask", 6, 36, 24, 24, 100, mask, -1);
    mask->maskKind = 3;
    mask->maskCount = 1;
    mask->AddMaskPt(0, 24);
    mask->AddMaskPt(12, 0);
    mask->AddMaskPt(24, 24);
    KESTRO_FRAME* masked = t.Show(&t.root, "masked", disc, 2, 34);
    masked->GetFrameItemByIndex(0)->SetFrameItemInfo(0, 0, 0, 2, 2, 1);
    masked->SetIsTransform(1);
    // Not among the masked siblings.
    t.Show(&t.root, "after", disc, 44, 44);
    t.Tick();
    EXPECT_TRUE(MatchesGolden(t, "scene_clip_shadow_mask"));
}

// A tick that redraws only a frame moving beside a blurred shadow: the dirty rectangle that cuts
// into the shadow takes in all of it, and the pixels are those of a redraw of the whole surface.
TEST(BitmapScenes, APartOfAShadowRedrawsAsTheWholeDoes) {
    Tree t(64, 64, 24, 32, 40);
    auto* block = t.Solid(16, 16, 0x40C080FF);
    KESTRO_FRAME* lifted = t.Show(&t.root, "lifted", block, 20, 20);
    lifted->SetBmpEffect(1, 5, 0, 0, 0, 0, 0, 200);
    KESTRO_FRAME* mover = t.Show(&t.root, "mover", t.Solid(4, 4, 0xF0E0A0FF), 8, 24);
    t.Tick();
    // Its old and new places, with their margin, end at x 17: inside the shadow, which runs
    // from 15 to 41.
    mover->MoveTo(10, 24, 0);
    t.Tick();
    EXPECT_LE(t.surface.keptDirty.left, 15);
    EXPECT_GE(t.surface.keptDirty.right, 41);
    const std::vector<uint8_t> part = t.Pixels();
    t.surface.SetAllDirty();
    t.Tick();
    const std::vector<uint8_t> whole = t.Pixels();
    int differing = 0;
    for (size_t i = 0; i < whole.size(); i += 4)
        differing += std::memcmp(&part[i], &whole[i], 4) != 0;
    EXPECT_EQ(differing, 0);
}

} // namespace
