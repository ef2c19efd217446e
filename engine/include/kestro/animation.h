// KESTRO_ANIMATION: the base of every animation. It drives one value change of one target frame
// over a whole number of ticks through an easing curve, and owns the state machine, the start
// delay, the frame counter with its direction, the loop mode and the actions taken at the end.
// The kinds (move, rotate, scale, resize, alpha) add the values and override Reset, Update and
// SetTargetToEnd.
#pragma once

#include <cstdint>

#include "kestro/export.h"

class KESTRO_FRAME;
class KESTRO_BFRAME;
class KESTRO_MOVETYPE;

// Animation states.
constexpr int KESTRO_ANIM_WAITING = 0; // waiting for the start delay
constexpr int KESTRO_ANIM_PLAYING = 1;
constexpr int KESTRO_ANIM_DELAYED = 2; // delayed while playing; resumes without a reset
constexpr int KESTRO_ANIM_PAUSED = 3;
constexpr int KESTRO_ANIM_IDLE = 4;
constexpr int KESTRO_ANIM_ENDED = 5;

// Animation type codes (4 is the editor's transition).
constexpr int KESTRO_ANIM_MOVE = 0;
constexpr int KESTRO_ANIM_ROTATE = 1;
constexpr int KESTRO_ANIM_SCALE = 2;
constexpr int KESTRO_ANIM_RESIZE = 3;
constexpr int KESTRO_ANIM_TRANSITY = 4;
constexpr int KESTRO_ANIM_ALPHA = 5;

// Message code posted when an animation with the end-message flag ends.
constexpr int KESTRO_MSG_ANIMATION_END = 11;

// Loop modes: what happens when the counter reaches the last frame.
constexpr int KESTRO_ANIM_LOOP_END = 0;
constexpr int KESTRO_ANIM_LOOP_RESTART = 1;
constexpr int KESTRO_ANIM_LOOP_HOLD = 2;

class KESTRO_API KESTRO_ANIMATION {
public:
    KESTRO_ANIMATION();
    KESTRO_ANIMATION(const KESTRO_ANIMATION&) = delete;
    KESTRO_ANIMATION& operator=(const KESTRO_ANIMATION&) = delete;

    // Virtual operations, in slot order.
    virtual void SetTargetToEnd();
    virtual void SetDuration(int ms);
    virtual void End();
    virtual int IsPlay();
    virtual void CalA();
    virtual void SetWaitTime(int ms);
    virtual void SetTarget(KESTRO_FRAME* target);
    virtual void SetFinishDelete(int on);
    virtual void Reset();
    virtual void Stop();
    virtual void Update();
    virtual void Play();
    virtual void Reverse();
    virtual ~KESTRO_ANIMATION();

    // Replaces the easing curve by the one of the code; ease >= 0 also sets its ease mode.
    void SetMoveType(int code, int ease);
    // Converts milliseconds into the (even, at least 2) frame count of the run.
    void TranslateDuration(int ms);
    // The per-update gate of the state machine: true when this tick advances the animation.
    bool Wait();

    void SetIdname(const char* name);
    char* GetidnamePointer() { return m_idname; }
    KESTRO_FRAME* GetTarget() const { return m_target; }
    int GetCurFrame() const { return m_current; }
    int GetSumFrame() const { return m_total; }
    int GetAnimationType() const { return m_type; }
    void SetBFrame(KESTRO_BFRAME* owner) { m_owner = owner; }
    void SetIsEndEnableFrame(short mode) { m_endEnable = mode; }
    void SetIsEndMsg(int on) { m_endMsg = on; }
    void SetLoopMode(int mode) { m_loopMode = mode; }
    void SetIsUseOri(int mode) { m_applyMode = mode; }

    // Read by the animation list's wrapper, which removes an ended animation whose finish-delete
    // flag is still set.
    int GetState() const { return m_state; }
    int GetFinishDelete() const { return m_finishDelete; }
    int GetDirection() const { return m_direction; }
    KESTRO_MOVETYPE* GetMoveType() const { return m_moveType; }

    // Weak link to the target: a frame that is destroyed while animations still point at it
    // calls this with the head of its list of animators. Each of them loses its target and ends
    // at its next update, as for a dying target.
    static void ForgetTarget(KESTRO_ANIMATION*& head);

protected:
    // The kinds' per-update step: the gate, then the counter moves one frame. False when this
    // tick does not advance the animation.
    bool Advance();
    // A component's value at a frame along the curve (linear when none was chosen).
    int64_t EaseAt(int frame, int64_t start, int64_t diff);
    // A linear curve unless one was chosen already.
    void EnsureCurve();
    // The common tail of the kinds' Init: owner, curve and frame count.
    void InitRun(KESTRO_BFRAME* owner, int ms);

    char m_idname[72];
    KESTRO_FRAME* m_target = nullptr;
    int m_fromTarget = 0;
    int m_state = KESTRO_ANIM_IDLE;
    int m_savedState = KESTRO_ANIM_IDLE;
    int m_countdown = 0;
    int m_finishDelete = 0;
    int m_total = 0;
    int m_current = 0;
    int m_direction = 1;
    KESTRO_MOVETYPE* m_moveType = nullptr;
    int m_type = KESTRO_ANIM_MOVE;
    KESTRO_BFRAME* m_owner = nullptr;
    int m_endEnable = 0;
    int m_endMsg = 0;
    int m_applyMode = 0;
    int m_loopMode = KESTRO_ANIM_LOOP_END;

private:
    void PostEndMessages(KESTRO_FRAME* target);
    void LinkTarget(KESTRO_FRAME* target);
    void UnlinkTarget();

    // Links of the target's list of animators, and whether the target was destroyed under us.
    KESTRO_ANIMATION* m_prevOnTarget = nullptr;
    KESTRO_ANIMATION* m_nextOnTarget = nullptr;
    bool m_targetLost = false;
};
