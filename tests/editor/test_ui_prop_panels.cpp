// The frame and frame-item panels on the started canvas: each row committed through the panel
// reaches the selected frame or item, writing its own value only, Refresh and Load show the
// model's values back (the clip as it followed the size), names stay unique while they are typed,
// colour values are clamped as the sliders clamp them, showing a frame changes nothing, a row
// committed after its frame went elsewhere does nothing, a check row clicked while another row is
// typed into takes the click as well as the typing, and a drag right after typing acts as it does
// without typing.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controls/frame_textinfo.h"
#include "core/app.h"
#include "core/library.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/model/work_file.h"
#include "fake_services.h"
#include "files_form.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/aframe_panel.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "kestro/listbox.h"
#include "kestro/matrix.h"
#include "kestro/message.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "transitions_form.h"
#include "ui_view_fixture.h"

namespace {

constexpr int64_t ONE = 65536;

double Units(int64_t v) {
    return static_cast<double>(v) / 65536.0;
}

// A message from a control about itself, as the input routing posts it.
void Post(KESTRO_FRAME* f, int code) {
    auto* c = dynamic_cast<KESTRO_BFRAME*>(f);
    ASSERT_TRUE(c);
    auto* msg = new KESTRO_MSG;
    msg->code = code;
    msg->info = new KESTRO_MSGINFO_FRAME(KESTRO_SENDER_SELF);
    c->AddMsg_unity(msg);
}

class PropPanelTest : public UiViewTest {
public: // the cases' lambdas act through the fixture
    using UiViewTest::Ticks;
    CTransformFrame_ET* tool = nullptr;
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT *box = nullptr, *label = nullptr, *other = nullptr;
    CFrameProFrame* panel = nullptr;

    void SetUp() override {
        UiViewTest::SetUp();
        tool = new CTransformFrame_ET(Surface());
        view->workArea->SetTool(tool);
        tool->Attach(Current());
        form = new KESTRO_BFRAME_EDIT;
        form->resourceOwner = form;
        ASSERT_TRUE(Current()->AddCustomFrame(0, "form", 10, 10, 400, 300, 100, form, -1));
        CBFRAME_EDIT_SUBFUN* init = form->AddInitSubfun();
        box = init->AddFrame(1, 0, "box", 20, 20, 50, 40, 100, nullptr, 0);
        label = init->AddFrame(2, 0, "label", 100, 20, 80, 30, 100, nullptr, 0);
        other = init->AddFrame(0, 0, "frame", 200, 20, 30, 30, 100, nullptr, 0);
        ASSERT_TRUE(box && label && other);
        // The menu's own frame panel, there from the start.
        panel = dynamic_cast<CFrameProFrame*>(Menu()->GetChildFrame("framepro"));
        ASSERT_TRUE(panel);
        Show(box);
    }

