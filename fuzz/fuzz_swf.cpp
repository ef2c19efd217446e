// SWF movies from any bytes: load, play a few frames into a small surface, draw the display
// list as it stands and classify it for scale-9; draw the bytes as a SWF graphics item through
// a device (plainly, as scale-9 in 2D and in 3D, bitmap fills included); then play the same
// bytes in action mode, driving a container's children named "a" and "b".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestro/bframe.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "swf/gitem_swf.h"
#include "swf/swf_parser.h"

namespace {

struct Surface {
    static constexpr int kSize = 64;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kSize * kSize * 4);
    std::vector<QVX_MASKCELL> mask = std::vector<QVX_MASKCELL>(kSize * kSize);
    std::vector<QVX_SHADOWCELL> shadow = std::vector<QVX_SHADOWCELL>(kSize * kSize);
    QVX_RASTER_TARGET target;
    QVX_Raster raster;

    Surface() {
        target.pixels = pixels.data();
        target.pitch = kSize * 4;
        target.width = target.height = kSize;
        target.mask = mask.data();
        target.maskPitch = kSize * int(sizeof(QVX_MASKCELL));
        target.shadow = shadow.data();
        target.shadowPitch = kSize * int(sizeof(QVX_SHADOWCELL));
        target.dirtyRight = target.dirtyBottom = kSize;
        raster.Attach(&target);
    }
};

// The item drawn by three entries of one draw list: at the origin, scaled as scale-9 in 2D, and
// tilted in 3D as scale-9.
void DrawAsItem(const uint8_t* data, size_t size) {
    static QVX_Graphics device; // one device, as a host keeps one
    static bool bound = [] {
        KESTRO_Set3DLookat(32, 32, -800);
        return device.CreateSurface(nullptr, Surface::kSize, Surface::kSize, 4,
                                    Surface::kSize * 4) != 0;
    }();
    if (!bound) return;
    QVX_Graphics_SwfItem item;
    item.param = size & 1;
    item.bytes.assign(data, data + size);
    item.LoadBytes();
    VX_RECT_INT grid(4, 4, 20, 20);
    item.CreateScale9(&grid);

    QVX_MATRIX_FIXED plain, scaled, tilted;
    scaled.makeMatrix(3 << 16, 2 << 16, 3 << 16, 1 << 15, 15 << 16);
    tilted.makeMatrix_3d(8 << 16, 8 << 16, -800 << 16, 65536, 65536, 65536, 30 << 16, 40 << 16, 0);
    device.SetAllDirty();
    device.ClipDirtyRect();
    device.ClearRect(0, 0, 0, 0);
    device.ResetDrawList();
    for (const QVX_MATRIX_FIXED* m : {&plain, &scaled, &tilted}) {
        QVX_DRAWITEM* e = device.NewDrawItem();
        e->Reset();
        e->item = &item;
        e->matrix = *m;
        e->cxform = FLASH_CXFORM();
        e->source.Set(0, 0, item.width, item.height);
        e->bound = VX_RECT_INT(0, 0, Surface::kSize, Surface::kSize);
        e->useScale9 = m != &plain;
        device.drawList.push_back(e);
    }
    device.ExecuteDrawList();
    device.ResetDrawList();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Surface surface; // one raster, as a device keeps one
    CFlashScene scene;
    scene.Load(data, size, size & 1);
    FLASH_MATRIX twips;
    QVX_Raster::SetTwipsMatrix(0, 0, twips);
    FLASH_CXFORM cx;
    for (int i = 0; i < 3; i++) {
        surface.raster.globalAlpha = 256;
        scene.parser.PlayFrame(i == 1 ? nullptr : &surface.raster, &twips, &cx);
    }
    scene.parser.DrawDisplayList(&surface.raster, &twips, &cx);
    VX_RECT_INT grid(10 * 256, 10 * 256, 90 * 256, 30 * 256);
    scene.parser.ClassifyDisplayList9(grid, twips);
    DrawAsItem(data, size);

    KESTRO_BFRAME owner;
    owner.AddFrame(0, "a", 0, 0, 10, 10, 100);
    owner.AddFrame(0, "b", 0, 0, 10, 10, 100);
    CFlashScene action;
    action.Load(data, size, 0);
    action.parser.SetOwner(&owner);
    for (int i = 0; i < 3; i++) action.parser.PlayFrame(nullptr, nullptr, nullptr);
    return 0;
}
