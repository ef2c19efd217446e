#include "kestro/name_ids.h"

#include <algorithm>

KESTRO_NAME_IDS::KESTRO_NAME_IDS(const KESTRO_NAME_IDS& other)
    : ids(other.ids), sortedValid(false) {}

KESTRO_NAME_IDS::KESTRO_NAME_IDS(KESTRO_NAME_IDS&& other) noexcept
    : ids(std::move(other.ids)), sortedValid(false) {
    other.Clear();
}

KESTRO_NAME_IDS& KESTRO_NAME_IDS::operator=(const KESTRO_NAME_IDS& other) {
    if (this != &other) {
        ids = other.ids;
        Changed();
    }
    return *this;
}

KESTRO_NAME_IDS& KESTRO_NAME_IDS::operator=(KESTRO_NAME_IDS&& other) noexcept {
    if (this != &other) {
        ids = std::move(other.ids);
        Changed();
        other.Clear();
    }
    return *this;
}

const uint32_t* KESTRO_NAME_IDS::Find(const std::string& name) const {
    auto it = ids.find(name);
    return it == ids.end() ? nullptr : &it->second;
}

void KESTRO_NAME_IDS::Set(const std::string& name, uint32_t id) {
    auto [it, added] = ids.try_emplace(name, id);
    if (added)
        Changed();
    else
        it->second = id;
}

bool KESTRO_NAME_IDS::Erase(const std::string& name) {
    if (ids.erase(name) == 0) return false;
    Changed();
    return true;
}

void KESTRO_NAME_IDS::Clear() {
    ids.clear();
    Changed();
}

void KESTRO_NAME_IDS::Changed() {
    sorted.clear();
    sortedValid = false;
}

KESTRO_NAME_IDS::const_iterator KESTRO_NAME_IDS::begin() const {
    if (!sortedValid) {
        // The entries stay where they are while the map grows, so the list can point at them.
        sorted.clear();
        sorted.reserve(ids.size());
        for (const value_type& entry : ids) sorted.push_back(&entry);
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
