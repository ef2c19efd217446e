// A root container on its own small surface, with pictures the root owns, drawn a tick at a
// time; and the comparison of a drawn surface with a small golden PNG in tests/data.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kestro/bframe.h"
#include "kestro/frame.h"
#include "png_writer.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"

struct Tree {
    QVX_Graphics surface; // declared first: the tree goes before its surface
    KESTRO_BFRAME root;
    int w, h;

    Tree(int width, int height, int r = 0, int g = 0, int b = 0) : w(width), h(height) {
        surface.CreateSurface(nullptr, w, h, 4, w * 4);
        surface.SetClearColor(r, g, b, 255);
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(float(w), float(h));
        surface.root = &root;
    }
    ~Tree() { surface.root = nullptr; }

    // A picture of w x h in one R, G, B, A colour; the root owns it.
    QVX_Graphics_BMPAItem* Solid(int pw, int ph, uint32_t rgba) {
        return Picture(pw, ph, [rgba](int, int) { return rgba; });
    }
    template <class F> QVX_Graphics_BMPAItem* Picture(int pw, int ph, F f) {
        auto* b = new QVX_Graphics_BMPAItem;
        b->CreatePixels(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                uint32_t c = f(x, y);
                uint8_t* p = b->pixels + size_t(y) * b->stride + x * 4;
                p[0] = uint8_t(c >> 24);
                p[1] = uint8_t(c >> 16);
                p[2] = uint8_t(c >> 8);
                p[3] = uint8_t(c);
            }
        root.AddGraphicsItem(b);
        return b;
    }
    // A frame showing the picture at its top-left corner.
    KESTRO_FRAME* Show(KESTRO_BFRAME* parent, const char* name, QVX_Graphics_BMPAItem* picture,
                       int x, int y) {
        KESTRO_FRAME* f = parent->AddFrame(0, name, x, y, picture->width, picture->height, 100);
        f->AddFrameItem(picture, nullptr, 0, 0, 0, 1, 1, 1);
        return f;
    }
    void Tick() { surface.Draw(); }
    const uint8_t* Px(int x, int y) const { return surface.pixels + (size_t(y) * w + x) * 4; }
    std::vector<uint8_t> Pixels() const {
        return std::vector<uint8_t>(surface.pixels, surface.pixels + size_t(w) * h * 4);
    }
};

// The surface's B, G, R, A bytes from 8-bit RGBA PNG files (written by KestroWriteSurfacePng).
inline std::vector<uint8_t> ReadSurfacePng(const std::string& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    w = int(image.width);
    h = int(image.height);
    return out;
}

// Compares the tree's surface with tests/data/<name>.png exactly. On a difference (or a missing
// golden) the drawn surface is written to the build's tests/out/<name>.png for a person to look
// at; with KESTRO_UPDATE_GOLDENS set it becomes the new golden instead.
inline ::testing::AssertionResult MatchesGolden(const Tree& t, const std::string& name) {
    std::string golden = std::string(KESTRO_TEST_DATA) + "/" + name + ".png";
    std::vector<uint8_t> got = t.Pixels();
    if (std::getenv("KESTRO_UPDATE_GOLDENS")) {
        KestroWriteSurfacePng(golden, got, t.w, t.h);
        return ::testing::AssertionSuccess();
    }
    int gw = 0, gh = 0;
    std::vector<uint8_t> want = ReadSurfacePng(golden, gw, gh);
    if (gw == t.w && gh == t.h && want == got) return ::testing::AssertionSuccess();
    std::filesystem::create_directories(KESTRO_TEST_OUT);
    std::string out = std::string(KESTRO_TEST_OUT) + "/" + name + ".png";
    KestroWriteSurfacePng(out, got, t.w, t.h);
    size_t differ = 0;
    for (size_t i = 0; i + 3 < want.size() && i + 3 < got.size(); i += 4)
        differ += std::memcmp(&want[i], &got[i], 4) != 0;
    return ::testing::AssertionFailure()
           << name << ": "
           << (want.empty() ? "no golden" : std::to_string(differ) + " pixels differ")
           << "; drawn surface written to " << out;
}
