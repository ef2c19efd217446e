// SWF display lists, PlaceObject2 and RemoveObject2, world transforms and sprites.
#include <gtest/gtest.h>

#include <string>

#include "base/fixed.h"
#include "kestro/bframe.h"
#include "swf/flash_place.h"
#include "swf/flash_sprite.h"
#include "swf/swf_parser.h"
#include "swf_builder.h"

using namespace swfb;

namespace {

// Builds the path of a stored movie in the swf folder under the test data directory that
// KESTRO_TEST_DATA names.
std::string Fixture(const std::string& name) {
    return std::string(KESTRO_TEST_DATA) + "/swf/" + name;
}

// Each call plays the given number of frames with the same matrix, whose a and d are 3276 (just
// under 0.05 of 65536). The tests' pixel figures therefore come out at about one twentieth of the
// twip values the tags carry. For example, the 400-wide red rectangle ends at 20 px.
void Play(CSwfParser& p, int frames = 1) {
    FLASH_MATRIX m;
    m.a = m.d = 3276;
    FLASH_CXFORM cx;
    for (int i = 0; i < frames; i++) p.PlayFrame(nullptr, &m, &cx);
}

void Load(CFlashScene& scene, const Bytes& movie) {
    scene.Load(movie.data(), movie.size(), 0);
}

// A DefineShape tag for a solid red rectangle under character id `id`. The dictionary is looked up
// one lower, so the default id 1 is GetCharacter(0) and slot->character->id 0.
Bytes Red(int id = 1) {
    return DefineShape(1, SolidRect(id, 1, 400, 400, 255, 0, 0));
}

// Pixels of a 16.16 value.
double Px(int64_t v) {
    // 16.16 fixed point: for example, 1310720 / 65536 gives 20 pixels.
    return v / 65536.0;
}

} // namespace

// Plays the stored fixture frame by frame and checks every depth against the table: the character,
// translation and alpha, or an empty slot.
TEST(SwfDisplayList, FramesOfTheRemoveFixture) {
    // Per frame: depth, character id (0: slot empty), translation in pixels, alpha multiplier.
    struct Slot {
        // x and y are in pixels; the check below turns them into stored units. An alpha of 256 is
        // the full multiplier.
        int depth, character, x, y, alpha;
    };
    // Frame 3 removes depth 2 and places a third character at depth 3. Frame 4 places depth 2
    // again lower down and halves depth 3's alpha (128 of 256).
    const std::vector<Slot> frames[] = {
        {{1, 1, 20, 20, 256}, {2, 2, 80, 20, 256}, {3, 0, 0, 0, 0}},
        {{1, 1, 20, 80, 256}, {2, 2, 80, 20, 256}, {3, 0, 0, 0, 0}},
        {{1, 1, 20, 80, 256}, {2, 0, 0, 0, 0}, {3, 3, 140, 20, 256}},
        {{1, 1, 20, 80, 256}, {2, 2, 80, 80, 256}, {3, 3, 140, 20, 128}},
    };
    CFlashScene scene;
    Load(scene, ReadFile(Fixture("frames_remove.swf")));
    for (int f = 0; f < 4; f++) {
        Play(scene.parser);
        for (const Slot& want : frames[f]) {
            // The list is indexed by depth - 1, and character ids are compared one lower, as with
            // Red.
            FLASH_DISPLAYSLOT* slot = scene.parser.list.Find(static_cast<uint16_t>(want.depth - 1));
            SCOPED_TRACE("frame " + std::to_string(f + 1) + " depth " + std::to_string(want.depth));
            if (!want.character) {
                EXPECT_EQ(slot, nullptr);
                continue;
            }
            ASSERT_NE(slot, nullptr);
            ASSERT_NE(slot->character, nullptr);
            EXPECT_EQ(slot->character->id, want.character - 1);
            ASSERT_TRUE(slot->placement->matrix);
            // The matrix keeps twips times 256: 20 px is 400 twips, so tx is 102400.
            EXPECT_EQ(slot->placement->matrix->tx, want.x * 20 * 256);
            EXPECT_EQ(slot->placement->matrix->ty, want.y * 20 * 256);
            // A placement with no colour transform counts as the full multiplier 256.
            int alpha = slot->placement->cxform ? slot->placement->cxform->multA : 256;
            EXPECT_EQ(alpha, want.alpha);
        }
    }
}

