/*
 * Tests a slotted sprite list whose empty slots stay as null gaps until refilled. LogSprite
 * appends 'u', 'r' or '~' plus its letter to a shared string on each update, render and
 * destruction, so the log shows the order of passes and deletions. Names reads the slots up to the
 * used count, so each test can compare the layout as one string. Names also checks that every live
 * sprite's stored index and owner match its slot and list. Fill adds sprites in letter order with
 * one shared life.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kestro/sprite.h"

namespace {

// A sprite that logs its passes and its deletion under a one-letter name.
struct LogSprite : CSprite {
    // Letter written to the log and by Names; it must be unique within a list for the expected
    // strings to mean anything.
    char name;
    // Owned by the test, and the destructor still writes through it, so the string must outlive
    // every sprite and every list that deletes them.
    std::string* log;
    // Optional hook run after the update is logged, letting a test change the list in the middle
    // of a pass.
    std::function<void()> onUpdate;

    LogSprite(char n, std::string* l) : name(n), log(l) {}
    void UpdateSprite() override {
        *log += 'u';
        *log += name;
        if (onUpdate) onUpdate();
    }
    void Render() override {
        *log += 'r';
        *log += name;
    }
    ~LogSprite() override {
        *log += '~';
        *log += name;
    }
};

// Gives '.' for an empty slot and the letter otherwise, so "abc.e" means slot 3 is a gap.
std::string Names(const CSpriteManager& list) {
    std::string s;
    for (int i = 0; i < list.used; i++) {
        auto* sp = static_cast<LogSprite*>(list.sprites[i]);
        if (!sp) {
            s += '.';
            continue;
        }
        // These expectations run on every call, so each test also checks the index and owner
        // bookkeeping.
        EXPECT_EQ(sp->index, i);
        EXPECT_EQ(sp->owner, &list);
        s += sp->name;
    }
    return s;
}

// Each add fills the lowest free slot, so on a fresh list slot i holds names[i].
void Fill(CSpriteManager& list, const char* names, std::string* log, int life = 100) {
    for (const char* p = names; *p; p++) list.AddSprite(life, new LogSprite(*p, log));
}

} // namespace

TEST(SpriteList, GrowsByTenAndFillsTheFirstFreeSlot) {
    std::string log;
    CSpriteManager list;
    Fill(list, "abcdefghij", &log);
    EXPECT_EQ(list.capacity, 10);
    // The eleventh add finds the ten slots full: capacity goes from 10 to 20 and the sprite lands
    // at index 10.
    CSprite* k = list.AddSprite(7, new LogSprite('k', &log));
    EXPECT_EQ(list.capacity, 20);
    EXPECT_EQ(k->index, 10);
    EXPECT_EQ(k->life, 7);
    EXPECT_EQ(list.used, 11);

    // A gap is filled before the end.
    list.DeleteSprite(3);
    EXPECT_EQ(Names(list), "abc.efghijk");
    EXPECT_EQ(list.AddSprite(1, new LogSprite('x', &log))->index, 3);
}

TEST(SpriteList, UpdatePassRemovesDeadSpritesKeepingOrder) {
    std::string log;
    CSpriteManager list;
    Fill(list, "abcde", &log);
    list.sprites[1]->life = 0;
    list.sprites[3]->life = -5;
    // Lives of 0 and -5 both count as dead. The log shows every sprite updated before any
    // deletion, and Names shows the survivors closed up with no gaps.
    list.UpdateSprite();
    EXPECT_EQ(Names(list), "ace");
    EXPECT_EQ(log, "uaubucudue~b~d");
}

TEST(SpriteList, ChangesDuringThePassTakeEffectInThatPass) {
    std::string log;
    CSpriteManager list;
    Fill(list, "abcd", &log);
    // 'a' kills 'c' (a later sibling) and adds 'n', which is updated in the same pass.
    static_cast<LogSprite*>(list.sprites[0])->onUpdate = [&] {
        list.sprites[2]->life = 0;
        list.AddSprite(100, new LogSprite('n', &log));
    };
    // 'c' is still updated before it is removed after the pass. 'n' is appended at slot 4 and
    // reached by the same loop.
    list.UpdateSprite();
    EXPECT_EQ(Names(list), "abdn");
    EXPECT_EQ(log, "uaubucudun~c");
}

TEST(SpriteList, DeleteInsertAndResize) {
    std::string log;
    struct Case {
        const char* what;
        std::function<void(CSpriteManager&)> op;
        const char* want;
        int wantUsed;
    } cases[] = {
        {"delete the last slot drops the gaps before it",
         [](CSpriteManager& l) {
             l.DeleteSprite(3);
             // Deleting slot 4 makes slot 3's gap trailing, so used falls to 3 rather than 4.
             l.DeleteSprite(4);
         },
         "abc", 3},
        {"delete out of range", [](CSpriteManager& l) { l.DeleteSprite(9); }, "abcde", 5},
        {"collapse", [](CSpriteManager& l) { l.DeleteSprite_Collapse(1); }, "acde", 4},
        {"collapse out of range", [](CSpriteManager& l) { l.DeleteSprite_Collapse(-1); }, "abcde",
         5},
        {"insert in the middle",
         [&](CSpriteManager& l) { l.InsertSprite(2, 1, new LogSprite('x', &log)); }, "abxcde", 6},
        {"insert past the end appends",
         [&](CSpriteManager& l) { l.InsertSprite(99, 1, new LogSprite('x', &log)); }, "abcdex", 6},
        {"insert before the start goes first",
         [&](CSpriteManager& l) { l.InsertSprite(-4, 1, new LogSprite('x', &log)); }, "xabcde", 6},
        {"resize to 0 leaves the list", [](CSpriteManager& l) { l.ChangeMaxSpriteNum(0); }, "abcde",
         5},
        {"resize below 0 leaves the list", [](CSpriteManager& l) { l.ChangeMaxSpriteNum(-3); },
         "abcde", 5},
        {"resize to 2 keeps the first two", [](CSpriteManager& l) { l.ChangeMaxSpriteNum(2); },
         "ab", 2},
        {"delete all", [](CSpriteManager& l) { l.DeleteAllSprite(); }, "", 0},
    };
    // Each case starts from a fresh five-sprite list. The shared log collects output from every
    // case but is never checked.
    for (const Case& c : cases) {
        CSpriteManager list;
        Fill(list, "abcde", &log);
        c.op(list);
        EXPECT_EQ(Names(list), c.want) << c.what;
        EXPECT_EQ(list.used, c.wantUsed) << c.what;
    }
}

TEST(SpriteList, ResizeDeletesTheDroppedSprites) {
    std::string log;
    {
        CSpriteManager list;
        Fill(list, "abcde", &log);
        // The dropped sprites are deleted in slot order, and capacity becomes exactly the
        // requested 2.
        list.ChangeMaxSpriteNum(2);
        EXPECT_EQ(log, "~c~d~e");
        EXPECT_EQ(list.capacity, 2);
        // Full again: the next add grows by the step.
        list.AddSprite(1, new LogSprite('f', &log));
        EXPECT_EQ(list.capacity, 12);
        log.clear();
    }
    // Destroying the list at the end of the scope deletes the remaining sprites in slot order.
    EXPECT_EQ(log, "~a~b~f");
}

TEST(SpriteList, RenderAndRenderAll) {
    std::string log;
    CSpriteManager list;
    Fill(list, "abc", &log);
    list.DeleteSprite(0);
    log.clear();
    // Render logs only 'b', while RenderAll below logs both live sprites. In both, the empty slot
    // 0 is skipped.
    list.Render();
    EXPECT_EQ(log, "rb");
    log.clear();
    list.RenderAll();
    EXPECT_EQ(log, "rbrc");
}

TEST(SpriteList, CopyFromCopiesSlotsAndLives) {
    std::string log;
    CSpriteManager a, b;
    Fill(a, "abc", &log, 42);
    a.DeleteSprite(1);
    Fill(b, "xyz", &log);
    // Afterwards b mirrors a's layout, including the gap at 1. Its sprites carry a's life of 42
    // but report b as owner.
    b.CopyFrom(&a);
    EXPECT_EQ(b.used, 3);
    EXPECT_EQ(b.sprites[1], nullptr);
    for (int i : {0, 2}) {
        ASSERT_NE(b.sprites[i], nullptr);
        EXPECT_EQ(b.sprites[i]->index, i);
        EXPECT_EQ(b.sprites[i]->life, 42);
        EXPECT_EQ(b.sprites[i]->owner, &b);
    }
}

// The search for a free slot starts past the slots known to be taken; after each kind of change
// that can open a slot, the next sprites still go to the lowest empty slots.
TEST(SpriteList, AddFindsTheLowestHoleAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(CSpriteManager&, std::string*)> change;
        const char* want; // after adding x and y
    };
    const Case cases[] = {
        {"delete", [](CSpriteManager& l, std::string*) { l.DeleteSprite(2); }, "abxdefgy"},
        {"delete two",
         [](CSpriteManager& l, std::string*) {
             l.DeleteSprite(4);
             l.DeleteSprite(1);
         },
         "axcdyfg"},
        {"delete last", [](CSpriteManager& l, std::string*) { l.DeleteSprite(6); }, "abcdefxy"},
        {"collapse", [](CSpriteManager& l, std::string*) { l.DeleteSprite_Collapse(0); },
         "bcdefgxy"},
        {"hole then collapse",
         [](CSpriteManager& l, std::string*) {
             l.DeleteSprite(5);
             l.DeleteSprite_Collapse(1);
         },
         "acdexgy"},
        {"hole then insert",
         [](CSpriteManager& l, std::string* log) {
             l.DeleteSprite(3);
             l.InsertSprite(1, 100, new LogSprite('i', log));
         },
         "aibcxefgy"},
        {"shrink", [](CSpriteManager& l, std::string*) { l.ChangeMaxSpriteNum(3); }, "abcxy"},
        {"clear", [](CSpriteManager& l, std::string*) { l.DeleteAllSprite(); }, "xy"},
        {"dead swept",
         [](CSpriteManager& l, std::string*) {
             l.sprites[2]->life = 0;
             l.UpdateSprite();
         },
         "abdefgxy"},
        {"direct move of a hole",
         [](CSpriteManager& l, std::string*) {
             l.DeleteSprite(5);
             // A hole moved down by a direct write, as a reordering of children does.
             std::swap(l.sprites[1], l.sprites[5]);
             l.sprites[5]->index = 5;
             // Marks slot 1 as possibly free. The test expects x there, so the list has to be
             // told.
             l.SlotsMoved(1);
         },
         "axcdebgy"},
    };
    // After each change, x and then y are added and must land in the lowest gaps, or else at the
    // end.
    for (const Case& c : cases) {
        std::string log;
        CSpriteManager list;
        Fill(list, "abcdefg", &log);
        c.change(list, &log);
        Fill(list, "xy", &log);
        EXPECT_EQ(Names(list), c.want) << c.what;
    }
}
