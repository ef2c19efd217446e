// The example host: sets the library up in the documented order, builds a small tree with a
// Latin and a Chinese text line, selects part of the Latin line by a scripted drag and puts the
// caret into the Chinese line by a click, runs a number of ticks printing what each one redrew,
// writes the surface to a PNG file, then clicks a button by script: the click reaches the root as a
// message, which starts animations with different curves; a few of the following ticks are written
// as PNG files too. On a second surface it draws the bitmap demo scene (demo_scene.h) into
// kestro_demo.png. A runtime form it writes itself is loaded from a .kz file and from a zip
// archive on a third surface (form_files.h). On a fourth it plays the SWF test movies as SWF
// graphics items and writes a PNG of every frame (swf_movies.h); on a fifth, a frame flow
// scrolled by a scripted drag and a SWF timeline frame driven by one of the movies
// (flow_timeline.h). At the end it shuts the library down in order.
//
//   kestro_example [OUT_DIR [SWF_DIR]]     (default out/ and the source tree's test movies)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "example_common.h"
#include "flow_timeline.h"
#include "form_files.h"
#include "kestro/kestro.h"
#include "swf_movies.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kTicks = 12;
constexpr int kClickTicks = 32;
const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// A small picture for the demo frames: a diagonal gradient in B, G, R, A.
void* MakeGradientItem(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(255 * y / h);
            p[1] = static_cast<unsigned char>(255 * x / w);
            p[2] = 200;
            p[3] = 255;
        }
    return KESTRO_Create24BMPBUFItem(px.data(), 4, w * 4, w, h);
}

// A light panel for the text lines to stand on.
void* MakePanelItem(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 236);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return KESTRO_Create24BMPBUFItem(px.data(), 4, w * 4, w, h);
}

// A text line on the panel, in the given font through the given engine slot (0 draws glyphs
// straight into the surface, 1 from cached glyph bitmaps); the caret and mouse selection are on.
KESTRO_TTEXT* AddTextLine(KESTRO_BFRAME* root, const char* name, int y, void* panel,
                          const char* font, int engine, const char16_t* text) {
    auto* line = new KESTRO_TTEXT;
    if (!root->AddCustomFrame(0, name, 8, y, 220, 26, 100, line, -1)) {
        delete line;
        return nullptr;
    }
    line->AddFrameItem(panel, nullptr, 0, 0, 0, 1, 1, 1);
    line->SetClip(1, 0, 0, 220, 26);
    line->SetFont(font, engine);
    line->SetLTOffsetX(4);
    line->SetTextColor(20, 24, 40, 255);
    line->SetIsHasCursor(1);
    line->SetText(text);
    return line;
}

// The host's root container. A click on the frame named "button" arrives as code 8 naming the
// button, at the tick after the click, and starts the animations; their end messages (code 11
// with the animation's name) arrive the same way.
class DemoRoot : public KESTRO_BFRAME {
public:
    void UserAction(KESTRO_MSGINFO* info, int, int, uint32_t code) override {
        KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
        if (code == KESTRO_MSG_LCLICK && sender && std::strcmp(sender->idName, "button") == 0)
            StartAnimations();
        if (code == static_cast<uint32_t>(KESTRO_MSG_ANIMATION_END) && info && info->text)
            std::printf("animation \"%s\" ended\n", info->text);
    }

private:
    void Start(KESTRO_ANIMATION* anim, const char* name, int curve, int ease) {
        anim->SetMoveType(curve, ease);
        anim->SetIdname(name);
        anim->SetIsEndMsg(1);
        AddAnimation(anim); // the root owns it from here
        anim->Play();
    }

    void StartAnimations() {
        KESTRO_FRAME* box = GetChildFrame("box");
        KESTRO_FRAME* spinner = GetChildFrame("spinner");
        auto* slide = new KESTRO_MOVE_ANIM;
        slide->Init(box, 200, 160, 800, this);
        Start(slide, "slide", KESTRO_MOVETYPE::BACK, KESTRO_MOVETYPE::EASE_INOUT);
        auto* fade = new KESTRO_ALPHA_ANIM;
        fade->Init(box, 30, 960, this);
        Start(fade, "fade", KESTRO_MOVETYPE::SINUSOIDAL, KESTRO_MOVETYPE::EASE_OUT);
        auto* turn = new KESTRO_ROTATE_ANIM;
        turn->Init(spinner, 360, 640, this);
        Start(turn, "turn", KESTRO_MOVETYPE::BOUNCE, KESTRO_MOVETYPE::EASE_OUT);
    }
};

