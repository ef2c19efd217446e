// SWF reader: bounded stream, bit reader, header, tag loop, dictionary and lossless bitmaps.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "swf/flash_sprite.h"
#include "swf/swf_parser.h"
#include "swf_builder.h"

using namespace swfb;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(KESTRO_TEST_DATA) + "/swf/" + name;
}

// The base matrix the SWF item plays with: twips to pixels (1/20 in 16.16).
FLASH_MATRIX TwipsMatrix() {
    // A and d are the x and y scales, flagged by hasScale; 3276 / 65536 is a little under 1/20, so
    // 2000 twips become 99.98 px rather than 100, which is why pixel bounds below are compared to
    // within 0.1.
    FLASH_MATRIX m;
    m.a = m.d = 3276;
    m.hasScale = 1;
    return m;
}

// Each pass plays one frame with the twips matrix and a default colour transform, the first
// argument left null; the tests then read the parser's state, such as framesShown and the xMin to
// yMax bounds, which lag one frame behind each call.
void Play(CSwfParser& p, int frames = 1) {
    FLASH_MATRIX m = TwipsMatrix();
    FLASH_CXFORM cx;
    for (int i = 0; i < frames; i++) p.PlayFrame(nullptr, &m, &cx);
}

// With headerBounds set, the reported bounds are the header's frame rectangle instead of the drawn
// extent, as the header-bounds test shows.
void Load(CFlashScene& scene, const Bytes& movie, int headerBounds = 0) {
    scene.Load(movie.data(), movie.size(), headerBounds);
}

// The same movie with its body inflated and stored plainly.
Bytes Uncompressed(const Bytes& cws) {
    // Bytes 4 to 7 hold the little-endian FileLength; the top byte is widened before its shift by
    // 24 so a byte of 0x80 or more cannot overflow a signed int.
    uint32_t length = cws[4] | cws[5] << 8 | cws[6] << 16 | static_cast<uint32_t>(cws[7]) << 24;
    Bytes out(cws.begin(), cws.begin() + 8);
    // The first 8 header bytes are kept as they are, and only the signature changes from
    // compressed 'C' to plain 'F'.
    out[0] = 'F';
    // FileLength already counts the 8-byte header, so twice it is ample room; n comes back as the
    // bytes actually inflated, and only those are appended.
    Bytes body(length * 2);
    uLongf n = body.size();
    uncompress(body.data(), &n, cws.data() + 8, cws.size() - 8);
    out.insert(out.end(), body.begin(), body.begin() + static_cast<long>(n));
    return out;
}

// A 2000 by 1000 twip red rectangle placed at (400, 200) twips spans 20 to 120 px across and 10 to
// 60 px down, which is where the xMax of about 120 checked below comes from.
Bytes OneShapeMovie(const Header& h = Header()) {
    return Movie(Join({DefineShape(1, SolidRect(1, 1, 2000, 1000, 255, 0, 0)),
                       PlaceObject2(At(1).Char(1).Translate(400, 200)), ShowFrame(), End()}),
                 h);
}

} // namespace

// The expectations below show that once a read fails, later reads give zero even with bytes 3 to 5
// unread, until SetPosition brings reads back.
TEST(SwfStream, ReadsPastTheEndGiveZerosAndExhaust) {
    CMySFile s;
    EXPECT_TRUE(s.Exhausted()); // a new stream holds nothing
    EXPECT_EQ(s.U8(), 0);
    const uint8_t data[] = {1, 2, 3, 4, 5};
    s.SetBytes(data, sizeof data);
    EXPECT_EQ(s.U16(), 0x0201);
    EXPECT_EQ(s.U32(), 0u); // three bytes left: nothing read
    EXPECT_TRUE(s.Exhausted());
    EXPECT_EQ(s.U8(), 0);
    s.SetPosition(3);
    EXPECT_EQ(s.U8(), 4);
    // A position past the end is clamped to the length, 5.
    s.SetPosition(100);
    EXPECT_EQ(s.GetPosition(), 5u);
}

