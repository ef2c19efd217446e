// The SIMD table: the scalar routines against the processor's, and the scenes drawn through the
// scalar table (tests/CMakeLists.txt runs the raster, bitmap, text and SWF scenes a second time
// with KESTRO_TEST_SCALAR_SIMD set; their exact expectations then hold for both paths).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "render/simd.h"
#include "render/simd_target.h"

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

// Cells of solid spans as the scan leaves them: uncovered (-1), full (0, 256 and above) and
// partial, mixed at random or in runs, from every start offset.
std::vector<int32_t> MixedCells(std::mt19937& rng, int n) {
    std::vector<int32_t> cov = CoverageRow(rng, n);
    for (int32_t& c : cov) {
        int kind = static_cast<int>(rng() % 6);
        if (kind == 0) c = -1;
        if (kind == 1) c = 1 + static_cast<int32_t>(rng() % 255);
        if (kind == 2) c = 255 + static_cast<int32_t>(rng() % 3);
    }
    return cov;
}

struct PaintCellRoutines {
    const char* name;
    void (*opaque)(int32_t*, uint8_t*, const uint8_t*, int32_t, int32_t);
    void (*alpha)(int32_t*, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t);
};

// The processor's routines and, on x86, the SSE2 ones whatever the processor: each paints what
// the scalar routines paint and clears the same cells.
TEST(Simd, CellPaintingMatchesTheScalarRoutines) {
    std::vector<PaintCellRoutines> tables = {
        {"table", KESTRO_Simd().paintCellsOpaque, KESTRO_Simd().paintCellsAlpha}};
#if KESTRO_X86
    tables.push_back({"sse2", KESTRO_PaintCellsOpaqueSSE2, KESTRO_PaintCellsAlphaSSE2});
#endif
    std::mt19937 rng(12);
    for (const PaintCellRoutines& t : tables) {
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE(std::string(t.name) + " round " + std::to_string(round));
            const int n = 1 + static_cast<int>(rng() % 70);
            std::vector<int32_t> cov = MixedCells(rng, n);
            std::vector<uint8_t> px(static_cast<size_t>(n) * 4);
            for (uint8_t& b : px) b = static_cast<uint8_t>(rng());
            const uint8_t colour[4] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                       static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
            const int32_t x = static_cast<int32_t>(rng() % n);
            const int32_t end = x + static_cast<int32_t>(rng() % (n - x + 1));
            const int32_t alphas[] = {0, 1, 128, 255, 256, static_cast<int32_t>(rng() % 257)};
            const int32_t s = alphas[rng() % 6];

            std::vector<int32_t> covA = cov, covB = cov;
            std::vector<uint8_t> pxA = px, pxB = px;
            t.opaque(covA.data(), pxA.data(), colour, x, end);
            KESTRO_PaintCellsOpaqueScalar(covB.data(), pxB.data(), colour, x, end);
            ASSERT_EQ(covA, covB);
            ASSERT_EQ(pxA, pxB);

            covA = covB = cov;
            pxA = pxB = px;
            t.alpha(covA.data(), pxA.data(), colour, s, x, end);
            KESTRO_PaintCellsAlphaScalar(covB.data(), pxB.data(), colour, s, x, end);
            ASSERT_EQ(covA, covB);
            ASSERT_EQ(pxA, pxB) << "span alpha " << s;
        }
    }
}

// Rows scanned in quarter steps: cells with what the edges added (0 where nothing came) and the
// interiors' starts and stops, settled by the processor's routine and the SSE2 one alike.
TEST(Simd, SettlingCellsMatchesTheScalarRoutine) {
    std::vector<void (*)(int32_t*, int32_t*, int32_t, int32_t)> routines = {
        KESTRO_Simd().settleCells};
#if KESTRO_X86
    routines.push_back(KESTRO_SettleCellsSSE2);
#endif
    std::mt19937 rng(13);
    for (size_t t = 0; t < routines.size(); ++t) {
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE("routine " + std::to_string(t) + " round " + std::to_string(round));
            const int n = 1 + static_cast<int>(rng() % 90);
            std::vector<int32_t> cov(static_cast<size_t>(n) + 1), edges(cov.size());
            for (int32_t& c : cov) c = rng() % 3 ? 0 : 1 + static_cast<int32_t>(rng() % 300);
            // Interiors of whole quarters: a start gains 64 and a later stop loses it.
            const int32_t x = static_cast<int32_t>(rng() % n);
            const int32_t end = x + static_cast<int32_t>(rng() % (n - x + 1));
            for (int k = static_cast<int>(rng() % 6); k > 0 && end > x; --k) {
                int32_t a = x + static_cast<int32_t>(rng() % (end - x));
                int32_t b = a + 1 + static_cast<int32_t>(rng() % (end - a));
                edges[a] += 64;
                edges[b] -= 64;
            }
            std::vector<int32_t> covA = cov, covB = cov, edgesA = edges, edgesB = edges;
            routines[t](covA.data(), edgesA.data(), x, end);
            KESTRO_SettleCellsScalar(covB.data(), edgesB.data(), x, end);
            ASSERT_EQ(covA, covB);
            ASSERT_EQ(edgesA, edgesB);
        }
    }
}

} // namespace
