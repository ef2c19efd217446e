#include "core/animation.h"

#include <cstring>

#include "core/movetype.h"

namespace {

// The library's frame period: 40 ms per animation frame, in 16.16 milliseconds.
constexpr int64_t kFramePeriod = (1000 * 65536) / 25;

// floor(ms / 40). Computed in 64 bits so that no duration overflows; a negative one counts as 0.
int DurationToFrames(int ms) {
    if (ms <= 0) return 0;
    return static_cast<int>((static_cast<int64_t>(ms) * 65536) / kFramePeriod);
}

} // namespace

KESTRO_ANIMATION::KESTRO_ANIMATION() {
    std::memset(m_idname, 0, sizeof(m_idname));
}

KESTRO_ANIMATION::~KESTRO_ANIMATION() {
    UnlinkTarget();
    delete m_moveType;
}

void KESTRO_ANIMATION::SetTargetToEnd() {}

void KESTRO_ANIMATION::SetDuration(int ms) {
    TranslateDuration(ms);
}

void KESTRO_ANIMATION::End() {
    m_state = KESTRO_ANIM_ENDED;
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
            m_current -= m_direction;
            break;
        default:
            break;
        }
    }
    if (m_targetLost) End();
}

void KESTRO_ANIMATION::Play() {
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
    if (m_state == KESTRO_ANIM_WAITING || m_state == KESTRO_ANIM_IDLE) return;
    m_direction = -m_direction;
}

void KESTRO_ANIMATION::SetMoveType(int code, int ease) {
    delete m_moveType;
    // Codes come from files; an unknown one falls back to linear so an update always has a curve.
    m_moveType = KESTRO_CreateMoveType(code);
    if (m_moveType == nullptr) m_moveType = new CLinearMove;
    if (ease >= 0) m_moveType->SetEaseType(ease);
}

void KESTRO_ANIMATION::TranslateDuration(int ms) {
    int frames = DurationToFrames(ms);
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

void KESTRO_ANIMATION::SetIdname(const char* name) {
    std::memset(m_idname, 0, sizeof(m_idname));
    if (name == nullptr) return;
    // At most 71 bytes, so the name always stays terminated.
    std::strncpy(m_idname, name, sizeof(m_idname) - 1);
}

void KESTRO_ANIMATION::LinkTarget(KESTRO_FRAME* target) {
    m_target = target;
    m_targetLost = false;
}

void KESTRO_ANIMATION::UnlinkTarget() {
    m_target = nullptr;
}

void KESTRO_ANIMATION::ForgetTarget(KESTRO_ANIMATION*& head) {
    KESTRO_ANIMATION* anim = head;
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