TEST(SwfStream, LimitBoundsOneTagAndSkipNeverPassesIt) {
    const uint8_t data[] = {1, 2, 3, 4, 5, 6};
    CMySFile s;
    s.SetBytes(data, sizeof data);
    s.SetPosition(1);
    // The limit is an absolute position: from position 1 the U16 reads bytes 2 and 3, leaving
    // position 3 at the limit, so the next U8 gives 0.
    s.SetLimit(3);
    EXPECT_EQ(s.U16(), 0x0302);
    EXPECT_EQ(s.U8(), 0);
    s.SetPosition(1);
    s.SetLimit(3);
    s.Skip(1000);
    EXPECT_EQ(s.GetPosition(), 3u);
    s.SetPosition(3); // clears the limit
    EXPECT_EQ(s.U16(), 0x0504);

    // LoadFromStream copies from s's position, at most as many bytes as remain, here the last two,
    // and leaves s exhausted.
    CMySFile copy;
    s.SetPosition(4);
    copy.LoadFromStream(s, 100); // as many as there are
    EXPECT_EQ(copy.GetLength(), 2u);
    EXPECT_EQ(copy.U16(), 0x0605);
    EXPECT_TRUE(s.Exhausted());
}

TEST(SwfStream, BitReaderFields) {
    // 1011 0000 | 1111 1111: UB(1)=1, UB(3)=3, SB(4)=0, SB(8) = 0xFF = -1, then past the end.
    const uint8_t data[] = {0xB0, 0xFF};
    CMySFile s;
    s.SetBytes(data, sizeof data);
    CFlashFileReader r;
    // A zero-width field reads no bits and gives 0.
    EXPECT_EQ(r.ReadUB(0, s), 0u);
    EXPECT_EQ(r.ReadUB(1, s), 1u);
    EXPECT_EQ(r.ReadUB(3, s), 3u);
    EXPECT_EQ(r.ReadSB(4, s), 0);
    EXPECT_EQ(r.ReadSB(8, s), -1);
    // Only 4 bits remained, so a 32-bit field reads nothing and gives 0.
    EXPECT_EQ(r.ReadUB(32, s), 0u);

    // With all 32 bits read, the top bit is the sign bit, so 0x80000000 must come out as INT32_MIN
    // rather than overflowing.
    const uint8_t sb[] = {0x80, 0x00, 0x00, 0x00};
    s.SetBytes(sb, sizeof sb);
    // A new reader is used for the new bytes, since r's bit position was left past the end of the
    // old data.
    CFlashFileReader r2;
    EXPECT_EQ(r2.ReadSB(32, s), INT32_MIN);
}

TEST(SwfStream, TagHeadersShortAndLong) {
    CMySFile s;
    // The first tag takes the short header, with code and length in one 16-bit word; the trailing
    // true forces the long form, whose 32-bit length follows the word.
    Bytes tags = Join({Tag(26, Bytes(5, 0)), Tag(2, Bytes(3, 0), true)});
    s.SetBytes(tags.data(), tags.size());
    CFlashFileReader r;
    uint32_t length;
    EXPECT_EQ(r.ReadTagHeader(s, length), 26);
    EXPECT_EQ(length, 5u);
    // ReadTagHeader leaves the stream at the tag's body, so the body must be skipped before the
    // next header can be read.
    s.Skip(length);
    EXPECT_EQ(r.ReadTagHeader(s, length), 2);
    EXPECT_EQ(length, 3u);
}

TEST(SwfHeader, FrameRateFromSignedBytes) {
    struct Case {
        uint8_t fraction, whole;
        uint16_t rate;
    } cases[] = {{0x00, 0x18, 24}, {0xF8, 0x1D, 28}, {0x80, 0x0C, 11}, {0x00, 0x00, 0}};
    for (const Case& c : cases) {
        Bytes movie =
            Movie(Join({ShowFrame(), End()}), Header().Rate(c.fraction, c.whole).Frames(7));
        CFlashScene scene;
        Load(scene, movie);
        EXPECT_EQ(scene.parser.frameRate, c.rate) << int(c.fraction) << " " << int(c.whole);
        EXPECT_EQ(scene.parser.frameCount, 7);
        // The frame rectangle kept in twips is the default Header's 4000 by 3000.
        EXPECT_EQ(scene.parser.frameXMax, 4000);
        EXPECT_EQ(scene.parser.frameYMax, 3000);
    }
}

