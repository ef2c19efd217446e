// The SIMD table: the scalar routines against the processor's, and the scenes drawn through the
// scalar table (tests/CMakeLists.txt runs the raster, bitmap, text and SWF scenes a second time
// with KESTRO_TEST_SCALAR_SIMD set; their exact expectations then hold for both paths).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "raster_fixture.h"
#include "render/curve_rows.h"
#include "render/gradient_fetch.h"
#include "render/simd.h"
#include "render/simd_target.h"

namespace {

// Global environment whose SetUp runs once before any test, so with KESTRO_TEST_SCALAR_SIMD set
// every test in the binary draws through the scalar table, including the raster, bitmap, text and
// SWF scenes run a second time.
class ScalarSimdEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // std::getenv is non-null whenever the variable is defined, so any value, even an empty
        // one, forces the scalar table.
        if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) KESTRO_UseScalarSimd(true);
    }
};

// Registering from a namespace-scope initializer adds the environment before main runs the tests;
// googletest takes ownership of the object, and the pointer is kept only so the initializer has
// something to initialize.
const ::testing::Environment* const kScalarSimd =
    ::testing::AddGlobalTestEnvironment(new ScalarSimdEnvironment);

// Restores the processor's table however the test ends.
struct ScalarTable {
    // Forces the scalar table for as long as the object lives.
    ScalarTable() { KESTRO_UseScalarSimd(true); }
    // Switches back to the processor's table unconditionally rather than to the previous choice,
    // so inside the scalar environment it would undo that environment; the test using it skips
    // there.
    ~ScalarTable() { KESTRO_UseScalarSimd(false); }
};

TEST(Simd, ScalarTableCanBeForced) {
    // Under the scalar environment the processor's name would already read "scalar" and the
    // destructor would end the forced scalar table for later tests.
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    // The pointer is kept and compared by contents after the scope closes, so the same name must
    // come back once the table is restored.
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
    // Cells are written in runs until n is reached; the last run is cut short by the i < n guard.
    std::vector<int32_t> cov(n);
    for (int i = 0; i < n;) {
        // Run lengths 0 to 18; a zero-length run writes nothing, and lengths past a vector width
        // leave tails of every size.
        int run = static_cast<int>(rng() % 19);
        // Two runs in three are full: each full cell is 0 or 256 to 555, the others partial at 1
        // to 255.
        bool full = rng() % 3 != 0;
        for (int k = 0; k < run && i < n; ++k, ++i)
            cov[i] = full ? (rng() % 2 ? 0 : 256 + static_cast<int32_t>(rng() % 300))
                          : 1 + static_cast<int32_t>(rng() % 255);
    }
    return cov;
}