    // What the menu does when the tool selects a frame.
    void Show(KESTRO_FRAME_EDIT* f) {
        tool->Reset();
        tool->selected = f;
        tool->selectedForm = form;
        Menu()->ShowProperties(f, 0);
        Ticks(1);
    }
    KESTRO_PropertyItem* Row(int key) { return panel->FindRow(key); }
    // An edit row typed into and left (focus lost).
    void Type(int key, const char* text) {
        panel->SetText(key, text);
        Post(Row(key)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
        Ticks(1);
    }
    void Click(int key) {
        Post(Row(key)->Value(), KESTRO_MSG_LCLICK);
        Ticks(1);
    }
    void Choose(int key, int index) {
        Row(key)->GetCombo()->SetCursel(index);
        Ticks(1);
    }
    void Slide(int key, int slider, float pos) {
        auto* color = dynamic_cast<CColorTransFrame*>(Row(key)->Value());
        ASSERT_TRUE(color && color->Slider(slider));
        color->Slider(slider)->SetPos(pos);
        Ticks(1);
    }
    std::string Text(int key) {
        const char* t = Row(key)->GetText();
        return t ? t : "<none>";
    }

    // Input as the window delivers it. A frame's point as the canvas last drew it, x from its
    // left edge and y from its top edge in frame pixels.
    static VX_POINT_INT At(KESTRO_FRAME* f, int x, int y) {
        const VX_POINT_FIXED& p = f->corners[0];
        return VX_POINT_INT{static_cast<int>(p.x >> 16) + x, static_cast<int>(p.y >> 16) + y};
    }
    // The panel (the frame panel unless told) turned with the wheel until the row lies inside it.
    void ScrollTo(int key, KESTRO_PropertyFrame* in = nullptr) {
        ScrollRowIntoView(in ? in : panel, key);
    }
    // A click on the row's value x pixels from its left end: near its right end unless told,
    // after any text it holds.
    void ClickValue(int key, KESTRO_PropertyFrame* in = nullptr, int x = 130) {
        KESTRO_PropertyFrame* p = in ? in : panel;
        ScrollTo(key, p);
        const VX_POINT_INT at = At(p->FindRow(key)->Value(), x, 12);
        UiViewTest::Click(at.x, at.y);
        Ticks(1);
    }
    // A row's value replaced by typing, the focus left in it.
    void TypeInto(int key, const char* text, KESTRO_PropertyFrame* in = nullptr) {
        ClickValue(key, in);
        Backspaces(20);
        Keys(text);
    }
    // A click on the canvas at a point of a frame, as drawn.
    void ClickOn(KESTRO_FRAME* f, int x, int y) {
        Ticks(1);
        const VX_POINT_INT p = At(f, x, y);
        UiViewTest::Click(p.x, p.y);
        Ticks(2);
    }
    // The focus taken away by a click on the menu's rule above the panel.
    void Leave() {
        UiViewTest::Click(150, 70);
        Ticks(2);
    }
    // A tab of the menu's tab row pressed.
    void PressTab(const char* name) {
        KESTRO_FRAME* tab = Menu()->GetChildFrame(name);
        ASSERT_TRUE(tab) << name;
        double x = 0, y = 0, z = 0;
        tab->GetTrans(x, y, z);
        UiViewTest::Click(static_cast<int>(x) + 30, static_cast<int>(y) + 12);
        Ticks(2);
    }
    // A text frame dropped from the toolbox on the form and settled at the form's origin, then
    // clicked, and so shown in the frame panel (which the menu makes again); null when any step
    // fails.
    KESTRO_FRAME_EDIT* DropText() {
        const VX_POINT_INT spot = At(form, 300, 200); // no frame there
        ClickOn(form, 300, 200);
        PressTab("prof1");
        auto* list = dynamic_cast<KESTRO_ListBox*>(Menu()->GetChildFrame(EDIT_PANEL_CONTROLS));
        if (!list || !list->GetItem(2)) return nullptr;
        host.cursorX = spot.x;
        host.cursorY = spot.y;
        const VX_POINT_FIXED* c = list->GetItem(2)->corners; // "文本"
        UiViewTest::Click(static_cast<int>((c[0].x + c[2].x) >> 17),
                          static_cast<int>((c[0].y + c[2].y) >> 17));
        Ticks(20); // the slide to the form's origin
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
        KESTRO_FRAME_EDIT* made = Edit_FrameAt(page, page->children.used - 1);
        if (!made || made->controlKind != 2) return nullptr;
        PressTab("prof0");
        ClickOn(made, 5, 5);
        panel = dynamic_cast<CFrameProFrame*>(Menu()->CurrentPanel());
        return panel && panel->Shown() == made ? made : nullptr;
    }
    // The lines a text frame's text is laid out in.
    static size_t Lines(KESTRO_FRAME_EDIT* f) {
        KESTRO_TTEXT* t = Edit_ControlText(f->control, f->controlKind);
        std::set<int32_t> tops;
        for (int i = 0; t && i < t->glyphCount; i++) tops.insert(t->glyphRun[i].y);
        return tops.size();
    }
    // The form's bytes as a work file holds them.
    edfiles::Bytes Saved() {
        KESTRO_MEMBUF bytes;
        Edit_SaveWorkForm(form, &bytes);
        return edfiles::Take(bytes);
    }
    // A frame shown again as the designer shows it: another one clicked on the canvas, then it.
    // Whether the panel shows it.
    bool ClickAgain(KESTRO_FRAME_EDIT* f) {
        ClickOn(other, 5, 5);
        ClickOn(f, 5, 5);
        Ticks(2);
        return panel->Shown() == f;
    }
    // A double-click on a frame, whose dialogs the services answer.
    void DoubleClick(KESTRO_FRAME* f) {
        const VX_POINT_INT p = At(f, 5, 5);
        view->OnLButtonDblClk(p.x, p.y);
        view->OnLButtonUp(p.x, p.y);
        Ticks(2);
    }
};

TEST_F(PropPanelTest, EveryRowCommitsIntoTheSelectedFrame) {
    struct Case {
        const char* what;
        void (*act)(PropPanelTest*);
        bool (*check)(PropPanelTest*);
    };
    const Case cases[] = {
        {"name",
         [](PropPanelTest* t) {
             t->panel->SetText(FP_NAME, "renamed");
             t->Ticks(1);
         },
         [](PropPanelTest* t) { return std::strcmp(t->box->idName, "renamed") == 0; }},
        {"x keeps its fraction", [](PropPanelTest* t) { t->Type(FP_X, "12.9"); },
         [](PropPanelTest* t) {
             return std::fabs(Units(t->box->x) - 12.9) < 1e-4 && t->box->y == 20 * ONE;
         }},
        {"y", [](PropPanelTest* t) { t->Type(FP_Y, "-7"); },
         [](PropPanelTest* t) { return t->box->y == -7 * ONE; }},
        {"z", [](PropPanelTest* t) { t->Type(FP_Z, "5"); },
         [](PropPanelTest* t) { return t->box->z == 5 * ONE; }},
        {"width", [](PropPanelTest* t) { t->Type(FP_WIDTH, "77"); },
         [](PropPanelTest* t) {
             return t->box->frameRect.right == 77 * ONE && t->box->frameRect.bottom == 40 * ONE;
         }},
        {"height", [](PropPanelTest* t) { t->Type(FP_HEIGHT, "33"); },
         [](PropPanelTest* t) { return t->box->frameRect.bottom == 33 * ONE; }},
        {"origin", [](PropPanelTest* t) { t->Type(FP_ORIGIN_X, "3.5"); },
         [](PropPanelTest* t) { return t->box->oriX == 3 * ONE + ONE / 2; }},
        {"scale", [](PropPanelTest* t) { t->Type(FP_SCALE_Y, "2"); },
         [](PropPanelTest* t) { return t->box->scaleY == 2 * ONE && t->box->scaleX == ONE; }},
        {"rotation z", [](PropPanelTest* t) { t->Type(FP_ROTATE_Z, "45"); },
         [](PropPanelTest* t) { return t->box->rotZ == 45 * ONE; }},
        {"rotation x", [](PropPanelTest* t) { t->Type(FP_ROTATE_X, "30"); },
         [](PropPanelTest* t) { return t->box->rotX == 30 * ONE && t->box->rotZ == 45 * ONE; }},
        {"alpha", [](PropPanelTest* t) { t->Slide(FP_COLOR, 0, 50); },
         [](PropPanelTest* t) { return t->box->cxform[0] == 50 * ONE / 100; }},
        {"colour offset", [](PropPanelTest* t) { t->Slide(FP_COLOR, 5, 20); },
         [](PropPanelTest* t) { return t->box->cxform[3] == 20 * ONE; }},
        {"clip",
         [](PropPanelTest* t) {
             t->Type(FP_CLIP_X, "1");
             t->Type(FP_CLIP_Y, "2");
             t->Type(FP_CLIP_W, "30");
             t->Type(FP_CLIP_H, "20");
             t->Click(FP_CLIP);
         },
         [](PropPanelTest* t) {
             const KESTRO_FRAME* c = t->box->control;
             return c && c->clipOn == 1 && c->clipRectSet.left == 1 && c->clipRectSet.top == 2 &&
                    c->clipRectSet.right == 31 && c->clipRectSet.bottom == 22;
         }},
        {"frame id, with the mirror and the form's name map",
         [](PropPanelTest* t) {
             Edit_AddMessageSubfun(t->form, 8, EDIT_SOURCE_CHILD, t->box->idName, "");
             Edit_MirrorFrameToSubfun(t->form, 1, t->box);
             t->Type(FP_FRAME_ID, "42");
         },
         [](PropPanelTest* t) {
             KESTRO_FRAME_EDIT* mirror = t->form->GetSubfun(1)->FindFrame(t->box->idName);
             return t->box->frameId == 42 && mirror && mirror->frameId == 42 &&
                    t->form->GetFrameIDByName(t->box->idName) == 42;
         }},
        {"name, with the mirror",
         [](PropPanelTest* t) {
             t->panel->SetText(FP_NAME, "moved");
             t->Ticks(1);
         },
         [](PropPanelTest* t) {
             KESTRO_FRAME_EDIT* mirror = t->form->GetSubfun(1)->FindFrame("moved");
             return std::strcmp(t->box->idName, "moved") == 0 && mirror && mirror != t->box &&
                    !t->form->GetSubfun(1)->FindFrame("renamed");
         }},
        {"freeze", [](PropPanelTest* t) { t->Click(FP_FREEZE); },
         [](PropPanelTest* t) { return t->box->frozen == 1; }},
        {"3D takes the eye's z", [](PropPanelTest* t) { t->Click(FP_3D); },
         [](PropPanelTest* t) {
             return t->box->mode3D == 1 &&
                    std::fabs(t->Row(FP_Z)->GetFloat() - KESTRO_Get3DZ()) < 1e-3;
         }},
        {"align", [](PropPanelTest* t) { t->Choose(FP_ALIGN, 9); },
         [](PropPanelTest* t) { return t->box->GetAlignType() == 9; }},
        {"effect",
         [](PropPanelTest* t) {
             t->Type(FP_BLUR, "4");
             t->Choose(FP_EFFECT, 1);
         },
         [](PropPanelTest* t) { return t->box->effectKind == 1 && t->box->effectBlur == 4; }},
        {"edit skin", [](PropPanelTest* t) { t->Click(FP_EDIT_SKIN); },
         [](PropPanelTest* t) { return t->box->editSkin == 1; }},
        {"mask kind", [](PropPanelTest* t) { t->Type(FP_MASK_KIND, "3"); },
         [](PropPanelTest* t) { return t->box->control && t->box->control->maskKind == 3; }},
        {"kind changes nothing",
         [](PropPanelTest* t) {
             t->panel->SetText(FP_KIND, "遮罩");
             t->Ticks(1);
         },
         [](PropPanelTest* t) { return t->box->controlKind == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(box);
        tool->changed = 0;
        tool->overlay = VX_RECT_INT(0, 0, 0, 0);
        c.act(this);
        EXPECT_TRUE(c.check(this));
        // The commit marked the tool changed: the flag is still set, or the canvas tick's
        // overlay step took it and gathered the selection's handles to redraw.
        EXPECT_TRUE(tool->changed == 1 || tool->overlay.right > tool->overlay.left);
    }
}

TEST_F(PropPanelTest, TextRowsRebuildTheTextRecord) {
    Show(label);
    Type(FP_TEXT, "hello");
    Type(FP_TEXT_SIZE, "20");
    Slide(FP_TEXT_COLOR, 1, 200); // red
    FRAME_TEXTINFO info;
    ASSERT_TRUE(Edit_GetFrameTextInfo(label->control, label->controlKind, &info));
    EXPECT_EQ(info.text, "hello");
    EXPECT_EQ(info.size, 20);
    EXPECT_EQ(info.red, 200);
}

TEST_F(PropPanelTest, AnEmptiedTextRowEmptiesTheText) {
    Show(label);
    Type(FP_TEXT, "hello");
    ClickValue(FP_TEXT);
    Backspaces(5);
    EXPECT_EQ(Text(FP_TEXT), "");
    Leave();
    FRAME_TEXTINFO info;
    ASSERT_TRUE(Edit_GetFrameTextInfo(label->control, label->controlKind, &info));
    EXPECT_EQ(info.text, "");
    Show(label);
    EXPECT_EQ(Text(FP_TEXT), "");
}

TEST_F(PropPanelTest, RefreshAndLoadShowTheModel) {
    box->MoveTo(33, 44.5, 0);
    box->ScaleTo(2, 3, 1);
    box->RotateTo(0, 0, 90);
    box->SetColorTrans(80, 100, 100, 100, -3, 0, 0, 0);
    Menu()->ShowProperties(box, 1); // the menu refreshes the position rows only
    EXPECT_EQ(Text(FP_NAME), "box");
    EXPECT_EQ(Text(FP_KIND), "富窗体");
    EXPECT_EQ(Text(FP_X), "33.000000");
    EXPECT_EQ(Text(FP_Y), "44.500000");
    EXPECT_EQ(Text(FP_WIDTH), "50.000000");
    EXPECT_EQ(Text(FP_SCALE_Y), "3.000000");
    EXPECT_EQ(Text(FP_ROTATE_Z), "90.000000");
    int v[8] = {};
    Row(FP_COLOR)->GetColorTrans(v);
    EXPECT_NE(v[0], 80); // Refresh leaves the other rows
    Menu()->ShowProperties(box, 0);
    Row(FP_COLOR)->GetColorTrans(v);
    EXPECT_EQ(v[0], 80);
    EXPECT_EQ(v[4], -3);
    EXPECT_EQ(Row(FP_EFFECT)->GetInt(), 0);

    Show(label);
    EXPECT_EQ(Text(FP_NAME), "label");
    EXPECT_EQ(Text(FP_KIND), "文本");
}

TEST_F(PropPanelTest, RenamingAtEachKeystrokeKeepsNamesUnique) {
    // "frame" is taken by another frame of the page on the way to "frame2".
    for (const char* typed : {"f", "fr", "fra", "fram", "frame"}) {
        panel->SetText(FP_NAME, typed);
        Ticks(1);
    }
    EXPECT_STREQ(box->idName, "fram");
    EXPECT_STREQ(other->idName, "frame");
    panel->SetText(FP_NAME, "frame2");
    Ticks(1);
    EXPECT_STREQ(box->idName, "frame2");
    // An empty name is a name like any other.
    panel->SetText(FP_NAME, "");
    Ticks(1);
    EXPECT_STREQ(box->idName, "");

    // A form is unique among the forms beside it.
    auto* second = new KESTRO_BFRAME_EDIT;
    second->resourceOwner = second;
    ASSERT_TRUE(Current()->AddCustomFrame(0, "second", 0, 0, 50, 50, 100, second, -1));
    second->AddInitSubfun();
    Show(second);
    panel->SetText(FP_NAME, "form");
    Ticks(1);
    EXPECT_STREQ(second->idName, "second");
    panel->SetText(FP_NAME, "form2");
    Ticks(1);
    EXPECT_STREQ(second->idName, "form2");
}

// A name read from a file may hold bytes that the code page has no character for: the row shows
// them as others, and showing the frame, or leaving the row untouched, keeps the frame's bytes.
// A name typed over it is taken.
TEST_F(PropPanelTest, ANameTheRowCannotShowAsItIsIsKept) {
    const char stored[] = "ab\xff\xfe";
    std::memcpy(box->idName, stored, sizeof stored);
    ClickOn(other, 5, 5);
    ClickOn(box, 5, 5);
    ASSERT_EQ(panel->Shown(), box);
    Ticks(2);
    EXPECT_STREQ(box->idName, stored);
    ClickValue(FP_NAME);
    Leave();
    EXPECT_STREQ(box->idName, stored);

    ClickValue(FP_NAME);
    Backspaces(2); // the two characters shown for the bytes
    Keys("cd");
    EXPECT_STREQ(box->idName, "abcd");
}

// Typed at each keystroke, "abc123" becomes "frame0", another frame's name, by way of names the
// designer never chose ("fram", "frame"). The row left on the refused name (a click on the menu,
// a press on the canvas, the window asked to close) puts back the name the typing began with, and
// all that came along: its mirror, its page, the form's name map. A page of a frame deleted since,
// whose name the typing passed, keeps its name, and the name keeps its ID. A name that is taken
// stays.
TEST_F(PropPanelTest, ARefusedNameIsToldAndLeavingTheRowPutsBackTheNameTheTypingBeganWith) {
    auto status = [this] {
        std::string line;
        EXPECT_TRUE(view->StatusText(&line));
        return line;
    };
    CBFRAME_EDIT_SUBFUN* init = form->GetSubfun(0);
    KESTRO_FRAME_EDIT* gone = init->AddFrame(1, 0, "fram", 300, 20, 20, 20, 100, nullptr, 0);
    ASSERT_TRUE(gone);
    const uint32_t goneId = gone->frameId;
    CBFRAME_EDIT_SUBFUN* goneClick = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "fram", "");
    form->RemoveFrame(gone);
    Edit_RenameFrameFamily(box, "abc123");
    Edit_RenameFrameFamily(other, "frame0");
    CBFRAME_EDIT_SUBFUN* click = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "abc123", "");
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorInto(form, 2, box);
    ASSERT_TRUE(goneClick && click && mirror);
    const uint32_t boxId = box->frameId, otherId = other->frameId;

    struct Case {
        const char* what;
        void (*leave)(PropPanelTest*);
    } cases[] = {
        {"a click on the menu", [](PropPanelTest* t) { t->Leave(); }},
        {"a press on another frame", [](PropPanelTest* t) { t->ClickOn(t->other, 5, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickOn(box, 5, 5);
        ASSERT_EQ(panel->Shown(), box);
        TypeInto(FP_NAME, "frame0");
        EXPECT_STREQ(box->idName, "frame");
        EXPECT_STREQ(mirror->idName, "frame");
        EXPECT_STREQ(click->sourceName, "frame");
        EXPECT_EQ(Text(FP_NAME), "frame0");
        EXPECT_NE(status().find("标识\"frame0\"已被其他FRAME使用"), std::string::npos) << status();
        c.leave(this);
        EXPECT_STREQ(box->idName, "abc123");
        EXPECT_STREQ(mirror->idName, "abc123");
        EXPECT_STREQ(click->sourceName, "abc123");
        EXPECT_STREQ(goneClick->sourceName, "fram");
        EXPECT_STREQ(other->idName, "frame0");
        EXPECT_EQ(other->frameId, otherId);
        const uint32_t* filed = form->nameIds.Find("abc123");
        EXPECT_TRUE(filed && *filed == boxId);
        filed = form->nameIds.Find("fram");
        EXPECT_TRUE(filed && *filed == goneId);
        EXPECT_EQ(form->nameIds.Find("frame"), nullptr);
        EXPECT_NE(status().find("已被其他FRAME使用"), std::string::npos) << status();
        if (panel->Shown() == box) {
            EXPECT_EQ(Text(FP_NAME), "abc123");
        }
        ASSERT_TRUE(ClickAgain(box));
        EXPECT_EQ(Text(FP_NAME), "abc123");
    }
    // The window asked to close while the row holds the refused name: the form is as saved, and
    // nothing is asked.
    FakeServices services;
    Edit_MarkWorkSaved(form);
    TypeInto(FP_NAME, "frame0");
    EXPECT_TRUE(view->MayClose());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_STREQ(box->idName, "abc123");
    Leave();

    // A name that is taken ends the notice, and leaving keeps it.
    ClickValue(FP_NAME);
    Keys("4");
    EXPECT_STREQ(box->idName, "abc1234");
    EXPECT_EQ(status().find("已被其他FRAME使用"), std::string::npos) << status();
    Leave();
    EXPECT_STREQ(box->idName, "abc1234");
    EXPECT_STREQ(mirror->idName, "abc1234");
    EXPECT_STREQ(click->sourceName, "abc1234");
    EXPECT_EQ(Text(FP_NAME), "abc1234");
}

// Renamed in the "标识" row, a frame takes along the pages its own messages run, and only those:
// the pages of the form's own message, of a path of frame IDs and of a named sender, and a page of
// event 0 (as a work file may hold one), keep their source's name though it was the frame's.
TEST_F(PropPanelTest, ARenameLeavesThePagesOfOtherSourcesAlone) {
    const struct {
        const char* what;
        int event, kind;
        const char* child;
        const char* text;
        bool follows;
    } pages[] = {
        {"its click", 8, EDIT_SOURCE_CHILD, "box", "", true},
        {"the form's own click", 8, EDIT_SOURCE_SELF, "box", "", false},
        {"a path's click", 8, EDIT_SOURCE_PATH, "box", "1000`1001", false},
        {"a named sender's click", 8, EDIT_SOURCE_NAMED, "", "box", false},
        {"event 0 of the frame", 0, EDIT_SOURCE_CHILD, "box", "", false},
    };
    std::vector<CBFRAME_EDIT_SUBFUN*> made;
    for (const auto& p : pages) {
        made.push_back(Edit_AddMessageSubfun(form, p.event, p.kind, p.child, p.text));
        ASSERT_TRUE(made.back()) << p.what;
        // The page of event 0 is not given the child's name: it is written in, as a file holds it.
        std::snprintf(made.back()->sourceName, sizeof made.back()->sourceName, "box");
    }
    ClickOn(box, 5, 5);
    ASSERT_EQ(panel->Shown(), box);
    TypeInto(FP_NAME, "okbtn");
    Leave();
    ASSERT_STREQ(box->idName, "okbtn");
    for (size_t i = 0; i < made.size(); i++)
        EXPECT_STREQ(made[i]->sourceName, pages[i].follows ? "okbtn" : "box") << pages[i].what;
}

// Renamed in the "标识" row, a frame takes along the parts of its form's transition states that
// name it, as it takes its pages. On the way from "box" to "okbtn" the typing passes "ok", the name
// that a part of a frame deleted since keeps: that part stays, as do the parts of other frames and
// the part of a frame "box" of a child form. A row left on a refused name puts the parts back. A
// child form renamed takes along the parts that name it.
TEST_F(PropPanelTest, ARenameTakesAlongTheStatePartsThatNameTheFrame) {
    CBFRAME_EDIT_SUBFUN* init = form->GetSubfun(0);
    KESTRO_FRAME_EDIT* gone = init->AddFrame(1, 0, "ok", 300, 200, 20, 20, 100, nullptr, 0);
    ASSERT_TRUE(gone);
    form->RemoveFrame(gone);
    KESTRO_BFRAME_EDIT* inner = init->AddChildForm(0, "inner", 20, 120, 200, 150, 100);
    ASSERT_TRUE(inner);
    ASSERT_TRUE(inner->GetSubfun(0)->AddFrame(1, 0, "box", 100, 60, 60, 50, 100, nullptr, 0));
    KESTRO_TRANSITY_ANIM* t1 = edtrans::AddTransition(form, "t1");
    edtrans::AddState(
        t1, "a",
        {{"box", 0, 40, 0, 50, 1, 30}, {"label", 0, 30, 0, 80, 1, 0}, {"ok", 0, 20, 0, 20, 1, 0}});
    edtrans::AddState(t1, "b", {{"box", 0, 40, 0, 50, 0.5f, 0}});
    edtrans::AddState(edtrans::AddTransition(form, "t2"), "c",
                      {{"inner", 0, 150, 0, 200, 1, 0}, {"box", 0, 40, 0, 50, 1, 10}});
    edtrans::AddState(edtrans::AddTransition(inner, "it"), "s", {{"box", 0, 50, 0, 60, 1, 5}});
    using Names = std::vector<std::string>;

    ClickOn(box, 5, 5);
    ASSERT_EQ(panel->Shown(), box);
    TypeInto(FP_NAME, "okbtn");
    Leave();
    ASSERT_STREQ(box->idName, "okbtn");
    EXPECT_EQ(edtrans::PartNames(form), (Names{"okbtn", "label", "ok", "okbtn", "inner", "okbtn"}));
    EXPECT_EQ(edtrans::PartNames(inner), Names{"box"});

    // "label" is taken: the typing stops at "labe", by way of "ok" again, and leaving puts back
    // "okbtn".
    TypeInto(FP_NAME, "label");
    ASSERT_STREQ(box->idName, "labe");
    EXPECT_EQ(edtrans::PartNames(form), (Names{"labe", "label", "ok", "labe", "inner", "labe"}));
    Leave();
    ASSERT_STREQ(box->idName, "okbtn");
    EXPECT_EQ(edtrans::PartNames(form), (Names{"okbtn", "label", "ok", "okbtn", "inner", "okbtn"}));

    ClickOn(inner, 5, 5);
    ASSERT_EQ(panel->Shown(), inner);
    TypeInto(FP_NAME, "panel");
    Leave();
    ASSERT_STREQ(inner->idName, "panel");
    EXPECT_EQ(edtrans::PartNames(form), (Names{"okbtn", "label", "ok", "okbtn", "panel", "okbtn"}));
    EXPECT_EQ(edtrans::PartNames(inner), Names{"box"});
}

// The row left on a refused name after the frame it was typed for went. A press beside the menu
// and the work area takes the focus from the row, the loss reaching the panel at the next tick,
// and Delete deletes the frame before that: leaving the row changes nothing, neither the frame
// whose name was refused nor the form's name map. 清空 pressed just after the layer tab (so that
// the frame panel, no longer the menu's current one, is not told of the command) drops the form
// before the row's loss arrives: leaving the row touches nothing of it.
TEST_F(PropPanelTest, ARefusedNameLeftAfterItsFrameOrFormWentChangesNothing) {
    using Ids = std::map<std::string, uint32_t>;
    const uint32_t otherId = other->frameId;
    ClickOn(box, 5, 5);
    ASSERT_EQ(panel->Shown(), box);
    TypeInto(FP_NAME, "frame");
    ASSERT_STREQ(box->idName, "fram"); // "frame" is the other frame's
    UiViewTest::Click(100, 700);       // below the menu's panel, left of the work area
    view->OnKeyDown(46, 1, 0);         // Delete
    view->OnKeyUp(46, 1, 0);
    ASSERT_EQ(tool->selected, nullptr);
    box = nullptr;
    const Ids filed(form->nameIds.begin(), form->nameIds.end());
    Ticks(2);
    ASSERT_EQ(form->GetSubfun(0)->GetChildFrame("fram"), nullptr);
    EXPECT_EQ(Ids(form->nameIds.begin(), form->nameIds.end()), filed);
    EXPECT_STREQ(other->idName, "frame");
    EXPECT_EQ(other->frameId, otherId);
    EXPECT_EQ(panel->Shown(), nullptr);

    FakeServices services; // the question about the unsaved form is answered yes
    ClickOn(label, 5, 5);
    ASSERT_EQ(panel->Shown(), label);
    TypeInto(FP_NAME, "frame");
    ASSERT_STREQ(label->idName, "fram");
    for (const char* button : {"prof2", "frame4"}) { // the layer tab, then 清空
        double x = 0, y = 0, z = 0;
        Menu()->GetChildFrame(button)->GetTrans(x, y, z);
        UiViewTest::Click(static_cast<int>(x) + 30, static_cast<int>(y) + 12);
    }
    form = nullptr;
    label = other = nullptr;
    Ticks(3);
    EXPECT_EQ(Current()->children.used, 0);
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(PropPanelTest, LayoutCommitBindsAndSkipsNoChange) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    ASSERT_TRUE(app);
    QVXUI_LAYOUTMGR* set = app->AddLayoutSet("set");
    set->AddLayout(new uint8_t[1](), 1, "first");
    set->AddLayout(new uint8_t[1](), 1, "second");
    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), 2);

    Choose(FP_LAYOUT_SLOT, 2);
    Click(FP_LAYOUT); // on: the names of slot 2 fill row 20
    ASSERT_EQ(Row(FP_LAYOUT_NAME)->GetCombo()->GetCount(), 2);
    Choose(FP_LAYOUT_NAME, 1);
    EXPECT_EQ(box->layoutFlag, 1);
    EXPECT_EQ(box->layoutSlot, 2);
    EXPECT_STREQ(box->layoutName, "second");

    // The same slot and name again leave the control alone.
    ASSERT_TRUE(box->control);
    ASSERT_TRUE(box->control->AddFrame(0, "marker", 0, 0, 5, 5, 100));
    Choose(FP_LAYOUT_NAME, 1);
    Choose(FP_LAYOUT_SLOT, 2);
    EXPECT_TRUE(box->control->GetChildFrame("marker"));

    // Load shows the binding back.
    Show(other);
    Show(box);
    EXPECT_EQ(Row(FP_LAYOUT)->GetInt(), 1);
    EXPECT_EQ(Row(FP_LAYOUT_SLOT)->GetInt(), 2);
    EXPECT_EQ(Text(FP_LAYOUT_NAME), "second");
    EXPECT_TRUE(box->control->GetChildFrame("marker"));

    Click(FP_LAYOUT); // off
    EXPECT_EQ(box->layoutFlag, 0);
}

// A frame whose layout, effect or alignment is none of its row's entries (its layout set not
// loaded, or loaded without that name; a value past the entries) is clicked on the canvas: the
// row shows its value and the frame stays as it was.
TEST_F(PropPanelTest, ShowingAFrameWhoseValuesTheChoicesLackChangesNothing) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    ASSERT_TRUE(app);
    QVXUI_LAYOUTMGR* set = app->AddLayoutSet("set");
    set->AddLayout(new uint8_t[1](), 1, "first");
    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), 2);
    struct Case {
        const char* what;
        void (*set)(KESTRO_FRAME_EDIT*);
        int key;
        const char* shown;
    };
    const Case cases[] = {
        {"a layout of a slot that no set is bound to",
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 3, const_cast<char*>("layoutA")); },
         FP_LAYOUT_NAME, "layoutA"},
        {"a layout that its slot's set lacks",
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 2, const_cast<char*>("gone")); },
         FP_LAYOUT_NAME, "gone"},
        {"a layout slot past the slots",
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 7, const_cast<char*>("first")); },
         FP_LAYOUT_SLOT, "7"},
        {"an effect kind past the kinds",
         [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(2, 3, 4, 5, 10, 20, 30, 40); }, FP_EFFECT, "2"},
        {"an alignment past the alignments", [](KESTRO_FRAME_EDIT* f) { f->SetAlignType(12); },
         FP_ALIGN, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(box);
        const edfiles::Bytes before = Saved();
        ASSERT_TRUE(ClickAgain(box));
        EXPECT_EQ(Row(c.key)->GetComboText(), c.shown);
        EXPECT_TRUE(Saved() == before) << "the frame changed";
    }
}

