// Exporting one skin as the runtime skin file: one graphic record per rectangle.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/membuf.h"
#include "editor/model/edit_host.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_swf.h"

namespace {

// The growing output block of the PNG writer; plain data, as libpng may jump out of its writes.
struct PNG_OUTBLOCK {
    unsigned char* data;
    size_t size;
};

void AppendPng(png_structp png, png_bytep bytes, size_t n) {
    auto* out = static_cast<PNG_OUTBLOCK*>(png_get_io_ptr(png));
    auto* grown = static_cast<unsigned char*>(std::realloc(out->data, out->size + n));
    if (!grown) png_error(png, "out of memory");
    std::memcpy(grown + out->size, bytes, n);
    out->data = grown;
    out->size += n;
}

// libpng's own flush would treat the output as a FILE.
void NoFlush(png_structp) {}

const char* const kPngStageMessages[] = {
    "",
    "[write_png_file] png_create_write_struct failed",
    "[write_png_file] png_create_info_struct failed",
    "[write_png_file] Error during init_io",
    "[write_png_file] Error during writing header",
    "[write_png_file] Error during writing bytes",
    "[write_png_file] Error during end of write",
};

// Writes the rows as an 8-bit RGBA PNG into out. 0 on success, else the stage that failed (an
// index into kPngStageMessages). Nothing here has a destructor: libpng reports errors by a long
// jump back into this function.
int WritePngRows(PNG_OUTBLOCK* out, png_bytep* rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 1;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 2;
    }
    volatile int stage = 3;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return stage;
    }
    png_set_write_fn(png, out, AppendPng, NoFlush);
    stage = 4;
    // Always 8-bit RGBA: the rows hold 4 bytes per pixel whatever the source file was.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    stage = 5;
    png_write_image(png, rows);
    stage = 6;
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 0;
}

// Writes the rectangle's crop of an alpha bitmap as an alpha-bitmap record; false when nothing
// was written.
bool ExportBitmapRect(QVX_Graphics_BMPAItem* item, const SKINRECT& r, KESTRO_MEMBUF* buf) {
    size_t size = 0;
    unsigned char* png =
        Edit_CropToPng(item, r.left, r.top, SkinRectWidth(r), SkinRectHeight(r), &size);
    if (!png) return false;
    QVX_Graphics_BMPAItem crop;
    crop.LoadPNGFromMem(png, size);
    std::free(png);
    crop.SetIdName(r.name);
    crop.WriteToStream(buf);
    return true;
}

// The whole drawing, named after the rectangle while it is written.
void ExportSwfRect(QVX_Graphics_Item* item, const SKINRECT& r, KESTRO_MEMBUF* buf) {
    char own[sizeof(item->name)];
    std::memcpy(own, item->name, sizeof(own));
    item->SetIdName(r.name);
    item->WriteToStream(buf);
    std::memcpy(item->name, own, sizeof(own));
}

// One rectangle's record; false when none was written.
bool ExportRect(SKINEDIT* skin, const SKINRECT& r, KESTRO_MEMBUF* buf) {
    if (r.graphic < 0 || r.graphic >= skin->GraphicCount()) {
        Edit_ShowMessage("找不到SKINRECT:%s", skin->name);
        return false;
    }
    QVX_GITEM_EDIT* w = skin->GraphicAt(r.graphic);
    if (!w) return false;
    QVX_Graphics_Item* item = w->GetShownItem();
    if (auto* swf = dynamic_cast<QVX_Graphics_SwfItem*>(item)) {
        ExportSwfRect(swf, r, buf);
        return true;
    }
    if (auto* bitmap = dynamic_cast<QVX_Graphics_BMPAItem*>(item))
        return ExportBitmapRect(bitmap, r, buf);
    Edit_ShowMessage("ExportSkin:不支持的GITEM");
    return false;
}

} // namespace

unsigned char* Edit_CropToPng(QVX_Graphics_BMPAItem* item, int x, int y, int width, int height,
                              size_t* size) {
    *size = 0;
    if (!item) return nullptr;
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= item->width || y >= item->height) return nullptr;
    width = std::min(width, item->width - x);
    height = std::min(height, item->height - y);
    // Nothing of the picture inside the rectangle, or no picture to take it from.
    if (width <= 0 || height <= 0 || !item->pixels ||
        item->stride < static_cast<int64_t>(item->width) * 4)
        return nullptr;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    auto* block = static_cast<unsigned char*>(std::malloc(rowBytes * static_cast<size_t>(height)));
    auto* rows =
        static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(height)));
    PNG_OUTBLOCK out = {nullptr, 0};
    int stage = 1;
    if (block && rows) {
        for (int row = 0; row < height; row++) {
            rows[row] = block + rowBytes * static_cast<size_t>(row);
            const uint8_t* src = item->pixels +
                                 static_cast<size_t>(item->stride) * static_cast<size_t>(y + row) +
                                 static_cast<size_t>(x) * 4;
            std::memcpy(rows[row], src, rowBytes);
        }
        stage = WritePngRows(&out, rows, width, height);
    }
    std::free(rows);
    std::free(block);
    if (stage != 0) {
        Edit_ShowMessage("%s", kPngStageMessages[stage]);
        std::free(out.data);
        return nullptr;
    }
    *size = out.size;
    return out.data;
}

int QVXUI_SKINMGR_EDIT::ExportSkin(KESTRO_MEMBUF* buf, const char* name) {
    SKINEDIT* skin = FindSkin(name);
    if (!skin) {
        Edit_ShowMessage("找不到SKINEDIT:%s", name ? name : "");
        return -1;
    }
    KESTRO_AppendBytes(skin->name, SKIN_NAME_FIELD, buf);
    uint32_t countAt = buf->used;
    KESTRO_AppendI32(0, buf);
    int32_t written = 0;
    for (const SKINRECT& r : skin->rects)
        if (ExportRect(skin, r, buf)) written++;
    LE_PutU32(reinterpret_cast<uint8_t*>(buf->data) + countAt, static_cast<uint32_t>(written));
    return written;
}
