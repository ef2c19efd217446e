/*
 * Reads skins and layout libraries from files or cursors, holds them in owned lists, binds them to
 * numbered slots by name, and looks up items and layouts through those slots. Every stream read
 * builds its result in unique_ptr holders and changes the object's lists only after the cursor
 * reports success, so a failed read leaves the earlier state intact. Import calls clear the old
 * contents of that kind before appending, while Add calls only append. Clearing first unbinds
 * every slot that points at an object being deleted. Each lookup checks the slot range and binding
 * before dereferencing.
 */
#include "core/app.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/cursor.h"
#include "base/whole_file.h"
#include "core/sprite_wrappers.h"
#include "platform/codepage.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_read.h"

namespace {

// Every name occupies 32 bytes in the data; the 33-byte buffers leave room for a terminator.
constexpr size_t kNameField = 32;

bool SameName(const char* stored, const unsigned char* name) {
    // A null name never matches; the stored name must be NUL-terminated for strcmp.
    return name && std::strcmp(stored, reinterpret_cast<const char*>(name)) == 0;
}

// One skin read whole: its name, its count and that many graphic records. A record of an unknown
// kind keeps an empty entry; null when the data runs out or a count or size cannot be right.
std::unique_ptr<QVXUI_SKIN> ReadSkin(KESTRO_CURSOR& cur) {
    auto skin = std::make_unique<QVXUI_SKIN>();
    cur.Name(skin->name, sizeof(skin->name), kNameField);
    // Every record starts with its 4-byte kind.
    int32_t count = cur.Count(4);
    for (int32_t i = 0; i < count; i++) {
        QVX_Graphics_Item* item = KESTRO_ReadGItem(cur);
        // A null item with the cursor still Ok is an unknown record kind and is kept; a null item
        // after a cursor failure means the data ran out, and the partly built skin is freed.
        if (!item && !cur.Ok()) return nullptr;
        skin->items.AddSprite(100, new QVX_Graphics_ItemSP(item));
    }
    // This also catches a failure inside the last record read.
    if (!cur.Ok()) return nullptr;
    return skin;
}

} // namespace

bool QVXUI_LAYOUT::ReadFromStream(KESTRO_CURSOR& cur) {
    // The name is read into a local buffer and copied in only at the end, so a failed read keeps
    // the old name.
    char read[sizeof(name)] = {};
    cur.Name(read, sizeof(read), kNameField);
    int32_t n = cur.Count(1);
    if (n < 0) return false;
    const uint8_t* bytes = cur.Take(static_cast<size_t>(n));
    if (!bytes) return false;
    // The old bytes are freed only after the new ones are known to be there.
    delete[] data;
    // A zero length still allocates one byte, so data is never null after a successful read.
    data = new uint8_t[n ? n : 1];
    if (n) std::memcpy(data, bytes, static_cast<size_t>(n));
    length = n;
    std::memcpy(name, read, sizeof(name));
    return true;
}

QVXUI_LAYOUTMGR::~QVXUI_LAYOUTMGR() {
    DeleteLayouts();
}

void QVXUI_LAYOUTMGR::DeleteLayouts() {
    for (QVXUI_LAYOUT* l : layouts) delete l;
    layouts.clear();
}

bool QVXUI_LAYOUTMGR::ReadFromStream(KESTRO_CURSOR& cur) {
    char read[sizeof(name)] = {};
    cur.Name(read, sizeof(read), kNameField);
    // The smallest layout is a name and a length.
    int32_t count = cur.Count(kNameField + 4);
    std::vector<std::unique_ptr<QVXUI_LAYOUT>> list;
    // On failure, the unique_ptrs free the layouts read so far, and the set's old list is
    // untouched.
    for (int32_t i = 0; i < count; i++) {
        auto layout = std::make_unique<QVXUI_LAYOUT>();
        if (!layout->ReadFromStream(cur)) return false;
        list.push_back(std::move(layout));
    }
    if (!cur.Ok()) return false;
    // The old layouts are replaced only once every layout and the final cursor check have
    // succeeded.
    DeleteLayouts();
    for (auto& layout : list) layouts.push_back(layout.release());
    std::memcpy(name, read, sizeof(name));
    return true;
}

QVXUI_LAYOUT* QVXUI_LAYOUTMGR::AddLayout(uint8_t* bytes, int size, const char* layoutName) {
    auto* layout = new QVXUI_LAYOUT;
    // The layout takes ownership of the bytes, which its destructor frees with delete[].
    layout->data = bytes;
    layout->length = size;
    CP_CopyName(layout->name, kNameField, layoutName);
    layouts.push_back(layout);
    return layout;
}

void QVXUI_LAYOUTMGR::DeleteLayout(int n) {
    // Out-of-range indexes, negative ones included, change nothing.
    if (n < 0 || n >= static_cast<int>(layouts.size())) return;
    delete layouts[static_cast<size_t>(n)];
    layouts.erase(layouts.begin() + n);
}

QVXUI_APP::QVXUI_APP()
    : skinSlots(new QVXUI_SKIN*[QVXUI_SLOT_COUNT]()),
      layoutSlots(new QVXUI_LAYOUTMGR*[QVXUI_SLOT_COUNT]()) {}

QVXUI_APP::~QVXUI_APP() {
    // The slot arrays are deleted and nulled before clearing, so the clear loops find no slot
    // arrays and only delete the objects.
    delete[] skinSlots;
    skinSlots = nullptr;
    delete[] layoutSlots;
    layoutSlots = nullptr;
    ClearSkins();
    ClearLayouts();
}

