// Move, rotate, scale and resize animations.
#include "kestro/animation_kinds.h"

#include "core/profile.h"
#include "core/fixed.h"
#include "kestro/frame.h"

namespace {

// Whole units to 16.16: 3 becomes 196608. It is used for positions, angles, sizes and pivots
// alike.
int64_t Px(int v) {
    return FX_Shl(v, 16);
}

// Scale factors: v x 65536, truncated.
int64_t Factor(float v) {
    // For example, 1.5 gives 98304 and 0.25 gives 16384.
    return FX_FromDouble(static_cast<double>(v) * 65536.0);
}

// N comes from the array type: resize passes two-element arrays, and every other kind passes
// three.
template <size_t N>
void Differences(const int64_t (&start)[N], const int64_t (&end)[N], int64_t (&diff)[N]) {
    for (size_t i = 0; i < N; ++i) diff[i] = FX_Sub(end[i], start[i]);
}

} // namespace

// ---- move ----

KESTRO_MOVE_ANIM::KESTRO_MOVE_ANIM() {
    m_type = KESTRO_ANIM_MOVE;
}

// Only the x and y entries are set; entry 2 keeps its earlier values, and Apply replaces it with 0
// while m_is3D is 0.
void KESTRO_MOVE_ANIM::Init(int x0, int y0, int x1, int y1, int ms, KESTRO_BFRAME* owner) {
    SetFromTo(x0, y0, x1, y1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
    m_is3D = 0;
}

// The start comes from the frame's position in Reset, because SetTo marks the animation as
// from-target.
void KESTRO_MOVE_ANIM::Init(KESTRO_FRAME* target, int x, int y, int ms, KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(x, y);
    InitRun(owner, ms);
    m_is3D = 0;
}

void KESTRO_MOVE_ANIM::Init(int x0, int y0, int z0, int x1, int y1, int z1, int ms,
                            KESTRO_BFRAME* owner) {
    SetFromTo(x0, y0, z0, x1, y1, z1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
    m_is3D = 1;
}

void KESTRO_MOVE_ANIM::Init(KESTRO_FRAME* target, int x, int y, int z, int ms,
                            KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(x, y, z);
    InitRun(owner, ms);
    m_is3D = 1;
}

// Entry 2 of m_end is left as it was; in 2D it is eased but not applied.
void KESTRO_MOVE_ANIM::SetTo(int x, int y) {
    m_fromTarget = 1;
    m_end[0] = Px(x);
    m_end[1] = Px(y);
}

void KESTRO_MOVE_ANIM::SetFromTo(int x0, int y0, int x1, int y1) {
    m_fromTarget = 0;
    m_start[0] = Px(x0);
    m_start[1] = Px(y0);
    m_end[0] = Px(x1);
    m_end[1] = Px(y1);
}

void KESTRO_MOVE_ANIM::SetTo(int x, int y, int z) {
    m_fromTarget = 1;
    m_end[0] = Px(x);
    m_end[1] = Px(y);
    m_end[2] = Px(z);
}

void KESTRO_MOVE_ANIM::SetFromTo(int x0, int y0, int z0, int x1, int y1, int z1) {
    m_fromTarget = 0;
    m_start[0] = Px(x0);
    m_start[1] = Px(y0);
    m_start[2] = Px(z0);
    m_end[0] = Px(x1);
    m_end[1] = Px(y1);
    m_end[2] = Px(z1);
}

void KESTRO_MOVE_ANIM::Apply(const int64_t v[3]) {
    KESTRO_FRAME* t = m_target;
    if (t == nullptr) return;
    // A 2D animation always sends z = 0, whatever entry 2 holds.
    const int64_t z = m_is3D ? v[2] : 0;
    switch (m_applyMode) {
    // Mode 0 moves the frame itself.
    case 0:
        t->MoveTo_Fixed(v[0], v[1], z);
        break;
    // Mode 1 moves the frame's origin instead of its position.
    case 1:
        t->SetOri(v[0], v[1], z);
        break;
    default: {
        // The editor's build knows two modes: every other one applies the origin.
        if (KESTRO_IsEditorProfile()) {
            t->SetOri(v[0], v[1], z);
            break;
        }
        // The pivot follows the value while the position stays: the picture moves by it.
        t->oriX = FX_Sub(t->x, v[0]);
        t->oriY = FX_Sub(t->y, v[1]);
        if (m_is3D) t->oriZ = FX_Sub(t->z, v[2]);
        // The frame is moved to its own unchanged position, with z included only in 3D, after the
        // origin fields have been written directly.
        t->MoveTo_Fixed(t->x, t->y, m_is3D ? t->z : 0);
        break;
    }
    }
}

void KESTRO_MOVE_ANIM::Reset() {
    if (m_target != nullptr) {
        if (m_fromTarget) {
            // All three coordinates are read, even for a 2D run, so later differences stay
            // consistent.
            m_start[0] = m_target->x;
            m_start[1] = m_target->y;
            m_start[2] = m_target->z;
        } else {
            // A given start is pushed onto the frame so it shows the first state as soon as it
            // rewinds.
            Apply(m_start);
        }
    }
    Differences(m_start, m_end, m_diff);
    KESTRO_ANIMATION::Reset();
}

void KESTRO_MOVE_ANIM::Update() {
    if (!Advance()) return;
    int64_t v[3];
    // All three entries are eased; Apply decides whether z is used.
    for (int i = 0; i < 3; ++i) v[i] = EaseAt(m_current, m_start[i], m_diff[i]);
    Apply(v);
    KESTRO_ANIMATION::Update();
}

void KESTRO_MOVE_ANIM::SetTargetToEnd() {
    if (m_target == nullptr) return;
    int64_t v[3];
    for (int i = 0; i < 3; ++i) v[i] = EaseAt(m_total, m_start[i], m_diff[i]);
    const int64_t z = m_is3D ? v[2] : 0;
    // Only two cases exist here: mode 0 moves the frame, and every other mode, the default
    // included, sets the origin, whatever the profile.
    if (m_applyMode == 0) {
        m_target->MoveTo_Fixed(v[0], v[1], z);
    } else {
        m_target->SetOri(v[0], v[1], z);
    }
}

// ---- rotate ----

KESTRO_ROTATE_ANIM::KESTRO_ROTATE_ANIM() {
    m_type = KESTRO_ANIM_ROTATE;
}

// 2D rotation uses entry 0 alone, the angle about z.
void KESTRO_ROTATE_ANIM::Init(int z0, int z1, int ms, KESTRO_BFRAME* owner) {
    SetFromTo(z0, z1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
    m_is3D = 0;
}

void KESTRO_ROTATE_ANIM::Init(KESTRO_FRAME* target, int z, int ms, KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(z);
    InitRun(owner, ms);
    m_is3D = 0;
}

void KESTRO_ROTATE_ANIM::Init(int z0, int z1, int x0, int x1, int y0, int y1, int ms,
                              KESTRO_BFRAME* owner) {
    // Arguments arrive as z, x, y and are stored in that order at indices 0, 1 and 2.
    SetFromTo(z0, z1, x0, x1, y0, y1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
    m_is3D = 1;
}

void KESTRO_ROTATE_ANIM::Init(KESTRO_FRAME* target, int z, int x, int y, int ms,
                              KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(z, x, y);
    InitRun(owner, ms);
    m_is3D = 1;
}

void KESTRO_ROTATE_ANIM::SetTo(int z) {
    m_fromTarget = 1;
    m_end[0] = Px(z);
}

void KESTRO_ROTATE_ANIM::SetFromTo(int z0, int z1) {
    m_fromTarget = 0;
    m_start[0] = Px(z0);
    m_end[0] = Px(z1);
}

void KESTRO_ROTATE_ANIM::SetTo(int z, int x, int y) {
    m_fromTarget = 1;
    m_end[0] = Px(z);
    m_end[1] = Px(x);
    m_end[2] = Px(y);
}

void KESTRO_ROTATE_ANIM::SetFromTo(int z0, int z1, int x0, int x1, int y0, int y1) {
    m_fromTarget = 0;
    m_start[0] = Px(z0);
    m_end[0] = Px(z1);
    m_start[1] = Px(x0);
    m_end[1] = Px(x1);
    m_start[2] = Px(y0);
    m_end[2] = Px(y1);
}

void KESTRO_ROTATE_ANIM::SetOriXY(int x, int y) {
    // The pivot is stored in 16.16; Apply in this file does not pass it to the frame.
    m_oriX = Px(x);
    m_oriY = Px(y);
}

void KESTRO_ROTATE_ANIM::Apply(const int64_t v[3]) {
    if (m_target == nullptr) return;
    if (m_is3D) {
        // RotateTo_Fixed takes x, y, z, so the stored z, x, y order is rearranged as v[1], v[2],
        // v[0].
        m_target->RotateTo_Fixed(v[1], v[2], v[0]);
    } else {
        // In 2D the x and y angles are forced to 0.
        m_target->RotateTo_Fixed(0, 0, v[0]);
    }
}

void KESTRO_ROTATE_ANIM::Reset() {
    if (m_target != nullptr) {
        if (m_fromTarget) {
            // In 2D only rotZ is read; entries 1 and 2 keep their earlier values but are not
            // applied.
            m_start[0] = m_target->rotZ;
            if (m_is3D) {
                m_start[1] = m_target->rotX;
                m_start[2] = m_target->rotY;
            }
        } else {
            Apply(m_start);
        }
    }
    Differences(m_start, m_end, m_diff);
    KESTRO_ANIMATION::Reset();
}

void KESTRO_ROTATE_ANIM::Update() {
    if (!Advance()) return;
    int64_t v[3];
    for (int i = 0; i < 3; ++i) v[i] = EaseAt(m_current, m_start[i], m_diff[i]);
    Apply(v);
    KESTRO_ANIMATION::Update();
}

// ---- scale ----

KESTRO_SCALE_ANIM::KESTRO_SCALE_ANIM() {
    m_type = KESTRO_ANIM_SCALE;
}

void KESTRO_SCALE_ANIM::Init(float sx0, float sy0, float sx1, float sy1, int ms,
                             KESTRO_BFRAME* owner) {
    SetFromTo(sx0, sy0, sx1, sy1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
    m_is3D = 0;
}

void KESTRO_SCALE_ANIM::Init(KESTRO_FRAME* target, float sx, float sy, int ms,
                             KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(sx, sy);
    InitRun(owner, ms);
    m_is3D = 0;
}

void KESTRO_SCALE_ANIM::Init(float sx0, float sy0, float sz0, float sx1, float sy1, float sz1,
                             int ms, KESTRO_BFRAME* owner) {
    SetFromTo(sx0, sy0, sz0, sx1, sy1, sz1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
    m_is3D = 1;
}

void KESTRO_SCALE_ANIM::Init(KESTRO_FRAME* target, float sx, float sy, float sz, int ms,
                             KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(sx, sy, sz);
    InitRun(owner, ms);
    m_is3D = 1;
}

void KESTRO_SCALE_ANIM::SetTo(float sx, float sy) {
    m_fromTarget = 1;
    m_end[0] = Factor(sx);
    m_end[1] = Factor(sy);
}

void KESTRO_SCALE_ANIM::SetFromTo(float sx0, float sy0, float sx1, float sy1) {
    m_fromTarget = 0;
    m_start[0] = Factor(sx0);
    m_start[1] = Factor(sy0);
    m_end[0] = Factor(sx1);
    m_end[1] = Factor(sy1);
}

void KESTRO_SCALE_ANIM::SetTo(float sx, float sy, float sz) {
    m_fromTarget = 1;
    m_end[0] = Factor(sx);
    m_end[1] = Factor(sy);
    m_end[2] = Factor(sz);
}

void KESTRO_SCALE_ANIM::SetFromTo(float sx0, float sy0, float sz0, float sx1, float sy1,
                                  float sz1) {
    m_fromTarget = 0;
    m_start[0] = Factor(sx0);
    m_start[1] = Factor(sy0);
    m_start[2] = Factor(sz0);
    m_end[0] = Factor(sx1);
    m_end[1] = Factor(sy1);
    m_end[2] = Factor(sz1);
}

void KESTRO_SCALE_ANIM::SetOriXY(int x, int y) {
    m_oriX = Px(x);
    m_oriY = Px(y);
}

void KESTRO_SCALE_ANIM::Apply(const int64_t v[3]) {
    if (m_target == nullptr) return;
    // In 2D the depth factor is FX_ONE, a scale of 1.0, so depth is unchanged.
    m_target->ScaleTo_Fixed(v[0], v[1], m_is3D ? v[2] : FX_ONE);
}

void KESTRO_SCALE_ANIM::Reset() {
    if (m_target != nullptr) {
        if (m_fromTarget) {
            // All three factors are read, even for a 2D run.
            m_start[0] = m_target->scaleX;
            m_start[1] = m_target->scaleY;
            m_start[2] = m_target->scaleZ;
        } else {
            Apply(m_start);
        }
    }
    Differences(m_start, m_end, m_diff);
    KESTRO_ANIMATION::Reset();
}

void KESTRO_SCALE_ANIM::Update() {
    if (!Advance()) return;
    int64_t v[3];
    for (int i = 0; i < 3; ++i) v[i] = EaseAt(m_current, m_start[i], m_diff[i]);
    Apply(v);
    KESTRO_ANIMATION::Update();
}

void KESTRO_SCALE_ANIM::SetTargetToEnd() {
    int64_t v[3];
    for (int i = 0; i < 3; ++i) v[i] = EaseAt(m_total, m_start[i], m_diff[i]);
    // A null target is handled by Apply, so no check is needed here.
    Apply(v);
}

// ---- resize ----

KESTRO_RESIZE_ANIM::KESTRO_RESIZE_ANIM() {
    m_type = KESTRO_ANIM_RESIZE;
}

// Resize has no 3D form and works on two entries, width and height.
void KESTRO_RESIZE_ANIM::Init(int w0, int h0, int w1, int h1, int ms, KESTRO_BFRAME* owner) {
    SetFromTo(w0, h0, w1, h1);
    Differences(m_start, m_end, m_diff);
    InitRun(owner, ms);
}

void KESTRO_RESIZE_ANIM::Init(KESTRO_FRAME* target, int w, int h, int ms, KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo(w, h);
    InitRun(owner, ms);
}

void KESTRO_RESIZE_ANIM::SetTo(int w, int h) {
    m_fromTarget = 1;
    m_end[0] = Px(w);
    m_end[1] = Px(h);
}

void KESTRO_RESIZE_ANIM::SetFromTo(int w0, int h0, int w1, int h1) {
    m_fromTarget = 0;
    m_start[0] = Px(w0);
    m_start[1] = Px(h0);
    m_end[0] = Px(w1);
    m_end[1] = Px(h1);
}

void KESTRO_RESIZE_ANIM::Apply(const int64_t v[2]) {
    if (m_target == nullptr) return;
    m_target->SetFrameSize_fixed(v[0], v[1]);
}

void KESTRO_RESIZE_ANIM::Reset() {
    if (m_target != nullptr) {
        if (m_fromTarget) {
            // The frame's rect right and bottom serve as its current width and height.
            m_start[0] = m_target->frameRect.right;
            m_start[1] = m_target->frameRect.bottom;
        } else {
            Apply(m_start);
        }
    }
    Differences(m_start, m_end, m_diff);
    KESTRO_ANIMATION::Reset();
}

void KESTRO_RESIZE_ANIM::Update() {
    if (!Advance()) return;
    int64_t v[2];
    // Only two entries are eased, matching the two-element arrays.
    for (int i = 0; i < 2; ++i) v[i] = EaseAt(m_current, m_start[i], m_diff[i]);
    Apply(v);
    KESTRO_ANIMATION::Update();
}
