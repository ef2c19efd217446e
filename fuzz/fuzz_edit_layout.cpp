// Editor layout libraries from any bytes: read into the editor's application object; sets that
// read are saved again and each exported as a runtime layout library, which the engine imports.
#include <cstddef>
#include <cstdint>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/app.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "render/graphics.h"

namespace {

QVX_Graphics* Surface() {
    static QVX_Graphics* surface = [] {
        auto* s = new QVX_Graphics;
        s->CreateSurface(nullptr, 64, 64, 4, 64 * 4);
        return s;
    }();
    return surface;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QVXUI_APP_EDIT editor;
    editor.SetAppData(reinterpret_cast<intptr_t>(Surface()));
    KESTRO_CURSOR cur(data, size);
    if (!editor.LoadLayoutSets(cur)) return 0;
    KESTRO_MEMBUF saved;
    editor.SaveLayoutSets(&saved);
    QVXUI_APP* before = KESTRO_GetApp(1);
    KESTRO_RegisterApp(&editor, 1);
    for (QVXUI_LAYOUTMGR* set : editor.layoutSets) {
        KESTRO_MEMBUF exported;
        if (!editor.ExportLayoutSet(&exported, set->name)) continue;
        QVXUI_APP app;
        KESTRO_CURSOR in(exported.data, exported.used);
        app.ImportLayoutFromStream(in);
    }
    KESTRO_RegisterApp(before, 1);
    return 0;
}
