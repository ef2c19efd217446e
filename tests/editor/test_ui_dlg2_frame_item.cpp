// The frame-item properties dialog: the graphic list switches between the form's graphics and
// the rectangles of the skin in the chosen slot, and a pick fills the source rectangle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/membuf.h"
#include "core/form.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_reach.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/skin_edit.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/dialogs/frame_item_info_dlg.h"
#include "kestro/bframe.h"
#include "render/gitem_bitmap.h"
#include "tests/editor/fake_services.h"
#include "tests/editor/model_fixture.h"

namespace {

enum : int {
    ID_GRAPHIC = 1010,
    ID_SRCX = 1011,
    ID_SRCY = 1012,
    ID_SRCW = 1013,
    ID_SRCH = 1014,
    ID_X = 1015,
    ID_Y = 1016,
    ID_USE_SKIN = 1071,
    ID_SKIN_SLOT = 1078,
};

struct EditAppRegistered {
    QVXUI_APP* before = KESTRO_GetApp(1);
    explicit EditAppRegistered(QVXUI_APP* app) { KESTRO_RegisterApp(app, 1); }
    ~EditAppRegistered() { KESTRO_RegisterApp(before, 1); }
};

QVX_GITEM_EDIT* Picture(const char* name, int w, int h) {
    auto* bitmap = new QVX_Graphics_BMPAItem;
    bitmap->width = w;
    bitmap->height = h;
    auto* item = new QVX_GITEM_EDIT;
    item->SetWrapped(bitmap);
    item->SetIdName(name);
    return item;
}

// Graphics "bg" 64 x 48 and "icon" 16 x 16; skin "s" in slot 1 with rectangles "btn" and
// "bar"; skin "t" in slot 2 with "knob".
struct UiDlg2FrameItem : ::testing::Test {
    FakeServices services;
    QVXUI_APP_EDIT app;
    EditAppRegistered registered{&app};
    KESTRO_BFRAME owner;
    CFrameItemInfo dialog;

