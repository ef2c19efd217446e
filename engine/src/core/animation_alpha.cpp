// Alpha animation: the alpha multiplier alone, or all eight colour-transform terms.
#include "kestro/animation_kinds.h"
#include "base/fixed.h"
#include "kestro/frame.h"

namespace {

using Color = KESTRO_ALPHA_COLOR;

// The plain forms' order of the eight values (multipliers alpha, red, green, blue, then offsets
// alpha, red, green, blue) mapped to the record's terms; index 0, the alpha multiplier, is kept
// outside the record.
constexpr int kRecordTerm[8] = {-1,
                                Color::RED_MULT,
                                Color::GREEN_MULT,
                                Color::BLUE_MULT,
                                Color::ALPHA_OFFSET,
                                Color::RED_OFFSET,
                                Color::GREEN_OFFSET,
                                Color::BLUE_OFFSET};

// Multipliers in percent: (v x 65536) / 100; offsets in colour units: v x 65536.
int64_t PlainToFixed(int index, int v) {
    return index < 4 ? FX_FromPercent(v) : FX_Shl(v, 16);
}

void PlainPairs(const int plain[16], int64_t pairs[16]) {
    for (int i = 0; i < 16; ++i) pairs[i] = PlainToFixed(i / 2, plain[i]);
}

void PlainValues(const int plain[8], int64_t values[8]) {
    for (int i = 0; i < 8; ++i) values[i] = PlainToFixed(i, plain[i]);
}

} // namespace

// Sets the kind tag inherited from the animation base; the constructor allocates no colour record,
// which the eight-term setters create on demand.
KESTRO_ALPHA_ANIM::KESTRO_ALPHA_ANIM() {
    m_type = KESTRO_ANIM_ALPHA;
}

// Deleting a null record does nothing, so an alpha-only animation is destroyed without special
// handling.
KESTRO_ALPHA_ANIM::~KESTRO_ALPHA_ANIM() {
    delete m_color;
}

// Nulling the pointer after the delete is what switches Apply, Reset and ApplyAt to the alpha-only
// path, and it keeps the destructor from deleting the record a second time.
void KESTRO_ALPHA_ANIM::DropColor() {
    delete m_color;
    m_color = nullptr;
}

// Allocates only when absent, so repeated eight-term calls reuse one record; terms a setter does
// not write keep their earlier values.
void KESTRO_ALPHA_ANIM::EnsureColor() {
    if (m_color == nullptr) m_color = new KESTRO_ALPHA_COLOR;
}

// ---- plain forms ----

void KESTRO_ALPHA_ANIM::Init(int from, int to, int ms, KESTRO_BFRAME* owner) {
    // Percent values pass through the same conversion as the multipliers of the eight-term forms,
    // then the 16.16 form does the work.
    Init_Fixed(FX_FromPercent(from), FX_FromPercent(to), ms, owner);
}

// The start is not given here; Reset later reads it from the target's alpha multiplier.
void KESTRO_ALPHA_ANIM::Init(KESTRO_FRAME* target, int to, int ms, KESTRO_BFRAME* owner) {
    Init_Fixed(target, FX_FromPercent(to), ms, owner);
}

void KESTRO_ALPHA_ANIM::Init(int a0, int a1, int r0, int r1, int g0, int g1, int b0, int b1,
                             int ao0, int ao1, int ro0, int ro1, int go0, int go1, int bo0, int bo1,
                             int ms, KESTRO_BFRAME* owner) {
    // The array order must match PlainPairs, where element i belongs to term i / 2: elements 0 and
    // 1 are the alpha multiplier and elements 8 and 9 the alpha offset.
    const int plain[16] = {a0, a1, r0, r1, g0, g1, b0, b1, ao0, ao1, ro0, ro1, go0, go1, bo0, bo1};
    int64_t pairs[16];
    PlainPairs(plain, pairs);
    Init_Fixed(pairs, ms, owner);
}

void KESTRO_ALPHA_ANIM::Init(KESTRO_FRAME* target, int a, int r, int g, int b, int ao, int ro,
                             int go, int bo, int ms, KESTRO_BFRAME* owner) {
    const int plain[8] = {a, r, g, b, ao, ro, go, bo};
    int64_t to[8];
    PlainValues(plain, to);
    Init_Fixed(target, to, ms, owner);
}