TEST(Simd, RunRoutinesMatchTheScalarOnes) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    // The processor's table, since the test skips under the scalar environment.
    const KESTRO_SIMD& fast = KESTRO_Simd();
    // A fixed seed makes any failing round reproducible from its SCOPED_TRACE number.
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int n = 1 + static_cast<int>(rng() % 70);
        std::vector<int32_t> cov = CoverageRow(rng, n);
        std::vector<uint8_t> px(static_cast<size_t>(n) * 4);
        for (uint8_t& b : px) b = static_cast<uint8_t>(rng());
        const uint32_t value = rng();
        // The start x lies in [0, n), so every run has at least one cell.
        const int32_t x = static_cast<int32_t>(rng() % n);

        // Separate copies because the routines may write the coverage; the returned values and the
        // rows they leave are both compared.
        std::vector<int32_t> covA = cov, covB = cov;
        ASSERT_EQ(fast.takeFullRun(covA.data(), x, n), KESTRO_TakeFullRunScalar(covB.data(), x, n));
        ASSERT_EQ(covA, covB);

        std::vector<uint8_t> pxA = px, pxB = px;
        covA = covB = cov;
        ASSERT_EQ(fast.fillFullRun(covA.data(), pxA.data(), value, x, n),
                  KESTRO_FillFullRunScalar(covB.data(), pxB.data(), value, x, n));
        ASSERT_EQ(covA, covB);
        ASSERT_EQ(pxA, pxB);

        // The colour is drawn after px so each round's random sequence stays fixed.
        const uint8_t colour[4] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                   static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
        // A random weight from 1 to 256 per round, besides the sweep below.
        const int32_t w = 1 + static_cast<int32_t>(rng() % 256);
        pxA = pxB = px;
        fast.blendRun(pxA.data(), colour, w, n);
        KESTRO_BlendRunScalar(pxB.data(), colour, w, n);
        ASSERT_EQ(pxA, pxB) << "weight " << w;
        // Every weight once, 256 (the colour unblended) among them.
        for (int32_t every = 1 + round; every <= 256; every += 200) {
            pxA = pxB = px;
            fast.blendRun(pxA.data(), colour, every, n);
            KESTRO_BlendRunScalar(pxB.data(), colour, every, n);
            ASSERT_EQ(pxA, pxB) << "weight " << every;
        }

        pxA = pxB = px;
        // Both fills start at pixel x, byte offset 4 * x, and run to the row's end, n - x pixels;
        // bytes before x must stay as they were.
        fast.fillPixels(pxA.data() + 4 * x, static_cast<size_t>(n - x), value);
        KESTRO_FillPixelsScalar(pxB.data() + 4 * x, static_cast<size_t>(n - x), value);
        ASSERT_EQ(pxA, pxB);
    }
}

// A pair of rows routines under one label: fill takes the first pixel, the pitch in bytes, the row
// count, the pixel count and the value; blend takes the first pixel, pitch, row count, colour,
// weight and pixel count.
struct RowsRoutines {
    const char* name;
    void (*fill)(uint8_t*, ptrdiff_t, int32_t, size_t, uint32_t);
    void (*blend)(uint8_t*, ptrdiff_t, int32_t, const uint8_t*, int32_t, int32_t);
};

// Runs down several rows of a surface whose pitch leaves room on both sides: each row takes what
// the scalar run routines give it, from every start offset and width, and the pixels between the
// runs stay as they were.
TEST(Simd, RowsRoutinesMatchTheScalarRunRoutines) {
    // The table's own routines run in either environment, so under KESTRO_TEST_SCALAR_SIMD this
    // entry checks the scalar rows routines.
    std::vector<RowsRoutines> tables = {{"table", KESTRO_Simd().fillRows, KESTRO_Simd().blendRows}};
#if KESTRO_X86
    tables.push_back({"sse2", KESTRO_FillRowsSSE2, KESTRO_BlendRowsSSE2});
    // The AVX2 routines are called only when the processor reports AVX2; SSE2 is taken whatever
    // the table chose.
    if (KESTRO_CpuHasAvx2()) tables.push_back({"avx2", KESTRO_FillRowsAVX2, KESTRO_BlendRowsAVX2});
#endif
    std::mt19937 rng(13);
    for (const RowsRoutines& t : tables) {
        for (int round = 0; round < 300; ++round) {
            SCOPED_TRACE(std::string(t.name) + " round " + std::to_string(round));
            const int n = 1 + static_cast<int>(rng() % 70);
            // x leaves 0 to 8 untouched pixels before each run.
            const int x = static_cast<int>(rng() % 9);
            // The pitch adds 0 to 8 further pixels after the run, so a routine writing past n
            // pixels or misusing the pitch changes bytes the scalar reference leaves alone.
            const int pitchPixels = x + n + static_cast<int>(rng() % 9);
            const ptrdiff_t pitch = 4 * static_cast<ptrdiff_t>(pitchPixels);
            // 0 to 4 rows; with 0 rows nothing may change.
            const int32_t rows = static_cast<int32_t>(rng() % 5);
            // The buffer always holds five rows, so the rows below the count also act as untouched
            // margins.
            std::vector<uint8_t> px(static_cast<size_t>(pitch) * 5);
            for (uint8_t& b : px) b = static_cast<uint8_t>(rng());
            const uint32_t value = rng();
            const uint8_t colour[4] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                       static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
            // The fixed weights cover 1, half, just under full and full (256), besides one random
            // weight.
            const int32_t weights[] = {1, 128, 255, 256, 1 + static_cast<int32_t>(rng() % 256)};
            const int32_t w = weights[rng() % 5];

            std::vector<uint8_t> pxA = px, pxB = px;
            t.fill(pxA.data() + 4 * x, pitch, rows, static_cast<size_t>(n), value);
            // The reference fills each row separately, stepping r * pitch bytes from the same
            // start.
            for (int32_t r = 0; r < rows; ++r)
                KESTRO_FillPixelsScalar(pxB.data() + r * pitch + 4 * x, static_cast<size_t>(n),
                                        value);
            // Comparing the whole buffer checks the runs and every margin byte at once.
            ASSERT_EQ(pxA, pxB) << n << " pixels, " << rows << " rows";

            pxA = pxB = px;
            t.blend(pxA.data() + 4 * x, pitch, rows, colour, w, n);
            for (int32_t r = 0; r < rows; ++r)
                KESTRO_BlendRunScalar(pxB.data() + r * pitch + 4 * x, colour, w, n);
            ASSERT_EQ(pxA, pxB) << n << " pixels, " << rows << " rows, weight " << w;
        }
    }
}

