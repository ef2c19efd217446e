// Export of an edited form to a runtime form and its reload by the engine, for
// forms of 100, 1,000 and 10,000 frames. Prints "ratio export_10x <n>
// <t(10n)/t(n)>": the time should grow with the number of frames, so the ratio
// stays near 10.
#ifdef KESTRO_BENCH_EDITOR

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// Export alone, and export with a load into a fresh root; the best of a few
// runs, in seconds.
struct Timing {
    double exportOnly = 1e30;
    double withReload = 1e30;
};

Timing ExportAndReload(KESTRO_BFRAME_EDIT* form, QVX_Graphics* surface, int runs) {
    Timing t;
    using Clock = std::chrono::steady_clock;
    for (int r = 0; r < runs; r++) {
        auto start = Clock::now();
        KESTRO_MEMBUF buf;
        Edit_WriteRuntimeForm(form, &buf);
        auto written = Clock::now();
        auto root = std::make_unique<KESTRO_BFRAME>();
        root->InitBFrame(root.get(), nullptr, surface, 0);
        root->LoadFromMem(reinterpret_cast<unsigned char*>(buf.data), buf.used, 0);
        root.reset();
        auto end = Clock::now();
        t.exportOnly =
            std::min(t.exportOnly, std::chrono::duration<double>(written - start).count());
        t.withReload = std::min(t.withReload, std::chrono::duration<double>(end - start).count());
    }
    return t;
}

void ExportGrowth() {
    const int sizes[] = {100, 1000, 10000};
    Timing times[3];
    for (int i = 0; i < 3; i++) {
        GeneratedForm generated(sizes[i]);
        times[i] = ExportAndReload(generated.form, &generated.surface, sizes[i] < 10000 ? 7 : 3);
        std::printf("export %d frames: %.3f ms, with reload: %.3f ms\n", sizes[i],
                    times[i].exportOnly * 1000, times[i].withReload * 1000);
    }
    for (int i = 0; i < 2; i++)
        std::printf("ratio export_10x %d %.3f\n", sizes[i],
                    times[i + 1].withReload / times[i].withReload);
    std::fflush(stdout);
}

const bool g_registered = KestroRegisterCheck(ExportGrowth);

} // namespace

#endif
