// Skin files from any bytes: import, bind by the skin's own name, look items up.
#include <cstddef>
#include <cstdint>

#include "base/cursor.h"
#include "core/app.h"
#include "render/gitem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QVXUI_APP app;
    KESTRO_CURSOR cur(data, size);
    app.ImportSkinFromStream(cur);
    if (app.skins.empty()) return 0;
    app.SetSkinToSkinSlot(reinterpret_cast<unsigned char*>(app.skins[0]->name), 0);
    int x, y, w, h;
    for (const char* name : {"a", "b", "knob", ""})
        app.GetGitemFromSkinSlot(0, reinterpret_cast<unsigned char*>(const_cast<char*>(name)), &x,
                                 &y, &w, &h);
    // A second import replaces the first and unbinds its slot.
    KESTRO_CURSOR again(data, size);
    app.ImportSkinFromStream(again);
    app.GetGitemFromSkinSlot(0, reinterpret_cast<unsigned char*>(const_cast<char*>("a")), &x, &y,
                             &w, &h);
    return 0;
}
