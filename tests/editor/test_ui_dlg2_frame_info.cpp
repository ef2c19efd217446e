// The frame properties dialog: its kind list, the layout and file boxes, the layout names per
// slot, the duplicate-name refusal, and how its values are applied to a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_reach.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/dialogs/frame_info_dlg.h"
#include "kestro/ttext.h"
#include "tests/editor/fake_services.h"
#include "tests/editor/model_fixture.h"
#include "tests/editor/refused_files.h"

namespace {

enum : int {
    ID_NAME = 1000,
    ID_X = 1001,
    ID_W = 1003,
    ID_USE_LAYOUT = 1082,
    ID_FROM_FILE = 1083,
    ID_BROWSE = 1084,
    ID_LAYOUT_NAME = 1085,
    ID_LAYOUT_SLOT = 1089,
    ID_KIND = 1090,
    ID_FRAME_ID = 1038,
    ID_TEXT = 1030,
};

// The editor's application object as application 1 for a test's lifetime.
struct EditAppRegistered {
    QVXUI_APP* before = KESTRO_GetApp(1);
    explicit EditAppRegistered(QVXUI_APP* app) { KESTRO_RegisterApp(app, 1); }
    ~EditAppRegistered() { KESTRO_RegisterApp(before, 1); }
};

uint8_t* NoBytes() {
    return new uint8_t[1]{0};
}

// Set "a" (three layouts) in slot 0, set "b" (one layout) in slot 1, slot 2 unbound.
void AddLayoutSets(QVXUI_APP_EDIT& app) {
    QVXUI_LAYOUTMGR* a = app.AddLayoutSet("a");
    for (const char* name : {"a0", "a1", "a2"}) a->AddLayout(NoBytes(), 1, name);
    app.AddLayoutSet("b")->AddLayout(NoBytes(), 1, "b0");
    app.SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("a")), 0);
    app.SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("b")), 1);
}

std::vector<std::string> Items(FakeDialogCtx& ctx, int id) {
    return ctx.At(id).items;
}

TEST(UiDlg2FrameInfo, KindListShowsNamesAndGivesKindNumbers) {
    struct Case {
        int index;
        const char* name;
        int kind;
    };
    const Case cases[] = {
        {0, "FRAME", 0},    {1, "BFRAME", 1},   {2, "TEXT", 2},    {3, "EDITBOX", 4},
        {4, "CHECKBOX", 5}, {5, "RADIOBOX", 6}, {6, "LISTBOX", 7}, {7, "SLIDER", 3},
        {8, "COMBOBOX", 8}, {-1, nullptr, -1},  {9, nullptr, -1},
    };
    FakeServices services;
    for (const Case& c : cases) {
        EXPECT_EQ(Edit_FrameInfoKindAt(c.index), c.kind) << c.index;
        if (!c.name) continue;
        EXPECT_EQ(Edit_FrameInfoIndexOfKind(c.kind), c.index) << c.name;
        // Through the dialog: the kind is shown by name and comes back as its number.
        CFrameInfoDlg dialog;
        dialog.values.kind = c.kind;
        services.OnDialog(135, [&](FakeDialogCtx& ctx) {
            EXPECT_EQ(ctx.Text(ID_KIND), c.name);
            ctx.Select(ID_KIND, 0);
            ctx.Select(ID_KIND, c.index);
            EXPECT_TRUE(ctx.PressOk());
        });
        EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
        EXPECT_EQ(dialog.values.kind, c.kind) << c.name;
    }
    EXPECT_EQ(Edit_FrameInfoIndexOfKind(9), -1); // the mask placeholder is not offered
}

TEST(UiDlg2FrameInfo, LayoutAndFileBoxesExcludeEachOther) {
    CFrameInfoDlg dialog;
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    struct Step {
        int click;
        bool layout, file;
    };
    const Step steps[] = {
        {ID_USE_LAYOUT, true, false},  {ID_FROM_FILE, false, true},  {ID_USE_LAYOUT, true, false},
        {ID_USE_LAYOUT, false, false}, // clearing one leaves the other alone
        {ID_FROM_FILE, false, true},   {ID_FROM_FILE, false, false},
    };
    for (const Step& s : steps) {
        ctx.Click(s.click);
        EXPECT_EQ(ctx.Check(ID_USE_LAYOUT), s.layout);
        EXPECT_EQ(ctx.Check(ID_FROM_FILE), s.file);
    }
}

