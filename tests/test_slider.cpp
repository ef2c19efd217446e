// The slider: thumb and position kept consistent, the codes of SetPos and of dragging, page
// scale, and geometry without room to slide.
#include <gtest/gtest.h>

#include <string>

#include "control_fixture.h"
#include "kestro/slider.h"

using ctl::Look;
using ctl::Make;

namespace {

// The fixed-point one of the thumb block's coordinates and scales: a thumb top of 90 * ONE is 90.
constexpr int64_t ONE = 65536;

class SliderTest : public ctl::ControlTest {
protected:
    // Builds the slider at (100, 50), lets one tick run and drains the posts, so each check sees
    // only what follows.
    KESTRO_Slider* New(const kz::Bytes& look) {
        auto* s = Make<KESTRO_Slider>(root, "slider", 100, 50, look);
        Tick();
        root->Take();
        return s;
    }
    // The thumb's top, in ONE units.
    static int64_t ThumbTop(KESTRO_Slider* s) { return s->GetBlock()->y; }
};

} // namespace

TEST_F(SliderTest, SetPosPostsOnlyForANewValue) {
    struct Case {
        const char* name;
        int type;
        float value;
        const char* posts;
        float position;
        int64_t thumbTop;
    };
    // A 200-high track with a 20-high thumb leaves 180 of travel over the range 0 to 100: a
    // position of 50 puts the top at 90 * ONE, and values past either end clamp to 100 (180 * ONE)
    // or 0.
    const Case cases[] = {
        {"current value", 0, 0, "", 0, 0},
        {"new value", 0, 50, "101:slider 101:slider", 50, 90 * ONE},
        {"past the end", 0, 150, "101:slider 101:slider", 100, 180 * ONE},
        {"before the start", 0, -5, "101:slider 101:slider", 0, 0},
        {"thumb not followed", 1, 50, "101:slider", 50, 0},
    };
    kz::Bytes look = Look::Slider();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KESTRO_Slider* s = New(look);
        // A thumb was found in the look.
        ASSERT_EQ(s->bGetSysControl(), 1);
        EXPECT_EQ(s->thumbX, 2);
        s->SetSliderType(c.type);
        s->SetPos(c.value);
        EXPECT_EQ(root->Take(), c.posts);
        EXPECT_FLOAT_EQ(s->GetPos(), c.position);
        EXPECT_EQ(ThumbTop(s), c.thumbTop);
        // Deleting the frame and ticking lets the next case make a new slider under the same name.
        root->DeleteFrame("slider");
        Tick();
    }
}

TEST_F(SliderTest, DraggingPostsInOrderAndClampsAtBothEnds) {
    struct Case {
        int type;
        const char* press;
        const char* move;
        float atTop, atBottom; // positions after dragging past each end
    };
    kz::Bytes look = Look::Slider();
    // The thumb's correction posts 101 before the press and each move post their own.
    for (Case c : {Case{0, "101:slider 101:slider 102:slider", "101:slider 101:slider", 0, 100},
                   Case{1, "101:slider 102:slider", "101:slider", 0, 0}}) {
        SCOPED_TRACE(c.type);
        KESTRO_Slider* s = New(look);
        s->SetSliderType(c.type);
        // (110, 150) is 100 below the slider's top at 50; type 0 jumps to position 50 there, type
        // 1 keeps 0.
        KESTRO_HL_ONLButtonDown(surface, 110, 150);
        EXPECT_EQ(s->IsSlidering(), 1);
        EXPECT_EQ(root->Take(), c.press);
        EXPECT_FLOAT_EQ(s->GetPos(), c.type == 0 ? 50 : 0);

        // Moves above and below the track clamp the position at each end; for type 1 the thumb
        // stays at the top throughout.
        KESTRO_HL_ONMouseMove(surface, 110, -40);
        EXPECT_EQ(root->Take(), c.move);
        EXPECT_FLOAT_EQ(s->GetPos(), c.atTop);
        EXPECT_EQ(ThumbTop(s), 0);
        KESTRO_HL_ONMouseMove(surface, 110, 600);
        EXPECT_EQ(root->Take(), c.move);
        EXPECT_FLOAT_EQ(s->GetPos(), c.atBottom);
        EXPECT_EQ(ThumbTop(s), c.type == 0 ? 180 * ONE : 0);

        // Releasing posts 103, and later moves post nothing since the drag has ended.
        KESTRO_HL_ONLButtonUp(surface, 110, 600);
        EXPECT_EQ(root->Take(), "103:slider");
        KESTRO_HL_ONMouseMove(surface, 110, 100);
        EXPECT_EQ(root->Take(), "");
        root->DeleteFrame("slider");
        Tick();
    }
}