// Cells of solid spans as the scan leaves them: uncovered (-1), full (0, 256 and above) and
// partial, mixed at random or in runs, from every start offset.
std::vector<int32_t> MixedCells(std::mt19937& rng, int n) {
    // Starts from a coverage row so runs of full cells survive in the cells the loop below leaves
    // alone.
    std::vector<int32_t> cov = CoverageRow(rng, n);
    for (int32_t& c : cov) {
        // Kinds 0 to 2 (half of the cells) are overwritten: uncovered -1, partial 1 to 255, or 255
        // to 257 across the full boundary; kinds 3 to 5 keep the run value.
        int kind = static_cast<int>(rng() % 6);
        if (kind == 0) c = -1;
        if (kind == 1) c = 1 + static_cast<int32_t>(rng() % 255);
        if (kind == 2) c = 255 + static_cast<int32_t>(rng() % 3);
    }
    return cov;
}

// Opaque painting takes coverage, pixels, colour, start and end; alpha painting also takes the
// span alpha before the start.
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
            // x lies in [0, n) and end in [x, n], so empty spans with end equal to x occur.
            const int32_t x = static_cast<int32_t>(rng() % n);
            const int32_t end = x + static_cast<int32_t>(rng() % (n - x + 1));
            // Span alphas include both ends, 0 and 256, and 1, 128, 255, with a random one from 0
            // to 256.
            const int32_t alphas[] = {0, 1, 128, 255, 256, static_cast<int32_t>(rng() % 257)};
            const int32_t s = alphas[rng() % 6];

            std::vector<int32_t> covA = cov, covB = cov;
            std::vector<uint8_t> pxA = px, pxB = px;
            // The coverage is compared as well because the routines clear the cells they paint.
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
    // The table's routine, which is the scalar one under the scalar environment, and on x86 the
    // SSE2 one as well.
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
            // n + 1 entries because an interior's stop may land at end, which can equal n.
            std::vector<int32_t> cov(static_cast<size_t>(n) + 1), edges(cov.size());
            // Two cells in three carry nothing (0); the rest carry 1 to 300.
            for (int32_t& c : cov) c = rng() % 3 ? 0 : 1 + static_cast<int32_t>(rng() % 300);
            // Interiors of whole quarters: a start gains 64 and a later stop loses it.
            const int32_t x = static_cast<int32_t>(rng() % n);
            const int32_t end = x + static_cast<int32_t>(rng() % (n - x + 1));
            // 0 to 5 interiors; none when end equals x, which also keeps the remainders below from
            // dividing by zero.
            for (int k = static_cast<int>(rng() % 6); k > 0 && end > x; --k) {
                // Each start a lies in [x, end) and its stop b in (a, end], so every stop follows
                // its start and stays within the n + 1 entries.
                int32_t a = x + static_cast<int32_t>(rng() % (end - x));
                int32_t b = a + 1 + static_cast<int32_t>(rng() % (end - a));
                edges[a] += 64;
                edges[b] -= 64;
            }
            std::vector<int32_t> covA = cov, covB = cov, edgesA = edges, edgesB = edges;
            // The edge array is compared as well since the routine may reset the starts and stops
            // it consumes.
            routines[t](covA.data(), edgesA.data(), x, end);
            KESTRO_SettleCellsScalar(covB.data(), edgesB.data(), x, end);
            ASSERT_EQ(covA, covB);
            ASSERT_EQ(edgesA, edgesB);
        }
    }
}

