#include "core/app.h"

QVXUI_LAYOUT* QVXUI_APP::GetLayoutFromLayoutSlot(int, unsigned char*) {
    return nullptr;
}

QVX_Graphics_Item* QVXUI_APP::GetGitemFromSkinSlot(int, unsigned char*, int*, int*, int*, int*) {
    return nullptr;
}

void QVXUI_APP::SetSkinToSkinSlot(unsigned char*, int) {}

QVXUI_APP::~QVXUI_APP() = default;
