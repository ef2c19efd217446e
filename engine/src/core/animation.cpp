/*
 * Runs the base life cycle of an animation: a duration in milliseconds becomes an even frame
 * total, and a state machine (idle, waiting, playing, delayed, paused, ended) is moved on each
 * frame by Advance through Wait. Play starts or resumes a run, Stop pauses it and keeps the state
 * to resume, and Update checks the frame position against the loop mode and the target's life. End
 * applies the one-shot flags set for the run: re-enable or disable the target, kill it, post end
 * messages. Each animation sits in its target's doubly linked animators list, kept by LinkTarget
 * and UnlinkTarget and cleared all at once by ForgetTarget.
 */
#include "kestro/animation.h"

#include <cstring>

#include "core/library.h"
#include "core/message.h"
#include "core/movetype.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "kestro/frame.h"

namespace {

// floor(ms / 40) at the library's frame period. Computed in 64 bits, so no duration overflows
// and every result fits an int; a negative duration counts as 0.
int DurationToFrames(int ms) {
    if (ms <= 0) return 0;
    // The milliseconds are scaled by 65536 and divided by the library's frame period, all in 64
    // bits.
    return static_cast<int>((static_cast<int64_t>(ms) * 65536) / KESTRO_GetFramePeriod());
}

KESTRO_MSG* EndMessage(uint32_t sender, const char* name) {
    auto* info = new KESTRO_MSGINFO_FRAME(sender);
    const size_t n = std::strlen(name);
    // The copy includes the terminator; the caller takes the whole message.
    info->text = new char[n + 1];
    std::memcpy(info->text, name, n + 1);
    auto* msg = new KESTRO_MSG;
    msg->code = KESTRO_MSG_ANIMATION_END;
    msg->info = info;
    return msg;
}

} // namespace

KESTRO_ANIMATION::KESTRO_ANIMATION() {
    std::memset(m_idname, 0, sizeof(m_idname));
}

KESTRO_ANIMATION::~KESTRO_ANIMATION() {
    // Leaves the target's animators list without a pointer to this object.
    UnlinkTarget();
    delete m_moveType;
}

void KESTRO_ANIMATION::SetTargetToEnd() {}

void KESTRO_ANIMATION::SetDuration(int ms) {
    TranslateDuration(ms);
}

void KESTRO_ANIMATION::End() {
    m_state = KESTRO_ANIM_ENDED;
    KESTRO_FRAME* target = m_target;
    if (target == nullptr) return;
    // Each flag is used once: it is cleared below, so a second End leaves the target's enabled
    // state alone.
    if (m_endEnable == 2) {
        target->Enable(1);
    } else if (m_endEnable == 1) {
        target->Enable(0);
    }
    m_endEnable = 0;
    if (m_finishDelete) {
        // The animation itself stays in its list.
        target->Die();
        m_finishDelete = 0;
    }
    if (m_endMsg) {
        PostEndMessages(target);
        m_endMsg = 0;
    }
}

// Code 11 with the animation's name: to the target's parent naming the target, and to the target
// itself (a container queues it, any other frame forwards it to its receivers).
void KESTRO_ANIMATION::PostEndMessages(KESTRO_FRAME* target) {
    if (target->parent != nullptr) {
        target->parent->AddMsg_unity(EndMessage(target->frameId, m_idname));
    }
    // Two separate messages go out, so the parent's copy and the target's copy have separate
    // owners.
    KESTRO_MSG* own = EndMessage(0xFFFFFFFFu, m_idname);
    if (auto* container = dynamic_cast<KESTRO_BFRAME*>(target)) {
        container->AddMsg_unity(own);
    } else {
        target->DistbMsgToReceivers(own);
        // A plain frame only forwards the message, so it is freed here.
        delete own;
    }
}

int KESTRO_ANIMATION::IsPlay() {
    return m_state != KESTRO_ANIM_IDLE && m_state != KESTRO_ANIM_ENDED;
}