// The layout name row shows a name that its entries lack, and other rows' commits keep it until
// a name is chosen.
TEST_F(PropPanelTest, AnUnlistedLayoutNameStaysThroughTheOtherLayoutRows) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    ASSERT_TRUE(app);
    QVXUI_LAYOUTMGR* set = app->AddLayoutSet("set");
    set->AddLayout(new uint8_t[1](), 1, "first");
    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), 2);
    box->SetLayout(1, 3, const_cast<char*>("layoutA"));
    ClickOn(other, 5, 5);
    ClickOn(box, 5, 5);
    ASSERT_EQ(panel->Shown(), box);

    Click(FP_LAYOUT); // off
    EXPECT_EQ(box->layoutFlag, 0);
    Click(FP_LAYOUT); // on again
    EXPECT_EQ(box->layoutFlag, 1);
    EXPECT_EQ(box->layoutSlot, 3);
    EXPECT_STREQ(box->layoutName, "layoutA");
    EXPECT_EQ(Row(FP_LAYOUT_NAME)->GetComboText(), "layoutA");

    Choose(FP_LAYOUT_SLOT, 2); // a set that lacks it too
    EXPECT_EQ(box->layoutSlot, 2);
    EXPECT_STREQ(box->layoutName, "layoutA");
    EXPECT_EQ(Row(FP_LAYOUT_NAME)->GetComboText(), "layoutA");

    Choose(FP_LAYOUT_NAME, 0);
    EXPECT_STREQ(box->layoutName, "first");
    EXPECT_EQ(Row(FP_LAYOUT_NAME)->GetComboText(), "first");
}

