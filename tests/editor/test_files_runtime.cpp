// Runtime export: the bytes an edited form becomes, loaded by the engine as the library loads
// them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/message.h"
#include "base/profile.h"
#include "editor/model/work_file.h"
#include "fake_host.h"
#include "files_form.h"
#include "kestro/animation.h"
#include "kestro/checkbox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "kestro/transity.h"
#include "kestro/ttext.h"

namespace {

using edfiles::Bytes;
using edfiles::Take;

// Writes the form's runtime bytes into a fresh buffer and hands them back through Take. Because
// each call starts from an empty buffer, two calls can be compared byte for byte, as the
// repeatability tests do.
Bytes Export(KESTRO_BFRAME_EDIT* form) {
    KESTRO_MEMBUF buf;
    Edit_WriteRuntimeForm(form, &buf);
    return Take(buf);
}

// Reads the 32-bit little-endian word that starts at offset, as a signed value, so offset + 4 must
// lie within b. For example, At(bytes, 4) reads bytes 4 to 7.
int32_t At(const Bytes& b, size_t offset) {
    return static_cast<int32_t>(LE_GetU32(b.data() + offset));
}

// The exported form loaded into a root of its own, in the library's profile.
struct Loaded {
    // Declared first, so it is constructed before surface and root, and destroyed after them,
    // since members are built in declaration order and destroyed in reverse.
    KESTRO_ProfileGuard library{false};
    // The root draws onto a 64 x 64 surface with 4 bytes per pixel and a row stride of 64 * 4 =
    // 256 bytes.
    QVX_Graphics surface;
    KESTRO_BFRAME root;
    int ok = 0;

    // The surface has to be created before InitBFrame receives it. LoadFromMem's result is kept in
    // ok, and every test asserts that it is 1 before looking at the tree.
    explicit Loaded(const Bytes& form) {
        surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4);
        root.InitBFrame(&root, nullptr, &surface, 0);
        ok = root.LoadFromMem(const_cast<uint8_t*>(form.data()), static_cast<uint32_t>(form.size()),
                              0);
    }
    // Looks a child up by name in the root. A null result is what the tests read as "not in the
    // tree".
    KESTRO_FRAME* Child(const char* name) { return root.GetChildFrame(name); }
    // Counts only the slots for which GetSprite returns a graphic. A slot below used that holds
    // nothing is not counted.
    int Graphics() {
        int n = 0;
        for (int i = 0; i < root.graphicsItems.used; i++)
            if (root.graphicsItems.GetSprite(i)) n++;
        return n;
    }
};

// Each test gets its own FakeEditHost, whose Saw reports messages issued while the test ran, and a
// sample form rebuilt in SetUp.
struct RuntimeExport : testing::Test {
    FakeEditHost host;
    edfiles::SampleForm sample;
    void SetUp() override { sample.Build(); }
};

