// Runtime forms: records written by the library's writers and read back, whole forms loaded
// into containers, the action stream's creation block, and malformed input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "core/app.h"
#include "core/form.h"
#include "core/frame_item.h"
#include "core/library.h"
#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "form_builder.h"
#include "kestro/bframe.h"
#include "kestro/framemask.h"
#include "kestro/framemask_foredit.h"
#include "platform/codepage.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_read.h"
#include "swf/gitem_swf.h"
#include "swf_builder.h"
#include "tree_fixture.h"

namespace {

// One whole unit in the fixed point that frame and item fields use: MoveTo(99, 0, 0) reads back as
// 99 * ONE, and ONE / 2 stands for a half.
constexpr int64_t ONE = 65536;

// Exposes the stream interpreter, which only the trigger lookup calls.
struct Runner : KESTRO_BFRAME {
    using KESTRO_BFRAME::Animation;
};

// Makes a container that is its own resource owner and has no parent. It is built as a Runner, so
// a test can cast the result back to reach Animation. The caller deletes it.
KESTRO_BFRAME* NewRoot() {
    auto* root = new Runner;
    root->InitBFrame(root, nullptr, nullptr, 0);
    return root;
}

// Formats a path as its ids in order, e.g. count 2 with ids {-1, 1002} gives "(-1,1002)", and
// count 0 gives "()".
std::string Path(const KESTRO_FRAME_PATH_ID* p) {
    std::string s = "(";
    for (int i = 0; i < p->count; i++) {
        if (i) s += ',';
        s += std::to_string(p->ids[i]);
    }
    return s + ")";
}

// "g0", "g1", ...: appended rather than "g" + ..., which GCC 12 at -O3 misreads as an
// overlapping copy (-Wrestrict).
std::string SlotName(int i) {
    std::string name = "g";
    return name += std::to_string(i);
}

// Appends one item as text: its bound graphic's name ("-" when unbound), transform, clip state and
// colour transform. The scale-9 grid, the fixed-frame reference and the source size appear only
// when set, so two items print alike exactly when the fields in use match.
void DescribeItem(std::ostringstream& o, KESTRO_FRAME_ITEM* it) {
    o << " item[" << (it->item ? it->item->name : "-") << " at " << it->x << "," << it->y << " s "
      << it->scaleX << "," << it->scaleY << " a " << it->angle << " pc " << it->parentClip
      << " clip " << it->isClip << " cx";
    for (int64_t v : it->cxform) o << " " << v;
    if (it->useScale9)
        o << " grid " << it->scale9.left << "," << it->scale9.right << "," << it->scale9.top << ","
          << it->scale9.bottom;
    if (it->fixToFrame) o << " fix " << it->fixToFrame << " ref " << it->refX << "," << it->refY;
    if (it->source) {
        o << " src " << it->source->width << "x" << it->source->height;
        // The source's position is printed only when the extra info carries its own source, as the
        // fixture's first item does after Set.
        if (it->source->source)
            o << "@" << it->source->source->x << "," << it->source->source->y << ","
              << it->source->source->z;
    }
    o << " skin " << it->skinMode << "/" << it->skinSlot << "/" << it->skinName << "]";
}

// Everything a form carries about a frame and its subtree, as text.
std::string Describe(KESTRO_FRAME* f, int depth = 0) {
    std::ostringstream o;
    // Indents two spaces per level of depth, so a subtree's text shows its nesting.
    o << std::string(depth * 2, ' ') << f->idName << " type " << f->frameType << " id "
      << f->frameId << " pos " << f->x << "," << f->y << "," << f->z << " ori " << f->oriX << ","
      << f->oriY << "," << f->oriZ << " rot " << f->rotX << "," << f->rotY << "," << f->rotZ
      << " scale " << f->scaleX << "," << f->scaleY << "," << f->scaleZ << " size "
      << f->frameRect.right << "x" << f->frameRect.bottom << " cx";
    for (int64_t v : f->cxform) o << " " << v;
    o << " fx " << f->effectKind << "," << f->effectBlur << "," << f->effectDx << "," << f->effectDy
      << "," << f->effectColor.r << "," << f->effectColor.g << "," << f->effectColor.b << ","
      << f->effectColor.a << " drag " << f->dragMode << " lock " << f->lookupLock << " timed "
      << f->timedLife << " 3d " << f->mode3D << " mask " << f->maskKind << " flags "
      << f->frameFlags << " focus " << f->focusLevel << " enabled " << f->enabled << " align "
      << f->alignType << " clip " << f->clipOn << "/" << f->clippedByParent;
    // The clip rectangle is printed only while clipping is on, so a leftover rectangle on an
    // unclipped frame does not make two trees differ.
    if (f->clipOn)
        o << " " << f->clipRect.left << "," << f->clipRect.top << "," << f->clipRect.right << ","
          << f->clipRect.bottom;
    o << " recv";
    for (KESTRO_FRAME_PATH_ID* p : f->receivers) o << " " << Path(p);
    // Walks every slot up to used; empty slots give a null item and are skipped.
    for (int i = 0; i < f->items.used; i++)
        if (KESTRO_FRAME_ITEM* it = f->GetFrameItemByIndex(i)) DescribeItem(o, it);
    o << "\n";
    // Only containers recurse. A child whose sprite life is 0 or less is left out, so a child that
    // was removed but still sits in the list does not appear.
    if (auto* c = dynamic_cast<KESTRO_BFRAME*>(f))
        for (int i = 0; i < c->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(c->children.GetSprite(i));
            if (sp && sp->life > 0) o << Describe(sp->frame, depth + 1);
        }
    return o.str();
}

// Adds an item to f bound to graphic `index` of owner's list, with a size taken from that graphic,
// or 0x0 when the index finds none. skinSlot keeps the index, which is what an item record carries
// and what reading binds back through the resource owner.
KESTRO_FRAME_ITEM* AddItem(KESTRO_FRAME* f, KESTRO_BFRAME* owner, int index) {
    auto* g = static_cast<QVX_Graphics_Item*>(owner->GetGraphicsItemByIndex(index));
    auto* ext = new GRAPHICS_EXTINFO;
    ext->width = g ? g->GetWidth() : 0;
    ext->height = g ? g->GetHeight() : 0;
    auto* it = new KESTRO_FRAME_ITEM;
    it->SetParentFrame(f);
    it->item = g;
    it->source = ext;
    it->skinSlot = index;
    // Item sprites are added at life 100, the same life the other lists in these tests use.
    f->items.AddSprite(100, new KESTRO_FRAME_ITEMSP(it));
    return it;
}

// Sets a frame up with values in every field a record carries.
void Decorate(KESTRO_FRAME* f, const char* name, uint32_t id, int seed) {
    f->SetIdname(name);
    f->frameId = id;
    // x keeps a half-unit fraction and y is negative, so a round trip that dropped fractions or
    // signs would show.
    f->x = seed * ONE + ONE / 2;
    f->y = -seed * ONE;
    f->z = seed;
    f->oriX = 3 * ONE;
    f->oriY = -2 * ONE;
    f->oriZ = ONE / 4;
    f->rotZ = 45 * ONE;
    // Seeds go straight into the rotation and z fields, so frames decorated with different seeds
    // differ there too.
    f->rotX = seed;
    f->rotY = -seed;
    f->scaleX = 2 * ONE;
    f->scaleY = ONE / 2;
    f->scaleZ = ONE + seed;
    f->frameRect.right = (40 + seed) * ONE;
    f->frameRect.bottom = (30 + seed) * ONE;
    // Eight colour transform values, mixing a half, whole numbers, a negative, zero and ONE / 3
    // (21845, not an exact third), so any rounding on the way through would change the text.
    const int64_t cx[8] = {ONE / 2, 3 * ONE, ONE, -ONE, 2 * ONE, 0, ONE / 3, 7 * ONE};
    std::copy(cx, cx + 8, f->cxform);
    f->effectKind = 1;
    f->effectBlur = 3;
    f->effectDx = 5;
    f->effectDy = -5;
    f->effectColor = KESTRO_COLOR(10, 20, 30, 200);
    f->dragMode = 1;
    f->timedLife = 0;
    // Seed parity flips mode3D and enabled, so the fixture's children disagree with one another in
    // both.
    f->mode3D = static_cast<int16_t>(seed % 2);
    f->maskKind = 2;
    f->frameFlags = 2 | 8;
    f->focusLevel = 1;
    f->enabled = seed % 2;
    f->alignType = 3;
}

// A root and its graphics, with a plain child, a clipping child and an embedded container form.
struct FormFixture {
    KESTRO_BFRAME* src = NewRoot();
    kz::Form form;
    KESTRO_FRAME* plain = nullptr;
    KESTRO_FRAME* clipper = nullptr;
    KESTRO_BFRAME* panel = nullptr;
    KESTRO_FRAME* leaf = nullptr;