void KESTRO_ANIMATION::CalA() {}

void KESTRO_ANIMATION::SetWaitTime(int ms) {
    switch (m_state) {
    case KESTRO_ANIM_PLAYING:
        // Only marks the run as delayed; the countdown is left as it is.
        m_state = KESTRO_ANIM_DELAYED;
        break;
    case KESTRO_ANIM_PAUSED:
        break;
    default:
        // Idle, waiting and ended runs take the new delay as a frame countdown.
        m_countdown = DurationToFrames(ms);
        break;
    }
}

void KESTRO_ANIMATION::SetTarget(KESTRO_FRAME* target) {
    LinkTarget(target);
}

void KESTRO_ANIMATION::SetFinishDelete(int on) {
    m_finishDelete = on;
}

void KESTRO_ANIMATION::Reset() {
    CalA();
    m_current = 0;
    m_countdown = 0;
    m_direction = 1;
}

void KESTRO_ANIMATION::Stop() {
    switch (m_state) {
    case KESTRO_ANIM_WAITING:
    case KESTRO_ANIM_PLAYING:
    case KESTRO_ANIM_DELAYED:
    case KESTRO_ANIM_PAUSED:
        // Play restores this state, so a run paused while waiting resumes its countdown.
        m_savedState = m_state;
        m_state = KESTRO_ANIM_PAUSED;
        break;
    default:
        break;
    }
}

void KESTRO_ANIMATION::Update() {
    const bool atEnd =
        (m_direction > 0 && m_current >= m_total) || (m_direction < 0 && m_current <= 0);
    if (atEnd) {
        switch (m_loopMode) {
        case KESTRO_ANIM_LOOP_END:
            End();
            break;
        case KESTRO_ANIM_LOOP_RESTART:
            Reset();
            break;
        case KESTRO_ANIM_LOOP_HOLD:
            // Steps back one frame, so each later Update finds the bound again and the position
            // holds there.
            m_current -= m_direction;
            break;
        default:
            break;
        }
    }
    // A dying target, or one destroyed under the animation, ends the run.
    if (m_target != nullptr && m_target->ownSprite != nullptr && m_target->ownSprite->life <= 0) {
        End();
    } else if (m_targetLost) {
        End();
    }
}

void KESTRO_ANIMATION::Play() {
    // An ended run starts over from idle, with a fresh countdown or a Reset.
    if (m_state == KESTRO_ANIM_ENDED) m_state = KESTRO_ANIM_IDLE;
    switch (m_state) {
    case KESTRO_ANIM_IDLE:
        if (m_countdown > 0) {
            m_state = KESTRO_ANIM_WAITING;
        } else {
            Reset();
            m_state = KESTRO_ANIM_PLAYING;
        }
        break;
    case KESTRO_ANIM_PAUSED:
        m_state = m_savedState;
        break;
    default:
        break;
    }
}

void KESTRO_ANIMATION::Reverse() {
    // Before playing starts there is no direction to turn.
    if (m_state == KESTRO_ANIM_WAITING || m_state == KESTRO_ANIM_IDLE) return;
    m_direction = -m_direction;
}

void KESTRO_ANIMATION::SetMoveType(int code, int ease) {
    delete m_moveType;
    // Codes come from files; an unknown one falls back to linear so an update always has a curve.
    m_moveType = KESTRO_CreateMoveType(code);
    if (m_moveType == nullptr) m_moveType = new CLinearMove;
    // A negative ease keeps the curve's own setting.
    if (ease >= 0) m_moveType->SetEaseType(ease);
}

void KESTRO_ANIMATION::TranslateDuration(int ms) {
    int frames = DurationToFrames(ms);
    // The total is always even and at least 2. For example, 7 frames become 6, 1 becomes 0 and
    // then 2, and a duration of 0 also gives 2.
    if (frames & 1) frames -= 1;
    if (frames == 0) frames = 2;
    m_total = frames;
}

