// The control toolbox: a click on an entry makes a frame of that kind in the INIT page of the
// selected form at the pointer, with the first free "frame%d" name, and binds the system layout.
#include <string>
#include <vector>

#include "base/membuf.h"
#include "core/app.h"
#include "editor/model/app_edit.h"
#include "editor/model/work_file.h"
#include "editor/ui/panels/control_box.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/ttext.h"
#include "anim_panel_fixture.h"

namespace {

class ToolboxTest : public AnimPanelTest {
protected:
    CControlBoxFrame* box = nullptr;

    void SetUp() override {
        AnimPanelTest::SetUp();
        box = new CControlBoxFrame;
        box->SetEnv(view.get());
        ASSERT_TRUE(Menu()->AddCustomFrame(0, "controltypeframe", 1, 78, 100, 100, 100, box, -1));
        box->InitPanel();
        Ticks(2);
    }
    KESTRO_FRAME* Entry(int i) { return box->GetItem(i); }
    void ClickEntry(int i) { Send(box, Entry(i), KESTRO_MSG_LCLICK); }
    CBFRAME_EDIT_SUBFUN* Init() { return form->GetSubfun(0); }
    KESTRO_FRAME_EDIT* Last() {
        CBFRAME_EDIT_SUBFUN* page = Init();
        return Edit_FrameAt(page, page->children.used - 1);
    }
    static double X(KESTRO_FRAME* f) {
        double x = 0, y = 0, z = 0;
        f->GetTrans(x, y, z);
        return x;
    }
    static double Y(KESTRO_FRAME* f) {
        double x = 0, y = 0, z = 0;
        f->GetTrans(x, y, z);
        return y;
    }
};

} // namespace

TEST_F(ToolboxTest, TenEntriesWithTheirIdsAndTexts) {
    ASSERT_EQ(box->GetCount(), CONTROL_BOX_ENTRIES);
    float w = 0, h = 0;
    box->GetFrameSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 480);
    for (int i = 0; i < CONTROL_BOX_ENTRIES; i++) {
        ASSERT_NE(Entry(i), nullptr);
        EXPECT_EQ(Entry(i)->frameId, KESTRO_LIST_ITEM_ID + i);
        EXPECT_EQ(std::u16string(box->GetString(i)), kControlBoxEntries[i].text);
        Entry(i)->GetFrameSize(w, h);
        EXPECT_EQ(w, 280);
        EXPECT_EQ(h, 24);
    }
}

TEST_F(ToolboxTest, ClicksMakeNumberedFramesAtThePointerThatSlideToTheOrigin) {
    AddBox("title");
    // The form lies at (10, 10) in the work area, which starts at (320, 74).
    host.cursorX = 400;
    host.cursorY = 150;
    ClickEntry(4); // check box
    KESTRO_FRAME_EDIT* first = Last();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->idName, "frame1");
    EXPECT_EQ(first->controlKind, 5);
    EXPECT_EQ(X(first), 70);
    EXPECT_EQ(Y(first), 66);
    float w = 0, h = 0;
    first->GetFrameSize(w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);

    ClickEntry(2); // text
    KESTRO_FRAME_EDIT* second = Last();
    ASSERT_NE(second, first);
    EXPECT_STREQ(second->idName, "frame2");
    EXPECT_EQ(second->controlKind, 2);
    ASSERT_NE(second->control, nullptr);
    EXPECT_EQ(second->control->clipOn, 1);

    Ticks(30); // 600 ms at 40 ms a frame
    EXPECT_EQ(X(first), 0);
    EXPECT_EQ(Y(first), 0);
    EXPECT_EQ(X(second), 0);
}

TEST_F(ToolboxTest, NameSkipsTakenNumbersFromTheChildCount) {
    struct Case {
        std::vector<const char*> children;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "frame0"},
        {{"frame0", "frame1", "a", "b"}, "frame4"},
        {{"frame2", "frame3"}, "frame4"},
        {{"frame1"}, "frame2"},
    };
    for (const Case& c : cases) {
        std::string formName = "f";
        formName += std::to_string(&c - cases);
        form = AddForm(formName.c_str(), 0, 0, 200, 200);
        Select(form);
        for (const char* name : c.children) AddBox(name);
        ClickEntry(0);
        EXPECT_STREQ(Last()->idName, c.expected);
        EXPECT_EQ(Last()->controlKind, 1); // a plain frame is made as a container
    }
}