    // Every graphic record is parsed back into src in order, so src holds the same graphics, at
    // the same indices, that the built form carries: "pic" at 0 and "png" at 1.
    FormFixture() {
        form.graphics = {kz::BitmapRecord("pic", 4, 3), kz::PngRecord("png", 5, 2)};
        form.own = src;
        for (const kz::Bytes& g : form.graphics) {
            KESTRO_CURSOR cur(g.data(), g.size());
            src->AddGraphicsItem(KESTRO_ReadGItem(cur));
        }
        // The root is decorated with an empty name and id 0; afterwards only enabled and
        // frameFlags are set apart from what Decorate gives.
        Decorate(src, "", 0, 0);
        src->enabled = 1;
        src->frameFlags = 2;
        AddItem(src, src, 1);

        plain = src->AddFrame(0, "plain", 0, 0, 1, 1, 100);
        Decorate(plain, "plain", 1001, 1);
        // A two-step receiver path {-1, 1002}; 1002 is the id the clipper gets below.
        auto* p = new KESTRO_FRAME_PATH_ID;
        p->count = 2;
        p->ids = new int[2]{-1, 1002};
        plain->receivers.push_back(p);
        // The first item on plain sets every optional field DescribeItem prints, so the round trip
        // covers each one.
        KESTRO_FRAME_ITEM* it = AddItem(plain, src, 0);
        it->x = 2 * ONE;
        it->y = -ONE / 2;
        it->angle = 30 * ONE;
        it->scaleX = 3 * ONE;
        it->parentClip = 0;
        it->useScale9 = 1;
        it->scale9 = VX_RECT_INT(1, 2, 3, 4);
        it->fixToFrame = 1;
        it->refX = 40 * ONE;
        it->refY = 30 * ONE;
        it->source->Set(1, 2, 3, 1);
        it->cxform[3] = 9 * ONE;
        // The second item has its source removed, so the record must also carry an item with no
        // source info.
        it = AddItem(plain, src, 1);
        delete it->source;
        it->source = nullptr;

        clipper = src->AddFrame(0, "clipper", 0, 0, 1, 1, 100);
        Decorate(clipper, "clipper", 1002, 2);
        clipper->clipOn = 1;
        clipper->clipRect = VX_RECT_INT(1, 2, 21, 12);
        // clipRectSet equals clipRect here, so the clipper reads back the same either way.
        clipper->clipRectSet = clipper->clipRect;

        // The panel is made apart and added with AddCustomFrame at index -1, then gets a child of
        // its own for the embedded form.
        panel = new KESTRO_BFRAME;
        src->AddCustomFrame(0, "panel", 0, 0, 1, 1, 100, panel, -1);
        Decorate(panel, "panel", 1003, 3);
        leaf = panel->AddFrame(0, "leaf", 0, 0, 1, 1, 100);
        Decorate(leaf, "leaf", 1004, 4);

        // The inner form describes only the panel's own child: a single record for leaf.
        kz::Form inner;
        inner.own = panel;
        inner.init.children = {{0, "leaf", leaf}};

        // inlineCount matches the two graphic records, so both arrive inline in the INIT stream.
        form.init.inlineCount = 2;
        // Record types 0 and 1 make plain frames and containers; the panel's record also carries
        // the inner form built above.
        form.init.children = {{0, "plain", plain},
                              {0, "clipper", clipper},
                              kz::Child::WithForm(1, "panel", panel, inner.Build())};
    }
    // Only src is deleted; the other pointers are frames inside its tree.
    ~FormFixture() { delete src; }
};

} // namespace

// The type code a record carries comes from the frame's class: every class the loader makes gives
// back the code it was made for, and a class derived from a plain frame or container (as the
// editor's are) the code of its base.
TEST(FrameRecord, TypeCodeFollowsTheClass) {
    // Local classes standing for derived frame and container classes, which the factory never
    // makes.
    struct OwnFrame : KESTRO_FRAME {};
    struct OwnContainer : KESTRO_BFRAME {};
    EXPECT_EQ(KESTRO_FrameTypeOf(nullptr), KESTRO_FRAMETYPE_FRAME);
    // Every code from FRAME through MASK is tried; a code the factory returns null for is skipped,
    // and each frame it does make must report its own code.
    for (int type = KESTRO_FRAMETYPE_FRAME; type <= KESTRO_FRAMETYPE_MASK; type++) {
        std::unique_ptr<KESTRO_FRAME> f(KESTRO_NewFrameOfType(type));
        if (!f) continue;
        EXPECT_EQ(KESTRO_FrameTypeOf(f.get()), type) << type;
    }
    OwnFrame own;
    OwnContainer box;
    KESTRO_FRAMEMASK_FOREDIT mask;
    EXPECT_EQ(KESTRO_FrameTypeOf(&own), KESTRO_FRAMETYPE_FRAME);
    EXPECT_EQ(KESTRO_FrameTypeOf(&box), KESTRO_FRAMETYPE_BFRAME);
    EXPECT_EQ(KESTRO_FrameTypeOf(&mask), KESTRO_FRAMETYPE_MASK);
}

