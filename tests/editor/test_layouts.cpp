// The editor's application object: layout libraries kept as work forms, their file, their export
// as the engine imports it, and the skin slots it answers through.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/app.h"
#include "core/frame_item.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/runtime_export.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"
#include "fake_host.h"
#include "files_form.h"
#include "kestro/bframe.h"
#include "kestro/ttext.h"
#include "controls/frame_textinfo.h"
#include "render/graphics.h"

namespace {

using edfiles::Bytes;

// Gives a string literal the unsigned char* type that the slot-binding calls take; writing through
// the result would modify a literal, so these calls must only read it.
unsigned char* Name(const char* s) {
    return reinterpret_cast<unsigned char*>(const_cast<char*>(s));
}

// Copies the bytes into a new[] buffer of at least one byte, so an empty input still yields a
// non-null pointer to pass with size 0; the test hands the buffer on and never frees it itself.
uint8_t* Owned(const Bytes& b) {
    auto* p = new uint8_t[b.size() ? b.size() : 1];
    if (!b.empty()) std::memcpy(p, b.data(), b.size());
    return p;
}

// Builds the sample's small form and returns its work-form bytes, the layout body most tests below
// store in a set.
Bytes SmallWork() {
    edfiles::SampleForm sample;
    sample.BuildSmall();
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(sample.form, &work);
    return edfiles::Take(work);
}

// Serialises every layout set of the object; the tests compare these bytes to prove a round trip
// or that a failed load changed nothing.
Bytes SavedSets(QVXUI_APP_EDIT& app) {
    KESTRO_MEMBUF buf;
    app.SaveLayoutSets(&buf);
    return edfiles::Take(buf);
}

// The editor's object as application 1 for a test's lifetime.
struct EditAppRegistered {
    // Read before the constructor body registers the editor, because member initialisers run
    // first; the destructor puts this value back, even when an ASSERT leaves the test early.
    QVXUI_APP* before = KESTRO_GetApp(1);
    explicit EditAppRegistered(QVXUI_APP_EDIT* app) { KESTRO_RegisterApp(app, 1); }
    ~EditAppRegistered() { KESTRO_RegisterApp(before, 1); }
};

} // namespace

// Round trip of two sets, one holding a full and an empty layout and one holding none, then a
// series of cut and corrupted copies that must each be refused without disturbing what was loaded.
TEST(LayoutFile, SaveLoadSaveIsByteIdenticalAndDamageKeepsWhatWasHeld) {
    QVXUI_APP_EDIT app;
    Bytes work = SmallWork();
    QVXUI_LAYOUTMGR* lib = app.AddLayoutSet("lib");
    lib->AddLayout(Owned(work), static_cast<int>(work.size()), "small");
    lib->AddLayout(Owned({}), 0, "empty");
    app.AddLayoutSet("none");
    Bytes saved = SavedSets(app);

    QVXUI_APP_EDIT back;
    back.AddLayoutSet("old");
    // Binds a set that the load replaces, so the null check after loading shows the slot no longer
    // points at a discarded set.
    back.SetLayoutToLayoutSlot(Name("old"), 1);
    KESTRO_CURSOR cur(saved.data(), saved.size());
    ASSERT_TRUE(back.LoadLayoutSets(cur));
    // Saving again gives the same bytes, so the format keeps set order, layout order, names and
    // the zero-length layout.
    EXPECT_EQ(SavedSets(back), saved);
    EXPECT_EQ(back.layoutSlots[1], nullptr);
    back.SetLayoutToLayoutSlot(Name("lib"), 0);
    EXPECT_EQ(back.GetLayoutCount(0), 2);
    EXPECT_EQ(back.FindLayoutIndex(0, "empty"), 1);
    ASSERT_NE(back.GetLayoutAt(0, 0), nullptr);
    // Index 2 is one past the two layouts, so the lookup answers null instead of reading out of
    // range.
    EXPECT_EQ(back.GetLayoutAt(0, 2), nullptr);

    std::vector<Bytes> damaged;
    // Prefix lengths run 0, 1, …, 199, then 296, 393 and so on, all shorter than the file; the
    // whole file is never among them.
    for (size_t n = 0; n < saved.size(); n += (n < 200 ? 1 : 97))
        damaged.emplace_back(saved.begin(), saved.begin() + static_cast<long>(n));
    Bytes huge = saved;
    // Writing ff ff ff 7f into these four bytes makes the size field claim far more bytes than
    // follow, which the loader has to refuse.
    const size_t sizeField = 4 + 32 + 4 + 32; // the first layout's size
    // Makes sure the four bytes about to be overwritten lie inside the saved buffer.
    ASSERT_GE(huge.size(), sizeField + 4);
    huge[sizeField] = 0xff;
    huge[sizeField + 1] = 0xff;
    huge[sizeField + 2] = 0xff;
    huge[sizeField + 3] = 0x7f;
    damaged.push_back(huge);
    for (size_t i = 0; i < damaged.size(); i++) {
        KESTRO_CURSOR bad(damaged[i].data(), damaged[i].size());
        // Each refused load must leave the previous sets whole: the same saved bytes, and slot 0
        // still bound to a set of two layouts.
        EXPECT_FALSE(back.LoadLayoutSets(bad)) << "case " << i;
        EXPECT_EQ(SavedSets(back), saved) << "case " << i;
        EXPECT_EQ(back.GetLayoutCount(0), 2) << "case " << i;
    }
}

