// Application objects: skins and layout sets imported from files and memory, slots bound by
// name, imports that replace what slots pointed at, and frames that find them through the
// current application.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/frame_item.h"
#include "core/library.h"
#include "core/sprite_wrappers.h"
#include "form_builder.h"
#include "kestro/api.h"
#include "kestro/skins.h"

namespace {

unsigned char* U(const char* s) {
    return reinterpret_cast<unsigned char*>(const_cast<char*>(s));
}

void Import(QVXUI_APP& app, const kz::Bytes& skin) {
    KESTRO_CURSOR cur(skin.data(), skin.size());
    app.ImportSkinFromStream(cur);
}

void ImportLayouts(QVXUI_APP& app, const kz::Bytes& library) {
    KESTRO_CURSOR cur(library.data(), library.size());
    app.ImportLayoutFromStream(cur);
}

std::string WriteFile(const char* name, const kz::Bytes& bytes) {
    std::filesystem::path path = std::filesystem::path(KESTRO_TEST_OUT) / name;
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path.string();
}

kz::Bytes UnknownKindRecord() {
    kz::Bytes b;
    kz::I32(b, 7);
    return b;
}

const char* ItemName(QVX_Graphics_Item* item) {
    return item ? item->name : "(none)";
}

// A form with one form-bound frame whose item is bound to skin slot 1, rect "knob".
kz::Bytes SkinnedForm() {
    kz::Form form;
    form.own = new KESTRO_BFRAME;
    KESTRO_FRAME face;
    face.SetIdname("face");
    auto* it = new KESTRO_FRAME_ITEM;
    it->skinMode = 1;
    it->skinSlot = 1;
    std::strcpy(it->skinName, "knob");
    face.items.AddSprite(100, new KESTRO_FRAME_ITEMSP(it));
    form.init.children = {kz::Child(0, "face", &face)};
    kz::Bytes b = form.Build();
    delete form.own;
    return b;
}

// Loads SkinnedForm into root: the item of its face frame, or null when the form did not load.
KESTRO_FRAME_ITEM* LoadSkinnedFace(KESTRO_BFRAME& root) {
    kz::Bytes bytes = SkinnedForm();
    root.InitBFrame(&root, nullptr, nullptr, 0);
    if (root.LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0) != 1) return nullptr;
    return root.GetChildFrame("face")->GetFrameItemByIndex(0);
}

struct CurrentApp {
    explicit CurrentApp(QVXUI_APP* app) {
        KESTRO_RegisterApp(app, 3);
        KESTRO_SetCurrentApp(3);
    }
    ~CurrentApp() {
        KESTRO_RegisterApp(nullptr, 3);
        KESTRO_SetCurrentApp(0);
    }
};

} // namespace

TEST(Skin, LookupsByName) {
    QVXUI_APP app;
    Import(app, kz::Skin("buttons", {kz::BitmapRecord("a", 3, 2, 1), kz::PngRecord("b", 4, 5),
                                     UnknownKindRecord(), kz::BitmapRecord("a", 9, 9, 2)}));
    ASSERT_EQ(app.skins.size(), 1u);
    EXPECT_STREQ(app.skins[0]->name, "buttons");
    EXPECT_EQ(app.skins[0]->items.used, 4); // the unknown kind keeps an empty entry
    app.SetSkinToSkinSlot(U("buttons"), 2);

    int x = -1, y = -1, w = -1, h = -1;
    QVX_Graphics_Item* a = app.GetGitemFromSkinSlot(2, U("a"), &x, &y, &w, &h);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetWidth(), 3); // the first of that name
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_STREQ(ItemName(app.GetGitemFromSkinSlot(2, U("b"), &x, &y, &w, &h)), "b");
    EXPECT_EQ(w, 4);

    struct Miss {
        const char* what;
        int slot;
        const char* name;
    };
    for (const Miss& m :
         {Miss{"unknown name", 2, "zz"}, Miss{"unbound slot", 1, "a"}, Miss{"slot 5", 5, "a"},
          Miss{"slot -1", -1, "a"}, Miss{"no name", 2, nullptr}}) {
        SCOPED_TRACE(m.what);
        int mx = 77, my = 77, mw = 77, mh = 77;
        EXPECT_EQ(app.GetGitemFromSkinSlot(m.slot, U(m.name), &mx, &my, &mw, &mh), nullptr);
        EXPECT_EQ(mx + my + mw + mh, 4 * 77);
    }
}

