// The editor's graphics-item wrapper: its record against the engine's graphic-record reader, a
// wrapper without a wrapped item, and adding a graphic through the add-graphic dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "base/profile.h"
#include "editor/model/gitem_edit.h"
#include "fake_host.h"
#include "kestro/frame.h"
#include "kestro/graphics_items.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_read.h"
#include "swf/gitem_swf.h"
#include "tests/form_builder.h"
#include "tests/special_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs a writer against a fresh KESTRO_MEMBUF and copies its first `used` bytes out, so every
// record in these tests is compared as a plain byte vector.
Bytes Written(const std::function<void(KESTRO_MEMBUF*)>& write) {
    KESTRO_MEMBUF buf;
    write(&buf);
    return Bytes(buf.data, buf.data + buf.used);
}

// Reads the whole file in binary mode; a file that does not open gives an empty vector, because
// the iterator range is then empty.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 2 by 2 raw bitmap whose stride of 8 bytes per row makes 16 bytes in all; the pixels run 0, 7,
// 14 … 105, so a byte dropped or moved in the record shows up in the byte comparisons.
QVX_Graphics_Item* Bitmap() {
    auto* item = new QVX_Graphics_BMPItem;
    item->width = 2;
    item->height = 2;
    item->stride = 8;
    item->pixels = static_cast<uint8_t*>(std::malloc(16));
    for (int i = 0; i < 16; i++) item->pixels[i] = static_cast<uint8_t>(i * 7);
    return item;
}

// A 3 by 2 PNG decoded from bytes built in memory; the size test further down expects exactly
// these dimensions back.
QVX_Graphics_Item* Png() {
    auto* item = new QVX_Graphics_BMPAItem;
    Bytes png = kz::RgbPng(3, 2);
    item->LoadPNGFromMem(png.data(), png.size());
    return item;
}

// Loads the test SWF from disk; with `grid` set it also gets a scale-9 rectangle (5, 6, 150, 90),
// so the grid case writes a record that differs from the plain one.
QVX_Graphics_Item* Swf(bool grid) {
    auto* item = new QVX_Graphics_SwfItem;
    item->bytes = FileBytes(std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf");
    item->LoadBytes();
    if (grid) {
        VX_RECT_INT r(5, 6, 150, 90);
        item->CreateScale9(&r);
    }
    return item;
}

} // namespace

// The tests below depend on the editor's build of the shared code, so this checks that the profile
// is on.
TEST(EditorProfile, TestsRunTheEditorsBuild) {
    EXPECT_TRUE(KESTRO_IsEditorProfile());
}

// Each kind the wrapper holds: its record read back by the wrapper's reader and by the engine's
// reader (which reads the wrapped item's record), and written again to the same bytes.
TEST(GraphicWrapper, RecordsRoundTripThroughBothReaders) {
    // `kind` is the type the record must begin with: the wrapped item's kind, not the wrapper's
    // own type.
    struct Case {
        const char* what;
        std::function<QVX_Graphics_Item*()> make;
        int kind;
    };
    const Case cases[] = {
        {"raw bitmap", Bitmap, QVX_GITEM_TYPE_BMP},
        {"png bitmap", Png, QVX_GITEM_TYPE_BMPA},
        {"swf without grid", [] { return Swf(false); }, QVX_GITEM_TYPE_SWF},
        {"swf with grid", [] { return Swf(true); }, QVX_GITEM_TYPE_SWF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index, name and param are set to values other than zero, so the 40 trailing bytes are
        // checked against real values on the way back.
        QVX_GITEM_EDIT wrapper;
        wrapper.SetWrapped(c.make());
        wrapper.SetIdName("picture");
        wrapper.param = 1;
        wrapper.index = 3;
        Bytes record = Written([&](KESTRO_MEMBUF* b) { wrapper.WriteToStream(b); });
        Bytes plain = Written([&](KESTRO_MEMBUF* b) { wrapper.WriteWrappedRecord(b); });
        ASSERT_GT(record.size(), plain.size());
        // The wrapper's record is the plain record, then index, name and param.
        ASSERT_EQ(record.size(), plain.size() + 40);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), record.begin()));
        // Because the record opens with the wrapped kind, the engine's reader can read its leading
        // part as an ordinary graphic record.
        EXPECT_EQ(LE_GetU32(record.data()), static_cast<uint32_t>(c.kind));

        QVX_GITEM_EDIT back;
        KESTRO_CURSOR cur(record.data(), record.size());
        ASSERT_TRUE(back.ReadFromStream(cur));
        // Nothing may be left over: the wrapper's reader must take exactly the bytes its writer
        // wrote.
        EXPECT_EQ(cur.Left(), 0u);
        ASSERT_NE(back.wrapped, nullptr);
        EXPECT_EQ(back.wrapped->type, c.kind);
        EXPECT_EQ(back.index, 3);
        EXPECT_STREQ(back.name, "picture");
        EXPECT_EQ(back.param, 1);
        EXPECT_EQ(back.GetWidth(), wrapper.wrapped->GetWidth());
        EXPECT_EQ(back.GetHeight(), wrapper.wrapped->GetHeight());
        EXPECT_EQ(Written([&](KESTRO_MEMBUF* b) { back.WriteToStream(b); }), record);

        // The engine's reader gets only the plain part, and writing back what it read must give
        // the same bytes.
        KESTRO_CURSOR engine(plain.data(), plain.size());
        std::unique_ptr<QVX_Graphics_Item> read(KESTRO_ReadGItem(engine));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(engine.Left(), 0u);
        EXPECT_EQ(Written([&](KESTRO_MEMBUF* b) { read->WriteToStream(b); }), plain);
    }
}

