// Runtime forms from any bytes: load into a root, run every trigger entry the form installed
// (each twice, so the rewritten streams run too), then let the animations play.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/message.h"
#include "kestro/bframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    root.LoadFromMem(const_cast<uint8_t*>(data), static_cast<uint32_t>(size), 0);
    for (int round = 0; round < 2; round++) {
        for (int i = 0; i < root.children.used; i++) {
            KESTRO_FRAME* child = root.GetChildByIndex(i);
            for (int k = 0; child && k < child->triggerCount; k++)
                root.TriggerAnimation(child->triggers[k].key, child);
        }
        std::vector<SUBFUN_ANIMATION_OT*> entries;
        for (int k = 0; k < root.containerTriggerCount; k++)
            entries.push_back(&root.containerTriggers[k]);
        for (SUBFUN_ANIMATION_OT* e : entries) {
            if (e->kind == 3 && e->name)
                root.TriggerAnimation(e->name);
            else if (e->kind == 2 && e->path)
                root.TriggerAnimation(e->key, *e->path);
            else
                root.TriggerAnimation(e->key, &root);
        }
        for (int t = 0; t < 3; t++) root.Update();
    }
    return 0;
}