TEST(SwfDisplayList, PlacementRules) {
    // Each case builds its own movie around the Red shape at id 1. Char(4) points at a dictionary
    // entry nothing defines, and Char(6) points past the dictionary.
    struct Case {
        const char* what;
        Bytes tags;
        int depth;     // the depth looked at
        int character; // expected character id there; 0 for an empty slot record, -1 none
        int tx;        // expected translation (twips), when a record is there
        int plays = 1; // movie frames played; past 1 the movie has rewound at its End
    } cases[] = {
        {"move without character at an empty depth", PlaceObject2(At(1).Move().Translate(40, 0)), 1,
         -1, 0},
        {"character and move at an occupied depth replace the character",
         Join({Red(2), PlaceObject2(At(1).Char(1).Translate(40, 0)),
               PlaceObject2(At(1).Char(2).Move())}),
         1, 2, 40},
        {"depth 0 places nothing", PlaceObject2(At(0).Char(1).Translate(40, 0)), 0, -1, 0},
        {"a character beyond the dictionary places nothing",
         PlaceObject2(At(1).Char(6).Translate(40, 0)), 1, -1, 0},
        {"an empty dictionary entry is placed without a character",
         PlaceObject2(At(1).Char(4).Translate(40, 0)), 1, 0, 40},
        {"depth 12 grows the list", PlaceObject2(At(12).Char(1).Translate(40, 0)), 12, 1, 40},
        {"RemoveObject2 at depth 0 and at an empty depth do nothing",
         Join({PlaceObject2(At(1).Char(1).Translate(40, 0)), RemoveObject2(0), RemoveObject2(7)}),
         1, 1, 40},
        {"RemoveObject2 empties the depth",
         Join({PlaceObject2(At(1).Char(1).Translate(40, 0)), RemoveObject2(1)}), 1, -1, 0},
        {"neither character nor move", PlaceObject2(At(1).Translate(40, 0)), 1, -1, 0},
        // The rewind empties the shapes' slots; slots that hold no character are passed over.
        {"an empty dictionary entry across the rewind",
         PlaceObject2(At(1).Char(4).Translate(40, 0)), 1, 0, 40, 2},
        {"a removed depth across the rewind",
         Join({PlaceObject2(At(1).Char(1).Translate(40, 0)), RemoveObject2(1)}), 1, -1, 0, 2},
        {"a sprite placing an empty dictionary entry restarts",
         Join({DefineSprite(2, 2,
                            Join({PlaceObject2(At(1).Char(4).Translate(10, 0)), ShowFrame(),
                                  ShowFrame(), End()})),
               PlaceObject2(At(1).Char(2).Translate(40, 0))}),
         1, 2, 40, 3},
    };
    // The movie is Red, the case's tags, one ShowFrame and End. Playing a second frame therefore
    // passes End and reads frame 1 again.
    for (const Case& c : cases) {
        CFlashScene scene;
        Load(scene, Movie(Join({Red(), c.tags, ShowFrame(), End()})));
        Play(scene.parser, c.plays);
        // For the depth 0 case, depth - 1 is -1, which the uint16_t cast turns into 65535; no slot
        // may exist there.
        FLASH_DISPLAYSLOT* slot = scene.parser.list.Find(static_cast<uint16_t>(c.depth - 1));
        if (c.character < 0) {
            EXPECT_EQ(slot, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(slot, nullptr) << c.what;
        // Zero means a slot record that holds no character. The record must still carry the
        // placement's translation.
        if (c.character == 0)
            EXPECT_EQ(slot->character, nullptr) << c.what;
        else
            EXPECT_EQ(slot->character, scene.parser.GetCharacter(uint16_t(c.character - 1)))
                << c.what;
        // Translate takes twips here, so 40 twips is stored as 10240.
        EXPECT_EQ(slot->placement->matrix->tx, c.tx * 256) << c.what;
    }
}

TEST(SwfDisplayList, MoveWithColourOnlyKeepsTheMatrix) {
    Bytes place = PlaceObject2(At(1).Char(1).Translate(40, 60).Name("n"));
    // A move at depth 1 that carries only a colour transform with green halved (128). The matrix
    // and colour must merge into the earlier placement.
    Bytes tint = PlaceObject2(At(1).Move().Cx(256, 128, 256, 256));
    // In the movie.
    CFlashScene scene;
    Load(scene, Movie(Join({Red(), place, ShowFrame(), tint, ShowFrame(), End()})));
    Play(scene.parser, 2);
    // After two frames the tint has been read. The translation of 40 and 60 twips placed in frame
    // 1 must survive it.
    CPlaceObject2* p = scene.parser.list.Find(0)->placement.get();
    ASSERT_TRUE(p->matrix);
    EXPECT_EQ(p->matrix->tx, 40 * 256);
    EXPECT_EQ(p->matrix->ty, 60 * 256);
    EXPECT_EQ(p->cxform->multG, 128);
    EXPECT_FALSE(p->name); // names are not taken over

    // In a sprite.
    CFlashScene sprite;
    Load(sprite,
         Movie(
             Join({Red(), DefineSprite(2, 2, Join({place, ShowFrame(), tint, ShowFrame(), End()})),
                   PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(), ShowFrame(), End()})));
    Play(sprite.parser, 2);
    // Index 1 is the sprite defined under id 2. Its own display list must apply the same merge
    // rule as the movie's.
    auto* s = dynamic_cast<CFlashSprite*>(sprite.parser.GetCharacter(1));
    ASSERT_NE(s, nullptr);
    CPlaceObject2* inner = s->list.Find(0)->placement.get();
    EXPECT_EQ(inner->matrix->tx, 40 * 256);
    ASSERT_TRUE(inner->cxform);
    EXPECT_EQ(inner->cxform->multG, 128);
}

TEST(SwfDisplayList, CountersRestartUnlessTheSameCharacterIsPlacedAgain) {
    // Sprite id 2 declares 3 frames and places Red; sprite id 3 declares 3 frames and places
    // nothing. The movie places sprite 2 and, in its third frame, moves either the same sprite or
    // the other one onto depth 1.
    Bytes sprite = DefineSprite(2, 3,
                                Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(),
                                      ShowFrame(), ShowFrame(), End()}));
    Bytes other = DefineSprite(3, 3, Join({ShowFrame(), ShowFrame(), ShowFrame(), End()}));
    for (int replacement : {2, 3}) {
        CFlashScene scene;
        Load(scene, Movie(Join({Red(), sprite, other, PlaceObject2(At(1).Char(2).Translate(0, 0)),
                                ShowFrame(), ShowFrame(),
                                PlaceObject2(At(1).Char(replacement).Move()), End()})));
        Play(scene.parser, 2);
        // After two movie frames the sprite's frame counter at depth 1 reads 2. This is the value
        // the next frame either wraps or restarts.
        EXPECT_EQ(scene.parser.list.Find(0)->counter, 2u);
        Play(scene.parser); // the placement is read at the start of this call
        uint32_t expected = replacement == 2 ? 0u : 1u; // 2 + 1 wraps at 3; a new one starts at 0
        EXPECT_EQ(scene.parser.list.Find(0)->counter, expected) << replacement;
    }
}