TEST(Skin, BindingLastMatchWinsAndNoMatchKeepsTheSlot) {
    QVXUI_APP app;
    Import(app, kz::Skin("same", {kz::BitmapRecord("one", 1, 1)}));
    // Skins of one name can only come from a host that adds them itself.
    auto* second = new QVXUI_SKIN;
    std::strcpy(second->name, "same");
    app.skins.push_back(second);
    app.SetSkinToSkinSlot(U("same"), 0);
    EXPECT_EQ(app.skinSlots[0], second);
    app.SetSkinToSkinSlot(U("other"), 0);
    EXPECT_EQ(app.skinSlots[0], second);
    app.SetSkinToSkinSlot(U("same"), 5); // out of range: nothing
    app.SetSkinToSkinSlot(nullptr, 0);
    EXPECT_EQ(app.skinSlots[0], second);
}

TEST(Skin, ImportClearsSlotsThatPointedAtTheOldSkins) {
    QVXUI_APP app;
    Import(app, kz::Skin("A", {kz::BitmapRecord("x", 1, 1)}));
    app.SetSkinToSkinSlot(U("A"), 0);
    app.SetSkinToSkinSlot(U("A"), 3);
    Import(app, kz::Skin("B", {kz::BitmapRecord("x", 2, 2)}));
    int x, y, w, h;
    EXPECT_EQ(app.GetGitemFromSkinSlot(0, U("x"), &x, &y, &w, &h), nullptr);
    EXPECT_EQ(app.skinSlots[3], nullptr);
    app.SetSkinToSkinSlot(U("B"), 0);
    ASSERT_NE(app.GetGitemFromSkinSlot(0, U("x"), &x, &y, &w, &h), nullptr);
    EXPECT_EQ(w, 2);
}

TEST(Skin, EmptySkinBindsAndFindsNothing) {
    QVXUI_APP app;
    Import(app, kz::Skin("empty", {}));
    app.SetSkinToSkinSlot(U("empty"), 1);
    EXPECT_NE(app.skinSlots[1], nullptr);
    int x, y, w, h;
    EXPECT_EQ(app.GetGitemFromSkinSlot(1, U("x"), &x, &y, &w, &h), nullptr);
}

