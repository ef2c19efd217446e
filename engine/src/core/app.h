// The application object: skins, layout sets and the slots through which frames find them.
// So far only the host value and the slot lookups that containers and frame items call, which
// find nothing; skins, layouts and their files come with the application object.
#pragma once

#include <cstdint>

class QVX_Graphics_Item;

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
};

class QVXUI_APP {
public:
    intptr_t appData = 0; // stored for the host; the library does not read it

    QVXUI_APP() = default;
    QVXUI_APP(const QVXUI_APP&) = delete;
    QVXUI_APP& operator=(const QVXUI_APP&) = delete;

    void SetAppData(intptr_t value) { appData = value; }

    // Virtual operations, in slot order.
    virtual QVXUI_LAYOUT* GetLayoutFromLayoutSlot(int slot, unsigned char* name);
    virtual QVX_Graphics_Item* GetGitemFromSkinSlot(int slot, unsigned char* name, int* x, int* y,
                                                    int* w, int* h);
    virtual void SetSkinToSkinSlot(unsigned char* name, int slot);
    virtual ~QVXUI_APP();
};
