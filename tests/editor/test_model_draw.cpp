// The overlay of editable frames: the outlines and link lines of editable
// frames cut at the work area's edges, and double-click editing.
#include <vector>

#include "core/mouse_action.h"
#include "kestro/api.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "model_fixture.h"

namespace model {
namespace {

using Draw = ModelForm;

// Frame "frame" (kind 0) sits at (10, 20), 25 x 15: its outline runs along those edges.
TEST_F(Draw, OutlinesLandOnTheFrameEdges) {
    PrepareAndDraw();
    EXPECT_EQ(Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(34, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(35, 34), 0xFF0000u);
    EXPECT_EQ(Pixel(10, 34), 0xFF0000u);
    EXPECT_EQ(Pixel(20, 27), 0u); // inside stays as it was
}

TEST_F(Draw, NoOutlinesWhileBordersAreOff) {
    host.borders = false;
    PrepareAndDraw();
    EXPECT_EQ(Pixel(10, 20), 0u);
    EXPECT_EQ(Pixel(34, 20), 0u);
}

// In page 1 the mirror of "button" (at 70, 20) links its animation objects with red lines and
// the objects draw blue outlines.
TEST_F(Draw, AnimationObjectsAreOutlinedInBlueAndLinkedInRed) {
    form->SetCurSubfun(1);
    PrepareAndDraw();
    // plainObject sits at (150, 90): a blue outline from there.
    EXPECT_EQ(Pixel(160, 90), 0x0000FFu);
    EXPECT_EQ(Pixel(150, 96), 0x0000FFu);
    // The link from (150, 90) to the frame's origin (70, 20): a red line between them.
    EXPECT_EQ(Pixel(110, 55), 0xFF0000u);
    EXPECT_EQ(Pixel(70, 20), 0xFF0000u); // the mirror's own outline corner
}

TEST_F(Draw, LinkLinesAreKeptRightOfAndBelowTheWorkAreaEdges) {
    // An object left of the work area's left edge and above its top.
    plainObject->MoveTo_Fixed(2 * ONE, 3 * ONE, 0);
    host.workArea = VX_RECT_INT(40, 10, 390, 290);
    form->SetCurSubfun(1);
    PrepareAndDraw();
    // The link from (2, 3) to (70, 20) is cut where it crosses x = 41 and keeps to its own line
    // there, at (41, 13), not moved onto the edges at (41, 11); nothing is drawn left of x = 41.
    EXPECT_EQ(Pixel(41, 13), 0xFF0000u);
    EXPECT_EQ(Pixel(41, 11), 0u);
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x <= 40; x++) ASSERT_EQ(Pixel(x, y), 0u) << x << "," << y;
}

TEST_F(Draw, AFrozenFrameDrawsOnlyItsOutline) {
    form->SetCurSubfun(1);
    buttonMirror->SetFreeze(1);
    PrepareAndDraw();
    EXPECT_EQ(Pixel(70, 20), 0xFF0000u); // outline
    EXPECT_EQ(Pixel(110, 55), 0u);       // no links
    EXPECT_EQ(Pixel(150, 90), 0u);       // no object outlines
}

TEST_F(Draw, DoubleClickOpensTheObjectBeforeTheFrame) {
    form->SetCurSubfun(1);
    PrepareAndDraw();
    QVXUI_AFRAME_EDIT* opened = nullptr;
    host.onAnimationObject = [&](QVXUI_AFRAME_EDIT* o) {
        opened = o;
        return EDIT_IDOK;
    };
    EXPECT_EQ(form->OnEdit(152, 92), 1);
    EXPECT_EQ(opened, plainObject);
    EXPECT_EQ(host.dialogs, std::vector<std::string>{"139"});

    KESTRO_FRAME_EDIT* framed = nullptr;
    host.onFrame = [&](KESTRO_FRAME_EDIT* f, uint32_t*, uint32_t* frozen) {
        framed = f;
        *frozen = 1;
        return EDIT_IDOK;
    };
    // (72, 22) lies in the mirror of "button" but in none of its objects at this page.
    plainObject->MoveTo_Fixed(300 * ONE, 250 * ONE, 0);
    fromToObject->MoveTo_Fixed(300 * ONE, 250 * ONE, 0);
    PrepareAndDraw();
    EXPECT_EQ(form->OnEdit(72, 22), 1);
    EXPECT_EQ(framed, buttonMirror);
    EXPECT_EQ(buttonMirror->frozen, 1u);
    EXPECT_EQ(host.toolResets, 1);

    host.onForm = [](KESTRO_BFRAME_EDIT*, uint32_t*, uint32_t*) { return EDIT_IDCANCEL; };
    EXPECT_EQ(form->OnEdit(5, 290), 1); // the form itself
    EXPECT_EQ(host.dialogs.back(), "137");
    EXPECT_EQ(form->OnEdit(kWidth + 50, 10), 0);
}

} // namespace
} // namespace model

