// SWF movies from any bytes: load, play a few frames into a small surface, draw the display
// list as it stands and classify it for scale-9, as the SWF graphics item does; then play the
// same bytes in action mode, driving a container's children named "a" and "b".
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestro/bframe.h"
#include "render/raster.h"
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

    KESTRO_BFRAME owner;
    owner.AddFrame(0, "a", 0, 0, 10, 10, 100);
    owner.AddFrame(0, "b", 0, 0, 10, 10, 100);
    CFlashScene action;
    action.Load(data, size, 0);
    action.parser.SetOwner(&owner);
    for (int i = 0; i < 3; i++) action.parser.PlayFrame(nullptr, nullptr, nullptr);
    return 0;
}
