// The widget kit on a started canvas: tabs, push buttons, the named-animation helpers, the
// "_SYS_" builders and the overlay painter.
#include <clocale>
#include <cstring>

#include "editor/ui/widgets/canvas_painter.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/sys_builders.h"
#include "kestro/animation_kinds.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/message.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "ui_view_fixture.h"

namespace {

// The place of a frame as GetTrans gives it (doubles) and its size as GetFrameSize gives it
// (floats), so each check compares in the frame's own types.
struct Box {
    double x, y;
    float w, h;
};

// Reads a frame's translation and size into one Box and drops the z translation, so the tests can
// compare where a frame stands after ticks or clicks.
Box Geometry(KESTRO_FRAME* f) {
    Box b{};
    double z = 0;
    f->GetTrans(b.x, b.y, z);
    f->GetFrameSize(b.w, b.h);
    return b;
}

// 90% in the 16.16 fixed point that cxform holds: 90 * 65536 / 100 = 5898240 / 100, truncated to
// 58982.
constexpr int64_t kPercent90 = 90 * 65536 / 100;

} // namespace

using UiWidgetTest = UiViewTest;

// Checking a tab makes it 3 taller (32 to 35) and moves it 2 up (y 32 to 30), so it rises above
// its row. Its cxform[2] goes from 90% to full.
TEST_F(UiWidgetTest, CheckedTabStandsTallerHigherAndBright) {
    auto* t0 = AddToRoot<CMLabelButton>("prof0", 0, 32, 60, 32);
    auto* t1 = AddToRoot<CMLabelButton>("prof1", 60, 32, 60, 32);
    ASSERT_TRUE(t0 && t1);
    t0->Build(Menu()->GetSkin(EDIT_SKIN_LABEL));
    t1->Build(Menu()->GetSkin(EDIT_SKIN_LABEL));
    t0->SetRelativeRadio(t1);
    // The tab is linked to t1 but not yet checked, so it shows dimmed at kPercent90.
    EXPECT_EQ(t0->cxform[2], kPercent90); // dimmed while unchecked
    t0->SetCheck(1);
    Box b0 = Geometry(t0);
    EXPECT_EQ(b0.h, 35);
    EXPECT_EQ(b0.y, 30);
    EXPECT_EQ(t0->cxform[2], 65536);
    t0->SetCheck(1); // the current value changes nothing
    EXPECT_EQ(Geometry(t0).h, 35);

    Ticks(2);
    // t1 spans x 60 to 120 and y 32 to 64, so the point 90,45 lands on t1 and not on t0.
    Click(90, 45);
    Ticks(2);
    // The link set by SetRelativeRadio makes checking t1 uncheck t0, which goes back to its 32
    // height, y 32 and dimmed value.
    EXPECT_EQ(t1->GetCheck(), 1);
    EXPECT_EQ(Geometry(t1).h, 35);
    EXPECT_EQ(Geometry(t1).y, 30);
    EXPECT_EQ(t0->GetCheck(), 0);
    EXPECT_EQ(Geometry(t0).h, 32);
    EXPECT_EQ(Geometry(t0).y, 32);
    EXPECT_EQ(t0->cxform[2], kPercent90);

    Click(90, 45); // a checked tab ignores a further click
    Ticks(2);
    EXPECT_EQ(Geometry(t1).h, 35);
    EXPECT_EQ(Geometry(t1).y, 30);
}

