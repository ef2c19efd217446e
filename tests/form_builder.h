// Test-side builder of runtime forms, action streams, skins and layout libraries. Frame,
// frame-item, text and graphic records come from the library's own writers; the builder only
// lays out the headers, counts and streams around them, as the editor's export does.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/membuf.h"
#include "core/form.h"
#include "core/frame_item.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "png_writer.h"
#include "render/gitem_bitmap.h"

namespace kz {

using Bytes = std::vector<uint8_t>;

// Writes little-endian byte images of runtime forms, action streams, skins and layout libraries
// for tests. The free functions append fixed-width integers, raw float bits and 32-byte name
// fields. Child, Target and Stream each build one section from those, and Form::Build puts them
// together. It writes the graphics block and the container's frame records, then the init stream
// and the child and container tables, and finally patches one length field that is only known once
// everything after it is written. Page and ContainerEntry can use caller-owned raw bytes in place
// of a built stream, so tests can feed malformed input.
inline void I16(Bytes& b, int16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
}
// Lowest byte first, going through uint32_t so negative values keep their bit pattern: 0x01020304
// gives 04 03 02 01, and -1 gives FF FF FF FF.
inline void I32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; i++)
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
inline void I64(Bytes& b, int64_t v) {
    for (int i = 0; i < 8; i++)
        b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}
// Writes the float's IEEE-754 bits unchanged, not a converted integer: 1.0f is 0x3F800000 and goes
// out as 00 00 80 3F.
inline void F32(Bytes& b, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    I32(b, static_cast<int32_t>(bits));
}
// Always exactly 32 bytes. Shorter names are zero-padded, and names of 32 bytes or more are cut to
// 32 with no terminating zero.
inline void Name(Bytes& b, const std::string& s) {
    char field[32] = {};
    std::memcpy(field, s.data(), s.size() < 32 ? s.size() : 32);
    b.insert(b.end(), field, field + 32);
}
inline void Append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}
// Overwrites four bytes that were already appended. The caller must make sure at + 3 lies inside
// b, since there is no bounds check.
inline void Put32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Only the first used bytes are copied.
inline Bytes FromMembuf(const KESTRO_MEMBUF& m) {
    return Bytes(m.data, m.data + m.used);
}

// Only the frame's own record, with no item count or items. Used where the items are not expected,
// as for a child with a form or layout.
inline Bytes FrameRecord(KESTRO_FRAME& f) {
    KESTRO_MEMBUF m;
    KESTRO_WriteFrameRecord(&f, &m);
    return FromMembuf(m);
}

// The frame's record, its item count and item records.
inline Bytes FrameWithItems(KESTRO_FRAME& f) {
    KESTRO_MEMBUF m;
    KESTRO_WriteFrameRecord(&f, &m);
    // The count is items.used. It is written before the records, so the reader takes that many
    // item records next.
    KESTRO_AppendI32(f.items.used, &m);
    for (int i = 0; i < f.items.used; i++)
        if (KESTRO_FRAME_ITEM* item = f.GetFrameItemByIndex(i))
            KESTRO_WriteFrameItemRecord(item, &m);
    return FromMembuf(m);
}

inline Bytes GraphicRecord(QVX_Graphics_Item& item) {
    KESTRO_MEMBUF m;
    item.WriteToStream(&m);
    return FromMembuf(m);
}

// A raw bitmap's record: w x h pixels of one byte value, 4 bytes each.
inline Bytes BitmapRecord(const std::string& name, int w, int h, uint8_t value = 7) {
    QVX_Graphics_BMPItem item;
    item.width = w;
    item.height = h;
    // The stride is w * 4, so rows are packed with no padding: a 3 x 2 bitmap has 24 pixel bytes,
    // all equal to value.
    item.stride = w * 4;
    item.SetIdName(name.c_str());
    item.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(w) * h * 4 + 1));
    std::memset(item.pixels, value, static_cast<size_t>(w) * h * 4);
    return GraphicRecord(item);
}

// An 8-bit RGB PNG whose pixel (x, y) is (x, y, 100).
inline Bytes RgbPng(int w, int h) {
    KestroPngImage image;
    image.width = w;
    image.height = h;
    image.colorType = PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // Three bytes per pixel, row after row. x and y are cut to 8 bits, so a coordinate of
            // 256 or more wraps back to 0.
            image.rows.push_back(static_cast<uint8_t>(x));
            image.rows.push_back(static_cast<uint8_t>(y));
            image.rows.push_back(100);
        }
    }
    return KestroEncodePngImage(image);
}

