// How far a typed size or place may reach: every corner within 2^30 canvas pixels of the edit
// container's origin at the largest zoom (just below 2), through the transforms of the forms
// that hold the frame, the frames a form's place carries, and every frame that shows a frame's
// control at its size.
#include <functional>

#include "editor/model/edit_reach.h"
#include "tests/editor/model_fixture.h"

namespace {

using model::ONE;

// In the container's own pixels (the form of the fixture lies at its origin).
constexpr int64_t kReach = EDIT_REACH / EDIT_ZOOM_LIMIT;

struct ModelReach : model::ModelForm {
    // The frame's placement with one value changed, in whole pixels.
    static EDIT_PLACEMENT With(KESTRO_FRAME* f, int64_t EDIT_PLACEMENT::*field, int64_t pixels) {
        EDIT_PLACEMENT p = Edit_PlacementOf(f);
        p.*field = pixels * ONE;
        return p;
    }
};

TEST_F(ModelReach, CornersStopAtTheReachThroughEveryTransform) {
    KESTRO_FRAME_EDIT* box = frames[1];    // 25 x 15 at (40, 20)
    KESTRO_FRAME_EDIT* button = frames[2]; // 25 x 15 at (70, 20), shown in page 1 and by objects
    // Two objects show the button's control: one at (150, 90), one at (70, 20) at twice its
    // size turned 45 degrees, whose corner (w, 0) lies 70 + w sqrt 2 across.
    ASSERT_EQ(plainObject->control, button->control);
    ASSERT_EQ(fromToObject->control, button->control);
    KESTRO_FRAME_EDIT* far = ownPage->AddFrame(0, 0, "far", 1000, 0, 10, 10, 100, nullptr, 0);
    ASSERT_TRUE(far);
    using P = EDIT_PLACEMENT;
    struct Case {
        const char* what;
        std::function<bool()> fits;
        bool expected;
    };
    const Case cases[] = {
        {"a place at the reach", [&] { return Edit_FrameFits(box, With(box, &P::x, kReach - 25)); },
         true},
        {"a place past it", [&] { return Edit_FrameFits(box, With(box, &P::x, kReach - 24)); },
         false},
        {"a place to the left", [&] { return Edit_FrameFits(box, With(box, &P::x, -kReach - 1)); },
         false},
        {"a size at the reach", [&] { return Edit_FrameFits(box, With(box, &P::h, kReach - 20)); },
         true},
        {"a size past it", [&] { return Edit_FrameFits(box, With(box, &P::h, kReach - 19)); },
         false},
        {"in a form scaled twice",
         [&] {
             form->ScaleTo(2, 2, 1);
             const bool fits = Edit_FrameFits(box, With(box, &P::x, kReach / 2 - 24));
             form->ScaleTo(1, 1, 1);
             return fits;
         },
         false},
        {"a form carries the frames of its pages along",
         [&] { return Edit_FrameFits(form, With(form, &P::x, kReach - 1010)); }, true},
        {"a form's frame carried past the reach",
         [&] { return Edit_FrameFits(form, With(form, &P::x, kReach - 1009)); }, false},
        {"a size its objects hold",
         [&] { return Edit_FrameFits(button, With(button, &P::w, 300000000)); }, true},
        {"a size the turned object cannot hold",
         [&] { return Edit_FrameFits(button, With(button, &P::w, 400000000)); }, false},
        {"the same size on a frame of its own",
         [&] { return Edit_PlacementFits(init, With(button, &P::w, 400000000)); }, true},
        {"an item of the frame at the reach",
         [&] {
             return Edit_ItemFits(box->control, (kReach - 50) * ONE, 0, 0, ONE, ONE, 10 * ONE,
                                  10 * ONE);
         },
         true},
        {"an item past it",
         [&] {
             return Edit_ItemFits(box->control, (kReach - 49) * ONE, 0, 0, ONE, ONE, 10 * ONE,
                                  10 * ONE);
         },
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fits(), c.expected) << c.what;
}

} // namespace
