/*
 * Google Test cases for the KESTRO_BFRAME container, checking its per-tick Update order, message
 * delivery, deferred child deletion, life conversion, lookups, frame IDs, z-order, alignment on
 * resize, depth sorting, Clear and file loading. Logging subclasses of frames, containers and
 * animations append to the shared g_log string, so each test clears it first and compares it with
 * one expected trace. ChildNames and Add are helpers that read and build child lists, and each
 * TEST builds its own container on the stack.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/animation.h"
#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/gitem.h"
#include "render/graphics.h"

namespace {

// One unit of the 16.16 fixed-point coordinates, so a pixel value p is compared as p * ONE.
constexpr int64_t ONE = 65536;

// Logs what happens during a tick.
std::string g_log;

struct LogFrame : KESTRO_FRAME {
    std::string name;
    explicit LogFrame(std::string n) : name(std::move(n)) {}
    void Update() override {
        g_log += name + " ";
        KESTRO_FRAME::Update();
    }
};

struct LogContainer : KESTRO_BFRAME {
    std::string name;
    explicit LogContainer(std::string n) : name(std::move(n)) {}
    void Update() override {
        g_log += name + "{ ";
        KESTRO_BFRAME::Update();
        g_log += "} ";
    }
    // Records each message the container handles, in the form "name:msgCODE", so tests can see
    // when a message is handled relative to the children's updates.
    void UserAction(KESTRO_MSGINFO*, int, int, uint32_t code) override {
        g_log += name + ":msg" + std::to_string(code) + " ";
    }
};

// A child that posts code `code` to its parent every tick.
struct Poster : KESTRO_FRAME {
    int code;
    explicit Poster(int c) : code(c) {}
    // Posts a new message to the parent on every tick, tagged with this frame's ID, and skips the
    // base Update.
    void Update() override {
        KESTRO_MSG* m = new KESTRO_MSG;
        m->code = code;
        m->info = new KESTRO_MSGINFO_FRAME(frameId);
        parent->AddMsg_unity(m);
    }
};

struct Anim : KESTRO_ANIMATION {
    std::string name;
    explicit Anim(std::string n) : name(std::move(n)) {}
    void Update() override {
        g_log += name + " ";
        KESTRO_ANIMATION::Update();
    }
};

// Returns the concatenated idNames of the children in list order, with "?" for an empty slot, and
// also checks that each sprite's stored index equals its position.
std::string ChildNames(KESTRO_BFRAME& c) {
    std::string s;
    for (int i = 0; i < c.children.used; i++) {
        KESTRO_FRAME* f = c.GetChildByIndex(i);
        EXPECT_EQ(c.children.sprites[i]->index, i);
        s += f ? f->idName : "?";
    }
    return s;
}

// Appends a frame with life 100: a plain one from AddFrame, or the caller's custom frame at slot
// -1, which the tests use to mean the end of the list.
KESTRO_FRAME* Add(KESTRO_BFRAME& c, const char* name, KESTRO_FRAME* f = nullptr) {
    if (!f) return c.AddFrame(0, name, 0, 0, 10, 10, 100);
    return c.AddCustomFrame(0, name, 0, 0, 10, 10, 100, f, -1);
}

} // namespace

TEST(Container, UpdateOrderMessagesFrameAnimationsChildren) {
    g_log.clear();
    LogContainer root("root");
    LogContainer* inner = new LogContainer("inner");
    Add(root, "a", new LogFrame("a"));
    Add(root, "inner", inner);
    Add(*inner, "b", new LogFrame("b"));
    root.AddAnimation(new Anim("anim1"));
    root.AddAnimation(new Anim("anim2"));
    KESTRO_MSG* m = new KESTRO_MSG;
    m->code = 42;
    root.AddMsg_unity(m);
    root.Update();
    // The trace shows the order inside one Update: queued messages first, then animations in
    // insertion order, then children, with nested containers recursing.
    EXPECT_EQ(g_log, "root{ root:msg42 anim1 anim2 a inner{ b } } ");
}

TEST(Container, PostsToAnEarlierContainerWaitForTheNextTick) {
    g_log.clear();
    LogContainer root("root");
    LogContainer* later = new LogContainer("later");
    Add(root, "poster", new Poster(7));
    Add(root, "later", later);
    // A message to a container that has not run yet in this tick is handled in the same tick.
    KESTRO_MSG* m = new KESTRO_MSG;
    m->code = 3;
    // The message is queued on a child container before the tick, so it is handled when that
    // child's Update runs.
    later->AddMsg_unity(m);
    root.Update();
    EXPECT_EQ(g_log, "root{ later{ later:msg3 } } ");
    g_log.clear();
    root.Update();
    // The poster runs after root has already drained its queue, so code 7 reaches root only on the
    // next tick.
    EXPECT_EQ(g_log, "root{ root:msg7 later{ } } ");
}

TEST(Container, DeferredDeletionKeepsTheSurvivorsOrder) {
    KESTRO_BFRAME root;
    for (const char* n : {"a", "b", "c", "d", "e"}) Add(root, n);
    // Deletion only marks the frame; the list keeps all five until the next Update removes them
    // and renumbers the survivors.
    root.DeleteFrame(1);
    root.DeleteFrame("d");
    EXPECT_EQ(ChildNames(root), "abcde");
    root.Update();
    EXPECT_EQ(ChildNames(root), "ace");
    // A name that was used keeps its ID when the frame is made again.
    uint32_t idB = root.GetFrameIDByName("b");
    EXPECT_EQ(Add(root, "b")->frameId, idB);
}

TEST(Container, ChildLifeFromMilliseconds) {
    struct Case {
        int64_t life;
        int want;
    } cases[] = {{100, 163840},
                 {0, 0},
                 {1, 1638},
                 {-40, -65536},
                 {INT64_C(1) << 40, INT_MAX},
                 {-(INT64_C(1) << 40), INT_MIN}};
    for (const Case& c : cases) {
        KESTRO_BFRAME root;
        root.AddFrame(0, "f", 0, 0, 1, 1, c.life);
        EXPECT_EQ(root.children.sprites[0]->life, c.want) << c.life;
    }

    // Life 0: gone after the next pass. A timed frame counts its life down each tick.
    KESTRO_BFRAME root;
    root.AddFrame(0, "zero", 0, 0, 1, 1, 0);
    KESTRO_FRAME* timed = root.AddFrame(0, "timed", 0, 0, 1, 1, 0);
    // Setting life to 2 with timedLife on means the frame survives one tick and is gone after the
    // second.
    root.children.sprites[1]->life = 2;
    timed->timedLife = 1;
    root.Update();
    EXPECT_EQ(ChildNames(root), "timed");
    root.Update();
    EXPECT_EQ(ChildNames(root), "");
}

TEST(Container, AddingAndFinding) {
    KESTRO_BFRAME root;
    KESTRO_FRAME* a = Add(root, "a");
    // A name already in use makes both add methods return nullptr.
    EXPECT_EQ(root.AddFrame(0, "a", 0, 0, 1, 1, 100), nullptr);
    KESTRO_FRAME* mine = new KESTRO_FRAME;
    EXPECT_EQ(root.AddCustomFrame(0, "a", 0, 0, 1, 1, 100, mine, -1), nullptr);
    delete mine; // still the caller's
    // Slot 0 inserts at the front, and the custom frame's sprite starts with loaded 0.
    KESTRO_FRAME* first = root.AddCustomFrame(0, "first", 0, 0, 1, 1, 100, new KESTRO_FRAME, 0);
    EXPECT_EQ(ChildNames(root), "firsta");
    EXPECT_EQ(first->GetParent(), &root);
    EXPECT_EQ(static_cast<KESTRO_FRAMESP*>(root.children.sprites[0])->loaded, 0);

    EXPECT_EQ(root.GetChildFrame("a"), a);
    EXPECT_EQ(root.GetChildByID(a->frameId), a);
    EXPECT_EQ(root.GetChildByIndex(1), a);
    EXPECT_EQ(root.GetChildByIndex(2), nullptr);
    EXPECT_EQ(root.GetChildFrame("nope"), nullptr);

    QVX_Graphics_Item* item = new QVX_Graphics_Item;
    item->SetIdName("pic");
    // A null item is refused with -1, and a valid item returns the slot index it was given.
    EXPECT_EQ(root.AddGraphicsItem(nullptr), -1);
    EXPECT_EQ(root.AddGraphicsItem(item), 0);
    EXPECT_EQ(root.GetGraphicsItem("pic"), item);
    EXPECT_EQ(root.GetGraphicsItemByIndex(0), item);
    EXPECT_EQ(root.GetGraphicsItemByIndex(1), nullptr);

    Anim* anim = new Anim("x");
    anim->SetIdname("move@m");
    // A null animation is accepted without effect, and the later lookup still finds the named one.
    root.AddAnimation(nullptr);
    root.AddAnimation(anim);
    EXPECT_EQ(root.GetAnimation("move@m"), anim);

    // The lookup lock hides everything but slots.
    root.lookupLock = 1;
    EXPECT_EQ(root.GetChildFrame("a"), nullptr);
    EXPECT_EQ(root.GetChildByID(a->frameId), nullptr);
    EXPECT_EQ(root.GetGraphicsItem("pic"), nullptr);
    EXPECT_EQ(root.GetGraphicsItemByIndex(0), nullptr);
    EXPECT_EQ(root.GetAnimation("move@m"), nullptr);
    EXPECT_EQ(root.GetChildByIndex(1), a);
    // Because the name lookup is locked, deleting by name finds nothing, and the frame's life
    // stays positive.
    root.DeleteFrame("a");
    EXPECT_GT(a->ownSprite->life, 0);
}

TEST(Container, FinishedAnimationsWithFinishDeleteAreRemoved) {
    g_log.clear();
    KESTRO_BFRAME root;
    Anim* keep = new Anim("keep");
    Anim* drop = new Anim("drop");
    drop->SetFinishDelete(1);
    root.AddAnimation(keep);
    root.AddAnimation(drop);
    root.Update(); // both run to their end (no frames to play)
    // Both animations finish in one tick, and only the one with finish-delete set is removed.
    EXPECT_EQ(root.animations.used, 1);
    EXPECT_EQ(root.GetAnimation(""), keep);
}

TEST(Container, FrameIDs) {
    KESTRO_BFRAME root;
    uint32_t a = root.GetFrameIDByName("a");
    EXPECT_EQ(root.GetFrameIDByName("a"), a);
    EXPECT_NE(root.GetFrameIDByName("b"), a);
    // Pinning an ID moves the next fresh ID past it, so "d" gets 41.
    root.SetFrameIDByName("c", 40);
    EXPECT_EQ(root.GetFrameIDByName("c"), 40u);
    EXPECT_EQ(root.GetFrameIDByName("d"), 41u);
    root.SetFrameIDByName("e", 5);
    // Pinning "e" to a lower ID does not reduce the count, which stays one past the highest ID
    // given out.
    EXPECT_EQ(root.GetFrameIDCount(), 42u);
}

TEST(Container, SetForeground) {
    struct Case {
        const char* target;
        const char* want;
    } cases[] = {{"1", "231"}, {"3", "123"}, {"2", "132"}, {"x", "123"}};
    for (const Case& c : cases) {
        KESTRO_BFRAME root;
        for (const char* n : {"1", "2", "3"}) Add(root, n);
        KESTRO_FRAME stranger;
        KESTRO_FRAME* f = root.GetChildFrame(c.target);
        // Moves the target to the end of the child list. A frame that is not a child leaves the
        // order as it was.
        root.SetForeground(f ? f : &stranger);
        EXPECT_EQ(ChildNames(root), c.want) << c.target;
    }
}

TEST(Container, AlignTypesFollowAResize) {
    struct Case {
        uint32_t align;
        // The container grows by 10 in width and 20 in height. For example, align 4 moves x from 5
        // to 15 and grows the height from 40 to 60, while align 0 leaves the frame unchanged.
        int x, y, w, h; // after growing the container by 10 x 20
    } cases[] = {
        {0, 5, 5, 30, 40},  {1, 5, 5, 30, 40},   {2, 5, 5, 40, 40},  {3, 15, 5, 30, 40},
        {4, 15, 5, 30, 60}, {5, 15, 25, 30, 40}, {6, 5, 25, 40, 40}, {7, 5, 25, 30, 40},
        {8, 5, 5, 30, 60},  {9, 5, 5, 40, 60},   {10, 5, 5, 30, 40},
    };
    for (const Case& c : cases) {
        KESTRO_BFRAME root;
        root.SetFrameSize(100, 100);
        KESTRO_FRAME* f = root.AddFrame(0, "f", 5, 5, 30, 40, 100);
        f->SetAlignType(c.align);
        root.SetFrameSize(110, 120);
        EXPECT_EQ(f->x, c.x * ONE) << c.align;
        EXPECT_EQ(f->y, c.y * ONE) << c.align;
        EXPECT_EQ(f->frameRect.right, c.w * ONE) << c.align;
        EXPECT_EQ(f->frameRect.bottom, c.h * ONE) << c.align;
    }

    // A child container aligns its own children in turn.
    KESTRO_BFRAME root;
    root.SetFrameSize(100, 100);
    auto* inner = new KESTRO_BFRAME;
    root.AddCustomFrame(0, "inner", 0, 0, 50, 50, 100, inner, -1);
    inner->SetAlignType(9);
    KESTRO_FRAME* deep = inner->AddFrame(0, "deep", 40, 0, 10, 10, 100);
    deep->SetAlignType(3);
    // Root grows by 30, so inner (align 9) widens from 50 to 80, and deep (align 3) then moves
    // from x 40 to 70.
    root.SetFrameSize(130, 100);
    EXPECT_EQ(deep->x, 70 * ONE);
}

TEST(Container, DepthOrderSwapsByZ) {
    // The look-at point is global state, so it is reset at the end of the test to keep it out of
    // other tests.
    KESTRO_Set3DLookat(860, 437, -800);
    QVX_Graphics surface;
    surface.CreateSurface(nullptr, 100, 100, 4, 400);
    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, &surface, 0);
    root.SetFrameFlags(KESTRO_FF_DEPTH_ORDER, 1);
    for (const char* n : {"a", "b", "c"}) Add(root, n);
    KESTRO_FRAME* deep = Add(root, "d");
    deep->SetIs3D(1, -1000);      // farther than the eye's Z
    root.PrepareDraw(0, nullptr); // matrices of this tick
    root.SetIsTransform(1);
    // The sort uses depths from the previous pass, so it needs the first PrepareDraw. The far
    // frame d ends first, and a and d trade places.
    root.PrepareDraw(0, nullptr); // sorts by the depths the children had
    EXPECT_EQ(ChildNames(root), "dbca");
    KESTRO_Set3DLookat(0, 0, 0);
}

TEST(Container, ClearKeepsChildrenAndGraphics) {
    KESTRO_BFRAME root;
    Add(root, "a");
    root.AddGraphicsItem(new QVX_Graphics_Item);
    root.AddAnimation(new Anim("x"));
    root.AddMsg_unity(new KESTRO_MSG);
    root.LoadFromMem(reinterpret_cast<unsigned char*>(const_cast<char*>("form")), 4, 0);
    // Clear drops animations, queued messages and the loaded form, but keeps children and graphics
    // items.
    root.Clear();
    EXPECT_EQ(root.children.used, 1);
    EXPECT_EQ(root.graphicsItems.used, 1);
    EXPECT_EQ(root.animations.used, 0);
    EXPECT_TRUE(root.queue.empty());
    EXPECT_EQ(root.form, nullptr);
}

TEST(Container, DisabledContainerStillUpdatesAndHandlesMessages) {
    g_log.clear();
    LogContainer root("root");
    Add(root, "a", new LogFrame("a"));
    root.Enable(0);
    root.Update();
    // The disabled container still updates its child, and the expected trace includes it handling
    // a message with code 10 after Enable(0).
    EXPECT_EQ(g_log, "root{ root:msg10 a } ");
}

TEST(Container, LoadFromFileThatCannotBeRead) {
    KESTRO_BFRAME root;
    // An unreadable path and a null path both return 0 and leave form null.
    EXPECT_EQ(root.LoadFromFile("/nonexistent/form.kz"), 0);
    EXPECT_EQ(root.LoadFromFile(nullptr), 0);
    EXPECT_EQ(root.form, nullptr);
}