// A whole 24-bit BMP file (file header, 40-byte info header, bottom-up rows padded to four
// bytes) of w x h grey pixels.
inline Bytes Bmp24(int w, int h) {
    // Each row's byte length is rounded up to a multiple of four: w = 5 gives 15 bytes, stored as
    // 16.
    const int stride = (w * 3 + 3) / 4 * 4;
    Bytes b = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header, so the pixels start right after
    // them.
    I32(b, 54 + stride * h); // file size
    I32(b, 0);
    I32(b, 54); // offset of the pixels
    I32(b, 40);
    I32(b, w);
    I32(b, h);
    I16(b, 1);                             // planes
    I16(b, 24);                            // bits per pixel
    for (int i = 0; i < 6; i++) I32(b, 0); // no compression, sizes, resolution, palette
    // Padding bytes are filled with 0x80 as well, not zeros.
    b.insert(b.end(), static_cast<size_t>(stride) * h, 0x80);
    return b;
}

inline Bytes PngRecord(const std::string& name, int w, int h) {
    QVX_Graphics_BMPAItem item;
    Bytes png = RgbPng(w, h);
    // The PNG is decoded into the item, so the record holds what WriteToStream writes for the
    // loaded image, not the PNG bytes.
    item.LoadPNGFromMem(png.data(), png.size());
    item.SetIdName(name.c_str());
    return GraphicRecord(item);
}

// One child record of block 1.
struct Child {
    int type = 0;
    std::string name;
    // Must be non-null, since Build always dereferences it.
    KESTRO_FRAME* frame = nullptr; // writes the record (and items when there is no form/layout)
    Bytes form;                    // embedded form, when hasForm
    bool hasForm = false;
    int layoutFlag = 0;
    int layoutSlot = 0;
    std::string layoutName;

    Child(int t, std::string n, KESTRO_FRAME* f) : type(t), name(std::move(n)), frame(f) {}
    static Child WithForm(int t, std::string n, KESTRO_FRAME* f, Bytes embedded) {
        Child c(t, std::move(n), f);
        c.form = std::move(embedded);
        c.hasForm = true;
        return c;
    }
    static Child WithLayout(int t, std::string n, KESTRO_FRAME* f, int slot, std::string layout) {
        Child c(t, std::move(n), f);
        c.layoutFlag = 1;
        c.layoutSlot = slot;
        c.layoutName = std::move(layout);
        return c;
    }

    // Layout: type, 32-byte name, form flag, then the length and bytes when there is a form; then
    // layout flag, then the slot and 32-byte layout name when the flag is set; then the frame
    // data.
    Bytes Build() const {
        Bytes b;
        I32(b, type);
        Name(b, name);
        I32(b, hasForm ? 1 : 0);
        if (hasForm) {
            I32(b, static_cast<int32_t>(form.size()));
            Append(b, form);
        }
        I32(b, layoutFlag);
        if (layoutFlag) {
            I32(b, layoutSlot);
            Name(b, layoutName);
        }
        // Items are written only when the child has neither an embedded form nor a layout, so the
        // reader expects them only in that case.
        Append(b, hasForm || layoutFlag ? FrameRecord(*frame) : FrameWithItems(*frame));
        return b;
    }
};

// The parts of one animation target (block 2). Values are those of the stream's fields.
struct Part {
    // True by default, so a Part that is left alone writes only its skip flag in the header and no
    // body.
    bool skip = true;
    bool changed = true; // from-to mode only
    float from[3] = {0, 0, 0};
    float to[3] = {0, 0, 0};
    bool hasOrigin = false; // rotate and scale
    int32_t origin[2] = {0, 0};
    int32_t type = 0, ease = 0;
};

struct AlphaPart {
    bool skip = true;
    bool changed = true;
    bool hasColour = false;
    // alpha, red, green, blue multipliers, alpha, red, green, blue offsets (16.16)
    int64_t from[8] = {65536, 65536, 65536, 65536, 0, 0, 0, 0};
    int64_t to[8] = {65536, 65536, 65536, 65536, 0, 0, 0, 0};
    int32_t type = 0, ease = 0;
};

struct Target {
    int reuse = 1;
    std::string base, child;
    int fromTo = 0;
    int wait = 0, duration = 400;
    Part move, rotate, scale;
    AlphaPart alpha;

