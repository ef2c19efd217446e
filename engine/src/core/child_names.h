// Children and animations of a container by name, for a pass that looks many names up while it
// adds to the list (a form's creation block, its trigger tables, its animation targets). They find
// what GetChildFrame and GetAnimation find, without a scan of the whole list per name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class KESTRO_ANIMATION;
class KESTRO_BFRAME;
class KESTRO_FRAME;

// Slots of a list filed by the hash of the name they held when filed: one open-addressed array of
// (hash, slot) pairs, so that indexing a list of thousands of children costs one allocation and
// its probes stay in a few cache lines. Nothing is removed; a lookup checks each candidate slot
// against the list.
class KESTRO_NAME_SLOTS {
public:
    static uint32_t Hash(const char* name);
    // Empties the index, sized for `expected` entries; it grows as entries are filed.
    void Clear(size_t expected);
    // Files the slot under the hash, unless it is filed there already.
    void File(uint32_t hash, int slot);
    // The lowest slot filed under the hash for which holds(slot) is true; -1 when there is none.
    template <class Holds> int Lowest(uint32_t hash, Holds holds) const {
        int best = -1;
        if (table.empty()) return best;
        for (size_t i = Home(hash);; i = (i + 1) & (table.size() - 1)) {
            const Entry& e = table[i];
            if (e.slot < 0) return best;
            if (e.hash == hash && (best < 0 || e.slot < best) && holds(e.slot)) best = e.slot;
        }
    }

private:
    struct Entry {
        uint32_t hash;
        int32_t slot; // -1: empty
    };
    size_t Home(uint32_t hash) const;
    void Resize(size_t entries);

    std::vector<Entry> table; // a power of two long, at most three quarters full
    int shift = 32;           // Home takes the top bits of the mixed hash
    size_t filed = 0;
};

class KESTRO_CHILD_NAMES {
public:
    // For a handful of lookups the plain search is cheaper than an index, and is used instead.
    KESTRO_CHILD_NAMES(KESTRO_BFRAME* owner, int lookups);
    // The live child in the lowest slot whose name equals `name` bytewise, as GetChildFrame.
    KESTRO_FRAME* Find(const char* name);
    // The pass added the child or may have renamed it: its slot is filed under its name now.
    void Note(KESTRO_FRAME* child);

private:
    void Build();

    KESTRO_BFRAME* owner;
    bool indexed;
    KESTRO_NAME_SLOTS slots;
    int used = 0; // the list's used count the index was built or kept for
};

class KESTRO_ANIMATION_NAMES {
public:
    // For a handful of lookups the plain search is cheaper than an index, and is used instead;
    // the index is built at the first lookup, since a pass may need none.
    KESTRO_ANIMATION_NAMES(KESTRO_BFRAME* owner, int lookups);
    // The animation in the lowest slot whose name equals `name` bytewise, as GetAnimation.
    KESTRO_ANIMATION* Find(const char* name);
    // The pass added the animation or named it: its slot is filed under its name now.
    void Note(KESTRO_ANIMATION* animation);

private:
    void Build();

    KESTRO_BFRAME* owner;
    bool indexed;
    KESTRO_NAME_SLOTS slots;
    int used = -1; // the list's used count the index was built or kept for; -1 before it is
};
