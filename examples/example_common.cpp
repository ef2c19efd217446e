/*
 * Starts the example hosts, makes their drawing surfaces and serialises the fields of runtime form
 * records. KestroFormWriter appends each value to its byte vector b, low byte first and at a fixed
 * width, so a record's layout is simply the order of its calls. KestroPngRecord, KestroFrameRecord
 * and KestroFrameItemRecord each write one record in a fixed field order, mostly as constant
 * defaults. Coordinates, scales and alpha are stored as 16.16 fixed point through ONE.
 */
#include "example_common.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// 1.0 in 16.16 fixed point; alpha 50 percent is stored as 50 * 65536 / 100 = 32768.
constexpr int64_t ONE = 65536;

} // namespace

std::string KestroExampleStart(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : "out";
    std::error_code ec;
    // Errors go into ec instead of throwing, and ec is not checked here.
    std::filesystem::create_directories(outDir, ec);
    KESTRO_Set3DLookat(860, 437, -800);
    KESTRO_Init();
    return outDir;
}

QVX_Graphics* KestroExampleSurface(KestroBytes& pixels, int width, int height, int slot, int r,
                                   int g, int b) {
    // Zero-filled, with a row stride of width * 4 bytes matching the surface creation below.
    pixels.assign(static_cast<size_t>(height) * width * 4, 0);
    QVX_Graphics* surface = KESTRO_CreateGraphics(pixels.data(), width, height, 4, width * 4, slot);
    if (surface) KESTRO_HLG_SetClearColor(surface, r, g, b, 255);
    return surface;
}

void KestroFormWriter::I16(int v) {
    // Casting to unsigned keeps negative values in two's complement: I16(-1) pushes FF FF, and
    // I16(0x1234) pushes 34 12.
    for (int i = 0; i < 2; i++)
        b.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
}

void KestroFormWriter::I32(int64_t v) {
    for (int i = 0; i < 4; i++)
        b.push_back(static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i)));
}

void KestroFormWriter::I64(int64_t v) {
    for (int i = 0; i < 8; i++)
        b.push_back(static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i)));
}

void KestroFormWriter::F32(float v) {
    uint32_t bits;
    // memcpy copies the float's bit pattern without an aliasing cast; I32 then writes those bits.
    std::memcpy(&bits, &v, 4);
    I32(bits);
}

void KestroFormWriter::Name(const std::string& s) {
    char field[32] = {};
    // At most 31 bytes are copied, so byte 31 stays zero and longer names are cut.
    std::memcpy(field, s.data(), s.size() < 31 ? s.size() : 31);
    b.insert(b.end(), field, field + 32);
}

void KestroFormWriter::Put(const KestroBytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}

void KestroPngRecord(KestroFormWriter& w, const std::string& name, int width, int height,
                     const KestroBytes& png) {
    // Field order: kind, height, width, stride, name, param, PNG length, PNG bytes, end mark.
    w.I32(2); // kind: PNG bitmap
    w.I32(height);
    w.I32(width);
    w.I32(width * 4);
    w.Name(name);
    w.I32(0); // param
    w.I32(static_cast<int64_t>(png.size()));
    w.Put(png);
    w.I32(0); // end mark
}

void KestroFrameRecord(KestroFormWriter& w, const KestroFrameFields& f,
                       const KestroBytes& typeBlock) {
    w.I32(f.id);
    w.I32(1);
    w.I16(1);
    for (int i = 0; i < 4; i++) w.I16(0); // no bitmap effect
    for (int c : {0, 0, 0, 255}) w.I16(c);
    w.I32(0); // drag mode
    w.I64(f.alphaPercent * ONE / 100);
    for (int i = 0; i < 3; i++) w.I64(0); // rotation z, x, y
    // Bounds go as top, bottom, left, right, the order the clip uses below.
    for (int v : {0, f.h, 0, f.w}) w.I32(v);
    w.Name(f.name);
    w.I32(0);   // lookup lock
    w.I32(0);   // timed life
    w.I64(ONE); // scale x
    w.I64(ONE); // scale y
    // Whole pixels become fixed point: x = 10 gives 655360.
    w.I64(f.x * ONE);
    w.I64(f.y * ONE);
    w.I64(0);   // origin x
    w.I64(0);   // origin y
    w.I64(ONE); // scale z
    w.I64(0);   // z
    w.I64(0);   // origin z
    w.I16(0);   // 2D
    w.I16(0);   // mask kind
    w.I32(f.flags);
    w.I16(0);                               // focus level
    w.I32(1);                               // enabled
    for (int i = 0; i < 4; i++) w.I64(0);   // colour offsets
    for (int i = 0; i < 3; i++) w.I64(ONE); // colour multipliers
    w.I32(f.clip ? 1 : 0);
    w.I32(1); // clipped by parent
    // The clip rectangle follows only when its flag is set.
    if (f.clip)
        for (int v : {f.clipY, f.clipY + f.clipH, f.clipX, f.clipX + f.clipW}) w.I32(v);
    w.I32(0); // align type
    w.I32(0); // receivers
    w.I32(f.type);
    // The length comes before the block, so an empty block writes just 0.
    w.I32(static_cast<int64_t>(typeBlock.size()));
    w.Put(typeBlock);
}

void KestroFrameItemRecord(KestroFormWriter& w, const KestroItemFields& f) {
    w.I64(ONE);                  // alpha
    w.I64(0);                    // angle
    w.I16(f.parentClip ? 1 : 0); // parent clip
    w.I32(0);                    // no nine-patch
    w.I16(0);                    // not fixed to the frame
    for (int i = 0; i < 4; i++) w.I64(0);
    for (int i = 0; i < 3; i++) w.I64(ONE);
    w.I32(1); // the shown part follows
    w.I32(f.width);
    w.I32(f.height);
    w.I32(f.sourcePoint ? 1 : 0);
    // Three zero values follow only when the flag above is 1.
    if (f.sourcePoint)
        for (int i = 0; i < 3; i++) w.I32(0);
    w.I32(0); // not a clip
    // Truncated, not rounded: 1.4 * 65536 = 91750.4 gives 91750.
    w.I64(static_cast<int64_t>(f.sx * ONE));
    w.I64(static_cast<int64_t>(f.sy * ONE));
    w.I64(f.x * ONE);
    w.I64(f.y * ONE);
    w.I32(0); // from the form's graphics
    w.I32(f.index);
}
