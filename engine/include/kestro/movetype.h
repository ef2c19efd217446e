// KESTRO_MOVETYPE: the base of the easing curves, which map an animation's frame counter to a
// value between its start and end value. One class per curve code, each with three ease modes
// (in, out, in-out). The curves themselves are made by the animations (SetMoveType).
#pragma once

#include <cstdint>

#include "kestro/export.h"

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;

class KESTRO_API KESTRO_MOVETYPE {
public:
    // Curve codes.
    enum m_enum_movetype : int {
        LINEAR = 0,
        QUADRATIC = 1,
        CUBIC = 2,
        QUARTIC = 3,
        QUINTIC = 4,
        SINUSOIDAL = 5,
        EXPONENTIAL = 6,
        CIRCULAR = 7,
        ELASTIC = 8,
        BACK = 9,
        BOUNCE = 10,
    };
    // Ease modes.
    enum m_enum_easetype : int {
        EASE_IN = 0,
        EASE_OUT = 1,
        EASE_INOUT = 2,
    };

    explicit KESTRO_MOVETYPE(int code) : m_movetype(code) {}
    KESTRO_MOVETYPE(const KESTRO_MOVETYPE&) = delete;
    KESTRO_MOVETYPE& operator=(const KESTRO_MOVETYPE&) = delete;

    // Virtual operations, in slot order.
    virtual ~KESTRO_MOVETYPE() = default;
    // Reads the 4-byte little-endian ease mode; a short read leaves the mode as it is.
    virtual void Open(KESTRO_CURSOR* cursor);
    // Writes what Open reads: the 4-byte ease mode.
    virtual void Save(KESTRO_MEMBUF* buf);
    // t: the current frame; b: start value; c: change (end - start); d: total frame count.
    virtual int64_t GetPosition(float t, int64_t b, int64_t c, int d);
    virtual int64_t EaseIn(float t, int64_t b, int64_t c, float d);
    virtual int64_t EaseOut(float t, int64_t b, int64_t c, float d);
    virtual int64_t EaseInOut(float t, int64_t b, int64_t c, float d);

    void SetEaseType(int mode) { m_easetype = mode; }
    int GetEaseType() const { return m_easetype; }
    int GetMoveType() const { return m_movetype; }

protected:
    int m_movetype;
    int m_easetype = EASE_IN; // a curve whose mode was never set eases in
};
