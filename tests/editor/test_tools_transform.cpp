// The transform tool on a form: grabbing handles, what each handle's drag does, refusals,
// Shift- and Ctrl-drags, snapping, the Delete key with mirrors, and selections that go away.
#include <gtest/gtest.h>

#include <cstring>

#include "base/fixed.h"
#include "core/frame_item.h"
#include "base/geometry.h"
#include "core/sprite_wrappers.h"
#include "render/gitem_bitmap.h"
#include "tools_fixture.h"

namespace {

class TransformToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // 40 x 20, origin (10, 5), turned by 30 degrees and scaled by 1.5.
        box = AddBox("box", 0, 0, 40, 20);
        box->SetOri(FX_Mul(10, 65536), FX_Mul(5, 65536), 0);
        box->MoveTo_Fixed(FX_Mul(90, 65536), FX_Mul(60, 65536), 0);
        box->RotateTo_Fixed(0, 0, FX_Mul(30, 65536));
        box->ScaleTo_Fixed(98304, 98304, 65536);
        Tick();
    }
    KESTRO_FRAME_EDIT* box = nullptr;
};

TEST_F(TransformToolTest, AHandleFourPixelsAwayIsGrabbedAndFiveIsNot) {
    Select(box);
    const struct {
        int dx, dy;
        bool hits;
    } offsets[] = {{4, 0, true},  {-4, 0, true},  {0, 4, true},  {0, -4, true}, {4, -4, true},
                   {5, 0, false}, {-5, 0, false}, {0, 5, false}, {0, -5, false}};
    for (int h = 0; h < 10; h++)
        for (const auto& o : offsets) {
            VX_POINT_INT p = Handle(box, h);
            tool.OnLButtonDown(p.x + o.dx, p.y + o.dy);
            tool.OnLButtonUp(p.x + o.dx, p.y + o.dy);
            if (o.hits)
                EXPECT_EQ(tool.activeHandle, h) << "handle " << h << " at " << o.dx << "," << o.dy;
            else
                EXPECT_NE(tool.activeHandle, h) << "handle " << h << " at " << o.dx << "," << o.dy;
            // A miss may select the frame again by its body; keep it selected either way.
            if (tool.selected != box) Select(box);
        }
}

TEST_F(TransformToolTest, EachHandleChangesWhatItNames) {
    // Every drag is (+6, +4) from the handle point; the container is not turned or scaled, so
    // the movement reaches the frame as it is.
    struct Row {
        int handle;
        double x, y, w, h, rot, sx, sy, oriX, oriY;
    };
    const Row rows[] = {
        {0, 96, 64, 34, 16, 30, 1.5, 1.5, 10, 5}, {1, 90, 64, 46, 16, 30, 1.5, 1.5, 10, 5},
        {2, 90, 60, 46, 24, 30, 1.5, 1.5, 10, 5}, {3, 96, 60, 34, 24, 30, 1.5, 1.5, 10, 5},
        {4, 90, 60, 40, 20, 36, 1.5, 1.5, 10, 5}, {6, 90, 60, 40, 20, 30, 0.6, 1.5, 10, 5},
        {7, 90, 60, 40, 20, 30, 1.8, 1.5, 10, 5}, {8, 90, 60, 40, 20, 30, 1.5, 0.3, 10, 5},
        {9, 90, 60, 40, 20, 30, 1.5, 1.9, 10, 5}, {10, 96, 64, 40, 20, 30, 1.5, 1.5, 10, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("handle " + std::to_string(r.handle));
        box->SetOri(FX_Mul(10, 65536), FX_Mul(5, 65536), 0);
        box->SetFrameSize(40, 20);
        box->MoveTo_Fixed(FX_Mul(90, 65536), FX_Mul(60, 65536), 0);
        box->RotateTo_Fixed(0, 0, FX_Mul(30, 65536));
        box->ScaleTo_Fixed(98304, 98304, 65536);
        Tick();
        Select(box);
        VX_POINT_INT p = r.handle == ET_HANDLE_BODY ? Center(box) : Handle(box, r.handle);
        tool.OnLButtonDown(p.x, p.y);
        ASSERT_EQ(tool.activeHandle, r.handle);
        tool.OnMouseMove(p.x + 6, p.y + 4);
        tool.OnLButtonUp(p.x + 6, p.y + 4);
        Tick();
        EXPECT_NEAR(Units(box->x), r.x, 1e-4);
        EXPECT_NEAR(Units(box->y), r.y, 1e-4);
        EXPECT_NEAR(Units(box->frameRect.right), r.w, 1e-4);
        EXPECT_NEAR(Units(box->frameRect.bottom), r.h, 1e-4);
        EXPECT_NEAR(Units(box->rotZ), r.rot, 1e-4);
        EXPECT_NEAR(Units(box->scaleX), r.sx, 1e-4);
        EXPECT_NEAR(Units(box->scaleY), r.sy, 1e-4);
        EXPECT_EQ(host.panels.back(), "frame box 1");
    }
}

TEST_F(TransformToolTest, TheOriginHandleMovesTheOriginAndLeavesThePicture) {
    Select(box);
    VX_POINT_FIXED before[4];
    std::memcpy(before, box->corners, sizeof(before));
    VX_POINT_INT p = Handle(box, ET_HANDLE_ORIGIN);
    tool.OnLButtonDown(p.x, p.y);
    ASSERT_EQ(tool.activeHandle, ET_HANDLE_ORIGIN);
    tool.OnMouseMove(p.x + 6, p.y + 4);
    tool.OnLButtonUp(p.x + 6, p.y + 4);
    Tick();
    EXPECT_NEAR(Units(box->oriX), 16, 1e-4);
    EXPECT_NEAR(Units(box->oriY), 9, 1e-4);
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(Units(box->corners[i].x), Units(before[i].x), 0.01);
        EXPECT_NEAR(Units(box->corners[i].y), Units(before[i].y), 0.01);
    }
}

