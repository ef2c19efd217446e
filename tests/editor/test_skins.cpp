// Edit-time skins: the .qvxskin file, the slots a load binds, renumbering when a picture goes,
// and the exported runtime skin as the engine imports it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/app.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/safe_file.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "fake_host.h"
#include "files_form.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_swf.h"

namespace {

using edfiles::Bytes;

// Serializes every skin of the manager into a fresh memory buffer and returns its bytes, so two
// managers can be compared byte for byte and the result fed straight back into a load.
Bytes Saved(QVXUI_SKINMGR_EDIT& mgr) {
    KESTRO_MEMBUF buf;
    mgr.SaveSkins(&buf);
    return edfiles::Take(buf);
}

// Reads only the first length bytes through a cursor; every caller here passes the whole vector's
// size, so damaged input is built as shorter vectors rather than shorter lengths.
bool Load(QVXUI_SKINMGR_EDIT& mgr, const Bytes& bytes, size_t length) {
    KESTRO_CURSOR cur(bytes.data(), length);
    return mgr.LoadSkins(cur);
}

// Skin "ui": a 5 x 4 RGB PNG, a 20 x 10 SWF drawing and a 2 x 2 raw bitmap, with rectangles on
// each; skin "empty" has nothing.
void Fill(QVXUI_SKINMGR_EDIT& mgr) {
    SKINEDIT* ui = mgr.AddSkin("ui");
    ui->AddGraphic(edfiles::PngGraphic("png", 5, 4));
    ui->AddGraphic(edfiles::SwfGraphic("drawing"));
    ui->AddGraphic(edfiles::RawGraphic("raw", 2, 2));
    // AddRect takes top, bottom, left, right, then the graphic index: this is rows 0 to 2 and
    // columns 1 to 4, which the export later crops as 3 x 2 pixels from (1, 0).
    ui->AddRect("button", 0, 2, 1, 4, 0);
    // Bottom 9 becomes 4 and right 10 becomes 5, so the exported crop is 5 - 3 = 2 wide and 4 - 2
    // = 2 high, starting at (3, 2).
    ui->AddRect("edge", 2, 9, 3, 10, 0); // lowered to the picture's 5 x 4
    ui->AddRect("swf", 1, 2, 1, 2, 1);   // the whole drawing
    // The export leaves this rectangle out, so the engine's lookup of "raw" returns null in the
    // export test.
    ui->AddRect("raw", 0, 2, 0, 2, 2);
    mgr.AddSkin("empty");
}

// Rows lie stride bytes apart and pixels 4 bytes apart; the casts make the offset arithmetic run
// in size_t rather than int.
const uint8_t* PixelAt(QVX_Graphics_BMPAItem* item, int x, int y) {
    return item->pixels + static_cast<size_t>(item->stride) * y + static_cast<size_t>(x) * 4;
}

} // namespace

TEST(SkinFile, SaveLoadSaveIsByteIdenticalAndBindsSlotZeroOnly) {
    FakeEditHost host;
    QVXUI_SKINMGR_EDIT first;
    Fill(first);
    Bytes saved = Saved(first);

    // The loading manager had every slot bound to skins that the load deletes.
    QVXUI_SKINMGR_EDIT second;
    second.AddSkin("old");
    second.AddSkin("older");
    // Odd slots name "old" and even ones "older", so every slot starts out bound to a skin the
    // load replaces.
    for (int slot = 0; slot < QVXUI_SLOT_COUNT; slot++)
        second.SetSkinToSkinSlot(slot % 2 ? "old" : "older", slot);
    ASSERT_TRUE(Load(second, saved, saved.size()));
    EXPECT_EQ(Saved(second), saved);
    ASSERT_EQ(second.skins.size(), 2u);
    // A load binds slot 0 to the first loaded skin and leaves every other slot empty, whatever
    // they held before.
    EXPECT_EQ(second.GetSkinInSlot(0), second.skins[0]);
    EXPECT_STREQ(second.skins[0]->name, "ui");
    for (int slot = 1; slot < QVXUI_SLOT_COUNT; slot++)
        EXPECT_EQ(second.GetSkinInSlot(slot), nullptr) << "slot " << slot;
    EXPECT_TRUE(host.messages.empty());

    // A file without skins leaves every slot unbound.
    QVXUI_SKINMGR_EDIT none;
    Bytes noSkins = Saved(none);
    // Loading a file with no skins into a manager that holds two empties it, not merges into it.
    ASSERT_TRUE(Load(second, noSkins, noSkins.size()));
    EXPECT_TRUE(second.skins.empty());
    EXPECT_EQ(second.GetSkinInSlot(0), nullptr);
}