    // In from-to mode the changed flag comes first, and an unchanged part writes only type and
    // ease. Otherwise the layout is: three from values (from-to mode only), the origin flag and
    // point (rotate and scale only), three to values, type, ease.
    static void Body(Bytes& b, const Part& p, bool fromTo, bool withOrigin) {
        if (fromTo) {
            I32(b, p.changed ? 1 : 0);
            if (!p.changed) {
                I32(b, p.type);
                I32(b, p.ease);
                return;
            }
            for (float v : p.from) F32(b, v);
        }
        if (withOrigin) {
            I32(b, p.hasOrigin ? 1 : 0);
            if (p.hasOrigin) {
                I32(b, p.origin[0]);
                I32(b, p.origin[1]);
            }
        }
        for (float v : p.to) F32(b, v);
        I32(b, p.type);
        I32(b, p.ease);
    }

    // Header fields in order: fromTo, wait, duration, then the skip flags for move, scale, rotate,
    // alpha. The sections that follow use a different order, tagged 0 move, 1 rotate, 2 scale, 5
    // alpha.
    Bytes Build() const {
        Bytes block;
        I32(block, fromTo);
        I32(block, wait);
        I32(block, duration);
        I32(block, move.skip);
        I32(block, scale.skip);
        I32(block, rotate.skip);
        I32(block, alpha.skip);
        // Five zero 16-bit fields and a zero 32-bit field sit between the skip flags and tag 0.
        for (int i = 0; i < 5; i++) I16(block, 0);
        I32(block, 0);
        if (!move.skip) Body(block, move, fromTo, false);
        // Each tag is written even when its part is skipped, so the reader relies on the header
        // flags to know whether a body follows.
        I32(block, 1);
        if (!rotate.skip) Body(block, rotate, fromTo, true);
        I32(block, 2);
        if (!scale.skip) Body(block, scale, fromTo, true);
        I32(block, 5);
        if (!alpha.skip) {
            // From-to alpha writes hasColour, then changed. With colour, the eight from/to pairs
            // are interleaved (from[0], to[0], from[1], ...). Without colour, only the alpha pair
            // is written. In the other mode all eight to values are written whatever hasColour is.
            if (fromTo) {
                I32(block, alpha.hasColour);
                I32(block, alpha.changed);
                if (alpha.changed && alpha.hasColour) {
                    for (int i = 0; i < 8; i++) {
                        I64(block, alpha.from[i]);
                        I64(block, alpha.to[i]);
                    }
                } else if (alpha.changed) {
                    I64(block, alpha.from[0]);
                    I64(block, alpha.to[0]);
                }
            } else {
                for (int64_t v : alpha.to) I64(block, v);
            }
            I32(block, alpha.type);
            I32(block, alpha.ease);
        }
        // -1 ends the tagged sections.
        I32(block, -1);
        Bytes b;
        I32(b, reuse);
        Name(b, base);
        Name(b, child);
        // The block's byte length comes before it, after reuse and the two names.
        I32(b, static_cast<int32_t>(block.size()));
        Append(b, block);
        return b;
    }
};

struct Transition {
    int duration = 300;
    std::string name, from, to;
};

struct Placed {
    int32_t offset, size, index;
};

// An action stream.
struct Stream {
    bool create = true;
    bool inlineGraphics = true;
    int inlineCount = 0;        // records at the start of the graphics block
    std::vector<Placed> placed; // when not inline
    std::vector<Child> children;
    std::vector<Target> targets;
    std::vector<Transition> transitions;

    Bytes Build() const {
        Bytes b;
        // When create is 0, the graphics and child sections are left out entirely, and only
        // targets and transitions follow.
        I32(b, create ? 1 : 0);
        if (create) {
            I32(b, inlineGraphics ? 1 : 0);
            if (inlineGraphics) {
                I32(b, inlineCount);
                // Inline graphics write their record count followed by a zero. Placed graphics
                // write a count followed by offset, size and index triples.
                I32(b, 0);
            } else {
                I32(b, static_cast<int32_t>(placed.size()));
                for (const Placed& p : placed) {
                    I32(b, p.offset);
                    I32(b, p.size);
                    I32(b, p.index);
                }
            }
            I32(b, static_cast<int32_t>(children.size()));
            for (const Child& c : children) Append(b, c.Build());
        }
        I32(b, static_cast<int32_t>(targets.size()));
        for (const Target& t : targets) Append(b, t.Build());
        I32(b, static_cast<int32_t>(transitions.size()));
        for (const Transition& t : transitions) {
            I32(b, t.duration);
            Name(b, t.name);
            // A flag records whether there is a from state, and the name follows only when it is
            // set. The to name is always written.
            I32(b, t.from.empty() ? 0 : 1);
            if (!t.from.empty()) Name(b, t.from);
            Name(b, t.to);
        }
        return b;
    }
};

struct Page {
    uint32_t key = 0;
    Stream stream;
    // The caller keeps ownership of these bytes, and they must outlive Build.
    const Bytes* raw = nullptr; // when set: these bytes instead of the stream