TEST(SwfDisplayList, EndDropsShapesButKeepsSlotsAndSprites) {
    Bytes sprite = DefineSprite(
        2, 2, Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(), ShowFrame(), End()}));
    CFlashScene scene;
    // The movie declares 3 frames: sprite at depth 1, shape at depth 3 in frame 2, and in frame 3
    // the shape placed again with no matrix.
    Load(scene, Movie(Join({Red(), sprite, PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(),
                            PlaceObject2(At(3).Char(1).Translate(100, 20)), ShowFrame(),
                            PlaceObject2(At(3).Char(1)), ShowFrame(), End()}),
                      Header().Frames(3)));
    Play(scene.parser, 3);
    CSwfParser& p = scene.parser;
    // Depth 3 is list index 2 and should hold Red (index 0) after three frames.
    EXPECT_EQ(p.list.Find(2)->character, p.GetCharacter(0));
    Play(p); // End, then frame 1 again: the shape at depth 3 is gone, the sprite runs on
    ASSERT_NE(p.list.Find(2), nullptr);
    // The rewind empties the shape's slot but keeps the slot record itself.
    EXPECT_EQ(p.list.Find(2)->character, nullptr);
    EXPECT_EQ(p.list.Find(0)->character, p.GetCharacter(1));
    EXPECT_EQ(p.list.Find(0)->counter, 0u); // 3 frames played by a 2-frame sprite, then one more
    Play(p, 2); // frame 3 places the shape again without a matrix: the old one holds
    ASSERT_NE(p.list.Find(2)->character, nullptr);
    EXPECT_EQ(p.list.Find(2)->placement->matrix->tx, 100 * 256);
    // The shape's 100-twip translation is 5 px under Play's scale, plus the 20 px rectangle, for
    // an edge at 25 px. The sprite's rectangle ends at 20 px.
    EXPECT_NEAR(Px(p.xMax), 25.0, 0.1);
}