TEST(SkinFile, DamagedFilesFailAndKeepTheSkinsHeldBefore) {
    QVXUI_SKINMGR_EDIT source;
    Fill(source);
    Bytes saved = Saved(source);

    std::vector<Bytes> damaged;
    // Every proper prefix, from 0 bytes up to one byte short of the whole file, must be rejected.
    for (size_t n = 0; n < saved.size(); n++)
        damaged.emplace_back(saved.begin(), saved.begin() + n);
    Bytes hugeSkins = saved;
    // The first 32-bit word is the skin count; this one claims far more skins than the bytes could
    // hold.
    LE_PutU32(hugeSkins.data(), 0x7fffffff);
    damaged.push_back(hugeSkins);
    Bytes hugeGraphics = saved;
    // Overwrites the word right after the skin count and the first skin's fixed-size name field.
    LE_PutU32(hugeGraphics.data() + 4 + SKIN_NAME_FIELD, 0x40000000);
    damaged.push_back(hugeGraphics);
    Bytes negative = saved;
    // Read as a signed count, 0xffffffff is -1.
    LE_PutU32(negative.data(), 0xffffffff);
    damaged.push_back(negative);

    for (size_t i = 0; i < damaged.size(); i++) {
        QVXUI_SKINMGR_EDIT mgr;
        SKINEDIT* kept = mgr.AddSkin("kept");
        mgr.SetSkinToSkinSlot("kept", 2);
        // A failed load must leave the manager as it was: its one skin, the same pointer, and slot
        // 2 still bound to it.
        EXPECT_FALSE(Load(mgr, damaged[i], damaged[i].size())) << "case " << i;
        ASSERT_EQ(mgr.skins.size(), 1u) << "case " << i;
        EXPECT_EQ(mgr.skins[0], kept);
        EXPECT_EQ(mgr.GetSkinInSlot(2), kept);
    }
}