TEST(FrameRecord, RoundTripsEveryField) {
    struct Case {
        const char* name;
        int clipOn;
        uint32_t flags;
        size_t size;
    };
    // Record sizes per case: a record with clipping on is longer than one with it off.
    const Case cases[] = {
        {"clip off", 0, 2, 284},
        {"clip on", 1, 2, 300},
        {"clip in parent space", 1, 2 | KESTRO_FF_CLIP_IN_PARENT, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KESTRO_FRAME f;
        Decorate(&f, "frame-name", 77, 5);
        f.frameFlags = c.flags;
        f.clipOn = c.clipOn;
        // clipRectSet and clipRect differ on purpose, so the expected values follow whatever
        // GetClipRect reports as the written clip.
        f.clipRectSet = VX_RECT_INT(-4, 1, 20, 30);
        f.clipRect = VX_RECT_INT(2, 3, 12, 13);
        kz::Bytes rec = kz::FrameRecord(f);
        EXPECT_EQ(rec.size(), c.size);

        KESTRO_FRAME back;
        KESTRO_CURSOR cur(rec.data(), rec.size());
        ASSERT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr));
        EXPECT_EQ(cur.Left(), 0u);
        // What was written as the clip is both the clip and the clip as set after reading.
        VX_RECT_INT written;
        f.GetClipRect(&written);
        f.clipRect = f.clipRectSet = written;
        // With clipping off, both rectangles read back empty, so the expected frame is cleared to
        // match.
        if (!c.clipOn) f.clipRect = f.clipRectSet = VX_RECT_INT();
        EXPECT_EQ(Describe(&back), Describe(&f));
        // Describe does not print clipRectSet, so it is compared on its own.
        EXPECT_EQ(back.clipRectSet.right, f.clipRectSet.right);
    }
}

// A name field holds up to 32 bytes without a terminator, and a frame keeps 31: a longer name
// keeps the whole characters before the cut, one of 31 bytes or less every byte it has (a stray
// lead byte too).
TEST(FrameRecord, ANameCutToItsFieldKeepsWholeCharacters) {
    // The cases cut names at UTF-8 character boundaries, so they hold only while the active code
    // page is UTF-8.
    ASSERT_STREQ(CP_CharsetName(CP_ACP), "UTF-8");
    const std::string a30(30, 'a'), a29(29, 'a'), a28(28, 'a');
    struct Case {
        const char* what;
        std::string field; // up to 32 bytes, zero-filled
        std::string read;
    };
    // For example, 28 'a' plus two two-byte characters fill 32 bytes; keeping 31 would split the
    // second character, so 30 bytes are kept: the 28 'a' and one character.
    const Case cases[] = {
        {"32 bytes ending inside a character", a30 + "\xE4\xB8", a30},
        {"32 bytes ending with a whole character", a29 + "中", a29},
        {"32 bytes of two-byte characters", a28 + "\xC3\xA9\xC3\xA9", a28 + "\xC3\xA9"},
        {"32 plain bytes", a30 + "bc", a30 + "b"},
        {"31 bytes ending with a character", a28 + "中", a28 + "中"},
        {"31 bytes ending with a lead byte", a30 + "\xE4", a30 + "\xE4"},
        {"a short name", "名字", "名字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_FRAME f;
        Decorate(&f, "frame-name", 77, 5);
        kz::Bytes rec = kz::FrameRecord(f);
        const std::string written = "frame-name";
        // Finds the written name inside the record, then zeroes its 32-byte field and writes the
        // case's bytes over the start of it.
        auto at = std::search(rec.begin(), rec.end(), written.begin(), written.end());
        ASSERT_NE(at, rec.end());
        ASSERT_LE(c.field.size(), 32u);
        std::fill(at, at + 32, 0);
        std::copy(c.field.begin(), c.field.end(), at);

        KESTRO_FRAME back;
        KESTRO_CURSOR cur(rec.data(), rec.size());
        ASSERT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr));
        EXPECT_EQ(std::string(back.idName), c.read);
        EXPECT_EQ(cur.Left(), 0u);
    }
}

// An origin of -10.5 reads back as -11 and one of 10.5 as 10, while x keeps its -10.5, so only the
// origin fields drop their fraction.
TEST(FrameRecord, OriginLosesItsFractionTowardMinusInfinity) {
    KESTRO_FRAME f;
    f.oriX = -10 * ONE - ONE / 2;
    f.oriY = 10 * ONE + ONE / 2;
    f.x = -10 * ONE - ONE / 2;
    kz::Bytes rec = kz::FrameRecord(f);
    KESTRO_FRAME back;
    KESTRO_CURSOR cur(rec.data(), rec.size());
    ASSERT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr));
    EXPECT_EQ(back.oriX, -11 * ONE);
    EXPECT_EQ(back.oriY, 10 * ONE);
    EXPECT_EQ(back.x, -10 * ONE - ONE / 2);
}

TEST(FrameRecord, TypeBlockOfAnotherTypeIsSteppedOver) {
    KESTRO_FRAME f;
    kz::Bytes rec = kz::FrameRecord(f);
    // Stored as a text frame with a 6-byte block, followed by a marker.
    rec.resize(rec.size() - 8);
    kz::I32(rec, KESTRO_FRAMETYPE_TEXT);
    kz::I32(rec, 6);
    rec.insert(rec.end(), {1, 2, 3, 4, 5, 6});
    kz::I32(rec, 0x5A5A5A5A);
    KESTRO_FRAME back;
    KESTRO_CURSOR cur(rec.data(), rec.size());
    ASSERT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr));
    // Reading must step exactly over the 6-byte block of a type the frame is not, leaving the
    // cursor on the marker.
    EXPECT_EQ(cur.I32(), 0x5A5A5A5A);
}

TEST(FrameRecord, MaskFrameCarriesItsMaskCount) {
    KESTRO_FRAMEMASK mask;
    mask.maskKind = 3;
    mask.maskCount = 2;
    kz::Bytes rec = kz::FrameRecord(mask);
    std::unique_ptr<KESTRO_FRAME> back(KESTRO_NewFrameOfType(KESTRO_FRAMETYPE_MASK));
    auto* m = dynamic_cast<KESTRO_FRAMEMASK*>(back.get());
    ASSERT_NE(m, nullptr);
    KESTRO_CURSOR cur(rec.data(), rec.size());
    // The frame made for the mask code must read its own type block and leave no bytes over.
    ASSERT_TRUE(KESTRO_ReadFrameRecord(m, cur, nullptr));
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_EQ(m->maskKind, 3);
    EXPECT_EQ(m->maskCount, 2);

    // A block cut short leaves the count as it was.
    rec.resize(rec.size() - 4);
    rec.resize(rec.size() - 4);
    kz::I32(rec, 2);
    rec.push_back(7);
    rec.push_back(0);
    KESTRO_FRAMEMASK cut;
    KESTRO_CURSOR c2(rec.data(), rec.size());
    // The return value is not checked; only whether the count changed matters.
    KESTRO_ReadFrameRecord(&cut, c2, nullptr);
    EXPECT_EQ(cut.maskCount, 0);
}