TEST(SwfDisplayList, ClipActionsAreConsumedByVersion) {
    // Versions above 5 write each event-flags field as 32 bits; versions up to 5 write it as 16
    // bits. The parser must read the same widths.
    auto flags = [](int version, uint32_t v) {
        Bits b;
        return version > 5 ? b.U32(v).b : b.U16(v).b;
    };
    for (int version : {5, 6, 8}) {
        Bits actions;
        actions.U16(0).Raw(flags(version, 0x41));                // reserved, all-event flags
        actions.Raw(flags(version, 0x01)).U32(3).Raw({1, 2, 3}); // one record of 3 bytes
        actions.Raw(flags(version, 0x40)).U32(0);                // an empty one
        actions.Raw(flags(version, 0));                          // end flag
        CFlashScene scene;
        Load(scene,
             Movie(Join({Red(), PlaceObject2(At(1).Char(1).Translate(20, 0).ClipActions(actions.b)),
                         PlaceObject2(At(2).Char(1).Translate(60, 0)), ShowFrame(), End()}),
                   Header().Version(version)));
        Play(scene.parser);
        // The second placement is read only if the clip actions of the first were consumed exactly
        // to their end for that version.
        ASSERT_NE(scene.parser.list.Find(0), nullptr) << version;
        ASSERT_NE(scene.parser.list.Find(1), nullptr) << version;
        // The 60-twip translation at depth 2 shows that its own fields were not shifted by
        // leftover action bytes.
        EXPECT_EQ(scene.parser.list.Find(1)->placement->matrix->tx, 60 * 256) << version;
    }
    // An action record size far beyond the tag ends at the tag.
    Bits huge;
    huge.U16(0).U32(1).U32(1).U32(0xFFFFFFF0).Raw({9, 9});
    CFlashScene scene;
    Load(scene, Movie(Join({Red(), PlaceObject2(At(1).Char(1).Translate(20, 0).ClipActions(huge.b)),
                            PlaceObject2(At(2).Char(1).Translate(60, 0)), ShowFrame(), End()})));
    Play(scene.parser);
    ASSERT_NE(scene.parser.list.Find(1), nullptr);
    // Despite a record size near 4 GiB, the next tag's placement is still found with its
    // translation intact.
    EXPECT_EQ(scene.parser.list.Find(1)->placement->matrix->tx, 60 * 256);
}

// Combines an inner placement with its parent and a base matrix, and checks that the translations
// add up and the parent's colour is kept.
TEST(SwfWorldTransform, ParentsThenBase) {
    CPlaceObject2 outer, inner;
    outer.matrix.emplace();
    outer.matrix->tx = 1000;
    outer.cxform.emplace();
    outer.cxform->multR = 128;
    outer.cxform->hasMult = 1;
    inner.matrix.emplace();
    inner.matrix->a = 2 * 65536;
    inner.matrix->tx = 10;
    inner.parent = &outer;
    // m and cx start as copies of the inner placement's own transforms, and GetWorldTransform
    // updates them in place.
    std::optional<FLASH_MATRIX> m = inner.matrix;
    std::optional<FLASH_CXFORM> cx = inner.cxform;
    FLASH_MATRIX base;
    base.tx = 5;
    // No base colour transform is passed, so cx can only come from the parent. The inner placement
    // has none of its own.
    inner.GetWorldTransform(m, cx, &base, nullptr);
    EXPECT_EQ(m->a, 2 * 65536);
    // The inner's own translation 10, the parent's 1000 and the base's 5 sum to 1015. The inner's
    // scale of 2 stays in a.
    EXPECT_EQ(m->tx, 10 + 1000 + 5);
    ASSERT_TRUE(cx);
    EXPECT_EQ(cx->multR, 128);
}