TEST(SkinFile, WholeFilesAreWrittenAndReadBack) {
    FakeEditHost host;
    namespace fs = std::filesystem;
    // The directory name carries gtest's random seed, so runs with different seeds write to
    // different folders.
    fs::path dir =
        fs::temp_directory_path() /
        ("kestro_skins_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    QVXUI_SKINMGR_EDIT mgr;
    Fill(mgr);
    std::string skinPath = (dir / "all.qvxskin").string();
    std::string exportPath = (dir / "ui.qvxskinex").string();
    ASSERT_TRUE(mgr.SaveSkinsToFile(skinPath.c_str()));
    ASSERT_TRUE(mgr.ExportSkinToFile(exportPath.c_str(), "ui"));
    // Exporting a name no skin has returns false and, as the next check shows, creates no file.
    EXPECT_FALSE(mgr.ExportSkinToFile((dir / "none.qvxskinex").c_str(), "none"));
    EXPECT_FALSE(fs::exists(dir / "none.qvxskinex"));

    QVXUI_SKINMGR_EDIT back;
    ASSERT_TRUE(back.LoadSkinsFromFile(skinPath.c_str()));
    EXPECT_EQ(Saved(back), Saved(mgr));
    std::vector<uint8_t> exported;
    // The file on disk holds exactly the bytes an in-memory export of the reloaded manager
    // produces.
    ASSERT_TRUE(Edit_ReadWholeFile(exportPath.c_str(), exported));
    KESTRO_MEMBUF again;
    back.ExportSkin(&again, "ui");
    EXPECT_EQ(exported, edfiles::Take(again));
    fs::remove_all(dir);
}

TEST(SkinEdit, RectanglesFitTheirPicture) {
    struct Case {
        const char* what;
        int graphic;
        int top, bottom, left, right;
        int wantBottom, wantRight;
    };
    // Top and left are kept; bottom and right are lowered to the picture's height and width (50
    // becomes 4, 60 becomes 5), set to a drawing's 10 x 20, and left alone where there is no
    // picture or no graphic.
    const Case cases[] = {
        {"inside a bitmap", 0, 1, 3, 1, 4, 3, 4},
        {"past a bitmap's edges", 0, 1, 50, 2, 60, 4, 5},
        {"on a drawing", 1, 4, 5, 6, 7, 10, 20},
        {"on a wrapper without a picture", 2, 1, 9, 1, 9, 9, 9},
        {"on a graphic that is not there", 7, 1, 9, 1, 9, 9, 9},
    };
    SKINEDIT skin;
    skin.AddGraphic(edfiles::PngGraphic("png", 5, 4));
    skin.AddGraphic(edfiles::SwfGraphic("drawing"));
    // A wrapper with nothing wrapped, at index 2.
    skin.AddGraphic(new QVX_GITEM_EDIT);
    for (const Case& c : cases) {
        skin.AddRect(c.what, c.top, c.bottom, c.left, c.right, c.graphic);
        const SKINRECT& r = skin.rects.back();
        EXPECT_EQ(r.top, c.top) << c.what;
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.bottom, c.wantBottom) << c.what;
        EXPECT_EQ(r.right, c.wantRight) << c.what;
        EXPECT_EQ(r.graphic, c.graphic) << c.what;
    }
}

TEST(SkinEdit, DeletingAGraphicRenumbersTheRectanglesOfTheOthers) {
    SKINEDIT skin;
    skin.AddGraphic(edfiles::PngGraphic("a", 4, 4));
    skin.AddGraphic(edfiles::PngGraphic("b", 4, 4));
    skin.AddRect("a1", 0, 1, 0, 1, 0);
    skin.AddRect("b1", 0, 1, 0, 1, 1);
    skin.AddRect("a2", 0, 1, 0, 1, 0);
    skin.AddRect("b2", 0, 1, 0, 1, 1);

    // One rectangle per call, as the skin editor clears a picture before deleting it.
    EXPECT_EQ(skin.DeleteRectOfGraphic(0), 1);
    EXPECT_EQ(skin.DeleteRectOfGraphic(0), 1);
    EXPECT_EQ(skin.DeleteRectOfGraphic(0), 0);
    // Deleting graphic 0 moves "b" down to index 0, and the rectangles that named graphic 1 now
    // name 0.
    skin.DeleteGraphic(0);

    ASSERT_EQ(skin.GraphicCount(), 1);
    EXPECT_STREQ(skin.GraphicAt(0)->name, "b");
    EXPECT_EQ(skin.GraphicAt(0)->index, 0);
    ASSERT_EQ(skin.rects.size(), 2u);
    for (const SKINRECT& r : skin.rects) EXPECT_EQ(r.graphic, 0) << r.name;

    skin.DeleteGraphic(5); // outside the list: nothing
    skin.DeleteRect(9);
    EXPECT_EQ(skin.GraphicCount(), 1);
    EXPECT_EQ(skin.rects.size(), 2u);
}