TEST(FrameRecord, ExtremeValuesStayDefined) {
    KESTRO_FRAME f;
    f.clipOn = 1;
    // A clip spanning the whole int32 range and a negative frame size push any arithmetic on these
    // values to its limits.
    f.clipRect = VX_RECT_INT(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    f.frameRect.right = f.frameRect.bottom = -ONE;
    kz::Bytes rec = kz::FrameRecord(f);
    kz::Put32(rec, 62 + 4, INT32_MAX);  // height
    kz::Put32(rec, 62 + 12, INT32_MAX); // width
    KESTRO_FRAME back;
    back.clipOn = 1;
    back.clipRect = f.clipRect;
    KESTRO_CURSOR cur(rec.data(), rec.size());
    // The load must succeed and the clip's right edge of INT32_MAX must come through unchanged.
    EXPECT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr));
    EXPECT_EQ(back.clipRect.right, INT32_MAX);
}

TEST(FrameRecord, ReceiversAreNotDuplicated) {
    KESTRO_FRAME f;
    auto* p = new KESTRO_FRAME_PATH_ID;
    p->count = 1;
    p->ids = new int[1]{-1};
    f.receivers.push_back(p);
    kz::Bytes rec = kz::FrameRecord(f);
    KESTRO_FRAME back;
    // The same record is read twice into one frame; a reader that appended receivers on each read
    // would leave two.
    for (int i = 0; i < 2; i++) {
        KESTRO_CURSOR cur(rec.data(), rec.size());
        ASSERT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr));
    }
    ASSERT_EQ(back.receivers.size(), 1u);
    EXPECT_EQ(Path(back.receivers[0]), "(-1)");
}

TEST(TextRecord, RoundTripAndSkip) {
    KESTRO_TEXTRECORD rec;
    rec.text = u"Hi\u4e2d";
    rec.size = 22;
    rec.alignH = 1;
    rec.alignV = 2;
    rec.color[0] = 9;
    KESTRO_MEMBUF m;
    // The second call writes a record from null, which reads back with the defaults checked below.
    KESTRO_WriteTextProperties(&rec, &m);
    KESTRO_WriteTextProperties(nullptr, &m);
    EXPECT_EQ(m.used, 4u + 6 + 16 + 4 + 16);

    KESTRO_CURSOR cur(m.data, m.used);
    KESTRO_TEXTRECORD back;
    ASSERT_TRUE(KESTRO_ReadTextProperties(&back, cur));
    EXPECT_EQ(back.text, rec.text);
    EXPECT_EQ(back.size, 22);
    EXPECT_EQ(back.alignH, 1);
    EXPECT_EQ(back.alignV, 2);
    EXPECT_EQ(back.color[0], 9);
    // The record written from null reads as empty text, size 16 and a colour whose last channel is
    // 255.
    ASSERT_TRUE(KESTRO_ReadTextProperties(&back, cur));
    EXPECT_TRUE(back.text.empty());
    EXPECT_EQ(back.size, 16);
    EXPECT_EQ(back.color[3], 255);
    EXPECT_EQ(cur.Left(), 0u);

    // Reading with a null target only steps over the first record, which leaves exactly the 20
    // bytes of the second.
    KESTRO_CURSOR skip(m.data, m.used);
    ASSERT_TRUE(KESTRO_ReadTextProperties(nullptr, skip));
    EXPECT_EQ(skip.Left(), 20u);
}

TEST(FrameItemRecord, IndexBindsToTheResourceOwnersGraphics) {
    KESTRO_BFRAME owner;
    owner.InitBFrame(&owner, nullptr, nullptr, 0);
    auto* g = new QVX_Graphics_BMPItem;
    g->SetIdName("g0");
    owner.AddGraphicsItem(g);
    // The child is initialised with the owner as its resource owner, so its item records bind to
    // the owner's graphics and not its own empty list.
    KESTRO_BFRAME child; // its records use the owner's graphics
    child.InitBFrame(&owner, nullptr, nullptr, 0);
    // Index 0 finds g; index 1 lies past the one-entry list and -1 is negative, so both leave the
    // item unbound.
    for (int index : {0, 1, -1}) {
        SCOPED_TRACE(index);
        KESTRO_FRAME_ITEM it;
        it.skinSlot = index;
        KESTRO_MEMBUF m;
        KESTRO_WriteFrameItemRecord(&it, &m);
        KESTRO_FRAME_ITEM back;
        KESTRO_CURSOR cur(m.data, m.used);
        ASSERT_TRUE(KESTRO_ReadFrameItemRecord(&back, cur, &child));
        EXPECT_EQ(back.item, index == 0 ? g : nullptr);
        EXPECT_EQ(cur.Left(), 0u);
    }
}