TEST_F(RuntimeExport, TheLibraryLoadsTheSameTree) {
    Bytes bytes = Export(sample.form);
    Loaded run(bytes);
    ASSERT_EQ(run.ok, 1);
    // The used graphics only, in list order.
    EXPECT_EQ(At(bytes, 0), 3);
    // The second header word of the sample export equals EDIT_RUNTIME_ID_FLOOR.
    EXPECT_EQ(At(bytes, 4), EDIT_RUNTIME_ID_FLOOR);
    EXPECT_EQ(run.Graphics(), 3);

    // Subfun 0 is the INIT page. Every loaded child below is matched against the editor frame of
    // the same name on it.
    CBFRAME_EDIT_SUBFUN* init = sample.form->GetSubfun(0);
    struct Expect {
        const char* name;
        int type;
    } table[] = {{"plain", 0}, {"label", 2},   {"slider", 3}, {"edit", 4},
                 {"check", 5}, {"radio", 6},   {"list", 7},   {"combo", 8},
                 {"mask", 9},  {"skinned", 0}, {"laid", 1},   {"held", 1}};
    // For each name, the loaded frame must have the expected type and the editor frame's id,
    // position, rotation and right edge. SCOPED_TRACE names the frame in any failure.
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        KESTRO_FRAME* got = run.Child(e.name);
        KESTRO_FRAME_EDIT* made = init->FindFrame(e.name);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->frameType, e.type);
        EXPECT_EQ(got->frameId, made->frameId);
        EXPECT_EQ(got->x, made->x);
        EXPECT_EQ(got->y, made->y);
        EXPECT_EQ(got->rotZ, made->rotZ);
        EXPECT_EQ(got->frameRect.right, made->frameRect.right);
    }
    // Frames created later stay out of INIT.
    EXPECT_EQ(run.Child("extra"), nullptr);
    EXPECT_EQ(run.Child("late"), nullptr);

    KESTRO_FRAME* plain = run.Child("plain");
    // The loaded copy has clipping on with a clip 20 wide. The editor frame keeps clipOn at 0, as
    // checked at the end of this test.
    EXPECT_EQ(plain->clipOn, 1);
    EXPECT_EQ(plain->clipRect.right - plain->clipRect.left, 20);
    // The two frame items keep their order: a BMPA item 4 wide, then a SWF item 20 wide whose
    // gridRight is 17.
    ASSERT_EQ(plain->items.used, 2);
    QVX_Graphics_Item* png = plain->GetFrameItemByIndex(0)->item;
    QVX_Graphics_Item* swf = plain->GetFrameItemByIndex(1)->item;
    ASSERT_TRUE(png && swf);
    EXPECT_EQ(png->type, QVX_GITEM_TYPE_BMPA);
    EXPECT_EQ(png->GetWidth(), 4);
    EXPECT_EQ(swf->type, QVX_GITEM_TYPE_SWF);
    EXPECT_EQ(swf->GetWidth(), 20);
    EXPECT_EQ(dynamic_cast<QVX_Graphics_SwfItem*>(swf)->gridRight, 17);
    // The root itself holds exactly one frame item, a plain BMP.
    ASSERT_EQ(run.root.items.used, 1);
    EXPECT_EQ(run.root.GetFrameItemByIndex(0)->item->type, QVX_GITEM_TYPE_BMP);

    // The label comes back as a KESTRO_TTEXT that already carries its text.
    auto* label = dynamic_cast<KESTRO_TTEXT*>(run.Child("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::u16string(label->GetText()), u"hello");
    // Embedded content arrives as a form of its own.
    auto* held = dynamic_cast<KESTRO_BFRAME*>(run.Child("held"));
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held->GetChildFrame("inner"), nullptr);
    // An editable frame keeps its own clip flag at 0 after the export.
    EXPECT_EQ(init->FindFrame("plain")->clipOn, 0);
}

// The engine gives a resized frame's text the frame's place: a text frame clips to its size, and
// an edit, check or radio box without a layout gets a text part of its size holding its text.
TEST_F(RuntimeExport, AResizedFramesTextArrivesWithItsSize) {
    // Adds, to the INIT page, the frames listed in kTextPartFrames, each sized 150 x 24 with the
    // text "cbtext".
    edfiles::AddResizedTextFrames(sample.form->GetSubfun(0));
    Loaded run(Export(sample.form));
    ASSERT_EQ(run.ok, 1);
    for (const edfiles::TextPartFrame& t : edfiles::kTextPartFrames) {
        SCOPED_TRACE(t.name);
        KESTRO_FRAME* child = run.Child(t.name);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->frameType, t.kind);
        KESTRO_TTEXT* text = dynamic_cast<KESTRO_TTEXT*>(child);
        // Text frames are their own text part. Edit and check boxes hand theirs out through
        // GetSysText, so text is replaced for them.
        if (auto* edit = dynamic_cast<KESTRO_EditBox*>(child)) text = edit->GetSysText();
        if (auto* box = dynamic_cast<KESTRO_CheckBox*>(child)) text = box->GetSysText();
        // The text part must match the frame's size, with a clip covering the whole part.
        EXPECT_EQ(edfiles::TextPartShape(text), "150 x 24 clip 0,0,150,24");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text->GetText()), u"cbtext");
        // Only a separate text part is resized here: setting the owning frame to 90 x 40 must
        // carry the part and its clip to 90 x 40 as well.
        if (text != child) {
            child->SetFrameSize(90, 40);
            EXPECT_EQ(edfiles::TextPartShape(text), "90 x 40 clip 0,0,90,40");
        }
    }
}