TEST(SwfHeader, CompressedAndPlainMoviesPlayAlike) {
    for (const char* name : {"shape2_gradients.swf", "frames_remove.swf", "bitmap_alpha.swf"}) {
        Bytes cws = ReadFile(Fixture(name));
        // Each fixture is stored compressed, so comparing against its inflated copy checks that
        // both paths yield the same movie over five frames.
        ASSERT_EQ(cws[0], 'C') << name;
        CFlashScene a, b;
        Load(a, cws);
        Load(b, Uncompressed(cws));
        for (int frame = 0; frame < 5; frame++) {
            Play(a.parser);
            Play(b.parser);
            EXPECT_EQ(a.parser.xMin, b.parser.xMin) << name;
            EXPECT_EQ(a.parser.yMin, b.parser.yMin) << name;
            EXPECT_EQ(a.parser.xMax, b.parser.xMax) << name;
            EXPECT_EQ(a.parser.yMax, b.parser.yMax) << name;
        }
    }
}

TEST(SwfHeader, FileLengthNeedNotMatch) {
    // A writer's FileLength one too large, one too small, or zero: as much as inflates is kept
    // up to the length it names.
    Bytes movie = OneShapeMovie(Header().Compressed());
    // Rewrites the little-endian FileLength in bytes 4 to 7 without touching the compressed body.
    auto setLength = [&](uint32_t n) {
        Bytes m = movie;
        for (int i = 0; i < 4; i++) m[4 + i] = static_cast<uint8_t>(n >> (8 * i));
        return m;
    };
    uint32_t trueLength = static_cast<uint32_t>(Uncompressed(movie).size());
    for (uint32_t length : {trueLength + 1, trueLength + 100000, trueLength}) {
        CFlashScene scene;
        Load(scene, setLength(length));
        Play(scene.parser);
        EXPECT_EQ(scene.parser.framesShown, 1);
        EXPECT_NEAR(scene.parser.xMax / 65536.0, 120.0, 0.1);
    }
    // With these lengths the bounds stay empty, which shows as xMin above xMax.
    for (uint32_t length : {0u, 8u, trueLength - 6}) { // the body is cut short: nothing drawable
        CFlashScene scene;
        Load(scene, setLength(length));
        Play(scene.parser);
        EXPECT_GT(scene.parser.xMin, scene.parser.xMax);
    }
}

TEST(SwfHeader, TooShortInputLoadsNoMovie) {
    Bytes movie = OneShapeMovie();
    // Lengths under the 8 header bytes: Load returns 0, nothing counts as loaded, and playing
    // shows no frame.
    for (size_t n : {size_t{0}, size_t{3}, size_t{7}}) {
        CFlashScene scene;
        EXPECT_EQ(scene.Load(movie.data(), n, 0), 0);
        EXPECT_FALSE(scene.parser.Loaded());
        Play(scene.parser, 3);
        EXPECT_EQ(scene.parser.framesShown, 0);
    }
    CFlashScene scene;
    Play(scene.parser); // never loaded
    EXPECT_EQ(scene.parser.framesShown, 0);
}

TEST(SwfHeader, TruncatedAndForeignSignaturesNeverHang) {
    Bytes movie = OneShapeMovie(Header().Compressed());
    // Every cut from the end of the header to one byte short is tried; this passes as long as each
    // Load and Play returns.
    for (size_t n = 8; n < movie.size(); n++) {
        CFlashScene scene;
        scene.Load(movie.data(), n, 0);
        Play(scene.parser, 3);
    }
    Bytes zws = OneShapeMovie();
    zws[0] = 'Z'; // read as a plain movie
    CFlashScene scene;
    Load(scene, zws);
    Play(scene.parser);
    EXPECT_EQ(scene.parser.framesShown, 1);
}

TEST(SwfHeader, SecondLoadReplacesTheMovie) {
    CFlashScene scene;
    Load(scene, ReadFile(Fixture("frames_remove.swf")));
    Play(scene.parser, 3);
    Load(scene, OneShapeMovie());
    // Indexes are zero-based, so this is id 2, which frames_remove defined and the second movie
    // does not: the first dictionary is gone.
    EXPECT_EQ(scene.parser.GetCharacter(1), nullptr);
    Play(scene.parser);
    EXPECT_EQ(scene.parser.framesShown, 1);
    EXPECT_NEAR(scene.parser.xMax / 65536.0, 120.0, 0.1);
}