TEST(Layouts, ImportBindFindAndReplace) {
    QVXUI_APP app;
    ImportLayouts(app, kz::LayoutLibrary("set1", {{"wide", {1, 2, 3}}, {"tall", {4}}}));
    app.SetLayoutToLayoutSlot(U("set1"), 4);
    QVXUI_LAYOUT* tall = app.GetLayoutFromLayoutSlot(4, U("tall"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->length, 1);
    EXPECT_EQ(tall->data[0], 4);
    EXPECT_EQ(tall->temporary, 0);
    EXPECT_EQ(app.GetLayoutFromLayoutSlot(4, nullptr), nullptr);
    EXPECT_EQ(app.GetLayoutFromLayoutSlot(3, U("tall")), nullptr);
    EXPECT_EQ(app.GetLayoutFromLayoutSlot(4, U("none")), nullptr);
    app.SetLayoutToLayoutSlot(U("nope"), 4);
    EXPECT_EQ(app.GetLayoutFromLayoutSlot(4, U("wide")), app.layoutSets[0]->layouts[0]);

    ImportLayouts(app, kz::LayoutLibrary("set2", {{"wide", {9}}}));
    EXPECT_EQ(app.GetLayoutFromLayoutSlot(4, U("wide")), nullptr);
    app.SetLayoutToLayoutSlot(U("set2"), 4);
    EXPECT_EQ(app.GetLayoutFromLayoutSlot(4, U("wide"))->data[0], 9);
}

// What an application object holds, by identity and content; a refused import keeps all of it.
struct Held {
    std::vector<QVXUI_SKIN*> skins;
    std::vector<std::string> skinNames;
    std::vector<int> itemCounts;
    std::vector<QVXUI_LAYOUTMGR*> sets;
    std::vector<std::string> setNames;
    std::vector<QVXUI_LAYOUT*> layouts;
    std::vector<int> lengths;
    std::vector<void*> slots;

    explicit Held(const QVXUI_APP& app) {
        for (QVXUI_SKIN* skin : app.skins) {
            skins.push_back(skin);
            skinNames.push_back(skin->name);
            itemCounts.push_back(skin->items.used);
        }
        for (QVXUI_LAYOUTMGR* set : app.layoutSets) {
            sets.push_back(set);
            setNames.push_back(set->name);
            for (QVXUI_LAYOUT* layout : set->layouts) {
                layouts.push_back(layout);
                lengths.push_back(layout->length);
            }
        }
        for (int i = 0; i < QVXUI_SLOT_COUNT; i++) {
            slots.push_back(app.skinSlots[i]);
            slots.push_back(app.layoutSlots[i]);
        }
    }
    bool operator==(const Held&) const = default;
};

// Two skins and a layout set, bound to slots 0, 3 and 2.
void FillOld(QVXUI_APP& app) {
    Import(app, kz::Skin("old", {kz::BitmapRecord("x", 1, 1)}));
    kz::Bytes older = kz::Skin("older", {kz::BitmapRecord("y", 2, 1), kz::BitmapRecord("z", 1, 2)});
    KESTRO_CURSOR cur(older.data(), older.size());
    app.AddSkinFromStream(cur);
    ImportLayouts(app, kz::LayoutLibrary("oldset", {{"l", {1, 2}}}));
    app.SetSkinToSkinSlot(U("old"), 0);
    app.SetSkinToSkinSlot(U("older"), 3);
    app.SetLayoutToLayoutSlot(U("oldset"), 2);
}

struct Malformed {
    std::string what;
    kz::Bytes bytes;
    bool fieldsAlone; // the fields show the fault without the data's end (the memory import)
};

// A count or length in a file, and the fewest bytes each unit of it calls for.
struct Field {
    const char* name;
    size_t at;
    uint64_t unit;
};

// Every cut of a valid file, then each field set to something past the end; the first field
// (the count) also to one more than the file holds.
std::vector<Malformed> MalformedTable(const kz::Bytes& valid, const std::vector<Field>& fields,
                                      int32_t oneMore) {
    std::vector<Malformed> table;
    for (size_t n = 0; n < valid.size(); n++)
        table.push_back({"first " + std::to_string(n) + " bytes",
                         kz::Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n)),
                         false});
    for (const Field& f : fields) {
        for (int32_t v : {-1, 0x40000000, 0x7FFFFFFF}) {
            kz::Bytes b = valid;
            kz::Put32(b, f.at, v);
            bool alone = v < 0 || static_cast<uint64_t>(v) * f.unit > INT_MAX;
            table.push_back({std::string(f.name) + " " + std::to_string(v), b, alone});
        }
    }
    kz::Bytes over = valid;
    kz::Put32(over, fields[0].at, oneMore);
    table.push_back({std::string(fields[0].name) + " one more than held", over, false});
    return table;
}

kz::Bytes ValidSkin() {
    return kz::Skin("s", {kz::BitmapRecord("a", 2, 2), kz::PngRecord("b", 3, 3),
                          UnknownKindRecord(), kz::BitmapRecord("c", 1, 1)});
}

kz::Bytes ValidLibrary() {
    return kz::LayoutLibrary("l", {{"one", kz::Bytes(40, 1)}, {"two", kz::Bytes(3, 2)}});
}

std::vector<Malformed> MalformedSkins() {
    // The raw bitmap's height is 4 bytes into its record, the PNG's length 52 bytes into its own.
    size_t png = 36 + kz::BitmapRecord("a", 2, 2).size();
    return MalformedTable(
        ValidSkin(), {{"count", 32, 4}, {"bitmap height", 40, 8}, {"PNG length", png + 52, 1}}, 5);
}

std::vector<Malformed> MalformedLibraries() {
    // Layouts "one" (40 bytes, its length at 68) and "two" (3 bytes, its length at 144).
    return MalformedTable(ValidLibrary(),
                          {{"count", 32, 36}, {"first length", 68, 1}, {"last length", 144, 1}}, 3);
}

// A copy of the bytes that ends where a page that cannot be read begins, so that a read past
// the end stops the test in every build, not only under the address sanitizer.
class Guarded {
public:
    explicit Guarded(const kz::Bytes& bytes) : used(bytes.size()) {
        size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        size_t room = (used + page - 1) / page * page;
        mapped = room + page;
        void* map =
            mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) return;
        base = static_cast<uint8_t*>(map);
        if (mprotect(base + room, page, PROT_NONE) != 0) return;
        start = base + room - used;
        if (used) std::memcpy(start, bytes.data(), used);
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;
    ~Guarded() {
        if (base) munmap(base, mapped);
    }

    bool Ready() const { return start != nullptr; }
    const uint8_t* data() const { return start; }
    size_t size() const { return used; }

private:
    size_t used;
    size_t mapped = 0;
    uint8_t* base = nullptr;
    uint8_t* start = nullptr;
};