TEST(UiDlg2FrameInfo, LayoutNamesFollowTheSlotAndKeepTheIndexOnlyInRange) {
    QVXUI_APP_EDIT app;
    EditAppRegistered registered(&app);
    AddLayoutSets(app);
    FakeServices services;
    CFrameInfoDlg dialog;
    dialog.values.layoutSlot = 0;
    dialog.values.layoutIndex = 2;
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(Items(ctx, ID_LAYOUT_NAME), (std::vector<std::string>{"a0", "a1", "a2"}));
        EXPECT_EQ(ctx.Sel(ID_LAYOUT_NAME), 2);
        ctx.Select(ID_LAYOUT_SLOT, 1); // index 2 is past set b's one layout
        EXPECT_EQ(Items(ctx, ID_LAYOUT_NAME), (std::vector<std::string>{"b0"}));
        EXPECT_EQ(ctx.Sel(ID_LAYOUT_NAME), -1);
        ctx.Select(ID_LAYOUT_NAME, 0);
        ctx.Select(ID_LAYOUT_SLOT, 0); // index 0 fits set a
        EXPECT_EQ(ctx.Sel(ID_LAYOUT_NAME), 0);
        ctx.Select(ID_LAYOUT_SLOT, 2); // nothing bound
        EXPECT_TRUE(Items(ctx, ID_LAYOUT_NAME).empty());
        ctx.Select(ID_LAYOUT_SLOT, 1);
        ctx.Select(ID_LAYOUT_NAME, 0);
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(dialog.values.layoutSlot, 1);
    EXPECT_EQ(dialog.values.layoutIndex, 0);

    // A given index past the list selects nothing; an unbound slot shows "0".
    CFrameInfoDlg outside;
    outside.values.layoutSlot = -1;
    outside.values.layoutIndex = 3;
    FakeDialogCtx ctx(outside);
    outside.OnInit(ctx);
    EXPECT_EQ(ctx.Text(ID_LAYOUT_SLOT), "0");
    EXPECT_EQ(ctx.Sel(ID_LAYOUT_NAME), -1);
}

TEST(UiDlg2FrameInfo, BrowseTakesTheWholeFileAndAMissingFileChangesNothing) {
    FakeServices services;
    std::string path = std::string(KESTRO_TEST_OUT) + "/dlg2_content.qvx";
    std::filesystem::create_directories(KESTRO_TEST_OUT);
    const kz::Bytes body = model::InnerBody();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(body.data()),
                  static_cast<std::streamsize>(body.size()));
    }
    services.openPaths = {path, path + ".missing"};
    CFrameInfoDlg dialog;
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    ctx.Click(ID_BROWSE);
    EXPECT_EQ(dialog.values.fileBytes, body);
    ctx.Click(ID_BROWSE);
    EXPECT_EQ(dialog.values.fileBytes, body);
    ctx.Click(ID_BROWSE); // cancelled
    EXPECT_EQ(dialog.values.fileBytes, body);
    EXPECT_EQ(services.openFilters.front(), "qvx文件(*.qvx)|*.qvx");
}

// 浏览 refuses at once, by the file's name, a path that names no regular file (/dev/zero, a named
// pipe, a folder) and a file that does not load as a frame's content (empty, cut in half, random
// bytes), which on OK would only empty the frame: the bytes chosen before stay.
TEST(UiDlg2FrameInfo, BrowseRefusesAFileThatDoesNotReadAndKeepsTheBytesChosenBefore) {
    FakeServices services;
    special::Files files;
    ASSERT_TRUE(files.Ready());
    const kz::Bytes body = model::InnerBody();
    const std::string whole(body.begin(), body.end());
    CFrameInfoDlg dialog;
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    services.openPaths = {files.Write("content.qvx", whole)};
    ctx.Click(ID_BROWSE);
    ASSERT_EQ(dialog.values.fileBytes, body);
    for (const RefusedFile& f : RefusedFiles(files, ".qvx", whole)) {
        SCOPED_TRACE(f.what);
        services.messages.clear();
        services.openPaths = {f.path};
        {
            special::Watchdog watchdog(std::string("浏览 of ") + f.what);
            ctx.Click(ID_BROWSE);
        }
        EXPECT_EQ(services.messages, std::vector<std::string>{f.message});
        EXPECT_EQ(dialog.values.fileBytes, body);
    }
}

using UiDlg2FrameInfoModel = model::ModelForm;