// Curves as the raster builds them (render/raster.cpp): points in 24.8 with y on quarter rows
// and the control point's y between the ends, stepped twice per quarter row. Some run far out,
// past what the vector lanes take, some stay on one row, some have no steps.
std::vector<KESTRO_CURVE_ROWS> RandomCurves(std::mt19937& rng, size_t& tableSize) {
    std::vector<KESTRO_CURVE_ROWS> curves;
    tableSize = 0;
    for (int i = 0; i < 300; ++i) {
        // Every 50th curve (6 of the 300) spans x within plus or minus 2^30, far outside 300
        // pixels in 24.8.
        const int64_t span = i % 50 == 0 ? (int64_t{1} << 30) : 256 * 300;
        // Returns a value in [-range, range).
        auto coordinate = [&](int64_t range) {
            return static_cast<int64_t>(rng() % static_cast<uint64_t>(2 * range)) - range;
        };
        const int64_t x0 = coordinate(span), x1 = coordinate(span), x2 = coordinate(span);
        // Clearing the low 6 bits rounds y0 down to a multiple of 64, a quarter row in 24.8,
        // towards minus infinity for negative values too.
        const int64_t y0 = coordinate(256 * 50) & ~int64_t{63};
        // y2 is y0 plus 0 to 255 quarter rows; when it equals y0 the curve has no steps.
        const int64_t y2 = y0 + (static_cast<int64_t>(rng() % 16384) & ~int64_t{63});
        int64_t y1 = y0 + static_cast<int64_t>(rng() % static_cast<uint64_t>(y2 - y0 + 1));
        if (i % 7 == 0) y1 = rng() % 2 ? y0 : y2; // flat at one end: the steps bunch up there
        // Two steps per quarter row crossed: y0 = -128 and y2 = 192 give (3 - (-2)) * 2 = 10
        // steps.
        const int64_t n = ((y2 >> 6) - (y0 >> 6)) * 2;
        // With n = 10, k = 2^24 / 10 = 1677721; k2 is k squared rescaled by 2^24, and n = 0 sets
        // both to 0 rather than dividing by zero.
        const int64_t k = n ? (int64_t{1} << 24) / n : 0, k2 = (k * k) >> 24;
        KESTRO_CURVE_ROWS c;
        c.offset = tableSize;
        c.x0 = x0;
        // The difference terms use the points in quarter units (>> 6) scaled by k for the first
        // differences and k2 for the second.
        c.fdx = 2 * ((x1 >> 6) - (x0 >> 6)) * k;
        c.fdy = 2 * ((y1 >> 6) - (y0 >> 6)) * k;
        c.sdx = 2 * ((x2 >> 6) + (x0 >> 6) - 2 * (x1 >> 6)) * k2;
        c.sdy = 2 * ((y2 >> 6) + (y0 >> 6) - 2 * (y1 >> 6)) * k2;
        // The quarters covered, rounded up, plus 4 spare entries.
        c.quarters = ((y2 - y0 + 63) >> 6) + 4;
        c.steps = static_cast<int32_t>(n);
        // Each curve reserves quarters + 2 table entries from its offset, so the curves' ranges
        // never overlap.
        tableSize += static_cast<size_t>(c.quarters) + 2;
        curves.push_back(c);
    }
    return curves;
}

