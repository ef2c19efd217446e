// CTransformFrame_ET: dragging handles, snapping, and the objects a Shift- or Ctrl-drag makes.
#include <cstdlib>

#include "base/fixed.h"
#include "core/frame_item.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "render/gitem.h"

namespace {

// An editable frame of a page, not a form nor an animation object.
bool IsPlainFrame(KESTRO_FRAME_EDIT* f) {
    return f && !dynamic_cast<KESTRO_BFRAME_EDIT*>(f) && !dynamic_cast<QVXUI_AFRAME_EDIT*>(f);
}

// value x numerator / denominator (16.16 operands); false when the result would not be above 0
// or the denominator is 0, and the value then stays.
bool ScaleBy(int64_t& value, int64_t numerator, int64_t denominator) {
    if (denominator == 0) return false;
    int64_t result = FX_Div(FX_Mul(value, numerator), denominator);
    if (result <= 0) return false;
    value = result;
    return true;
}

// A new size that is not above 0 is refused, and the old one stays.
bool Accept(int64_t& size, int64_t proposed) {
    if (proposed <= 0) return false;
    size = proposed;
    return true;
}

} // namespace

void CTransformFrame_ET::OnMouseMove(int x, int y) {
    if (!dragging) return;
    DropStaleSelection();
    if (MakeDragObject()) return;
    const int dx = x - lastX, dy = y - lastY, tx = x - pressX, ty = y - pressY;
    bool applied = false;
    if (selectedItem)
        applied = DragItem(dx, dy, tx, ty);
    else if (selected)
        applied = DragFrame(dx, dy, tx, ty);
    lastX = x;
    lastY = y;
    if (!applied) return;
    if (selectedItem) {
        selectedItem->ReFixToFrameSize();
        Edit_Done(this, selectedItem->frame);
        Edit_Host()->ShowFrameItemProperties(selectedItem);
    } else {
        Edit_Done(this, selected);
        Edit_Host()->ShowProperties(selected, 1);
    }
}

bool CTransformFrame_ET::MakeDragObject() {
    if (selectedItem || !IsPlainFrame(selected)) return false;
    KESTRO_FRAME_EDIT* made = nullptr;
    if (shiftHeld && !dragAnimation && !animationAsked) {
        animationAsked = 1;
        dragAnimation = Edit_CreateAnimationObject(selected);
        made = dragAnimation;
    } else if (ctrlHeld && !dragCopy && !copyAsked) {
        copyAsked = 1;
        dragCopy = Edit_CopyFrame(selected);
        made = dragCopy;
    } else {
        return false;
    }
    if (!made) return true; // refused: the frame itself moves from the next event on
    // A copy lands in the INIT page: made while another page is on show, it is out of sight,
    // and the rest of the drag moves nothing there.
    if (made == dragCopy && selectedForm && made->parent != selectedForm->GetCurSubfun()) {
        GiveWayToForm();
        return true;
    }
    selected = made;
    pressPosX = made->x;
    pressPosY = made->y;
    Edit_Done(this, made);
    Edit_Host()->ShowProperties(made, 0);
    return true;
}

// Frames move in the space of the container that holds their form, items in their form's: the
// movement goes through the inverse of that world matrix, without its translation.
void CTransformFrame_ET::MapMovement(int dx, int dy, int64_t& mx, int64_t& my) const {
    mx = FX_Mul(dx, 65536);
    my = FX_Mul(dy, 65536);
    const KESTRO_FRAME* space = selectedItem ? static_cast<KESTRO_FRAME*>(selectedForm)
                                             : (selectedForm ? selectedForm->parent : nullptr);
    if (!space) return;
    QVX_MATRIX_FIXED linear, inverse;
    linear.m[0] = space->worldMatrix.m[0];
    linear.m[1] = space->worldMatrix.m[1];
    linear.m[4] = space->worldMatrix.m[4];
    linear.m[5] = space->worldMatrix.m[5];
    linear.Invert(inverse);
    inverse.TransformPoint(mx, my);
}