TEST(SwfTagLoop, OneFrameMovieReadsItsDefinitionsOnce) {
    CFlashScene scene;
    Load(scene, OneShapeMovie());
    Play(scene.parser);
    // Index 0 is id 1, the only shape; it must be defined by the first play.
    CBasicFlashShape* first = scene.parser.GetCharacter(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene.parser.dictionaryComplete, 0);
    // The third play follows the rewind at End; from then on the dictionary counts as complete and
    // definitions are not read again, so the same character pointer is kept.
    Play(scene.parser, 2);
    EXPECT_EQ(scene.parser.dictionaryComplete, 1);
    EXPECT_EQ(scene.parser.GetCharacter(0), first);
    EXPECT_EQ(scene.parser.framesShown, 3);
    FLASH_DISPLAYSLOT* slot = scene.parser.list.Find(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->character, first); // placed again after the rewind
}

TEST(SwfTagLoop, MoviesWithoutShowFrameEndTheCall) {
    // In none of these bodies is a frame ever shown: an empty End, definitions and a placement, a
    // definition with no End, and no tags at all.
    const Bytes bodies[] = {
        End(),
        Join({DefineShape(1, SolidRect(1, 1, 200, 200, 1, 2, 3)),
              PlaceObject2(At(1).Char(1).Translate(0, 0)), End()}),
        Join({DefineShape(1, SolidRect(1, 1, 200, 200, 1, 2, 3))}), // no End either
        Bytes{},
    };
    for (const Bytes& body : bodies) {
        CFlashScene scene;
        Load(scene, Movie(body));
        Play(scene.parser, 3);
        EXPECT_EQ(scene.parser.framesShown, 0);
    }
}

TEST(SwfTagLoop, MissingEndRewindsAtTheEndOfData) {
    CFlashScene scene;
    Load(scene, Movie(Join({DefineShape(1, SolidRect(1, 1, 200, 200, 1, 2, 3)),
                            PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame()})));
    // Running out of data acts as End: the movie rewinds, so four plays show four frames and mark
    // the dictionary complete.
    Play(scene.parser, 4);
    EXPECT_EQ(scene.parser.framesShown, 4);
    EXPECT_EQ(scene.parser.dictionaryComplete, 1);
}

