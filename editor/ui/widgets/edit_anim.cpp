/*
 * Plays animations by name on an owner frame, and holds small frame helpers. Each Play helper gets
 * its animation from FindOrCreate, Restart ends it and sets its timing, and the helper then sets
 * the end values and target before playing. The point and span helpers work in 16.16 fixed point,
 * where a pixel is 65536 units.
 */
#include "editor/ui/widgets/edit_anim.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>

#include "kestro/animation_kinds.h"
#include "kestro/bframe.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "kestro/graphics_items.h"

namespace {

// The owner's animation of that name as the kind, a new one made from the target when there
// is none, or null when the name belongs to another kind.
template <class Anim, class... Values>
Anim* FindOrCreate(const char* name, KESTRO_BFRAME* owner, KESTRO_FRAME* target, int easing, int ms,
                   Values... values) {
    if (!owner || !target || !name) return nullptr;
    // A found animation of another kind casts to null and is left untouched; one of this kind is
    // reused whatever target it was made with.
    if (KESTRO_ANIMATION* found = owner->GetAnimation(name)) return dynamic_cast<Anim*>(found);
    auto* anim = new Anim;
    anim->SetMoveType(easing, 1);
    // Started from wherever the target stands at each restart.
    anim->Init(target, values..., ms, owner);
    anim->SetIdname(name);
    // Kept by the owner under its name, so later calls with the same name find this one.
    owner->AddAnimation(anim);
    return anim;
}

void Restart(KESTRO_ANIMATION* anim, int ms, int waitMs, int finishDelete) {
    anim->End();
    anim->SetDuration(ms);
    anim->SetWaitTime(waitMs);
    anim->SetFinishDelete(finishDelete);
}

} // namespace

int Edit_PlayScaleAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs, float sx,
                       float sy, KESTRO_FRAME* target, int easing, int finishDelete) {
    auto* anim = FindOrCreate<KESTRO_SCALE_ANIM>(name, owner, target, easing, ms, sx, sy);
    if (!anim) return 0;
    Restart(anim, ms, waitMs, finishDelete);
    anim->SetTo(sx, sy, 1.0f);
    // Set on every play, because a reused animation may have been made for another target.
    anim->SetTarget(target);
    anim->Play();
    return 1;
}

KESTRO_RESIZE_ANIM* Edit_PlayResizeAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs,
                                        int w, int h, KESTRO_FRAME* target, int finishDelete) {
    // Resize always eases with the cubic curve, alpha with sine and move with back; only the scale
    // helper takes its easing from the caller.
    auto* anim = FindOrCreate<KESTRO_RESIZE_ANIM>(name, owner, target, EDIT_EASE_CUBIC, ms, w, h);
    if (!anim) return nullptr;
    Restart(anim, ms, waitMs, finishDelete);
    anim->SetTo(w, h);
    anim->SetTarget(target);
    anim->Play();
    return anim;
}

int Edit_PlayAlphaAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs, int alpha,
                       KESTRO_FRAME* target, int finishDelete) {
    auto* anim = FindOrCreate<KESTRO_ALPHA_ANIM>(name, owner, target, EDIT_EASE_SINE, ms, alpha);
    if (!anim) return 0;
    Restart(anim, ms, waitMs, finishDelete);
    anim->SetTo(alpha);
    anim->SetTarget(target);
    anim->Play();
    return 1;
}

int Edit_PlayMoveAnim(const char* name, KESTRO_BFRAME* owner, int ms, int waitMs, int x, int y,
                      KESTRO_FRAME* target, int finishDelete, int endMsg) {
    auto* anim = FindOrCreate<KESTRO_MOVE_ANIM>(name, owner, target, EDIT_EASE_BACK, ms, x, y);
    if (!anim) return 0;
    Restart(anim, ms, waitMs, finishDelete);
    anim->SetIsEndMsg(endMsg);
    anim->SetTo(x, y);
    anim->SetTarget(target);
    anim->Play();
    return 1;
}

void Edit_StopAnim(KESTRO_BFRAME* owner, const char* name, int jumpToEnd) {
    if (!owner || !name) return;
    KESTRO_ANIMATION* anim = owner->GetAnimation(name);
    if (!anim) return;
    // Puts the target at the end value first, so it does not stay where the stopped run left it.
    if (jumpToEnd) anim->SetTargetToEnd();
    anim->End();
}

void Edit_TransformPoint(double& x, double& y, KESTRO_FRAME* frame) {
    if (!frame) return;
    // To 16.16 fixed point: 1.5 becomes 98304; the cast truncates, so any part below 1/65536 is
    // lost.
    int64_t fx = static_cast<int64_t>(x * 65536.0);
    int64_t fy = static_cast<int64_t>(y * 65536.0);
    frame->worldMatrix.TransformPoint(fx, fy);
    x = static_cast<double>(fx) * (1.0 / 65536.0);
    y = static_cast<double>(fy) * (1.0 / 65536.0);
}

void Edit_CanvasSpan(KESTRO_FRAME* frame, int& top, int& bottom) {
    top = INT_MAX;
    bottom = INT_MIN;
    for (const VX_POINT_FIXED& p : frame->corners) {
        // Shifting by 16 keeps the whole pixel: a corner at 10.5 (688128) gives row 10.
        top = std::min(top, static_cast<int>(p.y >> 16));
        bottom = std::max(bottom, static_cast<int>(p.y >> 16));
    }
}

void Edit_SetScale9Skin(void* skin, KESTRO_FRAME* frame) {
    if (!skin || !frame) return;
    float w = 0, h = 0;
    frame->GetFrameSize(w, h);
    int sw = 0, sh = 0;
    KESTRO_GetGItemWH(skin, &sw, &sh);
    // The item is made at the skin's own size and then fixed to the frame; restoring the saved
    // size last stretches it through the nine cells.
    frame->SetFrameSize(static_cast<float>(sw), static_cast<float>(sh));
    KESTRO_FRAME_ITEM* item = frame->AddFrameItem(skin, nullptr, 0, 0, 0, 1, 1, 1);
    if (item) {
        VX_RECT_INT grid(15, 15, 20, 20);
        item->SetScale9Rect(&grid);
        item->SetUseScale9(1);
        VX_RECT_INT skinGrid(15, 15, 20, 20);
        KESTRO_GITEMCreateScale9(skin, &skinGrid);
        item->SetFixToFrame(1);
        item->ReFixToFrameSize();
    }
    frame->SetFrameSize(w, h);
}

int Edit_FrameNameIs(KESTRO_FRAME* frame, const char* name) {
    if (!frame || !name) return 0;
    // Bounded by the name array, so a name that fills it without a terminator still compares.
    return std::strncmp(frame->idName, name, sizeof(frame->idName)) == 0 ? 1 : 0;
}

int Edit_StrEqual(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0 ? 1 : 0;
}

float Edit_ReadFloat(KESTRO_EditBox* box) {
    if (!box) return 0;
    // The box's text is taken over and freed with delete[].
    std::unique_ptr<char[]> text(box->GetMultiText());
    if (!text || !text[0]) return 0;
    // The user's locale may write a decimal comma; the panels always use a point.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return strtof_l(text.get(), nullptr, cLocale);
}
