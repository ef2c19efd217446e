// The add-transition tool: the rectangles of a state's parts, outlined on the canvas at the
// form's place with a 3-pixel green pen, and nothing once the state is gone.
#include <gtest/gtest.h>

#include "editor/model/add_transity_et.h"
#include "kestro/transity.h"
#include "tools_fixture.h"

namespace {

bool Green(const uint8_t* px) {
    return px[0] == 0 && px[1] == 255 && px[2] == 0;
}

class TransityToolTest : public ToolTest {
protected:
    const uint8_t* Px(int x, int y) const { return surface.pixels + (size_t(y) * W + x) * 4; }
    int GreenCount() const {
        int n = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) n += Green(Px(x, y));
        return n;
    }
};

TEST_F(TransityToolTest, OutlinesTheStatesPartsAtTheFormsPlace) {
    auto* transition = new KESTRO_TRANSITY_ANIM(form);
    form->AddAnimation(transition);
    CMgrSprite* state = transition->BeginState("open");
    auto* part = new KESTRO_TRANSITY_PART;
    part->left = 20;
    part->top = 30;
    part->right = 80;
    part->bottom = 60;
    part->SetName("box");
    state->list.AddSprite(100, part);
    transition->CommitState();
    Tick();

    CAddTransityET addTool(&surface, 500, form, state);
    addTool.DrawOverlay();
    // The form lies at (10, 10): the outline runs through (30, 40) - (90, 70), three pixels wide.
    for (int d = -1; d <= 1; d++) {
        EXPECT_TRUE(Green(Px(60, 40 + d))) << d; // top edge
        EXPECT_TRUE(Green(Px(30 + d, 55))) << d; // left edge
        EXPECT_TRUE(Green(Px(90 + d, 55))) << d; // right edge
        EXPECT_TRUE(Green(Px(60, 70 + d))) << d; // bottom edge
    }
    EXPECT_FALSE(Green(Px(60, 55)));
    EXPECT_FALSE(Green(Px(60, 37)));

    // The state deleted in the dialog: nothing is drawn from it.
    surface.SetAllDirty();
    surface.ClearRect(255, 255, 255, 255);
    transition->DeleteState(0);
    addTool.DrawOverlay();
    EXPECT_EQ(GreenCount(), 0);
}

} // namespace
