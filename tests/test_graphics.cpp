#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/library.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "render/graphics.h"
#include "render/raster.h"

namespace {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << r.x << "," << r.y << "," << r.w << "," << r.h;
}

Rect Reported(QVX_Graphics* s) {
    Rect r{-1, -1, -1, -1};
    KESTRO_HL_GetDirtyRect(s, &r.x, &r.y, &r.w, &r.h);
    return r;
}

// The library set up as a host sets it up, torn down at the end.
class Library : public ::testing::Test {
protected:
    void SetUp() override { KESTRO_Init(); }
    void TearDown() override { KESTRO_Release(); }
};

} // namespace

TEST_F(Library, TickReportsTheRedrawnRectangle) {
    QVX_Graphics* s = KESTRO_CreateGraphics(nullptr, 100, 80, 4, 400, 0);
    ASSERT_NE(s, nullptr);
    KESTRO_HLG_Draw(s);
    EXPECT_EQ(Reported(s), (Rect{0, 0, 100, 80}));

    struct Step {
        const char* what;
        Rect add; // {0, 0, 0, 0}: nothing added
        Rect want;
    } steps[] = {
        {"idle tick repeats the last area", {0, 0, 0, 0}, {0, 0, 100, 80}},
        {"clipped to the surface", {-10, -10, 30, 30}, {0, 0, 20, 20}},
        {"inside", {10, 20, 5, 6}, {10, 20, 5, 6}},
        {"idle again", {0, 0, 0, 0}, {10, 20, 5, 6}},
        {"wholly off the surface", {100, 0, 10, 10}, {0, 0, 0, 0}},
        {"above the surface", {0, -30, 10, 30}, {0, 0, 0, 0}},
        {"past the bottom right", {90, 70, 50, 50}, {90, 70, 10, 10}},
    };
    for (const Step& st : steps) {
        if (st.add.w || st.add.h) KESTRO_HL_SetDirtyRect(s, st.add.x, st.add.y, st.add.w, st.add.h);
        KESTRO_HLG_Draw(s);
        EXPECT_EQ(Reported(s), st.want) << st.what;
    }

    // Something reported dirty without an area draws nothing and reports nothing.
    s->SetDirty(1);
    KESTRO_HLG_Draw(s);
    EXPECT_EQ(Reported(s), (Rect{0, 0, 0, 0}));
}

TEST_F(Library, ClearTouchesOnlyTheDirtyArea) {
    const int w = 16, h = 12, pitch = w * 4 + 8; // rows with padding
    std::vector<uint8_t> pixels(h * pitch, 0xAB);
    QVX_Graphics* s = KESTRO_CreateGraphics(pixels.data(), w, h, 4, pitch, 1);
    ASSERT_NE(s, nullptr);
    // First tick: the whole surface in the default clear colour.
    KESTRO_HLG_Draw(s);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ASSERT_EQ(std::memcmp(&pixels[y * pitch + x * 4], "\0\0\0\xff", 4), 0);
    for (int y = 0; y < h; y++) EXPECT_EQ(pixels[y * pitch + w * 4], 0xAB); // padding kept

    // Canaries everywhere, then a clear of (3, 2) - (9, 7).
    std::fill(pixels.begin(), pixels.end(), 0xCD);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            s->MaskRow(y)[x] = {77, 5};
            s->ShadowRow(y)[x] = {3, 99, 1};
        }
    KESTRO_HLG_SetClearColor(s, 10, 20, 30, 40);
    KESTRO_HL_SetDirtyRect(s, 3, 2, 6, 5);
    KESTRO_HLG_Draw(s);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
            const uint8_t* p = &pixels[y * pitch + x * 4];
            if (inside) {
                EXPECT_EQ(std::memcmp(p, "\x1e\x14\x0a\x28", 4), 0) << x << "," << y;
                EXPECT_EQ(s->MaskRow(y)[x].alpha, 0);
                EXPECT_EQ(s->MaskRow(y)[x].id, 0);
                EXPECT_EQ(s->ShadowRow(y)[x].layer, 0);
                EXPECT_EQ(s->ShadowRow(y)[x].alpha, 0);
            } else {
                EXPECT_EQ(std::memcmp(p, "\xcd\xcd\xcd\xcd", 4), 0) << x << "," << y;
                EXPECT_EQ(s->MaskRow(y)[x].alpha, 77);
                EXPECT_EQ(s->ShadowRow(y)[x].alpha, 99);
            }
        }
    }

    // Out-of-range clear colours are held to 0..255, not cut to their low byte.
    KESTRO_HLG_SetClearColor(s, 300, -5, 256, 1000);
    KESTRO_HL_SetDirtyRect(s, 0, 0, 1, 1);
    KESTRO_HLG_Draw(s);
    EXPECT_EQ(std::memcmp(&pixels[0], "\xff\x00\xff\xff", 4), 0);
    pixels[0] = 0xCD;

    KESTRO_ReleaseGraphics(s); // the host buffer stays the host's
    EXPECT_EQ(pixels[0], 0xCD);
}

