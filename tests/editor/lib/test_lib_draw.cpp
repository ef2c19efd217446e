// A skin and a layout library made through the editor's model, imported and drawn by the shared
// library as any host would: the exporter writes the files, this host links only libkestro.so
// and its public headers, binds the slots by name and compares the drawn pixels with the source.
#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <kestro/kestro.h>

#include "lib_pattern.h"
#include "png_writer.h"

// The exporter is started with this process's environment through posix_spawn.
extern char** environ;

namespace {

constexpr int kW = 64, kH = 48;
// The colour the surface is cleared to. IsClear compares against it to show that nothing was drawn
// at a pixel.
constexpr int kClear[3] = {1, 2, 3}; // r, g, b

// Runs the exporter into a fresh folder; empty when it fails.
std::string ExportedFolder() {
    // mkdtemp swaps the trailing six X's in place for unique characters and creates the folder, so
    // the string's buffer must be writable and end in exactly those X's.
    std::string folder = std::filesystem::temp_directory_path() / "kestro_libdraw_XXXXXX";
    if (!mkdtemp(folder.data())) return std::string();
    std::string program = KESTRO_EDITOR_LIB_EXPORTER;
    // posix_spawn needs a null-terminated argv. The single folder argument matches the exporter's
    // check for argc == 2.
    char* argv[] = {program.data(), folder.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return std::string();
    int status = 0;
    // Only a normal exit with status 0 counts as success. The exporter returns 1 when nothing was
    // written and 2 on a bad command line.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string();
    return folder;
}

class LibraryDraw : public ::testing::Test {
protected:
    std::string folder;
    // Four bytes a pixel with a stride of kW * 4, the same figures passed to
    // KESTRO_CreateGraphics. At reads them back in B, G, R, A order.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kW * kH * 4, 0);
    QVX_Graphics* surface = nullptr;
    KESTRO_BFRAME* root = nullptr;

    void SetUp() override {
        folder = ExportedFolder();
        // A fatal assert here skips the test body, but gtest still calls TearDown. That is why
        // TearDown checks root, surface and folder before releasing each.
        ASSERT_FALSE(folder.empty()) << "the exporter wrote nothing";
        KESTRO_Init();
        surface = KESTRO_CreateGraphics(pixels.data(), kW, kH, 4, kW * 4, 0);
        ASSERT_NE(surface, nullptr);
        KESTRO_HLG_SetClearColor(surface, kClear[0], kClear[1], kClear[2], 255);
        root = new KESTRO_BFRAME;
        root->InitBFrame(root, nullptr, surface, 0);
        root->SetFrameSize(kW, kH);
        // Registering and attaching the root lets KESTRO_HLG_Draw(surface) paint the root's frames
        // into pixels.
        KESTRO_HL_RegisterRootBFrame(root);
        KESTRO_HLG_AttachToRootBFrame(root, surface);
    }
    void TearDown() override {
        if (root) KESTRO_HL_ReleaseRootBFrame(root);
        if (surface) KESTRO_ReleaseGraphics(surface);
        KESTRO_Release();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::string Path(const char* name) const { return folder + "/" + name; }

    // The surface's pixel as R, G, B, A.
    std::vector<int> At(int x, int y) const {
        // For (2, 1) the index is (1 * 64 + 2) * 4 = 264. Bytes 266, 265, 264 and 267 are returned
        // so the result reads R, G, B, A like libdraw::Pixel.
        const uint8_t* p = &pixels[static_cast<size_t>(y * kW + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }
    // Counts the pixels of the w x h area at (x, y) that differ from the picture at (sx, sy).
    int Mismatches(int x, int y, int sx, int sy, int w, int h) const {
        int bad = 0;
        for (int row = 0; row < h; row++) {
            for (int col = 0; col < w; col++) {
                uint8_t src[4];
                libdraw::Pixel(sx + col, sy + row, src);
                if (At(x + col, y + row) != std::vector<int>{src[0], src[1], src[2], src[3]}) bad++;
            }
        }
        return bad;
    }
    bool IsClear(int x, int y) const {
        return At(x, y) == std::vector<int>{kClear[0], kClear[1], kClear[2], 255};
    }
    void WriteSurface(const char* name) const {
        std::filesystem::create_directories(KESTRO_TEST_OUT);
        KestroWriteSurfacePng(std::string(KESTRO_TEST_OUT) + "/" + name, pixels, kW, kH);
    }
};

} // namespace

TEST_F(LibraryDraw, AnImportedSkinShowsEachRectangleCutFromThePicture) {
    ASSERT_EQ(KESTRO_ImportSkin(0, Path(libdraw::kSkinFile).c_str()), 0);
    KESTRO_SetSkinToSkinSlot(0, libdraw::kSkinName, 0);
    struct Placed {
        const libdraw::Rect& rect;
        int x, y;
    };
    // The two placements share column 40 but not rows. "btn" covers rows 2..9 and "edge" covers
    // rows 20..25, so each one's clear-pixel checks land outside the other.
    const Placed placed[] = {{libdraw::kRects[0], 40, 2}, {libdraw::kRects[1], 40, 20}};
    for (const Placed& p : placed) {
        // The reported size must be the cropped one. "edge" spans left 18 to right 40 on a 24-wide
        // picture, giving 24 - 18 = 6, and top 10 to bottom 40 on a 16-high one, giving 6.
        void* item = KESTRO_GetGitemFromSinSlot(0, 0, p.rect.name);
        ASSERT_NE(item, nullptr) << p.rect.name;
        int w = 0, h = 0;
        KESTRO_GetGItemWH(item, &w, &h);
        EXPECT_EQ(w, p.rect.width) << p.rect.name;
        EXPECT_EQ(h, p.rect.height) << p.rect.name;
        KESTRO_FRAME* f = root->AddFrame(0, p.rect.name, p.x, p.y, w, h, 100);
        ASSERT_NE(f, nullptr);
        // The frame item has no graphic of its own. SetSkinInfo names the rectangle it shows
        // through skin slot 0, and UpdateSkin applies it.
        KESTRO_FRAME_ITEM* fi = f->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1);
        ASSERT_NE(fi, nullptr);
        fi->SetSkinInfo(1, 0, p.rect.name);
        f->UpdateSkin();
    }
    EXPECT_EQ(KESTRO_GetGitemFromSinSlot(0, 0, "missing"), nullptr);
    for (int i = 0; i < 2; i++) KESTRO_HLG_Draw(surface);

    bool exact = true;
    for (const Placed& p : placed) {
        int bad = Mismatches(p.x, p.y, p.rect.left, p.rect.top, p.rect.width, p.rect.height);
        EXPECT_EQ(bad, 0) << p.rect.name;
        // Nothing beyond the crop.
        EXPECT_TRUE(IsClear(p.x + p.rect.width, p.y)) << p.rect.name;
        EXPECT_TRUE(IsClear(p.x, p.y + p.rect.height)) << p.rect.name;
        exact = exact && bad == 0;
    }
    // The surface is written out as a PNG only when some pixel differs, so a failing run can be
    // inspected.
    if (!exact) WriteSurface("libdraw_skin.png");
}

TEST_F(LibraryDraw, AnImportedLayoutBuildsItsFramesWithTheSkinsPicture) {
    ASSERT_EQ(KESTRO_ImportSkin(0, Path(libdraw::kSkinFile).c_str()), 0);
    KESTRO_SetSkinToSkinSlot(0, libdraw::kSkinName, 0);
    ASSERT_EQ(KESTRO_ImportLayout(0, Path(libdraw::kLayoutFile).c_str()), 0);
    KESTRO_SetLayoutToLayoutSlot(0, libdraw::kSetName, 1);

    constexpr int kPanelX = 0, kPanelY = 20;
    auto* panel = new KESTRO_BFRAME;
    ASSERT_NE(root->AddCustomFrame(0, "panel", kPanelX, kPanelY, 100, 60, 100, panel, -1), nullptr);
    panel->InitBFrame(panel, root, surface, 0);
    panel->SetLayout(1, 1, const_cast<char*>(libdraw::kLayoutName));
    // SetLayout must have built the layout's "face" frame inside the panel before anything is
    // drawn.
    ASSERT_NE(panel->GetChildFrame(libdraw::kFaceName), nullptr);
    for (int i = 0; i < 2; i++) KESTRO_HLG_Draw(surface);

    const libdraw::Rect& btn = libdraw::kRects[0];
    // "face" lands at (0 + 5, 20 + 6) = (5, 26). It is compared with the picture from (4, 2) for
    // 12 x 8 pixels.
    int x = kPanelX + libdraw::kFaceX, y = kPanelY + libdraw::kFaceY;
    int bad = Mismatches(x, y, btn.left, btn.top, btn.width, btn.height);
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(IsClear(x - 1, y));
    // Pixel (4, 26) left of "face" and pixel (17, 33) right of its last row must both be clear.
    EXPECT_TRUE(IsClear(x + btn.width, y + btn.height - 1));
    if (bad) WriteSurface("libdraw_layout.png");

    // A layout name the set does not hold builds nothing.
    auto* other = new KESTRO_BFRAME;
    ASSERT_NE(root->AddCustomFrame(0, "other", 0, 0, 10, 10, 100, other, -1), nullptr);
    other->InitBFrame(other, root, surface, 0);
    other->SetLayout(1, 1, const_cast<char*>("missing"));
    EXPECT_EQ(other->GetChildFrame(libdraw::kFaceName), nullptr);
}
