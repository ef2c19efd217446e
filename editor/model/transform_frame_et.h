// CTransformFrame_ET: the tool that selects, moves, resizes, scales and rotates the frames,
// forms, animation objects and frame items of the forms being designed, makes animation objects
// (Shift-drag) and copies (Ctrl-drag), and deletes with the Delete key.
//
// Handles of a selected frame lie on its own rectangle (0, 0)-(w, h), carried to the surface by
// the frame's world matrix: 0-3 the corners (0, 0), (w, 0), (w, h), (0, h); 4 the rotate handle,
// 10 pixels beyond corner 1 along the top edge; 5 the origin; 6-9 the middles of the left, right,
// top and bottom edges; 10 the whole frame. A frame item has handles 0-4 and 10 on its source
// size and its own matrix.
#pragma once

#include <cstdint>

#include "editor/model/et_uiedit.h"
#include "kestro/types.h"

class KESTRO_FRAME_EDIT;
class KESTRO_BFRAME_EDIT;
class CBFRAME_EDIT_SUBFUN;
class QVXUI_AFRAME_EDIT;
class QVX_MATRIX_FIXED;

constexpr int ET_HANDLE_COUNT = 11;
constexpr int ET_HANDLE_ROTATE = 4;
constexpr int ET_HANDLE_ORIGIN = 5;
constexpr int ET_HANDLE_BODY = 10;
// A point hits a handle strictly inside the handle point +- this many pixels.
constexpr int ET_HANDLE_REACH = 5;
// A frame's origin is offered (marked, and taken by a press) only where its box keeps clear of
// the boxes of the other handles: each of their points this many pixels or more away in x or in
// y. A press is then never in two boxes, and a frame too small for that keeps its middle for
// moving the frame.
constexpr int ET_ORIGIN_CLEARANCE = 2 * ET_HANDLE_REACH;
// A dragged frame takes a sibling's x or y closer than this many pixels.
constexpr int ET_SNAP_DISTANCE = 7;

// Handle points in surface 16.16. A frame's ten (0-9) from its world matrix, size and origin.
void ET_FrameHandlePoints(const QVX_MATRIX_FIXED& world, int64_t w, int64_t h, int64_t oriX,
                          int64_t oriY, VX_POINT_FIXED out[10]);
// An item's five (0-4) from its matrix and source size.
void ET_ItemHandlePoints(const QVX_MATRIX_FIXED& m, int64_t w, int64_t h, VX_POINT_FIXED out[5]);
// Whole surface pixels of a 16.16 coordinate; one far beyond any canvas is held at 2^30, where
// boxes and sums around it cannot overflow.
int32_t ET_Pixel(int64_t v);
// The handle box of a point: whole pixels, reach on every side.
VX_RECT_INT ET_HandleBox(const VX_POINT_FIXED& p);
// The first of count handles whose box holds (x, y) strictly inside; -1 for none.
int ET_HitHandle(const VX_POINT_FIXED* points, int count, int x, int y);
// Whether the origin (point 5 of a frame's ten) keeps clear of the other handles' boxes.
bool ET_OriginClear(const VX_POINT_FIXED points[10]);
// The handle of a frame that a press at (x, y) takes: the red handles 0-4 and 6-9 first, in that
// order, then the origin when it is offered; -1 for none.
int ET_HitFrameHandle(const VX_POINT_FIXED points[10], bool originOffered, int x, int y);

class CTransformFrame_ET : public CET_UIEDIT {
public:
    int64_t pressPosX = 0, pressPosY = 0;      // the selection's position at the press, 16.16
    KESTRO_FRAME_ITEM* selectedItem = nullptr; // not owned
    int handleCount = ET_HANDLE_COUNT;
    int activeHandle = -1;
    int dragging = 0;
    int lastX = 0, lastY = 0;
    int pressX = 0, pressY = 0;
    int shiftHeld = 0, ctrlHeld = 0;
    KESTRO_FRAME_EDIT* dragCopy = nullptr;      // made by this drag
    QVXUI_AFRAME_EDIT* dragAnimation = nullptr; // made by this drag
    VX_RECT_INT overlay;                        // accumulated area of the overlay
    int overlayRestart = 1;
    KESTRO_FRAME_EDIT* selected = nullptr;      // a frame, a form or an animation object
    KESTRO_BFRAME_EDIT* selectedForm = nullptr; // the form that holds the selection
    // The page that form showed when the selection was made; only compared, never followed.
    const CBFRAME_EDIT_SUBFUN* shownPage = nullptr;
    // This drag asked for its animation object or copy (once, even when none was made).
    int animationAsked = 0, copyAsked = 0;

    explicit CTransformFrame_ET(QVX_Graphics* device = nullptr);

    void Attach(KESTRO_BFRAME* target) override;
    void Reset() override;
    void DrawOverlay() override;
    void OnKeyUp(int key) override;
    void OnKeyDown(int key) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void Forget(KESTRO_FRAME* frame) override;
    void Forget(KESTRO_FRAME_ITEM* item) override;

    // The per-tick step, before the frames are drawn: when something changed, posts what the
    // overlay covered and what it covers now, and starts accumulating the latter.
    void UpdateOverlay(QVX_Graphics* device) override;
    void LeaveOverlay() override;
    void AddDirtyRect(int left, int top, int right, int bottom);
    void PostDirtyRect(QVX_Graphics* device);

    // Drops a selection whose frame or item no longer lives under the attached container; when
    // its form shows another page than the one it was made in, a selection out of sight there
    // gives way to the form (see LeaveHiddenPage).
    void DropStaleSelection();

private:
    void Drop();
    void LeaveHiddenPage();
    void GiveWayToForm();
    bool PressOnSelection(int x, int y);
    void SelectAt(int x, int y);
    bool SelectInForm(KESTRO_BFRAME_EDIT* form, int x, int y);
    bool SelectItemOf(KESTRO_FRAME* holder, KESTRO_BFRAME_EDIT* form, int x, int y);
    void SelectFrame(KESTRO_FRAME_EDIT* frame, KESTRO_BFRAME_EDIT* form);
    void FrameHandles(VX_POINT_FIXED out[10]) const;
    // Whether the selected frame offers its origin handle (points: its FrameHandles).
    bool OriginOffered(const VX_POINT_FIXED points[10]) const;
    void ItemHandles(VX_POINT_FIXED out[5]) const;
    // Shift-drag and Ctrl-drag: the animation object or copy that the rest of the drag moves.
    bool MakeDragObject();
    // A movement in surface pixels carried into the space the selection moves in (16.16).
    void MapMovement(int dx, int dy, int64_t& mx, int64_t& my) const;
    // The active handle's effect for the movement since the last event (dx, dy) and since the
    // press (tx, ty); false when no handle is active.
    bool DragFrame(int dx, int dy, int tx, int ty);
    bool DragItem(int dx, int dy, int tx, int ty);
    void Snap(int64_t& nx, int64_t& ny) const;
    void DeleteSelection();
    void DeleteFrame(KESTRO_FRAME_EDIT* frame);
    // Handle boxes the overlay draws and the label's area, in surface pixels.
    int OverlayBoxes(VX_RECT_INT* boxes) const;
    // The box of the origin's mark, when the selected frame offers its origin.
    bool OriginMarkBox(VX_RECT_INT& box) const;
    bool LabelText(char* text, int size) const;
    VX_RECT_INT LabelRect(const char* text) const;
};