void QVXUI_APP::ClearSkins() {
    for (QVXUI_SKIN* skin : skins) {
        // Every slot pointing at this skin is unbound before it is deleted, so no slot is left
        // pointing at freed memory.
        for (int i = 0; skinSlots && i < skinSlotCount; i++)
            if (skinSlots[i] == skin) skinSlots[i] = nullptr;
        delete skin;
    }
    skins.clear();
}

void QVXUI_APP::ClearLayouts() {
    for (QVXUI_LAYOUTMGR* set : layoutSets) {
        for (int i = 0; layoutSlots && i < layoutSlotCount; i++)
            if (layoutSlots[i] == set) layoutSlots[i] = nullptr;
        delete set;
    }
    layoutSets.clear();
}

void QVXUI_APP::SetSkinToSkinSlot(unsigned char* name, int slot) {
    if (slot < 0 || slot >= skinSlotCount) return;
    for (QVXUI_SKIN* skin : skins)
        if (SameName(skin->name, name)) skinSlots[slot] = skin;
}

void QVXUI_APP::SetLayoutToLayoutSlot(unsigned char* name, int slot) {
    if (slot < 0 || slot >= layoutSlotCount) return;
    for (QVXUI_LAYOUTMGR* set : layoutSets)
        if (SameName(set->name, name)) layoutSlots[slot] = set;
}

QVX_Graphics_Item* QVXUI_APP::GetGitemFromSkinSlot(int slot, unsigned char* name, int* x, int* y,
                                                   int* w, int* h) {
    // An out-of-range or unbound slot returns before any output is written.
    if (slot < 0 || slot >= skinSlotCount || !skinSlots[slot]) return nullptr;
    CSpriteManager& items = skinSlots[slot]->items;
    for (int i = 0; i < items.used; i++) {
        auto* sp = static_cast<QVX_Graphics_ItemSP*>(items.GetSprite(i));
        // Entries whose item is null, kept for unknown record kinds, are skipped.
        if (!sp || !sp->item || !SameName(sp->item->name, name)) continue;
        // The outputs always describe the whole item: origin 0, 0 and its full size.
        if (x) *x = 0;
        if (y) *y = 0;
        if (w) *w = sp->item->GetWidth();
        if (h) *h = sp->item->GetHeight();
        return sp->item;
    }
    return nullptr;
}

QVXUI_LAYOUT* QVXUI_APP::GetLayoutFromLayoutSlot(int slot, unsigned char* name) {
    if (slot < 0 || slot >= layoutSlotCount || !name || !layoutSlots[slot]) return nullptr;
    for (QVXUI_LAYOUT* layout : layoutSlots[slot]->layouts)
        if (SameName(layout->name, name)) return layout;
    return nullptr;
}

bool QVXUI_APP::ImportSkinFromStream(KESTRO_CURSOR& cur) {
    // The skin is read in full before ClearSkins, so a failed read keeps the skins held before.
    std::unique_ptr<QVXUI_SKIN> skin = ReadSkin(cur);
    if (!skin) return false;
    ClearSkins();
    skins.push_back(skin.release());
    return true;
}

bool QVXUI_APP::AddSkinFromStream(KESTRO_CURSOR& cur) {
    std::unique_ptr<QVXUI_SKIN> skin = ReadSkin(cur);
    if (!skin) return false;
    skins.push_back(skin.release());
    return true;
}

bool QVXUI_APP::ImportLayoutFromStream(KESTRO_CURSOR& cur) {
    auto set = std::make_unique<QVXUI_LAYOUTMGR>();
    if (!set->ReadFromStream(cur)) return false;
    ClearLayouts();
    layoutSets.push_back(set.release());
    return true;
}

bool QVXUI_APP::AddLayoutFromStream(KESTRO_CURSOR& cur) {
    auto set = std::make_unique<QVXUI_LAYOUTMGR>();
    if (!set->ReadFromStream(cur)) return false;
    layoutSets.push_back(set.release());
    return true;
}

int QVXUI_APP::GetLayoutCount(int slot) {
    if (slot < 0 || slot >= layoutSlotCount || !layoutSlots[slot]) return 0;
    return static_cast<int>(layoutSlots[slot]->layouts.size());
}

int QVXUI_APP::FindLayoutIndex(int slot, const char* name) {
    if (slot < 0 || slot >= layoutSlotCount || !layoutSlots[slot] || !name) return -1;
    const std::vector<QVXUI_LAYOUT*>& list = layoutSlots[slot]->layouts;
    for (size_t i = 0; i < list.size(); i++)
        if (list[i] && std::strncmp(list[i]->name, name, kNameField) == 0)
            return static_cast<int>(i);
    return -1;
}

bool QVXUI_APP::ImportSkinFromFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!KESTRO_ReadWholeFile(path, bytes)) return false;
    // The cursor spans the whole file held in the vector, which lives until the import returns.
    KESTRO_CURSOR cur(bytes.data(), bytes.size());
    return ImportSkinFromStream(cur);
}

bool QVXUI_APP::ImportLayoutFromFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!KESTRO_ReadWholeFile(path, bytes)) return false;
    KESTRO_CURSOR cur(bytes.data(), bytes.size());
    return ImportLayoutFromStream(cur);
}
