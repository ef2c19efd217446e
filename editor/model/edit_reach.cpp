// How far a typed size or place may reach (see edit_reach.h).
#include "editor/model/edit_reach.h"

#include <cmath>

#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/frame_edit.h"
#include "kestro/matrix.h"

namespace {

// The transforms are followed in extended precision, where nothing wraps: what they give is
// where the corners would lie, and the rule says whether the canvas can hold that.
using Real = long double;

// A flat transform in canvas units: x' = x a + y c + tx, y' = x b + y d + ty.
struct Affine {
    Real a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

Real Units(int64_t v) {
    return static_cast<Real>(v) / 65536;
}

Affine FromMatrix(const QVX_MATRIX_FIXED& m) {
    Affine r;
    r.a = Units(m.m[0]);
    r.b = Units(m.m[1]);
    r.c = Units(m.m[4]);
    r.d = Units(m.m[5]);
    r.tx = Units(m.m[8]);
    r.ty = Units(m.m[9]);
    return r;
}

// f, then s.
Affine Then(const Affine& f, const Affine& s) {
    Affine r;
    r.a = f.a * s.a + f.b * s.c;
    r.b = f.a * s.b + f.b * s.d;
    r.c = f.c * s.a + f.d * s.c;
    r.d = f.c * s.b + f.d * s.d;
    r.tx = f.tx * s.a + f.ty * s.c + s.tx;
    r.ty = f.tx * s.b + f.ty * s.d + s.ty;
    return r;
}

// The flat matrix the frame builds from a placement: scale and turn about the origin, which
// lands on the position.
QVX_MATRIX_FIXED LocalMatrix(const EDIT_PLACEMENT& p) {
    QVX_MATRIX_FIXED turn;
    turn.makeMatrix(0, 0, p.scaleX, p.scaleY, p.angle);
    int64_t ox = p.oriX, oy = p.oriY;
    turn.TransformPoint(ox, oy);
    QVX_MATRIX_FIXED m;
    m.makeMatrix(FX_Sub(p.x, ox), FX_Sub(p.y, oy), p.scaleX, p.scaleY, p.angle);
    return m;
}

bool SamePlace(const QVX_MATRIX_FIXED& a, const QVX_MATRIX_FIXED& b) {
    for (int i : {0, 1, 4, 5, 8, 9})
        if (a.m[i] != b.m[i]) return false;
    return true;
}

// The frame whose space a frame lies in: an animation object lies beside the frame it animates.
const KESTRO_FRAME* HolderOf(const KESTRO_FRAME* f) {
    if (dynamic_cast<const QVXUI_AFRAME_EDIT*>(f)) return f->parent ? f->parent->parent : nullptr;
    return f->parent;
}

// The frames of the edited forms and the objects they wrap; the edit container that shows them
// and what lies above it are not.
bool InDocument(const KESTRO_FRAME* f) {
    if (dynamic_cast<const KESTRO_FRAME_EDIT*>(f) || dynamic_cast<const CBFRAME_EDIT_SUBFUN*>(f))
        return true;
    const auto* owner = dynamic_cast<const KESTRO_FRAME_EDIT*>(f->parent);
    return owner && owner->control == f;
}

// From the holder's own space to the edit container's.
Affine ToContainer(const KESTRO_FRAME* holder) {
    Affine m;
    for (const KESTRO_FRAME* f = holder; f && InDocument(f); f = HolderOf(f))
        m = Then(m, FromMatrix(LocalMatrix(Edit_PlacementOf(f))));
    return m;
}

bool WithinReach(Real v) {
    // NaN is not within reach either.
    return std::fabs(v) * EDIT_ZOOM_LIMIT <= static_cast<Real>(EDIT_REACH);
}

bool CornersWithin(const Affine& m, int64_t w, int64_t h) {
    const Real xs[4] = {0, Units(w), Units(w), 0}, ys[4] = {0, 0, Units(h), Units(h)};
    for (int i = 0; i < 4; i++)
        if (!WithinReach(xs[i] * m.a + ys[i] * m.c + m.tx) ||
            !WithinReach(xs[i] * m.b + ys[i] * m.d + m.ty))
            return false;
    return true;
}

bool CarriedWithin(const KESTRO_FRAME* node, const Affine& nodeM, const Affine& holderM,
                   const KESTRO_FRAME* moved);

// The frames of one list under a node of the moved frame's tree (see CarriedWithin).
bool ListWithin(const CSpriteManager& list, const KESTRO_FRAME* node, const Affine& nodeM,
                const Affine& holderM, const KESTRO_FRAME* moved) {
    for (int i = 0; i < list.used; i++) {
        const auto* sp = dynamic_cast<const KESTRO_FRAMESP*>(list.GetSprite(i));
        const KESTRO_FRAME* c = sp ? sp->frame : nullptr;
        if (!c || !Edit_FrameAlive(c) || !InDocument(c)) continue;
        // An animation object lies beside the frame it animates: the moved frame's own stay.
        const bool object = dynamic_cast<const QVXUI_AFRAME_EDIT*>(c) != nullptr;
        if (object && node == moved) continue;
        const EDIT_PLACEMENT own = Edit_PlacementOf(c);
        const Affine m = Then(FromMatrix(LocalMatrix(own)), object ? holderM : nodeM);
        if (!CornersWithin(m, own.w, own.h)) return false;
        if (!CarriedWithin(c, m, nodeM, moved)) return false;
    }
    return true;
}

// What lies under a node of the moved frame's tree moves with it: a form's pages, a page's
// frames, animation objects. nodeM carries the node's own space to the container, holderM its
// holder's.
bool CarriedWithin(const KESTRO_FRAME* node, const Affine& nodeM, const Affine& holderM,
                   const KESTRO_FRAME* moved) {
    if (const auto* form = dynamic_cast<const KESTRO_BFRAME_EDIT*>(node))
        if (!ListWithin(form->pages, node, nodeM, holderM, moved)) return false;
    const auto* box = dynamic_cast<const KESTRO_BFRAME*>(node);
    return !box || ListWithin(box->children, node, nodeM, holderM, moved);
}

// The frames that show the frame's control at its size, where they lie: its mirrors in the
// other pages of its form and the animation objects of the family.
bool FamilyWithin(KESTRO_FRAME* frame, int64_t w, int64_t h) {
    auto* edit = dynamic_cast<KESTRO_FRAME_EDIT*>(frame);
    KESTRO_BFRAME_EDIT* form = edit && edit->control ? edit->OwningForm() : nullptr;
    auto shown = [&](const KESTRO_FRAME_EDIT* f) {
        if (f == edit || f->control != edit->control || !Edit_FrameAlive(f)) return true;
        EDIT_PLACEMENT p = Edit_PlacementOf(f);
        p.w = w;
        p.h = h;
        return Edit_PlacementFits(HolderOf(f), p);
    };
    for (int p = 0; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            if (!f) continue;
            if (!shown(f)) return false;
            for (int k = 0; k < f->AnimationObjectCount(); k++)
                if (!shown(f->AnimationObjectAt(k))) return false;
        }
    }
    return true;
}

} // namespace

