// The map of child names to IDs: it finds by hashing but must walk in name order, as the ordered
// map it stands for did, through any mix of changes, copies and walks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kestro/name_ids.h"

namespace {

using Ordered = std::map<std::string, uint32_t>;

Ordered Walk(const KESTRO_NAME_IDS& ids) {
    Ordered seen;
    std::string last;
    bool first = true;
    for (const auto& [name, id] : ids) {
        EXPECT_TRUE(first || last < name) << "out of order: " << last << " then " << name;
        first = false;
        last = name;
        seen.emplace(name, id);
    }
    return seen;
}

std::vector<std::string> Names(const Ordered& map) {
    std::vector<std::string> names;
    for (const auto& entry : map) names.push_back(entry.first);
    return names;
}

struct Step {
    char op; // 's' set, 'e' erase, 'c' clear
    const char* name;
    uint32_t id;
};

// Names whose order differs from their filing order: prefixes, digits, bytes above 0x7F and the
// empty name; ids replaced, names forgotten and filed again.
const Step kSteps[] = {
    {'s', "f10", 1},  {'s', "f2", 2},    {'s', "f1", 3}, {'s', "", 4},     {'s', "\xe5\x90\x8d", 5},
    {'s', "F1", 6},   {'s', "f1", 7},    {'e', "f2", 0}, {'s', "\x80", 8}, {'s', "f2", 9},
    {'e', "none", 0}, {'s', "f100", 10}, {'c', "", 0},   {'s', "b", 11},   {'s', "a", 12},
    {'s', "ab", 13},
};

TEST(NameIds, EveryWalkGoesInNameOrderAndFindsWhatTheOrderedMapHolds) {
    KESTRO_NAME_IDS ids;
    Ordered expected;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(std::string(1, step.op) + " " + step.name);
        if (step.op == 's') {
            ids.Set(step.name, step.id);
            expected[step.name] = step.id;
        } else if (step.op == 'e') {
            EXPECT_EQ(ids.Erase(step.name), expected.erase(step.name) == 1);
        } else {
            ids.Clear();
            expected.clear();
        }
        EXPECT_EQ(ids.Size(), expected.size());
        EXPECT_EQ(Names(Walk(ids)), Names(expected));
        EXPECT_EQ(Walk(ids), expected);
        for (const auto& [name, id] : expected) {
            ASSERT_NE(ids.Find(name), nullptr) << name;
            EXPECT_EQ(*ids.Find(name), id);
        }
        EXPECT_EQ(ids.Find("missing"), nullptr);
    }
}

TEST(NameIds, CopiesAndMovesWalkTheirOwnEntries) {
    KESTRO_NAME_IDS ids;
    for (const char* name : {"c", "a", "b"}) ids.Set(name, static_cast<uint32_t>(name[0]));
    Ordered before = Walk(ids);

    KESTRO_NAME_IDS copy = ids;
    ids.Set("0", 1);
    ids.Erase("a");
    EXPECT_EQ(Walk(copy), before);
    EXPECT_EQ(Names(Walk(ids)), (std::vector<std::string>{"0", "b", "c"}));

    KESTRO_NAME_IDS kept;
    kept = copy;
    copy.Clear();
    EXPECT_EQ(Walk(kept), before);
    EXPECT_EQ(copy.Size(), 0u);
    EXPECT_TRUE(Walk(copy).empty());

    KESTRO_NAME_IDS moved(std::move(kept));
    EXPECT_EQ(Walk(moved), before);
    ids = std::move(moved);
    EXPECT_EQ(Walk(ids), before);
    ids.Set("d", 4);
    EXPECT_EQ(Names(Walk(ids)), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Thousands of names, as a large form files them: the map grows through several sizes, makes room
// ahead between walks, and forgets and files names again among many.
TEST(NameIds, ManyNamesThroughGrowthReserveAndErase) {
    KESTRO_NAME_IDS ids;
    Ordered expected;
    auto name = [](int i) { return "frame" + std::to_string(i); };
    for (int i = 0; i < 3000; i++) {
        ids.Set(name(i), static_cast<uint32_t>(i));
        expected[name(i)] = static_cast<uint32_t>(i);
        if (i == 100) {
            EXPECT_EQ(Walk(ids), expected);
            // Room made after a walk: the next walk still sees every entry.
            ids.Reserve(5000);
            EXPECT_EQ(Walk(ids), expected);
        }
    }
    for (int i = 0; i < 3000; i += 7) {
        EXPECT_TRUE(ids.Erase(name(i)));
        expected.erase(name(i));
    }
    for (int i = 0; i < 3000; i += 14) {
        ids.Set(name(i), 7u);
        expected[name(i)] = 7u;
    }
    EXPECT_FALSE(ids.Erase(name(7)));
    EXPECT_EQ(ids.Size(), expected.size());
    EXPECT_EQ(Walk(ids), expected);
    for (int i = 0; i < 3000; i++) {
        auto at = expected.find(name(i));
        const uint32_t* found = ids.Find(name(i));
        if (at == expected.end()) {
            EXPECT_EQ(found, nullptr) << name(i);
        } else {
            ASSERT_NE(found, nullptr) << name(i);
            EXPECT_EQ(*found, at->second);
        }
    }
}

} // namespace
