/*
 * Shows the tool one picture's rectangles out of a skin and turns mouse events into drags of them.
 * SKINRECT_ET_WRAPPER numbers only the skin's rectangles whose graphic equals the shown picture's
 * index, so rectangle n is the nth such entry in the skin's array, and each per-rectangle call
 * resolves n through GetRectIndex. CET_EDITRECT takes its own origin off each pointer position,
 * picks a corner handle or a body on button down, applies pointer deltas through the list while
 * dragging, and tells the watcher once on button up if anything moved.
 */
#include "editor/ui/editors/skin_rect_tool.h"

#include <algorithm>

#include "editor/model/edit_ops.h"
#include "editor/model/edit_draw.h"
#include "editor/model/edit_overlay.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "render/graphics.h"
#include "swf/gitem_swf.h"

// --- SKINRECT_ET_WRAPPER ---

void SKINRECT_ET_WRAPPER::SetSkin(SKINEDIT* newSkin, int graphicPosition) {
    skin = newSkin;
    graphic = graphicPosition;
}

void SKINRECT_ET_WRAPPER::SetOrigin(int x, int y) {
    originX = x;
    originY = y;
}

QVX_GITEM_EDIT* SKINRECT_ET_WRAPPER::Picture() {
    return skin ? skin->GraphicAt(graphic) : nullptr;
}

// A non-negative index only comes back when Picture() was non-null, which needs a skin, so the
// dereference follows from that check.
SKINRECT* SKINRECT_ET_WRAPPER::RectAt(int n) {
    int i = GetRectIndex(n);
    return i < 0 ? nullptr : &skin->rects[static_cast<size_t>(i)];
}

// Rectangles are matched by the picture's own index, not by the wrapper's graphic position.
// Example: graphics [2, 5, 2, 2], picture index 2, n = 1: i = 0 matches and n drops to 0, i = 1 is
// skipped, i = 2 matches with n at 0 and returns 2.
int SKINRECT_ET_WRAPPER::GetRectIndex(int n) {
    QVX_GITEM_EDIT* picture = Picture();
    if (!picture || n < 0) return -1;
    for (size_t i = 0; i < skin->rects.size(); i++) {
        if (skin->rects[i].graphic != picture->index) continue;
        if (n-- == 0) return static_cast<int>(i);
    }
    return -1;
}

const char* SKINRECT_ET_WRAPPER::GetRectName(int n) {
    SKINRECT* r = RectAt(n);
    return r ? r->name : nullptr;
}

void SKINRECT_ET_WRAPPER::GetPoint(int* x, int* y, int point, int n) {
    SKINRECT* r = RectAt(n);
    if (!r) return;
    // 1 and 2 take the right edge, 2 and 3 the bottom; 0, and any value outside 1..3, reads left
    // and top.
    bool right = point == 1 || point == 2;
    bool bottom = point == 2 || point == 3;
    if (x) *x = (right ? r->right : r->left) + originX;
    if (y) *y = (bottom ? r->bottom : r->top) + originY;
}

void SKINRECT_ET_WRAPPER::MoveRect(int dx, int dy, int n) {
    SKINRECT* r = RectAt(n);
    if (!r) return;
    QVX_GITEM_EDIT* picture = Picture();
    // Non-null here because RectAt succeeded.
    int w = picture->GetWidth(), h = picture->GetHeight();
    // 64-bit sums: a long drag far outside never wraps back into the picture.
    int64_t left = int64_t{r->left} + dx, right = int64_t{r->right} + dx;
    // An axis is refused whole when either edge would leave 0..w. Example: left 10, right 50, w
    // 60, dx 15 gives right 65, so x stays as it was while y may still move.
    if (left >= 0 && left <= w && right >= 0 && right <= w) {
        r->left = static_cast<int32_t>(left);
        r->right = static_cast<int32_t>(right);
    }
    int64_t top = int64_t{r->top} + dy, bottom = int64_t{r->bottom} + dy;
    if (top >= 0 && top <= h && bottom >= 0 && bottom <= h) {
        r->top = static_cast<int32_t>(top);
        r->bottom = static_cast<int32_t>(bottom);
    }
}

