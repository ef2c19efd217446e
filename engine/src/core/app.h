// The application object: the skins (named sets of graphics items) and layout sets (named sets of
// runtime forms) a host imported, and the 5 skin slots and 5 layout slots through which frames
// find them. Slots are bound by name; an import replaces everything of its kind, and the slots
// that pointed at what it replaced find nothing until they are bound again.
//
// Skin file:      char[32] skin name, i32 count, count graphic records.
// Layout library: char[32] set name, i32 count, count x {char[32] name, i32 n, n bytes of form}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestro/sprite.h"

struct KESTRO_CURSOR;
class QVX_Graphics_Item;

constexpr int QVXUI_SLOT_COUNT = 5;

// A named list of graphics items (QVX_Graphics_ItemSP, life 100), found by the items' names.
class QVXUI_SKIN {
public:
    CSpriteManager items;
    char name[33] = {};
};

// One layout: a runtime form held by a layout set.
class QVXUI_LAYOUT {
public:
    uint8_t* data = nullptr; // owned (new[])
    int length = 0;
    int temporary = 0; // a container that applies it deletes it afterwards
    char name[33] = {};

    QVXUI_LAYOUT() = default;
    QVXUI_LAYOUT(const QVXUI_LAYOUT&) = delete;
    QVXUI_LAYOUT& operator=(const QVXUI_LAYOUT&) = delete;
    virtual ~QVXUI_LAYOUT() { delete[] data; }

    // Name, length, form bytes; false, and nothing changed, when they are not all there.
    bool ReadFromStream(KESTRO_CURSOR& cur);
};

// A named set of layouts.
class QVXUI_LAYOUTMGR {
public:
    std::vector<QVXUI_LAYOUT*> layouts; // owned
    char name[33] = {};

    QVXUI_LAYOUTMGR() = default;
    QVXUI_LAYOUTMGR(const QVXUI_LAYOUTMGR&) = delete;
    QVXUI_LAYOUTMGR& operator=(const QVXUI_LAYOUTMGR&) = delete;
    virtual ~QVXUI_LAYOUTMGR();

    // Replaces the name and the layouts by those of a layout library read whole. False, and
    // nothing changed, when the data was cut short or malformed.
    bool ReadFromStream(KESTRO_CURSOR& cur);
    void DeleteLayouts();
    // Appends a layout that takes the bytes (new[]) and a name of at most 31 bytes.
    QVXUI_LAYOUT* AddLayout(uint8_t* bytes, int size, const char* layoutName);
    // Deletes layout n and closes the gap; nothing outside the list.
    void DeleteLayout(int n);
};

class QVXUI_APP {
public:
    intptr_t appData = 0;           // stored for the host; the library does not read it
    std::vector<QVXUI_SKIN*> skins; // owned, in import order
    int skinSlotCount = QVXUI_SLOT_COUNT;
    QVXUI_SKIN** skinSlots;
    std::vector<QVXUI_LAYOUTMGR*> layoutSets; // owned, in import order
    int layoutSlotCount = QVXUI_SLOT_COUNT;
    QVXUI_LAYOUTMGR** layoutSlots;

    QVXUI_APP();
    QVXUI_APP(const QVXUI_APP&) = delete;
    QVXUI_APP& operator=(const QVXUI_APP&) = delete;

    // Virtual operations, in slot order.
    virtual QVXUI_LAYOUT* GetLayoutFromLayoutSlot(int slot, unsigned char* name);
    // The skin's first item of that name, with the part it shows (0, 0 and its size); NULL (and
    // the outputs untouched) when the slot is out of range or unbound or nothing matches.
    virtual QVX_Graphics_Item* GetGitemFromSkinSlot(int slot, unsigned char* name, int* x, int* y,
                                                    int* w, int* h);
    // Binds the slot to the skin of that name, the last one when several match; no match leaves
    // the slot as it was.
    virtual void SetSkinToSkinSlot(unsigned char* name, int slot);
    virtual ~QVXUI_APP();

    void SetAppData(intptr_t value) { appData = value; }
    void SetLayoutToLayoutSlot(unsigned char* name, int slot);

    // Imports replace every skin (layout set) held before. Each reads the whole skin (layout
    // library) first: a file that cannot be opened, data cut short, or a count or length that
    // runs past the end changes nothing and gives false.
    bool ImportSkinFromFile(const char* path);
    bool ImportSkinFromStream(KESTRO_CURSOR& cur);
    bool ImportLayoutFromFile(const char* path);
    bool ImportLayoutFromStream(KESTRO_CURSOR& cur);
    // As the imports, keeping what was held before (a test run fills one object from several
    // sets).
    bool AddSkinFromStream(KESTRO_CURSOR& cur);
    bool AddLayoutFromStream(KESTRO_CURSOR& cur);

    // The number of layouts of the set bound to the slot (0 when none), and the index of the
    // named layout in it (-1 when the slot is out of range, unbound, or holds no such name).
    int GetLayoutCount(int slot);
    int FindLayoutIndex(int slot, const char* name);

    // Delete everything of their kind and unbind the slots that pointed at it.
    void ClearSkins();
    void ClearLayouts();
};