TEST(Simd, CurveRowsMatchTheScalarRoutine) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    std::vector<void (*)(const KESTRO_CURVE_ROWS*, size_t, int64_t*)> routines = {
        KESTRO_Simd().curveRows};
#if KESTRO_X86
    if (KESTRO_CpuHasAvx2()) routines.push_back(KESTRO_CurveRowsAVX2);
#endif
    std::mt19937 rng(29);
    for (size_t t = 0; t < routines.size(); ++t) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE("routine " + std::to_string(t) + " round " + std::to_string(round));
            size_t size = 0;
            // Any count, so that the lanes run out at every point.
            std::vector<KESTRO_CURVE_ROWS> curves = RandomCurves(rng, size);
            // Dropping 0 to 7 curves from the end varies the count from 293 to 300 so partial lane
            // groups are exercised; the table keeps its full size.
            curves.resize(curves.size() - rng() % 8);
            // Both tables start at -1, so an entry one routine writes and the other leaves would
            // differ.
            std::vector<int64_t> own(size, -1), scalar(size, -1);
            routines[t](curves.data(), curves.size(), own.data());
            KESTRO_CurveRowsScalar(curves.data(), curves.size(), scalar.data());
            // Entries 0 to quarters of each curve are compared, the first quarters + 1 of its
            // reserved range.
            for (const KESTRO_CURVE_ROWS& c : curves)
                for (int64_t q = 0; q <= c.quarters; ++q)
                    ASSERT_EQ(own[c.offset + q], scalar[c.offset + q]) << "entry " << q;
        }
    }
}

// The fetch routines of a table, by fill kind.
struct FetchSet {
    const char* name;
    // The order matches the scalar array and the kind index round % 4 in the tests below.
    std::array<KESTRO_FETCH_FUNC, 4> fetch; // pad, repeat, reflect, radial
};

std::vector<FetchSet> VectorFetchSets() {
    const KESTRO_SIMD& t = KESTRO_Simd();
    std::vector<FetchSet> sets = {
        {t.name, {t.fetchPad, t.fetchRepeat, t.fetchReflect, t.fetchRadial}}};
#if KESTRO_X86
    // On x86 the SSE2 routines are added only when the table did not already choose them, so they
    // are not checked twice.
    if (std::strcmp(t.name, "sse2") != 0)
        sets.push_back({"sse2",
                        {KESTRO_FetchPadSSE2, KESTRO_FetchRepeatSSE2, KESTRO_FetchReflectSSE2,
                         KESTRO_FetchRadialSSE2}});
#endif
    return sets;
}

// Kinds of gradient position along a row: where each starts and how it steps, and the largest
// change of the radial index the walk starts from.
struct Positions {
    const char* name;
    int64_t start; // u and v within +-start
    int64_t step;  // du and dv within +-step
    int64_t unit;  // start and step are multiples of it
    int32_t change;
};

// The unit 1 << 14 or 1 << 15 with small ranges keeps positions on whole steps of the index, and
// the last two rows take u and v across and past the 32-bit range.
const Positions kPositions[] = {
    {"ordinary", 1 << 23, 1 << 16, 1, 3},
    {"on whole steps of the radial square root", 300, 3, 1 << 14, 2},
    {"on whole steps of the linear index", 600, 3, 1 << 15, 2},
    {"slow", 1 << 22, 3000, 1, 256},
    {"crossing 32 bits", int64_t{1} << 31, int64_t{1} << 28, 1, 1},
    {"past 32 bits", int64_t{1} << 40, int64_t{1} << 31, 1, 1},
};