TEST_F(PropPanelTest, EffectRowsChangeNothingWithoutAnEffect) {
    Type(FP_BLUR, "6");
    Type(FP_EFFECT_DX, "3");
    Slide(FP_EFFECT_COLOR, 1, 90);
    EXPECT_EQ(box->effectKind, 0);
    EXPECT_EQ(box->effectBlur, 0);
    EXPECT_EQ(box->effectDx, 0);
    Choose(FP_EFFECT, 1);
    EXPECT_EQ(box->effectBlur, 6);
    EXPECT_EQ(box->effectDx, 3);
    EXPECT_EQ(box->effectColor.r, 90);
    Type(FP_EFFECT_DY, "-2");
    EXPECT_EQ(box->effectDy, -2);
    EXPECT_EQ(box->effectBlur, 6);
}

// The effect list opened with its button, after the rows below it were typed into and left,
// covers those rows and takes the click on its entry: the shadow comes with the typed values.
TEST_F(PropPanelTest, AnOpenedListCoversTheRowsTypedBelowIt) {
    TypeInto(FP_BLUR, "4");
    TypeInto(FP_EFFECT_DX, "3");
    TypeInto(FP_EFFECT_DY, "2");
    Leave();
    ScrollTo(FP_EFFECT);
    KESTRO_ComboBox* combo = Row(FP_EFFECT)->GetCombo();
    ASSERT_TRUE(combo && combo->list && combo->GetItem(1));
    Ticks(1);
    const std::vector<uint8_t> closed = Canvas();
    // Its button, then the slide.
    ClickOn(combo, 128, 12);
    for (int i = 0; i < 100 && !combo->list->enabled; i++) Ticks(1);
    ASSERT_EQ(combo->GetListState(), 1);
    // The entry's right part, where a typed row lay: the list is drawn there now.
    const VX_POINT_INT entry = At(combo->GetItem(1), 100, 10);
    ASSERT_GT(entry.y, At(Row(FP_BLUR), 0, 0).y);
    EXPECT_NE(Pixel(entry.x, entry.y), Pixel(closed, entry.x, entry.y));
    ClickOn(combo->GetItem(1), 20, 8); // "阴影"
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(box->effectKind, 1);
    EXPECT_EQ(box->effectBlur, 4);
    EXPECT_EQ(box->effectDx, 3);
    EXPECT_EQ(box->effectDy, 2);
}

// A text from the toolbox wraps in its 64 pixels; widened to 200 it takes one line, and the clip
// rows show the clip that followed the width. A commit of the clip's height alone keeps that
// width: the text stays on one line.
TEST_F(PropPanelTest, ACommitOfTheClipHeightKeepsTheClipWidthTheFrameHolds) {
    KESTRO_FRAME_EDIT* text = DropText();
    ASSERT_TRUE(text);
    TypeInto(FP_TEXT, "abcdefghijklmnopqrst");
    Leave();
    EXPECT_GT(Lines(text), 1u);
    TypeInto(FP_WIDTH, "200");
    Leave();
    EXPECT_EQ(Lines(text), 1u);
    EXPECT_EQ(Text(FP_CLIP_W), "200");

    TypeInto(FP_CLIP_H, "60");
    Leave();
    const EDIT_CLIP clip = Edit_ClipOf(text);
    EXPECT_EQ(clip.width, 200);
    EXPECT_EQ(clip.height, 60);
    EXPECT_EQ(Lines(text), 1u);
    EXPECT_EQ(Text(FP_CLIP_W), "200");
    EXPECT_EQ(Text(FP_CLIP_H), "60");
}

// The clip follows the size however the size changes, and the rows show it: a corner handle
// dragged (the rows follow the drag), the basic dialog's width. The frame dialog shows the clip
// the frame holds, so that its OK, changing nothing, keeps it.
TEST_F(PropPanelTest, TheRowsShowTheClipThatFollowedTheSize) {
    FakeServices services;
    KESTRO_FRAME_EDIT* text = DropText();
    ASSERT_TRUE(text);
    const VX_POINT_INT corner = At(text, 64, 64);
    view->OnLButtonDown(corner.x, corner.y);
    Ticks(1);
    for (int step = 1; step <= 4; step++) {
        view->OnMouseMove(corner.x + 10 * step, corner.y + 5 * step);
        Ticks(1);
    }
    view->OnLButtonUp(corner.x + 40, corner.y + 20);
    Ticks(2);
    ASSERT_EQ(text->frameRect.right, 104 * ONE);
    EXPECT_EQ(Text(FP_WIDTH), "104.000000");
    EXPECT_EQ(Text(FP_CLIP_W), "104");
    EXPECT_EQ(Text(FP_CLIP_H), "84");

    services.OnDialog(EDIT_DLG_FRAMEHUB, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_BASIC); });
    services.OnDialog(EDIT_DLG_BASICINFO, [](FakeDialogCtx& ctx) {
        ctx.Type(IDC_BASIC_WIDTH, "150");
        EXPECT_TRUE(ctx.PressOk());
    });
    DoubleClick(text);
    ASSERT_EQ(text->frameRect.right, 150 * ONE);
    ClickOn(text, 5, 5); // the dialogs left nothing selected
    EXPECT_EQ(Text(FP_WIDTH), "150.000000");
    EXPECT_EQ(Text(FP_CLIP_W), "150");

    services.OnDialog(EDIT_DLG_FRAMEHUB, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_INFO); });
    services.OnDialog(135, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    DoubleClick(text);
    EXPECT_EQ(Edit_ClipOf(text).width, 150);
    ClickOn(text, 5, 5);
    EXPECT_EQ(Text(FP_CLIP_W), "150");
}