// Export of a set as the engine reads it; a runtime object imports it and a root frame builds the
// layout's children through a slot.
TEST(LayoutExport, TheEngineBuildsTheLayoutsFrames) {
    QVXUI_APP_EDIT editor;
    Bytes work = SmallWork();
    editor.AddLayoutSet("lib")->AddLayout(Owned(work), static_cast<int>(work.size()), "small");
    // The refusal returns null and adds no set, so only "lib" and "empty" exist below.
    EXPECT_EQ(editor.AddLayoutSet("lib"), nullptr); // a second set of the name is refused
    editor.AddLayoutSet("empty");
    KESTRO_MEMBUF empty;
    ASSERT_TRUE(editor.ExportLayoutSet(&empty, "empty"));
    // A set with no layouts still writes a fixed 36-byte record, so its export is not empty.
    EXPECT_EQ(empty.used, 36u);
    KESTRO_MEMBUF none;
    EXPECT_FALSE(editor.ExportLayoutSet(&none, "missing"));
    // A failed export leaves the buffer untouched.
    EXPECT_EQ(none.used, 0u);

    KESTRO_MEMBUF exported;
    ASSERT_TRUE(editor.ExportLayoutSet(&exported, "lib"));
    QVXUI_APP runtime;
    KESTRO_CURSOR cur(exported.data, exported.used);
    runtime.ImportLayoutFromStream(cur);
    EXPECT_TRUE(cur.Ok());
    // The cursor is fully consumed, so the import read exactly the one exported set and nothing
    // trails it.
    EXPECT_EQ(cur.Left(), 0u); // one set only
    runtime.SetLayoutToLayoutSlot(Name("lib"), 2);
    ASSERT_EQ(runtime.GetLayoutCount(2), 1);

    QVXUI_APP* before = KESTRO_GetApp(3);
    // The engine frame resolves slots through a registered application, so the runtime object is
    // put at index 3 and the previous entry is restored afterwards.
    KESTRO_RegisterApp(&runtime, 3);
    {
        // Scoped inside the braces so the current index is given back before index 3 is
        // unregistered.
        KESTRO_CurrentAppGuard current(3);
        QVX_Graphics surface;
        surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4);
        KESTRO_BFRAME root;
        root.InitBFrame(&root, nullptr, &surface, 0);
        // Looks up "small" in slot 2 of the current application, which was bound to "lib" after
        // the import.
        root.SetLayout(1, 2, const_cast<char*>("small"));
        EXPECT_GT(root.children.used, 0);
    }
    KESTRO_RegisterApp(before, 3);
}