TEST_F(UiDlg2FrameInfoModel, ANameThatAPageUsesKeepsTheDialogOpen) {
    FakeServices services;
    CFrameInfoDlg dialog;
    dialog.form = form;
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(ID_NAME), "frame12"); // the child count of page 0
        for (const char* taken : {"button", "late"}) {
            ctx.Type(ID_NAME, taken);
            EXPECT_FALSE(ctx.PressOk()) << taken;
        }
        ctx.Type(ID_NAME, "fresh");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(dialog.values.name, "fresh");
    EXPECT_EQ(services.messages,
              std::vector<std::string>(2, "已经存在相同标识的FRAME,请重新命名标识别"));

    // Editing an existing frame checks nothing.
    CFrameInfoDlg existing;
    existing.values.name = "button";
    services.OnDialog(135, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    EXPECT_EQ(existing.DoModal(), EDIT_DLG_OK);
}

TEST_F(UiDlg2FrameInfoModel, ARenameTakesTheMirrorsAlongAndMayNotTakeAnotherFramesName) {
    FakeServices services;
    KESTRO_FRAME_EDIT* button = frames[2];
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        for (const char* taken : {"check", "late"}) {
            ctx.Type(ID_NAME, taken);
            EXPECT_FALSE(ctx.PressOk()) << taken;
        }
        ctx.Type(ID_NAME, "knob");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(Edit_EditFrameInfo(button), EDIT_DLG_OK);
    // The request for another name that a new frame's taken name gets too.
    EXPECT_EQ(services.messages, std::vector<std::string>(2, kNameTaken));
    EXPECT_STREQ(button->idName, "knob");
    EXPECT_STREQ(buttonMirror->idName, "knob");
    EXPECT_STREQ(frames[5]->idName, "check");
    EXPECT_EQ(form->FindMirrorSource("knob"), button->control);

    // Through the mirror: its own name is no conflict, and the source follows.
    services.OnDialog(135, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    EXPECT_EQ(Edit_EditFrameInfo(buttonMirror), EDIT_DLG_OK);
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        ctx.Type(ID_NAME, "dial");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(Edit_EditFrameInfo(buttonMirror), EDIT_DLG_OK);
    EXPECT_STREQ(button->idName, "dial");
    EXPECT_STREQ(buttonMirror->idName, "dial");
    EXPECT_EQ(services.messages.size(), 2u);
}

// A name keeps one ID across the pages: a frame's new ID, given with a new name, reaches its
// mirror and the form's name map, from which a later mirror takes its ID.
TEST_F(UiDlg2FrameInfoModel, ANewFrameIdReachesTheMirrorsAndTheNameMap) {
    FakeServices services;
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        ctx.Type(ID_NAME, "knob");
        ctx.Type(ID_FRAME_ID, "4321");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(Edit_EditFrameInfo(frames[2]), EDIT_DLG_OK);
    EXPECT_EQ(frames[2]->frameId, 4321u);
    EXPECT_EQ(buttonMirror->frameId, 4321u);
    EXPECT_EQ(form->GetFrameIDByName("knob"), 4321u);
    KESTRO_FRAME_EDIT* later = Edit_MirrorFrameToSubfun(form, 2, frames[2]);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->frameId, 4321u);
}

TEST_F(UiDlg2FrameInfoModel, AFieldThatDoesNotParseKeepsTheDialogOpen) {
    FakeServices services;
    CFrameInfoDlg dialog;
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        ctx.Type(ID_W, "wide");
        EXPECT_FALSE(ctx.PressOk());
        ctx.Type(ID_W, "64");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(dialog.values.width, 64);
}