// The bitmap demo scene on surface slot 1: a full first tick, then one in which the shadowed
// card moves a little, then the PNG.
bool DrawDemoScene(const std::string& outDir) {
    KestroBytes pixels;
    QVX_Graphics* surface = KestroExampleSurface(pixels, kWidth, kHeight, 1, 24, 28, 36);
    if (!surface) return false;
    KestroDemoScene scene = KestroBuildDemoScene(surface, kWidth, kHeight);
    KESTRO_HL_RegisterRootBFrame(scene.root);
    KESTRO_HLG_AttachToRootBFrame(scene.root, surface);
    KESTRO_HLG_Draw(surface);
    scene.card->MoveTo(244, 94, 0);
    KESTRO_HLG_Draw(surface);
    int x, y, w, h;
    KESTRO_HL_GetDirtyRect(surface, &x, &y, &w, &h);
    std::printf("demo: the card's move redrew %d, %d, %d x %d\n", x, y, w, h);
    std::string path = (std::filesystem::path(outDir) / "kestro_demo.png").string();
    bool written = KestroWriteSurfacePng(path, pixels, kWidth, kHeight);
    if (written) std::printf("wrote %s\n", path.c_str());
    KESTRO_HL_ReleaseRootBFrame(scene.root);
    KESTRO_ReleaseGraphics(surface);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    std::string movieDir = argc > 2 ? argv[2] : KESTRO_EXAMPLE_SWF_DIR;
    // Start-up.
    std::string outDir = KestroExampleStart(argc, argv);
    KestroBytes pixels;
    QVX_Graphics* surface = KestroExampleSurface(pixels, kWidth, kHeight, 0, 32, 48, 64);
    if (!surface) {
        std::fprintf(stderr, "kestro_example: no surface\n");
        return 1;
    }
    KESTRO_SetDefaultTextName("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    KESTRO_BFRAME* root = new DemoRoot;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(kWidth, kHeight);
    void* picture = MakeGradientItem(64, 48);
    root->AddGraphicsItem(picture); // the root owns it from here
    KESTRO_FRAME* box = root->AddFrame(0, "box", 20, 30, 64, 48, 100);
    box->AddFrameItem(picture, nullptr, 0, 0, 0, 1, 1, 1);
    KESTRO_FRAME* spinner = root->AddFrame(0, "spinner", 200, 120, 64, 48, 100);
    spinner->SetOri(32 * 65536, 24 * 65536, 0);
    spinner->AddFrameItem(picture, nullptr, 0, 0, 0, 1, 1, 1);
    KESTRO_FRAME* button = root->AddFrame(0, "button", 260, 16, 48, 24, 100);
    button->AddFrameItem(picture, nullptr, 0, 0, 0, 0.75f, 0.5f, 1);
    void* panel = MakePanelItem(220, 26);
    root->AddGraphicsItem(panel);
    KESTRO_TTEXT* latin =
        AddTextLine(root, "latin", 176, panel, kLatinFont, 1, u"Hello, text frames!");
    AddTextLine(root, "chinese", 206, panel, kChineseFont, 0, u"你好，世界！中文文本显示");
    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, surface);

    // Ticks: the box slides, the spinner turns; on some ticks the host marks an area itself.
    for (int tick = 0; tick < kTicks; tick++) {
        box->MoveTo(20 + 8 * tick, 30, 0);
        spinner->RotateTo(0, 0, 15.0f * tick);
        if (tick % 4 == 3) KESTRO_HL_SetDirtyRect(surface, 300, 200, 40, 60);
        if (tick == 2) {
            // A drag selects part of the Latin line; with its cursor switched off the line keeps
            // the selection when a click puts the caret into the Chinese line.
            KESTRO_HL_ONMouseMove(surface, 40, 188);
            KESTRO_HL_ONLButtonDown(surface, 40, 188);
            KESTRO_HL_ONMouseMove(surface, 110, 188);
            KESTRO_HL_ONLButtonUp(surface, 110, 188);
            if (latin) latin->SetIsHasCursor(0);
            KESTRO_HL_ONMouseMove(surface, 90, 218);
            KESTRO_HL_ONLButtonDown(surface, 90, 218);
            KESTRO_HL_ONLButtonUp(surface, 90, 218);
        }
        KESTRO_HLG_Draw(surface);
        int x, y, w, h;
        KESTRO_HL_GetDirtyRect(surface, &x, &y, &w, &h);
        std::printf("tick %2d: dirty %d, %d, %d x %d\n", tick, x, y, w, h);
    }

    std::string path = (std::filesystem::path(outDir) / "kestro_example.png").string();
    bool written = KestroWriteSurfacePng(path, pixels, kWidth, kHeight);

    // A scripted click on the button; the root handles it at the next tick.
    KESTRO_HL_ONMouseMove(surface, 284, 28);
    KESTRO_HL_ONLButtonDown(surface, 284, 28);
    KESTRO_HL_ONLButtonUp(surface, 284, 28);
    for (int tick = 0; tick < kClickTicks && written; tick++) {
        KESTRO_HLG_Draw(surface);
        if (tick % 8 != 7) continue;
        char name[64];
        std::snprintf(name, sizeof(name), "kestro_example_click_%02d.png", tick + 1);
        std::string frame = (std::filesystem::path(outDir) / name).string();
        written = KestroWriteSurfacePng(frame, pixels, kWidth, kHeight);
        if (!written) path = frame;
        if (written) std::printf("wrote %s\n", frame.c_str());
    }

    if (written && !DrawDemoScene(outDir)) {
        written = false;
        path = (std::filesystem::path(outDir) / "kestro_demo.png").string();
    }
    if (written && !KestroRunFormFiles(outDir)) {
        written = false;
        path = (std::filesystem::path(outDir) / "kestro_form.png").string();
    }
    if (written && !KestroRunSwfMovies(outDir, movieDir)) {
        written = false;
        path = (std::filesystem::path(outDir) / "swf_*.png").string();
    }
    if (written && !KestroRunFlowAndTimeline(outDir, movieDir)) {
        written = false;
        path = (std::filesystem::path(outDir) / "kestro_flow_timeline_*.png").string();
    }

    // Shut-down: the tree first, then its surface, then the library.
    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(surface);
    KESTRO_Release();

    if (!written) {
        std::fprintf(stderr, "kestro_example: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
