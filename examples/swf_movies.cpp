// SWF movies through the flat API: each one a playing SWF graphics item on a frame at the
// origin of a root as large as the movie's stage, one tick per movie frame.
#include "swf_movies.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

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

// The surface is B, G, R, A, as the simplified PNG writer takes it.
bool WritePng(const std::string& path, const std::vector<unsigned char>& bgra, int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, bgra.data(), w * 4, nullptr) != 0;
}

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
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    QVX_Graphics* surface = KESTRO_CreateGraphics(pixels.data(), width, height, 4, width * 4, 3);
    if (!surface) {
        KESTRO_ReleaseHLGitem(item);
        return false;
    }
    KESTRO_HLG_SetClearColor(surface, 255, 255, 255, 255);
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
        written = WritePng(png, pixels, width, height);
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
