#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed.h"
#include "core/animation.h"
#include "core/message.h"
#include "core/movetype.h"
#include "kestro/animation_kinds.h"
#include "kestro/bframe.h"
#include "kestro/frame.h"

namespace {

TEST(AnimationDuration, MillisecondsBecomeEvenFrameCounts) {
    struct Case {
        int ms;
        int frames;
    };
    const Case cases[] = {
        {0, 2},
        {40, 2},
        {79, 2},
        {80, 2},
        {120, 2},
        {159, 2},
        {160, 4},
        {239, 4},
        {240, 6},
        {1000, 24},
        {-500, 2},        // negative durations count as 0
        {1310720, 32768}, // where a 32-bit step of the conversion would overflow
        {INT_MAX, 53687090},
    };
    for (const Case& c : cases) {
        KESTRO_ANIMATION anim;
        anim.TranslateDuration(c.ms);
        EXPECT_EQ(anim.GetSumFrame(), c.frames) << c.ms << " ms";
    }
}

TEST(AnimationName, IsCutToFitAndTerminated) {
    KESTRO_ANIMATION anim;
    anim.SetIdname(std::string(100, 'a').c_str());
    EXPECT_EQ(std::string(anim.GetidnamePointer()), std::string(71, 'a'));
    anim.SetIdname("fade");
    EXPECT_STREQ(anim.GetidnamePointer(), "fade");
}

TEST(AnimationCurve, SetMoveTypeReplacesTheCurve) {
    struct Case {
        int code, ease;
        int curve, mode;
    };
    const Case cases[] = {
        {5, 1, 5, 1},   {8, -1, 8, 0}, // a negative ease keeps the new curve's initial mode
        {10, 2, 10, 2}, {42, 2, 0, 2}, // unknown codes fall back to linear
        {-3, -1, 0, 0},
    };
    KESTRO_ANIMATION anim;
    EXPECT_EQ(anim.GetMoveType(), nullptr);
    for (const Case& c : cases) {
        anim.SetMoveType(c.code, c.ease);
        ASSERT_NE(anim.GetMoveType(), nullptr);
        EXPECT_EQ(anim.GetMoveType()->GetMoveType(), c.curve) << c.code;
        EXPECT_EQ(anim.GetMoveType()->GetEaseType(), c.mode) << c.code;
    }
}

// A linear 2D move from x = 0 to x = 100 over 10 frames (400 ms) on a frame of its own.
struct MoveFixture {
    KESTRO_FRAME target;
    KESTRO_MOVE_ANIM anim;

    MoveFixture() {
        anim.Init(0, 0, 100, 0, 400, nullptr);
        anim.SetTarget(&target);
    }