// Like every one-value setter, this drops the colour record, so an animation that had eight terms
// becomes alpha only.
void KESTRO_ALPHA_ANIM::SetTo(int percent) {
    SetTo_Fixed(FX_FromPercent(percent));
}

void KESTRO_ALPHA_ANIM::SetTo(int a, int r, int g, int b, int ao, int ro, int go, int bo) {
    const int plain[8] = {a, r, g, b, ao, ro, go, bo};
    int64_t to[8];
    PlainValues(plain, to);
    SetTo_Fixed(to);
}

void KESTRO_ALPHA_ANIM::SetFromTo(int from, int to) {
    SetFromTo_Fixed(FX_FromPercent(from), FX_FromPercent(to));
}

void KESTRO_ALPHA_ANIM::SetFromTo(int a0, int a1, int r0, int r1, int g0, int g1, int b0, int b1,
                                  int ao0, int ao1, int ro0, int ro1, int go0, int go1, int bo0,
                                  int bo1) {
    const int plain[16] = {a0, a1, r0, r1, g0, g1, b0, b1, ao0, ao1, ro0, ro1, go0, go1, bo0, bo1};
    int64_t pairs[16];
    PlainPairs(plain, pairs);
    SetFromTo_Fixed(pairs);
}

// ---- 16.16 forms ----

void KESTRO_ALPHA_ANIM::Init_Fixed(int64_t from, int64_t to, int ms, KESTRO_BFRAME* owner) {
    // The difference is computed before the run starts so that easing has a span even before
    // Reset, which recomputes it anyway.
    SetFromTo_Fixed(from, to);
    m_diff = FX_Sub(m_end, m_start);
    InitRun(owner, ms);
}

// No difference is computed here: with m_fromTarget set, the start exists only once Reset has read
// it from the frame and computed the differences.
void KESTRO_ALPHA_ANIM::Init_Fixed(KESTRO_FRAME* target, int64_t to, int ms, KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo_Fixed(to);
    InitRun(owner, ms);
}

void KESTRO_ALPHA_ANIM::Init_Fixed(const int64_t pairs[16], int ms, KESTRO_BFRAME* owner) {
    SetFromTo_Fixed(pairs);
    m_diff = FX_Sub(m_end, m_start);
    // m_color cannot be null here because SetFromTo_Fixed with pairs calls EnsureColor; the loop
    // covers every term of the record, not just the seven written.
    for (Color::Term& t : m_color->term) t.diff = FX_Sub(t.end, t.start);
    InitRun(owner, ms);
}

void KESTRO_ALPHA_ANIM::Init_Fixed(KESTRO_FRAME* target, const int64_t to[8], int ms,
                                   KESTRO_BFRAME* owner) {
    SetTarget(target);
    SetTo_Fixed(to);
    InitRun(owner, ms);
}

void KESTRO_ALPHA_ANIM::SetTo_Fixed(int64_t to) {
    // A nonzero m_fromTarget tells Reset to take the start values from the frame rather than push
    // them onto it.
    m_fromTarget = 1;
    m_end = to;
    DropColor();
}

void KESTRO_ALPHA_ANIM::SetTo_Fixed(const int64_t to[8]) {
    m_fromTarget = 1;
    EnsureColor();
    // Only the end values change; each start stays as it was until Reset reads it from the target.
    m_end = to[0];
    // The plain order is mapped onto the record, so to[4] (the alpha offset) goes to the
    // ALPHA_OFFSET term.
    for (int i = 1; i < 8; ++i) m_color->term[kRecordTerm[i]].end = to[i];
}

void KESTRO_ALPHA_ANIM::SetFromTo_Fixed(int64_t from, int64_t to) {
    m_fromTarget = 0;
    m_start = from;
    m_end = to;
    DropColor();
}

