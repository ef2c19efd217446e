// Reading DefineShape 1-4 bodies: styles, gradients and shape records.
#include <algorithm>

#include "swf/flash_shape.h"
#include "swf/swf_stream.h"

namespace {

// Twips to twips x 256 with the wrap-around of 32-bit points.
int32_t Scaled(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v) << 8);
}

// Adds the scaled delta in unsigned arithmetic so an overflowing pen wraps rather than overflowing
// a signed int; for example, pen 256 plus delta -1 (scaled to 0xFFFFFF00) gives 0.
int32_t AddScaled(int32_t pen, int32_t delta) {
    return static_cast<int32_t>(static_cast<uint32_t>(pen) + static_cast<uint32_t>(Scaled(delta)));
}

// Reads a 5-bit field width, then four signed fields in the order xMin, xMax, yMin, yMax, which
// differs from the parameter order.
void ReadRect(CMySFile& s, int32_t& xMin, int32_t& yMin, int32_t& xMax, int32_t& yMax) {
    CFlashFileReader r;
    int n = static_cast<int>(r.ReadUB(5, s));
    xMin = r.ReadSB(n, s);
    xMax = r.ReadSB(n, s);
    yMin = r.ReadSB(n, s);
    yMax = r.ReadSB(n, s);
}

// A style count: a byte, or 0xFF and a UI16 (accepted for every shape type).
uint32_t ReadCount(CMySFile& s) {
    uint32_t n = s.U8();
    // A first byte of 0xFF means the real count follows as a UI16, so counts up to 65535 are
    // possible.
    if (n == 0xFF) n = s.U16();
    return n;
}

void ReadLineStyle(CMySFile& s, int shapeType, FLASH_LINESTYLE& l) {
    l.width = s.U16();
    // Converts twips to 24.8 pixels with a floor of one pixel: width 100 gives 1280, while width
    // 10 gives 128, which is raised to 256.
    l.width256 = std::max<int64_t>(static_cast<int64_t>(l.width) * 256 / 20, 256);
    // Shape types 1 to 3 store only a width and a colour, RGB for types 1 and 2 and RGBA for type
    // 3. Type 4 packs its flags into 16 bits, which are read next.
    if (shapeType < 4) {
        l.color = shapeType < 3 ? SWF_ReadRGB(s) : SWF_ReadRGBA(s);
        return;
    }
    l.isStyle2 = 1;
    CFlashFileReader r;
    l.startCap = static_cast<uint8_t>(r.ReadUB(2, s));
    l.join = static_cast<uint8_t>(r.ReadUB(2, s));
    l.hasFill = static_cast<uint8_t>(r.ReadUB(1, s));
    l.noHScale = static_cast<uint8_t>(r.ReadUB(1, s));
    l.noVScale = static_cast<uint8_t>(r.ReadUB(1, s));
    l.pixelHinting = static_cast<uint8_t>(r.ReadUB(1, s));
    l.reserved = static_cast<uint8_t>(r.ReadUB(5, s));
    l.noClose = static_cast<uint8_t>(r.ReadUB(1, s));
    l.endCap = static_cast<uint8_t>(r.ReadUB(2, s));
    // The miter limit field is present only when the join value is 2.
    if (l.join == 2) l.miterLimit = s.U16();
    // With hasFill set, a full fill style takes the place of the colour.
    if (l.hasFill)
        SWF_ReadFillStyle(s, shapeType, l.fill);
    else
        l.color = SWF_ReadRGBA(s);
}

// Style n (1-based) of a kind: the newest group first, then older groups, newest to oldest.
using GROUPS = std::vector<std::unique_ptr<FLASH_STYLEGROUP>>;

// n is 1-based and callers never pass 0. With group sizes [3, 1] (oldest first) and n = 2, the
// newest group has too few fills, so the result is fills[1] of the older group. Returns null when
// no group holds n fills.
FLASH_FILLSTYLE* FindFill(GROUPS& groups, uint32_t n) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if (n <= (*it)->fills.size()) return &(*it)->fills[n - 1];
    return nullptr;
}

FLASH_LINESTYLE* FindLine(GROUPS& groups, uint32_t n) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if (n <= (*it)->lines.size()) return &(*it)->lines[n - 1];
    return nullptr;
}

void AddPoint(FLASH_PATH& p, int32_t x, int32_t y) {
    // Every point starts with flag 1; ReadShapeRecords clears the flag on the point a curve starts
    // from.
    p.points.push_back(FLASH_PATHPOINT{x, y, 1, 0});
}

} // namespace

// Scale and rotate pairs are each optional and each has its own 5-bit width. Fields that are
// absent leave the matching members as they were.
void SWF_ReadMatrix(CMySFile& s, FLASH_MATRIX& m) {
    CFlashFileReader r;
    m.hasScale = static_cast<int8_t>(r.ReadUB(1, s));
    if (m.hasScale) {
        int n = static_cast<int>(r.ReadUB(5, s));
        m.a = r.ReadSB(n, s);
        m.d = r.ReadSB(n, s);
    }
    m.hasRotate = static_cast<int8_t>(r.ReadUB(1, s));
    if (m.hasRotate) {
        int n = static_cast<int>(r.ReadUB(5, s));
        m.b = r.ReadSB(n, s);
        m.c = r.ReadSB(n, s);
    }
    int n = static_cast<int>(r.ReadUB(5, s));
    if (n > 0) {
        // Translation is stored as twips x 256 in 64 bits, on the same scale as the pen positions
        // in ReadShapeRecords.
        m.tx = static_cast<int64_t>(r.ReadSB(n, s)) * 256;
        m.ty = static_cast<int64_t>(r.ReadSB(n, s)) * 256;
    }
}