TEST(SwfTagLoop, EachTagEndsWhereItsLengthSays) {
    // A shape tag with trailing bytes, and a placement whose length cuts its name short: the
    // following tags are still read from their own starts.
    Bytes shape = SolidRect(1, 1, 200, 200, 1, 2, 3);
    // Four extra bytes inside the shape tag, which the reader must step over by the tag's length.
    shape.insert(shape.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    Bytes place = PlaceObject2(At(2).Char(1).Translate(0, 0).Name("abc"));
    place.resize(place.size() - 2); // drops "c" and the terminator
    // Byte 0 is the low byte of the short header word, where the length sits, so subtracting 2
    // shortens the stated length by the two dropped bytes.
    place[0] = static_cast<uint8_t>(place[0] - 2);
    CFlashScene scene;
    Load(scene, Movie(Join({DefineShape(1, shape), place,
                            PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(), End()})));
    Play(scene.parser);
    FLASH_DISPLAYSLOT* named = scene.parser.list.Find(1);
    ASSERT_NE(named, nullptr);
    // The name is cut at the tag's end, with no terminator read.
    EXPECT_EQ(*named->placement->name, "ab");
    EXPECT_NE(scene.parser.list.Find(0), nullptr);
    EXPECT_EQ(scene.parser.framesShown, 1);

    // A length beyond the data ends the movie there.
    Bytes huge = Tag(77, Bytes(4, 0), true);
    // In the long header, bytes 2 to 5 are the 32-bit length; all 0xFF puts the tag's end past the
    // data, so the movie ends after the first ShowFrame and rewinds, and three plays still show
    // three frames.
    huge[2] = huge[3] = huge[4] = huge[5] = 0xFF;
    CFlashScene cut;
    Load(cut, Movie(Join({ShowFrame(), huge, ShowFrame(), End()})));
    Play(cut.parser, 3);
    EXPECT_EQ(cut.parser.framesShown, 3);
}

TEST(SwfTagLoop, SkippedTagsLeaveTheRestRight) {
    // Each tag that carries an id uses 9, so these checks show that none of these tags leaves a
    // bitmap registered, and the shape placed after it still gives the 120 px extent.
    const Bytes skipped[] = {
        Tag(21, Bits().U16(9).Raw(Bytes(30, 0xAB)).b),                          // DefineBitsJPEG2
        Tag(6, Bits().U16(9).Raw(Bytes(12, 0xFF)).b),                           // DefineBits
        Tag(8, Bytes(10, 0xD9)),                                                // JPEGTables
        Tag(35, Bits().U16(9).U32(4).Raw(Bytes(9, 1)).b),                       // DefineBitsJPEG3
        Tag(20, Bits().U16(9).U8(3).U16(2).U16(2).U8(1).Raw(Bytes(8, 0x78)).b), // colour-mapped
        Tag(10, Bytes(40, 0x3F)),                                               // DefineFont
        Tag(7, Bits().U16(9).Raw(Bytes(20, 0x01)).b),                           // DefineButton
        Tag(12, Bytes{0x07, 0x00}),                                             // DoAction
        Tag(4, Bits().U16(1).U16(1).b),                                         // PlaceObject (old)
    };
    for (const Bytes& tag : skipped) {
        CFlashScene scene;
        Load(scene,
             Movie(Join({DefineShape(1, SolidRect(1, 1, 2000, 1000, 255, 0, 0)), tag,
                         PlaceObject2(At(1).Char(1).Translate(400, 200)), ShowFrame(), End()})));
        Play(scene.parser);
        // Rebuilds the tag code from the short header word for the failure message.
        EXPECT_NEAR(scene.parser.xMax / 65536.0, 120.0, 0.1) << int(tag[0] >> 6 | tag[1] << 2);
        EXPECT_EQ(scene.parser.GetBitmap(9), nullptr);
    }
}

TEST(SwfTagLoop, HeaderBoundsFlagReportsTheFrameRectangle) {
    CFlashScene scene;
    Load(scene, Movie(Join({ShowFrame(), End()}), Header().Size(2010, -39)), 1);
    Play(scene.parser);
    EXPECT_EQ(scene.parser.xMin, 0);
    EXPECT_EQ(scene.parser.xMax, 100 << 16); // 2010 / 20 = 100, truncated
    // -39 / 20 is -1.95, truncated toward zero to -1.
    EXPECT_EQ(scene.parser.yMax, -1 * 65536);

    CFlashScene empty;
    Load(empty, Movie(Join({ShowFrame(), End()})));
    Play(empty.parser);
    // Without the flag, a movie with nothing drawn reports the empty-bounds sentinels.
    EXPECT_EQ(empty.parser.xMin, SWF_BOUNDS_EMPTY_MIN);
    EXPECT_EQ(empty.parser.xMax, SWF_BOUNDS_EMPTY_MAX);
}

TEST(SwfTagLoop, ClipLayersAreNeitherDrawnNorBounded) {
    CFlashScene scene;
    Load(scene, Movie(Join({DefineShape(1, SolidRect(1, 1, 2000, 1000, 255, 0, 0)),
                            PlaceObject2(At(1).Char(1).Translate(0, 0).ClipDepth(3)), ShowFrame(),
                            End()})));
    Play(scene.parser);
    // A placement with a clip depth is a mask layer; its shape adds nothing to the bounds, which
    // stay empty.
    EXPECT_GT(scene.parser.xMin, scene.parser.xMax);
}

TEST(SwfTagLoop, RedefinedIdsKeepTheOldCharacterAlive) {
    // Depth 1 shows the first definition of id 1; the second replaces the dictionary entry
    // only. Both live until the parser goes (the sanitizer build checks for leaks and reuse).
    CFlashScene scene;
    Load(scene, Movie(Join({DefineShape(1, SolidRect(1, 1, 2000, 1000, 255, 0, 0)),
                            PlaceObject2(At(1).Char(1).Translate(0, 0)),
                            DefineShape(1, SolidRect(1, 1, 400, 400, 0, 255, 0)),
                            PlaceObject2(At(2).Char(1).Translate(0, 0)), ShowFrame(), End()})));
    Play(scene.parser);
    CBasicFlashShape* a = scene.parser.list.Find(0)->character;
    CBasicFlashShape* b = scene.parser.list.Find(1)->character;
    EXPECT_NE(a, b);
    // The dictionary holds the second definition, while depth 1 keeps the first.
    EXPECT_EQ(scene.parser.GetCharacter(0), b);
    // The union of 100 px and 20 px extents is the first shape's 100.
    EXPECT_NEAR(scene.parser.xMax / 65536.0, 100.0, 0.1);
    // Further plays run the rewind with both definitions still referenced.
    Play(scene.parser, 2);
}

// These real-world movies load and play frames, but none of their tags places anything on the
// display list.
TEST(SwfTagLoop, ForeignMoviesDrawNothing) {
    for (const char* name : {"foreign/expressInstall.swf", "foreign/video-js.swf"}) {
        CFlashScene scene;
        Load(scene, ReadFile(Fixture(name)));
        ASSERT_TRUE(scene.parser.Loaded()) << name;
        Play(scene.parser, 3);
        EXPECT_EQ(scene.parser.framesShown, 3) << name;
        EXPECT_GT(scene.parser.xMin, scene.parser.xMax) << name;
        EXPECT_TRUE(scene.parser.list.Empty()) << name;
    }
}

TEST(SwfTagLoop, FixtureContentBoxes) {
    // Each frame's bounds against the content box of the fixtures' README, in pixels.
    struct Case {
        const char* name;
        int frame;
        double x0, y0, x1, y1;
    } cases[] = {
        {"shape1_solid.swf", 1, 18, 30, 185, 130.5},
        {"shape2_gradients.swf", 1, 20, 20, 180, 149},
        {"shape3_alpha_manyfills.swf", 1, 20, 20, 190, 88},
        {"shape4_lines_focal.swf", 1, 10, 10, 196, 111},
        {"bitmap_fills.swf", 1, 20, 20, 210, 110},
        {"bitmap_alpha.swf", 1, 10, 10, 170, 120},
        {"place_matrix_cxform.swf", 1, 20, 20, 190, 138.28},
        {"g2d_drawing.swf", 1, 14.45, 19.5, 230.5, 120},
        {"frames_remove.swf", 1, 20, 20, 120, 60},
        {"frames_remove.swf", 2, 20, 20, 120, 120},
        {"frames_remove.swf", 3, 20, 20, 180, 120},
        {"frames_remove.swf", 4, 20, 20, 180, 120},
        {"frames_remove.swf", 5, 20, 20, 120, 60},
        {"sprite_timeline.swf", 1, 20, 20, 60, 60},
        {"sprite_timeline.swf", 2, 70, 20, 110, 60},
        {"sprite_timeline.swf", 3, 100, 80, 140, 120},
        {"sprite_timeline.swf", 4, 100, 30, 140, 70},
    };
    for (const Case& c : cases) {
        CFlashScene scene;
        Load(scene, ReadFile(Fixture(c.name)));
        Play(scene.parser, c.frame);
        const CSwfParser& p = scene.parser;
        // The base matrix scales by 3276 / 65536, a little under 1/20.
        const double tolerance = 0.1;
        EXPECT_NEAR(p.xMin / 65536.0, c.x0, tolerance) << c.name << " frame " << c.frame;
        EXPECT_NEAR(p.yMin / 65536.0, c.y0, tolerance) << c.name << " frame " << c.frame;
        EXPECT_NEAR(p.xMax / 65536.0, c.x1, tolerance) << c.name << " frame " << c.frame;
        EXPECT_NEAR(p.yMax / 65536.0, c.y1, tolerance) << c.name << " frame " << c.frame;
    }
}

TEST(SwfBitmaps, LosslessPixelsBecomeRGBA) {
    // Tag 20 (bitmap_fills) has opaque pixels whatever its reserved byte says; tag 36
    // (bitmap_alpha) stores premultiplied colour, which becomes straight.
    struct Case {
        const char* name;
        uint16_t id;
        // Four pixels of a 2 by 2 bitmap, each as R, G, B, A.
        uint8_t rgba[16];
    } cases[] = {
        {"bitmap_fills.swf", 1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255}},
        {"bitmap_alpha.swf", 1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 0, 0, 255, 64}},
        {"g2d_drawing.swf", 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 128}},
    };
    for (const Case& c : cases) {
        CFlashScene scene;
        Load(scene, ReadFile(Fixture(c.name)));
        Play(scene.parser);
        QVX_Graphics_BMPAItem* bmp = scene.parser.GetBitmap(c.id);
        ASSERT_NE(bmp, nullptr) << c.name;
        EXPECT_EQ(bmp->width, 2);
        EXPECT_EQ(bmp->height, 2);
        // Four bytes per pixel: a 2-pixel row is 8 bytes, and halfStride is half of that.
        EXPECT_EQ(bmp->stride, 8);
        EXPECT_EQ(bmp->halfStride, 4);
        EXPECT_EQ(Bytes(bmp->pixels, bmp->pixels + 16), Bytes(c.rgba, c.rgba + 16)) << c.name;
    }
}