// Whole rows that meet in memory are cleared as one block, other areas row by row: each way
// writes exactly the area's pixels and cells, never a neighbour, the row padding or past the end.
TEST_F(Library, ClearWritesExactlyTheArea) {
    const int w = 21, h = 7; // 147 pixels: not a whole number of 16-pixel stores
    struct Case {
        const char* what;
        int pitch;
        Rect shrunk; // the size after a shrink (w, h), {0, 0, 0, 0}: none
        Rect area;
    } cases[] = {
        {"whole surface", w * 4, {}, {0, 0, w, h}},
        {"whole rows in the middle", w * 4, {}, {0, 2, w, 3}},
        {"whole rows, padded pitch", w * 4 + 12, {}, {0, 1, w, 5}},
        {"part rows", w * 4, {}, {5, 1, 13, 4}},
        {"one pixel at the end", w * 4, {}, {w - 1, h - 1, 1, 1}},
        {"whole rows of a shrunk surface", w * 4, {0, 0, 13, 5}, {0, 1, 13, 3}},
    };
    const QVX_MASKCELL maskCanary{77, 5};
    const QVX_SHADOWCELL shadowCanary{3, 99, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> pixels(h * c.pitch + 16);
        QVX_Graphics* s = KESTRO_CreateGraphics(pixels.data(), w, h, 4, c.pitch, 1);
        ASSERT_NE(s, nullptr);
        KESTRO_HLG_Draw(s);
        if (c.shrunk.w) KESTRO_ResizeGraphics(s, c.shrunk.w, c.shrunk.h);
        std::fill(pixels.begin(), pixels.end(), 0xCD);
        const int cellsWide = s->maskPitch / 4; // every cell of the buffers, as allocated
        for (int y = 0; y < h; y++)
            for (int x = 0; x < cellsWide; x++) {
                s->MaskRow(y)[x] = maskCanary;
                s->ShadowRow(y)[x] = shadowCanary;
            }
        KESTRO_HLG_SetClearColor(s, 10, 20, 30, 40);
        KESTRO_HL_SetDirtyRect(s, c.area.x, c.area.y, c.area.w, c.area.h);
        KESTRO_HLG_Draw(s);
        EXPECT_EQ(Reported(s), c.area);

        auto inside = [&](int x, int y) {
            return x >= c.area.x && x < c.area.x + c.area.w && y >= c.area.y &&
                   y < c.area.y + c.area.h;
        };
        const uint8_t cleared[4] = {30, 20, 10, 40};
        for (size_t i = 0; i < pixels.size(); i++) {
            int y = static_cast<int>(i / c.pitch), x = static_cast<int>(i % c.pitch) / 4;
            bool in = y < h && x < w && inside(x, y);
            ASSERT_EQ(pixels[i], in ? cleared[i % 4] : 0xCD) << "byte " << i;
        }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < cellsWide; x++) {
                QVX_MASKCELL m = inside(x, y) ? QVX_MASKCELL{} : maskCanary;
                QVX_SHADOWCELL sh = inside(x, y) ? QVX_SHADOWCELL{} : shadowCanary;
                ASSERT_EQ(std::memcmp(&s->MaskRow(y)[x], &m, sizeof m), 0) << x << "," << y;
                ASSERT_EQ(std::memcmp(&s->ShadowRow(y)[x], &sh, sizeof sh), 0) << x << "," << y;
            }
        KESTRO_ReleaseGraphics(s);
    }
}