TEST(GraphicWrapper, PngRecordKeepsItsBytesAndEndMark) {
    Bytes png = kz::RgbPng(3, 2);
    QVX_GITEM_EDIT wrapper;
    auto* item = new QVX_Graphics_BMPAItem;
    item->LoadPNGFromMem(png.data(), png.size());
    wrapper.SetWrapped(item);
    Bytes plain = Written([&](KESTRO_MEMBUF* b) { wrapper.WriteWrappedRecord(b); });
    // kind, height, width, stride, name, param, n, the PNG, end mark 0
    const size_t head = 4 * 4 + 32 + 4;
    ASSERT_EQ(plain.size(), head + 4 + png.size() + 4);
    EXPECT_EQ(LE_GetU32(plain.data() + head), png.size());
    EXPECT_TRUE(std::equal(png.begin(), png.end(), plain.begin() + head + 4));
    EXPECT_EQ(LE_GetU32(plain.data() + plain.size() - 4), 0u);
}

// An unknown kind leaves the wrapper empty: size 0, no drawing, and a record of kind 0 that both
// readers accept without losing their place in the stream.
TEST(GraphicWrapper, UnknownKindGivesAnEmptyWrapper) {
    // A record built by hand with kind 9, which no reader knows, then index 6, the name "lost" and
    // param 2.
    Bytes record;
    kz::I32(record, 9);
    kz::I32(record, 6);
    kz::Name(record, "lost");
    kz::I32(record, 2);
    QVX_GITEM_EDIT back;
    KESTRO_CURSOR cur(record.data(), record.size());
    ASSERT_TRUE(back.ReadFromStream(cur));
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_EQ(back.wrapped, nullptr);
    EXPECT_EQ(back.index, 6);
    EXPECT_STREQ(back.name, "lost");
    EXPECT_EQ(back.GetWidth(), 0);
    EXPECT_EQ(back.GetHeight(), 0);
    EXPECT_EQ(back.GetShownItem(), nullptr);
    // With no wrapped item, drawing must return without using the null target.
    back.PrepareDraw(0, 0, nullptr); // nothing to queue

    // Written back, the unknown kind becomes 0 while the index, name and param stay as they were
    // read.
    Bytes again = Written([&](KESTRO_MEMBUF* b) { back.WriteToStream(b); });
    Bytes expected;
    kz::I32(expected, 0);
    kz::I32(expected, 6);
    kz::Name(expected, "lost");
    kz::I32(expected, 2);
    EXPECT_EQ(again, expected);

    // The plain record of an empty wrapper, followed by a bitmap record: the engine's reader
    // returns null for kind 0 but must leave the cursor at the start of "next".
    Bytes plain = Written([&](KESTRO_MEMBUF* b) { back.WriteWrappedRecord(b); });
    kz::Append(plain, kz::BitmapRecord("next", 1, 1));
    KESTRO_CURSOR engine(plain.data(), plain.size());
    EXPECT_EQ(KESTRO_ReadGItem(engine), nullptr);
    std::unique_ptr<QVX_Graphics_Item> next(KESTRO_ReadGItem(engine));
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->name, "next");
}