// Set names are kept apart: a second set of a name (as stored, so cut to the field) is refused.
// A file may still hold two: binding by name and the export then take the same one, the last.
TEST(LayoutExport, ASetNameIsTakenOnceAndBindingAndExportAgree) {
    QVXUI_APP_EDIT editor;
    ASSERT_NE(editor.AddLayoutSet("lib"), nullptr);
    EXPECT_EQ(editor.AddLayoutSet("lib"), nullptr);
    // Forty characters overrun the stored name field, so the set is kept under a cut name; the
    // same forty plus "x" cuts to that same stored name and is refused.
    const std::string longName(40, 'n');
    ASSERT_NE(editor.AddLayoutSet(longName.c_str()), nullptr);
    EXPECT_EQ(editor.AddLayoutSet((longName + "x").c_str()), nullptr);
    EXPECT_EQ(editor.layoutSets.size(), 2u);

    // Two sets of one name, as an older file holds them.
    Bytes work = SmallWork();
    editor.layoutSets[0]->AddLayout(Owned(work), static_cast<int>(work.size()), "first");
    editor.layoutSets[1]->AddLayout(Owned(work), static_cast<int>(work.size()), "second");
    // Renames the second set in place, producing two sets named "lib", which AddLayoutSet itself
    // would never allow.
    std::strcpy(editor.layoutSets[1]->name, "lib");
    QVXUI_APP_EDIT loaded;
    Bytes saved = SavedSets(editor);
    KESTRO_CURSOR file(saved.data(), saved.size());
    ASSERT_TRUE(loaded.LoadLayoutSets(file));
    ASSERT_EQ(loaded.layoutSets.size(), 2u);

    loaded.SetLayoutToLayoutSlot(Name("lib"), 0);
    // With two sets of one name, binding picks the later one, at index 1.
    ASSERT_EQ(loaded.layoutSlots[0], loaded.layoutSets[1]);
    EXPECT_EQ(loaded.FindLayoutSet("lib"), loaded.layoutSlots[0]);
    KESTRO_MEMBUF exported;
    ASSERT_TRUE(loaded.ExportLayoutSet(&exported, "lib"));
    QVXUI_APP runtime;
    KESTRO_CURSOR cur(exported.data, exported.used);
    runtime.ImportLayoutFromStream(cur);
    runtime.SetLayoutToLayoutSlot(Name("lib"), 0);
    // The exported set holds only "second", so export chose the same later set that binding did.
    EXPECT_EQ(runtime.FindLayoutIndex(0, "second"), 0);
    EXPECT_EQ(runtime.FindLayoutIndex(0, "first"), -1);
}