TEST_F(TransformToolTest, ACornerDraggedPastTheOppositeCornerKeepsTheLastPositiveSize) {
    Select(box);
    VX_POINT_INT p = Handle(box, 0);
    tool.OnLButtonDown(p.x, p.y);
    ASSERT_EQ(tool.activeHandle, 0);
    tool.OnMouseMove(p.x + 30, p.y + 15); // 10 x 5 left
    tool.OnMouseMove(p.x + 50, p.y + 25); // would be -10 x -5
    tool.OnMouseMove(p.x + 60, p.y + 18); // width still refused; height 5 - (-7) = 12
    tool.OnLButtonUp(p.x + 60, p.y + 18);
    EXPECT_NEAR(Units(box->frameRect.right), 10, 1e-4);
    EXPECT_NEAR(Units(box->frameRect.bottom), 12, 1e-4);
    // The corner stops with its size: the position moved only while the size took the movement.
    EXPECT_NEAR(Units(box->x), 120, 1e-4);
    EXPECT_NEAR(Units(box->y), 68, 1e-4);

    // A scale handle refuses a factor that is not above 0: (10 - 10) / 10 and (10 - 14) / 10.
    Tick();
    for (int dx : {10, 14}) {
        p = Handle(box, 6);
        tool.OnLButtonDown(p.x, p.y);
        ASSERT_EQ(tool.activeHandle, 6);
        tool.OnMouseMove(p.x + dx, p.y);
        tool.OnLButtonUp(p.x + dx, p.y);
        EXPECT_NEAR(Units(box->scaleX), 1.5, 1e-4) << dx;
    }
}

TEST_F(TransformToolTest, ShiftDragMakesOneAnimationObjectAndMovesIt) {
    Select(box);
    VX_POINT_INT p = Center(box);
    const int64_t x0 = box->x, y0 = box->y;
    tool.OnKeyDown(EDIT_VK_SHIFT);
    Drag(p.x, p.y, p.x + 30, p.y + 12, 6);
    tool.OnKeyUp(EDIT_VK_SHIFT);

    ASSERT_EQ(box->AnimationObjectCount(), 1);
    QVXUI_AFRAME_EDIT* object = box->AnimationObjectAt(0);
    EXPECT_STREQ(object->idName, "boxai");
    EXPECT_EQ(tool.selected, object);
    EXPECT_EQ(box->x, x0);
    EXPECT_EQ(box->y, y0);
    EXPECT_NEAR(Units(object->x), Units(x0) + 30, 1e-4);
    EXPECT_NEAR(Units(object->y), Units(y0) + 12, 1e-4);

    // A drag without Shift moves the object and makes nothing.
    p = Center(object);
    Drag(p.x, p.y, p.x + 10, p.y, 3);
    EXPECT_EQ(box->AnimationObjectCount(), 1);
    EXPECT_NEAR(Units(object->x), Units(x0) + 40, 1e-4);
}