TEST_F(RuntimeExport, TriggerTablesFollowThePages) {
    Loaded run(Export(sample.form));
    ASSERT_EQ(run.ok, 1);
    KESTRO_FRAME* plain = run.Child("plain");
    // Plain's own table holds the one page it sends, keyed 8.
    ASSERT_EQ(plain->triggerCount, 1);
    EXPECT_EQ(plain->triggers[0].key, 8u);
    // The container table holds three entries of kinds 1, 2 and 3. The kind 2 entry carries a path
    // of three ids ending in 56, and the kind 3 entry carries the name "sender".
    ASSERT_EQ(run.root.containerTriggerCount, 3);
    SUBFUN_ANIMATION_OT* t = run.root.containerTriggers;
    EXPECT_EQ(t[0].kind, 1);
    EXPECT_EQ(t[0].key, 3u);
    EXPECT_EQ(t[1].kind, 2);
    EXPECT_EQ(t[1].key, 9u);
    ASSERT_NE(t[1].path, nullptr);
    ASSERT_EQ(t[1].path->count, 3);
    EXPECT_EQ(t[1].path->ids[2], 56);
    EXPECT_EQ(t[2].kind, 3);
    ASSERT_NE(t[2].name, nullptr);
    EXPECT_STREQ(t[2].name, "sender");
}

// Pages of one child's messages, wherever they lie among the others, make that child's one
// trigger table, in page order; pages of the form's own messages go to the container's table.
TEST_F(RuntimeExport, InterleavedPagesGroupByChild) {
    // A new form with three 4 x 4 children, a, b and c, on its INIT page.
    KESTRO_BFRAME_EDIT* form = sample.NewForm("grouped");
    for (const char* name : {"a", "b", "c"})
        form->GetSubfun(0)->AddFrame(1, 0, name, 0, 0, 4, 4, 100, nullptr, 0);
    struct Page {
        int event;
        int kind;
        const char* child;
    } pages[] = {{1, EDIT_SOURCE_CHILD, "a"}, {2, EDIT_SOURCE_CHILD, "b"},
                 {3, EDIT_SOURCE_SELF, ""},   {4, EDIT_SOURCE_CHILD, "a"},
                 {5, EDIT_SOURCE_CHILD, "c"}, {6, EDIT_SOURCE_CHILD, "b"},
                 {8, EDIT_SOURCE_CHILD, "a"}};
    // Pages are added in table order. For each child, this interleaves its pages with those of the
    // other children and with the form's own page.
    for (const Page& p : pages) Edit_AddMessageSubfun(form, p.event, p.kind, p.child, "");
    Loaded run(Export(form));
    ASSERT_EQ(run.ok, 1);
    struct Expect {
        const char* child;
        std::vector<uint32_t> keys;
    } table[] = {{"a", {1, 4, 8}}, {"b", {2, 6}}, {"c", {5}}};
    for (const Expect& e : table) {
        SCOPED_TRACE(e.child);
        KESTRO_FRAME* child = run.Child(e.child);
        ASSERT_NE(child, nullptr);
        std::vector<uint32_t> keys;
        for (int i = 0; i < child->triggerCount; i++) keys.push_back(child->triggers[i].key);
        EXPECT_EQ(keys, e.keys);
    }
    ASSERT_EQ(run.root.containerTriggerCount, 1);
    EXPECT_EQ(run.root.containerTriggers[0].key, 3u);
    // The form is deleted by the test once every check is done.
    delete form;
}