// The ways in: each gives true for an import. The bytes end at a page that cannot be read.
struct Way {
    const char* what;
    bool replaces;
    bool memory;
    bool (*run)(QVXUI_APP& app, const Guarded& bytes, const std::string& file);
};

// Runs a flat function on the object, registered as application 3 for the call.
template <class Call> int AsApp3(QVXUI_APP& app, Call call) {
    KESTRO_RegisterApp(&app, 3);
    int result = call();
    KESTRO_RegisterApp(nullptr, 3);
    return result;
}

const Way kSkinWays[] = {
    {"ImportSkinFromStream", true, false,
     [](QVXUI_APP& app, const Guarded& b, const std::string&) {
         KESTRO_CURSOR cur(b.data(), b.size());
         return app.ImportSkinFromStream(cur);
     }},
    {"AddSkinFromStream", false, false,
     [](QVXUI_APP& app, const Guarded& b, const std::string&) {
         KESTRO_CURSOR cur(b.data(), b.size());
         return app.AddSkinFromStream(cur);
     }},
    {"ImportSkinFromFile", true, false,
     [](QVXUI_APP& app, const Guarded&, const std::string& file) {
         return app.ImportSkinFromFile(file.c_str());
     }},
    {"KESTRO_ImportSkin", true, false,
     [](QVXUI_APP& app, const Guarded&, const std::string& file) {
         return AsApp3(app, [&] { return KESTRO_ImportSkin(3, file.c_str()); }) == 0;
     }},
    {"KESTRO_ImportSkin_FromMem", true, true,
     [](QVXUI_APP& app, const Guarded& b, const std::string&) {
         return AsApp3(app, [&] { return KESTRO_ImportSkin_FromMem(3, b.data()); }) == 0;
     }},
};

const Way kLayoutWays[] = {
    {"ImportLayoutFromStream", true, false,
     [](QVXUI_APP& app, const Guarded& b, const std::string&) {
         KESTRO_CURSOR cur(b.data(), b.size());
         return app.ImportLayoutFromStream(cur);
     }},
    {"AddLayoutFromStream", false, false,
     [](QVXUI_APP& app, const Guarded& b, const std::string&) {
         KESTRO_CURSOR cur(b.data(), b.size());
         return app.AddLayoutFromStream(cur);
     }},
    {"ImportLayoutFromFile", true, false,
     [](QVXUI_APP& app, const Guarded&, const std::string& file) {
         return app.ImportLayoutFromFile(file.c_str());
     }},
    {"KESTRO_ImportLayout", true, false,
     [](QVXUI_APP& app, const Guarded&, const std::string& file) {
         return AsApp3(app, [&] { return KESTRO_ImportLayout(3, file.c_str()); }) == 0;
     }},
};

// Each malformed file is refused by every way in, into an empty object and over an old one,
// which keeps its skins, layout sets and slots. None reads past the end of the bytes: the ways
// given a length refuse a count or length that runs past it; the memory import, which has no end
// to go by, is given only what its fields alone show to be wrong.
template <size_t N>
void ExpectRefused(const Way (&ways)[N], const std::vector<Malformed>& table, const char* name) {
    for (const Malformed& m : table) {
        std::string file = WriteFile(name, m.bytes);
        Guarded bytes(m.bytes);
        ASSERT_TRUE(bytes.Ready());
        for (const Way& way : ways) {
            if (way.memory && !m.fieldsAlone) continue;
            SCOPED_TRACE(std::string(way.what) + ": " + m.what);
            QVXUI_APP empty, old;
            FillOld(old);
            Held before(old);
            EXPECT_FALSE(way.run(empty, bytes, file));
            EXPECT_TRUE(empty.skins.empty());
            EXPECT_TRUE(empty.layoutSets.empty());
            EXPECT_FALSE(way.run(old, bytes, file));
            EXPECT_TRUE(Held(old) == before);
        }
    }
}

TEST(Skin, MalformedFilesAreRefusedAndChangeNothing) {
    ExpectRefused(kSkinWays, MalformedSkins(), "malformed.qvxskinex");
}

