// Layout libraries from any bytes: import, bind, then apply every layout to a container that
// belongs to a root, twice, and let the result tick.
#include <cstddef>
#include <cstdint>

#include "base/cursor.h"
#include "core/app.h"
#include "core/library.h"
#include "kestro/bframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QVXUI_APP app;
    KESTRO_CURSOR cur(data, size);
    app.ImportLayoutFromStream(cur);
    if (app.layoutSets.empty()) return 0;
    app.SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(app.layoutSets[0]->name), 1);
    KESTRO_RegisterApp(&app, 4);
    KESTRO_SetCurrentApp(4);
    {
        KESTRO_BFRAME root;
        root.InitBFrame(&root, nullptr, nullptr, 0);
        auto* box = new KESTRO_BFRAME;
        root.AddCustomFrame(0, "box", 0, 0, 100, 100, 100, box, -1);
        for (int round = 0; round < 2; round++)
            for (QVXUI_LAYOUT* layout : app.layoutSets[0]->layouts) {
                if (!root.GetChildFrame("box")) break;
                box->SetLayout(1, 1, layout->name);
                root.Update();
            }
        root.UpdateLayout();
        root.Update();
    }
    KESTRO_SetCurrentApp(0);
    KESTRO_RegisterApp(nullptr, 4);
    return 0;
}
