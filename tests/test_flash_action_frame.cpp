// The SWF timeline frame: a movie's named sprites drive child frames, after a wait and at a gap
// counted in updates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed.h"
#include "kestro/flash_action_frame.h"
#include "swf/swf_parser.h"
#include "swf_builder.h"

using namespace swfb;

namespace {

// A sprite placed at x = 10 px in the first frame and moved 10 px further in each of the six
// frames after it, so a bound frame k puts its child at x = 10 k.
Bytes MovingSprite(const std::string& name) {
    Bytes sprite = DefineSprite(1, 1, Join({ShowFrame(), End()}));
    Place first = At(1).Char(1).Translate(200, 0);
    if (!name.empty()) first.Name(name);
    Bytes tags = Join({sprite, PlaceObject2(first), ShowFrame()});
    for (int k = 2; k <= 7; k++)
        tags = Join({tags, PlaceObject2(At(1).Move().Translate(200 * k, 0)), ShowFrame()});
    return Movie(Join({tags, End()}), Header().Frames(7));
}

struct Timeline {
    KESTRO_FlashActionFrame frame;
    KESTRO_FRAME* mover;

    Timeline() {
        frame.InitBFrame(&frame, nullptr, nullptr, 0);
        mover = frame.AddFrame(0, "mover", 0, 0, 10, 10, 100);
    }
    void Load(const Bytes& movie) { frame.LoadFlash(movie.data(), static_cast<int>(movie.size())); }
    // The child's x in pixels after each of n updates.
    std::vector<int> Updates(int n) {
        std::vector<int> xs;
        for (int i = 0; i < n; i++) {
            frame.Update();
            xs.push_back(static_cast<int>(mover->x / 65536));
        }
        return xs;
    }
};

} // namespace

TEST(FlashActionFrame, WaitAndGapPaceTheMovie) {
    struct Case {
        const char* what;
        int wait, gap;
        std::vector<int> xs; // after updates 1, 2, ...
    } cases[] = {
        // The load bound frame 1 (which only names the sprite); frame 2 comes on update 4.
        {"wait 3, gap 0", 3, 0, {0, 0, 0, 20, 30, 40}},
        {"gap 0", 0, 0, {20, 30, 40, 50}},
        {"gap 1", 0, 1, {20, 30, 40, 50}},
        {"gap 2: updates 2, 4, 6", 0, 2, {0, 20, 20, 30, 30, 40}},
        {"wait 1, gap 3", 1, 3, {0, 0, 0, 20, 20, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timeline t;
        t.Load(MovingSprite("mover"));
        EXPECT_EQ(t.mover->x, 0);
        t.frame.SetSwfPlayWaitTime(c.wait);
        t.frame.SetSwfPlayGap(c.gap);
        EXPECT_EQ(t.Updates(static_cast<int>(c.xs.size())), c.xs);
    }
}

TEST(FlashActionFrame, FixtureSpriteDrivesItsNamesake) {
    Timeline t;
    Bytes movie = ReadFile(std::string(KESTRO_TEST_DATA) + "/swf/sprite_timeline.swf");
    t.Load(movie);
    // Frames 2 to 5: the placement at (20, 20), moved to (100, 30) in frame 3, and round again.
    const int want[][2] = {{20, 20}, {100, 30}, {100, 30}, {20, 20}};
    for (const auto& w : want) {
        t.frame.Update();
        EXPECT_EQ(t.mover->x, FX_FromUnits(w[0]));
        EXPECT_EQ(t.mover->y, FX_FromUnits(w[1]));
    }
}

TEST(FlashActionFrame, WithoutAMovieNothingMoves) {
    std::string missing =
        (std::filesystem::temp_directory_path() / "kestro_no_such_movie.swf").string();
    struct Case {
        const char* what;
        void (*load)(Timeline& t, const std::string& missing);
    } cases[] = {
        {"nothing loaded", [](Timeline&, const std::string&) {}},
        {"a path that does not exist",
         [](Timeline& t, const std::string& path) { t.frame.LoadFromFlashFile(path.c_str()); }},
        {"bytes that hold no movie",
         [](Timeline& t, const std::string&) {
             t.Load({1, 2, 3});
         }},
        {"sprites without names",
         [](Timeline& t, const std::string&) { t.Load(MovingSprite("")); }},
        {"a movie replaced by no movie",
         [](Timeline& t, const std::string&) {
             t.Load(MovingSprite("mover"));
             t.frame.LoadFlash(nullptr, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timeline t;
        t.mover->MoveTo(5, 6, 0);
        c.load(t, missing);
        EXPECT_EQ(t.Updates(4), (std::vector<int>{5, 5, 5, 5}));
        EXPECT_EQ(t.mover->y, FX_FromUnits(6));
    }
}

TEST(FlashActionFrame, SecondMovieReplacesTheFirst) {
    Timeline t;
    t.Load(MovingSprite("mover"));
    t.Updates(3);
    // The second movie starts at its own first frame and binds from its second.
    t.Load(MovingSprite("mover"));
    EXPECT_EQ(t.Updates(2), (std::vector<int>{20, 30}));
}

TEST(FlashActionFrame, LoadsFromAFile) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "kestro_timeline.swf";
    Bytes movie = MovingSprite("mover");
    {
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(movie.data(), 1, movie.size(), f);
        std::fclose(f);
    }
    Timeline t;
    t.frame.LoadFromFlashFile(path.string().c_str());
    std::filesystem::remove(path);
    EXPECT_EQ(t.Updates(2), (std::vector<int>{20, 30}));
}
