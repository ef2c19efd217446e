// Action streams from any bytes: the bytes are a page of child "a" (message code 8) and the
// container's page "go" in a form whose INIT page makes a frame "a" and a container "b". Each
// page runs twice, then the animations play.
#include <cstddef>
#include <cstdint>

#include "../tests/form_builder.h"
#include "kestro/bframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kz::Bytes stream(data, data + size);
    KESTRO_BFRAME own;
    KESTRO_FRAME a;
    a.SetIdname("a");
    KESTRO_BFRAME b;
    b.SetIdname("b");
    b.frameId = 2;
    kz::Form form;
    form.own = &own;
    form.init.children = {kz::Child(0, "a", &a), kz::Child(1, "b", &b)};
    kz::Page page;
    page.key = 8;
    page.raw = &stream;
    form.childTables = {{"a", {page}}};
    kz::ContainerEntry go;
    go.key = 0xFFFFFFFF;
    go.kind = 3;
    go.name = "go";
    go.raw = &stream;
    form.containerTable = {go};
    kz::Bytes bytes = form.Build();

    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    root.LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    for (int round = 0; round < 2; round++) {
        if (KESTRO_FRAME* child = root.GetChildFrame("a")) root.TriggerAnimation(8, child);
        root.TriggerAnimation("go");
        for (int t = 0; t < 3; t++) root.Update();
    }
    return 0;
}