TEST(Layouts, MalformedLibrariesAreRefusedAndChangeNothing) {
    ExpectRefused(kLayoutWays, MalformedLibraries(), "malformed.qvxlayout");
    // A set that reads a malformed library keeps its own name and layouts too.
    QVXUI_LAYOUTMGR set;
    std::strcpy(set.name, "mine");
    set.AddLayout(new uint8_t[1]{5}, 1, "kept");
    for (const Malformed& m : MalformedLibraries()) {
        KESTRO_CURSOR cur(m.bytes.data(), m.bytes.size());
        EXPECT_FALSE(set.ReadFromStream(cur)) << m.what;
        ASSERT_EQ(set.layouts.size(), 1u) << m.what;
        EXPECT_STREQ(set.name, "mine");
        EXPECT_STREQ(set.layouts[0]->name, "kept");
        EXPECT_EQ(set.layouts[0]->data[0], 5);
    }
}

// A whole file still imports by every way in: an import replaces what the object held and
// unbinds the slots that pointed at it; an addition keeps it.
TEST(Skin, WholeFilesImportByEveryWay) {
    struct Kind {
        const Way* ways;
        size_t count;
        kz::Bytes valid;
        bool skins;
        const char* file;
    };
    for (const Kind& kind :
         {Kind{kSkinWays, std::size(kSkinWays), ValidSkin(), true, "whole.qvxskinex"},
          Kind{kLayoutWays, std::size(kLayoutWays), ValidLibrary(), false, "whole.qvxlayout"}}) {
        std::string file = WriteFile(kind.file, kind.valid);
        Guarded bytes(kind.valid);
        ASSERT_TRUE(bytes.Ready());
        for (size_t i = 0; i < kind.count; i++) {
            const Way& way = kind.ways[i];
            SCOPED_TRACE(way.what);
            QVXUI_APP app;
            FillOld(app);
            ASSERT_TRUE(way.run(app, bytes, file));
            if (kind.skins) {
                ASSERT_EQ(app.skins.size(), way.replaces ? 1u : 3u);
                EXPECT_STREQ(app.skins.back()->name, "s");
                EXPECT_EQ(app.skins.back()->items.used, 4);
                EXPECT_EQ(app.skinSlots[0] == nullptr, way.replaces);
                EXPECT_EQ(app.skinSlots[3] == nullptr, way.replaces);
                EXPECT_NE(app.layoutSlots[2], nullptr);
            } else {
                ASSERT_EQ(app.layoutSets.size(), way.replaces ? 1u : 2u);
                EXPECT_STREQ(app.layoutSets.back()->name, "l");
                EXPECT_EQ(app.layoutSets.back()->layouts.size(), 2u);
                EXPECT_EQ(app.layoutSlots[2] == nullptr, way.replaces);
                EXPECT_NE(app.skinSlots[0], nullptr);
            }
        }
    }
}

TEST(Skin, FrameItemsFindTheirGraphicsThroughTheCurrentApplication) {
    QVXUI_APP app;
    CurrentApp current(&app);
    Import(app, kz::Skin("look1", {kz::BitmapRecord("knob", 6, 4)}));
    app.SetSkinToSkinSlot(U("look1"), 1);
    KESTRO_BFRAME root;
    KESTRO_FRAME_ITEM* it = LoadSkinnedFace(root);
    ASSERT_NE(it, nullptr);
    ASSERT_NE(it->item, nullptr);
    EXPECT_EQ(it->item->GetWidth(), 6);
    ASSERT_NE(it->source, nullptr);
    EXPECT_EQ(it->source->width, 6);
    EXPECT_EQ(it->source->height, 4);

    // A new look: the host imports, binds and asks the frames to rebind.
    Import(app, kz::Skin("look2", {kz::BitmapRecord("knob", 8, 8)}));
    root.UpdateSkin();
    EXPECT_EQ(it->item, nullptr);
    app.SetSkinToSkinSlot(U("look2"), 1);
    root.UpdateSkin();
    ASSERT_NE(it->item, nullptr);
    EXPECT_EQ(it->source->width, 8);
}

TEST(Skin, FrameItemWithoutABoundSkinGetsAnEmptyPart) {
    QVXUI_APP app;
    CurrentApp current(&app);
    KESTRO_BFRAME root;
    KESTRO_FRAME_ITEM* it = LoadSkinnedFace(root);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->item, nullptr);
    ASSERT_NE(it->source, nullptr);
    EXPECT_EQ(it->source->width, 0);
}