// A place, size, scale or turn that takes the frame's corners past what the canvas holds at the
// largest zoom keeps the dialog open with the message the basic-properties dialog gives for it,
// and the fields show what the frame keeps.
TEST_F(UiDlg2FrameInfoModel, APlacementPastTheReachKeepsTheDialogOpen) {
    FakeServices services;
    KESTRO_FRAME_EDIT* frame = frames[1]; // 25 x 15 at (40, 20) of a form at the origin
    const int64_t reach = EDIT_REACH / EDIT_ZOOM_LIMIT;
    enum : int { ID_Y = 1002, ID_H = 1004, ID_ANGLE = 1007, ID_SCALEX = 1008 };
    struct Field {
        int id;
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<Field> typed;
        bool closes;
    };
    // Sizes go to the frame as floats: multiples of 64 keep their value.
    const Case cases[] = {
        {"left at the reach", {{ID_X, std::to_string(reach - 25)}}, true},
        {"left past it", {{ID_X, std::to_string(reach - 24)}}, false},
        {"width at the reach, twice as wide",
         {{ID_W, std::to_string(reach / 2 - 64)}, {ID_SCALEX, "2"}},
         true},
        {"width past it, twice as wide",
         {{ID_W, std::to_string(reach / 2)}, {ID_SCALEX, "2"}},
         false},
        // Turned 90 degrees the height runs across.
        {"height turned across past it", {{ID_H, std::to_string(reach)}, {ID_ANGLE, "90"}}, false},
    };
    for (const Case& c : cases) {
        frame->SetFrameTransForm(model::ONE, model::ONE, 0, model::ONE, 40 * model::ONE,
                                 20 * model::ONE);
        frame->SetFrameSize(25, 15);
        services.messages.clear();
        bool closed = false;
        services.OnDialog(135, [&](FakeDialogCtx& ctx) {
            for (const Field& f : c.typed) ctx.Type(f.id, f.text);
            closed = ctx.PressOk();
            if (closed) return;
            const std::pair<int, const char*> kept[] = {
                {ID_X, "40"}, {ID_Y, "20"}, {ID_W, "25"}, {ID_H, "15"}, {ID_ANGLE, "0"}};
            for (const auto& [id, text] : kept) EXPECT_EQ(ctx.Text(id), text) << c.what;
            EXPECT_EQ(ctx.Float(ID_SCALEX), 1.0) << c.what;
        });
        Edit_EditFrameInfo(frame);
        EXPECT_EQ(closed, c.closes) << c.what;
        EXPECT_EQ(services.messages,
                  c.closes ? std::vector<std::string>{} : std::vector<std::string>{kOutOfReach})
            << c.what;
        if (!c.closes) {
            EXPECT_EQ(frame->x, 40 * model::ONE) << c.what;
            EXPECT_EQ(frame->frameRect.right, 25 * model::ONE) << c.what;
            EXPECT_EQ(frame->scaleX, model::ONE) << c.what;
        }
    }

    // A new frame lies in the form's current page from its corner.
    services.messages.clear();
    services.OnDialog(135, [&](FakeDialogCtx& ctx) {
        ctx.Type(ID_NAME, "far");
        ctx.Type(ID_X, std::to_string(reach - 31));
        EXPECT_FALSE(ctx.PressOk());
        EXPECT_EQ(services.messages, std::vector<std::string>{kOutOfReach});
        EXPECT_EQ(ctx.Text(ID_X), "0");
        ctx.Type(ID_X, std::to_string(reach - 32));
        EXPECT_TRUE(ctx.PressOk());
    });
    KESTRO_FRAME_EDIT* far = Edit_AddFrameFromInfo(form, 0);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->x, (reach - 32) * model::ONE);
}

TEST_F(UiDlg2FrameInfoModel, OkWithoutChangesLeavesTheFrameAsItWas) {
    FakeServices services;
    KESTRO_FRAME_EDIT* text = frames[2];
    text->MoveTo_Fixed(12 * model::ONE, 7 * model::ONE, 0);
    // 20% is 13107, which must not drift to 19% on the way through the dialog.
    text->SetColorTrans_Fixed(model::ONE / 2, 13107, model::ONE, model::ONE, 0, 3 * model::ONE, 0,
                              0);
    text->SetFrameID(77);
    services.OnDialog(135, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    EXPECT_EQ(Edit_EditFrameInfo(text), EDIT_DLG_OK);
    EXPECT_STREQ(text->idName, "button");
    EXPECT_EQ(text->x, 12 * model::ONE);
    EXPECT_EQ(text->y, 7 * model::ONE);
    EXPECT_EQ(text->frameRect.right, 25 * model::ONE);
    EXPECT_EQ(text->frameRect.bottom, 15 * model::ONE);
    EXPECT_EQ(text->cxform[0], model::ONE / 2);
    EXPECT_EQ(text->cxform[2], 13107);
    EXPECT_EQ(text->cxform[3], 3 * model::ONE);
    EXPECT_EQ(text->frameId, 77u);
    EXPECT_FALSE(text->layoutFlag);

    // Cancel applies nothing.
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        ctx.Type(ID_X, "99");
        ctx.PressCancel();
    });
    EXPECT_EQ(Edit_EditFrameInfo(text), EDIT_DLG_CANCEL);
    EXPECT_EQ(text->x, 12 * model::ONE);
}

