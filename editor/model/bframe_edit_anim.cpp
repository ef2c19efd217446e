// Animation sets (.eani): a frame's animation objects across the pages of its form, stored
// relative to the frame as it stands in page 0, so that they can be put onto another frame.
#include <cstring>
#include <string>
#include <vector>

#include "base/fixed.h"
#include "core/form.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"

namespace {

bool IsPageOfFrame(CBFRAME_EDIT_SUBFUN* page, const char* name) {
    return page && page->sourceKind == EDIT_SOURCE_CHILD &&
           std::strcmp(page->sourceName, name) == 0;
}

// Reads one list of animation-object records without keeping anything.
bool SkimObjects(KESTRO_CURSOR& cur) {
    int32_t count = cur.Count(1);
    if (count < 0) return false;
    KESTRO_FRAME_EDIT target;
    for (int32_t i = 0; i < count; i++) {
        QVXUI_AFRAME_EDIT scratch;
        if (!scratch.LoadRecord(cur, nullptr, &target)) return false;
    }
    return true;
}

// The whole set, read without keeping anything: an import that would fail changes nothing.
bool SkimAnimationSet(KESTRO_CURSOR cur) {
    int32_t n = cur.Count(4);
    if (n < 1 || !SkimObjects(cur)) return false;
    for (int32_t i = 1; i < n; i++) {
        cur.I32();
        if (cur.I32()) cur.Skip(5 * 8);
        if (!cur.Ok() || !SkimObjects(cur)) return false;
    }
    return cur.Ok();
}

} // namespace

void KESTRO_BFRAME_EDIT::ExportAnimation(const char* frameName, KESTRO_MEMBUF* s) {
    if (pages.used == 0) {
        Edit_ShowMessage("m_framelist.m_spritenum == 0");
        return;
    }
    KESTRO_FRAME_EDIT* init = GetSubfun(0) ? GetSubfun(0)->FindFrame(frameName) : nullptr;
    if (!init) {
        Edit_ShowMessage("INIT中无%s", frameName ? frameName : "");
        return;
    }
    std::vector<KESTRO_FRAME_EDIT*> frames;
    std::vector<int> codes;
    for (int p = 1; p < pages.used; p++) {
        CBFRAME_EDIT_SUBFUN* page = GetSubfun(p);
        if (!IsPageOfFrame(page, init->idName)) continue;
        if (KESTRO_FRAME_EDIT* f = page->FindFrame(init->idName)) {
            frames.push_back(f);
            codes.push_back(page->eventCode);
        }
    }
    KESTRO_AppendI32(static_cast<int32_t>(1 + frames.size()), s);
    init->SaveAnimationObjects(s, init);
    for (size_t i = 0; i < frames.size(); i++) {
        KESTRO_FRAME_EDIT* f = frames[i];
        KESTRO_AppendI32(codes[i], s);
        int deltas = f->HasFromToObject();
        KESTRO_AppendI32(deltas, s);
        if (deltas) {
            KESTRO_AppendI64(FX_Sub(f->x, init->x), s);
            KESTRO_AppendI64(FX_Sub(f->y, init->y), s);
            KESTRO_AppendI64(FX_Sub(f->rotZ, init->rotZ), s);
            KESTRO_AppendI64(FX_Sub(f->scaleX, init->scaleX), s);
            KESTRO_AppendI64(FX_Sub(f->scaleY, init->scaleY), s);
        }
        f->SaveAnimationObjects(s, init);
    }
}

bool KESTRO_BFRAME_EDIT::ImportAnimation(const char* frameName, KESTRO_CURSOR& cur) {
    KESTRO_FRAME_EDIT* init =
        GetSubfun(0) && frameName ? GetSubfun(0)->FindFrame(frameName) : nullptr;
    if (!init || !SkimAnimationSet(cur)) return false;
    std::string suffix = std::string("_IMA_") + init->idName;
    int32_t n = cur.Count(4);
    // Every record is placed against the page-0 frame, as it was exported: a second import
    // lands where the first did.
    init->LoadAnimationObjects(cur, init, suffix.c_str());
    for (int32_t i = 1; i < n && cur.Ok(); i++) {
        int32_t code = cur.I32();
        int32_t hasDeltas = cur.I32();
        int64_t d[5] = {};
        if (hasDeltas)
            for (int64_t& v : d) v = cur.I64();
        int target = -1;
        for (int p = 1; p < pages.used && target < 0; p++)
            if (GetSubfun(p)->eventCode == code && IsPageOfFrame(GetSubfun(p), init->idName))
                target = p;
        if (target < 0) {
            Edit_AddMessageSubfun(this, code, EDIT_SOURCE_CHILD, init->idName, "");
            target = pages.used - 1;
        }
        KESTRO_FRAME_EDIT* f = GetSubfun(target)->FindFrame(init->idName);
        if (!f) f = Edit_MirrorInto(this, target, init);
        if (!f) {
            // The page's slot for the name is taken by something else: skip the record.
            KESTRO_FRAME_EDIT scratch;
            scratch.LoadAnimationObjects(cur, init, suffix.c_str());
            continue;
        }
        f->LoadAnimationObjects(cur, init, suffix.c_str());
        // Deltas come from the file: the sums wrap as every 16.16 sum does.
        if (hasDeltas) {
            f->MoveTo_Fixed(FX_Add(init->x, d[0]), FX_Add(init->y, d[1]), init->z);
            f->RotateTo_Fixed(f->rotX, f->rotY, FX_Add(init->rotZ, d[2]));
            f->ScaleTo_Fixed(FX_Add(init->scaleX, d[3]), FX_Add(init->scaleY, d[4]), init->scaleZ);
        }
    }
    return cur.Ok();
}