TEST_F(TransformToolTest, CtrlDragMakesOneCopyWithAFreeNameAndMovesIt) {
    AddBox("box_0", 200, 120, 10, 10);
    Tick();
    Select(box);
    VX_POINT_INT p = Center(box);
    const int children = Page()->children.used;
    tool.OnKeyDown(EDIT_VK_CONTROL);
    Drag(p.x, p.y, p.x - 20, p.y + 8, 5);
    tool.OnKeyUp(EDIT_VK_CONTROL);

    EXPECT_EQ(Page()->children.used, children + 1);
    KESTRO_FRAME_EDIT* copy = Page()->FindFrame("box_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(tool.selected, copy);
    EXPECT_NEAR(Units(box->x), 90, 1e-4);
    EXPECT_NEAR(Units(copy->x), 70, 1e-4);
    EXPECT_NEAR(Units(copy->y), 68, 1e-4);
}

// Copies land in the INIT page. A Ctrl-drag while another page is on show makes its copy there,
// out of sight: the rest of the drag moves neither the copy nor the frame it started on, and the
// form takes the selection.
TEST_F(TransformToolTest, ACtrlDragOnAnotherPageMovesNoFrameOutOfSight) {
    ASSERT_NE(Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "box", ""), nullptr);
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorInto(form, 1, box);
    ASSERT_NE(mirror, nullptr);
    form->SetCurSubfun(1);
    Tick();
    Select(mirror);
    const int64_t mx = mirror->x, my = mirror->y, bx = box->x, by = box->y;
    VX_POINT_INT p = Center(mirror);
    tool.OnKeyDown(EDIT_VK_CONTROL);
    Drag(p.x, p.y, p.x - 20, p.y + 8, 5);
    tool.OnKeyUp(EDIT_VK_CONTROL);
    Tick();

    KESTRO_FRAME_EDIT* copy = Page()->FindFrame("box_0");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->x, bx);
    EXPECT_EQ(copy->y, by);
    EXPECT_EQ(mirror->x, mx);
    EXPECT_EQ(mirror->y, my);
    EXPECT_EQ(box->x, bx);
    EXPECT_EQ(tool.selected, form);
}

TEST_F(TransformToolTest, SnappingTakesASiblingsPlaceWithinSixPixels) {
    host.snap = true;
    KESTRO_FRAME_EDIT* other = AddBox("other", 150, 110, 10, 10);
    Tick();
    const struct {
        int dx, dy;
        double x, y;
    } rows[] = {
        {54, 44, 150, 110}, // 144, 104: 6 off each way, both taken
        {66, 56, 150, 110}, // 156, 116
        {53, 44, 143, 110}, // 7 off in x: kept
        {54, 57, 150, 117}, // 7 off in y: kept
        {2, 3, 92, 63},     // near its own old place: no sibling, no jump
    };
    for (const auto& r : rows) {
        box->MoveTo_Fixed(FX_Mul(90, 65536), FX_Mul(60, 65536), 0);
        Tick();
        Select(box);
        VX_POINT_INT p = Center(box);
        Drag(p.x, p.y, p.x + r.dx, p.y + r.dy);
        EXPECT_NEAR(Units(box->x), r.x, 1e-4) << r.dx << "," << r.dy;
        EXPECT_NEAR(Units(box->y), r.y, 1e-4) << r.dx << "," << r.dy;
    }
    EXPECT_NEAR(Units(other->x), 150, 1e-4);
}

TEST_F(TransformToolTest, MovementsGoThroughTheContainersZoom) {
    root->ScaleTo_Fixed(131072, 131072, 65536); // the work area's zoom of 2
    Tick();
    Select(box);
    VX_POINT_INT p = Center(box);
    Drag(p.x, p.y, p.x + 20, p.y - 10);
    EXPECT_NEAR(Units(box->x), 100, 1e-4);
    EXPECT_NEAR(Units(box->y), 55, 1e-4);

    // Corner handles too; the scale handles take the movement as it is.
    p = Handle(box, 2);
    Drag(p.x, p.y, p.x + 8, p.y + 4);
    EXPECT_NEAR(Units(box->frameRect.right), 44, 1e-4);
    EXPECT_NEAR(Units(box->frameRect.bottom), 22, 1e-4);
    p = Handle(box, 7);
    Drag(p.x, p.y, p.x + 6, p.y);
    EXPECT_NEAR(Units(box->scaleX), 1.5 * 40 / 34, 1e-4);
}

TEST_F(TransformToolTest, PressesOutsideTheWorkAreaAreIgnored) {
    host.workArea = VX_RECT_INT(100, 20, 240, 160);
    tool.OnLButtonDown(95, 62);
    EXPECT_EQ(tool.selected, nullptr);
    EXPECT_EQ(tool.dragging, 0);
}