TEST_F(UiDlg2FrameInfoModel, AMissingLayoutKeepsTheBindingItHad) {
    FakeServices services;
    QVXUI_APP_EDIT app;
    EditAppRegistered registered(&app);
    AddLayoutSets(app);
    FRAMEINFO_VALUES v = Edit_FrameInfoOf(layoutFrame);
    EXPECT_TRUE(v.layoutOn);
    v.layoutSlot = 1;
    v.layoutIndex = 1; // set b holds one layout
    Edit_ApplyFrameInfo(layoutFrame, v);
    EXPECT_EQ(services.messages, std::vector<std::string>{"layout == NULL"});
    EXPECT_EQ(layoutFrame->layoutFlag, 1);
    EXPECT_EQ(layoutFrame->layoutSlot, 2);
    EXPECT_STREQ(layoutFrame->layoutName, "panel");

    v.layoutIndex = 0;
    Edit_ApplyFrameInfo(layoutFrame, v);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(layoutFrame->layoutFlag, 1);
    EXPECT_EQ(layoutFrame->layoutSlot, 1);
    EXPECT_STREQ(layoutFrame->layoutName, "b0");
    EXPECT_EQ(Edit_FrameInfoOf(layoutFrame).layoutIndex, 0);

    // Neither layout nor file: the binding goes.
    v.layoutOn = 0;
    Edit_ApplyFrameInfo(layoutFrame, v);
    EXPECT_EQ(layoutFrame->layoutFlag, 0);
}

TEST_F(UiDlg2FrameInfoModel, EmbeddedContentIsDroppedWhenNeitherBoxIsSet) {
    FakeServices services;
    FRAMEINFO_VALUES v = Edit_FrameInfoOf(embeddedFrame);
    EXPECT_TRUE(v.fromFile);
    EXPECT_EQ(v.fileBytes.size(), embeddedFrame->embeddedSize);
    Edit_ApplyFrameInfo(embeddedFrame, v); // reloaded from the same bytes
    EXPECT_EQ(embeddedFrame->embedded, 1);
    ASSERT_NE(embeddedFrame->control, nullptr);
    EXPECT_NE(embeddedFrame->control->GetChildFrame("inner"), nullptr);

    v.fromFile = 0;
    Edit_ApplyFrameInfo(embeddedFrame, v);
    EXPECT_EQ(embeddedFrame->embedded, 0);
    EXPECT_EQ(embeddedFrame->embeddedBytes.get(), nullptr);
    EXPECT_EQ(embeddedFrame->embeddedSize, 0u);
    EXPECT_FALSE(Edit_FrameInfoOf(embeddedFrame).fromFile);
}

// Records, at each virtual step of applying, what the earlier steps had already set.
class RecordingFrame : public KESTRO_FRAME_EDIT {
public:
    std::vector<std::string> log;

    void SetLayout(int flag, int slot, char* name) override {
        log.push_back(std::string("layout name=") + idName + " alpha=" +
                      std::to_string(cxform[0] / 655) + " red=" + std::to_string(cxform[2] / 655));
        KESTRO_FRAME_EDIT::SetLayout(flag, slot, name);
    }
    void SetOri(int64_t ox, int64_t oy, int64_t oz) override {
        log.push_back("ori embedded=" + std::to_string(embedded) +
                      " clip=" + std::to_string(control ? control->clipOn : -1));
        KESTRO_FRAME_EDIT::SetOri(ox, oy, oz);
    }
    void SetFrameSize(float w, float h) override {
        log.push_back("size ori=" + std::to_string(oriX >> 16));
        KESTRO_FRAME_EDIT::SetFrameSize(w, h);
    }
    void SetBmpEffect(short kind, short blur, short dx, short dy, short red, short green,
                      short blue, short alpha) override {
        log.push_back("effect w=" + std::to_string(frameRect.right >> 16) +
                      " id=" + std::to_string(frameId == 4321));
        KESTRO_FRAME_EDIT::SetBmpEffect(kind, blur, dx, dy, red, green, blue, alpha);
    }
};

