/*
 * Maps names to 32-bit ids with an open-addressing hash table over a vector of name–id entries.
 * Each Slot holds a name's hash and its 1-based entry index, with 0 marking an empty slot, and a
 * collision steps linearly to the next slot. Once built, the table's size is a power of two, at
 * least 8, and it is kept at most three-quarters full, so every probe ends at an empty slot.
 * Iteration walks a lazily built list of entry pointers sorted by name, and Changed drops that
 * list whenever entries are added, removed or moved.
 */
#include "kestro/name_ids.h"

#include <algorithm>
#include <functional>
#include <string_view>

// The sorted list is not copied, because its pointers point into the other object's entries.
KESTRO_NAME_IDS::KESTRO_NAME_IDS(const KESTRO_NAME_IDS& other)
    : entries(other.entries), table(other.table), sortedValid(false) {}

KESTRO_NAME_IDS::KESTRO_NAME_IDS(KESTRO_NAME_IDS&& other) noexcept
    : entries(std::move(other.entries)), table(std::move(other.table)), sortedValid(false) {
    // The other object's sorted list still points into the buffer this object now owns; Clear
    // drops it.
    other.Clear();
}

KESTRO_NAME_IDS& KESTRO_NAME_IDS::operator=(const KESTRO_NAME_IDS& other) {
    // The entries' names are const, so the copy is made whole and then taken over.
    if (this != &other) *this = KESTRO_NAME_IDS(other);
    return *this;
}

KESTRO_NAME_IDS& KESTRO_NAME_IDS::operator=(KESTRO_NAME_IDS&& other) noexcept {
    if (this != &other) {
        entries = std::move(other.entries);
        table = std::move(other.table);
        // The old sorted list pointed at the entries just replaced.
        Changed();
        other.Clear();
    }
    return *this;
}

uint32_t KESTRO_NAME_IDS::Hash(const std::string& name) {
    uint64_t h = std::hash<std::string_view>{}(name);
    // Folds the 64-bit hash into 32 bits by XOR of its halves, so both halves affect the stored
    // value.
    return static_cast<uint32_t>(h ^ (h >> 32));
}

size_t KESTRO_NAME_IDS::Probe(const std::string& name, uint32_t hash) const {
    // Needs a non-empty table whose size is a power of two. It returns the slot that holds the
    // name or, failing that, the first empty slot on its chain, which is where Set inserts.
    size_t mask = table.size() - 1;
    // The top bits of the mixed hash pick the home slot; neighbours follow on.
    size_t i = (static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull >> 32) & mask;
    for (;; i = (i + 1) & mask) {
        const Slot& s = table[i];
        // The stored hash is compared first, so the string comparison runs only on a full 32-bit
        // match.
        if (s.entry == 0 || (s.hash == hash && entries[s.entry - 1].first == name)) return i;
    }
}

void KESTRO_NAME_IDS::Reindex(size_t names) {
    // Example: names = 7 needs more than 6 usable slots, so the size goes from 8 to 16, with 12
    // usable.
    size_t size = 8;
    while (size / 4 * 3 < names) size *= 2;
    table.assign(size, Slot{0, 0});
    for (size_t e = 0; e < entries.size(); e++) {
        uint32_t hash = Hash(entries[e].first);
        table[Probe(entries[e].first, hash)] = Slot{hash, static_cast<uint32_t>(e + 1)};
    }
}

void KESTRO_NAME_IDS::Reserve(size_t names) {
    if (names <= entries.size()) return;
    if (names > entries.capacity()) {
        // The entries move: the walk's list points at them.
        entries.reserve(names);
        Changed();
    }
    if (names > table.size() / 4 * 3) Reindex(names);
}

const uint32_t* KESTRO_NAME_IDS::Find(const std::string& name) const {
    // Probe needs at least one slot.
    if (table.empty()) return nullptr;
    const Slot& s = table[Probe(name, Hash(name))];
    // The pointer points into entries, so it stays valid only until they are reallocated or
    // rebuilt.
    return s.entry ? &entries[s.entry - 1].second : nullptr;
}

void KESTRO_NAME_IDS::Set(const std::string& name, uint32_t id) {
    uint32_t hash = Hash(name);
    if (!table.empty()) {
        const Slot& s = table[Probe(name, hash)];
        if (s.entry) {
            // Overwriting an id moves nothing and keeps the name order, so the sorted list stays
            // valid.
            entries[s.entry - 1].second = id;
            return;
        }
    }
    // Example: with 6 entries in 8 slots, a 7th entry passes three quarters, and Reindex(12) makes
    // 16 slots.
    if (entries.size() + 1 > table.size() / 4 * 3) Reindex(std::max<size_t>(8, entries.size() * 2));
    entries.emplace_back(name, id);
    // The name is probed again because Reindex may have rebuilt the table.
    table[Probe(name, hash)] = Slot{hash, static_cast<uint32_t>(entries.size())};
    Changed();
}

bool KESTRO_NAME_IDS::Erase(const std::string& name) {
    if (!Find(name)) return false;
    // Rebuilding avoids emptying a single slot, which would cut the linear probe chains of later
    // names. The table is then resized for the remaining count.
    std::vector<value_type> kept;
    kept.reserve(entries.size() - 1);
    for (const value_type& entry : entries)
        if (entry.first != name) kept.push_back(entry);
    entries.swap(kept);
    Reindex(entries.size());
    Changed();
    return true;
}

void KESTRO_NAME_IDS::Clear() {
    entries.clear();
    // The table keeps its size, so later inserts need no reindex until it fills up again.
    std::fill(table.begin(), table.end(), Slot{0, 0});
    Changed();
}

void KESTRO_NAME_IDS::Changed() {
    sorted.clear();
    sortedValid = false;
}

KESTRO_NAME_IDS::const_iterator KESTRO_NAME_IDS::begin() const {
    if (!sortedValid) {
        // Entries move only when one is added, which marks the list for making again.
        sorted.clear();
        sorted.reserve(entries.size());
        for (const value_type& entry : entries) sorted.push_back(&entry);
        std::sort(sorted.begin(), sorted.end(),
                  [](const value_type* a, const value_type* b) { return a->first < b->first; });
        sortedValid = true;
    }
    return const_iterator(sorted.cbegin());
}

KESTRO_NAME_IDS::const_iterator KESTRO_NAME_IDS::end() const {
    if (!sortedValid) begin();
    return const_iterator(sorted.cend());
}
