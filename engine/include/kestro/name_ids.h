// KESTRO_NAME_IDS: the IDs a container keeps for its children's names, so that a frame that goes
// and comes back under its name takes its ID again.
//
// A name is found by hashing: a form of many children files each in about the same time, where a
// tree of names took longer per child the more there were. The entries lie in one array in filing
// order, found through an open-addressed index of (hash, entry) pairs, so that filing the names of
// a large form allocates nothing per name and a probe touches a few adjacent slots rather than a
// chain of nodes spread over the heap. A walk over the map (begin, end) goes in name order,
// through a list of the entries that is sorted when a walk first asks for it after a change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kestro/export.h"

class KESTRO_API KESTRO_NAME_IDS {
public:
    using value_type = std::pair<const std::string, uint32_t>;

    // Walks the entries in name order; any change to the map ends the walk.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = KESTRO_NAME_IDS::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return **at; }
        pointer operator->() const { return *at; }
        const_iterator& operator++() {
            ++at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++at;
            return was;
        }
        bool operator==(const const_iterator& other) const { return at == other.at; }
        bool operator!=(const const_iterator& other) const { return at != other.at; }

    private:
        friend class KESTRO_NAME_IDS;
        explicit const_iterator(std::vector<pointer>::const_iterator at) : at(at) {}
        std::vector<pointer>::const_iterator at;
    };

    KESTRO_NAME_IDS() = default;
    KESTRO_NAME_IDS(const KESTRO_NAME_IDS& other);
    KESTRO_NAME_IDS(KESTRO_NAME_IDS&& other) noexcept;
    KESTRO_NAME_IDS& operator=(const KESTRO_NAME_IDS& other);
    KESTRO_NAME_IDS& operator=(KESTRO_NAME_IDS&& other) noexcept;

    // The ID filed under the name, or null.
    const uint32_t* Find(const std::string& name) const;
    // Files the ID under the name, in place of any filed there.
    void Set(const std::string& name, uint32_t id);
    // Forgets the name; false when it was not filed. The entries after it move up, so this takes
    // time for every name filed: names are forgotten seldom (a rename), filed often (a load).
    bool Erase(const std::string& name);
    void Clear();
    size_t Size() const { return entries.size(); }
    // Makes room for this many names, so that filing them does not grow the map step by step.
    void Reserve(size_t names);

    const_iterator begin() const;
    const_iterator end() const;

private:
    struct Slot {
        uint32_t hash;
        uint32_t entry; // 1 + the entry's index; 0 for an empty slot
    };

    static uint32_t Hash(const std::string& name);
    // The slot that holds the name, or the empty slot where the probe for it ended.
    size_t Probe(const std::string& name, uint32_t hash) const;
    // Makes the index again, with room for this many names.
    void Reindex(size_t names);
    void Changed();

    std::vector<value_type> entries; // in filing order
    std::vector<Slot> table;         // a power of two long, at most three quarters full
    // The entries in name order, made again by the first walk after a change.
    mutable std::vector<const value_type*> sorted;
    mutable bool sortedValid = true;
};
