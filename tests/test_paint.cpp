/*
 * Checks the two steps a fill colour goes through before drawing. Prepare packs the channels into
 * pixel bytes and points the colour, and the raster, at a row of the raster's union table chosen
 * by alpha. ApplyColorTransform maps the base channels through multipliers in 256ths plus offsets
 * and clamps the result. Concat folds a second transform into the first.
 */
#include "render/paint.h"

#include <gtest/gtest.h>

#include "render/raster.h"

TEST(Paint, PrepareBindsUnionRowAndPacksPixel) {
    QVX_Raster raster;
    FLASH_COLOR c;
    c.r = 10;
    c.g = 20;
    c.b = 30;
    c.alpha = 40;
    c.Prepare(&raster);
    EXPECT_EQ(c.pixel[0], 30);
    EXPECT_EQ(c.pixel[1], 20);
    EXPECT_EQ(c.pixel[2], 10);
    EXPECT_EQ(c.pixel[3], 40);
    // Each alpha value owns a row of 256 entries, so alpha 40 starts at entry 40 x 256 = 10240.
    EXPECT_EQ(c.unionRow, raster.unionTable + 40 * 256);
    EXPECT_EQ(raster.currentUnionRow, c.unionRow);

    // A colour straight from a file may be out of range: the row and bytes stay inside 0..255.
    c.alpha = 600;
    c.r = -5;
    c.Prepare(&raster);
    EXPECT_EQ(c.unionRow, raster.unionTable + 255 * 256);
    EXPECT_EQ(c.pixel[3], 255);
    EXPECT_EQ(c.pixel[2], 0);
    c.alpha = -1;
    c.Prepare(&raster);
    EXPECT_EQ(c.unionRow, raster.unionTable);
}

TEST(Paint, ColorTransform) {
    struct Case {
        int8_t hasMult, hasAdd;
        int16_t mult, add;
        int16_t in, want;
    } cases[] = {
        {1, 1, 128, 10, 200, 110}, {1, 1, 256, 100, 200, 255}, {1, 0, 128, 99, 200, 100},
        {0, 1, 999, -250, 200, 0}, {0, 0, 128, 10, 200, 200},  {0, 0, 0, 0, 300, 255},
    };
    // Multipliers are in 256ths: 200 x 128 / 256 = 100, plus 10 gives 110; 200 x 256 / 256 + 100 =
    // 300 clamps to 255. With neither flag the input is still clamped, so 300 becomes 255.
    for (const Case& k : cases) {
        FLASH_CXFORM cx;
        cx.hasMult = k.hasMult;
        cx.hasAdd = k.hasAdd;
        cx.multR = cx.multG = cx.multB = cx.multA = k.mult;
        cx.addR = cx.addG = cx.addB = cx.addA = k.add;
        FLASH_COLOR c;
        c.baseR = c.baseG = c.baseB = c.alpha = k.in;
        c.ApplyColorTransform(cx);
        EXPECT_EQ(c.r, k.want) << k.mult << " " << k.add << " " << k.in;
        EXPECT_EQ(c.baseB, k.want);
        EXPECT_EQ(c.alpha, k.want);
        EXPECT_EQ(c.rgb, uint32_t(k.want) * 0x10101);
    }
}

TEST(Paint, CxformConcatAppliesThisThenOther) {
    FLASH_CXFORM first, second;
    first.multR = 128;
    first.addR = 20;
    second.multR = 512;
    second.addR = 5;
    // First 128 then 512 gives 128 x 512 / 256 = 256; the first offset is scaled by the second
    // multiplier, so 20 x 512 / 256 + 5 = 45.
    first.Concat(second);
    EXPECT_EQ(first.multR, 256);
    EXPECT_EQ(first.addR, 45);
    EXPECT_EQ(first.hasMult, 0); // every multiplier ended at 256
    EXPECT_EQ(first.hasAdd, 1);
    FLASH_CXFORM flagged;
    flagged.hasMult = 1;
    flagged.Concat(FLASH_CXFORM{});
    EXPECT_EQ(flagged.hasMult, 1); // a flag already set stays set
}
