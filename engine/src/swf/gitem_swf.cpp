// The SWF drawing: loading, size and centre, the scale-9 grid and the graphic record.
#include "swf/gitem_swf.h"

#include "base/cursor.h"
#include "base/fixed.h"
#include "base/membuf.h"
#include "base/whole_file.h"

int QVX_Graphics_SwfItem::LoadFromFile(const char* path) {
    std::vector<uint8_t> data;
    if (!KESTRO_ReadWholeFile(path, data)) return 0;
    // Stored at an even count; the pad byte is a zero, so records written from it are stable.
    if (data.size() & 1) data.push_back(0);
    bytes = std::move(data);
    LoadBytes();
    return 1;
}

void QVX_Graphics_SwfItem::LoadBytes() {
    scene.Load(bytes.data(), bytes.size(), param);
    FLASH_MATRIX twips;
    twips.a = twips.d = FLASH_TWIPS_SCALE;
    twips.hasScale = 1;
    FLASH_CXFORM identity;
    scene.parser.PlayFrame(nullptr, &twips, &identity);
    Measure();
    if (hasScale9) {
        VX_RECT_INT grid(gridLeft, gridTop, gridRight, gridBottom);
        CreateScale9(&grid);
    }
}

void QVX_Graphics_SwfItem::Measure() {
    const CSwfParser& p = scene.parser;
    width = height = 0;
    extentW = extentH = centreX = centreY = originX = originY = 0;
    // A movie whose first frame draws nothing has no size.
    if (p.xMin > p.xMax || p.yMin > p.yMax) return;
    extentW = FX_Sub(p.xMax, p.xMin);
    extentH = FX_Sub(p.yMax, p.yMin);
    centreX = FX_Div(FX_Add(p.xMin, p.xMax), 2);
    centreY = FX_Div(FX_Add(p.yMin, p.yMax), 2);
    // Points are drawn at 24.8, rounded down: the origin is the top-left extreme as drawn, so
    // an edge there lands exactly on the item's origin (taking -xMin to 24.8 instead would
    // round the other way and put it 1/256 px before, which the quarter-row snap of y turns
    // into a quarter row above).
    originX = FX_Shl(p.xMin >> 8, 8);
    originY = FX_Shl(p.yMin >> 8, 8);
    // Whole pixels up to the far extreme as drawn. The twips factor runs a hair above 1/20, so
    // the 16.16 extent of a drawing of whole pixels passes them by a fraction.
    auto pixels = [](int64_t lo, int64_t hi) {
        return static_cast<int>(FX_Add(FX_Sub(hi >> 8, lo >> 8), 255) >> 8);
    };
    width = pixels(p.xMin, p.xMax);
    height = pixels(p.yMin, p.yMax);
}

void QVX_Graphics_SwfItem::CreateScale9(VX_RECT_INT* grid) {
    if (!grid) return;
    gridLeft = grid->left;
    gridTop = grid->top;
    gridRight = grid->right;
    gridBottom = grid->bottom;
    hasScale9 = 1;
    grid->left = static_cast<int32_t>(FX_Mul(grid->left, 256));
    grid->top = static_cast<int32_t>(FX_Mul(grid->top, 256));
    grid->right = static_cast<int32_t>(FX_Mul(grid->right, 256));
    grid->bottom = static_cast<int32_t>(FX_Mul(grid->bottom, 256));
    // Movie points to 24.8 pixels from the left and top edge of the item's whole-pixel box.
    FLASH_MATRIX m;
    m.a = m.d = FLASH_TWIPS_SCALE;
    m.hasScale = 1;
    m.tx = FX_Neg(FX_Sub(centreX, FX_Div(FX_Shl(width, 16), 2)) >> 8);
    m.ty = FX_Neg(FX_Sub(centreY, FX_Div(FX_Shl(height, 16), 2)) >> 8);
    scene.parser.ClassifyDisplayList9(*grid, m);
}

bool QVX_Graphics_SwfItem::ReadFromStream(KESTRO_CURSOR& cur) {
    hasScale9 = 0;
    width = cur.I32();
    height = cur.I32();
    int32_t withGrid = cur.I32();
    VX_RECT_INT grid;
    if (withGrid) {
        grid.left = cur.I32();
        grid.right = cur.I32();
        grid.top = cur.I32();
        grid.bottom = cur.I32();
    }
    ReadIdName(cur);
    int32_t n = cur.Count();
    const uint8_t* data = n > 0 ? cur.Take(static_cast<size_t>(n)) : nullptr;
    if (!cur.Ok()) return false;
    bytes.assign(data, data + (data ? n : 0));
    LoadBytes();
    if (withGrid) CreateScale9(&grid);
    return true;
}

void QVX_Graphics_SwfItem::WriteToStream(KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(QVX_GITEM_TYPE_SWF, buf);
    KESTRO_AppendI32(width, buf);
    KESTRO_AppendI32(height, buf);
    KESTRO_AppendI32(hasScale9, buf);
    if (hasScale9) {
        KESTRO_AppendI32(gridLeft, buf);
        KESTRO_AppendI32(gridRight, buf);
        KESTRO_AppendI32(gridTop, buf);
        KESTRO_AppendI32(gridBottom, buf);
    }
    QVX_Graphics_Item::WriteToStream(buf);
    KESTRO_AppendI32(static_cast<int32_t>(bytes.size()), buf);
    KESTRO_AppendBytes(bytes.data(), bytes.size(), buf);
}
