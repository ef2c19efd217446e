/*
 * Prepares colours for the span routines by clamping channels, packing the pixel and picking the
 * alpha row of the raster's union table. Also applies and chains SWF colour transforms in 8.8
 * fixed point, and packs a gradient's ramp. ApplyColorTransform overwrites the base channels, so
 * Prepare has to run again afterwards to refresh pixel and unionRow.
 */
#include "render/paint.h"

#include <algorithm>
#include <cstring>

#include "render/raster.h"

namespace {

int16_t Clamp255(int32_t v) {
    return static_cast<int16_t>(std::clamp(v, 0, 255));
}

} // namespace

void FLASH_COLOR::Prepare(QVX_Raster* raster) {
    int16_t a = Clamp255(alpha);
    // Each alpha has a row of 256 entries. Example: alpha 128 starts at entry 32768.
    unionRow = raster->unionTable + a * 256;
    raster->currentUnionRow = unionRow;
    pixel[0] = static_cast<uint8_t>(Clamp255(b));
    pixel[1] = static_cast<uint8_t>(Clamp255(g));
    pixel[2] = static_cast<uint8_t>(Clamp255(r));
    pixel[3] = static_cast<uint8_t>(a);
}

void FLASH_COLOR::ApplyColorTransform(const FLASH_CXFORM& cx) {
    auto apply = [&cx](int32_t c, int32_t mult, int32_t add) -> int16_t {
        // The multiply comes before the add, and the clamp comes last. Example: mult 128, c 200
        // gives 100; add 20 gives 120.
        if (cx.hasMult) c = (mult * c) >> 8;
        if (cx.hasAdd) c += add;
        return Clamp255(c);
    };
    r = baseR = apply(baseR, cx.multR, cx.addR);
    g = baseG = apply(baseG, cx.multG, cx.addG);
    b = baseB = apply(baseB, cx.multB, cx.addB);
    alpha = apply(alpha, cx.multA, cx.addA);
    rgb = static_cast<uint32_t>(r) + (static_cast<uint32_t>(g) << 8) +
          (static_cast<uint32_t>(b) << 16);
}

void FLASH_CXFORM::Concat(const FLASH_CXFORM& other) {
    int16_t* mults[4] = {&multR, &multG, &multB, &multA};
    int16_t* adds[4] = {&addR, &addG, &addB, &addA};
    const int16_t otherMult[4] = {other.multR, other.multG, other.multB, other.multA};
    const int16_t otherAdd[4] = {other.addR, other.addG, other.addB, other.addA};
    for (int i = 0; i < 4; ++i) {
        *adds[i] = static_cast<int16_t>(((*adds[i] * otherMult[i]) >> 8) + otherAdd[i]);
        *mults[i] = static_cast<int16_t>((*mults[i] * otherMult[i]) >> 8);
        if (*mults[i] != 256) hasMult = 1;
        if (*adds[i] != 0) hasAdd = 1;
    }
}

void FLASH_GRADIENT::PrepareRamp(QVX_Raster* raster) {
    for (FLASH_COLOR& c : ramp) c.Prepare(raster);
    // The ramp counts as opaque only when it has all 257 entries and every copied alpha is 255.
    opaqueRamp = ramp.size() == KESTRO_RAMP_SIZE;
    for (size_t i = 0; i < ramp.size() && i < KESTRO_RAMP_SIZE; ++i) {
        std::memcpy(&packedRamp[i], ramp[i].pixel, 4);
        opaqueRamp = opaqueRamp && ramp[i].pixel[3] == 255;
    }
}
