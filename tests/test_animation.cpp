#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/animation.h"
#include "core/movetype.h"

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

} // namespace