bool CTransformFrame_ET::DragFrame(int dx, int dy, int tx, int ty) {
    KESTRO_FRAME_EDIT* f = selected;
    int64_t mx, my;
    MapMovement(dx, dy, mx, my);
    const int64_t rx = FX_Mul(dx, 65536), ry = FX_Mul(dy, 65536); // as it is
    const int64_t w0 = f->frameRect.right, h0 = f->frameRect.bottom;
    int64_t w = w0, h = h0, px = f->x, py = f->y;
    int64_t sx = f->scaleX, sy = f->scaleY;
    switch (activeHandle) {
    case 0: // the corner follows: the position moves only along an axis whose size took
        if (Accept(w, FX_Sub(w0, mx))) px = FX_Add(px, mx);
        if (Accept(h, FX_Sub(h0, my))) py = FX_Add(py, my);
        break;
    case 1:
        Accept(w, FX_Add(w0, mx));
        if (Accept(h, FX_Sub(h0, my))) py = FX_Add(py, my);
        break;
    case 2:
        Accept(w, FX_Add(w0, mx));
        Accept(h, FX_Add(h0, my));
        break;
    case 3:
        if (Accept(w, FX_Sub(w0, mx))) px = FX_Add(px, mx);
        Accept(h, FX_Add(h0, my));
        break;
    case ET_HANDLE_ROTATE:
        f->RotateTo_Fixed(f->rotX, f->rotY, FX_Add(f->rotZ, mx));
        return true;
    case ET_HANDLE_ORIGIN:
        f->SetOri(FX_Add(f->oriX, rx), FX_Add(f->oriY, ry), f->oriZ);
        return true;
    case 6:
        ScaleBy(sx, FX_Sub(f->oriX, rx), f->oriX);
        break;
    case 7:
        ScaleBy(sx, FX_Add(FX_Sub(w0, f->oriX), rx), FX_Sub(w0, f->oriX));
        break;
    case 8:
        ScaleBy(sy, FX_Sub(f->oriY, ry), f->oriY);
        break;
    case 9:
        ScaleBy(sy, FX_Add(FX_Sub(h0, f->oriY), ry), FX_Sub(h0, f->oriY));
        break;
    case ET_HANDLE_BODY: {
        int64_t mtx, mty;
        MapMovement(tx, ty, mtx, mty);
        px = FX_Add(pressPosX, mtx);
        py = FX_Add(pressPosY, mty);
        if (Edit_Host()->SnapEnabled()) Snap(px, py);
        break;
    }
    default:
        return false;
    }
    if (w != w0 || h != h0) f->SetFrameSize_fixed(w, h);
    if (sx != f->scaleX || sy != f->scaleY) f->ScaleTo_Fixed(sx, sy, f->scaleZ);
    if (px != f->x || py != f->y) f->MoveTo_Fixed(px, py, f->z);
    return true;
}

// A frame dragged whole takes the x (and the y) of a sibling closer than the snap distance; the
// frame's own old place is not a sibling, or slow drags would stick to it.
void CTransformFrame_ET::Snap(int64_t& nx, int64_t& ny) const {
    KESTRO_BFRAME* parent = selected->parent;
    if (!parent) return;
    const int64_t reach = FX_Mul(ET_SNAP_DISTANCE, 65536);
    bool snappedX = false, snappedY = false;
    for (int i = 0; i < parent->children.used; i++) {
        auto* sp = dynamic_cast<KESTRO_FRAMESP*>(parent->children.GetSprite(i));
        KESTRO_FRAME* other = sp ? sp->frame : nullptr;
        if (!other || other == selected || !Edit_FrameAlive(other)) continue;
        if (!snappedX && std::llabs(FX_Sub(nx, other->x)) < reach) {
            nx = other->x;
            snappedX = true;
        }
        if (!snappedY && std::llabs(FX_Sub(ny, other->y)) < reach) {
            ny = other->y;
            snappedY = true;
        }
    }
}

bool CTransformFrame_ET::DragItem(int dx, int dy, int tx, int ty) {
    KESTRO_FRAME_ITEM* item = selectedItem;
    int64_t mx, my;
    MapMovement(dx, dy, mx, my);
    const int64_t w = item->source ? FX_Mul(item->source->width, 65536) : 0;
    const int64_t h = item->source ? FX_Mul(item->source->height, 65536) : 0;
    int64_t px = item->x, py = item->y, sx = item->scaleX, sy = item->scaleY;
    switch (activeHandle) {
    case 0:
        if (ScaleBy(sx, FX_Sub(w, mx), w)) px = FX_Add(px, mx);
        if (ScaleBy(sy, FX_Sub(h, my), h)) py = FX_Add(py, my);
        break;
    case 1:
        ScaleBy(sx, FX_Add(w, mx), w);
        if (ScaleBy(sy, FX_Sub(h, my), h)) py = FX_Add(py, my);
        break;
    case 2:
        ScaleBy(sx, FX_Add(w, mx), w);
        ScaleBy(sy, FX_Add(h, my), h);
        break;
    case 3:
        if (ScaleBy(sx, FX_Sub(w, mx), w)) px = FX_Add(px, mx);
        ScaleBy(sy, FX_Add(h, my), h);
        break;
    case ET_HANDLE_ROTATE:
        item->angle = FX_Add(item->angle, mx);
        return true;
    case ET_HANDLE_BODY: {
        int64_t mtx, mty;
        MapMovement(tx, ty, mtx, mty);
        px = FX_Add(pressPosX, mtx);
        py = FX_Add(pressPosY, mty);
        break;
    }
    default:
        return false;
    }
    item->x = px;
    item->y = py;
    item->scaleX = sx;
    item->scaleY = sy;
    return true;
}