TEST_F(UiDlg2FrameInfoModel, ApplyingRunsTheTenStepsInOrder) {
    FakeServices services;
    auto* frame = new RecordingFrame;
    frame->resourceOwner = init->resourceOwner;
    ASSERT_TRUE(init->AddCustomFrame(0, "rec", 5, 5, 20, 20, 100, frame, -1));
    frame->controlKind = 2;
    frame->CreateControl(2);
    frame->SetLayout(1, 0, const_cast<char*>("old")); // a binding that step 4 drops
    frame->log.clear();

    FRAMEINFO_VALUES v = Edit_FrameInfoOf(frame);
    v.name = "renamed";
    v.x = 40, v.y = 50, v.width = 60, v.height = 70, v.angle = 0;
    v.scaleX = 2.0f, v.scaleY = 0.5f, v.oriX = 6.0f, v.oriY = 7.0f;
    v.mulA = 50, v.mulR = 20, v.offG = 9;
    v.clipOn = 1, v.clipLeft = 1, v.clipTop = 2, v.clipWidth = 30, v.clipHeight = 40;
    v.layoutOn = 0;
    v.fromFile = 1;
    v.fileBytes = model::InnerBody();
    v.filterType = 1, v.filterRadius = 4, v.filterDx = 2, v.filterDy = 3, v.filterA = 128;
    v.text = "hello", v.fontSize = 20, v.textR = 200;
    v.frameId = 4321;
    Edit_ApplyFrameInfo(frame, v);

    // 1-3 before 4; 4 and 5 before 6 and 7; origin before size; size before the effect; the
    // frame ID last.
    ASSERT_GE(frame->log.size(), 4u);
    EXPECT_EQ(frame->log[0], "layout name=renamed alpha=50 red=20");
    auto last = [&](const std::string& prefix) {
        for (size_t i = frame->log.size(); i-- > 0;)
            if (frame->log[i].rfind(prefix, 0) == 0) return i;
        return frame->log.size();
    };
    ASSERT_LT(last("effect"), frame->log.size());
    EXPECT_EQ(frame->log[last("ori")], "ori embedded=1 clip=1");
    EXPECT_EQ(frame->log[last("size")], "size ori=6");
    EXPECT_EQ(frame->log[last("effect")], "effect w=60 id=0");
    EXPECT_LT(last("ori"), last("size"));
    EXPECT_LT(last("size"), last("effect"));

    EXPECT_STREQ(frame->idName, "renamed");
    // The new origin moves the position with it (scaled 2 and 0.5), so the picture stays put.
    EXPECT_EQ(frame->x, (40 + 12) * model::ONE);
    EXPECT_EQ(frame->y, 50 * model::ONE + 7 * model::ONE / 2);
    EXPECT_EQ(frame->scaleX, 2 * model::ONE);
    EXPECT_EQ(frame->scaleY, model::ONE / 2);
    EXPECT_EQ(frame->cxform[0], 50 * model::ONE / 100);
    EXPECT_EQ(frame->cxform[2], 20 * model::ONE / 100);
    EXPECT_EQ(frame->cxform[5], 9 * model::ONE);
    EXPECT_EQ(frame->layoutFlag, 0);
    EXPECT_EQ(frame->embedded, 1);
    EXPECT_EQ(frame->frameId, 4321u);

    FRAMEINFO_VALUES back = Edit_FrameInfoOf(frame);
    EXPECT_EQ(back.clipOn, 1);
    // The clip was set 30 wide and then moved along by the size step; the dialog shows it as
    // the frame draws and saves it.
    ASSERT_NE(frame->control, nullptr);
    const VX_RECT_INT& set = frame->control->clipRectSet;
    EXPECT_EQ(set.right - set.left, 30);
    EXPECT_EQ(back.clipWidth, frame->control->clipRect.right - frame->control->clipRect.left);
    EXPECT_EQ(back.filterType, 1);
    EXPECT_EQ(back.filterRadius, 4);
    EXPECT_EQ(back.filterA, 128);
    EXPECT_EQ(back.oriX, 6.0f);
    EXPECT_EQ(back.width, 60);
    EXPECT_EQ(back.fileBytes, v.fileBytes);
}

