// The animation kinds: each animates one property group of its target frame from a start value
// to an end value (16.16, per component) along the animation's easing curve.
//
// Init overloads that take a target read the start value from it at every reset (from-target);
// the others apply their stored start value to the target at every reset. SetTo and SetFromTo
// replace the values of a configured animation; differences follow at the next Reset.
#pragma once

#include <cstdint>

#include "kestro/animation.h"

// Position (or, by apply mode, the pivot) in pixels.
class KESTRO_API KESTRO_MOVE_ANIM : public KESTRO_ANIMATION {
public:
    KESTRO_MOVE_ANIM();

    void Init(int x0, int y0, int x1, int y1, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, int x, int y, int ms, KESTRO_BFRAME* owner);
    void Init(int x0, int y0, int z0, int x1, int y1, int z1, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, int x, int y, int z, int ms, KESTRO_BFRAME* owner);

    void SetTo(int x, int y);
    void SetFromTo(int x0, int y0, int x1, int y1);
    void SetTo(int x, int y, int z);
    void SetFromTo(int x0, int y0, int z0, int x1, int y1, int z1);

    void SetTargetToEnd() override;
    void Reset() override;
    void Update() override;

protected:
    void Apply(const int64_t v[3]);

    int64_t m_start[3] = {}; // x, y, z
    int64_t m_end[3] = {};
    int64_t m_diff[3] = {};
    short m_is3D = 0;
};

// Rotation in degrees: about z in 2D, about z, x and y in 3D.
class KESTRO_API KESTRO_ROTATE_ANIM : public KESTRO_ANIMATION {
public:
    KESTRO_ROTATE_ANIM();

    void Init(int z0, int z1, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, int z, int ms, KESTRO_BFRAME* owner);
    void Init(int z0, int z1, int x0, int x1, int y0, int y1, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, int z, int x, int y, int ms, KESTRO_BFRAME* owner);

    void SetTo(int z);
    void SetFromTo(int z0, int z1);
    void SetTo(int z, int x, int y);
    void SetFromTo(int z0, int z1, int x0, int x1, int y0, int y1);
    // Kept for the callers that pass a pivot; no operation reads it.
    void SetOriXY(int x, int y);

    void Reset() override;
    void Update() override;

protected:
    void Apply(const int64_t v[3]);

    // Component order z, x, y.
    int64_t m_start[3] = {};
    int64_t m_end[3] = {};
    int64_t m_diff[3] = {};
    int64_t m_oriX = 0;
    int64_t m_oriY = 0;
    short m_is3D = 0;
};

// Scale factors.
class KESTRO_API KESTRO_SCALE_ANIM : public KESTRO_ANIMATION {
public:
    KESTRO_SCALE_ANIM();

    void Init(float sx0, float sy0, float sx1, float sy1, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, float sx, float sy, int ms, KESTRO_BFRAME* owner);
    void Init(float sx0, float sy0, float sz0, float sx1, float sy1, float sz1, int ms,
              KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, float sx, float sy, float sz, int ms, KESTRO_BFRAME* owner);

    void SetTo(float sx, float sy);
    void SetFromTo(float sx0, float sy0, float sx1, float sy1);
    void SetTo(float sx, float sy, float sz);
    void SetFromTo(float sx0, float sy0, float sz0, float sx1, float sy1, float sz1);
    // Kept for the callers that pass a pivot; no operation reads it.
    void SetOriXY(int x, int y);

    void SetTargetToEnd() override;
    void Reset() override;
    void Update() override;

protected:
    void Apply(const int64_t v[3]);

    int64_t m_start[3] = {}; // x, y, z
    int64_t m_end[3] = {};
    int64_t m_diff[3] = {};
    int64_t m_oriX = 0;
    int64_t m_oriY = 0;
    short m_is3D = 0;
};

// Width and height in pixels.
class KESTRO_API KESTRO_RESIZE_ANIM : public KESTRO_ANIMATION {
public:
    KESTRO_RESIZE_ANIM();