bool KESTRO_ANIMATION::Wait() {
    switch (m_state) {
    case KESTRO_ANIM_PLAYING:
        return true;
    case KESTRO_ANIM_WAITING:
        if (m_countdown == 0) {
            // Waiting ends in a Reset, so the run starts at frame 0. Delayed, below, does not
            // reset and goes on from its current frame. With a countdown of 2, two calls return
            // false and the third plays.
            Reset();
            m_state = KESTRO_ANIM_PLAYING;
            return true;
        }
        m_countdown -= 1;
        return false;
    case KESTRO_ANIM_DELAYED:
        if (m_countdown == 0) {
            m_state = KESTRO_ANIM_PLAYING;
            return true;
        }
        m_countdown -= 1;
        return false;
    default:
        return false;
    }
}

bool KESTRO_ANIMATION::Advance() {
    if (!Wait()) return false;
    // The position moves only on frames where Wait lets the run play.
    m_current += m_direction;
    return true;
}

void KESTRO_ANIMATION::EnsureCurve() {
    if (m_moveType == nullptr) m_moveType = new CLinearMove;
}

void KESTRO_ANIMATION::InitRun(KESTRO_BFRAME* owner, int ms) {
    m_owner = owner;
    EnsureCurve();
    TranslateDuration(ms);
}

int64_t KESTRO_ANIMATION::EaseAt(int frame, int64_t start, int64_t diff) {
    EnsureCurve();
    // The curve maps the frame within m_total to start plus part of diff.
    return m_moveType->GetPosition(static_cast<float>(frame), start, diff, m_total);
}

void KESTRO_ANIMATION::SetIdname(const char* name) {
    std::memset(m_idname, 0, sizeof(m_idname));
    if (name == nullptr) return;
    // At most 71 bytes, so the name always stays terminated.
    std::strncpy(m_idname, name, sizeof(m_idname) - 1);
}

// The target keeps a list of the animations that point at it, so that it can clear them when it
// is destroyed.
void KESTRO_ANIMATION::LinkTarget(KESTRO_FRAME* target) {
    // Cleared even when the target is unchanged, so relinking brings a lost run back.
    m_targetLost = false;
    if (target == m_target) return;
    UnlinkTarget();
    if (target == nullptr) return;
    m_target = target;
    m_prevOnTarget = nullptr;
    // Pushed on the front of the target's list, so linking takes constant time.
    m_nextOnTarget = target->animators;
    if (m_nextOnTarget != nullptr) m_nextOnTarget->m_prevOnTarget = this;
    target->animators = this;
}

void KESTRO_ANIMATION::UnlinkTarget() {
    if (m_target == nullptr) return;
    if (m_prevOnTarget != nullptr) {
        m_prevOnTarget->m_nextOnTarget = m_nextOnTarget;
    } else {
        // The first entry has no previous link, so the target's head moves to the next one.
        m_target->animators = m_nextOnTarget;
    }
    if (m_nextOnTarget != nullptr) m_nextOnTarget->m_prevOnTarget = m_prevOnTarget;
    m_prevOnTarget = nullptr;
    m_nextOnTarget = nullptr;
    m_target = nullptr;
}

void KESTRO_ANIMATION::ForgetTarget(KESTRO_ANIMATION*& head) {
    KESTRO_ANIMATION* anim = head;
    // The links are dropped without unlinking each one. Each animation gets a null target and the
    // lost flag, so its next Update calls End, which only marks the run as ended.
    head = nullptr;
    while (anim != nullptr) {
        KESTRO_ANIMATION* next = anim->m_nextOnTarget;
        anim->m_target = nullptr;
        anim->m_targetLost = true;
        anim->m_prevOnTarget = nullptr;
        anim->m_nextOnTarget = nullptr;
        anim = next;
    }
}