int64_t Within(std::mt19937_64& rng, int64_t range, int64_t unit) {
    // A uniform value in [-range, range], 2 * range + 1 choices, times unit.
    return (static_cast<int64_t>(rng() % static_cast<uint64_t>(2 * range + 1)) - range) * unit;
}

KESTRO_GRADIENT_CURSOR RandomCursor(std::mt19937_64& rng, const Positions& p, const uint32_t* ramp,
                                    const int32_t* squares) {
    KESTRO_GRADIENT_CURSOR c;
    c.ramp = ramp;
    c.squares = squares;
    c.u = Within(rng, p.start, p.unit);
    c.v = Within(rng, p.start, p.unit);
    c.du = Within(rng, p.step, p.unit);
    // A quarter of the rows keep v fixed (dv = 0).
    c.dv = rng() % 4 == 0 ? 0 : Within(rng, p.step, p.unit);
    // A starting index into the 257-entry ramp.
    c.index = static_cast<int32_t>(rng() % 257);
    c.change = static_cast<int32_t>(Within(rng, p.change, 1));
    return c;
}

bool SameCursor(const KESTRO_GRADIENT_CURSOR& a, const KESTRO_GRADIENT_CURSOR& b) {
    // Only the fields a fetch advances are compared; du, dv and the table pointers are never
    // written by these tests.
    return a.u == b.u && a.v == b.v && a.index == b.index && a.change == b.change;
}

// Every fetch routine against its scalar twin: a row fetched in pieces of random length gives
// the colours and leaves the cursor as the scalar routine does over the whole row.
TEST(Simd, GradientFetchMatchesTheScalarRoutines) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    const KESTRO_FETCH_FUNC scalar[4] = {KESTRO_FetchPadScalar, KESTRO_FetchRepeatScalar,
                                         KESTRO_FetchReflectScalar, KESTRO_FetchRadialScalar};
    const char* kinds[4] = {"pad", "repeat", "reflect", "radial"};
    // The surface is made only for its raster's squares table, which the radial routines read.
    TestSurface surface(1, 1);
    std::mt19937_64 rng(32);
    std::vector<uint32_t> ramp(257);
    for (uint32_t& e : ramp) e = static_cast<uint32_t>(rng());
    for (const FetchSet& set : VectorFetchSets()) {
        for (const Positions& p : kPositions) {
            for (int round = 0; round < 300; ++round) {
                // The kind cycles with the round, so each position kind meets every fill kind 75
                // times.
                const int kind = round % 4;
                SCOPED_TRACE(testing::Message() << set.name << ", " << p.name << ", " << kinds[kind]
                                                << ", round " << round);
                const int32_t n = 1 + static_cast<int32_t>(rng() % 150);
                KESTRO_GRADIENT_CURSOR a =
                    RandomCursor(rng, p, ramp.data(), surface.raster.squares);
                KESTRO_GRADIENT_CURSOR b = a;
                // Four guard bytes beyond the row, the same fill in both outputs, are compared
                // with the row.
                std::vector<uint8_t> outA(4 * static_cast<size_t>(n) + 4, 0xA5);
                std::vector<uint8_t> outB = outA;
                for (int32_t k = 0; k < n;) {
                    // Pieces of 1 to 40 pixels, the last cut to what remains; cursor a carries
                    // over between pieces, so each call must leave it where the next piece
                    // continues.
                    int32_t piece = std::min<int32_t>(n - k, 1 + static_cast<int32_t>(rng() % 40));
                    set.fetch[kind](a, outA.data() + 4 * k, piece);
                    k += piece;
                }
                // The scalar routine fetches the whole row in one call.
                scalar[kind](b, outB.data(), n);
                ASSERT_EQ(outA, outB);
                ASSERT_TRUE(SameCursor(a, b))
                    << "u " << a.u << "/" << b.u << " v " << a.v << "/" << b.v << " index "
                    << a.index << "/" << b.index << " change " << a.change << "/" << b.change;
            }
        }
    }
}