// A base colour transform that changes nothing, or only the alpha multiplier, is not taken when
// the placement has no transform. A tint or any add term makes it taken.
TEST(SwfWorldTransform, BaseColourTransform) {
    // A base that only changes alpha is left to the raster; one that tints is taken, alpha too.
    struct Case {
        int16_t mult[4];
        int16_t add[4];
        bool taken;
    } cases[] = {
        {{256, 256, 256, 128}, {0, 0, 0, 0}, false}, {{256, 256, 256, 256}, {0, 0, 0, 0}, false},
        {{256, 128, 256, 128}, {0, 0, 0, 0}, true},  {{256, 256, 256, 256}, {0, 0, 0, 10}, true},
        {{256, 256, 256, 256}, {5, 0, 0, 0}, true},
    };
    // Each case uses a placement without matrix or colour transform, so the base alone decides the
    // result.
    for (const Case& c : cases) {
        FLASH_CXFORM base;
        base.multR = c.mult[0], base.multG = c.mult[1], base.multB = c.mult[2];
        base.multA = c.mult[3];
        base.addR = c.add[0], base.addG = c.add[1], base.addB = c.add[2], base.addA = c.add[3];
        CPlaceObject2 p;
        std::optional<FLASH_MATRIX> m;
        std::optional<FLASH_CXFORM> cx;
        // cx starts empty, so whether it comes back filled shows whether the base was taken.
        p.GetWorldTransform(m, cx, nullptr, &base);
        EXPECT_EQ(cx.has_value(), c.taken);
        if (cx) {
            EXPECT_EQ(cx->multA, c.mult[3]);
        }
        // Combined into a transform the placement has, whatever it is.
        std::optional<FLASH_CXFORM> own = FLASH_CXFORM();
        p.GetWorldTransform(m, own, nullptr, &base);
        // When the placement brings its own transform, the base's alpha multiplier ends up in it
        // in every case.
        EXPECT_EQ(own->multA, c.mult[3]);
    }
}

// Checks how many frame table entries a sprite keeps for its declared frame count and the
// ShowFrames its body holds.
TEST(SwfSprite, FrameTableFollowsFrameCount) {
    struct Case {
        int frameCount;
        int showFrames;
        size_t tableSize;
    } cases[] = {{3, 5, 3}, {1, 3, 1}, {0, 2, 1}, {5, 2, 3}};
    for (const Case& c : cases) {
        Bytes body;
        for (int i = 0; i < c.showFrames; i++)
            body = Join({body, PlaceObject2(At(1).Char(1).Translate(i * 100, 0)), ShowFrame()});
        CFlashScene scene;
        Load(scene, Movie(Join({Red(), DefineSprite(2, c.frameCount, Join({body, End()})),
                                ShowFrame(), End()})));
        Play(scene.parser);
        auto* s = dynamic_cast<CFlashSprite*>(scene.parser.GetCharacter(1));
        ASSERT_NE(s, nullptr);
        // The movie plays one frame before this check, so the sprite's body has been read.
        EXPECT_EQ(s->frameTable.size(), c.tableSize) << c.frameCount << "/" << c.showFrames;
    }
}

// The body has five frames, each moving the shape 200 twips (10 px under Play's scale), but the
// sprite declares 3.
TEST(SwfSprite, PlaysOnlyItsDeclaredFrames) {
    Bytes body;
    for (int i = 0; i < 5; i++)
        body = Join({body, PlaceObject2(At(1).Char(1).Translate(i * 200, 0)), ShowFrame()});
    CFlashScene scene;
    Load(scene, Movie(Join({Red(), DefineSprite(2, 3, Join({body, End()})),
                            PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(), End()})));
    // Right edges 20, 30 and 40 px repeat, so only the first three frames are shown before the
    // sprite wraps.
    const double want[] = {20, 30, 40, 20, 30, 40, 20};
    for (double x : want) {
        Play(scene.parser);
        EXPECT_NEAR(Px(scene.parser.xMax), x, 0.1);
    }
}

// Each body places a shape and ends without a ShowFrame. Playing must still finish three movie
// frames rather than loop inside the sprite.
TEST(SwfSprite, BodiesWithoutShowFrameStop) {
    for (int frameCount : {0, 1, 4}) {
        Bytes body = Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), End()});
        CFlashScene scene;
        Load(scene, Movie(Join({Red(), DefineSprite(2, frameCount, body),
                                PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(), End()})));
        Play(scene.parser, 3);
        EXPECT_EQ(scene.parser.framesShown, 3);
    }
}

