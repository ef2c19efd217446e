// Editor skin files from any bytes: read into the skin manager; skins that read are saved again
// and each exported as a runtime skin, which the engine imports.
#include <cstddef>
#include <cstdint>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/app.h"
#include "editor/model/skinmgr_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QVXUI_SKINMGR_EDIT mgr;
    KESTRO_CURSOR cur(data, size);
    if (!mgr.LoadSkins(cur)) return 0;
    KESTRO_MEMBUF saved;
    mgr.SaveSkins(&saved);
    for (SKINEDIT* skin : mgr.skins) {
        KESTRO_MEMBUF exported;
        if (mgr.ExportSkin(&exported, skin->name) < 0) continue;
        QVXUI_APP app;
        KESTRO_CURSOR in(exported.data, exported.used);
        app.ImportSkinFromStream(in);
    }
    return 0;
}