// Term i takes pairs[2i] and pairs[2i + 1]; for i = 5 that is pairs[10] and pairs[11], which go to
// RED_OFFSET, while pairs[0] and pairs[1] stay in m_start and m_end.
void KESTRO_ALPHA_ANIM::SetFromTo_Fixed(const int64_t pairs[16]) {
    m_fromTarget = 0;
    EnsureColor();
    m_start = pairs[0];
    m_end = pairs[1];
    for (int i = 1; i < 8; ++i) {
        Color::Term& t = m_color->term[kRecordTerm[i]];
        t.start = pairs[2 * i];
        t.end = pairs[2 * i + 1];
    }
}

// ---- running ----

void KESTRO_ALPHA_ANIM::Apply(int64_t alpha, const int64_t terms[Color::TERMS]) {
    if (m_target == nullptr) return;
    // Without a record, only the alpha multiplier is sent, and the frame's other colour terms stay
    // as they were.
    if (m_color == nullptr) {
        m_target->AlphaTo_Fixed(alpha);
        return;
    }
    // The terms array is indexed by the record's constants and is reordered here into the call's
    // argument order: multipliers red, green and blue, then offsets alpha, red, green and blue.
    m_target->SetColorTrans_Fixed(alpha, terms[Color::RED_MULT], terms[Color::GREEN_MULT],
                                  terms[Color::BLUE_MULT], terms[Color::ALPHA_OFFSET],
                                  terms[Color::RED_OFFSET], terms[Color::GREEN_OFFSET],
                                  terms[Color::BLUE_OFFSET]);
}

void KESTRO_ALPHA_ANIM::Reset() {
    if (m_target != nullptr) {
        // A from-target run starts wherever the frame's colour transform is now.
        if (m_fromTarget) {
            // The frame keeps its terms as (multiplier, offset) per channel: alpha, red, green,
            // blue.
            const int64_t* cx = m_target->cxform;
            m_start = cx[0];
            if (m_color != nullptr) {
                Color::Term* t = m_color->term;
                // The frame interleaves multiplier and offset per channel, so cx[1] is the alpha
                // offset and cx[2] the red multiplier, unlike the record's order.
                t[Color::ALPHA_OFFSET].start = cx[1];
                t[Color::RED_MULT].start = cx[2];
                t[Color::RED_OFFSET].start = cx[3];
                t[Color::GREEN_MULT].start = cx[4];
                t[Color::GREEN_OFFSET].start = cx[5];
                t[Color::BLUE_MULT].start = cx[6];
                t[Color::BLUE_OFFSET].start = cx[7];
            }
        } else {
            // Zero-filled so the array is defined on the alpha-only path, where Apply ignores it;
            // this branch shows the start state on the frame at rewind.
            int64_t terms[Color::TERMS] = {};
            if (m_color != nullptr) {
                for (int i = 0; i < Color::TERMS; ++i) terms[i] = m_color->term[i].start;
            }
            Apply(m_start, terms);
        }
    }
    // Differences are recomputed after the starts may have changed, so a from-target run ends
    // exactly at m_end from wherever the frame was.
    m_diff = FX_Sub(m_end, m_start);
    if (m_color != nullptr) {
        for (Color::Term& t : m_color->term) t.diff = FX_Sub(t.end, t.start);
    }
    // The base Reset runs last, once start and difference values are final.
    KESTRO_ANIMATION::Reset();
}

void KESTRO_ALPHA_ANIM::ApplyAt(int frame) {
    // Every term is eased at the same frame as the alpha multiplier, so all eight move in step.
    int64_t terms[Color::TERMS] = {};
    if (m_color != nullptr) {
        for (int i = 0; i < Color::TERMS; ++i)
            terms[i] = EaseAt(frame, m_color->term[i].start, m_color->term[i].diff);
    }
    Apply(EaseAt(frame, m_start, m_diff), terms);
}

void KESTRO_ALPHA_ANIM::Update() {
    // When Advance reports no step, nothing is applied and the base Update is skipped as well.
    if (!Advance()) return;
    ApplyAt(m_current);
    KESTRO_ANIMATION::Update();
}

void KESTRO_ALPHA_ANIM::SetTargetToEnd() {
    // Easing at m_total lands on the end values; this relies on differences set by Init or Reset.
    ApplyAt(m_total);
}