    void SetUp() override {
        owner.AddGraphicsItem(Picture("bg", 64, 48));
        owner.AddGraphicsItem(Picture("icon", 16, 16));
        SKINEDIT* s = app.skinManager.AddSkin("s");
        s->AddRect("btn", 5, 25, 10, 50, 0); // top, bottom, left, right
        s->AddRect("bar", 0, 4, 0, 100, 0);
        app.skinManager.AddSkin("t")->AddRect("knob", 1, 9, 2, 12, 0);
        app.skinManager.SetSkinToSkinSlot("s", 1);
        app.skinManager.SetSkinToSkinSlot("t", 2);
        dialog.graphics = &owner.graphicsItems;
        dialog.values.x = 7;
        dialog.values.y = 8;
        dialog.values.srcX = 3;
        dialog.values.srcY = 4;
    }
};

void ExpectSource(FakeDialogCtx& ctx, std::vector<int> want) {
    std::vector<int> got = {*ctx.Int(ID_X),    *ctx.Int(ID_Y),    *ctx.Int(ID_SRCX),
                            *ctx.Int(ID_SRCY), *ctx.Int(ID_SRCW), *ctx.Int(ID_SRCH)};
    EXPECT_EQ(got, want);
}

// An item opened shows its own source rectangle, not its graphic's size.
TEST_F(UiDlg2FrameItem, TheGivenGraphicIsSelectedAndTheGivenSourceShown) {
    dialog.values.graphicName = "icon";
    dialog.values.srcWidth = 12;
    dialog.values.srcHeight = 9;
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    EXPECT_EQ(ctx.At(ID_GRAPHIC).items, (std::vector<std::string>{"bg", "icon"}));
    EXPECT_EQ(ctx.Sel(ID_GRAPHIC), 1);
    ExpectSource(ctx, {7, 8, 3, 4, 12, 9});

    CFrameItemInfo unknown;
    unknown.graphics = &owner.graphicsItems;
    unknown.values.graphicName = "gone";
    unknown.values.srcWidth = 5;
    FakeDialogCtx none(unknown);
    unknown.OnInit(none);
    EXPECT_EQ(none.Sel(ID_GRAPHIC), -1);
    EXPECT_EQ(*none.Int(ID_SRCW), 5);
}

TEST_F(UiDlg2FrameItem, PickingAGraphicKeepsTheSourceCornerAndResetsThePlace) {
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    ctx.Select(ID_GRAPHIC, 0);
    ExpectSource(ctx, {0, 0, 3, 4, 64, 48});
    ASSERT_TRUE(ctx.PressOk());
    EXPECT_TRUE(dialog.values.chosen);
    EXPECT_EQ(dialog.values.graphicName, "bg");
    EXPECT_EQ(dialog.values.graphicIndex, 0);
    EXPECT_EQ(dialog.values.graphic, owner.GetGraphicsItemByIndex(0));
    EXPECT_EQ(dialog.values.srcWidth, 64);
}

TEST_F(UiDlg2FrameItem, TheSkinBoxAndSlotSwitchTheListToSkinRectangles) {
    dialog.values.skinOn = 1;
    dialog.values.skinSlot = 1;
    dialog.values.graphicName = "bar";
    services.OnDialog(134, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.At(ID_GRAPHIC).items, (std::vector<std::string>{"btn", "bar"}));
        EXPECT_EQ(ctx.Sel(ID_GRAPHIC), 1);
        ExpectSource(ctx, {7, 8, 3, 4, 0, 0}); // as given
        ctx.Select(ID_GRAPHIC, 0); // a rectangle gives the whole source rectangle
        ExpectSource(ctx, {0, 0, 10, 5, 40, 20});
        ctx.Select(ID_SKIN_SLOT, 2); // another skin: its first rectangle
        EXPECT_EQ(ctx.At(ID_GRAPHIC).items, (std::vector<std::string>{"knob"}));
        EXPECT_EQ(ctx.Sel(ID_GRAPHIC), 0);
        ExpectSource(ctx, {0, 0, 2, 1, 10, 8});
        ctx.Select(ID_SKIN_SLOT, 3); // nothing bound: no entries, the fields stay
        EXPECT_TRUE(ctx.At(ID_GRAPHIC).items.empty());
        EXPECT_EQ(ctx.Sel(ID_GRAPHIC), -1);
        ctx.Click(ID_USE_SKIN); // back to the graphics, the first selected
        EXPECT_EQ(ctx.At(ID_GRAPHIC).items, (std::vector<std::string>{"bg", "icon"}));
        EXPECT_EQ(ctx.Sel(ID_GRAPHIC), 0);
        ExpectSource(ctx, {0, 0, 2, 1, 64, 48});
        ctx.Click(ID_USE_SKIN);
        ctx.Select(ID_SKIN_SLOT, 1);
        ctx.Select(ID_GRAPHIC, 0);
        EXPECT_TRUE(ctx.PressOk());
    });
    ASSERT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_TRUE(dialog.values.chosen);
    EXPECT_EQ(dialog.values.skinOn, 1);
    EXPECT_EQ(dialog.values.skinSlot, 1);
    EXPECT_EQ(dialog.values.graphicName, "btn");
    EXPECT_EQ(dialog.values.graphic, nullptr);
    EXPECT_EQ(dialog.values.srcWidth, 40);
}

TEST_F(UiDlg2FrameItem, OkWithNothingChosenReportsNoChoice) {
    dialog.values.skinOn = 1;
    dialog.values.skinSlot = 4; // unbound
    dialog.values.graphicName = "btn";
    services.OnDialog(134, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    ASSERT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_FALSE(dialog.values.chosen);
    EXPECT_EQ(dialog.values.graphicName, "btn"); // what was given stays
    EXPECT_EQ(dialog.values.graphic, nullptr);
    EXPECT_EQ(dialog.values.graphicIndex, -1);
}

} // namespace

namespace {

// A front end that reports the dialog's own selections as changes, as some toolkits do.
class EchoingCtx : public FakeDialogCtx {
public:
    using FakeDialogCtx::FakeDialogCtx;
    void SetSel(int id, int index) override {
        FakeDialogCtx::SetSel(id, index);
        dialog->OnChange(id, *this);
    }
};

TEST_F(UiDlg2FrameItem, FillingTheListIsNotTakenForAPick) {
    dialog.values.graphicName = "icon";
    EchoingCtx ctx(dialog);
    dialog.OnInit(ctx);
    ExpectSource(ctx, {7, 8, 3, 4, 0, 0});
    ctx.SetInt(ID_X, 9);
    ctx.Click(ID_USE_SKIN); // refilled with the first entry: the place stays
    EXPECT_EQ(*ctx.Int(ID_X), 9);
}

} // namespace