// A layout whose work form does not convert fails the export: nothing is written, the layout is
// named, and a file exported before stays as it was.
TEST(LayoutExport, ALayoutThatDoesNotConvertFailsTheExportAndKeepsTheOldFile) {
    FakeEditHost host;
    QVXUI_APP_EDIT editor;
    Bytes work = SmallWork();
    QVXUI_LAYOUTMGR* lib = editor.AddLayoutSet("lib");
    lib->AddLayout(Owned(work), static_cast<int>(work.size()), "good");
    std::string path = testing::TempDir() + "/kestro_layout_export.qvxlayout";
    std::string error;
    // The first, successful export creates the file whose bytes each failing export below must
    // leave as they are.
    ASSERT_TRUE(editor.ExportLayoutSetToFile(path.c_str(), "lib", &error)) << error;
    std::vector<uint8_t> before;
    ASSERT_TRUE(Edit_ReadWholeFile(path.c_str(), before));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Three bodies that cannot convert: empty, a work form cut in half, and four bytes whose first
    // value claims an enormous count.
    const Case cases[] = {
        {"no bytes", {}},
        {"a work form cut short", Bytes(work.begin(), work.begin() + work.size() / 2)},
        {"a blown-up graphics count", Bytes{0xff, 0xff, 0xff, 0x7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Added after "good" at index 1, and deleted again at the end of each case, so every case
        // starts from the one good layout.
        lib->AddLayout(Owned(c.bytes), static_cast<int>(c.bytes.size()), "broken");
        KESTRO_MEMBUF buf;
        // Puts a value in the buffer first; a failed export must leave used at 4, neither
        // appending partial output nor clearing what was there.
        KESTRO_AppendI32(7, &buf);
        error.clear();
        EXPECT_FALSE(editor.ExportLayoutSet(&buf, "lib", &error));
        EXPECT_EQ(buf.used, 4u) << "nothing is written";
        EXPECT_NE(error.find("broken"), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(editor.ExportLayoutSetToFile(path.c_str(), "lib", &error));
        EXPECT_NE(error.find("broken"), std::string::npos) << error;
        std::vector<uint8_t> after;
        ASSERT_TRUE(Edit_ReadWholeFile(path.c_str(), after));
        // The file is read back and compared in full, so a failed export may neither truncate nor
        // partly rewrite the earlier file.
        EXPECT_EQ(after, before);
        lib->DeleteLayout(1);
    }
    error.clear();
    KESTRO_MEMBUF none;
    // The error text for an unknown set includes the name that was asked for.
    EXPECT_FALSE(editor.ExportLayoutSet(&none, "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::remove(path.c_str());
}

TEST(LayoutExport, ALayoutThatHoldsItselfStopsAtTheNestedRequest) {
    edfiles::SampleForm sample;
    sample.form = sample.NewForm("self");
    KESTRO_FRAME_EDIT* laid =
        sample.form->GetSubfun(0)->AddFrame(1, 0, "laid", 0, 0, 8, 8, 100, nullptr, 0);
    // Asks for layout "self" from slot 0, which is later bound to the set holding this very form,
    // so building it requests itself again.
    laid->SetLayout(1, 0, const_cast<char*>("self"));
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(sample.form, &work);
    Bytes bytes = edfiles::Take(work);

    QVXUI_APP_EDIT editor;
    editor.SetAppData(reinterpret_cast<intptr_t>(&sample.surface));
    editor.AddLayoutSet("lib")->AddLayout(Owned(bytes), static_cast<int>(bytes.size()), "self");
    editor.SetLayoutToLayoutSlot(Name("lib"), 0);
    EditAppRegistered registered(&editor);
    // Building the layout has to stop at the nested request for itself; the object returned here
    // is marked temporary and the test deletes it.
    QVXUI_LAYOUT* layout = editor.GetLayoutFromLayoutSlot(0, Name("self"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->temporary, 1);
    EXPECT_GT(layout->length, 0);
    delete layout;
    KESTRO_MEMBUF exported;
    // Exporting the set that refers to itself also finishes and succeeds.
    EXPECT_TRUE(editor.ExportLayoutSet(&exported, "lib"));
}

TEST(EditApp, SkinSlotsAnswerWithTheRectangleAndItsPicture) {
    FakeEditHost host;
    QVXUI_APP_EDIT editor;
    SKINEDIT* skin = editor.skinManager.AddSkin("ui");
    skin->AddGraphic(edfiles::PngGraphic("png", 5, 4));
    // Going by the answers below, the numbers are top 1, bottom 3, left 2 and right 4: x = 2, y =
    // 1, w = 4 − 2 = 2, h = 3 − 1 = 2; the final 0 picks picture 0.
    skin->AddRect("r", 1, 3, 2, 4, 0);
    // Refers to picture 5, but the skin has only picture 0, so looking up "lost" answers null.
    skin->AddRect("lost", 0, 1, 0, 1, 5);
    editor.SetSkinToSkinSlot(Name("ui"), 1);
    int x = -1, y = -1, w = -1, h = -1;
    EXPECT_EQ(editor.GetGitemFromSkinSlot(1, Name("r"), &x, &y, &w, &h), skin->GraphicAt(0));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(editor.GetGitemFromSkinSlot(1, Name("lost"), &x, &y, &w, &h), nullptr);
    // Slot 0 is never bound, and slot 5 (below) neither, so both lookups fail even though the name
    // exists.
    EXPECT_EQ(editor.GetGitemFromSkinSlot(0, Name("r"), &x, &y, &w, &h), nullptr);
    EXPECT_EQ(editor.GetGitemFromSkinSlot(5, Name("r"), &x, &y, &w, &h), nullptr);

    // The test run's object binds the same names.
    KESTRO_MEMBUF exported;
    editor.skinManager.ExportSkin(&exported, "ui");
    QVXUI_APP run;
    KESTRO_CURSOR cur(exported.data, exported.used);
    run.ImportSkinFromStream(cur);
    // Binds the run object's slots to the same skin names as the editor's, so slot 1 finds the
    // imported "ui".
    Edit_CopySkinSlots(&run, &editor);
    EXPECT_NE(run.GetGitemFromSkinSlot(1, Name("r"), &x, &y, &w, &h), nullptr);
    EXPECT_EQ(w, 2);

    // Deleting the skin also empties every slot bound to it, so the lookups afterwards find
    // nothing.
    editor.DeleteSkin(0);
    EXPECT_EQ(editor.GetSkinInSlot(1), nullptr);
    EXPECT_EQ(editor.GetGitemFromSkinSlot(1, Name("r"), &x, &y, &w, &h), nullptr);
}

TEST(EditApp, RefreshingLayoutsBuildsTheCanvasFromTheEditorsSets) {
    edfiles::SampleForm sample;
    QVXUI_APP_EDIT editor;
    editor.SetAppData(reinterpret_cast<intptr_t>(&sample.surface));
    Bytes work = SmallWork();
    editor.AddLayoutSet("lib")->AddLayout(Owned(work), static_cast<int>(work.size()), "small");
    EditAppRegistered registered(&editor);

    KESTRO_BFRAME area;
    area.InitBFrame(&area, nullptr, &sample.surface, 0);
    area.SetLayout(1, 4, const_cast<char*>("small")); // slot 4 is not bound yet
    EXPECT_EQ(area.children.used, 0);
    editor.SetLayoutToLayoutSlot(Name("lib"), 4);
    int currentBefore = KESTRO_GetCurrentAppIndex();
    // A null forms area is skipped; the refresh makes the editor's object current while it
    // rebuilds the area from slot 4, then restores the index.
    Edit_RefreshLayouts(&area, nullptr);
    EXPECT_GT(area.children.used, 0);
    EXPECT_EQ(KESTRO_GetCurrentAppIndex(), currentBefore);
}

// A layout keeps the children its host added and puts its parts beside them: a text control
// bound to one keeps its "ttext" frame, and its text must still reach the work file, the runtime
// form and the edit-time text operations, without a "TTEXT??" complaint.
TEST(EditApp, ATextControlBoundToALayoutKeepsItsText) {
    FakeEditHost host;
    edfiles::SampleForm sample;
    QVXUI_APP_EDIT editor;
    editor.SetAppData(reinterpret_cast<intptr_t>(&sample.surface));
    Bytes work = SmallWork();
    editor.AddLayoutSet("lib")->AddLayout(Owned(work), static_cast<int>(work.size()), "small");
    editor.SetLayoutToLayoutSlot(Name("lib"), 1);
    EditAppRegistered registered(&editor);

    sample.form = sample.NewForm("f");
    KESTRO_FRAME_EDIT* t =
        sample.form->GetSubfun(0)->AddFrame(2, 0, "t", 0, 0, 20, 20, 100, nullptr, 0);
    ASSERT_NE(t, nullptr);
    // Sets the text before binding the layout, so the text has to survive the layout's children
    // being added.
    edfiles::Text(t, u"hi");
    t->SetLayout(1, 1, const_cast<char*>("small"));
    // More than one child: the text frame plus at least one part brought in by the layout.
    ASSERT_GT(t->control->children.used, 1); // the layout's parts came in beside the text
    ASSERT_NE(t->TextChild(), nullptr);
    FRAME_TEXTINFO info;
    ASSERT_TRUE(Edit_GetFrameTextInfo(t->control, t->controlKind, &info));
    EXPECT_EQ(info.text, "hi");

    KESTRO_MEMBUF saved;
    Edit_SaveWorkForm(sample.form, &saved);
    Bytes bytes = edfiles::Take(saved);
    KESTRO_BFRAME_EDIT* loaded =
        Edit_LoadWorkForm(bytes.data(), bytes.size(), nullptr, &sample.surface);
    ASSERT_NE(loaded, nullptr);
    KESTRO_FRAME_EDIT* back = loaded->GetSubfun(0)->FindFrame("t");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->layoutFlag, 1);
    ASSERT_NE(back->TextChild(), nullptr);
    EXPECT_EQ(std::u16string(back->TextChild()->GetText()), u"hi");
    delete loaded;

    KESTRO_MEMBUF runtime;
    Edit_WriteRuntimeForm(sample.form, &runtime);
    Bytes form = edfiles::Take(runtime);
    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, &sample.surface, 0);
    // The runtime form must load in the engine with the text control still of the engine's text
    // class.
    ASSERT_TRUE(root.LoadFromMem(form.data(), static_cast<uint32_t>(form.size()), 0));
    auto* shown = dynamic_cast<KESTRO_TTEXT*>(root.GetChildFrame("t"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::u16string(shown->GetText()), u"hi");
    // Neither complaint may appear among the host's messages at any step.
    for (const std::string& m : host.messages) {
        EXPECT_NE(m, "TTEXT??");
        EXPECT_NE(m, "居然TTEXT=NULL");
    }
}

// Frame items bound by skin slot: on the canvas they show the rectangle of the edited picture;
// in the runtime the exported crop, found by the rectangle's name.
TEST(EditApp, FrameItemsBoundBySkinSlotFindTheRectangle) {
    FakeEditHost host;
    QVX_Graphics surface;
    surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4);
    QVXUI_APP_EDIT editor;
    SKINEDIT* skin = editor.skinManager.AddSkin("ui");
    skin->AddGraphic(edfiles::PngGraphic("png", 5, 4));
    skin->AddRect("r", 1, 3, 2, 5, 0);
    editor.SetSkinToSkinSlot(Name("ui"), 2);
    KESTRO_MEMBUF exported;
    editor.skinManager.ExportSkin(&exported, "ui");
    QVXUI_APP runtime;
    KESTRO_CURSOR cur(exported.data, exported.used);
    runtime.ImportSkinFromStream(cur);
    Edit_CopySkinSlots(&runtime, &editor);

    struct Case {
        QVXUI_APP* app;
        bool edited; // the edited wrapper with the rectangle as its source, else the crop whole
    };
    // The same frame item is resolved once through the editor's object and once through the
    // runtime object that imported the exported skin.
    for (const Case& c : {Case{&editor, true}, Case{&runtime, false}}) {
        QVXUI_APP* before = KESTRO_GetApp(3);
        KESTRO_RegisterApp(c.app, 3);
        KESTRO_CurrentAppGuard current(3);
        KESTRO_BFRAME root;
        root.InitBFrame(&root, nullptr, &surface, 0);
        KESTRO_FRAME* f = root.AddFrame(0, "f", 0, 0, 20, 20, 100);
        KESTRO_FRAME_ITEM* fi = f->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1);
        // Slot 2 is bound to "ui" in both objects, so "r" resolves to the rectangle top 1, bottom
        // 3, left 2, right 5.
        fi->SetSkinInfo(1, 2, "r");
        f->UpdateSkin();
        QVX_Graphics_Item* item = fi->GetGraphicsItem();
        ASSERT_NE(item, nullptr) << c.edited;
        ASSERT_NE(fi->source, nullptr);
        // Width 5 − 2 = 3 and height 3 − 1 = 2, from the rectangle's edges.
        EXPECT_EQ(fi->source->width, 3);
        EXPECT_EQ(fi->source->height, 2);
        if (c.edited) {
            EXPECT_EQ(item, skin->GraphicAt(0));
            ASSERT_NE(fi->source->source, nullptr);
            EXPECT_EQ(fi->source->source->x, 2);
            EXPECT_EQ(fi->source->source->y, 1);
        } else {
            EXPECT_EQ(item->GetWidth(), 3);
            EXPECT_EQ(item->GetHeight(), 2);
        }
        // Put back whatever was at index 3 before the next case registers its own object.
        KESTRO_RegisterApp(before, 3);
    }
}