TEST(GraphicWrapper, CutRecordsFail) {
    QVX_GITEM_EDIT wrapper;
    wrapper.SetWrapped(Png());
    Bytes record = Written([&](KESTRO_MEMBUF* b) { wrapper.WriteToStream(b); });
    // Every cut from 0 bytes up to one byte short of the whole record must be refused, including
    // an empty stream.
    for (size_t cut = 0; cut < record.size(); cut++) {
        QVX_GITEM_EDIT back;
        KESTRO_CURSOR cur(record.data(), cut);
        EXPECT_FALSE(back.ReadFromStream(cur)) << cut;
    }
}

TEST(GraphicWrapper, NamesAndSizesGoToTheWrappedItem) {
    QVX_GITEM_EDIT wrapper;
    wrapper.SetWrapped(Png());
    wrapper.SetIdName("shared");
    EXPECT_STREQ(wrapper.name, "shared");
    EXPECT_STREQ(wrapper.wrapped->name, "shared");
    EXPECT_EQ(wrapper.GetWidth(), 3);
    EXPECT_EQ(wrapper.GetHeight(), 2);
    EXPECT_EQ(wrapper.GetShownItem(), wrapper.wrapped);

    // A frame item over the wrapper sees the wrapped picture's size.
    KESTRO_FRAME frame;
    // The frame item is only made to check that adding works over a wrapper; the frame's items are
    // then cleared before the frame and the wrapper go out of scope.
    KESTRO_FRAME_ITEM* fi = frame.AddFrameItem(&wrapper, nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_NE(fi, nullptr);
    frame.items.DeleteAllSprite();

    // The flat grid call reaches a wrapped drawing.
    QVX_GITEM_EDIT swf;
    swf.SetWrapped(Swf(false));
    VX_RECT_INT grid(5, 6, 150, 90);
    // The plain function taking a graphic item, called on the wrapper, must set the grid on the
    // wrapped SWF.
    KESTRO_GITEMCreateScale9(&swf, &grid);
    EXPECT_EQ(static_cast<QVX_Graphics_SwfItem*>(swf.wrapped)->hasScale9, 1);
}

namespace {

// Stands in for the add-graphic dialog: it records the owner it was asked for, and when `ok` is
// false it leaves the choice untouched and reports a cancel.
struct FakeDialog : Edit_AddGraphicDialog {
    bool ok = true;
    EDIT_ADDGRAPHIC_CHOICE answer;
    KESTRO_BFRAME* askedFor = nullptr;
    bool Run(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
        askedFor = owner;
        if (ok) *choice = answer;
        return ok;
    }
};

// Writes the bytes under the test output folder, creating the folder first, and returns the full
// path to use in a dialog answer.
std::string WriteTemp(const std::string& name, const Bytes& bytes) {
    std::string path = std::string(KESTRO_TEST_OUT) + "/" + name;
    std::filesystem::create_directories(KESTRO_TEST_OUT);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

TEST(GraphicWrapper, AddGraphicPicksTheKindByTheFilesExtension) {
    std::string png = WriteTemp("pic.png", kz::RgbPng(4, 3));
    std::string swf = std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf";
    std::string both = WriteTemp("pic.png.bmp", kz::RgbPng(4, 3));
    struct Case {
        std::string path;
        int kind; // 0: no graphic
        int width;
    };
    // A width of -1 means the SWF's width is not fixed by the test, so only a positive width is
    // required.
    const Case cases[] = {
        {png, QVX_GITEM_TYPE_BMPA, 4},
        {swf, QVX_GITEM_TYPE_SWF, -1},
        {both, 0, 0}, // ".bmp" is looked for first, and no BMP file is read
        {"picture.gif", 0, 0},
    };
    KESTRO_BFRAME owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FakeDialog dialog;
        // The answer gives the file path, the name "added" and param 1; both the wrapper and the
        // wrapped item must carry the name and the param.
        dialog.answer = {c.path, "added", 1};
        std::unique_ptr<QVX_GITEM_EDIT> w(Edit_AddGraphicFromFile(&owner, dialog));
        EXPECT_EQ(dialog.askedFor, &owner);
        if (!c.kind) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->wrapped, nullptr);
        // The wrapper reports its own edit type, while the wrapped item carries the kind taken
        // from the file.
        EXPECT_EQ(w->type, QVX_GITEM_TYPE_EDIT);
        EXPECT_EQ(w->wrapped->type, c.kind);
        EXPECT_STREQ(w->name, "added");
        EXPECT_STREQ(w->wrapped->name, "added");
        EXPECT_EQ(w->param, 1);
        EXPECT_EQ(w->wrapped->param, 1);
        if (c.width >= 0) {
            EXPECT_EQ(w->GetWidth(), c.width);
        } else {
            EXPECT_GT(w->GetWidth(), 0);
        }
    }
    // A cancelled dialog yields null, with no file read.
    FakeDialog cancel;
    cancel.ok = false;
    EXPECT_EQ(Edit_AddGraphicFromFile(&owner, cancel), nullptr);
}

// A file that gives no picture adds nothing, and the user is told which file it was: a PNG or
// SWF file that does not read, a file of another kind, and any BMP file, whole or not, which
// would only add an empty graphic to the forms, their files and the engine's load.
TEST(GraphicWrapper, AFileThatGivesNoPictureAddsNothingAndIsNamed) {
    Bytes png = kz::RgbPng(4, 3);
    Bytes swf;
    // Asserted first so that the cut and renamed SWF cases are not built from an empty vector
    // without notice.
    ASSERT_TRUE(std::filesystem::exists(std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf"));
    {
        std::ifstream in(std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf", std::ios::binary);
        swf.assign(std::istreambuf_iterator<char>(in), {});
    }
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'};
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a missing PNG", std::string(KESTRO_TEST_OUT) + "/missing.png"},
        {"a missing SWF", std::string(KESTRO_TEST_OUT) + "/missing.swf"},
        {"text named .png", WriteTemp("text.png", text)},
        {"half a PNG", WriteTemp("half.png", Bytes(png.begin(), png.begin() + png.size() / 2))},
        {"an empty PNG", WriteTemp("empty.png", {})},
        {"text named .swf", WriteTemp("text.swf", text)},
        {"a SWF cut inside its header", WriteTemp("cut.swf", Bytes(swf.begin(), swf.begin() + 10))},
        {"an empty SWF", WriteTemp("empty.swf", {})},
        {"a whole BMP", WriteTemp("whole.bmp", kz::Bmp24(4, 3))},
        {"a whole BMP named in capitals", WriteTemp("WHOLE.BMP", kz::Bmp24(4, 3))},
        {"a missing BMP", std::string(KESTRO_TEST_OUT) + "/missing.bmp"},
        {"text named .bmp", WriteTemp("text.bmp", text)},
        {"a PNG named .gif", WriteTemp("picture.gif", png)},
        {"a SWF named without an extension", WriteTemp("movie", swf)},
    };
    KESTRO_BFRAME owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host in each case, so exactly one message is counted per file, and that message
        // ends with the path as given.
        FakeEditHost host;
        FakeDialog dialog;
        dialog.answer = {c.path, "added", 0};
        EXPECT_EQ(Edit_AddGraphicFromFile(&owner, dialog), nullptr);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], "无法读取图形文件 " + c.path);
    }
    // The same files whole give their pictures, silently.
    for (const std::string& good : {WriteTemp("whole.png", png), WriteTemp("whole.swf", swf)}) {
        FakeEditHost host;
        FakeDialog dialog;
        dialog.answer = {good, "added", 0};
        std::unique_ptr<QVX_GITEM_EDIT> w(Edit_AddGraphicFromFile(&owner, dialog));
        ASSERT_NE(w, nullptr) << good;
        EXPECT_GT(w->GetWidth(), 0) << good;
        EXPECT_TRUE(host.messages.empty()) << good;
    }
}

// A PNG or SWF named path that names no regular file (a link to /dev/zero, a named pipe, a
// folder) is refused at once and named, as a missing file is.
TEST(GraphicWrapper, APictureThatNamesNoRegularFileIsRefusedAtOnceAndNamed) {
    // Gives paths that exist but are not regular files; the test stops if they could not be set
    // up.
    special::Files files;
    ASSERT_TRUE(files.Ready());
    KESTRO_BFRAME owner;
    for (const char* extension : {".png", ".swf"}) {
        for (const special::Files::Path& p : files.NotRegular(extension)) {
            SCOPED_TRACE(std::string(p.what) + " named " + extension);
            FakeEditHost host;
            FakeDialog dialog;
            dialog.answer = {p.path, "added", 0};
            {
                // The watchdog covers only the add call, labelled with the kind of path, so a read
                // that waits on a pipe or a device is caught here and not later.
                special::Watchdog watchdog(std::string("a picture of ") + p.what);
                EXPECT_EQ(Edit_AddGraphicFromFile(&owner, dialog), nullptr);
            }
            // The message must be the same one a missing file gives, and it must be the only
            // message.
            EXPECT_EQ(host.messages, std::vector<std::string>{"无法读取图形文件 " + p.path});
        }
    }
}