namespace {

using UiDlg2FrameItemAdd = model::ModelForm;

TEST_F(UiDlg2FrameItemAdd, NothingChosenAddsNothing) {
    FRAMEITEM_VALUES v;
    v.graphicName = "bg";
    KESTRO_BFRAME* control = frames[2]->control;
    int before = control->items.used;
    EXPECT_EQ(Edit_AddFrameItemFromInfo(frames[2], v), nullptr);
    EXPECT_EQ(control->items.used, before);
    EXPECT_EQ(frames[2]->frameRect.right, 25 * model::ONE);
}

TEST_F(UiDlg2FrameItemAdd, AGraphicItemSizesItsOwner) {
    form->AddGraphicsItem(Picture("bg", 64, 48));
    CFrameItemInfo dialog;
    dialog.graphics = &form->graphicsItems;
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    ctx.Select(ID_GRAPHIC, 0);
    ctx.SetText(1018, "50"); // red multiplier
    ASSERT_TRUE(ctx.PressOk());

    KESTRO_FRAME_ITEM* item = Edit_AddFrameItemFromInfo(frames[2], dialog.values);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(frames[2]->control->GetFrameItemByIndex(0), item);
    EXPECT_EQ(item->item, form->GetGraphicsItemByIndex(0));
    EXPECT_EQ(item->skinMode, 0);
    EXPECT_EQ(item->skinSlot, 0); // the graphic's index
    EXPECT_EQ(item->cxform[2], model::ONE / 2);
    EXPECT_EQ(item->parentClip, 1);
    EXPECT_EQ(frames[2]->frameRect.right, 64 * model::ONE);
    EXPECT_EQ(frames[2]->frameRect.bottom, 48 * model::ONE);

    // A form takes the item itself.
    int own = form->items.used;
    ASSERT_NE(Edit_AddFrameItemFromInfo(form, dialog.values), nullptr);
    EXPECT_EQ(form->items.used, own + 1);
}

// A place or source size that takes the item's picture, or the frame that a new item sizes,
// past what the canvas holds at the largest zoom keeps the dialog open with the message the
// frame dialogs give for it; the fields show the values kept.
TEST_F(UiDlg2FrameItemAdd, APlacementPastTheReachKeepsTheDialogOpen) {
    FakeServices services;
    KESTRO_FRAME_EDIT* box = frames[1]; // 25 x 15 at (40, 20) of a form at the origin
    const int64_t reach = EDIT_REACH / EDIT_ZOOM_LIMIT;
    enum : int { ID_SCALEX = 1008 };
    struct Case {
        const char* what;
        bool sizesOwner;
        std::vector<std::pair<int, std::string>> typed;
        bool closes;
    };
    // The picture, 64 wide, lies at 40 + x in the form.
    const Case cases[] = {
        {"x at the reach", false, {{ID_X, std::to_string(reach - 104)}}, true},
        {"x past it", false, {{ID_X, std::to_string(reach - 103)}}, false},
        {"source width past it", false, {{ID_SRCW, std::to_string(reach - 39)}}, false},
        {"shown at half its width",
         false,
         {{ID_SRCW, std::to_string(reach)}, {ID_SCALEX, "0.5"}},
         true},
        {"a new item whose frame takes that width",
         true,
         {{ID_SRCW, std::to_string(reach)}, {ID_SCALEX, "0.5"}},
         false},
    };
    for (const Case& c : cases) {
        FRAMEITEM_VALUES v;
        v.x = 1;
        v.y = 2;
        v.srcWidth = 64;
        v.srcHeight = 48;
        services.messages.clear();
        services.OnDialog(134, [&](FakeDialogCtx& ctx) {
            for (const auto& [id, text] : c.typed) ctx.Type(id, text);
            if (ctx.PressOk()) return;
            ExpectSource(ctx, {1, 2, 0, 0, 64, 48});
            EXPECT_EQ(ctx.Float(ID_SCALEX), 1.0) << c.what;
        });
        EXPECT_EQ(Edit_RunFrameItemDialog(&form->graphicsItems, &v, box, c.sizesOwner), c.closes)
            << c.what;
        EXPECT_EQ(services.messages,
                  c.closes ? std::vector<std::string>{} : std::vector<std::string>{kOutOfReach})
            << c.what;
    }
}

TEST_F(UiDlg2FrameItemAdd, ASkinRectangleItemShowsTheSkinsPicture) {
    QVXUI_APP_EDIT app;
    EditAppRegistered registered(&app);
    SKINEDIT* skin = app.skinManager.AddSkin("s");
    QVX_GITEM_EDIT* picture = Picture("sheet", 100, 100);
    skin->AddGraphic(picture);
    skin->AddRect("btn", 5, 25, 10, 50, 0);
    app.skinManager.SetSkinToSkinSlot("s", 3);

    FRAMEITEM_VALUES v;
    v.skinOn = 1;
    v.skinSlot = 3;
    v.graphicName = "btn";
    v.chosen = true;
    v.srcX = 10, v.srcY = 5, v.srcWidth = 40, v.srcHeight = 20;
    KESTRO_FRAME_ITEM* item = Edit_AddFrameItemFromInfo(frames[0], v);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->skinMode, 1);
    EXPECT_EQ(item->skinSlot, 3);
    EXPECT_STREQ(item->skinName, "btn");
    EXPECT_EQ(item->item, picture);
    EXPECT_EQ(frames[0]->frameRect.right, 40 * model::ONE);
}

