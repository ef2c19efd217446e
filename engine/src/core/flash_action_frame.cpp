// The SWF timeline frame: a movie in action mode whose frames bind named sprites to children.
#include "kestro/flash_action_frame.h"

#include <cstdio>
#include <vector>

#include "swf/swf_parser.h"

KESTRO_FlashActionFrame::KESTRO_FlashActionFrame() : scene(new CFlashScene) {}

KESTRO_FlashActionFrame::~KESTRO_FlashActionFrame() {
    delete scene;
}

void KESTRO_FlashActionFrame::LoadFlash(const unsigned char* bytes, int length) {
    scene->Load(bytes, length > 0 ? static_cast<size_t>(length) : 0, 0);
    scene->parser.SetOwner(this); // action mode: sprites bind, nothing is drawn
    scene->parser.PlayFrame(nullptr, nullptr, nullptr);
}

void KESTRO_FlashActionFrame::LoadFromFlashFile(const char* path) {
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    LoadFlash(bytes.data(), static_cast<int>(bytes.size()));
}

void KESTRO_FlashActionFrame::SetSwfPlayWaitTime(int updates) {
    waitTime = updates;
}

void KESTRO_FlashActionFrame::SetSwfPlayGap(int updates) {
    playGap = updates;
}

void KESTRO_FlashActionFrame::Update() {
    KESTRO_BFRAME::Update();
    if (!scene->parser.Loaded()) return;
    if (waitTime > 0) {
        waitTime--;
        return;
    }
    if (gapCounter < playGap) gapCounter++;
    if (gapCounter >= playGap) {
        scene->parser.PlayFrame(nullptr, nullptr, nullptr);
        gapCounter = 0;
    }
}