void SKINRECT_ET_WRAPPER::MovePoint(int dx, int dy, int point, int n) {
    SKINRECT* r = RectAt(n);
    if (!r || point < 0 || point > 3) return;
    QVX_GITEM_EDIT* picture = Picture();
    int w = picture->GetWidth(), h = picture->GetHeight();
    // Each edge is clamped on its own. Example: right 55, dx 10, w 60 gives 60; left 3, dx -5
    // gives 0.
    auto moved = [](int32_t v, int d, int limit) {
        int64_t sum = int64_t{v} + d;
        return sum < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(sum, limit));
    };
    int32_t& xEdge = (point == 1 || point == 2) ? r->right : r->left;
    int32_t& yEdge = (point == 2 || point == 3) ? r->bottom : r->top;
    xEdge = moved(xEdge, dx, w);
    yEdge = moved(yEdge, dy, h);
}

int SKINRECT_ET_WRAPPER::GetPointCount(int /*n*/) {
    return 4;
}

// Same filter as GetRectIndex, so every n from 0 to count - 1 resolves to a rectangle.
int SKINRECT_ET_WRAPPER::GetRectCount() {
    QVX_GITEM_EDIT* picture = Picture();
    if (!picture) return 0;
    return static_cast<int>(
        std::count_if(skin->rects.begin(), skin->rects.end(),
                      [&](const SKINRECT& r) { return r.graphic == picture->index; }));
}

int SKINRECT_ET_WRAPPER::HitRect(int x, int y, int n) {
    SKINRECT* r = RectAt(n);
    if (!r) return 0;
    // Strict comparisons: the outline itself is not inside; handles over the corners are tried
    // first by OnLButtonDown.
    return r->left + originX < x && x < r->right + originX && r->top + originY < y &&
                   y < r->bottom + originY
               ? 1
               : 0;
}

// --- CET_EDITRECT ---

CET_EDITRECT::~CET_EDITRECT() {
    if (ownsList) delete list;
}

void CET_EDITRECT::SetList(PTLIST_ET_WRAPPER* newList, CSkinRectsWatcher* newWatcher) {
    // The watcher is replaced even when the list stays the same.
    watcher = newWatcher;
    if (newList == list) {
        Reset();
        return;
    }
    // A list handed in here is never owned, so ownership of the old list ends with it.
    if (ownsList) delete list;
    ownsList = 0;
    list = newList;
    Reset();
}

void CET_EDITRECT::Reset() {
    dragging = 0;
    // Clearing moved drops an unfinished drag without telling the watcher.
    moved = 0;
    point = -1;
    rect = -1;
}

bool CET_EDITRECT::HandleAt(int x, int y, int* cornerOut, int* rectOut) {
    if (!list) return false;
    int count = list->GetRectCount();
    for (int i = 0; i < count; i++) {
        for (int j = 0; j < list->GetPointCount(i); j++) {
            int cx = 0, cy = 0;
            list->GetPoint(&cx, &cy, j, i);
            // Example: a corner at (20, 30) with handleHalf 5 catches x 15..24 and y 25..34.
            if (cx - handleHalf <= x && x < cx + handleHalf && cy - handleHalf <= y &&
                y < cy + handleHalf) {
                *cornerOut = j;
                *rectOut = i;
                return true;
            }
        }
    }
    return false;
}

int CET_EDITRECT::BodyAt(int x, int y) {
    if (!list) return -1;
    int count = list->GetRectCount();
    for (int i = 0; i < count; i++)
        if (list->HitRect(x, y, i)) return i;
    return -1;
}

void CET_EDITRECT::OnLButtonDown(int x, int y) {
    if (!list) return;
    x -= originX;
    y -= originY;
    // Selection is cleared first, so a click on empty canvas deselects.
    point = -1;
    rect = -1;
    int corner = -1, n = -1;
    if (HandleAt(x, y, &corner, &n)) {
        point = corner;
        rect = n;
        dragging = 1;
        lastX = x;
        lastY = y;
        // Grabbing a corner returns before the name view is told, so the shown name stays as it
        // was.
        return;
    }
    rect = BodyAt(x, y);
    if (rect >= 0) {
        dragging = 1;
        lastX = x;
        lastY = y;
    }
    if (skinPanel) {
        auto* wrapper = dynamic_cast<SKINRECT_ET_WRAPPER*>(list);
        const char* name = wrapper ? wrapper->GetRectName(rect) : nullptr;
        // On a miss rect is -1, the name lookup gives null and the panel shows an empty name; a
        // list that is not a skin wrapper always shows an empty name.
        skinPanel->ShowRectName(name ? name : "");
    }
}

