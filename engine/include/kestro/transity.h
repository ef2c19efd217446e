// KESTRO_TRANSITY_ANIM: a transition, the animation (type 4) of a form that knows named states.
// A state lists, for some of the form's frames by name, a rectangle, an alpha and an angle.
// Pages select a transition's from and to states and a duration (SetTransity, from the action
// streams); the editor builds states, jumps the form to one and outlines its rectangles. The
// transition generates no part animations, so starting it changes no frame.
#pragma once

#include <cstdint>

#include "kestro/animation.h"
#include "kestro/sprite.h"

// One frame's look in a state: rectangle in pixels relative to the owner container's position,
// alpha as a factor (1.0 opaque), angle in degrees, and the frame's name.
class KESTRO_API KESTRO_TRANSITY_PART : public CSprite {
public:
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    float alpha = 1.0f;
    int32_t angle = 0;
    char name[32] = {};

    void SetName(const char* newName);
};

// A sprite that owns a sprite list: a named state holding its KESTRO_TRANSITY_PARTs.
class KESTRO_API CMgrSprite : public CSprite {
public:
    CSpriteManager list;
    char name[32] = {};

    ~CMgrSprite() override = default;
    // Clears the 32 bytes and copies the name (at most 31 bytes, whole characters).
    void SetName(const char* newName);
    KESTRO_TRANSITY_PART* GetPart(int i) const;
};

class KESTRO_API KESTRO_TRANSITY_ANIM : public KESTRO_ANIMATION {
public:
    CSpriteManager states;         // CMgrSprite, in the order they were committed, life 100
    CSpriteManager parts;          // running part animations (KESTRO_ANIMATIONSP); nothing fills it
    int lookupLock = 0;            // while set, FindState finds nothing
    CMgrSprite* pending = nullptr; // owned: a state being built, not yet in the list
    CMgrSprite* fromState = nullptr;
    CMgrSprite* toState = nullptr;
    int duration = 0; // milliseconds

    explicit KESTRO_TRANSITY_ANIM(KESTRO_BFRAME* owner);

    // The running parts take the base operations; the transition itself does nothing.
    void SetTargetToEnd() override;
    void SetDuration(int ms) override;
    void End() override;
    int IsPlay() override;
    void CalA() override;
    void SetWaitTime(int ms) override;
    void SetFinishDelete(int on) override;
    void Reset() override;
    void Stop() override;
    void Update() override;
    void Play() override;
    void Reverse() override;
    ~KESTRO_TRANSITY_ANIM() override;

    // The first state of that name; NULL while the lookup lock is set or when none matches.
    CMgrSprite* FindState(const char* name);
    // Ends the transition, drops its parts and selects the states and the duration; a name that
    // matches no state selects none.
    void SetTransity(const char* to, int ms);
    void SetTransity(const char* from, const char* to, int ms);
    // A new pending state of that name (an uncommitted one is dropped); CommitState appends it.
    CMgrSprite* BeginState(const char* name);
    void CommitState();
    // Removes a state; a from or to state that it was is deselected.
    void DeleteState(int index);
    // Gives the owner's children named in the state the state's alpha and z rotation at once;
    // their x and y rotations stay as they are.
    void JumpToState(const char* name);
    CMgrSprite* GetState(int i) const;

private:
    template <class Op> void EachPart(Op op);
};