TEST_F(RuntimeExport, APageCreatesItsFramesOnceAndStartsItsAnimations) {
    Loaded run(Export(sample.form));
    ASSERT_EQ(run.ok, 1);
    // The form's own message: "extra" and the child form with its own frame and graphics.
    run.root.TriggerAnimation(3, &run.root);
    KESTRO_FRAME* extra = run.Child("extra");
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(extra->items.used, 1);
    EXPECT_EQ(extra->GetFrameItemByIndex(0)->item->type, QVX_GITEM_TYPE_BMP);
    auto* child = dynamic_cast<KESTRO_BFRAME*>(run.Child("childform"));
    ASSERT_NE(child, nullptr);
    KESTRO_FRAME* inChild = child->GetChildFrame("inchild");
    ASSERT_NE(inChild, nullptr);
    ASSERT_EQ(inChild->items.used, 1);
    ASSERT_NE(inChild->GetFrameItemByIndex(0)->item, nullptr);
    EXPECT_EQ(inChild->GetFrameItemByIndex(0)->item->type, QVX_GITEM_TYPE_SWF);
    // Running the same page again must return the same "extra" frame and leave the child count
    // unchanged, so a page creates its frames only once.
    int children = run.root.children.used;
    run.root.TriggerAnimation(3, &run.root);
    EXPECT_EQ(run.Child("extra"), extra);
    EXPECT_EQ(run.root.children.used, children);

    // A click on "plain": the animation object's parts, with its to-values. The page also names
    // a transition the form lacks; the stream still parses to its end.
    KESTRO_FRAME* plain = run.Child("plain");
    // Event 8 sent by "plain" starts its animation object. The object's four parts are found by
    // name with the suffixes @m, @r, @s and @a.
    run.root.TriggerAnimation(8, plain);
    for (const char* part : {"plainai@m", "plainai@r", "plainai@s", "plainai@a"})
        EXPECT_NE(run.root.GetAnimation(part), nullptr) << part;
    // After 40 updates the animations have reached their targets. All values are on the 1 << 16
    // scale, so 3 << 15 is 1.5, 2 << 16 is 2 and 1 << 15 is 0.5.
    for (int tick = 0; tick < 40; tick++) run.root.Update();
    EXPECT_EQ(plain->x, 50 << 16);
    EXPECT_EQ(plain->y, 60 << 16);
    EXPECT_EQ(plain->rotZ, 30 << 16);
    EXPECT_EQ(plain->scaleX, 3 << 15);
    EXPECT_EQ(plain->scaleY, 2 << 16);
    EXPECT_EQ(plain->cxform[0], 1 << 15);
    // The host has been told that the transition named "nowhere" is missing, yet the page still
    // ran, which shows the stream was parsed to its end.
    EXPECT_TRUE(host.Saw("nowhere找不到对应的TRANSITY"));
}

TEST_F(RuntimeExport, ATransitionOfTheFormGetsItsStates) {
    // Giving the edited form a transition "tr" with states s1 and s2 lets the export resolve the
    // page's transition step, so neither the missing-transition message nor the missing-state
    // message appears.
    auto* transition = new KESTRO_TRANSITY_ANIM(sample.form);
    transition->SetIdname("tr");
    transition->BeginState("s1");
    transition->CommitState();
    transition->BeginState("s2");
    transition->CommitState();
    sample.form->AddAnimation(transition);
    Bytes bytes = Export(sample.form);
    EXPECT_FALSE(host.Saw("tr找不到对应的TRANSITY"));
    EXPECT_FALSE(host.Saw("s1找不到对应的state"));

    Loaded run(bytes);
    // The test attaches its own transition of the same name and states to the loaded root. Page 8
    // from "plain" must then move it from s1 to s2.
    auto* own = new KESTRO_TRANSITY_ANIM(&run.root);
    own->SetIdname("tr");
    own->BeginState("s1");
    own->CommitState();
    own->BeginState("s2");
    own->CommitState();
    run.root.AddAnimation(own);
    run.root.TriggerAnimation(8, run.Child("plain"));
    ASSERT_NE(own->fromState, nullptr);
    ASSERT_NE(own->toState, nullptr);
    EXPECT_STREQ(own->fromState->name, "s1");
    EXPECT_STREQ(own->toState->name, "s2");
}

TEST_F(RuntimeExport, ExportIsRepeatableAndAnEmptyFormHasTheBareHeader) {
    Bytes first = Export(sample.form);
    // Exporting an unchanged form twice must give identical bytes.
    EXPECT_EQ(Export(sample.form), first);

    KESTRO_BFRAME_EDIT* bare = sample.NewForm("bare");
    Bytes bytes = Export(bare);
    // A form with no graphics and no frames still exports a header of three words (0, 5000, 0)
    // followed by more bytes, and it loads.
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(At(bytes, 0), 0);
    EXPECT_EQ(At(bytes, 4), 5000);
    EXPECT_EQ(At(bytes, 8), 0);
    Loaded run(bytes);
    EXPECT_EQ(run.ok, 1);
    delete bare;
}