// The radial routines against the walk over every point of the capped lattice of (u >> 14,
// v >> 14), crossing it row by row both ways from several starting indices: every table entry
// is met growing and shrinking.
TEST(Simd, RadialFetchMatchesTheWalkOverTheWholeLattice) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    TestSurface surface(1, 1);
    std::vector<uint32_t> ramp(257);
    // Each ramp entry holds its own index, so the output shows which entry every pixel took.
    for (uint32_t i = 0; i < 257; ++i) ramp[i] = i;
    // 521 points along each lattice column, from -260 to 260 in whole steps of 1 << 14.
    constexpr int32_t kReach = 260, kCount = 2 * kReach + 1;
    for (const FetchSet& set : VectorFetchSets()) {
        for (int32_t direction : {1, -1}) {
            for (int32_t a = -kReach; a <= kReach; ++a) {
                SCOPED_TRACE(testing::Message()
                             << set.name << ", direction " << direction << ", a " << a);
                KESTRO_GRADIENT_CURSOR c;
                c.ramp = ramp.data();
                c.squares = surface.raster.squares;
                // u stays at column a, and v crosses every row from one end to the other, upwards
                // for direction 1 and downwards for -1.
                c.u = int64_t{a} << 14;
                c.v = int64_t{-direction * kReach} << 14;
                c.dv = int64_t{direction} << 14;
                // The starting index differs from column to column.
                c.index = (a * 37 + 300) % 257;
                KESTRO_GRADIENT_CURSOR walk = c;
                std::vector<uint8_t> fast(4 * kCount), want(4 * kCount);
                // The radial entry of the set, index 3.
                set.fetch[3](c, fast.data(), kCount);
                KESTRO_FetchRadialScalar(walk, want.data(), kCount);
                ASSERT_EQ(fast, want);
                ASSERT_TRUE(SameCursor(c, walk));
            }
        }
    }
}