// At its End a sprite drops its shapes and reads on from its first tag, so a frame left without
// ShowFrame shows frame 0 again; a sprite that declares no frames stops at End with its shapes
// dropped, and one whose body has no ShowFrame stops at the second End. The movie's own End
// reads on too, and the same call shows the first frame.
TEST(SwfSprite, EndRewindsAndStopsOnlyWithoutFrames) {
    // Each case places one sprite at depth 1 of a one-frame movie and reads the bounds after each
    // of three movie frames.
    struct Case {
        int frameCount;
        Bytes body;
        double xMax[3]; // after each movie frame; 0 where the sprite shows nothing
    } cases[] = {
        {2,
         Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(),
               PlaceObject2(At(1).Move().Translate(2000, 0)), End()}),
         {20, 20, 20}},
        {2,
         Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(),
               PlaceObject2(At(1).Move().Translate(2000, 0)), ShowFrame(), End()}),
         {20, 120, 20}},
        {0, Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), End()}), {0, 0, 0}},
        {1, Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), End()}), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CFlashScene scene;
        Load(scene, Movie(Join({Red(), DefineSprite(2, c.frameCount, c.body),
                                PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(), End()})));
        for (int i = 0; i < 3; i++) {
            Play(scene.parser);
            EXPECT_EQ(scene.parser.framesShown, i + 1);
            // Empty bounds keep xMax at SWF_BOUNDS_EMPTY_MAX, which the table records as 0.
            double got = scene.parser.xMax == SWF_BOUNDS_EMPTY_MAX ? 0 : Px(scene.parser.xMax);
            EXPECT_NEAR(got, c.xMax[i], 0.1) << "frames " << c.frameCount << ", movie frame " << i;
        }
    }
}

// A sprite of one frame reaches End on every movie frame. The shape must be placed again each time
// rather than dropped.
TEST(SwfSprite, OneFrameSpritePlacesItsShapesAgain) {
    CFlashScene scene;
    Load(scene,
         Movie(Join(
             {Red(),
              DefineSprite(2, 1,
                           Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(), End()})),
              PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(), End()})));
    for (int i = 0; i < 3; i++) {
        Play(scene.parser);
        auto* s = dynamic_cast<CFlashSprite*>(scene.parser.GetCharacter(1));
        ASSERT_NE(s->list.Find(0), nullptr);
        EXPECT_EQ(s->list.Find(0)->character, scene.parser.GetCharacter(0));
        EXPECT_NEAR(Px(scene.parser.xMax), 20.0, 0.1);
    }
}

// Movie, outer sprite and inner sprite each add a translation under the one above them.
TEST(SwfSprite, NestedSpritesMoveWithTheirParents) {
    Bytes inner = DefineSprite(
        2, 1, Join({PlaceObject2(At(1).Char(1).Translate(20, 0)), ShowFrame(), End()}));
    Bytes outer = DefineSprite(
        3, 1, Join({PlaceObject2(At(1).Char(2).Translate(200, 0)), ShowFrame(), End()}));
    CFlashScene scene;
    Load(scene, Movie(Join({Red(), inner, outer, PlaceObject2(At(1).Char(3).Translate(2000, 400)),
                            ShowFrame(), End()})));
    Play(scene.parser);
    // 2000, 200 and 20 twips give 100 + 10 + 1 = 111 px at the left. Adding the 20 px shape gives
    // 131 px at the right, and the 400-twip y move gives 20 px.
    EXPECT_NEAR(Px(scene.parser.xMin), 111.0, 0.1);
    EXPECT_NEAR(Px(scene.parser.xMax), 131.0, 0.1);
    EXPECT_NEAR(Px(scene.parser.yMin), 20.0, 0.1);
}