// One frame item has no graphic, and one shows a graphic that is in no list of the form.
TEST_F(RuntimeExport, FrameItemsWithoutAGraphicInTheListGetMinusOne) {
    KESTRO_BFRAME_EDIT* form = sample.NewForm("orphans");
    QVX_GITEM_EDIT* stray = edfiles::PngGraphic("stray", 2, 2); // in no list
    KESTRO_FRAME_EDIT* f = form->GetSubfun(0)->AddFrame(1, 0, "f", 0, 0, 4, 4, 100, nullptr, 0);
    f->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1);
    f->AddFrameItem(stray, nullptr, 0, 0, 0, 1, 1, 1);
    Loaded run(Export(form));
    ASSERT_EQ(run.ok, 1);
    KESTRO_FRAME* got = run.Child("f");
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->items.used, 2);
    // Both items load with skinSlot -1, and the one whose graphic is not in the list loads with no
    // item at all.
    EXPECT_EQ(got->GetFrameItemByIndex(0)->skinSlot, -1);
    EXPECT_EQ(got->GetFrameItemByIndex(1)->skinSlot, -1);
    EXPECT_EQ(got->GetFrameItemByIndex(1)->item, nullptr);
    delete form;
    // The stray graphic belongs to the test, so it is freed after the form.
    delete stray;
}

// A graphic that only a part of an INIT frame shows is loaded with the INIT page all the same.
TEST_F(RuntimeExport, AGraphicThatOnlyAPartShowsIsLoadedWithItsPage) {
    // Slot 3 of the sample form's graphics list holds a graphic that no frame item shows. The
    // first test counts 3 graphics without it.
    auto* sp = static_cast<QVX_Graphics_ItemSP*>(sample.form->graphicsItems.GetSprite(3));
    ASSERT_NE(sp, nullptr);
    auto* part = new KESTRO_FRAME_ITEM;
    part->item = sp->item; // "unused": no frame item shows it
    KESTRO_FRAME_EDIT* f = Edit_FrameAt(sample.form->GetSubfun(0), 0);
    ASSERT_NE(f, nullptr);
    // Adding it as part 100 of the first INIT frame is enough for it to be loaded, which raises
    // the graphic count to 4.
    f->partList.AddSprite(100, new KESTRO_FRAME_ITEMSP(part));
    Loaded run(Export(sample.form));
    ASSERT_EQ(run.ok, 1);
    EXPECT_EQ(run.Graphics(), 4);
}

TEST_F(RuntimeExport, WorkFormsConvertToTheSameRuntimeForm) {
    KESTRO_MEMBUF work;
    // Saving the work form and then converting it must give exactly the bytes of a direct export.
    Edit_SaveWorkForm(sample.form, &work);
    KESTRO_CURSOR cur(work.data, work.used);
    KESTRO_MEMBUF converted;
    ASSERT_TRUE(Edit_ConvertWorkToRuntime(cur, &converted));
    EXPECT_EQ(Take(converted), Export(sample.form));

    // A cursor over only half the work bytes must make the conversion fail and leave the output
    // buffer empty, with used at 0.
    KESTRO_CURSOR cut(work.data, work.used / 2);
    KESTRO_MEMBUF none;
    EXPECT_FALSE(Edit_ConvertWorkToRuntime(cut, &none));
    EXPECT_EQ(none.used, 0u);
}

