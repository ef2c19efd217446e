// The name index that a form's loader keeps while it looks many children and animations up: it
// finds what the plain searches find, whatever the list holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/child_names.h"
#include "core/sprite_wrappers.h"
#include "kestro/animation_kinds.h"
#include "kestro/bframe.h"

namespace {

// Lowest(key, test) gives the smallest slot filed under key for which test holds, or -1 when none
// does; a fresh index answers -1 even before Clear.
TEST(NameSlots, TheLowestSlotThatHoldsAmongTheFiledOnes) {
    KESTRO_NAME_SLOTS slots;
    EXPECT_EQ(slots.Lowest(7, [](int) { return true; }), -1);
    slots.Clear(0);
    // Key 7 gets slots 5, 2, 9 and 2 again, and key 8 gets slot 1 alone, so a walk over key 7 must
    // neither see slot 1 nor count slot 2 twice.
    for (int slot : {5, 2, 9, 2}) slots.File(7, slot);
    slots.File(8, 1);
    int asked = 0;
    EXPECT_EQ(slots.Lowest(7,
                           [&](int) {
                               asked++;
                               return true;
                           }),
              2);
    EXPECT_LE(asked, 3); // the second filing of slot 2 added nothing
    // With slot 2 refused, the lowest left of 5 and 9 is 5.
    EXPECT_EQ(slots.Lowest(7, [](int s) { return s != 2; }), 5);
    EXPECT_EQ(slots.Lowest(7, [](int) { return false; }), -1);
    EXPECT_EQ(slots.Lowest(8, [](int) { return true; }), 1);
    EXPECT_EQ(slots.Lowest(9, [](int) { return true; }), -1);
}

// Twenty thousand names are filed one slot each from an empty index. Every name must still lead to
// its own slot once the index has grown, and the test picks out that slot even if two names share
// a hash.
TEST(NameSlots, GrowsFromEmptyAndKeepsEverySlot) {
    KESTRO_NAME_SLOTS slots;
    slots.Clear(0);
    const int n = 20000;
    char name[16];
    for (int i = 0; i < n; i++) {
        std::snprintf(name, sizeof(name), "f%d", i);
        slots.File(KESTRO_NAME_SLOTS::Hash(name), i);
    }
    for (int i = 0; i < n; i++) {
        std::snprintf(name, sizeof(name), "f%d", i);
        ASSERT_EQ(slots.Lowest(KESTRO_NAME_SLOTS::Hash(name), [&](int s) { return s == i; }), i);
    }
    EXPECT_EQ(KESTRO_NAME_SLOTS::Hash(""), KESTRO_NAME_SLOTS::Hash(""));
    EXPECT_NE(KESTRO_NAME_SLOTS::Hash("f1"), KESTRO_NAME_SLOTS::Hash("f2"));
}

// Children come and go, die, share names and get renamed while the index is kept: each lookup
// still gives what GetChildFrame gives.
TEST(ChildNames, FindsWhatTheListSearchFinds) {
    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    char name[16];
    // Forty adds go over thirty names. At i 35, say, the name is c5 again, so the first c5 dies
    // and a second one follows it, which leaves dead and live children with one name in the list.
    for (int i = 0; i < 40; i++) {
        std::snprintf(name, sizeof(name), "c%d", i % 30);
        if (KESTRO_FRAME* f = root.GetChildFrame(name)) f->Die();
        root.AddFrame(0, name, 0, 0, 4, 4, 100);
    }
    KESTRO_CHILD_NAMES names(&root, 100);
    auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        // The names c30 to c44 are absent at first, so misses are compared too.
        for (int i = 0; i < 45; i++) {
            std::snprintf(name, sizeof(name), "c%d", i);
            EXPECT_EQ(names.Find(name), root.GetChildFrame(name)) << name;
        }
        EXPECT_EQ(names.Find("renamed"), root.GetChildFrame("renamed"));
    };
    same("built");

    // A child added through Note, one renamed and noted, one removed from the list.
    KESTRO_FRAME* added = root.AddFrame(0, "c40", 0, 0, 4, 4, 100);
    names.Note(added);
    KESTRO_FRAME* renamed = root.GetChildFrame("c3");
    renamed->SetIdname("renamed");
    names.Note(renamed);
    same("noted");
    // Removes the child at list index 7 without telling the index.
    root.children.DeleteSprite(7);
    same("emptied a slot");
    root.GetChildFrame("c5")->Die();
    same("killed");
    // While lookupLock is set, Find gives nullptr even for a live name.
    root.lookupLock = 1;
    EXPECT_EQ(names.Find("c6"), nullptr);
    root.lookupLock = 0;
}

TEST(AnimationNames, FindsWhatTheListSearchFinds) {
    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    char name[16];
    for (int i = 0; i < 30; i++) {
        auto* a = new KESTRO_MOVE_ANIM;
        a->Init(0, 0, 1, 1, 100, &root);
        // The names a0 to a9 are used twice, and the lookups up to a24 also compare misses.
        std::snprintf(name, sizeof(name), "a%d", i % 20);
        a->SetIdname(name);
        root.AddAnimation(a);
    }
    KESTRO_ANIMATION_NAMES names(&root, 100);
    for (int i = 0; i < 25; i++) {
        std::snprintf(name, sizeof(name), "a%d", i);
        EXPECT_EQ(names.Find(name), root.GetAnimation(name)) << name;
    }
    auto* late = new KESTRO_MOVE_ANIM;
    late->Init(0, 0, 1, 1, 100, &root);
    late->SetIdname("late");
    root.AddAnimation(late);
    names.Note(late);
    EXPECT_EQ(names.Find("late"), late);
    EXPECT_EQ(names.Find("a3"), root.GetAnimation("a3"));
}

} // namespace
