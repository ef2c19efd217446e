// Builds small SWF movies byte by byte for the SWF player's tests.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace swfb {

using Bytes = std::vector<uint8_t>;

// MSB-first bit writer; byte fields align first.
struct Bits {
    Bytes b;
    // Starting at 8 makes the first bit push a fresh byte. Align only resets this to 8, so the
    // next field starts a new byte and the unused low bits of the current byte stay zero.
    int used = 8; // bits used in the last byte

    // Writes the n low bits of v, most significant first, into bit 7-used of the last byte.
    // Example: UB(5, 3) on an empty writer pushes one byte and leaves it at 0xA0 (bits 101) with
    // used = 3.
    Bits& UB(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; i--) {
            if (used == 8) {
                b.push_back(0);
                used = 0;
            }
            if ((v >> i) & 1) b.back() |= static_cast<uint8_t>(0x80 >> used);
            used++;
        }
        return *this;
    }
    Bits& SB(int32_t v, int n) {
        // Masks v to n bits, so a negative value becomes its n-bit two's complement; SB(-1, 3)
        // writes 111. n == 32 takes the full mask because 1u << 32 is undefined.
        return UB(static_cast<uint32_t>(v) & (n == 32 ? ~0u : (1u << n) - 1), n);
    }
    Bits& Align() {
        used = 8;
        return *this;
    }
    Bits& U8(uint32_t v) {
        // Bytes always start on a byte boundary, so a pending bit field ends padded with zeros.
        Align();
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // Little-endian: U16(0x1234) writes 34 12, and U32 writes its low half first.
    Bits& U16(uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Bits& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bits& Raw(const Bytes& more) {
        Align();
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    Bits& Str(const std::string& s) {
        // Each character goes out as one byte, then a terminating zero.
        for (char c : s) U8(static_cast<uint8_t>(c));
        return U8(0);
    }
};

// Signed bit count that holds every value.
inline int BitsFor(std::initializer_list<int32_t> vs) {
    // n grows until every value fits the signed range -2^(n-1) .. 2^(n-1)-1, and stops at 32; all
    // zeros give 1. Example: {0, 4000} gives 13, since 12 bits reach only 2047.
    int n = 1;
    for (int32_t v : vs)
        while (n < 32 && (v < -(1 << (n - 1)) || v >= (1 << (n - 1)))) n++;
    return n;
}

inline Bits& Rect(Bits& w, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    int n = BitsFor({x0, x1, y0, y1});
    // A 5-bit width, then four signed fields in the order x0, x1, y0, y1, aligned before and
    // after.
    w.Align().UB(n, 5).SB(x0, n).SB(x1, n).SB(y0, n).SB(y1, n);
    return w.Align();
}

// MATRIX: optional scale and rotate (16.16), translation in twips.
struct Mat {
    bool scale = false;
    int32_t sx = 65536, sy = 65536;
    bool rotate = false;
    int32_t r0 = 0, r1 = 0;
    int32_t tx = 0, ty = 0;
};

inline Bits& Matrix(Bits& w, const Mat& m) {
    w.Align();
    // The scale and rotate parts are each a flag bit, followed only when it is set by a 5-bit
    // width and two signed values.
    w.UB(m.scale, 1);
    if (m.scale) {
        int n = BitsFor({m.sx, m.sy});
        w.UB(n, 5).SB(m.sx, n).SB(m.sy, n);
    }
    w.UB(m.rotate, 1);
    if (m.rotate) {
        int n = BitsFor({m.r0, m.r1});
        w.UB(n, 5).SB(m.r0, n).SB(m.r1, n);
    }
    // Translation has no flag: a zero translation is written as width 0 with no values.
    if (m.tx || m.ty) {
        int n = BitsFor({m.tx, m.ty});
        w.UB(n, 5).SB(m.tx, n).SB(m.ty, n);
    } else {
        w.UB(0, 5);
    }
    return w.Align();
}

inline Bytes Tag(int code, const Bytes& body, bool longForm = false) {
    Bits w;
    // The length sits in the low 6 bits and the code above it. A body of 0x3F bytes or more, or
    // longForm, gets 0x3F there plus a 32-bit length. Example: ShowFrame is code 1 with no body,
    // so it is 0x40, written 40 00.
    if (!longForm && body.size() < 0x3F) {
        w.U16(static_cast<uint32_t>(code << 6) | static_cast<uint32_t>(body.size()));
    } else {
        w.U16(static_cast<uint32_t>(code << 6) | 0x3F).U32(static_cast<uint32_t>(body.size()));
    }
    return w.Raw(body).b;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes ShowFrame() {
    return Tag(1, {});
}
inline Bytes End() {
    return Tag(0, {});
}

struct Header {
    // The frame size is in twips, and the rate is a fraction byte then a whole byte.
    int version = 6;
    bool compressed = false;
    int32_t width = 4000, height = 3000; // twips
    uint8_t rateFraction = 0, rateWhole = 12;
    uint16_t frames = 1;

    Header& Version(int v) {
        version = v;
        return *this;
    }
    Header& Compressed() {
        compressed = true;
        return *this;
    }
    Header& Size(int32_t w, int32_t h) {
        width = w;
        height = h;
        return *this;
    }
    Header& Rate(uint8_t fraction, uint8_t whole) {
        rateFraction = fraction;
        rateWhole = whole;
        return *this;
    }
    Header& Frames(uint16_t n) {
        frames = n;
        return *this;
    }
};

// A whole movie; FileLength is the true (uncompressed) length.
inline Bytes Movie(const Bytes& tags, const Header& h = Header()) {
    Bits body;
    Rect(body, 0, h.width, 0, h.height);
    // The body is the frame rectangle, the rate, the frame count and then the tags, uncompressed.
    body.U8(h.rateFraction).U8(h.rateWhole).U16(h.frames).Raw(tags);
    Bits out;
    out.U8(h.compressed ? 'C' : 'F').U8('W').U8('S').U8(h.version);
    // The 8 counts the signature, the version byte and this length field. It always gives the
    // uncompressed length, even when the body after it is compressed.
    out.U32(static_cast<uint32_t>(8 + body.b.size()));
    if (!h.compressed) return out.Raw(body.b).b;
    // compressBound sizes the buffer; compress sets n to the bytes it wrote, and z is cut to that.
    uLongf n = compressBound(body.b.size());
    Bytes z(n);
    compress(z.data(), &n, body.b.data(), body.b.size());
    z.resize(n);
    return out.Raw(z).b;
}

// DefineShape / 2 / 3 body: one solid fill (RGB for types 1-2, RGBA for 3), no lines, a
// rectangle of the given twips.
inline Bytes SolidRect(int id, int type, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a = 255) {
    Bits s;
    s.U16(id);
    Rect(s, 0, w, 0, h);
    // Fill style array: count 1, fill type 0, then the colour. Type 3 and above add alpha.
    s.U8(1).U8(0).U8(r).U8(g).U8(b);
    if (type >= 3) s.U8(a);
    // The 0x10 byte packs a fill index width of 1 into the high nibble and a line index width of 0
    // into the low one.
    s.U8(0).U8(0x10); // no lines; 1 fill bit, 0 line bits
    // Including -w and -h makes the leftward and upward edges fit. The minimum of 2 is needed
    // because edges store n-2. Example: w = h = 2000 gives n = 12 and stores 10.
    int n = std::max(BitsFor({w, h, -w, -h}), 2);
    // style change: type 0, new styles 0, line 0, fill1 1, fill0 0, move 1 to (0, 0), fill1 = 1
    s.UB(0, 1).UB(0, 1).UB(0, 1).UB(1, 1).UB(0, 1).UB(1, 1).UB(1, 5).SB(0, 1).SB(0, 1).UB(1, 1);
    auto edge = [&](int32_t dx, int32_t dy) {
        // Edge flag, straight flag, n-2 in 4 bits. Then a general-line flag with both deltas, or a
        // vertical flag with the one delta that is not zero.
        s.UB(1, 1).UB(1, 1).UB(n - 2, 4);
        if (dx && dy)
            s.UB(1, 1).SB(dx, n).SB(dy, n);
        else if (dy)
            s.UB(0, 1).UB(1, 1).SB(dy, n);
        else
            s.UB(0, 1).UB(0, 1).SB(dx, n);
    };
    // Right, down, left, up: the four edges close the outline at (0, 0).
    edge(w, 0);
    edge(0, h);
    edge(-w, 0);
    edge(0, -h);
    // Six zero bits form the end-of-shape record.
    s.UB(0, 6);
    return s.Align().b;
}

inline Bytes DefineShape(int type, const Bytes& body) {
    // The table is indexed by the shape type 1 to 4.
    static const int codes[] = {0, 2, 22, 32, 83};
    return Tag(codes[type], body);
}

// PlaceObject2 body, built by chained setters: At(1).Char(2).Translate(400, 200).
struct Place {
    uint16_t depth = 1;
    // A negative character leaves out both the id and its flag.
    int character = -1; // none when negative
    bool move = false;
    bool hasMatrix = false;
    Mat matrix;
    bool hasCx = false;
    // A multiplier of 256 means no change, so a multiplier part of all 256s is left out.
    int16_t mult[4] = {256, 256, 256, 256};
    int16_t add[4] = {0, 0, 0, 0};
    std::string name;
    int clipDepth = -1;
    Bytes clipActions; // written as given after the other fields

    Place& Char(int id) {
        character = id;
        return *this;
    }
    Place& Move() {
        move = true;
        return *this;
    }
    Place& WithMatrix(const Mat& m) {
        hasMatrix = true;
        matrix = m;
        return *this;
    }
    Place& Translate(int32_t tx, int32_t ty) {
        Mat m;
        m.tx = tx;
        m.ty = ty;
        return WithMatrix(m);
    }
    Place& Cx(int16_t r, int16_t g, int16_t b, int16_t a, int16_t ar = 0, int16_t ag = 0,
              int16_t ab = 0, int16_t aa = 0) {
        hasCx = true;
        mult[0] = r, mult[1] = g, mult[2] = b, mult[3] = a;
        add[0] = ar, add[1] = ag, add[2] = ab, add[3] = aa;
        return *this;
    }
    Place& Name(const std::string& n) {
        name = n;
        return *this;
    }
    Place& ClipDepth(int d) {
        clipDepth = d;
        return *this;
    }
    Place& ClipActions(const Bytes& b) {
        clipActions = b;
        return *this;
    }
};

inline Place At(uint16_t depth) {
    Place p;
    p.depth = depth;
    return p;
}

inline Bytes PlaceObject2(const Place& p) {
    Bits w;
    bool hasAdd = false, hasMult = false;
    // Which parts go out depends on the values, not on Cx being called, so an identity part is
    // omitted.
    for (int i = 0; i < 4; i++) {
        hasMult |= p.mult[i] != 256;
        hasAdd |= p.add[i] != 0;
    }
    // Each optional field sets its own flag bit, and the fields below follow in the same order as
    // these bits, from low to high.
    uint8_t flags = (p.clipActions.empty() ? 0 : 0x80) | (p.clipDepth >= 0 ? 0x40 : 0) |
                    (p.name.empty() ? 0 : 0x20) | (p.hasCx ? 0x08 : 0) | (p.hasMatrix ? 0x04 : 0) |
                    (p.character >= 0 ? 0x02 : 0) | (p.move ? 1 : 0);
    w.U8(flags).U16(p.depth);
    if (p.character >= 0) w.U16(static_cast<uint32_t>(p.character));
    if (p.hasMatrix) Matrix(w, p.matrix);
    if (p.hasCx) {
        // The width covers all eight values, even a part that is not written, and goes into only 4
        // bits.
        int n = BitsFor(
            {p.mult[0], p.mult[1], p.mult[2], p.mult[3], p.add[0], p.add[1], p.add[2], p.add[3]});
        w.UB(hasAdd, 1).UB(hasMult, 1).UB(n, 4);
        if (hasMult)
            for (int16_t v : p.mult) w.SB(v, n);
        if (hasAdd)
            for (int16_t v : p.add) w.SB(v, n);
        // The colour transform is padded to a byte before the name.
        w.Align();
    }
    if (!p.name.empty()) w.Str(p.name);
    if (p.clipDepth >= 0) w.U16(static_cast<uint32_t>(p.clipDepth));
    if (!p.clipActions.empty()) w.Raw(p.clipActions);
    return Tag(26, w.b);
}

inline Bytes RemoveObject2(uint16_t depth) {
    return Tag(28, Bits().U16(depth).b);
}

inline Bytes DefineSprite(int id, int frames, const Bytes& tags) {
    // The sprite is always written in the long form, whatever its size.
    return Tag(39, Bits().U16(id).U16(frames).Raw(tags).b, true);
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Reads every byte of the file in binary mode.
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Shape records after the first style group; -1 leaves a style index out of a change record.
struct Records {
    Bits w;
    // These are the current index widths. A change record that carries a new style group replaces
    // them.
    int fillBits;
    int lineBits;

    Records(int fb, int lb) : fillBits(fb), lineBits(lb) {}

    // A style-change record; newGroup (FILLSTYLEARRAY, LINESTYLEARRAY and the bits byte)
    // follows it when not empty, with its index widths fb and lb.
    Records& Change(int fill0, int fill1, int line, bool move = false, int32_t mx = 0,
                    int32_t my = 0, const Bytes& newGroup = {}, int fb = 0, int lb = 0) {
        // The flag order is type 0, new styles, line, fill1, fill0, move. The fields then follow
        // as move, fill0, fill1, line. A negative index clears its flag and drops its field.
        w.UB(0, 1).UB(!newGroup.empty(), 1).UB(line >= 0, 1).UB(fill1 >= 0, 1).UB(fill0 >= 0, 1);
        w.UB(move, 1);
        if (move) {
            int n = BitsFor({mx, my});
            w.UB(n, 5).SB(mx, n).SB(my, n);
        }
        if (fill0 >= 0) w.UB(fill0, fillBits);
        if (fill1 >= 0) w.UB(fill1, fillBits);
        if (line >= 0) w.UB(line, lineBits);
        if (!newGroup.empty()) {
            // Raw aligns before the group. The new widths only apply to records written after it.
            w.Raw(newGroup);
            fillBits = fb;
            lineBits = lb;
        }
        return *this;
    }
    Records& Line(int32_t dx, int32_t dy) {
        // Same encoding as the edges of SolidRect.
        int n = std::max(BitsFor({dx, dy}), 2);
        w.UB(1, 1).UB(1, 1).UB(n - 2, 4);
        if (dx && dy)
            w.UB(1, 1).SB(dx, n).SB(dy, n);
        else if (dy)
            w.UB(0, 1).UB(1, 1).SB(dy, n);
        else
            w.UB(0, 1).UB(0, 1).SB(dx, n);
        return *this;
    }
    Records& Curve(int32_t cx, int32_t cy, int32_t ax, int32_t ay) {
        int n = std::max(BitsFor({cx, cy, ax, ay}), 2);
        // Edge flag, curve (straight flag 0), width, then the control delta followed by the anchor
        // delta.
        w.UB(1, 1).UB(0, 1).UB(n - 2, 4).SB(cx, n).SB(cy, n).SB(ax, n).SB(ay, n);
        return *this;
    }
    Bytes Done() {
        // The end-of-shape record; alignment then pads the last byte.
        w.UB(0, 6);
        return w.Align().b;
    }
};

// A shape body: id, bounds, the first style group as raw bytes, then the records.
inline Bytes ShapeBody(int id, int type, const Bytes& group, const Bytes& records,
                       int32_t x1 = 2000, int32_t y1 = 2000) {
    Bits s;
    s.U16(id);
    Rect(s, 0, x1, 0, y1);
    if (type == 4) {
        // Type 4 repeats the bounds rectangle and adds a byte of 1 before the style group.
        Rect(s, 0, x1, 0, y1);
        s.U8(1);
    }
    return s.Raw(group).Raw(records).b;
}

} // namespace swfb