// FNV-1a, 64 bits.
uint64_t Fnv(const void* data, size_t size, uint64_t h = 1469598103934665603ULL) {
    // Each byte is XORed into h, and h is then multiplied by the prime. Unsigned overflow wraps
    // modulo 2^64. Passing a previous result as h continues a hash across calls.
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// A form of thousands of frames: controls among plain frames, frame items on a few graphics,
// clips, turns and animation objects in INIT; and pages of child messages, each of which holds
// frames under names the INIT page has, frames of new names, and mirrors with animation objects
// that reuse their animations, so that running the pages looks many children and animations up
// by name among thousands.
void BuildGeneratedForm(edfiles::SampleForm& sample, int frames, int pages) {
    // Replaces the sample's form with a new one named "generated".
    sample.form = sample.NewForm("generated");
    QVX_GITEM_EDIT* graphics[4];
    // Four raw graphics, g0 to g3, are 2 to 5 wide and 3 high.
    for (int g = 0; g < 4; g++) {
        char name[8];
        std::snprintf(name, sizeof(name), "g%d", g);
        graphics[g] = sample.AddGraphic(edfiles::RawGraphic(name, 2 + g, 3));
    }
    CBFRAME_EDIT_SUBFUN* init = sample.form->GetSubfun(0);
    for (int i = 0; i < frames; i++) {
        char name[16];
        std::snprintf(name, sizeof(name), "f%d", i);
        // Every seventh frame is a control whose kind cycles from 2 to 9, and the others are kind
        // 1. Traced: i = 0 gives 2, i = 7 gives 3, i = 49 gives 9, and i = 56 gives 2 again.
        int kind = i % 7 == 0 ? 2 + (i / 7) % 8 : 1;
        KESTRO_FRAME_EDIT* f =
            init->AddFrame(kind, 0, name, i % 97, i % 89, 8 + i % 13, 6 + i % 11, 100, nullptr, 0);
        // ASSERT_NE returns from this void function on failure, which is why the caller wraps it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(f, nullptr);
        // Gives the frame 0, 1 or 2 items (i % 3), with graphics cycling through the four.
        for (int k = 0; k < i % 3; k++)
            f->AddFrameItem(graphics[(i + k) % 4], nullptr, k, 2 * k, 0, 1, 1, 1);
        // Every fifth frame is clipped, every eleventh is turned by (i % 360) << 16, and every
        // fortieth gets an animation object named a<i>.
        if (i % 5 == 0) f->SetClip(1, 1, 1, 5, 4);
        if (i % 11 == 0) f->RotateTo_Fixed(0, 0, (i % 360) << 16);
        if (i % 40 == 0) {
            std::snprintf(name, sizeof(name), "a%d", i);
            f->AddAnimationObject(i % 80 == 0, name, 1.5f, 1, 10, 0.5f, i % 3, i % 2)
                ->MoveTo_Fixed((i % 50) << 16, 3 << 16, 0);
        }
    }
    for (int p = 0; p < pages; p++) {
        char source[16];
        // Page p is sent by frame f<13p> on event 8 + p. With 12 pages, the senders are f0 to
        // f143.
        std::snprintf(source, sizeof(source), "f%d", p * 13);
        CBFRAME_EDIT_SUBFUN* page =
            Edit_AddMessageSubfun(sample.form, 8 + p, EDIT_SOURCE_CHILD, source, "");
        // Twelve frames named f<100 + 12p + j> per page. These names already exist on the INIT
        // page when there are more than 243 frames.
        for (int j = 0; j < 12; j++) {
            char name[16];
            std::snprintf(name, sizeof(name), "f%d", 100 + p * 12 + j);
            KESTRO_FRAME_EDIT* f =
                page->AddFrame(1, 0, name, j, p, 5 + j, 4 + p % 5, 100, nullptr, 0);
            ASSERT_NE(f, nullptr);
            f->AddFrameItem(graphics[j % 4], nullptr, 1, 1, 0, 2, 1, 1);
            std::snprintf(name, sizeof(name), "p%d_%d", p, j % 3);
            // Only for j = 0, 4 and 8, giving p<p>_0, p<p>_1 and p<p>_2.
            if (j % 4 == 0) page->AddFrame(1, 0, name, 1, 1, 3, 3, 100, nullptr, 0);
        }
        // Mirrors INIT frames f<500 + 10p + j> into the page's subfun, 1 + p. Animation names
        // m<p>_<j % 6> repeat for j and j + 6, so the second object reuses the first one's name.
        for (int j = 0; j < 10; j++) {
            char name[16];
            std::snprintf(name, sizeof(name), "f%d", 500 + p * 10 + j);
            KESTRO_FRAME_EDIT* frame = init->FindFrame(name);
            // The current subfun is reset to INIT before each mirror, and again at the end, so the
            // form is left on INIT.
            sample.form->SetCurSubfun(0);
            KESTRO_FRAME_EDIT* m = Edit_MirrorFrameToSubfun(sample.form, 1 + p, frame);
            ASSERT_NE(m, nullptr);
            std::snprintf(name, sizeof(name), "m%d_%d", p, j % 6);
            m->AddAnimationObject(1, name, 1, 2, 5 * j, 1, 0, j % 2)
                ->MoveTo_Fixed(j << 16, p << 16, 0);
        }
    }
    sample.form->SetCurSubfun(0);
}

// Everything of a loaded tree that a form's bytes decide, one line per frame, item, animation
// and name.
std::string DumpTree(KESTRO_BFRAME& root) {
    std::string out;
    char line[256];
    // A linear search by pointer in the root's graphics list, returning -1 for a graphic that is
    // not in it.
    auto graphicIndex = [&](const QVX_Graphics_Item* item) {
        for (int i = 0; i < root.graphicsItems.used; i++)
            if (root.GetGraphicsItemByIndex(i) == item) return i;
        return -1;
    };
    for (int i = 0; i < root.children.used; i++) {
        CSprite* sp = root.children.GetSprite(i);
        KESTRO_FRAME* f = root.GetChildByIndex(i);
        // An empty child slot is written as "-", so later children keep their position in the
        // dump.
        if (!sp || !f) {
            out += "-\n";
            continue;
        }
        // One line per child holds every loaded field that the bytes set, followed by its trigger
        // keys in table order.
        std::snprintf(line, sizeof(line),
                      "%s id %u type %d life %d x %lld y %lld r %lld s %lld %lld a %lld on %d "
                      "clip %d %d %d %d %d size %lld %lld triggers %d:",
                      f->idName, f->frameId, f->frameType, sp->life, (long long)f->x,
                      (long long)f->y, (long long)f->rotZ, (long long)f->scaleX,
                      (long long)f->scaleY, (long long)f->cxform[0], f->enabled, f->clipOn,
                      f->clipRect.left, f->clipRect.top, f->clipRect.right, f->clipRect.bottom,
                      (long long)f->frameRect.right, (long long)f->frameRect.bottom,
                      f->triggerCount);
        out += line;
        for (int t = 0; t < f->triggerCount; t++) {
            std::snprintf(line, sizeof(line), " %u", f->triggers[t].key);
            out += line;
        }
        out += "\n";
        for (int k = 0; k < f->items.used; k++) {
            KESTRO_FRAME_ITEM* it = f->GetFrameItemByIndex(k);
            if (!it) continue;
            // Each frame item gets an indented line, with its graphic given as a list index rather
            // than a pointer.
            std::snprintf(line, sizeof(line), "  item %lld %lld %lld %d %d graphic %d\n",
                          (long long)it->x, (long long)it->y, (long long)it->scaleX, it->skinMode,
                          it->skinSlot, graphicIndex(it->item));
            out += line;
        }
    }
    for (int i = 0; i < root.animations.used; i++) {
        auto* sp = static_cast<KESTRO_ANIMATIONSP*>(root.animations.GetSprite(i));
        if (!sp) continue;
        out += "anim ";
        out += sp->animation->GetidnamePointer();
        out += "\n";
    }
    // Names with their ids, in the iteration order of nameIds.
    for (const auto& [name, id] : root.nameIds) {
        std::snprintf(line, sizeof(line), "name %s %u\n", name.c_str(), id);
        out += line;
    }
    std::snprintf(line, sizeof(line), "next %u graphics %d table %d\n", root.nextFrameId,
                  root.graphicsItems.used, root.containerTriggerCount);
    out += line;
    return out;
}

// The bytes of a large generated form, and the tree they load into before and after its pages
// run, are pinned: a faster writer or loader must produce the very same.
TEST_F(RuntimeExport, AGeneratedFormOfThousandsOfFramesKeepsItsBytesAndTree) {
    edfiles::SampleForm generated;
    // 3000 frames and 12 pages give the sizes that the pinned numbers below were taken from.
    ASSERT_NO_FATAL_FAILURE(BuildGeneratedForm(generated, 3000, 12));
    Bytes bytes = Export(generated.form);
    // The byte count and the hash pin the export exactly, and a second export must match it.
    EXPECT_EQ(bytes.size(), 1564894u);
    EXPECT_EQ(Fnv(bytes.data(), bytes.size()), 11445034585984745732u);
    EXPECT_EQ(Export(generated.form), bytes);

    Loaded run(bytes);
    ASSERT_EQ(run.ok, 1);
    std::string loaded = DumpTree(run.root);
    EXPECT_EQ(Fnv(loaded.data(), loaded.size()), 10280823277895429598u);
    // Each page is sent from its own source frame, so every child's trigger table is exercised
    // once.
    for (int p = 0; p < 12; p++) {
        char source[16];
        std::snprintf(source, sizeof(source), "f%d", p * 13);
        KESTRO_FRAME* child = run.Child(source);
        ASSERT_NE(child, nullptr);
        run.root.TriggerAnimation(8 + p, child);
    }
    std::string paged = DumpTree(run.root);
    EXPECT_EQ(Fnv(paged.data(), paged.size()), 9034580921000935395u);
    // Thirty updates run the started animations before the final dump is pinned.
    for (int tick = 0; tick < 30; tick++) run.root.Update();
    std::string ran = DumpTree(run.root);
    EXPECT_EQ(Fnv(ran.data(), ran.size()), 2241079860357638998u);
}

} // namespace