// In the first movie, sprite 2 places itself at depths 1 and 3 around Red. In the second, sprites
// 2 and 3 place each other.
TEST(SwfSprite, SelfContainmentIsCutOff) {
    // Redefined ids let a sprite contain itself, once or twice, or through another sprite.
    const Bytes movies[] = {
        Movie(Join(
            {Red(),
             DefineSprite(2, 1,
                          Join({PlaceObject2(At(1).Char(2).Translate(10, 0)),
                                PlaceObject2(At(2).Char(1).Translate(0, 0)),
                                PlaceObject2(At(3).Char(2).Translate(0, 9)), ShowFrame(), End()})),
             PlaceObject2(At(1).Char(2).Translate(0, 0)), ShowFrame(), End()})),
        Movie(Join(
            {Red(),
             DefineSprite(2, 1,
                          Join({PlaceObject2(At(1).Char(3).Translate(10, 0)), ShowFrame(), End()})),
             DefineSprite(3, 1,
                          Join({PlaceObject2(At(1).Char(2).Translate(10, 0)),
                                PlaceObject2(At(2).Char(1).Translate(0, 0)), ShowFrame(), End()})),
             PlaceObject2(At(1).Char(2).Translate(0, 0)),
             PlaceObject2(At(2).Char(3).Translate(0, 0)), ShowFrame(), End()})),
    };
    for (const Bytes& movie : movies) {
        CFlashScene scene;
        Load(scene, movie);
        // Three frames must finish, nesting must unwind to 0, and the drawn extent must stay near
        // the 20 px shape.
        Play(scene.parser, 3);
        EXPECT_EQ(scene.parser.framesShown, 3);
        EXPECT_EQ(scene.parser.nesting, 0);
        EXPECT_NEAR(Px(scene.parser.xMax), 20.0, 1.5);
    }
}

// Sprite i + 2 places character i + 1, so the movie's placement of levels + 1 reaches Red only
// through every level.
TEST(SwfSprite, NestingIsCapped) {
    // A chain of sprites, each holding the one before: within the cap the shape at the bottom
    // is reached, beyond it nothing is drawn.
    for (int levels : {10, 70}) {
        Bytes tags = Red();
        for (int i = 0; i < levels; i++)
            tags = Join({tags, DefineSprite(i + 2, 1,
                                            Join({PlaceObject2(At(1).Char(i + 1).Translate(0, 0)),
                                                  ShowFrame(), End()}))});
        CFlashScene scene;
        Load(scene, Movie(Join({tags, PlaceObject2(At(1).Char(levels + 1).Translate(0, 0)),
                                ShowFrame(), End()})));
        Play(scene.parser);
        // Bounds left empty show up as xMin greater than xMax, which is what is expected exactly
        // when the chain is deeper than SWF_MAX_NESTING.
        EXPECT_EQ(scene.parser.xMin > scene.parser.xMax, levels > SWF_MAX_NESTING) << levels;
    }
}

TEST(SwfSprite, FanOutIsBounded) {
    // Forty sprites, each placing the one before twice: 2^40 draws unless the sprite entries per
    // frame are bounded.
    Bytes tags = Red();
    for (int i = 0; i < 40; i++)
        tags = Join({tags, DefineSprite(i + 2, 1,
                                        Join({PlaceObject2(At(1).Char(i + 1).Translate(0, 0)),
                                              PlaceObject2(At(2).Char(i + 1).Translate(0, 0)),
                                              ShowFrame(), End()}))});
    CFlashScene scene;
    Load(scene,
         Movie(Join({tags, PlaceObject2(At(1).Char(41).Translate(0, 0)), ShowFrame(), End()})));
    // Two frames are played, so the bound must also hold on a frame after the first.
    Play(scene.parser, 2);
    EXPECT_EQ(scene.parser.framesShown, 2);
    // The visit counter read after the frames must not exceed SWF_MAX_SPRITE_VISITS.
    EXPECT_LE(scene.parser.visits, SWF_MAX_SPRITE_VISITS);
}

TEST(SwfSprite, ShortBodiesGiveEmptySprites) {
    CFlashScene scene;
    // Tag 39 (DefineSprite) with only the id 2 and one byte, shorter than the two-byte frame count
    // that follows the id. The sprite must come out empty, and the later placement of Red at depth
    // 2 must still draw.
    Load(scene, Movie(Join({Red(), Tag(39, Bits().U16(2).U8(1).b),
                            PlaceObject2(At(1).Char(2).Translate(0, 0)),
                            PlaceObject2(At(2).Char(1).Translate(0, 0)), ShowFrame(), End()})));
    Play(scene.parser, 2);
    auto* s = dynamic_cast<CFlashSprite*>(scene.parser.GetCharacter(1));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->list.Empty());
    EXPECT_NEAR(Px(scene.parser.xMax), 20.0, 0.1);
}