TEST(SkinManager, SlotsFollowTheSkinsTheyNameAndForgetDeletedOnes) {
    QVXUI_SKINMGR_EDIT mgr;
    SKINEDIT* a = mgr.AddSkin("same");
    SKINEDIT* b = mgr.AddSkin("same");
    SKINEDIT* c = mgr.AddSkin("other");
    // FindSkin returns the first skin of a name, while SetSkinToSkinSlot binds the later one.
    EXPECT_EQ(mgr.FindSkin("same"), a);
    mgr.SetSkinToSkinSlot("same", 0);
    EXPECT_EQ(mgr.GetSkinInSlot(0), b); // the later of two
    mgr.SetSkinToSkinSlot("missing", 0);
    EXPECT_EQ(mgr.GetSkinInSlot(0), b);
    // Slot 5 stays unbound here, while slots 3 and 4 below take the skin.
    mgr.SetSkinToSkinSlot("other", 5);
    EXPECT_EQ(mgr.GetSkinInSlot(5), nullptr);
    mgr.SetSkinToSkinSlot("other", 3);
    mgr.SetSkinToSkinSlot("other", 4);
    // Deleting "other" unbinds every slot that held it and leaves slot 0's binding to b.
    mgr.DeleteSkinAt(2);
    EXPECT_EQ(mgr.GetSkinInSlot(3), nullptr);
    EXPECT_EQ(mgr.GetSkinInSlot(4), nullptr);
    EXPECT_EQ(mgr.GetSkinInSlot(0), b);
    (void)c;
    // An index outside the list deletes nothing.
    mgr.DeleteSkinAt(7);
    EXPECT_EQ(mgr.skins.size(), 2u);
    // Clearing the skins clears the slot bindings with them.
    mgr.DeleteAllSkins();
    EXPECT_EQ(mgr.GetSkinInSlot(0), nullptr);
}