TEST_F(ToolboxTest, NoSelectedFormOrDeadFormOrForeignSenderMakesNothing) {
    tool->Reset();
    ClickEntry(0);
    EXPECT_EQ(Init()->children.used, 0);

    Select(form);
    Send(box, box, KESTRO_MSG_LCLICK);           // the list itself
    Send(box, Entry(0), KESTRO_MSG_LBUTTONDOWN); // a press only
    EXPECT_EQ(Init()->children.used, 0);

    // A frame or an animation object selected reaches its form; an item its frame's form.
    KESTRO_FRAME_EDIT* frame = AddBox("a");
    Select(frame);
    EXPECT_EQ(Panel_GetSelectedForm(view.get()), form);
    Select(frame->AddAnimationObject(1, "aai", 1, 1, 0, 1, 0, 0));
    EXPECT_EQ(Panel_GetSelectedForm(view.get()), form);

    form->Die(); // the work area was cleared
    EXPECT_EQ(Panel_GetSelectedForm(view.get()), nullptr);
    ClickEntry(0);
    EXPECT_EQ(Init()->children.used, 1);
}

TEST_F(ToolboxTest, LibraryControlsBindTheirSystemLayoutOfSlotOne) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get());
    ASSERT_NE(app, nullptr);
    // A small work form serves as every layout.
    KESTRO_BFRAME_EDIT* layoutForm = AddForm("layoutsrc", 0, 0, 64, 64);
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(layoutForm, &work);
    QVXUI_LAYOUTMGR* set = app->AddLayoutSet("sys");
    for (const char* name : {"_SYS_CHECKBOX_", "_SYS_SLIDER_", ""}) {
        auto* bytes = new uint8_t[work.used];
        std::memcpy(bytes, work.data, work.used);
        set->AddLayout(bytes, static_cast<int>(work.used), name);
    }

    ClickEntry(4); // unbound slot: no layout yet
    EXPECT_EQ(Last()->layoutFlag, 0);

    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("sys")), 1);
    struct Case {
        int entry;
        int bound;
        const char* name;
    };
    const Case cases[] = {
        {4, 1, "_SYS_CHECKBOX_"}, {6, 1, "_SYS_SLIDER_"}, {3, 0, ""}, {9, 0, ""}, {0, 0, ""}};
    for (const Case& c : cases) {
        ClickEntry(c.entry);
        KESTRO_FRAME_EDIT* f = Last();
        EXPECT_EQ(f->layoutFlag, c.bound) << c.entry;
        if (c.bound) {
            EXPECT_EQ(f->layoutSlot, 1);
            EXPECT_STREQ(f->layoutName, c.name);
        }
    }
    Ticks(2);
}

TEST_F(ToolboxTest, AClickOnTheCanvasReachesTheToolbox) {
    // The entry's middle on the canvas: the box lies at (1, 78) in the menu at (0, 0).
    KESTRO_FRAME* entry = Entry(1);
    Ticks(2);
    const int x = static_cast<int>((entry->corners[0].x + entry->corners[2].x) / 2 >> 16);
    const int y = static_cast<int>((entry->corners[0].y + entry->corners[2].y) / 2 >> 16);
    host.cursorX = 330 + 20; // the form's corner on the canvas, plus (20, 30)
    host.cursorY = 84 + 30;
    view->OnMouseMove(x, y);
    Click(x, y);
    Ticks(1);
    ASSERT_EQ(Init()->children.used, 1);
    EXPECT_STREQ(Last()->idName, "frame0");
    EXPECT_EQ(Last()->controlKind, 1);
    EXPECT_EQ(X(Last()), 20);
    EXPECT_EQ(Y(Last()), 30);
}