// A row of a group commits its own value only. The frame's values are changed behind the panel's
// back (the rows still show the old ones), then one row is committed: the group's other values
// stay as the frame holds them.
TEST_F(PropPanelTest, OneRowOfAGroupLeavesTheOthersAsTheFrameHoldsThem) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    ASSERT_TRUE(app);
    QVXUI_LAYOUTMGR* set = app->AddLayoutSet("set");
    set->AddLayout(new uint8_t[1](), 1, "first");
    set->AddLayout(new uint8_t[1](), 1, "second");
    for (int slot : {2, 3, 4})
        app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), slot);
    auto text = [](KESTRO_FRAME_EDIT* f, const char* s, int size, int red, int align) {
        FRAME_TEXTINFO info;
        info.text = s, info.size = size, info.red = red, info.alpha = 255;
        info.alignH = info.alignV = align;
        f->SetTextRecord(info);
    };
    auto textIs = [](KESTRO_FRAME_EDIT* f, const char* s, int size, int red, int align) {
        FRAME_TEXTINFO info;
        Edit_GetFrameTextInfo(f->control, f->controlKind, &info);
        return info.text == s && info.size == size && info.red == red && info.alignH == align &&
               info.alignV == align;
    };
    auto effectIs = [](KESTRO_FRAME_EDIT* f, int blur, int dx, int dy, int red, int alpha) {
        return f->effectKind == 1 && f->effectBlur == blur && f->effectDx == dx &&
               f->effectDy == dy && f->effectColor.r == red && f->effectColor.a == alpha;
    };
    struct Case {
        const char* what;
        bool text; // the text frame "label", else "box"
        void (*before)(KESTRO_FRAME_EDIT*);
        std::function<void(KESTRO_FRAME_EDIT*)> elsewhere;
        std::function<void(PropPanelTest*)> commit;
        std::function<bool(KESTRO_FRAME_EDIT*)> check;
    };
    auto none = [](KESTRO_FRAME_EDIT*) {};
    auto shadow = [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(1, 2, 3, 4, 10, 20, 30, 200); };
    auto laidOut = [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 2, const_cast<char*>("first")); };
    auto typed = [](int key, const char* s) {
        return [=](PropPanelTest* t) {
            t->TypeInto(key, s);
            t->Leave();
        };
    };
    const Case cases[] = {
        {"clip height", false, none, [](KESTRO_FRAME_EDIT* f) { f->SetClip(1, 3, 4, 50, 30); },
         typed(FP_CLIP_H, "20"),
         [](KESTRO_FRAME_EDIT* f) {
             const EDIT_CLIP c = Edit_ClipOf(f);
             return c.on && c.left == 3 && c.top == 4 && c.width == 50 && c.height == 20;
         }},
        {"clip switched on", false, [](KESTRO_FRAME_EDIT* f) { f->SetClip(0, 0, 0, 10, 10); },
         [](KESTRO_FRAME_EDIT* f) { f->SetClip(0, 3, 4, 50, 30); },
         [](PropPanelTest* t) { t->Click(FP_CLIP); },
         [](KESTRO_FRAME_EDIT* f) {
             const EDIT_CLIP c = Edit_ClipOf(f);
             return c.on && c.left == 3 && c.top == 4 && c.width == 50 && c.height == 30;
         }},
        {"shadow radius", false, shadow,
         [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(1, 5, 6, 7, 50, 60, 70, 80); },
         typed(FP_BLUR, "9"), [=](KESTRO_FRAME_EDIT* f) { return effectIs(f, 9, 6, 7, 50, 80); }},
        {"shadow offset x", false, shadow,
         [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(1, 5, 6, 7, 50, 60, 70, 80); },
         typed(FP_EFFECT_DX, "11"),
         [=](KESTRO_FRAME_EDIT* f) { return effectIs(f, 5, 11, 7, 50, 80); }},
        {"shadow offset y", false, shadow,
         [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(1, 5, 6, 7, 50, 60, 70, 80); },
         typed(FP_EFFECT_DY, "12"),
         [=](KESTRO_FRAME_EDIT* f) { return effectIs(f, 5, 6, 12, 50, 80); }},
        {"shadow colour", false, shadow,
         [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(1, 5, 6, 7, 10, 20, 30, 200); },
         [](PropPanelTest* t) { t->Slide(FP_EFFECT_COLOR, 1, 90); },
         [=](KESTRO_FRAME_EDIT* f) { return effectIs(f, 5, 6, 7, 90, 200); }},
        {"text colour", true, none, [=](KESTRO_FRAME_EDIT* f) { text(f, "elsewhere", 30, 0, 1); },
         [](PropPanelTest* t) { t->Slide(FP_TEXT_COLOR, 1, 90); },
         [=](KESTRO_FRAME_EDIT* f) { return textIs(f, "elsewhere", 30, 90, 1); }},
        {"text size", true, none, [=](KESTRO_FRAME_EDIT* f) { text(f, "elsewhere", 30, 40, 1); },
         typed(FP_TEXT_SIZE, "18"),
         [=](KESTRO_FRAME_EDIT* f) { return textIs(f, "elsewhere", 18, 40, 1); }},
        {"text alignment", true, none,
         [=](KESTRO_FRAME_EDIT* f) { text(f, "elsewhere", 30, 40, 1); },
         typed(FP_TEXT_ALIGN_H, "0"),
         [=](KESTRO_FRAME_EDIT* f) {
             FRAME_TEXTINFO info;
             Edit_GetFrameTextInfo(f->control, f->controlKind, &info);
             return info.text == "elsewhere" && info.size == 30 && info.alignH == 0 &&
                    info.alignV == 1;
         }},
        {"layout slot, the layout gone", false, laidOut,
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(0, 0, const_cast<char*>("")); },
         [](PropPanelTest* t) { t->Choose(FP_LAYOUT_SLOT, 3); },
         [](KESTRO_FRAME_EDIT* f) { return f->layoutFlag == 0; }},
        {"layout slot, another name", false, laidOut,
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 2, const_cast<char*>("second")); },
         [](PropPanelTest* t) { t->Choose(FP_LAYOUT_SLOT, 3); },
         [](KESTRO_FRAME_EDIT* f) {
             return f->layoutFlag == 1 && f->layoutSlot == 3 &&
                    std::strcmp(f->layoutName, "second") == 0;
         }},
        {"layout name, another slot", false, laidOut,
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 4, const_cast<char*>("first")); },
         [](PropPanelTest* t) { t->Choose(FP_LAYOUT_NAME, 1); },
         [](KESTRO_FRAME_EDIT* f) {
             return f->layoutFlag == 1 && f->layoutSlot == 4 &&
                    std::strcmp(f->layoutName, "second") == 0;
         }},
        {"x scale", false, none, [](KESTRO_FRAME_EDIT* f) { f->ScaleTo(3, 4, 1); },
         typed(FP_SCALE_X, "2"),
         [](KESTRO_FRAME_EDIT* f) { return f->scaleX == 2 * ONE && f->scaleY == 4 * ONE; }},
        {"y scale", false, none, [](KESTRO_FRAME_EDIT* f) { f->ScaleTo(3, 4, 1); },
         typed(FP_SCALE_Y, "2"),
         [](KESTRO_FRAME_EDIT* f) { return f->scaleX == 3 * ONE && f->scaleY == 2 * ONE; }},
        {"y", false, none, [](KESTRO_FRAME_EDIT* f) { f->MoveTo(5, 6, 0); }, typed(FP_Y, "9"),
         [](KESTRO_FRAME_EDIT* f) { return f->x == 5 * ONE && f->y == 9 * ONE; }},
        {"rotation x", false, none, [](KESTRO_FRAME_EDIT* f) { f->RotateTo(0, 0, 45); },
         typed(FP_ROTATE_X, "30"),
         [](KESTRO_FRAME_EDIT* f) { return f->rotX == 30 * ONE && f->rotZ == 45 * ONE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_FRAME_EDIT* f = c.text ? label : box;
        c.before(f);
        ASSERT_TRUE(ClickAgain(f));
        c.elsewhere(f);
        c.commit(this);
        Ticks(2); // what the commit set off
        EXPECT_TRUE(c.check(f));
        // Back to the start for the next case.
        f->SetBmpEffect(0, 0, 0, 0, 0, 0, 0, 0);
        f->SetLayout(0, 0, const_cast<char*>(""));
        f->MoveTo(c.text ? 100 : 20, 20, 0);
        f->ScaleTo(1, 1, 1);
        f->RotateTo(0, 0, 0);
    }
}

