// Export of an edited form to a runtime form and its reload by the engine, for
// forms of 100, 1,000 and 10,000 frames. Prints "ratio export_10x <n>
// <t(10n)/t(n)>" for export and reload, and "ratio export_alone_10x <n> ..." for
// the export alone, each run starting from memory; and "ratio export_cached_10x
// <n> ..." for export and reload run again at once, with what the first run left
// in the cache. The time should grow with the number of frames, so the ratios
// stay near 10; the cached one also shows where a form outgrows the cache.
#ifdef KESTRO_BENCH_EDITOR

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/runtime_export.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"

namespace {

// A form whose INIT page holds n frames in a grid, each showing one of a few
// graphics.
struct GeneratedForm {
    QVX_Graphics surface;
    KESTRO_BFRAME_EDIT* form = nullptr;

    explicit GeneratedForm(int n) {
        surface.CreateSurface(nullptr, KESTRO_BENCH_WIDTH, KESTRO_BENCH_HEIGHT, 4,
                              KESTRO_BENCH_WIDTH * 4);
        form = new KESTRO_BFRAME_EDIT;
        form->InitBFrame(form, nullptr, &surface, 0);
        form->SetIdname("generated");
        form->SetFrameSize(KESTRO_BENCH_WIDTH, KESTRO_BENCH_HEIGHT);
        form->AddInitSubfun();
        QVX_GITEM_EDIT* graphics[4];
        for (int g = 0; g < 4; g++) {
            auto* bitmap = new QVX_Graphics_BMPItem;
            bitmap->width = bitmap->height = 8;
            bitmap->stride = 32;
            bitmap->pixels = static_cast<uint8_t*>(std::calloc(32 * 8, 1));
            graphics[g] = new QVX_GITEM_EDIT;
            graphics[g]->SetWrapped(bitmap);
            char name[16];
            std::snprintf(name, sizeof(name), "g%d", g);
            graphics[g]->SetIdName(name);
            form->graphicsItems.AddSprite(100, new QVX_Graphics_ItemSP(graphics[g]));
        }
        CBFRAME_EDIT_SUBFUN* init = form->GetSubfun(0);
        for (int i = 0; i < n; i++) {
            char name[32];
            std::snprintf(name, sizeof(name), "f%d", i);
            KESTRO_FRAME_EDIT* f = init->AddFrame(1, 0, name, (i % 100) * 14, (i / 100) % 60 * 13,
                                                  12, 12, 100, nullptr, 0);
            if (f) f->AddFrameItem(graphics[i % 4], nullptr, 0, 0, 0, 1, 1, 1);
        }
    }
    ~GeneratedForm() { delete form; }
};

// Runs from memory: a buffer well beyond any last-level cache is read through before each.
// Without that, the runs of a small form find it in the cache where the run before left it,
// which the runs of a large form cannot, and the ratio of their times measures the cache's size
// rather than the work.
class CacheFlush {
public:
    CacheFlush() : bytes(size_t{128} << 20, 1) {}
    void operator()() {
        unsigned sum = 0;
        for (size_t i = 0; i < bytes.size(); i += 64) sum += bytes[i];
        sink = sum;
    }

private:
    std::vector<uint8_t> bytes;
    volatile unsigned sink = 0;
};

// Export alone, and export with a load into a fresh root, in seconds.
struct Timing {
    double exportOnly = 1e30;
    double withReload = 1e30;

    void Keep(double exported, double reloaded) {
        exportOnly = std::min(exportOnly, exported);
        withReload = std::min(withReload, reloaded);
    }
};

// One run; the loaded tree is destroyed once the clock has stopped: freeing it is no part of
// the reload.
void ExportAndReload(KESTRO_BFRAME_EDIT* form, QVX_Graphics* surface, Timing& t) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    KESTRO_MEMBUF buf;
    Edit_WriteRuntimeForm(form, &buf);
    auto written = Clock::now();
    auto root = std::make_unique<KESTRO_BFRAME>();
    root->InitBFrame(root.get(), nullptr, surface, 0);
    root->LoadFromMem(reinterpret_cast<unsigned char*>(buf.data), buf.used, 0);
    auto end = Clock::now();
    root.reset();
    t.Keep(std::chrono::duration<double>(written - start).count(),
           std::chrono::duration<double>(end - start).count());
}

void ExportGrowth() {
    const int sizes[] = {100, 1000, 10000};
    Timing fromMemory[3], cached[3];
    CacheFlush flush;
    for (int i = 0; i < 3; i++) {
        GeneratedForm generated(sizes[i]);
        // The best of as many runs at every size: the best of more runs is the luckier one.
        for (int r = 0; r < 7; r++) {
            flush();
            ExportAndReload(generated.form, &generated.surface, fromMemory[i]);
            ExportAndReload(generated.form, &generated.surface, cached[i]);
        }
        std::printf("export %d frames: %.3f ms, with reload: %.3f ms; run again at once: %.3f ms, "
                    "%.3f ms\n",
                    sizes[i], fromMemory[i].exportOnly * 1000, fromMemory[i].withReload * 1000,
                    cached[i].exportOnly * 1000, cached[i].withReload * 1000);
    }
    for (int i = 0; i < 2; i++) {
        std::printf("ratio export_10x %d %.3f\n", sizes[i],
                    fromMemory[i + 1].withReload / fromMemory[i].withReload);
        std::printf("ratio export_alone_10x %d %.3f\n", sizes[i],
                    fromMemory[i + 1].exportOnly / fromMemory[i].exportOnly);
        std::printf("ratio export_cached_10x %d %.3f\n", sizes[i],
                    cached[i + 1].withReload / cached[i].withReload);
    }
    std::fflush(stdout);
}

const bool g_registered = KestroRegisterCheck(ExportGrowth);

} // namespace

#endif
