// What the example hosts share: their start-up, PNG files, and the fields of runtime forms that
// they write by hand as a host's own exporter would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kestro/kestro.h"
#include "png_writer.h" // KestroWriteSurfacePng, KestroEncodePng

using KestroBytes = std::vector<unsigned char>;

// The output folder (the first argument, default "out") is created, the eye point set and the
// library initialised; returns the folder.
std::string KestroExampleStart(int argc, char** argv);

// A surface of width x height B, G, R, A pixels held in pixels (sized here), in the given slot
// and cleared to the colour; null when the library refuses it.
QVX_Graphics* KestroExampleSurface(KestroBytes& pixels, int width, int height, int slot, int r,
                                   int g, int b);

// A runtime form's fields: little-endian, fixed width, one by one.
struct KestroFormWriter {
    KestroBytes b;
    void I16(int v);
    void I32(int64_t v);
    void I64(int64_t v);
    void F32(float v);
    void Name(const std::string& s); // a 32-byte field holding at most 31 bytes of s
    void Put(const KestroBytes& more);
};

// Graphic record of kind 2: a PNG picture.
void KestroPngRecord(KestroFormWriter& w, const std::string& name, int width, int height,
                     const KestroBytes& png);

// What a frame record says about a frame; the rest takes everyday defaults (scale 1, no bitmap
// effect, no colour offsets, 2D, no receivers).
struct KestroFrameFields {
    int type = 0; // stored frame type; the type block belongs to it
    std::string name;
    int id = 0;
    int x = 0, y = 0, w = 32, h = 32;
    int alphaPercent = 100;
    bool clip = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    uint32_t flags = 2;
};

// A frame record whose type block holds typeBlock.
void KestroFrameRecord(KestroFormWriter& w, const KestroFrameFields& f,
                       const KestroBytes& typeBlock = {});

// What a frame-item record says: the form's graphic `index` shown whole (width x height), placed
// at (x, y) and scaled; the rest takes everyday defaults (opaque, upright, no nine-patch, not
// fixed to the frame, no colour terms, not a clip).
struct KestroItemFields {
    int index = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;
    double sx = 1, sy = 1;
    bool parentClip = false;
    bool sourcePoint = false; // the shown part names its source point, the top-left corner
};

void KestroFrameItemRecord(KestroFormWriter& w, const KestroItemFields& f);