// Showing a frame changes nothing of what the rows cannot show as it is: a layout name that its
// slot's set holds in bytes the code page has no character for, and a shadow colour or a colour
// transform past the sliders' range. The designer leaving the rows untouched, or changing another
// value of the group or another row, keeps them too; sliders really moved write what they hold.
TEST_F(PropPanelTest, ShowingAFrameKeepsWhatItsRowsCannotShowAsItIs) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    ASSERT_TRUE(app);
    QVXUI_LAYOUTMGR* set = app->AddLayoutSet("set");
    set->AddLayout(new uint8_t[1](), 1, "first");
    // A name read from a file: its bytes as they stand.
    std::memcpy(set->AddLayout(new uint8_t[1](), 1, "")->name, "ly\xff\xfe", 5);
    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), 2);
    struct Case {
        const char* what;
        void (*set)(KESTRO_FRAME_EDIT*);
        std::function<void(PropPanelTest*)> untouched;
    };
    // A colour row's sliders opened and closed again and the row left; another row of its group,
    // or another row, committed as it stands; the sliders opened and the canvas clicked.
    auto slidersLeft = [](int colour, int other, const char* same) {
        return [=](PropPanelTest* t) {
            t->ClickValue(colour);
            t->ClickValue(colour);
            t->Leave();
            t->TypeInto(other, same);
            t->Leave();
            t->ClickValue(colour);
            EXPECT_TRUE(t->ClickAgain(t->box));
        };
    };
    const Case cases[] = {
        {"a listed layout name the code page cannot show",
         [](KESTRO_FRAME_EDIT* f) { f->SetLayout(1, 2, const_cast<char*>("ly\xff\xfe")); },
         [](PropPanelTest* t) { t->Choose(FP_LAYOUT_SLOT, 2); }},
        {"a shadow colour past the sliders",
         [](KESTRO_FRAME_EDIT* f) { f->SetBmpEffect(1, 3, 4, 5, 300, -20, 10, 400); },
         slidersLeft(FP_EFFECT_COLOR, FP_BLUR, "3")},
        {"a colour transform past the sliders",
         [](KESTRO_FRAME_EDIT* f) { f->SetColorTrans(150, 100, 100, 100, 300, -20, 0, 0); },
         slidersLeft(FP_COLOR, FP_X, "20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(box);
        const edfiles::Bytes before = Saved();
        ASSERT_TRUE(ClickAgain(box));
        EXPECT_TRUE(Saved() == before) << "showing changed the frame";
        c.untouched(this);
        EXPECT_TRUE(Saved() == before) << "the rows changed it";
    }
    // A layout chosen from the list is bound with the set's own bytes.
    box->SetLayout(1, 2, const_cast<char*>("first"));
    ASSERT_TRUE(ClickAgain(box));
    Choose(FP_LAYOUT_NAME, 1);
    EXPECT_STREQ(box->layoutName, "ly\xff\xfe");

    // A click on the red offset's slider: the colour becomes what the sliders hold, the values
    // past their range at their ends.
    box->SetColorTrans(150, 100, 100, 100, 300, -20, 0, 0);
    ASSERT_TRUE(ClickAgain(box));
    ClickValue(FP_COLOR);
    auto* color = dynamic_cast<CColorTransFrame*>(Row(FP_COLOR)->Value());
    ASSERT_TRUE(color && color->open && color->Slider(5));
    Ticks(1);
    const VX_POINT_FIXED* track = color->Slider(5)->corners;
    UiViewTest::Click(static_cast<int>((track[0].x + track[2].x) >> 17),
                      static_cast<int>((track[0].y + track[2].y) >> 17));
    Ticks(2);
    Leave();
    int v[8] = {};
    Row(FP_COLOR)->GetColorTrans(v);
    EXPECT_NE(v[5], -20) << "the slider moved";
    EXPECT_EQ(box->cxform[0], ONE);
    EXPECT_EQ(box->cxform[1], 255 * ONE);
    EXPECT_EQ(box->cxform[3], v[5] * ONE);
}

// Six decimals and whole percent do not show every value a frame holds: a row clicked into and
// left as it shows the value, and a colour whose other sliders move, keep what the frame holds;
// a value typed shows again as the frame holds it, and leaving it so keeps that.
TEST_F(PropPanelTest, ARowLeftAsItShowsAValueKeepsWhatTheFrameHolds) {
    const int64_t third = ONE / 3;
    box->SetOri(third, 2 * third, third);
    box->MoveTo_Fixed(20 * ONE + third, 20 * ONE + 2 * third, third);
    box->ScaleTo_Fixed(ONE + third, ONE + 2 * third, ONE + third);
    box->RotateTo_Fixed(third, 2 * third, 10 * ONE + third);
    box->SetColorTrans_Fixed(29492, ONE, ONE, ONE, ONE / 2, 0, 0, 0); // 45% and a unit
    ASSERT_TRUE(ClickAgain(box));
    const edfiles::Bytes before = Saved();
    for (int key : {FP_X, FP_Y, FP_Z, FP_WIDTH, FP_HEIGHT, FP_ORIGIN_X, FP_ORIGIN_Y, FP_ORIGIN_Z,
                    FP_SCALE_X, FP_SCALE_Y, FP_SCALE_Z, FP_ROTATE_X, FP_ROTATE_Y, FP_ROTATE_Z}) {
        SCOPED_TRACE(key);
        ClickValue(key);
        Leave();
        EXPECT_TRUE(Saved() == before) << Text(key);
    }
    Slide(FP_COLOR, 1, 30); // the red multiplier
    Leave();
    EXPECT_EQ(box->cxform[0], 29492);
    EXPECT_EQ(box->cxform[1], ONE / 2);
    EXPECT_EQ(box->cxform[2], 30 * ONE / 100);
    int v[8] = {};
    Row(FP_COLOR)->GetColorTrans(v);
    EXPECT_EQ(v[1], 30);

    TypeInto(FP_SCALE_X, "1.3");
    Leave();
    EXPECT_EQ(box->scaleX, 85196); // 1.3 truncated
    const edfiles::Bytes typed = Saved();
    ASSERT_TRUE(ClickAgain(box));
    EXPECT_EQ(Text(FP_SCALE_X), "1.299988");
    ClickValue(FP_SCALE_X);
    Leave();
    EXPECT_TRUE(Saved() == typed);
}

TEST_F(PropPanelTest, ColourValuesAreClampedAsTheSlidersClamp) {
    box->SetColorTrans(150, 100, 100, 100, 300, 0, 0, 0);
    Show(box);
    Ticks(2);
    // Showing the frame leaves it as it was.
    EXPECT_EQ(box->cxform[0], 150 * ONE / 100);
    EXPECT_EQ(box->cxform[1], 300 * ONE);
    int v[8] = {};
    Row(FP_COLOR)->GetColorTrans(v);
    EXPECT_EQ(v[0], 100);
    EXPECT_EQ(v[4], 255);
    // A change through the sliders applies every value as the sliders hold it.
    Slide(FP_COLOR, 1, 40);
    EXPECT_EQ(box->cxform[0], ONE);
    EXPECT_EQ(box->cxform[1], 255 * ONE);
    EXPECT_EQ(box->cxform[2], 40 * ONE / 100);
    // Beyond the end of the track the slider stops at its end.
    Slide(FP_COLOR, 2, 500);
    EXPECT_EQ(box->cxform[4], ONE);
}

TEST_F(PropPanelTest, ACommitAfterTheFrameWentElsewhereDoesNothing) {
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
    // Marked dead: the page deletes it at its next update, whichever runs first.
    Show(other);
    other->Die();
    other = nullptr;
    Type(FP_X, "99");
    EXPECT_EQ(tool->selected, nullptr);

    // Deleted outright, as a dialog's list manager deletes a frame: the panel still shows it.
    Show(box);
    for (int i = 0; i < page->children.used; i++)
        if (Edit_FrameAt(page, i) == box) page->children.DeleteSprite_Collapse(i);
    box = nullptr;
    Type(FP_X, "99");
    Type(FP_NAME, "ghost");
    Slide(FP_COLOR, 0, 10);
    Click(FP_FREEZE);
    EXPECT_EQ(tool->selected, nullptr);
    EXPECT_STREQ(label->idName, "label");

    // A panel that shows another frame than the selection leaves the selection alone.
    Show(label);
    tool->selected = form;
    Type(FP_X, "77");
    EXPECT_NE(form->x, 77 * ONE);
}

// A value typed into a row and not yet left when the canvas is clicked: it goes to the frame the
// panel showed, and the panel then shows what the click selected.
TEST_F(PropPanelTest, ATypedRowGoesToItsFrameWhenTheCanvasIsClicked) {
    auto text = [](KESTRO_FRAME_EDIT* f) {
        FRAME_TEXTINFO info;
        return Edit_GetFrameTextInfo(f->control, f->controlKind, &info) ? info.text : "<none>";
    };
    struct Case {
        const char* what;
        KESTRO_FRAME_EDIT *typedFor, *clicked;
        int key;
        const char* typed;
        std::function<bool()> took;
        const char* shownAfter; // the row once the clicked frame is shown
    };
    const Case cases[] = {
        {"x", box, label, FP_X, "77", [&] { return box->x == 77 * ONE; }, "100.000000"},
        {"width", label, other, FP_WIDTH, "66", [&] { return label->frameRect.right == 66 * ONE; },
         "30.000000"},
        {"text", label, box, FP_TEXT, "hi", [&] { return text(label) == "hi"; }, ""},
        // The press on the frame shown reloads its rows too.
        {"same frame", box, box, FP_Y, "55", [&] { return box->y == 55 * ONE; }, "55.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickOn(c.typedFor, 12, 9);
        ASSERT_EQ(panel->Shown(), c.typedFor);
        TypeInto(c.key, c.typed);
        ASSERT_EQ(Text(c.key), c.typed);
        ASSERT_FALSE(c.took()); // not left yet
        ClickOn(c.clicked, 12, 9);
        EXPECT_TRUE(c.took());
        EXPECT_EQ(tool->selected, c.clicked);
        EXPECT_EQ(panel->Shown(), c.clicked);
        EXPECT_EQ(Text(c.key), c.shownAfter);
    }
    // The frames clicked kept their own values.
    EXPECT_EQ(label->x, 100 * ONE);
    EXPECT_EQ(other->frameRect.right, 30 * ONE);
    EXPECT_EQ(text(box), "<none>");
}

// A value typed into a row, then Ctrl or Shift held down while the row still has the focus, and
// the frame dragged 100 px: the press puts what was typed into the frame, and the drag acts as it
// does without typing.
TEST_F(PropPanelTest, ADragRightAfterTypingActsAsItDoesWithoutTyping) {
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
    struct Case {
        const char* what;
        int key; // held through the drag; 0 none
        int copies, objects;
        int64_t boxX; // where the typed frame ends
        int shownX;   // the x row of the panel that shows what was dragged
    };
    const Case cases[] = {
        {"Ctrl copies", EDIT_VK_CONTROL, 1, 0, 30 * ONE, FP_X},
        {"Shift makes an animation object", EDIT_VK_SHIFT, 0, 1, 30 * ONE, AP_X},
        {"a plain drag moves", 0, 0, 0, 130 * ONE, FP_X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->MoveTo_Fixed(20 * ONE, 20 * ONE, 0);
        ClickOn(box, 12, 9);
        panel = dynamic_cast<CFrameProFrame*>(Menu()->CurrentPanel());
        ASSERT_TRUE(panel && panel->Shown() == box);
        const int frames = page->children.used, objects = box->AnimationObjectCount();
        TypeInto(FP_X, "30");
        ASSERT_EQ(box->x, 20 * ONE); // not left yet
        if (c.key) view->OnKeyDown(c.key, 1, 0);
        Ticks(1);
        const VX_POINT_INT p = At(box, 30, 20); // inside the frame before and after the commit
        view->OnLButtonDown(p.x, p.y);
        for (int step = 1; step <= 10; step++) {
            view->OnMouseMove(p.x + 10 * step, p.y);
            Ticks(1);
        }
        view->OnLButtonUp(p.x + 100, p.y);
        if (c.key) view->OnKeyUp(c.key, 1, 0);
        Ticks(2);

        EXPECT_EQ(box->x, c.boxX);
        EXPECT_EQ(page->children.used, frames + c.copies);
        EXPECT_EQ(box->AnimationObjectCount(), objects + c.objects);
        KESTRO_FRAME_EDIT* dragged = tool->selected;
        ASSERT_TRUE(dragged);
        EXPECT_EQ(dragged == box, c.copies + c.objects == 0);
        EXPECT_EQ(dragged->x, 130 * ONE);
        auto* shown = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->CurrentPanel());
        ASSERT_TRUE(shown);
        EXPECT_EQ(std::string(shown->FindRow(c.shownX)->GetText()), "130.000000");
        if (dragged != box) dragged->Die(); // out of the next case's way
        Ticks(2);
    }
}

// A value typed into a row and not yet left when a tab of the menu or an edit-mode tab is
// clicked: it goes to the frame the panel showed before the panel makes way.
TEST_F(PropPanelTest, ATypedRowGoesToItsFrameWhenATabIsClicked) {
    const struct {
        const char* tab;
        const char* typed;
        int x;
    } cases[] = {{"prof1", "77", 77}, {"editf1", "78", 78}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        view->workArea->SetMode(EDIT_MODE_FORMS);
        Menu()->SelectTab(EDIT_TAB_PROPERTIES);
        Ticks(2);
        ClickOn(box, 12, 9);
        panel = dynamic_cast<CFrameProFrame*>(Menu()->CurrentPanel());
        ASSERT_TRUE(panel && panel->Shown() == box);
        TypeInto(FP_X, c.typed);
        ASSERT_NE(box->x, c.x * ONE); // not left yet
        KESTRO_FRAME* tab = Menu()->GetChildFrame(c.tab);
        ASSERT_TRUE(tab);
        ClickOn(tab, 5, 5);
        EXPECT_EQ(box->x, c.x * ONE);
    }
}

// As with frames: a typed row of the animation-object panel goes to the object shown when
// another object is clicked.
TEST_F(PropPanelTest, ATypedRowGoesToItsAnimationObjectWhenAnotherIsClicked) {
    QVXUI_AFRAME_EDIT* first = box->AddAnimationObject(1, "boxai", 1, 1, 0, 1, 100, 0);
    QVXUI_AFRAME_EDIT* second = other->AddAnimationObject(1, "otherai", 1, 1, 0, 1, 200, 0);
    ASSERT_TRUE(first && second);
    ClickOn(first, 12, 9);
    ASSERT_EQ(tool->selected, first);
    auto* objects = dynamic_cast<CAFrameProFrame*>(Menu()->CurrentPanel());
    ASSERT_TRUE(objects);
    TypeInto(AP_WAIT, "345", objects);
    EXPECT_EQ(first->wait, 100); // not left yet
    ClickOn(second, 12, 9);
    ASSERT_EQ(tool->selected, second);
    EXPECT_EQ(objects->Shown(), second);
    EXPECT_EQ(first->wait, 345);
    EXPECT_EQ(second->wait, 200);
    EXPECT_EQ(std::string(objects->FindRow(AP_WAIT)->GetText()), "200");
}

TEST_F(PropPanelTest, APanelWhoseSubjectIsGoneShowsTheSelectionOrNothing) {
    auto clickAt = [this](KESTRO_FRAME* f, int x, int y) {
        Ticks(1);
        const VX_POINT_INT p = At(f, x, y);
        UiViewTest::Click(p.x, p.y);
        Ticks(2);
    };
    auto empty = [this] { return !panel->Shown() && Text(FP_NAME).empty() && Text(FP_X).empty(); };

    // Selected by a click and deleted with the Delete key: the panel empties, and what is
    // typed into it goes nowhere.
    clickAt(label, 5, 5);
    ASSERT_EQ(tool->selected, label);
    EXPECT_EQ(panel->Shown(), label);
    view->OnKeyDown(46, 1, 0);
    view->OnKeyUp(46, 1, 0);
    Ticks(2);
    ASSERT_EQ(tool->selected, nullptr);
    EXPECT_TRUE(empty());
    label = nullptr;
    ClickValue(FP_X);
    Keys("5");
    Leave();
    EXPECT_EQ(box->x, 20 * ONE);
    EXPECT_EQ(other->x, 200 * ONE);
    EXPECT_EQ(form->x, 10 * ONE);

    // Deselected by a click beside the forms.
    clickAt(box, 5, 5);
    ASSERT_EQ(panel->Shown(), box);
    UiViewTest::Click(1200, 700);
    Ticks(2);
    ASSERT_EQ(tool->selected, nullptr);
    EXPECT_TRUE(empty());

    // The layer tab shows the form of the selection until the work area is cleared.
    clickAt(box, 5, 5);
    auto press = [this](const char* button) {
        double x = 0, y = 0, z = 0;
        Menu()->GetChildFrame(button)->GetTrans(x, y, z);
        UiViewTest::Click(static_cast<int>(x) + 30, static_cast<int>(y) + 12);
        Ticks(2);
    };
    press("prof2");
    auto* layers = dynamic_cast<CAniLayerProFrame*>(Menu()->CurrentPanel());
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->form, form);
    ASSERT_EQ(layers->LayerList()->GetCount(), 1);
    press("frame4"); // 清空
    EXPECT_EQ(layers->form, nullptr);
    EXPECT_EQ(layers->LayerList()->GetCount(), 0);
    EXPECT_EQ(layers->Combo("layerlist1")->GetCount(), 0);
    EXPECT_EQ(layers->Combo("targetlist")->GetCount(), 0);
}

class PropItemPanelTest : public PropPanelTest {
protected:
    CFrameItemProFrame* items = nullptr;
    KESTRO_FRAME_ITEM* item = nullptr;

    void SetUp() override {
        PropPanelTest::SetUp();
        item = box->AddFrameItem(Menu()->GetSkin(EDIT_SKIN_EDITBOX), nullptr, 4, 6, 0, 2, 3, 1);
        ASSERT_TRUE(item);
        // The menu makes its frame-item panel for the first item shown.
        ShowItem();
        items = dynamic_cast<CFrameItemProFrame*>(Menu()->GetChildFrame("frameitempro"));
        ASSERT_TRUE(items);
        EXPECT_EQ(Menu()->CurrentPanel(), items);
        EXPECT_EQ(items->Shown(), item);
    }
    void ShowItem() {
        tool->Reset();
        tool->selectedItem = item;
        Menu()->ShowFrameItemProperties(item);
        Ticks(1);
    }
    void TypeItem(int key, const char* text) {
        items->SetText(key, text);
        Post(items->FindRow(key)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
        Ticks(1);
    }
    // A skin of the editor's with one picture of size x size, bound to a slot; null without the
    // editor's object.
    static SKINEDIT* EditorSkin(const char* name, int size, int slot) {
        auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
        if (!app) return nullptr;
        SKINEDIT* skin = app->skinManager.AddSkin(name);
        skin->AddGraphic(edfiles::RawGraphic("raw", size, size));
        app->skinManager.SetSkinToSkinSlot(name, slot);
        return skin;
    }
};

TEST_F(PropItemPanelTest, RowsCommitIntoTheSelectedItem) {
    EXPECT_EQ(std::string(items->FindRow(FIP_SCALE_X)->GetText()), "2.000000");
    EXPECT_EQ(std::string(items->FindRow(FIP_SCALE_Y)->GetText()), "3.000000");
    EXPECT_EQ(std::string(items->FindRow(FIP_X)->GetText()), "4.000000");

    TypeItem(FIP_X, "12.9"); // whole pixels
    EXPECT_EQ(item->x, 12 * ONE);
    EXPECT_EQ(item->y, 6 * ONE);
    EXPECT_EQ(item->scaleX, 2 * ONE);
    EXPECT_EQ(item->scaleY, 3 * ONE);
    TypeItem(FIP_ANGLE, "30.7");
    EXPECT_EQ(item->angle, 30 * ONE);

    auto* color = dynamic_cast<CColorTransFrame*>(items->FindRow(FIP_COLOR)->Value());
    ASSERT_TRUE(color);
    color->Slider(3)->SetPos(25); // blue multiplier
    Ticks(1);
    EXPECT_EQ(item->cxform[6], 25 * ONE / 100);

    Post(items->FindRow(FIP_SCALE9)->Value(), KESTRO_MSG_LCLICK);
    Ticks(1);
    EXPECT_EQ(item->useScale9, 1);
    Post(items->FindRow(FIP_FIX_TO_FRAME)->Value(), KESTRO_MSG_LCLICK);
    Ticks(1);
    EXPECT_EQ(item->fixToFrame, 1);

    // Gone with its frame: commits do nothing.
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
    for (int i = 0; i < page->children.used; i++)
        if (Edit_FrameAt(page, i) == box) page->children.DeleteSprite_Collapse(i);
    box = nullptr;
    TypeItem(FIP_X, "50");
    EXPECT_EQ(tool->selectedItem, nullptr);
}

// As a frame's: one place row of an item commits its own value, and the item's other values stay
// as it holds them after a change behind the panel's back.
TEST_F(PropItemPanelTest, OnePlaceRowLeavesTheOthersAsTheItemHoldsThem) {
    struct Case {
        const char* what;
        int key;
        const char* typed;
        int64_t x, y, angle, scaleX, scaleY; // expected
    };
    const Case cases[] = {
        {"x", FIP_X, "9", 9 * ONE, 7 * ONE, 10 * ONE, 5 * ONE / 2, 3 * ONE / 2},
        {"y", FIP_Y, "8", 5 * ONE, 8 * ONE, 10 * ONE, 5 * ONE / 2, 3 * ONE / 2},
        {"angle", FIP_ANGLE, "20", 5 * ONE, 7 * ONE, 20 * ONE, 5 * ONE / 2, 3 * ONE / 2},
        {"x scale", FIP_SCALE_X, "3", 5 * ONE, 7 * ONE, 10 * ONE, 3 * ONE, 3 * ONE / 2},
        {"y scale", FIP_SCALE_Y, "0.5", 5 * ONE, 7 * ONE, 10 * ONE, 5 * ONE / 2, ONE / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item->SetFrameItemInfo_fixed(4 * ONE, 6 * ONE, 0, 2 * ONE, 3 * ONE, item->cxform[0]);
        ShowItem();
        item->SetFrameItemInfo_fixed(5 * ONE, 7 * ONE, 10 * ONE, 5 * ONE / 2, 3 * ONE / 2,
                                     item->cxform[0]);
        TypeInto(c.key, c.typed, items);
        Leave();
        EXPECT_EQ(item->x, c.x);
        EXPECT_EQ(item->y, c.y);
        EXPECT_EQ(item->angle, c.angle);
        EXPECT_EQ(item->scaleX, c.scaleX);
        EXPECT_EQ(item->scaleY, c.scaleY);
    }
}

// As a frame's: a place row left as it shows the item's value, and a colour whose other sliders
// move, keep what the item holds where six decimals and whole percent do not show it.
TEST_F(PropItemPanelTest, APlaceRowLeftAsItShowsTheValueKeepsWhatTheItemHolds) {
    const int64_t third = ONE / 3;
    item->SetFrameItemInfo_fixed(4 * ONE + third, 6 * ONE + third, 10 * ONE + third,
                                 2 * ONE + third, 3 * ONE + third, 29492);
    ShowItem();
    auto held = [this] {
        return std::vector<int64_t>{item->x,      item->y,      item->angle,
                                    item->scaleX, item->scaleY, item->cxform[0]};
    };
    const std::vector<int64_t> before = held();
    for (int key : {FIP_X, FIP_Y, FIP_SCALE_X, FIP_SCALE_Y, FIP_ANGLE}) {
        SCOPED_TRACE(key);
        ClickValue(key, items);
        Leave();
        EXPECT_EQ(held(), before);
    }
    auto* color = dynamic_cast<CColorTransFrame*>(items->FindRow(FIP_COLOR)->Value());
    ASSERT_TRUE(color);
    color->Slider(1)->SetPos(30); // the red multiplier
    Ticks(1);
    EXPECT_EQ(item->cxform[0], 29492);
    EXPECT_EQ(item->cxform[2], 30 * ONE / 100);
}

// An item's place is whole pixels and degrees: after a commit the place row shows what the item
// took, not what was typed; a row typed into whose commit has not come keeps its text.
TEST_F(PropItemPanelTest, ACommittedPlaceRowShowsWhatTheItemHolds) {
    struct Case {
        int key;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {FIP_X, "12.9", "12.000000"},
        {FIP_Y, "-3.7", "-3.000000"},
        {FIP_ANGLE, "30.7", "30.000000"},
        {FIP_SCALE_X, "1.5", "1.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(c.key, c.typed, items);
        Leave();
        EXPECT_EQ(std::string(items->FindRow(c.key)->GetText()), c.shown);
    }
    TypeInto(FIP_Y, "7", items); // not left yet
    TypeItem(FIP_X, "4.5");
    EXPECT_EQ(std::string(items->FindRow(FIP_X)->GetText()), "4.000000");
    EXPECT_EQ(std::string(items->FindRow(FIP_Y)->GetText()), "7");

    // Left for its own label, the row alone loses the focus, and commits once.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + ", left for the label");
        TypeInto(c.key, c.typed, items);
        const VX_POINT_INT caption = At(items->FindRow(c.key), 40, 12);
        UiViewTest::Click(caption.x, caption.y);
        Ticks(2);
        EXPECT_EQ(std::string(items->FindRow(c.key)->GetText()), c.shown);
    }
}

// As with frames: a typed item row goes to the item shown when another item is clicked.
TEST_F(PropItemPanelTest, ATypedRowGoesToItsItemWhenAnotherIsClicked) {
    box->editSkin = 1;
    other->editSkin = 1;
    KESTRO_FRAME_ITEM* second =
        other->AddFrameItem(Menu()->GetSkin(EDIT_SKIN_EDITBOX), nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_TRUE(second);
    TypeInto(FIP_X, "9", items);
    EXPECT_EQ(item->x, 4 * ONE); // not left yet
    ClickOn(other, 2, 2);
    ASSERT_EQ(tool->selectedItem, second);
    EXPECT_EQ(items->Shown(), second);
    EXPECT_EQ(item->x, 9 * ONE);
    EXPECT_EQ(second->x, 0);
    EXPECT_EQ(std::string(items->FindRow(FIP_X)->GetText()), "0.000000");
}

// A value typed into a row and not yet left when a check row of the same panel is clicked
// once: the typed value goes to the frame, item or animation object, and so does the click.
TEST_F(PropItemPanelTest, ACheckClickedAfterTypingTakesBoth) {
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
    KESTRO_FRAME_EDIT* clipped = page->AddFrame(0, 0, "clipped", 250, 100, 40, 40, 100, nullptr, 0);
    KESTRO_FRAME_EDIT* animated =
        page->AddFrame(0, 0, "animated", 320, 100, 40, 40, 100, nullptr, 0);
    QVXUI_AFRAME_EDIT* object =
        animated ? animated->AddAnimationObject(0, "animatedai", 1, 1, 0, 1, 100, 0) : nullptr;
    ASSERT_TRUE(clipped && object);
    struct Case {
        const char* what;
        KESTRO_FRAME_EDIT* frame; // clicked on the canvas and so shown; none: the item
        int typedKey;
        const char* typed;
        int checkKey;
        std::function<bool()> typedTook, checkTook;
    };
    const Case cases[] = {
        {"x, then 冻结", label, FP_X, "50", FP_FREEZE, [&] { return label->x == 50 * ONE; },
         [&] { return label->frozen == 1; }},
        {"y, then 是否使用3D", box, FP_Y, "60", FP_3D, [&] { return box->y == 60 * ONE; },
         [&] { return box->mode3D == 1; }},
        {"宽, then 是否裁剪", other, FP_WIDTH, "45", FP_CLIP,
         [&] { return other->frameRect.right == 45 * ONE; },
         [&] { return Edit_ClipOf(other).on == 1; }},
        {"裁剪x, then 是否裁剪 of its group", clipped, FP_CLIP_X, "5", FP_CLIP,
         [&] { return Edit_ClipOf(clipped).left == 5; },
         [&] { return Edit_ClipOf(clipped).on == 1; }},
        {"等待时间, then 复用动画对象", object, AP_WAIT, "345", AP_REUSE,
         [&] { return object->wait == 345; }, [&] { return object->reuse == 1; }},
        {"item x, then 九宫格", nullptr, FIP_X, "9", FIP_SCALE9, [&] { return item->x == 9 * ONE; },
         [&] { return item->useScale9 == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.frame)
            ClickOn(c.frame, 12, 9);
        else
            ShowItem();
        auto* shown = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->CurrentPanel());
        ASSERT_TRUE(shown);
        TypeInto(c.typedKey, c.typed, shown);
        ASSERT_FALSE(c.typedTook());      // not left yet
        ClickValue(c.checkKey, shown, 8); // on the box
        EXPECT_TRUE(c.typedTook());
        EXPECT_TRUE(c.checkTook());
        EXPECT_EQ(shown->FindRow(c.checkKey)->GetInt(), 1);
    }
}

// As above, with the check row ticked on the frame or item shown before: the panel then shows it
// unticked for the next one, and a single click on it right after typing is still taken.
TEST_F(PropItemPanelTest, ACheckTickedForTheLastSelectionTakesTheNextOnesClickAfterTyping) {
    KESTRO_FRAME_ITEM* second =
        other->AddFrameItem(Menu()->GetSkin(EDIT_SKIN_EDITBOX), nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_TRUE(second);
    struct Case {
        const char* what;
        std::function<void()> showFirst, showNext;
        int typedKey;
        const char* typed;
        int checkKey;
        std::function<bool()> firstTicked, nextTicked, typedTook;
    };
    const Case cases[] = {
        {"是否裁剪, then 宽", [&] { ClickOn(label, 12, 9); }, [&] { ClickOn(other, 12, 9); },
         FP_WIDTH, "45", FP_CLIP, [&] { return Edit_ClipOf(label).on == 1; },
         [&] { return Edit_ClipOf(other).on == 1; },
         [&] { return other->frameRect.right == 45 * ONE; }},
        {"冻结, then x", [&] { ClickOn(label, 12, 9); }, [&] { ClickOn(box, 12, 9); }, FP_X, "25",
         FP_FREEZE, [&] { return label->frozen == 1; }, [&] { return box->frozen == 1; },
         [&] { return box->x == 25 * ONE; }},
        {"九宫格, then item x",
         [&] {
             box->editSkin = other->editSkin = 1;
             ShowItem();
         },
         [&] { ClickOn(other, 2, 2); }, FIP_X, "9", FIP_SCALE9,
         [&] { return item->useScale9 == 1; }, [&] { return second->useScale9 == 1; },
         [&] { return second->x == 9 * ONE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.showFirst();
        auto* shown = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->CurrentPanel());
        ASSERT_TRUE(shown);
        ClickValue(c.checkKey, shown, 8);
        ASSERT_TRUE(c.firstTicked());
        c.showNext();
        ASSERT_EQ(shown, Menu()->CurrentPanel());
        ASSERT_EQ(shown->FindRow(c.checkKey)->GetInt(), 0);
        TypeInto(c.typedKey, c.typed, shown);
        ClickValue(c.checkKey, shown, 8);
        EXPECT_TRUE(c.typedTook());
        EXPECT_TRUE(c.nextTicked());
        EXPECT_EQ(shown->FindRow(c.checkKey)->GetInt(), 1);
    }
}

} // namespace

namespace {

TEST_F(PropItemPanelTest, SkinRowsBindAgainstTheEditorsSkins) {
    SKINEDIT* skin = EditorSkin("ui", 8, 1);
    ASSERT_TRUE(skin);
    skin->AddRect("left", 0, 8, 0, 4, 0);
    skin->AddRect("right", 0, 8, 4, 8, 0);
    item->SetSkinInfo(1, 1, "right");
    ShowItem();
    EXPECT_EQ(items->FindRow(FIP_SKIN_MODE)->GetInt(), 1);
    EXPECT_EQ(items->FindRow(FIP_SKIN_SLOT)->GetInt(), 1);
    ASSERT_EQ(items->FindRow(FIP_SKIN_RECT)->GetCombo()->GetCount(), 2);
    EXPECT_EQ(std::string(items->FindRow(FIP_SKIN_RECT)->GetText()), "right");

    items->FindRow(FIP_SKIN_RECT)->GetCombo()->SetCursel(0);
    Ticks(1);
    EXPECT_STREQ(item->skinName, "left");
    EXPECT_EQ(item->skinSlot, 1);
    // The picture comes from the editor's skin, whatever object is current.
    ASSERT_TRUE(item->item);
    ASSERT_TRUE(item->source);
    EXPECT_EQ(item->source->width, 4);
    ShowItem();
    auto* srcW = dynamic_cast<KESTRO_TTEXT*>(items->FindRow(FIP_SRC_W)->Value());
    ASSERT_TRUE(srcW && srcW->GetText());
    EXPECT_EQ(CP_ToMultiByte(CP_UTF8, srcW->GetText()), "4");
}

// A skin row chosen gives the item another part of a skin picture: the source rows show its
// place and size at once, without the item being shown again, and the skin row shows the skin in
// use. An item without a skin, shown after one with, takes the rectangle the rows still show.
TEST_F(PropItemPanelTest, TheSourceRowsFollowTheSkinChosen) {
    SKINEDIT *ui = EditorSkin("ui", 8, 1), *wide = EditorSkin("wide", 16, 2);
    ASSERT_TRUE(ui && wide);
    ui->AddRect("knob", 0, 8, 0, 4, 0);
    ui->AddRect("edge", 5, 8, 2, 7, 0);
    wide->AddRect("knob", 3, 9, 6, 16, 0);
    auto source = [this] {
        std::string shown;
        for (int key : {FIP_SRC_X, FIP_SRC_Y, FIP_SRC_W, FIP_SRC_H}) {
            auto* text = dynamic_cast<KESTRO_TTEXT*>(items->FindRow(key)->Value());
            shown += text && text->GetText() ? CP_ToMultiByte(CP_UTF8, text->GetText()) : "?";
            shown += key == FIP_SRC_H ? "" : " ";
        }
        return shown;
    };
    struct Case {
        const char* what;
        bool bound; // else the binding dropped after the item was shown bound
        int key, index;
        const char* source; // x, y, width, height
    };
    const Case cases[] = {
        {"another rectangle of the skin", true, FIP_SKIN_RECT, 1, "2 5 5 3"},
        {"another slot, whose skin has a rectangle of that name", true, FIP_SKIN_SLOT, 2,
         "6 3 10 6"},
        {"a slot for an item without a skin", false, FIP_SKIN_SLOT, 2, "6 3 10 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit_BindItemSkin(item, 1, 1, "knob");
        ShowItem();
        if (!c.bound) {
            item->SetSkinInfo(0, 0, "");
            ShowItem();
        }
        ASSERT_EQ(source(), "0 0 4 8");
        ASSERT_EQ(items->FindRow(FIP_SKIN_MODE)->GetInt(), c.bound ? 1 : 0);
        items->FindRow(c.key)->GetCombo()->SetCursel(c.index);
        Ticks(1);
        ASSERT_EQ(item->skinMode, 1);
        EXPECT_EQ(source(), c.source);
        EXPECT_EQ(items->FindRow(FIP_SKIN_MODE)->GetInt(), 1);
    }
}

// An item bound to a skin rectangle that the skin rows cannot offer (the skin not loaded, or a
// slot past the slots) is shown: the rows show its binding and the item keeps it; choosing in
// one row keeps what the other shows.
TEST_F(PropItemPanelTest, AnUnlistedSkinBindingIsShownAndKept) {
    SKINEDIT* skin = EditorSkin("ui", 8, 1);
    ASSERT_TRUE(skin);
    skin->AddRect("left", 0, 8, 0, 4, 0);
    struct Case {
        const char* what;
        int slot;
        const char* name;
        const char* slotShown;
    };
    const Case cases[] = {
        {"a slot that no skin is bound to", 3, "rect", "3"},
        {"a rectangle that its slot's skin lacks", 1, "gone", "1"},
        {"a slot past the slots", 9, "left", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item->SetSkinInfo(1, c.slot, c.name);
        ShowItem();
        Ticks(2);
        EXPECT_EQ(item->skinMode, 1);
        EXPECT_EQ(item->skinSlot, c.slot);
        EXPECT_STREQ(item->skinName, c.name);
        EXPECT_EQ(items->FindRow(FIP_SKIN_SLOT)->GetComboText(), c.slotShown);
        EXPECT_EQ(items->FindRow(FIP_SKIN_RECT)->GetComboText(), c.name);
    }

    item->SetSkinInfo(1, 3, "rect");
    ShowItem();
    items->FindRow(FIP_SKIN_SLOT)->GetCombo()->SetCursel(4);
    Ticks(1);
    EXPECT_EQ(item->skinSlot, 4);
    EXPECT_STREQ(item->skinName, "rect");

    item->SetSkinInfo(1, 1, "gone");
    ShowItem();
    items->FindRow(FIP_SKIN_RECT)->GetCombo()->SetCursel(0);
    Ticks(1);
    EXPECT_EQ(item->skinSlot, 1);
    EXPECT_STREQ(item->skinName, "left");
    EXPECT_EQ(items->FindRow(FIP_SKIN_RECT)->GetComboText(), "left");
}

} // namespace
