// Application objects: skins and layout sets imported from files and memory, slots bound by
// name, imports that replace what slots pointed at, and frames that find them through the
// current application.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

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
    std::fwrite(bytes.data(), 1, bytes.size(), f);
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

TEST(Skin, EveryPrefixImportsWhatItHolds) {
    kz::Bytes skin = kz::Skin("s", {kz::BitmapRecord("a", 2, 2), kz::PngRecord("b", 3, 3),
                                    UnknownKindRecord(), kz::BitmapRecord("c", 1, 1)});
    kz::Bytes library =
        kz::LayoutLibrary("l", {{"one", kz::Bytes(40, 1)}, {"two", kz::Bytes(3, 2)}});
    for (size_t n = 0; n <= skin.size(); n++) {
        QVXUI_APP app;
        Import(app, kz::Bytes(skin.begin(), skin.begin() + static_cast<std::ptrdiff_t>(n)));
        ASSERT_EQ(app.skins.size(), 1u);
        EXPECT_EQ(app.skins[0]->items.used == 4, n == skin.size()) << n;
    }
    for (size_t n = 0; n <= library.size(); n++) {
        QVXUI_APP app;
        ImportLayouts(app,
                      kz::Bytes(library.begin(), library.begin() + static_cast<std::ptrdiff_t>(n)));
        ASSERT_EQ(app.layoutSets.size(), 1u);
        EXPECT_EQ(app.layoutSets[0]->layouts.size() == 2, n == library.size()) << n;
    }
}

TEST(Skin, BlownUpCountsFailCleanly) {
    kz::Bytes skin = kz::Skin("s", {kz::BitmapRecord("a", 2, 2)});
    kz::Bytes library = kz::LayoutLibrary("l", {{"one", kz::Bytes(8, 1)}});
    for (int32_t v : {0x7FFFFFFF, -1, 0x40000000}) {
        QVXUI_APP app;
        kz::Bytes s = skin, l = library;
        kz::Put32(s, 32, v);
        kz::Put32(l, 32, v);
        kz::Put32(s, 36 + 4, v); // the bitmap's height
        Import(app, s);
        ImportLayouts(app, l);
        kz::Put32(l, 32, 1);
        kz::Put32(l, 68, v); // the layout's length
        ImportLayouts(app, l);
        EXPECT_TRUE(app.layoutSets[0]->layouts.empty());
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