TEST(SwfBitmaps, BadSizesAndDataAreHandled) {
    // Builds a lossless bitmap tag with a long header: id, format 5 (32-bit pixels), width,
    // height, then the zlib-compressed pixels stored alpha first.
    auto lossless = [](int code, uint16_t id, uint16_t w, uint16_t h, const Bytes& argb) {
        uLongf n = compressBound(argb.size());
        Bytes z(n);
        compress(z.data(), &n, argb.data(), argb.size());
        z.resize(n);
        return Tag(code, Bits().U16(id).U8(5).U16(w).U16(h).Raw(z).b, true);
    };
    // Two pixels stored A, R, G, B: the first opaque, the second at alpha 0x80 with colour 4, 5,
    // 6.
    Bytes two = {0xFF, 1, 2, 3, 0x80, 4, 5, 6};
    Bytes truncated = lossless(20, 4, 2, 2, two);
    Bytes data = Join({
        lossless(36, 1, 0, 5, two),            // zero width: skipped
        lossless(36, 2, 65535, 65535, two),    // above the pixel cap: skipped
        lossless(36, 3, 2, 1, two),            // fine
        truncated,                             // two pixels of data for four: the rest stay clear
        Tag(36, Bits().U16(5).U8(5).U16(1).b), // shorter than its fields
        lossless(20, 300, 1, 1, Bytes{0, 9, 8, 7}),
    });
    CFlashScene scene;
    Load(scene, Movie(Join({data, ShowFrame(), End()})));
    Play(scene.parser);
    EXPECT_EQ(scene.parser.GetBitmap(1), nullptr);
    EXPECT_EQ(scene.parser.GetBitmap(2), nullptr);
    // The tag too short for its fields registers nothing under id 5.
    EXPECT_EQ(scene.parser.GetBitmap(5), nullptr);
    QVX_Graphics_BMPAItem* ok = scene.parser.GetBitmap(3);
    ASSERT_NE(ok, nullptr);
    // 4, 5, 6 at alpha 0x80 are premultiplied: straight they are 8, 10, 12.
    EXPECT_EQ(Bytes(ok->pixels, ok->pixels + 8), (Bytes{1, 2, 3, 0xFF, 8, 10, 12, 0x80}));
    QVX_Graphics_BMPAItem* part = scene.parser.GetBitmap(4);
    ASSERT_NE(part, nullptr);
    // Tag 20 ignores the stored alpha and does not unpremultiply, so the second pixel stays 4, 5,
    // 6 and is opaque; the two pixels never sent stay zero.
    EXPECT_EQ(Bytes(part->pixels, part->pixels + 16),
              (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 0, 0, 0, 0, 0, 0, 0, 0}));
    QVX_Graphics_BMPAItem* high = scene.parser.GetBitmap(300); // the store grows to the id
    ASSERT_NE(high, nullptr);
    // The leading byte 0 goes unused: the pixel comes out as 9, 8, 7 and opaque.
    EXPECT_EQ(Bytes(high->pixels, high->pixels + 4), (Bytes{9, 8, 7, 255}));
}
