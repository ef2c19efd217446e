// Runtime export: the bytes an edited form becomes, loaded by the engine as the library loads
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/message.h"
#include "base/profile.h"
#include "editor/model/work_file.h"
#include "fake_host.h"
#include "files_form.h"
#include "kestro/frame_item.h"
#include "kestro/transity.h"
#include "kestro/ttext.h"

namespace {

using edfiles::Bytes;
using edfiles::Take;

Bytes Export(KESTRO_BFRAME_EDIT* form) {
    KESTRO_MEMBUF buf;
    Edit_WriteRuntimeForm(form, &buf);
    return Take(buf);
}

int32_t At(const Bytes& b, size_t offset) {
    return static_cast<int32_t>(LE_GetU32(b.data() + offset));
}

// The exported form loaded into a root of its own, in the library's profile.
struct Loaded {
    KESTRO_ProfileGuard library{false};
    QVX_Graphics surface;
    KESTRO_BFRAME root;
    int ok = 0;

    explicit Loaded(const Bytes& form) {
        surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4);
        root.InitBFrame(&root, nullptr, &surface, 0);
        ok = root.LoadFromMem(const_cast<uint8_t*>(form.data()), static_cast<uint32_t>(form.size()),
                              0);
    }
    KESTRO_FRAME* Child(const char* name) { return root.GetChildFrame(name); }
    int Graphics() {
        int n = 0;
        for (int i = 0; i < root.graphicsItems.used; i++)
            if (root.graphicsItems.GetSprite(i)) n++;
        return n;
    }
};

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
    EXPECT_EQ(At(bytes, 4), EDIT_RUNTIME_ID_FLOOR);
    EXPECT_EQ(run.Graphics(), 3);

    CBFRAME_EDIT_SUBFUN* init = sample.form->GetSubfun(0);
    struct Expect {
        const char* name;
        int type;
    } table[] = {{"plain", 0}, {"label", 2},   {"slider", 3}, {"edit", 4},
                 {"check", 5}, {"radio", 6},   {"list", 7},   {"combo", 8},
                 {"mask", 9},  {"skinned", 0}, {"laid", 1},   {"held", 1}};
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
    EXPECT_EQ(plain->clipOn, 1);
    EXPECT_EQ(plain->clipRect.right - plain->clipRect.left, 20);
    ASSERT_EQ(plain->items.used, 2);
    QVX_Graphics_Item* png = plain->GetFrameItemByIndex(0)->item;
    QVX_Graphics_Item* swf = plain->GetFrameItemByIndex(1)->item;
    ASSERT_TRUE(png && swf);
    EXPECT_EQ(png->type, QVX_GITEM_TYPE_BMPA);
    EXPECT_EQ(png->GetWidth(), 4);
    EXPECT_EQ(swf->type, QVX_GITEM_TYPE_SWF);
    EXPECT_EQ(swf->GetWidth(), 20);
    EXPECT_EQ(dynamic_cast<QVX_Graphics_SwfItem*>(swf)->gridRight, 17);
    ASSERT_EQ(run.root.items.used, 1);
    EXPECT_EQ(run.root.GetFrameItemByIndex(0)->item->type, QVX_GITEM_TYPE_BMP);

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

TEST_F(RuntimeExport, TriggerTablesFollowThePages) {
    Loaded run(Export(sample.form));
    ASSERT_EQ(run.ok, 1);
    KESTRO_FRAME* plain = run.Child("plain");
    ASSERT_EQ(plain->triggerCount, 1);
    EXPECT_EQ(plain->triggers[0].key, 8u);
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
    int children = run.root.children.used;
    run.root.TriggerAnimation(3, &run.root);
    EXPECT_EQ(run.Child("extra"), extra);
    EXPECT_EQ(run.root.children.used, children);

    // A click on "plain": the animation object's parts, with its to-values. The page also names
    // a transition the form lacks; the stream still parses to its end.
    KESTRO_FRAME* plain = run.Child("plain");
    run.root.TriggerAnimation(8, plain);
    for (const char* part : {"plainai@m", "plainai@r", "plainai@s", "plainai@a"})
        EXPECT_NE(run.root.GetAnimation(part), nullptr) << part;
    for (int tick = 0; tick < 40; tick++) run.root.Update();
    EXPECT_EQ(plain->x, 50 << 16);
    EXPECT_EQ(plain->y, 60 << 16);
    EXPECT_EQ(plain->rotZ, 30 << 16);
    EXPECT_EQ(plain->scaleX, 3 << 15);
    EXPECT_EQ(plain->scaleY, 2 << 16);
    EXPECT_EQ(plain->cxform[0], 1 << 15);
    EXPECT_TRUE(host.Saw("nowhere找不到对应的TRANSITY"));
}

TEST_F(RuntimeExport, ATransitionOfTheFormGetsItsStates) {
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
    EXPECT_EQ(Export(sample.form), first);

    KESTRO_BFRAME_EDIT* bare = sample.NewForm("bare");
    Bytes bytes = Export(bare);
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(At(bytes, 0), 0);
    EXPECT_EQ(At(bytes, 4), 5000);
    EXPECT_EQ(At(bytes, 8), 0);
    Loaded run(bytes);
    EXPECT_EQ(run.ok, 1);
    delete bare;
}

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
    EXPECT_EQ(got->GetFrameItemByIndex(0)->skinSlot, -1);
    EXPECT_EQ(got->GetFrameItemByIndex(1)->skinSlot, -1);
    EXPECT_EQ(got->GetFrameItemByIndex(1)->item, nullptr);
    delete form;
    delete stray;
}

TEST_F(RuntimeExport, WorkFormsConvertToTheSameRuntimeForm) {
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(sample.form, &work);
    KESTRO_CURSOR cur(work.data, work.used);
    KESTRO_MEMBUF converted;
    ASSERT_TRUE(Edit_ConvertWorkToRuntime(cur, &converted));
    EXPECT_EQ(Take(converted), Export(sample.form));

    KESTRO_CURSOR cut(work.data, work.used / 2);
    KESTRO_MEMBUF none;
    EXPECT_FALSE(Edit_ConvertWorkToRuntime(cut, &none));
    EXPECT_EQ(none.used, 0u);
}

} // namespace