// Binding goes by the placement's name: an unnamed placement leaves the sprite unbound, and a
// later name does not replace the first.
TEST(SwfSprite, BindsUnderTheFirstNameItIsPlacedWith) {
    CSwfParser parser;
    CFlashSprite sprite(&parser);
    CPlaceObject2 unnamed, first, second;
    first.name = "first";
    second.name = "second";
    sprite.BindToFrame(&unnamed, nullptr);
    EXPECT_FALSE(sprite.hasBoundName);
    sprite.BindToFrame(&first, nullptr);
    sprite.BindToFrame(&second, nullptr);
    EXPECT_EQ(sprite.boundName, "first");
}

TEST(SwfBinding, NamedSpriteDrivesItsFrameFromTheNextMovieFrame) {
    // The owner holds a frame named "mover", which the fixture's sprite is expected to drive once
    // placed under that name.
    KESTRO_BFRAME owner;
    KESTRO_FRAME* mover = owner.AddFrame(0, "mover", 0, 0, 10, 10, 100);
    ASSERT_NE(mover, nullptr);
    CFlashScene scene;
    scene.parser.SetOwner(&owner);
    Load(scene, ReadFile(Fixture("sprite_timeline.swf")));
    // Per movie frame: where the frame is afterwards, in pixels.
    const double want[][2] = {{0, 0}, {20, 20}, {100, 30}, {100, 30}, {20, 20}};
    for (const auto& w : want) {
        // With an owner set, frames are played without any matrix or colour transform.
        scene.parser.PlayFrame(nullptr, nullptr, nullptr);
        // Positions are compared as 16.16 units produced by FX_FromUnits.
        EXPECT_EQ(mover->x, FX_FromUnits(w[0]));
        EXPECT_EQ(mover->y, FX_FromUnits(w[1]));
    }
    // Action mode reads sprites but no shapes, and draws nothing.
    EXPECT_EQ(scene.parser.GetCharacter(0), nullptr);
    EXPECT_NE(scene.parser.GetCharacter(2), nullptr);
    // No shape is drawn, so the bounds stay at their empty minimum.
    EXPECT_EQ(scene.parser.xMin, SWF_BOUNDS_EMPTY_MIN);
}

TEST(SwfBinding, MatrixAndColourTransformOfThePlacement) {
    struct Case {
        const char* what;
        Place place;
        // x is the frame's 16.16 position. cxform lists a multiplier and an add term for alpha
        // first, then for red, green and blue.
        int64_t x, rotZ, scaleX;
        int64_t cxform[8];
    } cases[] = {
        {"translation",
         At(1).Char(2).Translate(2000, 600).Name("kid"),
         100 * 65536,
         0,
         65536,
         {65536, 0, 65536, 0, 65536, 0, 65536, 0}},
        {"alpha only",
         At(1).Char(2).Translate(-30, 0).Cx(256, 256, 256, 128).Name("kid"),
         -FX_FromUnits(1.5),
         0,
         65536,
         {32768, 0, 65536, 0, 65536, 0, 65536, 0}},
        {"red",
         At(1).Char(2).Translate(0, 0).Cx(128, 256, 256, 256, 0, 0, 0, 7).Name("kid"),
         0,
         0,
         65536,
         {65536, 7 * 65536, 32768, 0, 65536, 0, 65536, 0}},
        {"no matrix",
         At(1).Char(2).Cx(256, 256, 256, 64).Name("kid"),
         0,
         0,
         65536,
         {16384, 0, 65536, 0, 65536, 0, 65536, 0}},
    };
    for (Case& c : cases) {
        KESTRO_BFRAME owner;
        // Each case starts from a fresh owner whose frame is named "kid", the name every placement
        // uses.
        KESTRO_FRAME* kid = owner.AddFrame(0, "kid", 0, 0, 10, 10, 100);
        CFlashScene scene;
        scene.parser.SetOwner(&owner);
        Load(scene, Movie(Join({DefineSprite(2, 1, Join({ShowFrame(), End()})),
                                PlaceObject2(c.place), ShowFrame(), ShowFrame(), End()})));
        // Two movie frames are played, since a named placement drives its frame only from the
        // frame after it is read.
        scene.parser.PlayFrame(nullptr, nullptr, nullptr);
        scene.parser.PlayFrame(nullptr, nullptr, nullptr);
        EXPECT_EQ(kid->x, c.x) << c.what;
        EXPECT_EQ(kid->rotZ, c.rotZ) << c.what;
        EXPECT_EQ(kid->scaleX, c.scaleX) << c.what;
        for (int i = 0; i < 8; i++) EXPECT_EQ(kid->cxform[i], c.cxform[i]) << c.what << " " << i;
    }
}