TEST_F(TransformToolTest, DeleteWithMirrorsAsksAndCancelKeepsEverything) {
    CBFRAME_EDIT_SUBFUN* page = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "box", "");
    ASSERT_NE(page, nullptr);
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorFrameToSubfun(form, 1, box);
    ASSERT_NE(mirror, nullptr);
    Select(box);

    host.answers.push_back(EDIT_IDCANCEL);
    tool.OnKeyDown(EDIT_VK_DELETE);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "此FRAME在其他SUBFUN里有镜像,确定删除?");
    Tick();
    EXPECT_EQ(Page()->FindFrame("box"), box);
    EXPECT_EQ(page->FindFrame("box"), mirror);
    EXPECT_EQ(tool.selected, box);

    host.answers.push_back(EDIT_IDOK);
    tool.OnKeyDown(EDIT_VK_DELETE);
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(tool.selected, nullptr);
    Tick();
    form->SetCurSubfun(1);
    Tick();
    EXPECT_EQ(Page()->FindFrame("box"), nullptr);
    EXPECT_EQ(page->FindFrame("box"), nullptr);
}

TEST_F(TransformToolTest, DeletingAMirrorAsksNothingAndKeepsItsSource) {
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "box", "");
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorFrameToSubfun(form, 1, box);
    ASSERT_NE(mirror, nullptr);
    form->SetCurSubfun(1);
    Tick();
    Select(mirror);
    tool.OnKeyDown(EDIT_VK_DELETE);
    EXPECT_TRUE(host.messages.empty());
    Tick();
    EXPECT_EQ(Page(1)->FindFrame("box"), nullptr);
    EXPECT_EQ(Page(0)->FindFrame("box"), box);
    EXPECT_NE(box->control, nullptr);
}

TEST_F(TransformToolTest, DeleteRemovesAnAnimationObjectOrAFrameItem) {
    QVXUI_AFRAME_EDIT* object = Edit_CreateAnimationObject(box);
    ASSERT_NE(object, nullptr);
    object->MoveTo_Fixed(FX_Mul(30, 65536), FX_Mul(120, 65536), 0);
    Tick();
    Select(object);
    tool.OnKeyDown(EDIT_VK_DELETE);
    EXPECT_EQ(tool.selected, nullptr);
    Tick();
    EXPECT_EQ(box->AnimationObjectCount(), 0);
    EXPECT_EQ(Page()->FindFrame("box"), box);

    // A frame item of a frame whose items are edited.
    auto* picture = new QVX_Graphics_BMPAItem;
    picture->CreatePixels(8, 8);
    form->AddGraphicsItem(picture);
    ASSERT_NE(box->AddFrameItem(picture, nullptr, 2, 2, 0, 1, 1, 1), nullptr);
    box->editSkin = 1;
    box->SetIsTransform(1);
    Tick();
    KESTRO_FRAME_ITEM* item = box->control->GetFrameItemByIndex(0);
    ASSERT_NE(item, nullptr);
    VX_POINT_FIXED q[4];
    VX_RECT_FIXED r;
    r.right = r.bottom = FX_Mul(8, 65536);
    KESTRO_TransformRectCorners(item->matrix, r, q);
    tool.OnLButtonDown(int(((q[0].x + q[2].x) / 2) >> 16), int(((q[0].y + q[2].y) / 2) >> 16));
    tool.OnLButtonUp(0, 0);
    ASSERT_EQ(tool.selectedItem, item);
    EXPECT_EQ(host.panels.back(), "item");
    tool.OnKeyDown(EDIT_VK_DELETE);
    EXPECT_EQ(box->control->items.used, 0);
    EXPECT_EQ(tool.selectedItem, nullptr);
}

