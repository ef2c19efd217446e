// A frame flow and a SWF timeline frame on one surface, through the public interface only.
//
// The flow lays its items along an arc; a left-button drag through the input flat functions
// slides it, and the flow deletes the items that leave its key window and makes new ones at the
// other end. Below it, a timeline frame plays the test movie sprite_timeline.swf, whose sprite
// named "mover" drives the child frame of that name; a playing SWF graphics item of the same
// movie beside it shows what the sprite does.
#include "flow_timeline.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "example_common.h"
#include "kestro/kestro.h"

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 320;
constexpr int kItemSize = 44;
constexpr float kSpacing = 56;

// A square tile in B, G, R, A with a darker rim, in one of a few hues.
void* MakeTile(int hue) {
    static const unsigned char kHues[][3] = {{60, 90, 230}, {70, 190, 90}, {220, 150, 40}};
    const unsigned char* c = kHues[hue % 3];
    std::vector<unsigned char> px(static_cast<size_t>(kItemSize) * kItemSize * 4);
    for (int y = 0; y < kItemSize; y++)
        for (int x = 0; x < kItemSize; x++) {
            bool rim = x < 3 || y < 3 || x >= kItemSize - 3 || y >= kItemSize - 3;
            unsigned char* p = &px[(static_cast<size_t>(y) * kItemSize + x) * 4];
            for (int k = 0; k < 3; k++) p[k] = static_cast<unsigned char>(rim ? c[k] / 2 : c[k]);
            p[3] = 255;
        }
    return KESTRO_Create24BMPBUFItem(px.data(), 4, kItemSize * 4, kItemSize, kItemSize);
}

// Every item the flow makes shows a tile by its index. Items take no pointer events, so a
// press on them reaches the flow, which the surface drags.
class TileFlow : public KESTRO_FrameFlow {
public:
    void* tiles[3] = {};

    KESTRO_FlowItem* AddFlowItem(int index, int where, KESTRO_FlowItem* item) override {
        KESTRO_FlowItem* made = KESTRO_FrameFlow::AddFlowItem(index, where, item);
        if (made) {
            made->AddFrameItem(tiles[((index % 3) + 3) % 3], nullptr, 0, 0, 0, 1, 1, 1);
            made->Enable(0);
        }
        return made;
    }
};

TileFlow* AddFlow(KESTRO_BFRAME* root) {
    auto* flow = new TileFlow;
    for (int i = 0; i < 3; i++) {
        flow->tiles[i] = MakeTile(i);
        root->AddGraphicsItem(flow->tiles[i]); // the root owns them
    }
    root->AddCustomFrame(0, "flow", 0, 0, kWidth, 150, 100, flow, -1);
    flow->resourceOwner = root;
    flow->SetDragMode(1);
    // Keys from -60 to 460 over an arc from (-40, 120) through (210, 35) to (460, 120).
    flow->SetFlowInfo(kSpacing, -60, 460);
    flow->SetFlowItemWH(kItemSize, kItemSize);
    auto* arc = new KESTRO_FL_PrjLine;
    arc->AddPos(-40, 120, 0, -60, 1);
    arc->AddPos(210, -50, 0, 200, 0);
    arc->AddPos(460, 120, 0, 460, 0);
    flow->AddPrjLine_Pos(arc); // the flow owns it
    flow->AddFlowItem(0, 1, nullptr);
    return flow;
}

struct Timeline {
    KESTRO_FlashActionFrame* frame = nullptr;
    KESTRO_FRAME* mover = nullptr;
};

Timeline AddTimeline(KESTRO_BFRAME* root, const std::string& movie, void* tile) {
    Timeline t;
    t.frame = new KESTRO_FlashActionFrame;
    root->AddCustomFrame(0, "timeline", 5, 165, 200, 150, 100, t.frame, -1);
    t.frame->resourceOwner = root;
    t.mover = t.frame->AddFrame(0, "mover", 0, 0, 40, 40, 100);
    t.mover->AddFrameItem(tile, nullptr, 0, 0, 0, 40.0f / kItemSize, 40.0f / kItemSize, 1);
    t.frame->LoadFromFlashFile(movie.c_str());
    t.frame->SetSwfPlayWaitTime(4);
    t.frame->SetSwfPlayGap(6);
    return t;
}

} // namespace

bool KestroRunFlowAndTimeline(const std::string& outDir, const std::string& movieDir) {
    namespace fs = std::filesystem;
    std::string movie = (fs::path(movieDir) / "sprite_timeline.swf").string();
    if (!fs::exists(movie)) {
        std::fprintf(stderr, "flow: %s is missing\n", movie.c_str());
        return false;
    }
    KestroBytes pixels;
    QVX_Graphics* surface = KestroExampleSurface(pixels, kWidth, kHeight, 4, 236, 236, 240);
    if (!surface) return false;
    auto* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(kWidth, kHeight);

    TileFlow* flow = AddFlow(root);
    Timeline timeline = AddTimeline(root, movie, flow->tiles[2]);
    // The movie itself beside the timeline frame, playing one frame per tick.
    void* picture = KESTRO_CreateSwfItem(movie.c_str(), 1);
    root->AddGraphicsItem(picture);
    KESTRO_FRAME* shown = root->AddFrame(0, "movie", 215, 165, 200, 150, 100);
    shown->AddFrameItem(picture, nullptr, 0, 0, 0, 1, 1, 1);

    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, surface);

    // A first tick places everything; then a press on the flow, a drag to the left by 8 pixels
    // a tick, and the release.
    KESTRO_HLG_Draw(surface);
    const int y = 60;
    int x = 360;
    KESTRO_HL_ONMouseMove(surface, x, y);
    KESTRO_HL_ONLButtonDown(surface, x, y);
    bool written = true;
    for (int tick = 1; tick <= 40 && written; tick++) {
        if (tick <= 30) {
            x -= 8;
            KESTRO_HL_ONMouseMove(surface, x, y);
        }
        if (tick == 30) KESTRO_HL_ONLButtonUp(surface, x, y);
        KESTRO_HLG_Draw(surface);
        if (tick % 10) continue;
        std::printf("flow at x %.0f: %zu items, the first \"%s\"; timeline: mover at %.0f, %.0f\n",
                    flow->x / 65536.0, flow->items.size(),
                    flow->items.empty() ? "" : flow->items.front()->idName,
                    timeline.mover->x / 65536.0, timeline.mover->y / 65536.0);
        char name[64];
        std::snprintf(name, sizeof(name), "kestro_flow_timeline_%02d.png", tick);
        std::string png = (fs::path(outDir) / name).string();
        written = KestroWriteSurfacePng(png, pixels, kWidth, kHeight);
        std::printf(written ? "wrote %s\n" : "flow: cannot write %s\n", png.c_str());
    }
    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(surface);
    return written;
}
