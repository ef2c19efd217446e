// The flat functions on skins and layout libraries.
#include <climits>

#include "base/cursor.h"
#include "core/app.h"
#include "core/library.h"
#include "kestro/skins.h"

namespace {

unsigned char* Bytes(const char* s) {
    return reinterpret_cast<unsigned char*>(const_cast<char*>(s));
}

} // namespace

KESTRO_CAPI int KESTRO_ImportSkin(int app, const char* path) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a) return 0;
    return a->ImportSkinFromFile(path) ? 0 : 1;
}

KESTRO_CAPI int KESTRO_ImportSkin_FromMem(int app, const unsigned char* data) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a || !data) return 0;
    // Without a length the skin's own fields are all there is to go by; the reader still stops
    // at what those fields describe.
    KESTRO_CURSOR cur(data, INT_MAX);
    return a->ImportSkinFromStream(cur) ? 0 : 1;
}

KESTRO_CAPI int KESTRO_SetSkinToSkinSlot(int app, const char* skinName, int slot) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a) return 0;
    a->SetSkinToSkinSlot(Bytes(skinName), slot);
    return 1;
}

KESTRO_CAPI void* KESTRO_GetGitemFromSinSlot(int app, int slot, const char* itemName) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a) return nullptr;
    int x, y, w, h;
    return a->GetGitemFromSkinSlot(slot, Bytes(itemName), &x, &y, &w, &h);
}

KESTRO_CAPI int KESTRO_ImportLayout(int app, const char* path) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a) return 0;
    return a->ImportLayoutFromFile(path) ? 0 : 1;
}

KESTRO_CAPI int KESTRO_SetLayoutToLayoutSlot(int app, const char* setName, int slot) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a) return 0;
    a->SetLayoutToLayoutSlot(Bytes(setName), slot);
    return 1;
}
