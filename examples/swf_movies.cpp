// SWF movies through the flat API: each one a playing SWF graphics item on a frame at the
// origin of a root as large as the movie's stage, one tick per movie frame.
#include "swf_movies.h"

#include <cstdio>
#include <filesystem>

#include "example_common.h"
#include "kestro/kestro.h"

namespace {

struct Movie {
    const char* name;
    int frames;
};

const Movie kMovies[] = {
    {"shape1_solid", 1},        {"shape2_gradients", 1}, {"shape3_alpha_manyfills", 1},
    {"shape4_lines_focal", 1},  {"bitmap_fills", 1},     {"bitmap_alpha", 1},
    {"place_matrix_cxform", 1}, {"frames_remove", 4},    {"sprite_timeline", 4},
    {"g2d_drawing", 1},
};

bool PlayMovie(const Movie& movie, const std::string& outDir, const std::string& movieDir) {
    namespace fs = std::filesystem;
    std::string path = (fs::path(movieDir) / (std::string(movie.name) + ".swf")).string();
    void* item = KESTRO_CreateSwfItem(path.c_str(), 1);
    int width = 0, height = 0;
    KESTRO_GetGItemWH(item, &width, &height); // a playing drawing is as large as its stage
    if (width <= 0 || height <= 0) {
        KESTRO_ReleaseHLGitem(item);
        std::fprintf(stderr, "swf: %s did not load\n", path.c_str());
        return false;
    }
    KestroBytes pixels;
    QVX_Graphics* surface = KestroExampleSurface(pixels, width, height, 3, 255, 255, 255);
    if (!surface) {
        KESTRO_ReleaseHLGitem(item);
        return false;
    }
    auto* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(static_cast<float>(width), static_cast<float>(height));
    root->AddGraphicsItem(item); // the root owns it from here
    KESTRO_FRAME* stage = root->AddFrame(0, "stage", 0, 0, width, height, 100);
    stage->AddFrameItem(item, nullptr, 0, 0, 0, 1, 1, 1);
    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, surface);

    // Loading played frame 1 to measure the movie; each tick plays the next, and after the
    // last frame the movie starts again, so the ticks show frames 2, 3, ... and 1 last.
    bool written = true;
    for (int tick = 1; tick <= movie.frames && written; tick++) {
        KESTRO_HLG_Draw(surface);
        int frame = tick % movie.frames + 1;
        char name[96];
        std::snprintf(name, sizeof(name), "swf_%s_%d.png", movie.name, frame);
        std::string png = (fs::path(outDir) / name).string();
        written = KestroWriteSurfacePng(png, pixels, width, height);
        std::printf(written ? "wrote %s\n" : "swf: cannot write %s\n", png.c_str());
    }
    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(surface);
    return written;
}

} // namespace

bool KestroRunSwfMovies(const std::string& outDir, const std::string& movieDir) {
    bool ok = true;
    for (const Movie& movie : kMovies) ok = PlayMovie(movie, outDir, movieDir) && ok;
    return ok;
}