TEST_F(SliderTest, PageScaleSizesTheThumbAndFullPagesCannotBeDragged) {
    KESTRO_Slider* s = New(Look::Slider());
    // At half a page the thumb is stretched to 100 of the 200 track, leaving 100 of travel, so
    // position 100 puts the top at 100 * ONE.
    s->SetPageScale(0.5f);
    EXPECT_EQ(s->GetBlock()->scaleY, 5 * ONE); // 20 px scaled to half of 200
    s->SetPos(100);
    EXPECT_EQ(ThumbTop(s), 100 * ONE);
    // A scale above 1 clamps to 1, the thumb fills the track (scaleY 10), the position drops to 0
    // and a press starts no drag.
    s->SetPageScale(3);
    EXPECT_FLOAT_EQ(s->GetPageScale(), 1);
    EXPECT_EQ(s->GetBlock()->scaleY, 10 * ONE);
    EXPECT_FLOAT_EQ(s->GetPos(), 0); // a full page forces position 0
    Tick();
    root->Take();
    KESTRO_HL_ONLButtonDown(surface, 110, 150);
    EXPECT_EQ(s->IsSlidering(), 0);
    EXPECT_EQ(root->Take(), "");
}

TEST_F(SliderTest, NoRoomToSlideKeepsThePosition) {
    struct Case {
        const char* name;
        int thumbHeight, height;
        float lo, hi;
        float setTo;
        float position; // afterwards
    };
    // Where the track gives no travel or the range is empty, SetPos leaves the position at the low
    // end: 10, 5 and 0 here.
    const Case cases[] = {
        {"thumb as long as the track", 200, 200, 10, 20, 15, 10},
        {"empty range", 20, 200, 5, 5, 7, 5},
        {"track and thumb without length", 0, 0, 0, 100, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KESTRO_Slider* s = New(Look::Slider(c.thumbHeight, c.height));
        s->SetRange(c.lo, c.hi);
        int64_t top = ThumbTop(s);
        s->SetPos(c.setTo);
        EXPECT_FLOAT_EQ(s->GetPos(), c.position);
        if (c.lo == c.hi) {
            EXPECT_EQ(ThumbTop(s), top);
        }
        // Page scale is also set on these geometries, with no result checked.
        s->SetPageScale(0.5f);
        root->DeleteFrame("slider");
        Tick();
    }
    // A thumb without height keeps its scale.
    KESTRO_Slider* flat = New(Look::Slider(0));
    // A thumb of height 0 keeps scaleY at ONE.
    flat->SetPageScale(0.5f);
    EXPECT_EQ(flat->GetBlock()->scaleY, ONE);
}

TEST_F(SliderTest, ThumbMovedByTheHostIsReadAtTheNextTick) {
    KESTRO_Slider* s = New(Look::Slider());
    // The host moves the thumb to y 45; the next tick reads 45 of 180 travel as position 25 and
    // puts x back at 2.
    s->GetBlock()->MoveTo(0, 45, 0);
    Tick();
    EXPECT_FLOAT_EQ(s->GetPos(), 25);
    EXPECT_EQ(s->GetBlock()->x, 2 * ONE); // back at the thumb x
    EXPECT_EQ(root->Take(), "101:slider");
}

TEST_F(SliderTest, ValueIsThePositionTruncatedTowardZero) {
    KESTRO_Slider* s = New(Look::Slider());
    s->SetSliderType(1);
    s->SetRange(-100, 100);
    // -42.7 is read as the 32-bit value -42, truncated towards zero rather than rounded down.
    s->SetPos(-42.7f);
    KESTRO_VARIANT v;
    s->GetFrameValue(&v);
    EXPECT_EQ(v.type, 0);
    EXPECT_EQ(*static_cast<int32_t*>(v.data), -42);
    // Clear releases the data the variant holds.
    v.Clear();
}

TEST_F(SliderTest, WithoutItsThumbItIgnoresEverything) {
    // A look with a track but no thumb frame.
    Look bare(20, 200);
    bare.Frame("_SYS_TRACK_", 0, 0, 20, 200);
    KESTRO_Slider* lame = New(bare.Build());
    EXPECT_EQ(lame->bGetSysControl(), 0);
    lame->SetPos(50);
    lame->SetPageScale(0.5f);
    KESTRO_HL_ONLButtonDown(surface, 110, 150);
    KESTRO_HL_ONMouseMove(surface, 110, 180);
    KESTRO_HL_ONLButtonUp(surface, 110, 180);
    Tick();
    // With no thumb each call is ignored: the position and page scale read 0, no drag starts and
    // nothing is posted.
    EXPECT_FLOAT_EQ(lame->GetPos(), 0);
    EXPECT_FLOAT_EQ(lame->GetPageScale(), 0);
    EXPECT_EQ(lame->IsSlidering(), 0);
    EXPECT_EQ(root->Take(), "");
}
