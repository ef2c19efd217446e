// Editor work files from any bytes: read into a form; a form that reads is saved again, exported
// as a runtime form, and that form loaded by the engine.
#include <cstddef>
#include <cstdint>

#include "base/membuf.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/runtime_export.h"
#include "editor/model/work_file.h"
#include "kestro/bframe.h"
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
    KESTRO_BFRAME_EDIT* form = Edit_LoadWorkForm(data, size, nullptr, Surface());
    if (!form) return 0;
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(form, &work);
    KESTRO_MEMBUF runtime;
    Edit_WriteRuntimeForm(form, &runtime);
    delete form;
    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, Surface(), 0);
    root.LoadFromMem(reinterpret_cast<unsigned char*>(runtime.data), runtime.used, 0);
    return 0;
}