    void Init(int w0, int h0, int w1, int h1, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, int w, int h, int ms, KESTRO_BFRAME* owner);

    void SetTo(int w, int h);
    void SetFromTo(int w0, int h0, int w1, int h1);

    void Reset() override;
    void Update() override;

protected:
    void Apply(const int64_t v[2]);

    int64_t m_start[2] = {}; // width, height
    int64_t m_end[2] = {};
    int64_t m_diff[2] = {};
};

// The colour terms that an alpha animation drives besides the alpha multiplier.
struct KESTRO_ALPHA_COLOR {
    enum {
        ALPHA_OFFSET,
        RED_OFFSET,
        GREEN_OFFSET,
        BLUE_OFFSET,
        RED_MULT,
        GREEN_MULT,
        BLUE_MULT,
        TERMS
    };
    struct Term {
        int64_t start = 0;
        int64_t end = 0;
        int64_t diff = 0;
    };
    Term term[TERMS];
};

// The alpha multiplier, or all eight terms of the colour transform. Multipliers are given in
// percent, offsets in colour units (0..255).
class KESTRO_API KESTRO_ALPHA_ANIM : public KESTRO_ANIMATION {
public:
    KESTRO_ALPHA_ANIM();
    ~KESTRO_ALPHA_ANIM() override;

    void Init(int from, int to, int ms, KESTRO_BFRAME* owner);
    void Init(KESTRO_FRAME* target, int to, int ms, KESTRO_BFRAME* owner);
    // (from, to) pairs: multipliers alpha, red, green, blue, then offsets alpha, red, green, blue.
    void Init(int a0, int a1, int r0, int r1, int g0, int g1, int b0, int b1, int ao0, int ao1,
              int ro0, int ro1, int go0, int go1, int bo0, int bo1, int ms, KESTRO_BFRAME* owner);
    // Targets: multipliers alpha, red, green, blue, then offsets alpha, red, green, blue.
    void Init(KESTRO_FRAME* target, int a, int r, int g, int b, int ao, int ro, int go, int bo,
              int ms, KESTRO_BFRAME* owner);

    void SetTo(int percent);
    void SetTo(int a, int r, int g, int b, int ao, int ro, int go, int bo);
    void SetFromTo(int from, int to);
    void SetFromTo(int a0, int a1, int r0, int r1, int g0, int g1, int b0, int b1, int ao0, int ao1,
                   int ro0, int ro1, int go0, int go1, int bo0, int bo1);

    void SetTargetToEnd() override;
    void Reset() override;
    void Update() override;

    // NULL while the animation drives the alpha multiplier only.
    const KESTRO_ALPHA_COLOR* GetColorRecord() const { return m_color; }

protected:
    // A container's action streams carry alpha values in 16.16 and start them through the twins.
    friend class KESTRO_BFRAME;

    // 16.16 twins. Values in the order of the plain forms; `pairs` holds 8 (from, to) pairs and
    // `to` 8 end values.
    void Init_Fixed(int64_t from, int64_t to, int ms, KESTRO_BFRAME* owner);
    void Init_Fixed(KESTRO_FRAME* target, int64_t to, int ms, KESTRO_BFRAME* owner);
    void Init_Fixed(const int64_t pairs[16], int ms, KESTRO_BFRAME* owner);
    void Init_Fixed(KESTRO_FRAME* target, const int64_t to[8], int ms, KESTRO_BFRAME* owner);
    void SetTo_Fixed(int64_t to);
    void SetTo_Fixed(const int64_t to[8]);
    void SetFromTo_Fixed(int64_t from, int64_t to);
    void SetFromTo_Fixed(const int64_t pairs[16]);

    void Apply(int64_t alpha, const int64_t terms[KESTRO_ALPHA_COLOR::TERMS]);
    // Applies the eased values at the frame (m_current while running, m_total at the end).
    void ApplyAt(int frame);
    void DropColor();
    void EnsureColor();

    int64_t m_start = 0;
    int64_t m_end = 0;
    int64_t m_diff = 0;
    KESTRO_ALPHA_COLOR* m_color = nullptr;
};