TEST_F(UiDlg2FrameInfoModel, AngleAndTextAttributesReachTheFrame) {
    FakeServices services;
    KESTRO_FRAME_EDIT* text = frames[2];
    FRAMEINFO_VALUES v = Edit_FrameInfoOf(text);
    v.angle = 45;
    v.text = "hi";
    v.fontSize = 22;
    v.textG = 120;
    v.alignH = 1;
    Edit_ApplyFrameInfo(text, v);
    EXPECT_EQ(text->rotZ, 45 * model::ONE);
    EXPECT_EQ(text->x, 70 * model::ONE); // the origin did not move
    FRAMEINFO_VALUES back = Edit_FrameInfoOf(text);
    EXPECT_EQ(back.angle, 45);
    EXPECT_EQ(back.text, "hi");
    EXPECT_EQ(back.fontSize, 22);
    EXPECT_EQ(back.textG, 120);
    EXPECT_EQ(back.alignH, 1);
}

// Emptying the text field empties the frame's text, whichever control carries it.
TEST_F(UiDlg2FrameInfoModel, AnEmptiedTextFieldEmptiesTheText) {
    FakeServices services;
    for (int kind : {2, 4, 5, 6}) {
        SCOPED_TRACE(kind);
        for (std::string typed : {"hello", ""}) {
            services.OnDialog(135, [typed](FakeDialogCtx& ctx) {
                ctx.Type(ID_TEXT, typed);
                EXPECT_TRUE(ctx.PressOk());
            });
            EXPECT_EQ(Edit_EditFrameInfo(frames[kind]), EDIT_DLG_OK);
            EXPECT_EQ(Edit_FrameInfoOf(frames[kind]).text, typed);
        }
    }
}

TEST_F(UiDlg2FrameInfoModel, AFormTakesGeometryTransformClipAndEffect) {
    FakeServices services;
    FRAMEINFO_VALUES v = Edit_FrameInfoOf(form);
    EXPECT_EQ(v.width, model::kWidth);
    v.name = "ignored";
    v.width = 320, v.height = 200, v.x = 3, v.oriX = 2.0f, v.mulB = 10, v.clipOn = 1;
    v.clipWidth = 50, v.filterType = 1;
    Edit_ApplyFormInfo(form, v);
    EXPECT_STREQ(form->idName, "form");
    EXPECT_EQ(form->frameRect.right, 320 * model::ONE);
    EXPECT_EQ(form->x, (3 + 2) * model::ONE); // the origin moves the position with it
    EXPECT_EQ(form->oriX, 2 * model::ONE);
    EXPECT_EQ(form->cxform[6], 10 * model::ONE / 100);
    EXPECT_EQ(form->clipOn, 1);
    EXPECT_EQ(form->effectKind, 1);
}

} // namespace

namespace {

TEST_F(UiDlg2FrameInfoModel, ANewFrameTakesTheChosenKindPlaceAndValues) {
    FakeServices services;
    int children = init->children.used;
    EXPECT_EQ(Edit_AddFrameFromInfo(form, 0), nullptr); // cancelled
    EXPECT_EQ(init->children.used, children);

    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        ctx.Type(ID_NAME, "knob");
        ctx.Select(ID_KIND, 7); // SLIDER
        ctx.Type(ID_X, "5");
        ctx.Type(ID_W, "50");
        ctx.Type(1008, "2.0");    // scalex
        ctx.Type(1011, "50");     // red multiplier
        ctx.Click(ID_USE_LAYOUT); // no layout set: refused with a message, the frame stays
        EXPECT_TRUE(ctx.PressOk());
    });
    KESTRO_FRAME_EDIT* frame = Edit_AddFrameFromInfo(form, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(init->children.used, children + 1);
    EXPECT_EQ(init->FindFrame("knob"), frame);
    EXPECT_EQ(frame->controlKind, 3);
    EXPECT_EQ(frame->x, 5 * model::ONE);
    EXPECT_EQ(frame->frameRect.right, 50 * model::ONE);
    EXPECT_EQ(frame->scaleX, 2 * model::ONE);
    EXPECT_EQ(frame->cxform[2], model::ONE / 2);
    EXPECT_EQ(frame->layoutFlag, 0);
    EXPECT_EQ(services.messages, std::vector<std::string>{"layout == NULL"});

    // A child form in the current page.
    form->SetCurSubfun(2);
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(ID_NAME), "frame1"); // page 2 holds "late"
        ctx.Type(ID_NAME, "inner");
        EXPECT_TRUE(ctx.PressOk());
    });
    KESTRO_FRAME_EDIT* child = Edit_AddFrameFromInfo(form, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(dynamic_cast<KESTRO_BFRAME_EDIT*>(child), nullptr);
    EXPECT_EQ(ownPage->FindFrame("inner"), child);
}

} // namespace
