// The example host's runtime form: written here byte by byte as a host's own exporter would,
// saved as a .kz file and put into a zip archive, then loaded from both into two containers on
// a surface of its own, whose ticks play the form's INIT animation.
#include "form_files.h"

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "example_common.h"
#include "kestro/kestro.h"

namespace {

using Bytes = KestroBytes;
using Writer = KestroFormWriter;

// A w x h RGBA PNG: a round badge with a soft edge.
Bytes BadgePng(int w, int h) {
    Bytes rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float d = 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = 250;
            p[1] = static_cast<unsigned char>(120 + 120 * y / h);
            p[2] = 40;
            p[3] = static_cast<unsigned char>(d <= 0 ? 0 : d >= 0.1f ? 255 : 2550 * d);
        }
    }
    return KestroEncodePng(rgba, w, h);
}

// A frame record with everyday defaults: scale 1, opaque, no clip, no receivers, an empty type
// block.
void FrameRecord(Writer& w, const char* name, int id, int x, int y, int width, int height,
                 int type) {
    KestroFrameRecord(
        w, {.type = type, .name = name, .id = id, .x = x, .y = y, .w = width, .h = height});
}

// The INIT page: the badge graphic, two frames showing it, and a move of "badge" to (x, y).
Bytes InitStream(int size) {
    Writer w;
    w.I32(1); // create
    w.I32(1); // graphics inline, at the start of the graphics block
    w.I32(1);
    w.I32(0);
    w.I32(2); // children
    const struct {
        const char* name;
        int id, x, y;
    } frames[] = {{"badge", 1000, 8, 8}, {"shadow", 1001, 14, 14}};
    for (auto f : frames) {
        w.I32(0); // plain frame
        w.Name(f.name);
        w.I32(0); // no embedded form
        w.I32(0); // no layout
        FrameRecord(w, f.name, f.id, f.x, f.y, size, size, 0);
        w.I32(1);
        KestroFrameItemRecord(
            w,
            {.index = 0, .width = size, .height = size, .parentClip = true, .sourcePoint = true});
    }
    w.I32(1); // one animation target
    w.I32(1); // reuse by name
    w.Name("bob");
    w.Name("badge");
    Writer t;
    t.I32(0);                                  // to-values only
    t.I32(0);                                  // wait
    t.I32(800);                                // duration, ms
    for (int skip : {0, 1, 1, 1}) t.I32(skip); // move, scale, rotate, alpha
    for (int i = 0; i < 5; i++) t.I16(0);
    t.I32(0);
    for (float v : {70.0f, 50.0f, 0.0f}) t.F32(v);
    t.I32(9); // back
    t.I32(2); // ease in and out
    t.I32(1);
    t.I32(2);
    t.I32(5);
    t.I32(-1);
    w.I32(static_cast<int64_t>(t.b.size()));
    w.Put(t.b);
    w.I32(0); // no transitions
    return w.b;
}

Bytes RuntimeForm() {
    const int size = 48;
    Bytes png = BadgePng(size, size);
    Writer graphics;
    KestroPngRecord(graphics, "badge", size, size, png);
    Writer w;
    w.I32(1);
    w.I32(5000);
    w.I32(static_cast<int64_t>(graphics.b.size()));
    w.Put(graphics.b);
    FrameRecord(w, "card", 0, 0, 0, 140, 120, 0);
    w.I32(1); // animations the writer had
    size_t restAt = w.b.size();
    w.I32(0); // bytes after the INIT record, filled in below
    w.I32(1); // records: the INIT page only
    Bytes init = InitStream(size);
    w.I32(static_cast<int64_t>(init.size()));
    w.Put(init);
    FrameRecord(w, "card", 0, 0, 0, 140, 120, 0);
    w.I32(0); // the card's own items
    size_t after = w.b.size();
    w.I32(0); // no container triggers
    Writer rest;
    rest.I32(static_cast<int64_t>(w.b.size() - after));
    std::copy(rest.b.begin(), rest.b.end(), w.b.begin() + static_cast<std::ptrdiff_t>(restAt));
    return w.b;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool WriteZip(const std::string& path, const char* entry, const Bytes& bytes) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    zip_fileinfo info{};
    bool ok =
        zipOpenNewFileInZip(zf, entry, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) == ZIP_OK &&
        zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
        zipCloseFileInZip(zf) == ZIP_OK;
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

KESTRO_BFRAME* AddFormHolder(KESTRO_BFRAME* root, QVX_Graphics* surface, const char* name) {
    auto* holder = new KESTRO_BFRAME;
    root->AddCustomFrame(0, name, 0, 0, 140, 120, 100, holder, -1);
    holder->InitBFrame(holder, root, surface, 0); // the form's graphics are its own
    return holder;
}

} // namespace

bool KestroRunFormFiles(const std::string& outDir) {
    namespace fs = std::filesystem;
    const int width = 320, height = 160;
    Bytes form = RuntimeForm();
    std::string kzPath = (fs::path(outDir) / "kestro_form.kz").string();
    std::string zipPath = (fs::path(outDir) / "kestro_form.zip").string();
    if (!WriteFile(kzPath, form) || !WriteZip(zipPath, "forms/card.kz", form)) return false;

    Bytes pixels;
    QVX_Graphics* surface = KestroExampleSurface(pixels, width, height, 2, 40, 40, 48);
    if (!surface) return false;
    auto* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(width, height);

    KESTRO_BFRAME* fromFile = AddFormHolder(root, surface, "from file");
    bool loaded = fromFile->LoadFromFile(kzPath.c_str()) == 1;
    fromFile->MoveTo(10, 20, 0);
    std::printf("form: %s %s\n", kzPath.c_str(), loaded ? "loaded" : "did not load");

    int size = 0;
    unsigned char* data = KESTRO_ReadFileFromZip(zipPath.c_str(), "forms/card.kz", &size);
    KESTRO_BFRAME* fromZip = AddFormHolder(root, surface, "from zip");
    bool unzipped = data && fromZip->LoadFromMem(data, static_cast<uint32_t>(size), 1) == 1;
    fromZip->MoveTo(170, 20, 0);
    std::printf("form: %s:forms/card.kz %s (%d bytes)\n", zipPath.c_str(),
                unzipped ? "loaded" : "did not load", size);

    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, surface);
    for (int tick = 0; tick < 24; tick++) KESTRO_HLG_Draw(surface);
    std::string png = (fs::path(outDir) / "kestro_form.png").string();
    bool written = KestroWriteSurfacePng(png, pixels, width, height);
    if (written) std::printf("wrote %s\n", png.c_str());
    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(surface);
    return loaded && unzipped && written;
}
