// The smallest host: one surface, one root with a child, a few ticks; the cleared surface must
// show the clear colour.
#include <kestro/kestro.h>

#include <cstdio>
#include <vector>

int main() {
    const int width = 32, height = 24;
    std::vector<unsigned char> pixels(width * height * 4, 0);
    KESTRO_Init();
    QVX_Graphics* surface = KESTRO_CreateGraphics(pixels.data(), width, height, 4, width * 4, 0);
    if (!surface) {
        std::fprintf(stderr, "host: no surface\n");
        return 1;
    }
    KESTRO_HLG_SetClearColor(surface, 10, 20, 30, 255);
    auto* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(width, height);
    root->AddCustomFrame(0, "child", 2, 2, 8, 8, 100, new KESTRO_FRAME, -1);
    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, surface);
    for (int i = 0; i < 3; i++) KESTRO_HLG_Draw(surface);
    bool found = root->GetChildFrame("child") != nullptr;
    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(surface);
    KESTRO_Release();

    // B, G, R, A.
    const unsigned char* last = &pixels[pixels.size() - 4];
    bool cleared = last[0] == 30 && last[1] == 20 && last[2] == 10 && last[3] == 255;
    std::printf("host: child %s, pixel %d,%d,%d,%d\n", found ? "found" : "missing", last[0],
                last[1], last[2], last[3]);
    return found && cleared ? 0 : 1;
}