TEST_F(Library, SurfaceSlotsAndArguments) {
    struct Case {
        const char* what;
        int w, h, bpp, pitch, slot;
    } refused[] = {
        {"slot 5", 10, 10, 4, 40, 5},          {"slot -1", 10, 10, 4, 40, -1},
        {"zero width", 0, 10, 4, 40, 2},       {"negative height", 10, -1, 4, 40, 2},
        {"3 bytes a pixel", 10, 10, 3, 40, 2}, {"pitch below a row", 10, 10, 4, 39, 2},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(KESTRO_CreateGraphics(nullptr, c.w, c.h, c.bpp, c.pitch, c.slot), nullptr)
            << c.what;
        EXPECT_EQ(KESTRO_GetSurface(2), nullptr) << c.what;
    }
    QVX_Graphics* a = KESTRO_CreateGraphics(nullptr, 10, 10, 4, 40, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ownsPixels, 1);
    EXPECT_EQ(KESTRO_CreateGraphics(nullptr, 99, 99, 4, 396, 0), a);
    EXPECT_EQ(a->width, 10);
    KESTRO_ReleaseGraphics(a);
    EXPECT_EQ(KESTRO_GetSurface(0), nullptr);
    KESTRO_ReleaseGraphics(a); // no longer in the table: nothing

    QVX_Graphics* b = KESTRO_CreateGraphics(nullptr, 10, 10, 4, 40, 4);
    EXPECT_EQ(KESTRO_HLG_SetHDC(b, 1234), b);
    EXPECT_EQ(KESTRO_HLG_GetHDC(b), 1234);
    EXPECT_EQ(KESTRO_HLG_GetHDC(nullptr), 0);
    // A reset puts the paint matrix of bitmap fills back to identity, projective part included.
    FLASH_MATRIX& paint = b->raster->paintMatrix;
    paint.a = 3 << 16;
    paint.tx = 77;
    paint.projective = 1;
    paint.m[6] = 0.5;
    KESTRO_ResetGraphics(b);
    EXPECT_EQ(paint.a, 65536);
    EXPECT_EQ(paint.tx, 0);
    EXPECT_EQ(paint.projective, 0);
    EXPECT_EQ(paint.m[6], 0.0);
    // Null surfaces do nothing.
    KESTRO_HLG_Draw(nullptr);
    KESTRO_HL_SetDirtyRect(nullptr, 0, 0, 1, 1);
    KESTRO_ResetGraphics(nullptr);
    EXPECT_EQ(KESTRO_ResizeGraphics(nullptr, 5, 5), nullptr);
}

TEST_F(Library, ResizeNeverLetsAWriteLeaveABuffer) {
    // Own buffer: grows, keeps its rows, and the next full clear stays inside.
    QVX_Graphics* own = KESTRO_CreateGraphics(nullptr, 8, 8, 4, 32, 0);
    KESTRO_HLG_SetClearColor(own, 1, 2, 3, 4);
    KESTRO_HLG_Draw(own);
    EXPECT_EQ(KESTRO_ResizeGraphics(own, 40, 30), own);
    EXPECT_EQ(own->width, 40);
    EXPECT_GE(own->pitch, 160);
    EXPECT_EQ(own->pixels[0], 3); // the old top-left pixel moved along
    KESTRO_HL_SetDirtyRect(own, 0, 0, 40, 30);
    KESTRO_HLG_Draw(own);
    EXPECT_EQ(Reported(own), (Rect{0, 0, 40, 30}));
    EXPECT_EQ(own->pixels[29 * own->pitch + 39 * 4 + 3], 4);

    // Host buffer: room in the pitch can be used, growth beyond it is refused.
    const int pitch = 20 * 4;
    std::vector<uint8_t> host(10 * pitch);
    QVX_Graphics* s = KESTRO_CreateGraphics(host.data(), 10, 10, 4, pitch, 1);
    KESTRO_ResizeGraphics(s, 20, 10);
    EXPECT_EQ(s->width, 20);
    KESTRO_ResizeGraphics(s, 21, 10);
    EXPECT_EQ(s->width, 20);
    KESTRO_ResizeGraphics(s, 20, 11);
    EXPECT_EQ(s->height, 10);
    KESTRO_ResizeGraphics(s, 5, 4); // shrinking keeps the buffers
    EXPECT_EQ(s->width, 5);
    KESTRO_ResizeGraphics(s, 20, 10);
    KESTRO_HL_SetDirtyRect(s, 0, 0, 20, 10);
    KESTRO_HLG_Draw(s);
    EXPECT_EQ(Reported(s), (Rect{0, 0, 20, 10}));
}

TEST(Device, ConstructionState) {
    QVX_Graphics g;
    EXPECT_EQ(g.IsDirty(), 1);
    EXPECT_EQ(g.clearColor.a, 255);
    EXPECT_EQ(g.projection.is3d, 1);
    EXPECT_EQ(g.projection.m[0], 158217);
    EXPECT_EQ(g.projection.m[14], -72817);
    EXPECT_EQ(g.projection.m[15], 65536);
    EXPECT_EQ(g.view.m[14], 78643);
    // Averaging tables: entry k of table n is k / (n x n).
    EXPECT_EQ(g.averaging[0], nullptr);
    EXPECT_EQ(g.averaging[2][9 * 255 + 8], 255);
    EXPECT_EQ(g.averaging[5][36 * 256 - 1], 255);
    EXPECT_EQ(g.averaging[1][7], 1);
}