    // Each letter is one call: P Play, S Stop, R Reverse, E End, U Update, W SetWaitTime(200),
    // w SetWaitTime(100).
    void Run(const std::string& script) {
        for (char op : script) {
            switch (op) {
            case 'P':
                anim.Play();
                break;
            case 'S':
                anim.Stop();
                break;
            case 'R':
                anim.Reverse();
                break;
            case 'E':
                anim.End();
                break;
            case 'U':
                anim.Update();
                break;
            case 'W':
                anim.SetWaitTime(200);
                break;
            case 'w':
                anim.SetWaitTime(100);
                break;
            default:
                break;
            }
        }
    }
};

TEST(AnimationState, Transitions) {
    struct Case {
        const char* script;
        int state;
        int current;
        int direction;
    };
    const Case cases[] = {
        // idle
        {"", KESTRO_ANIM_IDLE, 0, 1},
        {"S", KESTRO_ANIM_IDLE, 0, 1},
        {"R", KESTRO_ANIM_IDLE, 0, 1},
        {"U", KESTRO_ANIM_IDLE, 0, 1},
        {"E", KESTRO_ANIM_ENDED, 0, 1},
        {"P", KESTRO_ANIM_PLAYING, 0, 1},
        // waiting: a 100 ms wait holds two updates, the third resets and plays frame 1
        {"wP", KESTRO_ANIM_WAITING, 0, 1},
        {"wPUU", KESTRO_ANIM_WAITING, 0, 1},
        {"wPUUU", KESTRO_ANIM_PLAYING, 1, 1},
        {"wPP", KESTRO_ANIM_WAITING, 0, 1},
        {"wPR", KESTRO_ANIM_WAITING, 0, 1},
        {"wPSUUUU", KESTRO_ANIM_PAUSED, 0, 1},
        {"wPSPUUU", KESTRO_ANIM_PLAYING, 1, 1},
        {"wPE", KESTRO_ANIM_ENDED, 0, 1},
        // playing
        {"PUU", KESTRO_ANIM_PLAYING, 2, 1},
        {"PUUP", KESTRO_ANIM_PLAYING, 2, 1},
        {"PUUR", KESTRO_ANIM_PLAYING, 2, -1},
        {"PUURU", KESTRO_ANIM_PLAYING, 1, -1},
        {"PUURUU", KESTRO_ANIM_ENDED, 0, -1}, // reversed back to the start ends the run
        // a wait while playing only marks the run delayed; with the countdown at 0 there is no
        // delay at all
        {"PUW", KESTRO_ANIM_DELAYED, 1, 1},
        {"PUWU", KESTRO_ANIM_PLAYING, 2, 1},
        // delayed with a countdown: counts down without a reset, then resumes
        {"PUWWUUUUU", KESTRO_ANIM_DELAYED, 1, 1},
        {"PUWWUUUUUU", KESTRO_ANIM_PLAYING, 2, 1},
        {"PUWR", KESTRO_ANIM_DELAYED, 1, -1},
        {"PUWSP", KESTRO_ANIM_DELAYED, 1, 1},
        // paused: Play resumes the stopped state without a reset; a second Stop keeps it paused
        {"PUS", KESTRO_ANIM_PAUSED, 1, 1},
        {"PUSUU", KESTRO_ANIM_PAUSED, 1, 1},
        {"PUSP", KESTRO_ANIM_PLAYING, 1, 1},
        {"PUSSP", KESTRO_ANIM_PAUSED, 1, 1},
        {"PUSR", KESTRO_ANIM_PAUSED, 1, -1},
        {"PUSWP", KESTRO_ANIM_PLAYING, 1, 1},
        {"PUSE", KESTRO_ANIM_ENDED, 1, 1},
        // ended: Play replays from the start, forwards
        {"PUUUUUUUUUU", KESTRO_ANIM_ENDED, 10, 1},
        {"PUUUEU", KESTRO_ANIM_ENDED, 3, 1},
        {"PUUUES", KESTRO_ANIM_ENDED, 3, 1},
        {"PUUUER", KESTRO_ANIM_ENDED, 3, -1},
        {"PUUUERP", KESTRO_ANIM_PLAYING, 0, 1},
        {"PUUUEwP", KESTRO_ANIM_WAITING, 3, 1},
        {"PUUUEwPUUU", KESTRO_ANIM_PLAYING, 1, 1},
    };
    for (const Case& c : cases) {
        MoveFixture f;
        f.Run(c.script);
        EXPECT_EQ(f.anim.GetState(), c.state) << c.script;
        EXPECT_EQ(f.anim.GetCurFrame(), c.current) << c.script;
        EXPECT_EQ(f.anim.GetDirection(), c.direction) << c.script;
        EXPECT_EQ(f.anim.IsPlay(), c.state != KESTRO_ANIM_IDLE && c.state != KESTRO_ANIM_ENDED)
            << c.script;
    }
}

TEST(AnimationState, LoopModes) {
    // Restart: the run starts again at once, forwards, even after a reverse.
    MoveFixture restart;
    restart.anim.SetLoopMode(KESTRO_ANIM_LOOP_RESTART);
    restart.Run("PUUURUUU");
    EXPECT_EQ(restart.anim.GetState(), KESTRO_ANIM_PLAYING);
    EXPECT_EQ(restart.anim.GetCurFrame(), 0);
    EXPECT_EQ(restart.anim.GetDirection(), 1);
    restart.Run("U");
    EXPECT_EQ(restart.target.x, 10 * FX_ONE);

    // Hold: the end value is applied again at every tick and the animation keeps playing.
    MoveFixture hold;
    hold.anim.SetLoopMode(KESTRO_ANIM_LOOP_HOLD);
    hold.Run("P" + std::string(15, 'U'));
    EXPECT_EQ(hold.anim.GetState(), KESTRO_ANIM_PLAYING);
    EXPECT_EQ(hold.anim.IsPlay(), 1);
    EXPECT_EQ(hold.target.x, 100 * FX_ONE);
    hold.target.x = 0;
    hold.Run("U");
    EXPECT_EQ(hold.target.x, 100 * FX_ONE);
}

int CountQueued(const KESTRO_BFRAME& c, int code) {
    int n = 0;
    for (const KESTRO_MSG* m : c.queue) n += m->code == code;
    return n;
}

const KESTRO_MSGINFO_FRAME* EndInfo(const KESTRO_BFRAME& c) {
    for (const KESTRO_MSG* m : c.queue) {
        if (m->code == KESTRO_MSG_ANIMATION_END)
            return dynamic_cast<KESTRO_MSGINFO_FRAME*>(m->info);
    }
    return nullptr;
}

TEST(AnimationEnd, EnablesOnceMakesTheTargetDieAndStaysListed) {
    KESTRO_BFRAME root;
    KESTRO_FRAME* child = root.AddFrame(0, "child", 0, 0, 10, 10, 100);
    child->enabled = 0;
    auto* anim = new KESTRO_MOVE_ANIM;
    anim->Init(child, 50, 0, 80, &root);
    anim->SetIsEndEnableFrame(2);
    anim->SetFinishDelete(1);
    root.AddAnimation(anim);
    anim->Play();

    root.Update(); // frame 1 of 2
    EXPECT_EQ(child->enabled, 0);
    root.Update(); // frame 2: the run ends; the target is enabled and is removed in the same pass
    EXPECT_EQ(anim->GetState(), KESTRO_ANIM_ENDED);
    EXPECT_EQ(CountQueued(root, 10), 1);
    EXPECT_EQ(root.GetChildFrame("child"), nullptr);
    EXPECT_EQ(anim->GetTarget(), nullptr);
    EXPECT_EQ(anim->GetFinishDelete(), 0);
    root.Update();
    EXPECT_EQ(root.animations.used, 1);
}

TEST(AnimationEnd, SecondEndDoesNothingMore) {
    KESTRO_BFRAME root;
    KESTRO_FRAME* child = root.AddFrame(0, "child", 0, 0, 10, 10, 100);
    child->enabled = 0;
    KESTRO_MOVE_ANIM anim;
    anim.Init(child, 50, 0, 80, &root);
    anim.SetIsEndEnableFrame(2);
    anim.SetIsEndMsg(1);
    anim.End();
    EXPECT_EQ(child->enabled, 1);
    child->enabled = 0;
    anim.End();
    EXPECT_EQ(child->enabled, 0);
    EXPECT_EQ(CountQueued(root, 10), 1);
    EXPECT_EQ(CountQueued(root, KESTRO_MSG_ANIMATION_END), 1);
}

// A container that records the code-11 messages it handles.
struct EndRecorder : KESTRO_BFRAME {
    std::vector<std::pair<uint32_t, std::string>> ends; // sender, text
    void UserAction(KESTRO_MSGINFO* info, int, int, uint32_t code) override {
        auto* byFrame = dynamic_cast<KESTRO_MSGINFO_FRAME*>(info);
        if (code == KESTRO_MSG_ANIMATION_END && byFrame && byFrame->text)
            ends.emplace_back(byFrame->sender, byFrame->text);
    }
};

TEST(AnimationEnd, MessageCarriesTheNameToParentAndContainerTarget) {
    EndRecorder root;
    auto* inner = new EndRecorder;
    root.AddCustomFrame(0, "inner", 0, 0, 10, 10, 100, inner, -1);
    auto* anim = new KESTRO_ALPHA_ANIM;
    anim->Init(inner, 0, 80, &root);
    anim->SetIdname("fade-out");
    anim->SetIsEndMsg(1);
    root.AddAnimation(anim);
    anim->Play();
    root.Update();
    root.Update(); // ends; the inner container has not run yet and handles its copy now
    using Ends = std::vector<std::pair<uint32_t, std::string>>;
    EXPECT_EQ(inner->ends, (Ends{{0xFFFFFFFFu, "fade-out"}}));
    EXPECT_TRUE(root.ends.empty()); // the parent already ran: its copy waits for the next tick
    root.Update();
    EXPECT_EQ(root.ends, (Ends{{inner->frameId, "fade-out"}}));

    // One-shot: a replay posts nothing more.
    anim->Play();
    root.Update();
    root.Update();
    root.Update();
    EXPECT_EQ(anim->GetState(), KESTRO_ANIM_ENDED);
    EXPECT_EQ(root.ends.size(), 1u);
    EXPECT_EQ(inner->ends.size(), 1u);
}

TEST(AnimationEnd, WithoutTargetTheFinishedAnimationLeavesItsList) {
    KESTRO_BFRAME root;
    auto* anim = new KESTRO_RESIZE_ANIM;
    anim->Init(10, 10, 20, 20, 80, &root);
    anim->SetFinishDelete(1);
    anim->SetIsEndMsg(1);
    root.AddAnimation(anim);
    anim->Play();
    root.Update();
    EXPECT_EQ(root.animations.used, 1);
    root.Update();
    EXPECT_EQ(root.animations.used, 0);
    EXPECT_TRUE(root.queue.empty());
}

TEST(AnimationEnd, DyingTargetEndsTheRunWithItsMessage) {
    KESTRO_BFRAME root;
    KESTRO_FRAME* child = root.AddFrame(0, "child", 0, 0, 10, 10, 100);
    auto* anim = new KESTRO_MOVE_ANIM;
    anim->Init(child, 100, 0, 1000, &root);
    anim->SetIdname("slide");
    anim->SetIsEndMsg(1);
    root.AddAnimation(anim);
    anim->Play();
    root.Update();
    child->Die();
    root.Update();
    EXPECT_EQ(anim->GetState(), KESTRO_ANIM_ENDED);
    ASSERT_NE(EndInfo(root), nullptr);
    EXPECT_STREQ(EndInfo(root)->text, "slide");
}

} // namespace
