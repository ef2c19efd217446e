// The SIMD table: the scalar routines against the processor's, and the scenes drawn through the
// scalar table (tests/CMakeLists.txt runs the raster, bitmap, text and SWF scenes a second time
// with KESTRO_TEST_SCALAR_SIMD set; their exact expectations then hold for both paths).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "render/simd.h"

namespace {

class ScalarSimdEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) KESTRO_UseScalarSimd(true);
    }
};

const ::testing::Environment* const kScalarSimd =
    ::testing::AddGlobalTestEnvironment(new ScalarSimdEnvironment);

// Restores the processor's table however the test ends.
struct ScalarTable {
    ScalarTable() { KESTRO_UseScalarSimd(true); }
    ~ScalarTable() { KESTRO_UseScalarSimd(false); }
};

TEST(Simd, ScalarTableCanBeForced) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    const char* processor = KESTRO_Simd().name;
    {
        ScalarTable scalar;
        EXPECT_STREQ(KESTRO_Simd().name, "scalar");
    }
    EXPECT_STREQ(KESTRO_Simd().name, processor);
}

// Coverage rows with runs of full cells (0 and 256 and above) of every length, so that the
// vector widths stop at every offset.
std::vector<int32_t> CoverageRow(std::mt19937& rng, int n) {
    std::vector<int32_t> cov(n);
    for (int i = 0; i < n;) {
        int run = static_cast<int>(rng() % 19);
        bool full = rng() % 3 != 0;
        for (int k = 0; k < run && i < n; ++k, ++i)
            cov[i] = full ? (rng() % 2 ? 0 : 256 + static_cast<int32_t>(rng() % 300))
                          : 1 + static_cast<int32_t>(rng() % 255);
    }
    return cov;
}

TEST(Simd, RunRoutinesMatchTheScalarOnes) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    const KESTRO_SIMD& fast = KESTRO_Simd();
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int n = 1 + static_cast<int>(rng() % 70);
        std::vector<int32_t> cov = CoverageRow(rng, n);
        std::vector<uint8_t> px(static_cast<size_t>(n) * 4);
        for (uint8_t& b : px) b = static_cast<uint8_t>(rng());
        const uint32_t value = rng();
        const int32_t x = static_cast<int32_t>(rng() % n);

        std::vector<int32_t> covA = cov, covB = cov;
        ASSERT_EQ(fast.takeFullRun(covA.data(), x, n), KESTRO_TakeFullRunScalar(covB.data(), x, n));
        ASSERT_EQ(covA, covB);

        std::vector<uint8_t> pxA = px, pxB = px;
        covA = covB = cov;
        ASSERT_EQ(fast.fillFullRun(covA.data(), pxA.data(), value, x, n),
                  KESTRO_FillFullRunScalar(covB.data(), pxB.data(), value, x, n));
        ASSERT_EQ(covA, covB);
        ASSERT_EQ(pxA, pxB);

        const uint8_t colour[4] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                   static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
        const int32_t w = 1 + static_cast<int32_t>(rng() % 256);
        pxA = pxB = px;
        fast.blendRun(pxA.data(), colour, w, n);
        KESTRO_BlendRunScalar(pxB.data(), colour, w, n);
        ASSERT_EQ(pxA, pxB) << "weight " << w;

        pxA = pxB = px;
        fast.fillPixels(pxA.data() + 4 * x, static_cast<size_t>(n - x), value);
        KESTRO_FillPixelsScalar(pxB.data() + 4 * x, static_cast<size_t>(n - x), value);
        ASSERT_EQ(pxA, pxB);
    }
}

} // namespace