    Bytes Build() const { return raw ? *raw : stream.Build(); }
};

struct ChildTable {
    std::string name;
    std::vector<Page> pages;
};

struct ContainerEntry {
    uint32_t key = 0;
    int kind = 1; // 1 own message, 2 sender path, 3 name
    std::vector<int32_t> path;
    std::string name;
    Stream stream;
    const Bytes* raw = nullptr; // when set: these bytes instead of the stream

    Bytes Build() const { return raw ? *raw : stream.Build(); }
};

// A whole runtime form.
struct Form {
    std::vector<Bytes> graphics;
    int32_t graphicCount = -1; // -1: the number of records
    uint32_t idFloor = 5000;
    KESTRO_BFRAME* own = nullptr; // the container's own record and items
    Stream init;
    std::vector<ChildTable> childTables;
    std::vector<ContainerEntry> containerTable;

    // Offset from the form's start of graphic record i.
    size_t GraphicOffset(size_t i) const {
        // 12 is the three header fields (count, id floor, block size) in front of the records.
        // With records of 100 and 40 bytes, record 2 starts at 152.
        size_t at = 12;
        for (size_t k = 0; k < i; k++) at += graphics[k].size();
        return at;
    }

    Bytes Build() const {
        Bytes b;
        Bytes block;
        for (const Bytes& g : graphics) Append(block, g);
        // An explicit count can differ from the records actually present, so reader mismatches can
        // be tested.
        I32(b, graphicCount >= 0 ? graphicCount : static_cast<int32_t>(graphics.size()));
        I32(b, static_cast<int32_t>(idFloor));
        I32(b, static_cast<int32_t>(block.size()));
        Append(b, block);
        // own must be non-null. Its record is written here without items, and again with items
        // after the init stream.
        Append(b, FrameRecord(*own));
        I32(b, own->animations.used);
        // A placeholder, patched at the end with the byte length from restAt onward, which covers
        // the child tables and the container table.
        size_t afterAt = b.size();
        I32(b, 0);
        // The init stream counts as one table, and each child table adds one.
        I32(b, static_cast<int32_t>(1 + childTables.size()));
        Bytes initBytes = init.Build();
        I32(b, static_cast<int32_t>(initBytes.size()));
        Append(b, initBytes);
        Append(b, FrameWithItems(*own));
        size_t restAt = b.size();
        for (const ChildTable& t : childTables) {
            Name(b, t.name);
            I32(b, static_cast<int32_t>(t.pages.size()));
            for (const Page& p : t.pages) {
                Bytes s = p.Build();
                I32(b, static_cast<int32_t>(s.size()));
                // Each page writes its stream length, then its key, then the stream bytes.
                I32(b, static_cast<int32_t>(p.key));
                Append(b, s);
            }
        }
        I32(b, static_cast<int32_t>(containerTable.size()));
        for (const ContainerEntry& e : containerTable) {
            Bytes s = e.Build();
            I32(b, static_cast<int32_t>(s.size()));
            I32(b, static_cast<int32_t>(e.key));
            I32(b, e.kind);
            // Kind 2 adds a path count and the ids. Kind 3 adds a 32-byte name. Any other kind
            // adds nothing before the stream.
            if (e.kind == 2) {
                I32(b, static_cast<int32_t>(e.path.size()));
                for (int32_t id : e.path) I32(b, id);
            } else if (e.kind == 3) {
                Name(b, e.name);
            }
            Append(b, s);
        }
        // The patch is done last because the length of the tables is only known once they are
        // written.
        Put32(b, afterAt, static_cast<int32_t>(b.size() - restAt));
        return b;
    }
};

// A skin file: name, count, graphic records.
inline Bytes Skin(const std::string& name, const std::vector<Bytes>& records) {
    Bytes b;
    Name(b, name);
    I32(b, static_cast<int32_t>(records.size()));
    // Records are written one after another, with no lengths between them, so each must hold its
    // own size.
    for (const Bytes& r : records) Append(b, r);
    return b;
}

struct NamedForm {
    std::string name;
    Bytes form;
};

// A layout library: set name, count, {name, length, form} per layout.
inline Bytes LayoutLibrary(const std::string& name, const std::vector<NamedForm>& layouts) {
    Bytes b;
    Name(b, name);
    I32(b, static_cast<int32_t>(layouts.size()));
    for (const NamedForm& l : layouts) {
        Name(b, l.name);
        // Each form's byte length comes before it, so a reader can skip a layout without parsing
        // it.
        I32(b, static_cast<int32_t>(l.form.size()));
        Append(b, l.form);
    }
    return b;
}

} // namespace kz