namespace model {
namespace {

using Input = ModelForm;

// Typing into a text frame while it is designed: text goes in, keys edit at the caret.
TEST_F(Input, TextFramesTakeTypedTextAndEditingKeys) {
    KESTRO_Init(); // the text engines
    KESTRO_FRAME_EDIT* text = frames[2];
    text->TextChild()->SetFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
    KESTRO_IMEINFO_SOURCE typed;
    typed.text = u"abc";
    text->GetInfoFromSender(&typed);
    struct Step {
        int key;
        const char16_t* after;
    };
    // The caret stays at the end: deleting after it removes nothing.
    const Step steps[] = {{8, u"ab"}, {46, u"ab"}, {38, u"ab"}, {8, u"a"}, {8, u""}};
    for (const Step& s : steps) {
        KESTRO_KEYBOARDINFO_SOURCE key;
        key.key = s.key;
        text->GetInfoFromSender(&key);
        const char16_t* now = text->TextChild()->GetText();
        EXPECT_EQ(std::u16string(now ? now : u""), s.after) << s.key;
    }
    // Other kinds take nothing.
    frames[0]->GetInfoFromSender(&typed);
    EXPECT_EQ(frames[0]->control->children.used, 0);
    KESTRO_Release();
}

// A control shared by a frame and its animation objects advances once per tick, and the
// objects take no pointer input.
TEST_F(Input, ASharedControlIsUpdatedOncePerTick) {
    struct Counting : KESTRO_BFRAME {
        int updates = 0;
        void Update() override {
            updates++;
            KESTRO_BFRAME::Update();
        }
    };
    auto* control = new Counting;
    KESTRO_FRAME_EDIT* f = init->AddFrame(1, 0, "counted", 300, 10, 20, 20, 100, control, 0);
    ASSERT_NE(f, nullptr);
    QVXUI_AFRAME_EDIT* a = Edit_CreateAnimationObject(f);
    Edit_CreateAnimationObject(f);
    form->Update();
    EXPECT_EQ(control->updates, 1);
    PrepareAndDraw();
    EXPECT_EQ(a->OnLButtonDown(305, 15, 1), 0);
}

// Only the current page takes the pointer.
TEST_F(Input, PressesReachOnlyTheCurrentPage) {
    PrepareAndDraw();
    EXPECT_EQ(form->OnLButtonDown(72, 22, 1), 1);
    EXPECT_EQ(init->mouseAction->leftDownHit, frames[2]); // "button", in page 0
    init->mouseAction->leftDownHit = nullptr;
    form->SetCurSubfun(2); // holds only "late", at (200, 200)
    PrepareAndDraw();
    form->OnLButtonDown(72, 22, 1);
    EXPECT_EQ(init->mouseAction->leftDownHit, nullptr);
    form->OnLButtonDown(210, 210, 1);
    EXPECT_EQ(ownPage->mouseAction->leftDownHit, late);
    form->OnLButtonUP(210, 210, 1);
    form->OnMouseMove(5, 5, 1);
}

} // namespace
} // namespace model
