// CTransformFrame_ET: the handle boxes and the label on the canvas, and the dirty area they keep.
#include <cstdio>

#include "core/frame_item.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_draw.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_overlay.h"
#include "editor/model/frame_edit.h"
#include "editor/model/transform_frame_et.h"
#include "render/graphics.h"

namespace {

// The label's rectangle before measuring is 50 x 30 with its bottom-left corner on the
// selection's corner 0; measuring keeps its top-left corner and fits it to the text.
constexpr int kLabelHeight = 30;

bool Empty(const VX_RECT_INT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// As overlay lines are kept: right of the work area's left edge, below its top edge.
VX_RECT_INT ClampBox(VX_RECT_INT r, const VX_RECT_INT& area) {
    if (r.left < area.left) r.left = area.left + 1;
    if (r.right < area.left) r.right = area.left + 1;
    if (r.top < area.top) r.top = area.top + 1;
    if (r.bottom < area.top) r.bottom = area.top + 1;
    return r;
}

// The origin's mark, set apart from the red boxes: a blue ring with a cross through the origin
// point (x, y), inside the point's handle box.
void DrawOriginMark(KESTRO_EditOverlay* dc, int x, int y) {
    constexpr int r = ET_HANDLE_REACH - 1, s = r / 2;
    const VX_POINT_INT ring[] = {{x - r, y - s}, {x - s, y - r}, {x + s, y - r},
                                 {x + r, y - s}, {x + r, y + s}, {x + s, y + r},
                                 {x - s, y + r}, {x - r, y + s}, {x - r, y - s}};
    const VX_POINT_INT across[] = {{x - r, y}, {x + r + 1, y}};
    const VX_POINT_INT down[] = {{x, y - r}, {x, y + r + 1}};
    Edit_DrawPolyline(ring, 9, dc, EDIT_BLUE);
    Edit_DrawPolyline(across, 2, dc, EDIT_BLUE);
    Edit_DrawPolyline(down, 2, dc, EDIT_BLUE);
}

// An overlay area grown by a pixel on each side, into the device's dirty rectangle.
void PostArea(QVX_Graphics* device, const VX_RECT_INT& r) {
    if (!device || Empty(r)) return;
    device->AddDirtyRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    device->ClipDirtyRect();
}

} // namespace

void CTransformFrame_ET::AddDirtyRect(int left, int top, int right, int bottom) {
    if (left == right || top == bottom) return;
    VX_RECT_INT r(left, top, right, bottom);
    if (overlayRestart || Empty(overlay)) {
        overlay = r;
        overlayRestart = 0;
        return;
    }
    if (r.left < overlay.left) overlay.left = r.left;
    if (r.top < overlay.top) overlay.top = r.top;
    if (r.right > overlay.right) overlay.right = r.right;
    if (r.bottom > overlay.bottom) overlay.bottom = r.bottom;
}

void CTransformFrame_ET::PostDirtyRect(QVX_Graphics* device) {
    PostArea(device, overlay);
    overlay = VX_RECT_INT(0, 0, 0, 0);
}

void CTransformFrame_ET::LeaveOverlay() {
    PostDirtyRect(surface);
}

void CTransformFrame_ET::UpdateOverlay(QVX_Graphics* device) {
    DropStaleSelection();
    if (!changed) return;
    PostDirtyRect(device);
    overlayRestart = 1;
    changed = 0;
    VX_RECT_INT boxes[11];
    int count = OverlayBoxes(boxes);
    if (OriginMarkBox(boxes[count])) count++;
    for (int i = 0; i < count; i++)
        AddDirtyRect(boxes[i].left - 1, boxes[i].top - 1, boxes[i].right + 1, boxes[i].bottom + 1);
    char text[64];
    if (LabelText(text, sizeof(text))) {
        VX_RECT_INT label = LabelRect(text);
        AddDirtyRect(label.left, label.top, label.right, label.bottom);
    }
    // The overlay is drawn there in this very tick: that area is redrawn and shown with it.
    PostArea(device, overlay);
}

void CTransformFrame_ET::DrawOverlay() {
    DropStaleSelection();
    if (!surface || (!selected && !selectedItem)) return;
    // Nothing when the overlay lies outside what this tick redraws.
    if (Empty(overlay) || overlay.left >= surface->dirtyRight ||
        overlay.right <= surface->dirtyLeft || overlay.top >= surface->dirtyBottom ||
        overlay.bottom <= surface->dirtyTop)
        return;
    KESTRO_EditOverlay dc(surface);
    const VX_RECT_INT area = Edit_Host()->WorkAreaRect(surface);
    VX_RECT_INT boxes[10];
    int count = OverlayBoxes(boxes);
    for (int i = 0; i < count; i++) {
        VX_RECT_INT b = ClampBox(boxes[i], area);
        if (Empty(b)) continue;
        Edit_DrawRect(b.top, b.bottom, b.left, b.right, &dc, EDIT_RED);
    }
    VX_RECT_INT mark;
    if (OriginMarkBox(mark))
        DrawOriginMark(&dc, (mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2);
    char text[64];
    if (!LabelText(text, sizeof(text))) return;
    VX_RECT_INT label = LabelRect(text);
    if (!Empty(label)) Edit_DrawLabel(surface, text, label.left, label.top);
}

// A frame shows handles 0-4 and 6-9 as red boxes (its origin has a mark of its own), an item
// 0-4.
int CTransformFrame_ET::OverlayBoxes(VX_RECT_INT* boxes) const {
    int count = 0;
    if (selectedItem) {
        VX_POINT_FIXED p[5];
        ItemHandles(p);
        for (int i = 0; i < 5; i++) boxes[count++] = ET_HandleBox(p[i]);
    } else if (selected) {
        VX_POINT_FIXED p[10];
        FrameHandles(p);
        for (int i = 0; i < 10; i++)
            if (i != ET_HANDLE_ORIGIN) boxes[count++] = ET_HandleBox(p[i]);
    }
    return count;
}

bool CTransformFrame_ET::OriginMarkBox(VX_RECT_INT& box) const {
    if (selectedItem || !selected) return false;
    VX_POINT_FIXED p[10];
    FrameHandles(p);
    if (!OriginOffered(p)) return false;
    box = ET_HandleBox(p[ET_HANDLE_ORIGIN]);
    return true;
}

// "<name> <frame ID>" for a frame, the item's index in its frame's item list for an item.
bool CTransformFrame_ET::LabelText(char* text, int size) const {
    if (selected) {
        std::snprintf(text, size, "%.31s %d", selected->idName,
                      static_cast<int>(selected->frameId));
        return true;
    }
    if (!selectedItem || !selectedItem->frame) return false;
    const KESTRO_FRAME* holder = selectedItem->frame;
    for (int i = 0; i < holder->items.used; i++) {
        auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(holder->items.GetSprite(i));
        if (sp && sp->item == selectedItem) {
            std::snprintf(text, size, "%d", i);
            return true;
        }
    }
    return false;
}

// The measured label, kept right of and below the work area's left and top edges.
VX_RECT_INT CTransformFrame_ET::LabelRect(const char* text) const {
    VX_POINT_FIXED corner;
    if (selectedItem) {
        VX_POINT_FIXED p[5];
        ItemHandles(p);
        corner = p[0];
    } else {
        VX_POINT_FIXED p[10];
        FrameHandles(p);
        corner = p[0];
    }
    const int x = ET_Pixel(corner.x), y = ET_Pixel(corner.y);
    VX_RECT_INT r = Edit_MeasureLabel(text, x, y - kLabelHeight);
    const VX_RECT_INT area = Edit_Host()->WorkAreaRect(surface);
    if (r.left < area.left) {
        r.right += area.left - r.left;
        r.left = area.left;
    }
    if (r.top < area.top) {
        r.bottom += area.top - r.top;
        r.top = area.top;
    }
    return r;
}