EDIT_PLACEMENT Edit_PlacementOf(const KESTRO_FRAME* frame) {
    EDIT_PLACEMENT p;
    if (!frame) return p;
    p.x = frame->x;
    p.y = frame->y;
    p.w = frame->frameRect.right;
    p.h = frame->frameRect.bottom;
    p.scaleX = frame->scaleX;
    p.scaleY = frame->scaleY;
    p.angle = frame->rotZ;
    p.oriX = frame->oriX;
    p.oriY = frame->oriY;
    return p;
}

bool Edit_PlacementFits(const KESTRO_FRAME* holder, const EDIT_PLACEMENT& p) {
    return CornersWithin(Then(FromMatrix(LocalMatrix(p)), ToContainer(holder)), p.w, p.h);
}

bool Edit_FrameFits(KESTRO_FRAME* frame, const EDIT_PLACEMENT& p) {
    if (!frame) return true;
    const Affine holder = ToContainer(HolderOf(frame));
    const QVX_MATRIX_FIXED local = LocalMatrix(p);
    const Affine own = Then(FromMatrix(local), holder);
    if (!CornersWithin(own, p.w, p.h)) return false;
    const EDIT_PLACEMENT now = Edit_PlacementOf(frame);
    if (!SamePlace(local, LocalMatrix(now)) && !CarriedWithin(frame, own, holder, frame))
        return false;
    return (p.w == now.w && p.h == now.h) || FamilyWithin(frame, p.w, p.h);
}

bool Edit_ItemFits(const KESTRO_FRAME* owner, int64_t x, int64_t y, int64_t angle, int64_t scaleX,
                   int64_t scaleY, int64_t w, int64_t h) {
    QVX_MATRIX_FIXED m;
    m.makeMatrix(x, y, scaleX, scaleY, angle);
    return CornersWithin(Then(FromMatrix(m), ToContainer(owner)), w, h);
}

bool Edit_ClipFits(const KESTRO_FRAME* frame, int64_t left, int64_t top, int64_t w, int64_t h) {
    if (!frame) return true;
    // The rectangle lies where a frame of its size would, placed as this one is with its origin
    // as far from the rectangle's top-left corner as this frame's lies from its own.
    EDIT_PLACEMENT p = Edit_PlacementOf(frame);
    p.oriX = FX_Sub(p.oriX, left * FX_ONE);
    p.oriY = FX_Sub(p.oriY, top * FX_ONE);
    p.w = w * FX_ONE;
    p.h = h * FX_ONE;
    return Edit_PlacementFits(HolderOf(frame), p);
}
