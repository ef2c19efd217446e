/*
 * Checks how graphics items are read from and written to the record stream, how PNG bytes decode
 * into RGBA pixels, how host pixel buffers are converted, and how the flat C-style item functions
 * behave. Records are built by hand with Record, so the expected bytes do not come from the
 * writers under test. Each record starts with a 32-bit kind, then height, width and stride, a
 * 32-byte name and a parameter, followed by data for its kind. Reading goes through a
 * KESTRO_CURSOR whose Ok state turns false on a failure, and writing into a KESTRO_MEMBUF must
 * give back the bytes that were read.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "kestro/graphics_items.h"
#include "render/gitem.h"
#include "render/gitem_bitmap.h"
#include "png_writer.h"
#include "swf/gitem_read.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A PNG to encode: rows in the file's sample layout (16-bit samples big-endian).
using PngImage = KestroPngImage;

Bytes MakePng(const PngImage& s) {
    return KestroEncodePngImage(s);
}

Bytes RgbPng(int w, int h) {
    PngImage s{w, h, PNG_COLOR_TYPE_RGB, 8, {}, {}, {}};
    // Sample i is i x 7 cut to a byte, so pixel 1's red, sample 3, is 21.
    for (int i = 0; i < w * h * 3; i++) s.rows.push_back(static_cast<uint8_t>(i * 7));
    return MakePng(s);
}

Bytes GreyPng(int w, int h) {
    // A grey picture, which the decoder turns into no pixels; used where only the size matters.
    return MakePng({w, h, PNG_COLOR_TYPE_GRAY, 8, Bytes(static_cast<size_t>(w * h), 99), {}, {}});
}

// Builds records by hand, independently of the writers.
struct Record {
    Bytes b;
    // Appends v as four little-endian bytes, lowest first.
    Record& I32(int32_t v) {
        for (int i = 0; i < 4; i++)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Record& Raw(const Bytes& r) {
        b.insert(b.end(), r.begin(), r.end());
        return *this;
    }
    // A zero-filled 32-byte name field; s must be at most 32 bytes, and at exactly 32 no
    // terminator is left.
    Record& Name(const char* s) {
        Bytes field(32, 0);
        std::memcpy(field.data(), s, std::strlen(s));
        return Raw(field);
    }
};

// Kind 1 layout: the header, then the pixel bytes as given, which the caller makes stride x height
// long.
Bytes BmpRecord(int h, int w, int stride, const char* name, int param, const Bytes& pixels) {
    return Record().I32(1).I32(h).I32(w).I32(stride).Name(name).I32(param).Raw(pixels).b;
}

// Kind 2 layout: the header, the PNG byte count, the PNG bytes and a closing zero word that the
// reader requires.
Bytes PngRecord(int h, int w, int stride, const char* name, int param, const Bytes& png) {
    return Record()
        .I32(2)
        .I32(h)
        .I32(w)
        .I32(stride)
        .Name(name)
        .I32(param)
        .I32(static_cast<int32_t>(png.size()))
        .Raw(png)
        .I32(0)
        .b;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Copies stride x height bytes, or nothing when the item has no pixels.
Bytes Pixels(const QVX_Graphics_BMPAItem& item) {
    if (!item.pixels) return {};
    return Bytes(item.pixels, item.pixels + static_cast<size_t>(item.stride) * item.height);
}

} // namespace

// Two records read back to back leave the cursor at the end. The PNG record's header says 99 x 99
// with stride 99, yet the item takes the decoded 3 x 2 with stride 3 x 4 = 12. The bitmap record
// keeps its header: width 1, height 2, stride 6 and 12 pixel bytes.
TEST(GraphicRecord, PngRecordThenBitmapRecordReadInTurn) {
    Bytes png = RgbPng(3, 2);
    Bytes raw = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Bytes data =
        Concat(PngRecord(99, 99, 99, "picture", 7, png), BmpRecord(2, 1, 6, "raw", -3, raw));
    KESTRO_CURSOR cur(data.data(), data.size());

    QVX_Graphics_Item* first = KESTRO_ReadGItem(cur);
    QVX_Graphics_Item* second = KESTRO_ReadGItem(cur);
    ASSERT_TRUE(cur.Ok());
    EXPECT_EQ(cur.Left(), 0u);

    auto* a = dynamic_cast<QVX_Graphics_BMPAItem*>(first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, 2);
    EXPECT_STREQ(a->name, "picture");
    EXPECT_EQ(a->param, 7);
    // The header's size fields give way to the decoded picture's.
    EXPECT_EQ(a->GetWidth(), 3);
    EXPECT_EQ(a->GetHeight(), 2);
    EXPECT_EQ(a->stride, 12);
    ASSERT_NE(a->pixels, nullptr);

    auto* b = dynamic_cast<QVX_Graphics_BMPItem*>(second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, 1);
    EXPECT_STREQ(b->name, "raw");
    EXPECT_EQ(b->param, -3);
    EXPECT_EQ(b->GetWidth(), 1);
    EXPECT_EQ(b->GetHeight(), 2);
    // Half the record's stride of 6.
    EXPECT_EQ(b->halfStride, 3);
    EXPECT_EQ(Bytes(b->pixels, b->pixels + 12), raw);

    // Writing the items again gives the same bytes.
    KESTRO_MEMBUF out;
    first->WriteToStream(&out);
    second->WriteToStream(&out);
    // The PNG record is written with the decoded sizes, so its header now reads 2, 3 and 12.
    Bytes expected =
        Concat(PngRecord(2, 3, 12, "picture", 7, png), BmpRecord(2, 1, 6, "raw", -3, raw));
    EXPECT_EQ(Bytes(out.data, out.data + out.used), expected);
    delete first;
    delete second;
}

// Every prefix shorter than both records fails somewhere. The first item is read only when the cut
// keeps the whole PNG record, the bitmap record is always incomplete, and the cursor reports
// failure.
TEST(GraphicRecord, CutAnywhereFailsWithoutReadingPastTheEnd) {
    Bytes first = PngRecord(0, 0, 0, "p", 0, RgbPng(2, 2));
    Bytes data = Concat(first, BmpRecord(1, 2, 8, "b", 0, Bytes(8, 0xAB)));
    for (size_t cut = 0; cut < data.size(); cut++) {
        SCOPED_TRACE(cut);
        // An exact-size heap copy, so the sanitizer sees any read beyond the cut.
        Bytes part(data.begin(), data.begin() + static_cast<ptrdiff_t>(cut));
        KESTRO_CURSOR cur(part.data(), part.size());
        QVX_Graphics_Item* a = KESTRO_ReadGItem(cur);
        QVX_Graphics_Item* b = KESTRO_ReadGItem(cur);
        EXPECT_EQ(a != nullptr, cut >= first.size());
        EXPECT_EQ(b, nullptr);
        EXPECT_FALSE(cur.Ok());
        delete a;
    }
}

TEST(GraphicRecord, MalformedCountsFailCleanly) {
    // 36 bytes standing for the 32-byte name and the parameter.
    const Bytes name(36, 0); // name and param
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"bitmap negative height",
         Record().I32(1).I32(-1).I32(1).I32(4).Raw(name).Raw(Bytes(16)).b},
        {"bitmap negative stride",
         Record().I32(1).I32(2).I32(1).I32(-4).Raw(name).Raw(Bytes(16)).b},
        {"bitmap huge size", Record().I32(1).I32(0x40000000).I32(1).I32(0x40000000).Raw(name).b},
        {"bitmap short pixels", Record().I32(1).I32(3).I32(1).I32(4).Raw(name).Raw(Bytes(8)).b},
        {"png negative count", Record().I32(2).I32(1).I32(1).I32(4).Raw(name).I32(-1).I32(0).b},
        {"png huge count", Record().I32(2).I32(1).I32(1).I32(4).Raw(name).I32(0x7FFFFFFF).I32(0).b},
        {"png without end mark",
         Record().I32(2).I32(1).I32(1).I32(4).Raw(name).I32(2).Raw({1, 2}).b},
        {"swf huge count", Record().I32(5).I32(1).I32(1).I32(0).Raw(name).I32(0x7FFFFFFF).b},
        {"swf cut grid", Record().I32(5).I32(1).I32(1).I32(1).I32(0).I32(0).b},
    };
    // Each record has a negative size or count, one larger than the bytes present, or a field cut
    // short. Reading must return no item and mark the cursor failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes part = c.data;
        KESTRO_CURSOR cur(part.data(), part.size());
        EXPECT_EQ(KESTRO_ReadGItem(cur), nullptr);
        EXPECT_FALSE(cur.Ok());
    }
}

// After an unknown kind or an SWF drawing, the next record still reads from the right offset. An
// SWF record holds a grid flag, four grid numbers when the flag is 1, the name, the parameter, a
// byte count and the bytes.
TEST(GraphicRecord, RecordsKeepTheStreamInStep) {
    Bytes tail = BmpRecord(1, 1, 4, "after", 0, {1, 2, 3, 4});
    struct Case {
        const char* what;
        Bytes head;
        int type; // of the item read, 0 for none
    } cases[] = {
        // Only the kind of an unknown record is consumed.
        {"unknown kind", Record().I32(3).b, 0},
        // SWF drawings whose bytes are no movie: empty drawings.
        {"swf without grid",
         Record().I32(5).I32(10).I32(20).I32(0).Name("movie").I32(1).I32(3).Raw({7, 8, 9}).b,
         QVX_GITEM_TYPE_SWF},
        {"swf with grid",
         Record()
             .I32(5)
             .I32(10)
             .I32(20)
             .I32(1)
             .I32(1)
             .I32(9)
             .I32(1)
             .I32(19)
             .Name("movie")
             .I32(0)
             .I32(0)
             .b,
         QVX_GITEM_TYPE_SWF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = Concat(c.head, tail);
        KESTRO_CURSOR cur(data.data(), data.size());
        QVX_Graphics_Item* first = KESTRO_ReadGItem(cur);
        EXPECT_EQ(first ? first->type : 0, c.type);
        delete first;
        QVX_Graphics_Item* next = KESTRO_ReadGItem(cur);
        ASSERT_NE(next, nullptr);
        EXPECT_STREQ(next->name, "after");
        EXPECT_TRUE(cur.Ok());
        delete next;
    }
}

// KESTRO_ReadGItemRecord wraps every result, including an unknown kind and a read past the end,
// where the wrapper's item is null. The caller deletes each wrapper.
TEST(GraphicRecord, EveryRecordGivesAWrapper) {
    Bytes data = Concat(Record().I32(3).b, BmpRecord(1, 1, 4, "b", 0, {1, 2, 3, 4}));
    KESTRO_CURSOR cur(data.data(), data.size());
    QVX_Graphics_ItemSP* unknown = KESTRO_ReadGItemRecord(cur);
    QVX_Graphics_ItemSP* bitmap = KESTRO_ReadGItemRecord(cur);
    QVX_Graphics_ItemSP* past = KESTRO_ReadGItemRecord(cur);
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(unknown->item, nullptr);
    ASSERT_NE(bitmap->item, nullptr);
    EXPECT_STREQ(bitmap->item->name, "b");
    EXPECT_EQ(past->item, nullptr);
    EXPECT_FALSE(cur.Ok());
    delete unknown;
    delete bitmap;
    delete past;
}

// Bytes that do not decode still make an item: the header's 5 x 4 is kept, no pixels are made, and
// writing gives back the record byte for byte.
TEST(GraphicRecord, UndecodablePngKeepsItsHeaderAndBytes) {
    Bytes junk = {1, 2, 3, 4, 5};
    Bytes data = PngRecord(4, 5, 20, "bad", 0, junk);
    KESTRO_CURSOR cur(data.data(), data.size());
    QVX_Graphics_Item* item = KESTRO_ReadGItem(cur);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(cur.Ok());
    EXPECT_EQ(cur.Left(), 0u);
    auto* a = static_cast<QVX_Graphics_BMPAItem*>(item);
    EXPECT_EQ(a->pixels, nullptr);
    EXPECT_EQ(a->GetWidth(), 5);
    EXPECT_EQ(a->GetHeight(), 4);
    KESTRO_MEMBUF out;
    item->WriteToStream(&out);
    EXPECT_EQ(Bytes(out.data, out.data + out.used), data);
    delete item;
}

// Every decoded picture is 8-bit RGBA with stride 4 x width; pngColorType reports what the pixels
// stand for. The 4-bit palette row 0x01 holds indices 0 and 1: red with the tRNS alpha 128, then
// blue at 255, since tRNS has one entry. 16-bit samples keep their high byte, so 0x1234 becomes
// 0x12. Grey pictures give no pixels, and grey with tRNS is reported as grey with alpha.
TEST(PngDecode, ColourTypes) {
    const png_color red = {255, 0, 0}, blue = {0, 0, 255};
    struct Case {
        const char* what;
        PngImage image;
        Bytes pixels; // expected R,G,B,A rows; empty: no pixels
        int colorType;
    } cases[] = {
        {"rgb",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}, {}, {}},
         {10, 20, 30, 255, 40, 50, 60, 255},
         PNG_COLOR_TYPE_RGB},
        {"rgba",
         {2, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}},
         {1, 2, 3, 4, 5, 6, 7, 8},
         PNG_COLOR_TYPE_RGBA},
        {"4-bit palette with tRNS",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01}, {red, blue}, {128}},
         {255, 0, 0, 128, 0, 0, 255, 255},
         PNG_COLOR_TYPE_RGBA},
        {"palette",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {red, blue}, {}},
         {0, 0, 255, 255, 255, 0, 0, 255},
         PNG_COLOR_TYPE_RGB},
        {"rgb 16-bit",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, {}, {}},
         {0x12, 0x56, 0x9A, 255},
         PNG_COLOR_TYPE_RGB},
        {"rgba 16-bit",
         {1, 1, PNG_COLOR_TYPE_RGBA, 16, {1, 0, 2, 0, 3, 0, 4, 0}, {}, {}},
         {1, 2, 3, 4},
         PNG_COLOR_TYPE_RGBA},
        {"interlaced rgb",
         {2, 2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {}, true},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255},
         PNG_COLOR_TYPE_RGB},
        {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {5, 6}, {}, {}}, {}, PNG_COLOR_TYPE_GRAY},
        {"grey with tRNS",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, {5, 6}, {}, {5}},
         {},
         PNG_COLOR_TYPE_GRAY_ALPHA},
        {"grey alpha",
         {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {5, 6}, {}, {}},
         {},
         PNG_COLOR_TYPE_GRAY_ALPHA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVX_Graphics_BMPAItem item;
        Bytes png = MakePng(c.image);
        item.LoadPNGFromMem(png.data(), png.size());
        EXPECT_EQ(item.GetWidth(), c.image.width);
        EXPECT_EQ(item.GetHeight(), c.image.height);
        EXPECT_EQ(item.pngColorType, c.colorType);
        EXPECT_EQ(item.pngBitDepth, 8);
        EXPECT_EQ(Pixels(item), c.pixels);
        if (!c.pixels.empty()) {
            EXPECT_EQ(item.stride, 4 * c.image.width);
        }
        // The item keeps the PNG bytes it was given in pngData.
        EXPECT_EQ(Bytes(item.pngData, item.pngData + item.pngSize), png);
    }
}

// Unreadable input leaves no pixels, and the decoder writes nothing to stderr.
TEST(PngDecode, BadDataGivesNoPixels) {
    Bytes png = RgbPng(4, 4);
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o'}},
        {"cut in half", Bytes(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2))},
        {"signature only", Bytes(png.begin(), png.begin() + 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = c.data;
        QVX_Graphics_BMPAItem item;
        // The library shows nothing, also on stderr.
        testing::internal::CaptureStderr();
        item.LoadPNGFromMem(data.data(), data.size());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(item.pixels, nullptr);
    }
}

// A later load replaces the earlier picture: the grey one clears the pixels while the size
// updates. Passing the item's own pngData as input must still decode the picture.
TEST(PngDecode, ReloadReplacesPixels) {
    QVX_Graphics_BMPAItem item;
    Bytes rgb = RgbPng(3, 1), grey = GreyPng(2, 2);
    item.LoadPNGFromMem(rgb.data(), rgb.size());
    ASSERT_NE(item.pixels, nullptr);
    item.LoadPNGFromMem(grey.data(), grey.size());
    EXPECT_EQ(item.pixels, nullptr);
    EXPECT_EQ(item.GetWidth(), 2);
    // Decoding the item's own kept bytes again.
    item.LoadPNGFromMem(rgb.data(), rgb.size());
    item.LoadPNGFromMem(item.pngData, item.pngSize);
    EXPECT_EQ(item.GetWidth(), 3);
    EXPECT_NE(item.pixels, nullptr);
}

// The flat reader returns a buffer the caller frees with std::free, at 4 bytes a pixel and pitch 3
// x 4 = 12. A grey PNG gives null but still reports its size.
TEST(PngDecode, FlatReadGivesCallerOwnedPixels) {
    Bytes rgb = RgbPng(3, 2);
    int w = 0, h = 0, bpp = 0, pitch = 0;
    unsigned char* px =
        KESTRO_ReadPNGFromMem(rgb.data(), static_cast<int>(rgb.size()), &w, &h, &bpp, &pitch);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(bpp, 4);
    EXPECT_EQ(pitch, 12);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[4], 3 * 7); // second pixel's red: the fourth sample
    std::free(px);

    Bytes grey = GreyPng(2, 2);
    EXPECT_EQ(
        KESTRO_ReadPNGFromMem(grey.data(), static_cast<int>(grey.size()), &w, &h, &bpp, &pitch),
        nullptr);
    EXPECT_EQ(w, 2);
}

// The file name carries the process id. The item reads the file when it is created, so the file
// can be removed at once, and a second create on the removed path returns null.
TEST(PngDecode, FileItems) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kestro_gitem_" + std::to_string(getpid()) + ".png"))
                           .string();
    Bytes png = RgbPng(5, 4);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);

    void* item = KESTRO_CreatePNGItem(path.c_str());
    std::remove(path.c_str());
    ASSERT_NE(item, nullptr);
    int w = 0, h = 0;
    KESTRO_GetGItemWH(item, &w, &h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    EXPECT_NE(static_cast<QVX_Graphics_BMPAItem*>(static_cast<QVX_Graphics_Item*>(item))->pixels,
              nullptr);
    KESTRO_ReleaseHLGitem(item);

    EXPECT_EQ(KESTRO_CreatePNGItem(path.c_str()), nullptr);
}

// The item turns BGR or BGRA rows of the given pitch into RGBA, fills alpha 255 for 3-byte pixels
// and drops row padding, so stride becomes 2 x 4 = 8. A negative height marks bottom-up rows, so
// the last source row becomes the first.
TEST(HostBuffer, RowsAndChannels) {
    // Two rows of two pixels, 2 bytes of padding per row.
    const Bytes bgr = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    const Bytes bgra = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    struct Case {
        const char* what;
        const Bytes& src;
        int bpp, pitch, h;
        Bytes rgba;
    } cases[] = {
        {"bgr top-down", bgr, 3, 8, 2, {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}},
        {"bgr bottom-up",
         bgr,
         3,
         8,
         -2,
         {9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}},
        {"bgra top-down", bgra, 4, 8, 2, {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}},
        {"bgra bottom-up", bgra, 4, 8, -2, {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* item = KESTRO_Create24BMPBUFItem(c.src.data(), c.bpp, c.pitch, 2, c.h);
        auto* a = static_cast<QVX_Graphics_BMPAItem*>(static_cast<QVX_Graphics_Item*>(item));
        EXPECT_EQ(a->GetWidth(), 2);
        EXPECT_EQ(a->GetHeight(), 2);
        EXPECT_EQ(a->stride, 8);
        EXPECT_EQ(a->halfStride, 4);
        EXPECT_EQ(Pixels(*a), c.rgba);
        KESTRO_ReleaseHLGitem(item);
    }
}

// A null buffer, or a width or height of zero or below, leaves the item without pixels.
TEST(HostBuffer, NothingToCopyGivesNoPixels) {
    const Bytes px(16, 1);
    struct Case {
        const uint8_t* buffer;
        int w, h;
    } cases[] = {{nullptr, 2, 2}, {px.data(), 0, 2}, {px.data(), -2, 2}, {px.data(), 2, 0}};
    for (const Case& c : cases) {
        QVX_Graphics_BMPAItem item;
        item.CreateFromBuffer(c.buffer, 4, 8, c.w, c.h);
        EXPECT_EQ(item.pixels, nullptr);
    }
}

// Names are cut to 31 characters, and the field's remaining bytes are zeroed. Setting a
// 40-character name first fills the field, so the zero check sees bytes the second set had to
// clear. A null item gives a null name and ignores a set.
TEST(IdName, SetCutsToFieldAndClearsTheRest) {
    struct Case {
        std::string given, kept;
    } cases[] = {
        {"", ""},
        {"button", "button"},
        {std::string(31, 'x'), std::string(31, 'x')},
        {std::string(32, 'y'), std::string(31, 'y')},
        {std::string(50, 'z'), std::string(31, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        QVX_Graphics_BMPAItem item;
        KESTRO_SetGITEMIDName(static_cast<QVX_Graphics_Item*>(&item), std::string(40, 'o').c_str());
        KESTRO_SetGITEMIDName(static_cast<QVX_Graphics_Item*>(&item), c.given.c_str());
        EXPECT_EQ(std::string(KESTRO_GetGITEMIDName(static_cast<QVX_Graphics_Item*>(&item))),
                  c.kept);
        for (size_t i = c.kept.size(); i < sizeof item.name; i++) EXPECT_EQ(item.name[i], 0);
    }
    EXPECT_EQ(KESTRO_GetGITEMIDName(nullptr), nullptr);
    KESTRO_SetGITEMIDName(nullptr, "ignored");
}

// A record may fill all 32 name bytes with no terminator; the item still reads a 32-character name
// and writes the field back unchanged.
TEST(IdName, FullFieldFromRecordReadsAndWritesWhole) {
    Bytes data = BmpRecord(0, 0, 0, "", 5, {});
    // Offset 16 skips the kind, height, width and stride words.
    std::memset(data.data() + 16, 'n', 32); // no terminating zero in the field
    KESTRO_CURSOR cur(data.data(), data.size());
    QVX_Graphics_Item* item = KESTRO_ReadGItem(cur);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(item->name), std::string(32, 'n'));
    EXPECT_EQ(item->param, 5);
    KESTRO_MEMBUF out;
    item->WriteToStream(&out);
    EXPECT_EQ(Bytes(out.data, out.data + out.used), data);
    delete item;
}

// Copy gives the target its own source point, and a record without one leaves the target's point
// in place. The stream form is width, height, a has-source flag and, when the flag is set, x, y
// and z.
TEST(ExtInfo, CopySetAndRecord) {
    GRAPHICS_EXTINFO withPoint, without, target;
    withPoint.Set(3, 4, 10, 20);
    without.width = 7;
    without.height = 8;

    target.Copy(withPoint);
    ASSERT_NE(target.source, nullptr);
    EXPECT_NE(target.source, withPoint.source);
    EXPECT_EQ(target.source->x, 3);
    EXPECT_EQ(target.source->y, 4);
    // A record without a source point leaves the target's own in place.
    target.Copy(without);
    EXPECT_EQ(target.width, 7);
    EXPECT_EQ(target.height, 8);
    ASSERT_NE(target.source, nullptr);
    EXPECT_EQ(target.source->x, 3);

    KESTRO_MEMBUF buf;
    withPoint.source->z = -9;
    withPoint.WriteToStream(&buf);
    without.WriteToStream(&buf);
    const Bytes expected =
        Record().I32(10).I32(20).I32(1).I32(3).I32(4).I32(-9).I32(7).I32(8).I32(0).b;
    ASSERT_EQ(Bytes(buf.data, buf.data + buf.used), expected);

    KESTRO_CURSOR cur(buf.data, buf.used);
    GRAPHICS_EXTINFO a, b;
    b.Set(1, 1, 1, 1);
    EXPECT_TRUE(a.ReadFromStream(cur));
    EXPECT_TRUE(b.ReadFromStream(cur));
    ASSERT_NE(a.source, nullptr);
    EXPECT_EQ(a.source->z, -9);
    EXPECT_EQ(b.width, 7);

    // These 20 bytes hold width, height, the flag, x and y, with z missing, so the read fails and
    // no point is kept.
    KESTRO_CURSOR cut(buf.data, 20); // has-source set, point cut short
    GRAPHICS_EXTINFO c;
    EXPECT_FALSE(c.ReadFromStream(cut));
    EXPECT_EQ(c.source, nullptr);
}

// The copy and icon functions return 0, and a null item leaves the size outputs untouched. A grey
// PNG from memory still yields an item reporting its 6 x 3 size.
TEST(FlatItems, PlaceholdersAndNullItems) {
    EXPECT_EQ(KESTRO_CopyGITEM(), 0);
    EXPECT_EQ(KESTRO_CreateFromIcon(), 0);
    int w = -1, h = -1;
    KESTRO_GetGItemWH(nullptr, &w, &h);
    EXPECT_EQ(w, -1);
    KESTRO_ReleaseHLGitem(nullptr);

    Bytes grey = GreyPng(6, 3);
    void* item = KESTRO_CreatePNGItemFromMem(grey.data(), static_cast<int>(grey.size()));
    ASSERT_NE(item, nullptr);
    KESTRO_GetGItemWH(item, &w, &h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 3);
    KESTRO_ReleaseHLGitem(item);
}