TEST_F(UiWidgetTest, PushButtonSinksWhilePressed) {
    auto* button = AddToRoot<CMNButton>("settodef", 500, 500, 60, 24);
    ASSERT_NE(button, nullptr);
    button->Build(Menu()->GetSkin(EDIT_SKIN_NBUTTON), u"默认");
    ASSERT_NE(button->text, nullptr);
    EXPECT_EQ(button->GetChildFrame("text"), button->text);
    Ticks(2);
    // The move comes before the press so the pointer has entered the button, which the effectKind
    // check relies on; 530,510 lies inside 500..560 by 500..524.
    view->OnMouseMove(530, 510);
    view->OnLButtonDown(530, 510);
    Ticks(2);
    // While pressed the button is 2 smaller each way: 60x24 becomes 58x22.
    EXPECT_EQ(Geometry(button).w, 58);
    EXPECT_EQ(Geometry(button).h, 22);
    EXPECT_EQ(button->effectKind, 1); // the pointer entered: shadow on
    view->OnLButtonUp(530, 510);
    Ticks(2);
    EXPECT_EQ(Geometry(button).w, 60);
    EXPECT_EQ(button->pressed, 0);

    // 900,700 is outside the button, so this move counts as the pointer leaving.
    view->OnMouseMove(900, 700);
    Ticks(2);
    EXPECT_EQ(button->effectKind, 0); // the pointer left

    // Only the button's own messages count, and a release without a press changes nothing.
    KESTRO_MSGINFO_FRAME self(KESTRO_SENDER_SELF), other(12345);
    // A release with no press before it leaves the size alone, and a press from sender 12345 is
    // not the button's own message.
    button->UserAction(&self, 0, 0, KESTRO_MSG_LBUTTONUP);
    EXPECT_EQ(Geometry(button).w, 60);
    button->UserAction(&other, 0, 0, KESTRO_MSG_LBUTTONDOWN);
    EXPECT_EQ(Geometry(button).w, 60);
    button->UserAction(&self, 0, 0, KESTRO_MSG_LBUTTONDOWN);
    EXPECT_EQ(Geometry(button).w, 58);
    button->UserAction(&self, 0, 0, KESTRO_MSG_LBUTTONUP);
    EXPECT_EQ(Geometry(button).w, 60);
}

TEST_F(UiWidgetTest, NamedAnimationsAreMadeOnceAndRestarted) {
    KESTRO_FRAME* target = view->root->AddFrame(0, "target", 0, 0, 10, 10, 100);
    ASSERT_NE(target, nullptr);
    // The count is taken first so that only the animations this test adds are measured.
    int before = view->root->animations.used;
    EXPECT_EQ(Edit_PlayAlphaAnim("fade", view->root, 200, 0, 0, target, 0), 1);
    // The same name and kind reuses the animation made by the call before, with the new end value
    // 50, so the count rises by one only.
    EXPECT_EQ(Edit_PlayAlphaAnim("fade", view->root, 200, 0, 50, target, 0), 1);
    EXPECT_EQ(view->root->animations.used, before + 1);
    // A name that belongs to another kind is left alone.
    EXPECT_EQ(Edit_PlayMoveAnim("fade", view->root, 200, 0, 5, 5, target, 0, 0), 0);
    EXPECT_EQ(view->root->animations.used, before + 1);
    Edit_StopAnim(view->root, "fade", 1); // jump to the end value
    // Stopping at the end leaves the end alpha, 50% in fixed point: 50 * 65536 / 100 = 32768.
    EXPECT_EQ(target->cxform[0], 50 * 65536 / 100);

    KESTRO_RESIZE_ANIM* grow = Edit_PlayResizeAnim("grow", view->root, 100, 0, 40, 30, target, 0);
    ASSERT_NE(grow, nullptr);
    // A resize by an existing name returns the same object rather than a new one.
    EXPECT_EQ(Edit_PlayResizeAnim("grow", view->root, 100, 0, 40, 30, target, 0), grow);
    Ticks(20);
    EXPECT_EQ(Geometry(target).w, 40);
    EXPECT_EQ(Geometry(target).h, 30);
    EXPECT_EQ(Edit_PlayMoveAnim("slide", view->root, 100, 0, 70, 80, target, 0, 0), 1);
    EXPECT_EQ(Edit_PlayScaleAnim("zoom", view->root, 100, 0, 2, 2, target, 1, 0), 1);
    Ticks(20);
    EXPECT_EQ(Geometry(target).x, 70);
    EXPECT_EQ(Geometry(target).y, 80);
    float sx = 0, sy = 0, sz = 0;
    target->GetScale(sx, sy, sz);
    EXPECT_EQ(sx, 2);
    Edit_StopAnim(view->root, "missing", 1); // nothing happens
}