// The dialog shows an item in whole pixels, degrees and percent and its scales with six decimals.
// An item whose values those do not hold comes out of OK without a change as it went in, byte for
// byte in its record; a field typed changes that value and leaves the others as the item held
// them.
TEST_F(UiDlg2FrameItemAdd, OkWithoutAChangeLeavesTheItemAsItWas) {
    using model::ONE;
    FakeServices services;
    form->AddGraphicsItem(Picture("bg", 64, 48));
    KESTRO_FRAME_EDIT* owner = frames[1];
    auto record = [](KESTRO_FRAME_ITEM* item) {
        KESTRO_MEMBUF buf;
        KESTRO_WriteFrameItemRecord(item, &buf);
        return std::vector<uint8_t>(buf.data, buf.data + buf.used);
    };
    // Opens the item's dialog, types into it and presses OK, as the item list's FRAMEITEM does.
    auto edit = [&](KESTRO_FRAME_ITEM* item, std::vector<std::pair<int, std::string>> typed) {
        services.OnDialog(134, [&typed](FakeDialogCtx& ctx) {
            for (const auto& [id, text] : typed) ctx.Type(id, text);
            EXPECT_TRUE(ctx.PressOk());
        });
        FRAMEITEM_VALUES v;
        Edit_FrameItemValues(item, &v);
        ASSERT_TRUE(Edit_RunFrameItemDialog(&form->graphicsItems, &v, owner));
        Edit_ApplyFrameItemValues(item, owner, v);
    };
    using Held = std::function<void(KESTRO_FRAME_ITEM*)>;
    const std::pair<const char*, Held> cases[] = {
        {"a third of its alpha and two thirds of its red",
         [](KESTRO_FRAME_ITEM* i) { i->SetColorTrans(33, 67, 100, 100, 0, 0, 0, 0); }},
        {"an offset of half a colour unit", [](KESTRO_FRAME_ITEM* i) { i->cxform[3] = -ONE / 2; }},
        {"a fraction of a pixel and of a degree",
         [](KESTRO_FRAME_ITEM* i) {
             i->x = 12 * ONE + ONE / 3;
             i->angle = 30 * ONE + 7;
         }},
        {"a scale six decimals do not hold", [](KESTRO_FRAME_ITEM* i) { i->scaleX = 218453; }},
        {"a scale a float does not hold", [](KESTRO_FRAME_ITEM* i) { i->scaleY = 300 * ONE + 1; }},
        {"a size it follows, worked out for another frame size",
         [](KESTRO_FRAME_ITEM* i) {
             i->fixToFrame = 1;
             i->refX = 30 * ONE;
             i->refY = 48 * ONE;
             i->scaleX = 218453;
         }},
        {"a source point's third value", [](KESTRO_FRAME_ITEM* i) { i->source->source->z = 7; }},
    };
    auto newItem = [&] {
        auto* ext = new GRAPHICS_EXTINFO;
        ext->Set(8, 0, 40, 48);
        return owner->AddFrameItem(form->GetGraphicsItemByIndex(0), ext, 2, 3, 0, 1, 1, 1);
    };
    for (const auto& [what, held] : cases) {
        SCOPED_TRACE(what);
        KESTRO_FRAME_ITEM* item = newItem();
        ASSERT_NE(item, nullptr);
        held(item);
        const std::vector<uint8_t> before = record(item);
        edit(item, {});
        EXPECT_EQ(record(item), before);
    }

    KESTRO_FRAME_ITEM* item = newItem();
    ASSERT_NE(item, nullptr);
    for (const auto& [what, held] : cases) held(item);
    KESTRO_FRAME_ITEM* expected = newItem();
    for (const auto& [what, held] : cases) held(expected);
    expected->y = 9 * ONE;
    edit(item, {{ID_Y, "9"}});
    EXPECT_EQ(record(item), record(expected));
}

} // namespace
