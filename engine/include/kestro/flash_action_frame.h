// The SWF timeline frame: a container whose children follow a SWF movie's timeline. The movie
// is never drawn; on each movie frame every sprite placed with a name moves, rotates, scales
// and tints the child frame of the same name. The movie advances with the frame's updates,
// after a wait and at a gap the host sets, never at the movie's own frame rate.
#pragma once

#include "kestro/bframe.h"

class CFlashScene;

class KESTRO_API KESTRO_FlashActionFrame : public KESTRO_BFRAME {
public:
    CFlashScene* scene; // owned
    int waitTime = 0;   // updates still to wait before the movie advances
    int playGap = 0;    // updates per movie frame; 0 and 1 both play every update
    int gapCounter = 0;

    KESTRO_FlashActionFrame();
    ~KESTRO_FlashActionFrame() override;

    // The container's update, then the movie's: nothing while no movie is loaded.
    void Update() override;

    // Loads a movie from memory (the bytes are copied) and plays its first frame at once. A
    // second movie replaces the first; bytes that hold no movie leave the frame without one.
    void LoadFlash(const unsigned char* bytes, int length);
    // The same from a file; a file that does not open changes nothing.
    void LoadFromFlashFile(const char* path);
    // Starts the wait again from the given number of updates.
    void SetSwfPlayWaitTime(int updates);
    void SetSwfPlayGap(int updates);
};