FLASH_COLOR SWF_ReadRGB(CMySFile& s) {
    int r = s.U8();
    int g = s.U8();
    int b = s.U8();
    // RGB colours are always fully opaque.
    return SWF_Color(r, g, b, 255);
}

FLASH_COLOR SWF_ReadRGBA(CMySFile& s) {
    int r = s.U8();
    int g = s.U8();
    int b = s.U8();
    int a = s.U8();
    return SWF_Color(r, g, b, a);
}

void SWF_ReadGradient(CMySFile& s, int shapeType, bool focal, FLASH_GRADIENT& g) {
    CFlashFileReader r;
    g.kind = focal ? 1 : 0;
    // Spread, interpolation and count share one byte as 2+2+4 bits, so a gradient has 0 to 15
    // records.
    g.spread = static_cast<int8_t>(r.ReadUB(2, s));
    g.interpolation = static_cast<int8_t>(r.ReadUB(2, s));
    g.count = static_cast<int8_t>(r.ReadUB(4, s));
    g.records.resize(static_cast<size_t>(g.count));
    for (FLASH_GRADIENT_RECORD& rec : g.records) {
        rec.ratio = s.U8();
        // Each record is a ratio byte followed by a colour, RGBA only from shape type 3 upward.
        rec.color = shapeType < 3 ? SWF_ReadRGB(s) : SWF_ReadRGBA(s);
    }
    // The focal point comes after all records and is read as a signed 16-bit value.
    if (focal) g.focalPoint = static_cast<int16_t>(s.U16());
    SWF_BuildRamp(g);
}

void SWF_ReadFillStyle(CMySFile& s, int shapeType, FLASH_FILLSTYLE& f) {
    f.type = s.U8();
    // Types 0x10 and 0x12 read a gradient without a focal point and set the colour to opaque
    // white; 0x13 reads one with a focal point and leaves the colour alone. An unknown type reads
    // nothing more, so the following bytes are taken as the next field.
    switch (f.type) {
    case 0x00:
        f.color = shapeType < 3 ? SWF_ReadRGB(s) : SWF_ReadRGBA(s);
        break;
    case 0x10:
    case 0x12:
        SWF_ReadMatrix(s, f.gradientMatrix);
        f.gradient = std::make_unique<FLASH_GRADIENT>();
        SWF_ReadGradient(s, shapeType, false, *f.gradient);
        f.color = SWF_Color(255, 255, 255, 255);
        break;
    case 0x13:
        SWF_ReadMatrix(s, f.gradientMatrix);
        f.gradient = std::make_unique<FLASH_GRADIENT>();
        SWF_ReadGradient(s, shapeType, true, *f.gradient);
        break;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        // The bitmap id is kept as stored, without the minus one applied to shape and sprite ids.
        f.bitmapId = s.U16();
        SWF_ReadMatrix(s, f.bitmapMatrix);
        break;
    default:
        break;
    }
}

// Reads fills, then lines, then one byte of index widths: 0x21 gives fillBits 2 and lineBits 1.
// The group is appended to groups, so FindFill and FindLine prefer it. The returned pointer stays
// valid because each group is held by unique_ptr.
FLASH_STYLEGROUP* CFlashShape::ReadStyleGroup(CMySFile& s) {
    auto g = std::make_unique<FLASH_STYLEGROUP>();
    // Counts are not trusted: a truncated array ends where the data does.
    uint32_t n = ReadCount(s);
    for (uint32_t i = 0; i < n && !s.Exhausted(); i++)
        SWF_ReadFillStyle(s, shapeType, g->fills.emplace_back());
    n = ReadCount(s);
    for (uint32_t i = 0; i < n && !s.Exhausted(); i++)
        ReadLineStyle(s, shapeType, g->lines.emplace_back());
    uint8_t bits = s.U8();
    g->fillBits = bits >> 4;
    g->lineBits = bits & 15;
    groups.push_back(std::move(g));
    return groups.back().get();
}

void CFlashShape::ReadDefineShape(CMySFile& s) {
    // Ids are stored minus one; a stored 0 wraps to 65535.
    id = static_cast<uint16_t>(s.U16() - 1);
    ReadRect(s, boundsXMin, boundsYMin, boundsXMax, boundsYMax);
    // Only shape type 4 carries edge bounds and a flags byte; bit 1 sets nonScalingStrokes and bit
    // 0 sets scalingStrokes.
    if (shapeType == 4) {
        ReadRect(s, edgeXMin, edgeYMin, edgeXMax, edgeYMax);
        uint8_t flags = s.U8(); // reserved bits and the winding rule are not used
        nonScalingStrokes = (flags >> 1) & 1;
        scalingStrokes = flags & 1;
    }
    // Must come before ReadShapeRecords, which starts from groups.back().
    ReadStyleGroup(s);
    ReadShapeRecords(s);
    for (auto& p : paths) p->CopyPoints();
    // pathFills lists the 0-based indices of the fills that at least one path uses.
    for (auto& g : groups)
        for (size_t i = 0; i < g->fills.size(); i++)
            if (!g->fills[i].paths.empty()) g->pathFills.push_back(static_cast<uint32_t>(i));
}