TEST(Layouts, ContainersApplyImportedLayouts) {
    KESTRO_FRAME a, b;
    a.SetIdname("a");
    b.SetIdname("b");
    kz::Form fa, fb;
    fa.own = fb.own = new KESTRO_BFRAME;
    fa.init.children = {kz::Child(0, "a", &a)};
    fb.init.children = {kz::Child(0, "b", &b)};
    kz::Bytes library =
        kz::LayoutLibrary("screens", {{"first", fa.Build()}, {"second", fb.Build()}});
    delete fa.own;
    QVXUI_APP app;
    CurrentApp current(&app);
    ImportLayouts(app, library);
    app.SetLayoutToLayoutSlot(U("screens"), 0);

    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    auto* box = new KESTRO_BFRAME;
    root.AddCustomFrame(0, "box", 0, 0, 10, 10, 100, box, -1);
    box->SetLayout(1, 0, const_cast<char*>("first"));
    EXPECT_NE(box->GetChildFrame("a"), nullptr);
    std::strcpy(box->layoutName, "second");
    root.UpdateLayout();
    box->Update();
    EXPECT_EQ(box->GetChildFrame("a"), nullptr);
    EXPECT_NE(box->GetChildFrame("b"), nullptr);
    // The layout set still holds its layouts: applying them did not consume them.
    EXPECT_EQ(app.layoutSets[0]->layouts.size(), 2u);
}

// With no application at the current index, skin and layout lookups find nothing: items load
// without a picture, and a container bound to a layout keeps its children and stores the binding.
TEST(Skin, NoCurrentApplicationFindsNothing) {
    struct NoApp {
        NoApp() { KESTRO_SetCurrentApp(7); }
        ~NoApp() { KESTRO_SetCurrentApp(0); }
    } noApp;
    KESTRO_BFRAME root;
    KESTRO_FRAME_ITEM* it = LoadSkinnedFace(root);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->item, nullptr);
    root.UpdateSkin();
    EXPECT_EQ(it->item, nullptr);

    auto* box = new KESTRO_BFRAME;
    root.AddCustomFrame(0, "box", 0, 0, 10, 10, 100, box, -1);
    auto* kept = new KESTRO_FRAME;
    box->AddCustomFrame(0, "kept", 0, 0, 5, 5, 100, kept, -1);
    box->SetLayout(1, 0, const_cast<char*>("first"));
    EXPECT_EQ(box->GetChildFrame("kept"), kept);
    EXPECT_EQ(box->layoutFlag, 1);
    EXPECT_STREQ(box->layoutName, "first");
    root.UpdateLayout();
    EXPECT_EQ(box->GetChildFrame("kept"), kept);
}

TEST(SkinApi, FlatFunctionsReachApplicationZero) {
    KESTRO_Init();
    std::string skinPath =
        WriteFile("skin_api.qvxskinex", kz::Skin("ui", {kz::BitmapRecord("btn", 5, 5)}));
    std::string layoutPath =
        WriteFile("skin_api.qvxlayout", kz::LayoutLibrary("set", {{"l", {1}}}));

    EXPECT_EQ(KESTRO_ImportSkin(1, skinPath.c_str()), 0); // no application 1: nothing
    EXPECT_EQ(KESTRO_GetApp(1), nullptr);
    EXPECT_NE(KESTRO_ImportSkin(0, "/nonexistent/x.qvxskinex"), 0);
    EXPECT_EQ(KESTRO_ImportSkin(0, skinPath.c_str()), 0);
    KESTRO_SetSkinToSkinSlot(0, "ui", 0);
    void* btn = KESTRO_GetGitemFromSinSlot(0, 0, "btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_STREQ(static_cast<QVX_Graphics_Item*>(btn)->name, "btn");
    EXPECT_EQ(KESTRO_GetGitemFromSinSlot(0, 0, "none"), nullptr);
    EXPECT_EQ(KESTRO_GetGitemFromSinSlot(2, 0, "btn"), nullptr);

    kz::Bytes mem = kz::Skin("mem", {kz::BitmapRecord("icon", 2, 3)});
    EXPECT_EQ(KESTRO_ImportSkin_FromMem(0, mem.data()), 0);
    EXPECT_EQ(KESTRO_GetGitemFromSinSlot(0, 0, "btn"), nullptr);
    KESTRO_SetSkinToSkinSlot(0, "mem", 0);
    EXPECT_NE(KESTRO_GetGitemFromSinSlot(0, 0, "icon"), nullptr);

    EXPECT_NE(KESTRO_ImportLayout(0, "/nonexistent/x.qvxlayout"), 0);
    EXPECT_EQ(KESTRO_ImportLayout(0, layoutPath.c_str()), 0);
    KESTRO_SetLayoutToLayoutSlot(0, "set", 2);
    EXPECT_NE(KESTRO_GetApp(0)->GetLayoutFromLayoutSlot(2, U("l")), nullptr);
    KESTRO_Release();
}
