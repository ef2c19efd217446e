// The bitmap demo scene; every picture is drawn here in code.
#include "demo_scene.h"

#include <cmath>
#include <vector>

#include "png_writer.h"

namespace {

using Pixels = std::vector<unsigned char>;

// A host picture of w x h in B, G, R, A from a function of the pixel giving R, G, B, A.
template <class F> Pixels Paint(int w, int h, F f) {
    Pixels px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char rgba[4];
            f(x, y, rgba);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = rgba[2];
            p[1] = rgba[1];
            p[2] = rgba[0];
            p[3] = rgba[3];
        }
    return px;
}

void* HostItem(const Pixels& px, int w, int h) {
    return KESTRO_Create24BMPBUFItem(px.data(), 4, w * 4, w, h);
}

unsigned char Byte(double v) {
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// A soft disc, encoded as an RGBA PNG in memory and decoded by the library.
void* DiscPng(int size) {
    Pixels rgba(static_cast<size_t>(size) * size * 4);
    double c = size / 2.0;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
            unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Byte(255 - 90 * d);
            p[1] = Byte(120 + 100 * (1.0 * y / size));
            p[2] = Byte(60 + 180 * (1.0 * x / size));
            p[3] = Byte(d < 0.7 ? 255 : 255 * (1 - d) / 0.3);
        }
    std::vector<unsigned char> png = KestroEncodePng(rgba, size, size);
    if (png.empty()) return nullptr;
    return KESTRO_CreatePNGItemFromMem(png.data(), static_cast<int>(png.size()));
}

// A tile with a light frame around a diagonal gradient.
void* Tile(int w, int h) {
    return HostItem(Paint(w, h,
                          [w, h](int x, int y, unsigned char* c) {
                              bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                              c[0] = edge ? 240 : Byte(40 + 200.0 * x / w);
                              c[1] = edge ? 240 : Byte(200 - 150.0 * y / h);
                              c[2] = edge ? 250 : Byte(120 + 100.0 * (x + y) / (w + h));
                              c[3] = 255;
                          }),
                    w, h);
}

// A 24 x 24 panel for the nine-grid: 6-pixel rounded border around a translucent centre.
void* Panel() {
    return HostItem(Paint(24, 24,
                          [](int x, int y, unsigned char* c) {
                              int dx = x < 6 ? 6 - x : x >= 18 ? x - 17 : 0;
                              int dy = y < 6 ? 6 - y : y >= 18 ? y - 17 : 0;
                              double r = std::hypot(dx, dy);
                              bool border = x < 6 || y < 6 || x >= 18 || y >= 18;
                              c[0] = border ? 50 : 170;
                              c[1] = border ? 90 : 210;
                              c[2] = border ? 170 : 250;
                              c[3] = r > 6 ? 0 : border ? 255 : 200;
                          }),
                    24, 24);
}

void* Checker(int w, int h) {
    return HostItem(Paint(w, h,
                          [](int x, int y, unsigned char* c) {
                              unsigned char v = ((x / 10 + y / 10) & 1) ? 70 : 90;
                              c[0] = c[1] = v;
                              c[2] = static_cast<unsigned char>(v + 12);
                              c[3] = 255;
                          }),
                    w, h);
}

KESTRO_FRAME* Show(KESTRO_BFRAME* parent, const char* name, void* item, int x, int y, int w, int h,
                   float sx = 1, float sy = 1, int angle = 0) {
    KESTRO_FRAME* f = parent->AddFrame(0, name, x, y, w, h, 100);
    f->AddFrameItem(item, nullptr, 0, 0, angle, sx, sy, 1);
    return f;
}

} // namespace

KestroDemoScene KestroBuildDemoScene(QVX_Graphics* surface, int width, int height) {
    KestroDemoScene scene;
    KESTRO_BFRAME* root = new KESTRO_BFRAME;
    scene.root = root;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(static_cast<float>(width), static_cast<float>(height));
    void* checker = Checker(width, height);
    void* disc = DiscPng(64);
    void* tile = Tile(64, 40);
    void* panel = Panel();
    for (void* item : {checker, disc, tile, panel}) root->AddGraphicsItem(item);

    Show(root, "backdrop", checker, 0, 0, width, height);
    // The PNG at half alpha, and again with its red taken out and its blue doubled.
    Show(root, "ghost", disc, 10, 10, 64, 64)->AlphaTo(50);
    Show(root, "tinted", disc, 236, 12, 64, 64)->SetColorTrans(100, 0, 100, 200, 0, 0, 40, 0);
    // Turned by 25 degrees and scaled by 1.4.
    Show(root, "turned", tile, 112, 34, 90, 84, 1.4f, 1.4f, 25);

    // One panel stretched to three sizes; the borders keep their 6 pixels.
    const struct {
        const char* name;
        int x, y;
        float sx, sy;
    } panels[] = {{"panel_wide", 8, 96, 3.5f, 1.25f},
                  {"panel_tall", 100, 96, 1.5f, 3.5f},
                  {"panel_big", 8, 134, 3.6f, 4.0f}};
    VX_RECT_INT grid(6, 6, 18, 18);
    for (const auto& p : panels) {
        KESTRO_FRAME* f = Show(root, p.name, panel, p.x, p.y, 24, 24, p.sx, p.sy);
        KESTRO_FRAME_ITEM* item = f->GetFrameItemByIndex(0);
        item->SetUseScale9(1);
        item->SetScale9Rect(&grid);
        f->SetIsTransform(1);
    }

    // A container turned by 8 degrees clips its turned child to its 84 x 64 rectangle.
    KESTRO_BFRAME* window = new KESTRO_BFRAME;
    root->AddCustomFrame(0, "window", 146, 98, 84, 64, 100, window, -1);
    window->SetClip(1, 0, 0, 84, 64);
    window->RotateTo(0, 0, 8);
    KESTRO_FRAME_ITEM* back = window->AddFrameItem(panel, nullptr, 0, 0, 0, 3.5f, 64.0f / 24, 1);
    back->SetUseScale9(1);
    back->SetScale9Rect(&grid);
    Show(window, "window_child", tile, 20, 8, 64, 40, 1.3f, 1.3f, -20);

    // A card with a blurred shadow.
    scene.card = Show(root, "card", tile, 246, 96, 64, 40, 1, 1);
    scene.card->SetBmpEffect(1, 4, 5, 6, 0, 0, 0, 170);

    // A star-shaped mask over the sibling after it.
    KESTRO_FRAMEMASK* mask = new KESTRO_FRAMEMASK;
    root->AddCustomFrame(0, "star", 150, 166, 72, 72, 100, mask, -1);
    mask->maskKind = 3;
    mask->maskCount = 1;
    for (int i = 0; i < 10; i++) {
        double a = i * 3.14159265358979 / 5 - 3.14159265358979 / 2, r = i % 2 ? 14 : 35;
        mask->AddMaskPt(36 + r * std::cos(a), 36 + r * std::sin(a));
    }
    Show(root, "starred", tile, 150, 166, 72, 72, 72.0f / 64, 72.0f / 40);
    Show(root, "unmasked", disc, 246, 166, 64, 64, 1.1f, 1.1f);
    return scene;
}
