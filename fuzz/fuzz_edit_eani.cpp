// Animation sets (.eani) from any bytes, imported onto a frame of a small form.
#include <cstddef>
#include <cstdint>

#include "base/cursor.h"
#include "editor/model/bframe_edit.h"
#include "render/graphics.h"

namespace {

// One 64 by 64 surface, 4 bytes per pixel with 256-byte rows, built on the first call and shared
// by every later run.
QVX_Graphics* Surface() {
    static QVX_Graphics* surface = [] {
        auto* s = new QVX_Graphics;
        s->CreateSurface(nullptr, 64, 64, 4, 64 * 4);
        return s;
    }();
    return surface;
}

} // namespace

// Each input gets a fresh form holding frame "a" and a code-8 message page for it, so the imported
// animations have a target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, Surface(), 0);
    form->SetFrameSize(100, 100);
    form->AddInitSubfun();
    form->GetSubfun(0)->AddFrame(1, 0, "a", 0, 0, 10, 10, 100, nullptr, 0);
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "a", "");
    // The cursor reads the fuzz bytes as they are.
    KESTRO_CURSOR cur(data, size);
    form->ImportAnimation("a", cur);
    delete form;
    return 0;
}