TEST_F(TransformToolTest, AFrameItemMovesScalesAndTurnsByItsHandles) {
    auto* picture = new QVX_Graphics_BMPAItem;
    picture->CreatePixels(8, 8);
    form->AddGraphicsItem(picture);
    KESTRO_FRAME_ITEM* item = box->AddFrameItem(picture, nullptr, 2, 2, 0, 1, 1, 1);
    ASSERT_NE(item, nullptr);
    box->editSkin = 1;
    box->SetIsTransform(1);
    Tick();
    auto itemHandle = [&](int i) {
        VX_POINT_FIXED p[5];
        ET_ItemHandlePoints(item->matrix, FX_Mul(8, 65536), FX_Mul(8, 65536), p);
        return VX_POINT_INT{int(p[i].x >> 16), int(p[i].y >> 16)};
    };
    VX_POINT_INT c = itemHandle(0), d = itemHandle(2);
    Drag((c.x + d.x) / 2, (c.y + d.y) / 2, (c.x + d.x) / 2 + 5, (c.y + d.y) / 2 + 3);
    ASSERT_EQ(tool.selectedItem, item);
    EXPECT_NEAR(Units(item->x), 7, 1e-4);
    EXPECT_NEAR(Units(item->y), 5, 1e-4);

    VX_POINT_INT p = itemHandle(2);
    Drag(p.x, p.y, p.x + 4, p.y + 8);
    EXPECT_NEAR(Units(item->scaleX), 1.5, 1e-4);
    EXPECT_NEAR(Units(item->scaleY), 2.0, 1e-4);

    // Corner 0 past the opposite corner: the scale and the place stay.
    p = itemHandle(0);
    Drag(p.x, p.y, p.x + 10, p.y + 9);
    EXPECT_NEAR(Units(item->scaleX), 1.5, 1e-4);
    EXPECT_NEAR(Units(item->scaleY), 2.0, 1e-4);
    EXPECT_NEAR(Units(item->x), 7, 1e-4);

    p = itemHandle(ET_HANDLE_ROTATE);
    Drag(p.x, p.y, p.x + 6, p.y);
    EXPECT_NEAR(Units(item->angle), 6, 1e-4);
    EXPECT_EQ(host.panels.back(), "item");
}

TEST_F(TransformToolTest, FormsAreNotDeletedByTheKey) {
    tool.OnLButtonDown(20, 150 - 5);
    tool.OnLButtonUp(20, 150 - 5);
    ASSERT_EQ(tool.selected, form);
    tool.OnKeyDown(EDIT_VK_DELETE);
    Tick();
    EXPECT_EQ(tool.selected, form);
    EXPECT_EQ(root->GetChildFrame("form"), form);
}

// A selection whose frame goes elsewhere (a dialog, a page deletion, clearing the forms) is
// dropped before it is drawn or moved; under the sanitizers a stale pointer would be reported.
TEST_F(TransformToolTest, ASelectionDeletedElsewhereIsNeverDrawnOrMoved) {
    Select(box);
    tool.OnLButtonDown(Handle(box, 2).x, Handle(box, 2).y);
    box->Die();
    Tick(); // the page removes it; the tool draws nothing of it
    EXPECT_EQ(Page()->FindFrame("box"), nullptr);
    tool.OnMouseMove(200, 150);
    tool.changed = 1;
    Tick();
    EXPECT_EQ(tool.selected, nullptr);

    // The whole form goes while one of its frames is selected.
    KESTRO_FRAME_EDIT* other = AddBox("other", 20, 20, 30, 30);
    Tick();
    Select(other);
    form->Die();
    Tick();
    tool.OnKeyDown(EDIT_VK_DELETE);
    tool.OnMouseMove(10, 10);
    tool.DrawOverlay();
    EXPECT_EQ(tool.selected, nullptr);
}