void CFlashShape::ReadShapeRecords(CMySFile& s) {
    CFlashFileReader r;
    FLASH_STYLEGROUP* group = groups.back().get();
    int fillBits = group->fillBits;
    int lineBits = group->lineBits;
    // A style change record that omits a style keeps the previous index; 0 means none.
    uint32_t prevFill0 = 0, prevFill1 = 0, prevLine = 0;
    // The pen is in twips x 256 and starts at the origin.
    int32_t penX = 0, penY = 0;
    FLASH_PATH* path = nullptr;

    auto newPath = [&] {
        paths.push_back(std::make_unique<FLASH_PATH>());
        return paths.back().get();
    };

    for (;;) {
        if (r.ReadUB(1, s)) { // edge record
            if (!path) {
                // Edges before any style change: a path no style draws, starting at the pen.
                path = newPath();
                AddPoint(*path, penX, penY);
            }
            bool straight = r.ReadUB(1, s);
            // Field widths run from 2 to 17 bits.
            int n = static_cast<int>(r.ReadUB(4, s)) + 2;
            if (straight) {
                int32_t dx = 0, dy = 0;
                // The first flag marks a general line with both deltas; otherwise the vertical
                // flag picks dy only, and if it is clear, dx only.
                if (r.ReadUB(1, s)) {
                    dx = r.ReadSB(n, s);
                    dy = r.ReadSB(n, s);
                } else if (r.ReadUB(1, s)) {
                    dy = r.ReadSB(n, s);
                } else {
                    dx = r.ReadSB(n, s);
                }
                penX = AddScaled(penX, dx);
                penY = AddScaled(penY, dy);
                AddPoint(*path, penX, penY);
            } else {
                int32_t cdx = r.ReadSB(n, s);
                int32_t cdy = r.ReadSB(n, s);
                int32_t adx = r.ReadSB(n, s);
                int32_t ady = r.ReadSB(n, s);
                // Control and anchor deltas are each relative to the point before them, so the pen
                // ends on the anchor.
                path->points.back().flag = 0;
                penX = AddScaled(penX, cdx);
                penY = AddScaled(penY, cdy);
                AddPoint(*path, penX, penY);
                penX = AddScaled(penX, adx);
                penY = AddScaled(penY, ady);
                AddPoint(*path, penX, penY);
            }
            continue;
        }

        bool newStyles = r.ReadUB(1, s);
        bool hasLine = r.ReadUB(1, s);
        bool hasFill1 = r.ReadUB(1, s);
        bool hasFill0 = r.ReadUB(1, s);
        bool hasMove = r.ReadUB(1, s);
        if (!newStyles && !hasLine && !hasFill1 && !hasFill0 && !hasMove) break; // end record

        if (hasMove) {
            int n = static_cast<int>(r.ReadUB(5, s));
            // A move sets the pen absolutely, replacing its position instead of adding to it.
            penX = Scaled(r.ReadSB(n, s));
            penY = Scaled(r.ReadSB(n, s));
        }
        // Fields follow the order move, fill0, fill1, line, each using the current group's bit
        // widths.
        uint32_t fill0 = hasFill0 ? r.ReadUB(fillBits, s) : prevFill0;
        uint32_t fill1 = hasFill1 ? r.ReadUB(fillBits, s) : prevFill1;
        // Every style change record starts a new path, even one that only moves the pen.
        path = newPath();
        // A path can join two fill lists; fillStyle keeps the last one found. With fill0 = 2 and
        // fill1 = 3, both found, the path is in both lists and fillStyle is 3.
        for (uint32_t index : {fill0, fill1}) {
            if (!index) continue;
            if (FLASH_FILLSTYLE* f = FindFill(groups, index)) {
                f->paths.push_back(path);
                path->fillStyle = static_cast<int32_t>(index);
            }
        }
        AddPoint(*path, penX, penY);
        uint32_t line = hasLine ? r.ReadUB(lineBits, s) : prevLine;
        if (line) {
            if (FLASH_LINESTYLE* l = FindLine(groups, line)) {
                l->paths.push_back(path);
                path->lineStyle = static_cast<int32_t>(line);
            }
        }
        prevFill0 = fill0;
        prevFill1 = fill1;
        prevLine = line;
        if (newStyles) {
            // New styles reset the carried indices, align to a byte, and switch to the new group's
            // bit widths for the records that follow.
            prevFill0 = prevFill1 = prevLine = 0;
            r.Align();
            group = ReadStyleGroup(s);
            fillBits = group->fillBits;
            lineBits = group->lineBits;
        }
    }
}
