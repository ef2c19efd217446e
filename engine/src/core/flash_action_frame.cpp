// The SWF timeline frame: a movie in action mode whose frames bind named sprites to children.
#include "kestro/flash_action_frame.h"

#include <vector>

#include "base/whole_file.h"
#include "swf/swf_parser.h"

KESTRO_FlashActionFrame::KESTRO_FlashActionFrame() : scene(new CFlashScene) {}

KESTRO_FlashActionFrame::~KESTRO_FlashActionFrame() {
    delete scene;
}

// A length of zero or less loads an empty byte range. The owner is set after Load and one frame is
// played at once, so sprites bind to this container's children before the first Update.
void KESTRO_FlashActionFrame::LoadFlash(const unsigned char* bytes, int length) {
    scene->Load(bytes, length > 0 ? static_cast<size_t>(length) : 0, 0);
    scene->parser.SetOwner(this); // action mode: sprites bind, nothing is drawn
    scene->parser.PlayFrame(nullptr, nullptr, nullptr);
}

void KESTRO_FlashActionFrame::LoadFromFlashFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!KESTRO_ReadWholeFile(path, bytes)) return;
    LoadFlash(bytes.data(), static_cast<int>(bytes.size()));
}

void KESTRO_FlashActionFrame::SetSwfPlayWaitTime(int updates) {
    waitTime = updates;
}

void KESTRO_FlashActionFrame::SetSwfPlayGap(int updates) {
    playGap = updates;
}

// The base update runs on every tick. Playback starts only once the scene has loaded, then waits
// waitTime ticks, then plays one frame every playGap ticks. For example, playGap 3 plays on every
// third call; a playGap of 0 or below plays on every call.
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