// The form turning to another page in the middle of a drag: the rest of the drag changes nothing
// of the page left behind, and the form, still on show, takes the selection. What the page on
// show holds stays selected: the form itself, and a frame of that page when a page before it
// goes.
TEST_F(TransformToolTest, ADragEndsWithThePageItChanges) {
    ASSERT_NE(Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_SELF, "", ""), nullptr);
    auto* picture = new QVX_Graphics_BMPAItem;
    picture->CreatePixels(8, 8);
    form->AddGraphicsItem(picture);
    KESTRO_FRAME_ITEM* item = box->AddFrameItem(picture, nullptr, 2, 2, 0, 1, 1, 1);
    ASSERT_NE(item, nullptr);
    const struct {
        const char* what;
        bool item; // the frame item by its body, else the frame by its corner 2
    } cases[] = {{"frame", false}, {"frame item", true}};
    for (const auto& c : cases) {
        form->SetCurSubfun(0);
        box->editSkin = c.item;
        box->SetIsTransform(1);
        Tick();
        VX_POINT_INT p;
        if (c.item) {
            VX_POINT_FIXED q[5];
            ET_ItemHandlePoints(item->matrix, FX_Mul(8, 65536), FX_Mul(8, 65536), q);
            p = {int(((q[0].x + q[2].x) / 2) >> 16), int(((q[0].y + q[2].y) / 2) >> 16)};
        } else {
            Select(box);
            p = Handle(box, 2);
        }
        tool.OnLButtonDown(p.x, p.y);
        ASSERT_EQ(tool.selectedItem, c.item ? item : nullptr) << c.what;
        tool.OnMouseMove(p.x + 6, p.y + 4);
        const int64_t w = box->frameRect.right, h = box->frameRect.bottom;
        const int64_t ix = item->x, iy = item->y, fx = form->x, fy = form->y;
        ASSERT_TRUE(c.item ? ix != FX_Mul(2, 65536) : w != FX_Mul(40, 65536)) << c.what;

        form->SetCurSubfun(1);
        tool.OnMouseMove(p.x + 20, p.y + 14);
        tool.OnLButtonUp(p.x + 20, p.y + 14);
        Tick();
        EXPECT_EQ(box->frameRect.right, w) << c.what;
        EXPECT_EQ(box->frameRect.bottom, h) << c.what;
        EXPECT_EQ(item->x, ix) << c.what;
        EXPECT_EQ(item->y, iy) << c.what;
        EXPECT_EQ(form->x, fx) << c.what;
        EXPECT_EQ(form->y, fy) << c.what;
        EXPECT_EQ(tool.selected, form) << c.what;
        EXPECT_EQ(tool.selectedItem, nullptr) << c.what;
    }

    form->SetCurSubfun(0);
    Tick();
    EXPECT_EQ(tool.selected, form);
    ASSERT_NE(Edit_AddMessageSubfun(form, 2, EDIT_SOURCE_SELF, "", ""), nullptr);
    KESTRO_FRAME_EDIT* late = AddBox("late", 20, 20, 30, 30, 2);
    form->SetCurSubfun(2);
    Tick();
    Select(late);
    ASSERT_TRUE(form->DeleteSubfun(1));
    Tick();
    EXPECT_EQ(form->curPage, 1);
    EXPECT_EQ(tool.selected, late);
}

TEST_F(TransformToolTest, ForgetDropsASelectionUnderTheFrameThatGoes) {
    Select(box);
    tool.Forget(static_cast<KESTRO_FRAME*>(Page()));
    EXPECT_EQ(tool.selected, nullptr);
    Select(box);
    tool.Forget(static_cast<KESTRO_FRAME*>(AddBox("x", 0, 0, 5, 5)));
    EXPECT_EQ(tool.selected, box);
}

TEST_F(TransformToolTest, ADragOnTheFormMovesScalesAndTurnsIt) {
    // Press on the form away from its frame: the form is selected and moves.
    tool.OnLButtonDown(30, 140);
    ASSERT_EQ(tool.selected, form);
    tool.OnMouseMove(40, 135);
    tool.OnLButtonUp(40, 135);
    Tick();
    EXPECT_NEAR(Units(form->x), 20, 1e-4);
    EXPECT_NEAR(Units(form->y), 5, 1e-4);

    VX_POINT_INT p = Handle(form, 9); // scale y about the origin (0, 0)
    Drag(p.x, p.y, p.x, p.y - 14);
    EXPECT_NEAR(Units(form->scaleY), 126.0 / 140, 1e-4);
    p = Handle(form, ET_HANDLE_ROTATE);
    Drag(p.x, p.y, p.x + 15, p.y + 3);
    EXPECT_NEAR(Units(form->rotZ), 15, 1e-4);
}

TEST_F(TransformToolTest, DirtyRectanglesAccumulateAndPostGrownByOne) {
    tool.AddDirtyRect(10, 10, 10, 30); // no width: ignored
    EXPECT_EQ(tool.overlayRestart, 1);
    tool.AddDirtyRect(20, 30, 40, 50);
    tool.AddDirtyRect(5, 35, 25, 60);
    EXPECT_EQ(tool.overlay.left, 5);
    EXPECT_EQ(tool.overlay.top, 30);
    EXPECT_EQ(tool.overlay.right, 40);
    EXPECT_EQ(tool.overlay.bottom, 60);

    surface.SetDirty(0);
    tool.AddDirtyRect(-20, 150, 10, 170);
    tool.PostDirtyRect(&surface);
    EXPECT_EQ(surface.dirtyLeft, 0); // (-21, 29, 41, 171) clipped to the surface
    EXPECT_EQ(surface.dirtyTop, 29);
    EXPECT_EQ(surface.dirtyRight, 41);
    EXPECT_EQ(surface.dirtyBottom, H);
    EXPECT_EQ(tool.overlay.right - tool.overlay.left, 0);
}

} // namespace