TEST(SkinExport, TheEngineFindsEachRectangleByName) {
    FakeEditHost host;
    QVXUI_SKINMGR_EDIT mgr;
    Fill(mgr);
    SKINEDIT* ui = mgr.FindSkin("ui");
    // Rectangles as a file may hold them: past the picture's edges, outside it, of no size, on a
    // graphic that is not there.
    SKINRECT past;
    std::strcpy(past.name, "past");
    past.top = -3;
    past.bottom = 100;
    past.left = 2;
    past.right = 100;
    ui->rects.push_back(past);
    // Edges whose difference does not fit in an int: the whole picture.
    ui->rects.push_back(SKINRECT{INT32_MIN, INT32_MAX, -2128145392, 942858640, "huge", 0});
    // "outside" starts at column 5 of a 5-wide picture, "flat" has top equal to bottom, and "lost"
    // names graphic 7, which the skin lacks.
    for (const SKINRECT& bad : {SKINRECT{0, 4, 5, 9, "outside", 0}, SKINRECT{1, 1, 0, 3, "flat", 0},
                                SKINRECT{0, 1, 0, 1, "lost", 7}})
        ui->rects.push_back(bad);
    QVX_Graphics_SwfItem* drawing = dynamic_cast<QVX_Graphics_SwfItem*>(ui->GraphicAt(1)->wrapped);
    ASSERT_NE(drawing, nullptr);

    KESTRO_MEMBUF buf;
    // Of the nine rectangles, five are written (button, edge, past, huge, swf); the return value
    // is that count.
    EXPECT_EQ(mgr.ExportSkin(&buf, "ui"), 5);
    Bytes exported = edfiles::Take(buf);
    ASSERT_GE(exported.size(), 36u);
    // The count follows the name field; header and count together take the 36 bytes an empty skin
    // exports.
    EXPECT_EQ(LE_GetU32(exported.data() + SKIN_NAME_FIELD), 5u);
    EXPECT_STREQ(drawing->name, "drawing");
    EXPECT_TRUE(host.Saw("ExportSkin:不支持的GITEM"));
    EXPECT_TRUE(host.Saw("找不到SKINRECT:ui"));

    QVXUI_APP app;
    KESTRO_CURSOR cur(exported.data(), exported.size());
    // The engine's import must accept the export and consume every byte, leaving the cursor valid
    // and empty.
    app.ImportSkinFromStream(cur);
    EXPECT_TRUE(cur.Ok());
    EXPECT_EQ(cur.Left(), 0u);
    app.SetSkinToSkinSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("ui")), 0);

    QVX_Graphics_BMPAItem* source = dynamic_cast<QVX_Graphics_BMPAItem*>(ui->GraphicAt(0)->wrapped);
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* name;
        int kind; // 0: not exported
        int width, height;
        int fromX, fromY; // where a crop starts in the source
    };
    // For "past", top -3 and bottom 100 give rows 0 to 4, and left 2 and right 100 give columns 2
    // to 5, hence 3 x 4 from (2, 0).
    const Case cases[] = {
        {"button", QVX_GITEM_TYPE_BMPA, 3, 2, 1, 0},
        {"edge", QVX_GITEM_TYPE_BMPA, 2, 2, 3, 2},
        {"past", QVX_GITEM_TYPE_BMPA, 3, 4, 2, 0},
        {"huge", QVX_GITEM_TYPE_BMPA, 5, 4, 0, 0},
        {"swf", QVX_GITEM_TYPE_SWF, 20, 10, 0, 0},
        {"raw", 0, 0, 0, 0, 0},
        {"outside", 0, 0, 0, 0, 0},
        {"flat", 0, 0, 0, 0, 0},
        {"lost", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1, w = -1, h = -1;
        QVX_Graphics_Item* item = app.GetGitemFromSkinSlot(
            0, reinterpret_cast<unsigned char*>(const_cast<char*>(c.name)), &x, &y, &w, &h);
        // A kind of 0 means the engine must not find the name at all.
        if (!c.kind) {
            EXPECT_EQ(item, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->type, c.kind) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        auto* crop = dynamic_cast<QVX_Graphics_BMPAItem*>(item);
        // Only bitmap crops are compared pixel by pixel; the SWF item passes with its type and
        // size alone.
        if (!crop) continue;
        // Written as 8-bit RGBA whatever the source was (here RGB).
        EXPECT_EQ(crop->pngColorType, 6) << c.name;
        EXPECT_EQ(crop->pngBitDepth, 8) << c.name;
        ASSERT_NE(crop->pixels, nullptr) << c.name;
        // Each crop pixel must equal the source pixel shifted by the case's start, all 4 bytes
        // compared.
        for (int row = 0; row < c.height; row++)
            for (int col = 0; col < c.width; col++)
                EXPECT_EQ(std::memcmp(PixelAt(crop, col, row),
                                      PixelAt(source, c.fromX + col, c.fromY + row), 4),
                          0)
                    << c.name << " at " << col << "," << row;
    }
}

TEST(SkinExport, AnUnknownSkinWritesNothing) {
    FakeEditHost host;
    QVXUI_SKINMGR_EDIT mgr;
    Fill(mgr);
    KESTRO_MEMBUF buf;
    // An unknown name returns -1 and leaves the buffer untouched.
    EXPECT_EQ(mgr.ExportSkin(&buf, "nope"), -1);
    EXPECT_EQ(buf.used, 0u);
    EXPECT_TRUE(host.Saw("找不到SKINEDIT:nope"));

    // An empty skin is its name and a count of 0.
    EXPECT_EQ(mgr.ExportSkin(&buf, "empty"), 0);
    // The header with a count of 0 alone makes 36 bytes.
    EXPECT_EQ(buf.used, 36u);
}

TEST(SkinExport, APictureWithoutPixelsGivesNoCrop) {
    QVX_Graphics_BMPAItem empty;
    empty.width = 4;
    empty.height = 4;
    // Starting at 99 shows the call writes 0 to size on failure rather than leaving it.
    size_t size = 99;
    EXPECT_EQ(Edit_CropToPng(&empty, 0, 0, 2, 2, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(Edit_CropToPng(nullptr, 0, 0, 2, 2, &size), nullptr);
}
