// Runtime forms for the test window's tests: one exported by the editor's model with a button
// whose click runs a page, and one with the controls that get the samples.
#pragma once

#include <cstdint>
#include <vector>

#include "../control_fixture.h"
#include "base/membuf.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/runtime_export.h"
#include "kestro/frame.h"
#include "render/graphics.h"

namespace testwin {

using Bytes = std::vector<uint8_t>;

// Form "main" (400 x 300): "btn" at (20, 20), 80 x 30, in INIT; a click on it runs the page that
// creates "shown" at (200, 20).
inline Bytes ClickForm() {
    QVX_Graphics surface;
    surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4);
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, &surface, 0);
    form->SetIdname("main");
    form->SetFrameSize(400, 300);
    form->AddInitSubfun();
    form->GetSubfun(0)->AddFrame(1, 0, "btn", 20, 20, 80, 30, 100, nullptr, 0);
    CBFRAME_EDIT_SUBFUN* page = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "btn", "");
    if (page) page->AddFrame(1, 0, "shown", 200, 20, 40, 40, 100, nullptr, 0);
    form->SetCurSubfun(0);
    KESTRO_MEMBUF buf;
    Edit_WriteRuntimeForm(form, &buf);
    delete form;
    return Bytes(buf.data, buf.data + buf.used);
}

// A 400 x 300 form with a list box "listbox", a combo box "combobox" and a container "3DFRAME";
// plain makes "listbox" a plain frame and leaves the other two out.
inline Bytes SampleForm(bool plain = false) {
    ctl::Look form(400, 300);
    if (plain) {
        form.Frame("listbox", 10, 10, 200, 100);
        return form.Build();
    }
    form.Embed(KESTRO_FRAMETYPE_LISTBOX, "listbox", 10, 10, ctl::Look::List(100), nullptr, 200,
               100);
    form.Embed(KESTRO_FRAMETYPE_COMBOBOX, "combobox", 10, 150, ctl::Look::Combo(), nullptr, 200,
               24);
    ctl::Look depth(50, 50);
    depth.Frame("inside", 0, 0, 10, 10);
    form.Embed(KESTRO_FRAMETYPE_BFRAME, "3DFRAME", 250, 10, depth.Build(), nullptr, 50, 50);
    return form.Build();
}

} // namespace testwin