// The gradient span routines of every column through the processor's table and the scalar
// one: random coverage, interiors, mappings, ramps (opaque or not), span alphas and buffers.
TEST(Simd, GradientSpansMatchTheScalarTable) {
    if (std::getenv("KESTRO_TEST_SCALAR_SIMD")) GTEST_SKIP() << "the scalar table is in use";
    const int kRows[] = {KESTRO_SPAN_LINEAR_PAD, KESTRO_SPAN_LINEAR_REPEAT,
                         KESTRO_SPAN_LINEAR_REFLECT, KESTRO_SPAN_RADIAL};
    constexpr int kWidth = 300;
    std::mt19937 rng(7);
    std::mt19937_64 rng64(7);
    for (int round = 0; round < 400; ++round) {
        const int row = kRows[round % 4] + static_cast<int>(rng() % 2);
        const int column = static_cast<int>(rng() % KESTRO_SPAN_COLUMNS);
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ", row " << row << ", column " << column);
        FLASH_GRADIENT gradient;
        const bool opaque = rng() % 2 == 0;
        // Half of the rounds have a ramp whose alpha is 255 throughout.
        for (FLASH_COLOR& c : gradient.ramp) {
            c.r = static_cast<int16_t>(rng() % 256);
            c.g = static_cast<int16_t>(rng() % 256);
            c.b = static_cast<int16_t>(rng() % 256);
            c.alpha = static_cast<int16_t>(opaque ? 255 : rng() % 256);
        }
        // Only the first four position kinds, within 32 bits.
        const Positions& p = kPositions[rng() % 4];
        FLASH_MATRIX& m = gradient.mapping;
        m.a = Within(rng64, p.step, p.unit) << 8; // du = a >> 8
        m.b = Within(rng64, p.step, p.unit) << 8;
        m.c = Within(rng64, 1 << 16, 1);
        m.d = Within(rng64, 1 << 16, 1);
        m.tx = Within(rng64, p.start, p.unit);
        m.ty = Within(rng64, p.start, p.unit);

        // x0 is 0 to 99 and x1 lies in [x0, 299], inside the 300-pixel row.
        const int x0 = static_cast<int>(rng() % 100);
        const int x1 = x0 + static_cast<int>(rng() % (kWidth - x0));
        std::vector<int32_t> cov = CoverageRow(rng, kWidth);
        // Left past right leaves the interior empty when the branch below is skipped.
        int interiorLeft = 1, interiorRight = 0;
        if (rng() % 2) {
            // The interior lies within [x0, x1] and its cells are cleared to 0.
            interiorLeft = x0 + static_cast<int>(rng() % (x1 - x0 + 1));
            interiorRight = interiorLeft + static_cast<int>(rng() % (x1 - interiorLeft + 1));
            for (int x = interiorLeft; x <= interiorRight; ++x) cov[x] = 0;
        }
        std::vector<uint8_t> pixels(kWidth * 4);
        for (uint8_t& b : pixels) b = static_cast<uint8_t>(rng());
        std::vector<QVX_MASKCELL> mask(kWidth);
        std::vector<QVX_SHADOWCELL> shadow(kWidth);
        for (int x = 0; x < kWidth; ++x) {
            mask[x] = {static_cast<int16_t>(rng() % 256), static_cast<int16_t>(rng() % 4)};
            shadow[x] = {static_cast<int16_t>(rng() % 3), static_cast<int16_t>(rng() % 256), 0};
        }
        const int32_t spanAlpha = static_cast<int32_t>(rng() % 257);
        // A random y, always a multiple of 64.
        const int32_t y = static_cast<int32_t>(rng() % 200) * 64;

        struct Result {
            std::vector<uint8_t> pixels;
            std::vector<QVX_MASKCELL> mask;
            std::vector<QVX_SHADOWCELL> shadow;
            std::vector<int32_t> coverage;
        } results[2];
        // Pass 0 draws through the processor's table, pass 1 through the scalar one; each switches
        // the table before making its surface and preparing the ramp, and starts from the same
        // pixels, mask, shadow and coverage.
        for (int scalar = 0; scalar < 2; ++scalar) {
            KESTRO_UseScalarSimd(scalar == 1);
            TestSurface s(kWidth, 1);
            Result& r = results[scalar];
            r = {pixels, mask, shadow, {}};
            gradient.PrepareRamp(&s.raster);
            s.raster.gradient = &gradient;
            s.raster.pixelRow = r.pixels.data();
            s.raster.maskRow = r.mask.data();
            s.raster.shadowRow = r.shadow.data();
            s.raster.currentY = y;
            s.raster.spanAlpha = spanAlpha;
            s.raster.maskId = 2;
            s.raster.maskThreshold = 1;
            s.raster.shadowLayer = 1;
            s.raster.interiorLeft = interiorLeft;
            s.raster.interiorRight = interiorRight;
            std::copy(cov.begin(), cov.end(), s.raster.coverage);
            s.raster.spanTable[row][column](&s.raster, x0, x1);
            r.coverage.assign(s.raster.coverage, s.raster.coverage + kWidth);
        }
        // The processor's table is restored before any assertion, so a failure cannot leave later
        // tests on the scalar one.
        KESTRO_UseScalarSimd(false);
        ASSERT_EQ(results[0].pixels, results[1].pixels);
        ASSERT_EQ(results[0].coverage, results[1].coverage);
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(results[0].mask[x].alpha, results[1].mask[x].alpha) << x;
            ASSERT_EQ(results[0].mask[x].id, results[1].mask[x].id) << x;
            ASSERT_EQ(results[0].shadow[x].layer, results[1].shadow[x].layer) << x;
            ASSERT_EQ(results[0].shadow[x].alpha, results[1].shadow[x].alpha) << x;
        }
    }
}

} // namespace