TEST(Form, WriterToLoaderRoundTripComparedAsTrees) {
    FormFixture fx;
    // The entry for "nobody" names no child, so the load has to skip it and still succeed.
    fx.form.childTables = {{"plain", {{8, {}}, {9, {}}}}, {"nobody", {{8, {}}}}};
    // Container entries hold a key, a kind, a path, a name and a stream: one with a key, one with
    // a path, one with the key 0xFFFFFFFF and a name, and one with nothing else.
    fx.form.containerTable = {{10, 1, {}, "", {}},
                              {8, 2, {1001, 7}, "", {}},
                              {0xFFFFFFFF, 3, {}, "go", {}},
                              {3, 7, {}, "", {}}};
    kz::Bytes bytes = fx.form.Build();

    KESTRO_BFRAME* root = NewRoot();
    ASSERT_EQ(root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    // The loaded tree and the source tree must print the same text, so every field and child the
    // fixture set comes through.
    EXPECT_EQ(Describe(root), Describe(fx.src));
    ASSERT_EQ(root->graphicsItems.used, 2);
    auto* png = static_cast<QVX_Graphics_BMPAItem*>(root->GetGraphicsItemByIndex(1));
    EXPECT_EQ(png->width, 5);
    EXPECT_NE(png->pixels, nullptr);

    KESTRO_FRAME* plain = root->GetChildFrame("plain");
    ASSERT_EQ(plain->triggerCount, 2);
    EXPECT_EQ(plain->triggers[0].key, 8u);
    EXPECT_EQ(plain->triggers[1].key, 9u);
    EXPECT_EQ(root->GetChildFrame("clipper")->triggers, nullptr);
    ASSERT_EQ(root->containerTriggerCount, 4);
    SUBFUN_ANIMATION_OT* t = root->containerTriggers;
    EXPECT_EQ(t[0].kind, 1);
    EXPECT_EQ(t[0].key, 10u);
    EXPECT_EQ(t[1].kind, 2);
    EXPECT_EQ(Path(t[1].path), "(1001,7)");
    EXPECT_EQ(t[2].kind, 3);
    EXPECT_STREQ(t[2].name, "go");
    EXPECT_EQ(t[2].key, 0xFFFFFFFFu);
    EXPECT_EQ(t[3].kind, 7);
    // An entry written with an empty path and name gets null pointers for both, not empty values.
    EXPECT_EQ(t[3].path, nullptr);
    EXPECT_EQ(t[3].name, nullptr);
    // Every entry points at its stream in the container's own copy of the form.
    for (int i = 0; i < 4; i++) {
        EXPECT_GE(t[i].stream, root->form);
        EXPECT_LT(t[i].stream, root->form + root->formLength);
    }
    // The embedded form belongs to the panel, which owns its graphics.
    auto* panel = dynamic_cast<KESTRO_BFRAME*>(root->GetChildFrame("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->resourceOwner, panel);
    EXPECT_NE(panel->form, nullptr);
    delete root;
}

TEST(Form, SwfGraphicIsMeasuredAndDrawn) {
    // One frame: a red rectangle of 20 x 10 pixels at the movie's origin.
    swfb::Bytes movie = swfb::Movie(swfb::Join(
        {swfb::DefineShape(1, swfb::SolidRect(1, 1, 400, 200, 255, 0, 0)),
         swfb::PlaceObject2(swfb::At(1).Char(1).Translate(0, 0)), swfb::ShowFrame(), swfb::End()}));
    QVX_Graphics_SwfItem swf;
    swf.SetIdName("movie");
    swf.bytes = movie;
    // Sizes in the record are not the movie's: the loader measures the movie itself.
    swf.width = 3;
    swf.height = 99;
    kz::Form form;
    form.graphics = {kz::GraphicRecord(swf)};
    form.init.inlineCount = 1;
    form.own = NewRoot();
    KESTRO_CURSOR cur(form.graphics[0].data(), form.graphics[0].size());
    form.own->AddGraphicsItem(KESTRO_ReadGItem(cur));
    AddItem(form.own, form.own, 0);
    kz::Bytes bytes = form.Build();
    delete form.own;

    // The probes list bytes in blue, green, red order: red inside the rectangle, the Tree's blue
    // background outside it.
    Tree t(40, 20, 0, 0, 255);
    ASSERT_EQ(t.root.LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    ASSERT_EQ(t.root.graphicsItems.used, 1);
    auto* item = dynamic_cast<QVX_Graphics_SwfItem*>(
        static_cast<QVX_Graphics_Item*>(t.root.GetGraphicsItemByIndex(0)));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->name, "movie");
    EXPECT_EQ(item->GetWidth(), 20);
    EXPECT_EQ(item->GetHeight(), 10);
    ASSERT_EQ(t.root.items.used, 1);
    EXPECT_EQ(t.root.GetFrameItemByIndex(0)->item, item);

    t.Tick();
    struct Probe {
        int x, y;
        uint8_t b, g, r;
    };
    // (19,9) is the last pixel inside, (22,5) lies to its right and (5,10) just below it.
    const Probe probes[] = {{0, 0, 0, 0, 255},
                            {19, 9, 0, 0, 255},
                            {22, 5, 255, 0, 0},
                            {5, 10, 255, 0, 0},
                            {39, 19, 255, 0, 0}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const uint8_t* px = t.Px(p.x, p.y);
        EXPECT_EQ(px[0], p.b);
        EXPECT_EQ(px[1], p.g);
        EXPECT_EQ(px[2], p.r);
    }
}

TEST(Form, IdFloorAndNames) {
    FormFixture fx;
    kz::Bytes bytes = fx.form.Build();
    KESTRO_BFRAME* root = NewRoot();
    root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    EXPECT_EQ(root->GetFrameIDByName("plain"), 1001u);
    // A frame added after the load gets 5000, above the ids 1001 to 1004 the form gave, and not a
    // number that could collide with them.
    EXPECT_EQ(root->AddFrame(0, "later", 0, 0, 5, 5, 100)->frameId, 5000u);
    delete root;
}

TEST(Form, CallersBufferStaysUntouchedWhileTheCopyIsRewritten) {
    FormFixture fx;
    // The INIT stream ends with a frame item's non-zero index, which its first run clears.
    fx.form.init.children.erase(fx.form.init.children.begin() + 1, fx.form.init.children.end());
    const kz::Bytes bytes = fx.form.Build();
    kz::Bytes caller = bytes;
    KESTRO_BFRAME* root = NewRoot();
    // The same buffer is loaded twice. Each load must work from its own copy, leave the caller's
    // bytes as they were, and rewrite that copy while the stream runs.
    for (int i = 0; i < 2; i++) {
        ASSERT_EQ(root->LoadFromMem(caller.data(), static_cast<uint32_t>(caller.size()), 0), 1);
        EXPECT_EQ(caller, bytes);
        EXPECT_NE(root->form, caller.data());
        EXPECT_NE(kz::Bytes(root->form, root->form + root->formLength), bytes);
    }
    delete root;
}

TEST(Form, TakenBufferBelongsToTheContainer) {
    FormFixture fx;
    kz::Bytes bytes = fx.form.Build();
    auto* buf = static_cast<unsigned char*>(std::malloc(bytes.size()));
    std::memcpy(buf, bytes.data(), bytes.size());
    KESTRO_BFRAME* root = NewRoot();
    // The last argument of 1 hands the malloc'd buffer over, and the container keeps it as its
    // form instead of copying it.
    ASSERT_EQ(root->LoadFromMem(buf, static_cast<uint32_t>(bytes.size()), 1), 1);
    EXPECT_EQ(root->form, buf);
    delete root; // frees it
}

TEST(Form, ReloadKeepsTheFrameLevelTableTheParentGave) {
    FormFixture fx;
    // The panel's embedded form, taken from the fixture before the outer form is built.
    kz::Bytes inner = fx.form.init.children[2].form;
    fx.form.childTables = {{"panel", {{8, {}}}}};
    kz::Bytes bytes = fx.form.Build();
    KESTRO_BFRAME* root = NewRoot();
    root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    auto* panel = dynamic_cast<KESTRO_BFRAME*>(root->GetChildFrame("panel"));
    ASSERT_NE(panel, nullptr);
    SUBFUN_ANIMATION* table = panel->triggers;
    ASSERT_EQ(panel->triggerCount, 1);
    // Reloading the panel from its own form must not replace the table the parent's form gave it:
    // the same pointer, count and key stay.
    ASSERT_EQ(panel->LoadFromMem(inner.data(), static_cast<uint32_t>(inner.size()), 0), 1);
    EXPECT_EQ(panel->triggers, table);
    EXPECT_EQ(panel->triggerCount, 1);
    EXPECT_EQ(panel->triggers[0].key, 8u);
    delete root;
}

TEST(Form, ReloadDropsTablesThatPointedIntoTheOldForm) {
    FormFixture fx;
    fx.form.childTables = {{"host", {{8, {}}}}};
    fx.form.containerTable = {{10, 1, {}, "", {}}};
    kz::Bytes first = fx.form.Build();
    fx.form.childTables.clear();
    fx.form.containerTable.clear();
    kz::Bytes second = fx.form.Build();

    KESTRO_BFRAME* root = NewRoot();
    // The host is added before any load, so the form's table reaches an existing child by name.
    KESTRO_FRAME* host = root->AddFrame(0, "host", 0, 0, 5, 5, 100);
    root->LoadFromMem(first.data(), static_cast<uint32_t>(first.size()), 0);
    ASSERT_EQ(host->triggerCount, 1);
    ASSERT_EQ(root->containerTriggerCount, 1);
    // The second form has no tables, so loading it must clear the pointers into the first form's
    // copy instead of leaving them there.
    root->LoadFromMem(second.data(), static_cast<uint32_t>(second.size()), 0);
    EXPECT_EQ(host->triggers, nullptr);
    EXPECT_EQ(root->containerTriggers, nullptr);
    // Clearing frees the form; no table may keep pointing into it.
    root->LoadFromMem(first.data(), static_cast<uint32_t>(first.size()), 0);
    root->Clear();
    EXPECT_EQ(host->triggers, nullptr);
    delete root;
}

TEST(Form, HostAddedChildKeepsItsFrameID) {
    FormFixture fx;
    kz::Bytes inner = fx.form.init.children[2].form;
    KESTRO_BFRAME* root = NewRoot();
    auto* box = new KESTRO_BFRAME;
    root->AddCustomFrame(0, "box", 0, 0, 5, 5, 100, box, -1);
    // The ID the host gave when adding the box, taken before the box becomes its own resource
    // owner and loads a form.
    uint32_t id = box->frameId;
    box->InitBFrame(box, root, nullptr, 0);
    box->LoadFromMem(inner.data(), static_cast<uint32_t>(inner.size()), 0);
    // The form renamed it; a child the host added keeps the ID it had.
    EXPECT_STREQ(box->idName, "panel");
    EXPECT_EQ(box->frameId, id);
    delete root;
}

TEST(Form, LoadFromFile) {
    FormFixture fx;
    kz::Bytes bytes = fx.form.Build();
    // KESTRO_TEST_OUT is a directory the build provides, created here if missing.
    std::filesystem::path path = std::filesystem::path(KESTRO_TEST_OUT) / "form_test.kz";
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    KESTRO_BFRAME* root = NewRoot();
    EXPECT_EQ(root->LoadFromFile(path.c_str()), 1);
    EXPECT_EQ(Describe(root), Describe(fx.src));
    delete root;
}

TEST(ActionStream, CreationBlockRunsOnce) {
    FormFixture fx;
    kz::Stream page;
    // A stream whose creation block adds a child named "leaf"; it is bound to plain under key 8.
    page.children = {{0, "leaf", fx.leaf}};
    fx.form.childTables = {{"plain", {{8, page}}}};
    kz::Bytes bytes = fx.form.Build();
    auto* root = static_cast<Runner*>(NewRoot());
    root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    KESTRO_FRAME* plain = root->GetChildFrame("plain");
    SUBFUN_ANIMATION* entry = &plain->triggers[0];
    uint8_t* start = entry->stream;
    EXPECT_EQ(root->GetChildFrame("leaf"), nullptr);

    // The first run creates leaf under the root and moves entry->stream past the creation block.
    root->Animation(8, entry);
    KESTRO_FRAME* late = root->GetChildFrame("leaf");
    ASSERT_NE(late, nullptr);
    int children = root->children.used;
    // The stream now starts at block 1's last four bytes, which read 0.
    EXPECT_GT(entry->stream, start);
    EXPECT_EQ(LE_GetU32(entry->stream), 0u);

    // Moving the created frame lets the second run show whether the record is applied again; x
    // must stay at 99, and the child count must not grow.
    late->MoveTo(99, 0, 0);
    root->Animation(8, entry);
    EXPECT_EQ(root->children.used, children);
    EXPECT_EQ(root->GetChildFrame("leaf"), late);
    EXPECT_EQ(late->x, 99 * ONE);
    delete root;
}

TEST(ActionStream, ChildRecordsKeepOrReplaceByType) {
    struct Case {
        const char* name;
        bool existingIsContainer;
        int recordType;
        bool replaced;
        bool container;
    };
    // A plain frame is replaced by a container record or a mask record; an existing container
    // stays for either record type, and a plain record keeps a plain frame.
    const Case cases[] = {
        {"plain frame, plain record", false, 0, false, false},
        {"plain frame, container record", false, 1, true, true},
        {"container, container record", true, 1, false, true},
        {"container, plain record", true, 0, false, true},
        {"plain frame, mask record", false, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KESTRO_FRAME source;
        source.SetIdname("x");
        kz::Form form;
        form.own = new KESTRO_BFRAME;
        form.init.children = {{c.recordType, "x", &source}};
        kz::Bytes bytes = form.Build();
        delete form.own;

        KESTRO_BFRAME* root = NewRoot();
        KESTRO_FRAME* old = c.existingIsContainer ? new KESTRO_BFRAME : new KESTRO_FRAME;
        root->AddCustomFrame(0, "x", 0, 0, 5, 5, 100, old, -1);
        // kept is cleared first, so the check below sees the load mark each child it keeps or
        // makes.
        old->ownSprite->kept = 0;
        root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
        KESTRO_FRAME* now = root->GetChildFrame("x");
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now != old, c.replaced);
        EXPECT_EQ(dynamic_cast<KESTRO_BFRAME*>(now) != nullptr, c.container);
        EXPECT_EQ(now->ownSprite->kept, 1);
        if (c.replaced) {
            // A replaced child's sprite is given life 0, which removes it from the tree's output.
            EXPECT_EQ(old->ownSprite->life, 0);
        }
        delete root;
    }
}

// Records are matched to children by name as the block goes: a repeated name finds the child an
// earlier record added (in a hole of the list, below older children), and a record that renames
// its child is found by the new name.
TEST(ActionStream, LaterRecordsFindChildrenEarlierRecordsAddedOrRenamed) {
    KESTRO_FRAME x1, x2, renamed, y;
    x1.SetIdname("x");
    x1.MoveTo(1, 0, 0);
    x2.SetIdname("x");
    x2.MoveTo(2, 0, 0);
    renamed.SetIdname("y");
    renamed.MoveTo(3, 0, 0);
    y.SetIdname("y");
    y.MoveTo(4, 0, 0);
    kz::Form form;
    form.own = new KESTRO_BFRAME;
    // The third record's name is "z" while its frame is named "y", so the child it adds is renamed
    // by the record and the later "y" record finds it.
    form.init.children = {{0, "x", &x1}, {0, "x", &x2}, {0, "z", &renamed}, {0, "y", &y}};
    // Enough records that the loader looks them up through its index.
    KESTRO_FRAME more[8];
    for (int i = 0; i < 8; i++) {
        more[i].SetIdname(std::string(1, static_cast<char>('0' + i)).c_str());
        form.init.children.push_back({0, more[i].idName, &more[i]});
    }
    kz::Bytes bytes = form.Build();
    delete form.own;

    KESTRO_BFRAME* root = NewRoot();
    // Deleting "q" leaves a hole at slot 1, which the first new child fills, so x lands between p
    // and r.
    for (const char* name : {"p", "q", "r"}) root->AddFrame(0, name, 0, 0, 5, 5, 100);
    root->children.DeleteSprite(1);
    root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    std::string names;
    for (int i = 0; i < root->children.used; i++) {
        KESTRO_FRAME* f = root->GetChildByIndex(i);
        names += f ? f->idName : "-";
        names += ' ';
    }
    // After the hole, new children are appended in record order: y, then the eight extras.
    EXPECT_EQ(names, "p x r y 0 1 2 3 4 5 6 7 ");
    // The second "x" record updated the child the first one added, so x carries the second
    // record's position.
    EXPECT_EQ(root->GetChildFrame("x")->x, 2 * ONE);
    EXPECT_EQ(root->GetChildFrame("y")->x, 4 * ONE);
    EXPECT_EQ(root->GetChildFrame("z"), nullptr);
    delete root;
}

TEST(ActionStream, GraphicsPlacedByOffsetAndIndex) {
    kz::Form form;
    form.own = new KESTRO_BFRAME;
    form.graphics = {kz::BitmapRecord("a", 1, 1), kz::BitmapRecord("b", 2, 2)};
    form.graphicCount = 2;
    int32_t a = static_cast<int32_t>(form.GraphicOffset(0));
    int32_t b = static_cast<int32_t>(form.GraphicOffset(1));
    form.init.inlineGraphics = false;
    // Each placement is (offset into the graphics block, 0, slot). b goes to slot 1 and a to slot
    // 0; the others hit a taken slot, a slot past the list, a negative slot or an offset outside
    // the block.
    form.init.placed = {{b, 0, 1},      {a, 0, 1},  // second one: slot taken
                        {a, 0, 0},      {a, 0, 2},  // slot 2 is beyond the list
                        {a, 0, -1},     {-5, 0, 0}, // bad index, bad offset
                        {1 << 30, 0, 0}};
    kz::Bytes bytes = form.Build();
    delete form.own;
    KESTRO_BFRAME* root = NewRoot();
    ASSERT_EQ(root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    // Only the two valid placements take effect, each graphic in its own slot.
    EXPECT_EQ(root->graphicsItems.used, 2);
    EXPECT_STREQ(static_cast<QVX_Graphics_Item*>(root->GetGraphicsItemByIndex(0))->name, "a");
    EXPECT_STREQ(static_cast<QVX_Graphics_Item*>(root->GetGraphicsItemByIndex(1))->name, "b");
    delete root;
}

TEST(ActionStream, InlineGraphicsTakeTheSlotsAddSpriteGivesOneByOne) {
    struct Case {
        const char* what;
        int capacity, filled;     // the list before the load: capacity, sprites added
        std::vector<int> emptied; // slots then emptied
        int records;
    };
    const Case cases[] = {
        {"empty list", 0, 0, {}, 25},
        {"no records", 10, 4, {}, 0},
        {"room left", 10, 4, {}, 6},
        {"full list", 10, 10, {}, 11},
        {"holes in a full list", 10, 10, {2, 5}, 2},
        {"holes in a full list, then past them", 10, 10, {2, 5}, 3},
        {"holes and room", 20, 12, {0, 11}, 30},
        {"the top slot emptied", 10, 10, {9}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a list with the given capacity, fills it, then empties the chosen slots; the same
        // steps run on the expected list and on the root's list.
        auto prepare = [&](CSpriteManager& list) {
            list.ChangeMaxSpriteNum(c.capacity);
            for (int i = 0; i < c.filled; i++)
                list.AddSprite(100, new QVX_Graphics_ItemSP(new QVX_Graphics_BMPItem));
            for (int slot : c.emptied) list.DeleteSprite(slot);
        };
        kz::Form form;
        form.own = new KESTRO_BFRAME;
        for (int i = 0; i < c.records; i++)
            form.graphics.push_back(kz::BitmapRecord(SlotName(i), 1, 1));
        // graphicCount 0, so graphics reach the list only as inline records.
        form.graphicCount = 0;
        form.init.inlineCount = c.records;
        kz::Bytes bytes = form.Build();
        delete form.own;

        CSpriteManager expected;
        prepare(expected);
        // The expected list adds the same graphics one by one with AddSprite, so the load must
        // pick the same slots, holes first, and grow the list the same way.
        for (int i = 0; i < c.records; i++) {
            auto* g = new QVX_Graphics_BMPItem;
            g->SetIdName(SlotName(i).c_str());
            expected.AddSprite(100, new QVX_Graphics_ItemSP(g));
        }
        KESTRO_BFRAME* root = NewRoot();
        prepare(root->graphicsItems);
        ASSERT_EQ(root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
        const CSpriteManager& got = root->graphicsItems;
        // Capacities must match as well, so growth steps are checked along with placement.
        EXPECT_EQ(got.capacity, expected.capacity);
        ASSERT_EQ(got.used, expected.used);
        for (int i = 0; i < got.used; i++) {
            auto* a = static_cast<QVX_Graphics_ItemSP*>(got.sprites[i]);
            auto* b = static_cast<QVX_Graphics_ItemSP*>(expected.sprites[i]);
            ASSERT_EQ(a != nullptr, b != nullptr) << i;
            if (!a) continue;
            EXPECT_STREQ(a->item->name, b->item->name) << i;
            // Each sprite's index, life and owner must be set as AddSprite sets them.
            EXPECT_EQ(a->index, i);
            EXPECT_EQ(a->life, 100);
            EXPECT_EQ(a->owner, &got);
        }
        delete root;
    }
}

TEST(ActionStream, UnknownFrameTypeIsConsumedAndTheNextRecordRead) {
    KESTRO_FRAME a, b;
    a.SetIdname("a");
    b.SetIdname("b");
    kz::Form form;
    form.own = new KESTRO_BFRAME;
    // Record type 42 is no known frame type; its bytes must be consumed without making a child,
    // and the next record read.
    form.init.children = {{42, "a", &a}, {0, "b", &b}};
    kz::Bytes bytes = form.Build();
    delete form.own;
    KESTRO_BFRAME* root = NewRoot();
    ASSERT_EQ(root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    EXPECT_EQ(root->GetChildFrame("a"), nullptr);
    EXPECT_NE(root->GetChildFrame("b"), nullptr);
    EXPECT_EQ(root->children.used, 1);
    delete root;
}

namespace {

// An application object whose layout slot 0 serves the forms of a map.
struct LayoutApp : QVXUI_APP {
    std::map<std::string, kz::Bytes> layouts;
    // Serves a fresh copy of the named form, marked temporary. Any slot but 0, or a name not in
    // the map, gives null.
    QVXUI_LAYOUT* GetLayoutFromLayoutSlot(int slot, unsigned char* name) override {
        // The name is taken as a null-terminated string.
        auto it = layouts.find(reinterpret_cast<char*>(name));
        if (slot != 0 || it == layouts.end()) return nullptr;
        auto* l = new QVXUI_LAYOUT;
        l->data = new uint8_t[it->second.size()];
        std::memcpy(l->data, it->second.data(), it->second.size());
        l->length = static_cast<int>(it->second.size());
        l->temporary = 1;
        return l;
    }
};

struct AppScope {
    // Captured as a member initialiser, which runs before the constructor body replaces the app in
    // slot 3.
    QVXUI_APP* before = KESTRO_GetApp(3);
    // Registers the app in slot 3 and makes that slot current; the destructor puts the previous
    // app back and makes slot 0 current.
    explicit AppScope(QVXUI_APP* app) {
        KESTRO_RegisterApp(app, 3);
        KESTRO_SetCurrentApp(3);
    }
    ~AppScope() {
        KESTRO_RegisterApp(before, 3);
        KESTRO_SetCurrentApp(0);
    }
};

} // namespace

TEST(Layout, SwitchingLayoutsKeepsTheContainerAndSwapsItsChildren) {
    KESTRO_FRAME one, two, both;
    one.SetIdname("one");
    two.SetIdname("two");
    both.SetIdname("both");
    kz::Form a, b;
    // Both forms share one own container, so it is deleted only once.
    a.own = b.own = new KESTRO_BFRAME;
    a.init.children = {{0, "one", &one}, {0, "both", &both}};
    b.init.children = {{0, "two", &two}, {0, "both", &both}};
    LayoutApp app;
    app.layouts["a"] = a.Build();
    app.layouts["b"] = b.Build();
    delete a.own;
    AppScope scope(&app);

    KESTRO_BFRAME* root = NewRoot();
    auto* box = new KESTRO_BFRAME;
    root->AddCustomFrame(0, "box", 7, 8, 50, 60, 100, box, -1);
    KESTRO_FRAME* mine = box->AddFrame(0, "mine", 0, 0, 5, 5, 100);
    // Loading a layout keeps the box's own name, position and size; only its children come from
    // the form.
    box->SetLayout(1, 0, const_cast<char*>("a"));
    EXPECT_STREQ(box->idName, "box");
    EXPECT_EQ(box->x, 7 * ONE);
    EXPECT_EQ(box->frameRect.right, 50 * ONE);
    KESTRO_FRAME* kept = box->GetChildFrame("both");
    ASSERT_NE(box->GetChildFrame("one"), nullptr);

    box->SetLayout(1, 0, const_cast<char*>("b"));
    box->Update(); // removes what the new layout did not mention
    EXPECT_EQ(box->GetChildFrame("one"), nullptr);
    EXPECT_NE(box->GetChildFrame("two"), nullptr);
    EXPECT_EQ(box->GetChildFrame("both"), kept);
    // The host's own child survives the switch, and "both", named in both layouts, remains the
    // same frame.
    EXPECT_EQ(box->GetChildFrame("mine"), mine);
    EXPECT_STREQ(box->layoutName, "b");
    delete root;
}

TEST(Layout, LayoutThatContainsItselfStopsNesting) {
    KESTRO_BFRAME inner;
    inner.SetIdname("again");
    kz::Form a;
    a.own = new KESTRO_BFRAME;
    // A child whose layout is "self", the very layout that holds it, so loading it would nest
    // without end.
    a.init.children = {kz::Child::WithLayout(1, "again", &inner, 0, "self")};
    LayoutApp app;
    app.layouts["self"] = a.Build();
    delete a.own;
    AppScope scope(&app);
    KESTRO_BFRAME* root = NewRoot();
    root->SetLayout(1, 0, const_cast<char*>("self"));
    int depth = 0;
    for (KESTRO_FRAME* f = root->GetChildFrame("again"); f;
         f = static_cast<KESTRO_BFRAME*>(f)->GetChildFrame("again"))
        depth++;
    // Nesting must go deeper than one level but stop well short of 100.
    EXPECT_GT(depth, 1);
    EXPECT_LT(depth, 100);
    delete root;
}

namespace {

// Builds two valid forms that use targets, transitions, a child table and a container table with
// streams. The second places its graphics by offset instead of inline.
std::vector<kz::Bytes> ValidForms() {
    std::vector<kz::Bytes> out;
    FormFixture fx;
    kz::Stream page;
    page.children = {{0, "late", fx.leaf}};
    kz::Target t;
    t.base = "fly";
    t.child = "plain";
    // Each transform part is turned on, so a target record carries all of them.
    t.move.skip = false;
    t.rotate.skip = false;
    t.rotate.hasOrigin = true;
    t.scale.skip = false;
    t.alpha.skip = false;
    page.targets = {t};
    kz::Target ft = t;
    ft.fromTo = 1;
    ft.alpha.hasColour = true;
    ft.child = "clipper";
    fx.form.init.targets = {t, ft};
    page.transitions = {{300, "tr", "", "open"}, {200, "tr", "a", "b"}};
    fx.form.childTables = {{"plain", {{8, page}}}};
    fx.form.containerTable = {{10, 2, {1, 2}, "", page}, {0, 3, {}, "go", {}}};
    out.push_back(fx.form.Build());
    fx.form.init.inlineGraphics = false;
    fx.form.init.placed = {{12, 0, 0}};
    out.push_back(fx.form.Build());
    return out;
}

} // namespace

TEST(Form, EveryPrefixOfAValidFormLoadsSafely) {
    for (const kz::Bytes& full : ValidForms()) {
        // Every strict prefix of a valid form must fail with 0; only the whole form loads with 1.
        for (size_t n = 0; n < full.size(); n++) {
            kz::Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            KESTRO_BFRAME* root = NewRoot();
            EXPECT_EQ(root->LoadFromMem(cut.data(), static_cast<uint32_t>(n), 0), 0) << n;
            delete root;
        }
        KESTRO_BFRAME* root = NewRoot();
        EXPECT_EQ(root->LoadFromMem(const_cast<uint8_t*>(full.data()),
                                    static_cast<uint32_t>(full.size()), 0),
                  1);
        delete root;
    }
}

TEST(Form, BlownUpCountsFailCleanly) {
    FormFixture fx;
    kz::Bytes good = fx.form.Build();
    // With two graphics, the offset of graphic 2 is the end of the graphics block.
    const size_t own = fx.form.GraphicOffset(2); // where the container stream starts
    // Just past the root's own frame record, where the fields after record 0 begin.
    const size_t afterOwn = own + kz::FrameRecord(*fx.src).size();
    struct Case {
        const char* name;
        size_t at;
        int32_t value;
        size_t at2 = 0; // a second field, when not 0
        int32_t value2 = 0;
    };
    // Each case overwrites a count or size with a huge or negative value; the second case also
    // sets the block size, so the count sits inside a block that claims to be large.
    const Case cases[] = {
        {"graphic count", 0, 0x7FFFFFFF},
        {"graphic count inside a blown-up block size", 0, 0x1FFFFFFF, 8, 0x7FFFFFFC},
        {"negative graphic count", 0, -1},
        {"graphics block size", 8, 0x7FFFFFFF},
        {"negative block size", 8, -12},
        {"bytes after record 0", afterOwn + 4, 0x7FFFFFFF},
        {"record count", afterOwn + 8, 0x7FFFFFFF},
        {"INIT stream size", afterOwn + 12, 0x7FFFFFF0},
        {"negative INIT stream size", afterOwn + 12, -4},
        {"create flag's inline count", afterOwn + 24, 0x7FFFFFFF},
        {"child count", afterOwn + 32, 0x7FFFFFFF},
        {"container trigger count", good.size() - 4, 0x7FFFFFFF},
        {"negative container trigger count", good.size() - 4, -3},
        {"receiver count of the own record", own + 272, 0x40000000},
        {"type block size of the own record", own + 280, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kz::Bytes bad = good;
        kz::Put32(bad, c.at, c.value);
        if (c.at2) kz::Put32(bad, c.at2, c.value2);
        KESTRO_BFRAME* root = NewRoot();
        // The result is not checked; each load only has to return, and the root has to delete
        // afterwards.
        root->LoadFromMem(bad.data(), static_cast<uint32_t>(bad.size()), 0);
        delete root;
    }
}
