// The frozen block after a whole work form.
#include "editor/model/work_frozen.h"

#include <array>
#include <cstdint>

#include "base/cursor.h"
#include "base/membuf.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_blocks.h"

namespace {

constexpr char kMark[EDIT_BLOCK_MARK] = {'K', 'X', 'F', 'R', 'O', 'Z', 'N', '1'};
constexpr size_t kEntry = 16;

// form, page, child, object; ordered as the numbers compare.
using Entry = std::array<int32_t, 4>;

// A holder's animation objects in the order of its record.
std::vector<QVXUI_AFRAME_EDIT*> Objects(KESTRO_FRAME_EDIT* holder) {
    std::vector<QVXUI_AFRAME_EDIT*> list;
    for (int i = 0; i < holder->children.used; i++)
        if (auto* a = dynamic_cast<QVXUI_AFRAME_EDIT*>(holder->GetChildByIndex(i)))
            list.push_back(a);
    return list;
}

// The frozen ones of a form or frame and its animation objects.
void AddFrozen(KESTRO_FRAME_EDIT* holder, Entry at, std::vector<Entry>& list) {
    if (holder->frozen) list.push_back(at);
    const std::vector<QVXUI_AFRAME_EDIT*> objects = Objects(holder);
    for (size_t k = 0; k < objects.size(); k++)
        if (objects[k]->frozen) list.push_back({at[0], at[1], at[2], static_cast<int32_t>(k)});
}

std::vector<Entry> FrozenEntries(const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    std::vector<Entry> list;
    Edit_ForEachWorkFrame(bodies, [&list](KESTRO_FRAME_EDIT* holder, const EditWorkPlace& at) {
        AddFrozen(holder, {at[0], at[1], at[2], -1}, list);
    });
    return list;
}

// Finds what the entries name. Entries come in order, so the animation objects of a holder are
// listed once for all the entries about them.
class Finder {
public:
    explicit Finder(const std::vector<KESTRO_BFRAME_EDIT*>& list) : holders(list) {}

    KESTRO_FRAME_EDIT* Find(const Entry& e) {
        KESTRO_FRAME_EDIT* holder = holders.Find({e[0], e[1], e[2]});
        if (!holder || e[3] == -1) return holder;
        if (holder != objectsOf) {
            objectsOf = holder;
            objects = Objects(holder);
        }
        return e[3] >= 0 && e[3] < static_cast<int32_t>(objects.size()) ? objects[e[3]] : nullptr;
    }

private:
    EditWorkFinder holders;
    KESTRO_FRAME_EDIT* objectsOf = nullptr;
    std::vector<QVXUI_AFRAME_EDIT*> objects;
};

bool ReadEntries(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    int32_t count = cur.Count(kEntry);
    Finder finder(bodies);
    Entry last = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    for (int32_t i = 0; i < count; i++) {
        Entry e = {cur.I32(), cur.I32(), cur.I32(), cur.I32()};
        if (!cur.Ok() || !(last < e)) return false;
        KESTRO_FRAME_EDIT* frozen = finder.Find(e);
        if (!frozen) return false;
        frozen->frozen = 1;
        last = e;
    }
    return cur.Ok();
}

} // namespace

void Edit_WriteFrozenBlock(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf) {
    const std::vector<Entry> list = FrozenEntries(bodies);
    if (list.empty()) return;
    Edit_WriteMarkedBlock(kMark, buf, [&](KESTRO_MEMBUF* out) {
        KESTRO_AppendI32(static_cast<int32_t>(list.size()), out);
        for (const Entry& e : list)
            for (int32_t v : e) KESTRO_AppendI32(v, out);
    });
}

bool Edit_ReadFrozenBlock(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    return Edit_ReadMarkedBlock(cur, kMark,
                                [&](KESTRO_CURSOR& block) { return ReadEntries(block, bodies); });
}