TEST_F(UiWidgetTest, SmallHelpers) {
    double x = 10, y = 20;
    Ticks(1);
    // Once the view has ticked, the point moves by the work area's place on the canvas, 320 across
    // and 74 down: 10,20 becomes 330,94.
    Edit_TransformPoint(x, y, view->workArea);
    EXPECT_EQ(x, 330);
    EXPECT_EQ(y, 94);
    EXPECT_EQ(Edit_FrameNameIs(view->workArea, "mainresource_edit"), 1);
    EXPECT_EQ(Edit_FrameNameIs(view->workArea, "mainresource"), 0);
    EXPECT_EQ(Edit_FrameNameIs(view->workArea, nullptr), 0);
    EXPECT_EQ(Edit_StrEqual("a", "a"), 1);
    EXPECT_EQ(Edit_StrEqual("a", "b"), 0);
    // Two nulls are not taken as equal.
    EXPECT_EQ(Edit_StrEqual(nullptr, nullptr), 0);
    EXPECT_EQ(Edit_AnsiToWide("abc"), u"abc");
    EXPECT_EQ(Edit_AnsiToWide(nullptr), u"");
}

TEST_F(UiWidgetTest, ReadFloatIgnoresTheUsersLocale) {
    auto* box = AddToRoot<KESTRO_EditBox>("edit", 10, 10, 100, 24);
    ASSERT_NE(box, nullptr);
    Edit_BuildEditBox(box, Menu()->GetEditBoxSkin());
    ASSERT_NE(box->GetSysText(), nullptr);
    // The name is copied, because the string setlocale returns can be overwritten by later calls.
    // The copy restores the numeric locale at the end.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A locale with a decimal comma, where the machine has one.
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // A locale the machine lacks makes setlocale return null, and that locale is skipped.
        if (!std::setlocale(LC_NUMERIC, locale)) continue;
        struct Case {
            const char16_t* text;
            float value;
        };
        // In every locale a comma ends the number, so "3,5" reads 3. A leading space is skipped,
        // and text with no number or an empty box gives 0.
        for (Case c : {Case{u"1.5", 1.5f}, Case{u" -2.25", -2.25f}, Case{u"3,5", 3.0f},
                       Case{u"abc", 0.0f}, Case{u"", 0.0f}}) {
            box->SetText(c.text);
            EXPECT_EQ(Edit_ReadFloat(box), c.value) << locale;
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    // A null box reads as 0.
    EXPECT_EQ(Edit_ReadFloat(nullptr), 0);
}

TEST_F(UiWidgetTest, BuildersGiveControlsTheirParts) {
    // The slider skins stand in for the list's background, block and bar parts.
    void* list = Menu()->GetSliderBgSkin();
    void* block = Menu()->GetSliderBlockSkin();

    auto* listBox = AddToRoot<KESTRO_ListBox>("list", 10, 100, 150, 200);
    ASSERT_NE(listBox, nullptr);
    // With no row skin the hover and selection bars are still made, as the loop below checks.
    Edit_BuildListBox(listBox, list, block, list, nullptr); // no row skin
    EXPECT_TRUE(listBox->bGetSysControl());
    EXPECT_EQ(listBox->itemsDepth, 2);
    EXPECT_EQ(Geometry(listBox).w, 150);
    for (const char* bar : {"_SYS_MOUSEINRECT_", "_SYS_SELRECT_"}) {
        KESTRO_FRAME* f = listBox->GetChildFrame(bar);
        ASSERT_NE(f, nullptr) << bar;
        EXPECT_EQ(Geometry(f).w, 150) << bar; // built 100 wide, then widened with the list
        EXPECT_EQ(Geometry(f).h, 24) << bar;
    }

    auto* combo = AddToRoot<KESTRO_ComboBox>("combo", 200, 100, 150, 24);
    ASSERT_NE(combo, nullptr);
    // With the last argument 1, the combo's edit box has flag 1 set, as the check on
    // GetEditBoxFlags(1) shows.
    Edit_BuildComboBox(combo, Menu()->GetEditBoxSkin(), Menu()->GetDownButtonSkin(), list, block,
                       1);
    EXPECT_TRUE(combo->bGetSysControl());
    EXPECT_EQ(Geometry(combo).w, 150);
    ASSERT_NE(combo->GetEditBox(), nullptr);
    EXPECT_EQ(combo->GetEditBox()->GetEditBoxFlags(1), 1);
    combo->AddString(u"一");
    combo->AddString(u"二");
    EXPECT_EQ(combo->GetCount(), 2);

    auto* slider = AddToRoot<KESTRO_Slider>("slider", 400, 100, 20, 150);
    ASSERT_NE(slider, nullptr);
    // With -1 the builder sizes the block itself, to a fifth of the 150 height: 30. A positive
    // value such as 12 is used as given.
    Edit_BuildSlider(slider, list, block, -1);
    ASSERT_TRUE(slider->bGetSysControl());
    EXPECT_EQ(Geometry(slider->GetBlock()).h, 30); // a fifth of the height
    auto* fixed = AddToRoot<KESTRO_Slider>("slider2", 430, 100, 20, 150);
    Edit_BuildSlider(fixed, list, block, 12);
    EXPECT_EQ(Geometry(fixed->GetBlock()).h, 12);

    auto* text = AddToRoot<KESTRO_TTEXT>("image", 10, 400, 80, 30);
    Edit_SetImage(text, Menu()->GetButtonBackground());
    // Setting the image adds one item and keeps the frame's 80 width.
    EXPECT_EQ(text->items.used, 1);
    EXPECT_EQ(Geometry(text).w, 80);
    Ticks(3); // everything built draws
}

TEST(UiPainter, LinesFollowTheSystemPenRules) {
    constexpr int W = 8, H = 6;
    uint8_t px[W * H * 4] = {};
    CCanvasPainter dc;
    // Rows are W * 4 bytes, at four bytes per pixel.
    dc.Bind(px, W, H, W * 4);
    // Pixels are stored blue, green, red in bytes 0 to 2, and the lambda packs them as 0xRRGGBB. A
    // pen of 0x0000FF, which holds red in its low byte, therefore reads back as 0xFF0000.
    auto at = [&](int x, int y) {
        const uint8_t* p = px + (y * W + x) * 4;
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]; // 0xRRGGBB
    };
    dc.SetPen(0x0000FF, 1); // COLORREF red
    dc.MoveTo(1, 1);
    dc.LineTo(5, 1);
    EXPECT_EQ(at(1, 1), 0xFF0000u);
    EXPECT_EQ(at(4, 1), 0xFF0000u);
    EXPECT_EQ(at(5, 1), 0u); // the end pixel is not drawn
    // The current position moves to the line's end, so the next LineTo starts from 5,1.
    EXPECT_EQ(dc.CurrentX(), 5);

    dc.SetPen(0xFF0000, 1); // blue, off the buffer on both sides
    dc.MoveTo(-3, 4);
    // The line from -3 to 20 is clipped to the buffer, so columns 0 to 7 are all drawn.
    dc.LineTo(20, 4);
    for (int x = 0; x < W; x++) EXPECT_EQ(at(x, 4), 0x0000FFu) << x;

    // The buffer is cleared so that pixels from the lines above do not count.
    std::memset(px, 0, sizeof(px));
    // A 3-wide pen centred on x 3 covers columns 2 to 4, so column 5 stays empty.
    dc.SetPen(0x00FF00, 3); // green, three pixels wide
    dc.MoveTo(3, 0);
    dc.LineTo(3, 3);
    EXPECT_EQ(at(2, 1), 0x00FF00u);
    EXPECT_EQ(at(4, 1), 0x00FF00u);
    EXPECT_EQ(at(5, 1), 0u);
    // Binding null with a zero size leaves the painter with nothing to draw into.
    dc.Bind(nullptr, 0, 0, 0);
    dc.LineTo(0, 0); // nothing bound: nothing drawn, no crash
}