std::array<int, 4> CET_EDITRECT::Edges(int n) {
    std::array<int, 4> e{};
    list->GetPoint(&e[0], &e[1], 0, n);
    list->GetPoint(&e[2], &e[3], 2, n);
    return e;
}

void CET_EDITRECT::OnMouseMove(int x, int y) {
    if (!dragging || !list) return;
    x -= originX;
    y -= originY;
    if (rect >= 0) {
        // A move held at the picture's edge changes nothing and is no change to tell.
        std::array<int, 4> before = Edges(rect);
        if (point == -1)
            list->MoveRect(x - lastX, y - lastY, rect);
        else
            list->MovePoint(x - lastX, y - lastY, point, rect);
        if (Edges(rect) != before) moved = 1;
        Edit_DoneRedrawAll(nullptr, nullptr, surface);
    }
    // The last position follows the pointer even when the edit was refused, so after pushing
    // against an edge and coming back the rectangle moves at once.
    lastX = x;
    lastY = y;
}

void CET_EDITRECT::OnLButtonUp(int /*x*/, int /*y*/) {
    // Told once, after the drag: the skins' other views are rebuilt, not followed at each step.
    bool tell = dragging && moved && watcher;
    // The drag ends before the watcher runs, so a watcher that resets the tool or sets a new list
    // finds no drag in progress.
    dragging = 0;
    moved = 0;
    if (tell) watcher->RectsChanged();
}

void CET_EDITRECT::DrawOverlay() {
    if (!list || !surface) return;
    // No rectangles are drawn while a set skin manager has no skins.
    if (skinManager && skinManager->skins.empty()) return;
    KESTRO_EditOverlay dc(surface);
    if (dc.Empty()) return;
    int count = list->GetRectCount();
    for (int i = 0; i < count; i++) {
        int left = 0, top = 0, right = 0, bottom = 0;
        list->GetPoint(&left, &top, 0, i);
        list->GetPoint(&right, &bottom, 2, i);
        // GetPoint already adds the wrapper's origin; the tool's origin is added on top for the
        // canvas.
        Edit_DrawRect(top + originY, bottom + originY, left + originX, right + originX, &dc,
                      EDIT_RED);
        for (int j = 0; j < list->GetPointCount(i); j++) {
            int cx = 0, cy = 0;
            list->GetPoint(&cx, &cy, j, i);
            cx += originX;
            cy += originY;
            Edit_DrawRect(cy - handleHalf, cy + handleHalf, cx - handleHalf, cx + handleHalf, &dc,
                          EDIT_BLUE);
        }
    }
    if (auto* wrapper = dynamic_cast<SKINRECT_ET_WRAPPER*>(list))
        DrawGrid(wrapper->Picture(), wrapper->originX + originX, wrapper->originY + originY);
}

void CET_EDITRECT::DrawGrid(QVX_GITEM_EDIT* picture, int ox, int oy) {
    auto* swf = picture ? dynamic_cast<QVX_Graphics_SwfItem*>(picture->GetShownItem()) : nullptr;
    // Only a shown SWF item with a nine-patch grid draws anything.
    if (!swf || !swf->hasScale9) return;
    KESTRO_EditOverlay dc(surface);
    int w = swf->GetWidth(), h = swf->GetHeight();
    dc.SetPen(EDIT_RED, 1);
    // Two vertical lines over the full height and two horizontal lines over the full width.
    for (int x : {swf->gridLeft, swf->gridRight}) dc.Line(ox + x, oy, ox + x, oy + h);
    for (int y : {swf->gridTop, swf->gridBottom}) dc.Line(ox, oy + y, ox + w, oy + y);
}
