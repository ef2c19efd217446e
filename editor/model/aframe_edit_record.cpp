// QVXUI_AFRAME_EDIT records: the target record of an action stream and the animation-object
// record of work files and animation sets.
#include <cstring>
#include <string>

#include "base/fixed.h"
#include "core/form.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/edit_names.h"

namespace {

// A 16.16 fixed value as a float: 98304 (0x18000) gives 1.5.
float Units(int64_t v) {
    return static_cast<float>(v) / 65536.0f;
}

// The three values go out as floats in the order given, so callers pass X, Y, Z.
void AppendUnits3(int64_t a, int64_t b, int64_t c, KESTRO_MEMBUF* buf) {
    KESTRO_AppendF32(Units(a), buf);
    KESTRO_AppendF32(Units(b), buf);
    KESTRO_AppendF32(Units(c), buf);
}

// Multipliers alpha, red, green, blue, then offsets alpha, red, green, blue.
void ColourTerms(const KESTRO_FRAME* f, int64_t out[8]) {
    // The frame's cxform holds each channel's multiplier and offset side by side: channel 1 (red)
    // takes cxform[2] into out[1] and cxform[3] into out[5].
    for (int i = 0; i < 4; i++) {
        out[i] = f->cxform[2 * i];
        out[4 + i] = f->cxform[2 * i + 1];
    }
}

// The name without any "_IMA_<source>" that an import appended; a suffix that was cut short at
// the end of the field goes too.
std::string StripImportSuffix(const char* name, const char* source) {
    // Every whole "_IMA_<source>" is cut, wherever it stands: "boxai_IMA_f1" with source "f1"
    // gives "boxai".
    std::string s = name;
    std::string mark = std::string("_IMA_") + source;
    for (size_t at; (at = s.find(mark)) != std::string::npos;) s.erase(at, mark.size());
    // Only a name that fills the field can end in a cut-short mark. Its last "_IMA_" goes with the
    // rest of the name when that tail is a prefix of the mark: a tail "_IMA_f" against the mark
    // "_IMA_f1" matches and is erased.
    if (s.size() == EDIT_NAME_FIELD - 1) {
        size_t at = s.rfind("_IMA_");
        if (at != std::string::npos && mark.compare(0, s.size() - at, s, at) == 0) s.erase(at);
    }
    return s;
}

} // namespace

// The frame whose animation this is, or the object itself when it has no parent. The record's size
// field is written as 0 and patched at the end. The skip flags go out as move, scale, rotate,
// alpha, which is not the order of the members.
void QVXUI_AFRAME_EDIT::WriteRuntime(KESTRO_MEMBUF* s, KESTRO_BFRAME_EDIT*) {
    KESTRO_FRAME* f = parent ? static_cast<KESTRO_FRAME*>(parent) : this;
    KESTRO_AppendI32(reuse, s);
    KESTRO_AppendName(idName, s);
    KESTRO_AppendName(f->idName, s);
    uint32_t sizeAt = s->used;
    KESTRO_AppendI32(0, s);
    for (int32_t v : {fromTo, wait, duration, skipMove, skipScale, skipRotate, skipAlpha})
        KESTRO_AppendI32(v, s);
    for (int16_t r : reserved) KESTRO_AppendI16(r, s);

    // Each part's tag is written even when the part is skipped; only its body and its curve are
    // left out.
    KESTRO_AppendI32(0, s); // move
    if (!skipMove) {
        bool changed = f->x != x || f->y != y || f->z != z;
        // With fromTo, a changed flag comes first. When the frame already stands at the object's
        // values, neither the start nor the target is written, only the type and ease.
        if (fromTo) {
            KESTRO_AppendI32(changed, s);
            if (changed) AppendUnits3(f->x, f->y, f->z, s);
        }
        if (!fromTo || changed) AppendUnits3(x, y, z, s);
        KESTRO_AppendI32(type[EDIT_PART_MOVE], s);
        KESTRO_AppendI32(ease[EDIT_PART_MOVE], s);
    }
    KESTRO_AppendI32(1, s); // rotate
    if (!skipRotate) {
        // Any axis that differs counts as a change. Values go out as X, Y, Z even though Z is
        // compared first.
        bool changed = f->rotZ != rotZ || f->rotX != rotX || f->rotY != rotY;
        if (fromTo) {
            KESTRO_AppendI32(changed, s);
            if (changed) AppendUnits3(f->rotX, f->rotY, f->rotZ, s);
        }
        if (!fromTo || changed) {
            KESTRO_AppendI32(rotateOriginSet, s);
            if (rotateOriginSet) {
                KESTRO_AppendI32(rotateOriginX, s);
                KESTRO_AppendI32(rotateOriginY, s);
            }
            AppendUnits3(rotX, rotY, rotZ, s);
        }
        KESTRO_AppendI32(type[EDIT_PART_ROTATE], s);
        KESTRO_AppendI32(ease[EDIT_PART_ROTATE], s);
    }
    KESTRO_AppendI32(2, s); // scale
    if (!skipScale) {
        // Scale counts as changed only when X or Y differs.
        bool changed = f->scaleX != scaleX || f->scaleY != scaleY;
        if (fromTo) {
            KESTRO_AppendI32(changed, s);
            if (changed) AppendUnits3(f->scaleX, f->scaleY, f->scaleZ, s);
        }
        if (!fromTo || changed) {
            KESTRO_AppendI32(scaleOriginSet, s);
            if (scaleOriginSet) {
                KESTRO_AppendI32(scaleOriginX, s);
                KESTRO_AppendI32(scaleOriginY, s);
            }
            AppendUnits3(scaleX, scaleY, scaleZ, s);
        }
        KESTRO_AppendI32(type[EDIT_PART_SCALE], s);
        KESTRO_AppendI32(ease[EDIT_PART_SCALE], s);
    }
    KESTRO_AppendI32(5, s); // alpha
    if (!skipAlpha) {
        // from holds the animated frame's colour terms and to holds the object's. colour is set
        // when any term other than the alpha multiplier differs; changed is set when any term at
        // all differs.
        int64_t from[8], to[8];
        ColourTerms(f, from);
        ColourTerms(this, to);
        if (fromTo) {
            bool colour = false;
            for (int i = 1; i < 8; i++) colour = colour || from[i] != to[i];
            bool changed = colour || from[0] != to[0];
            KESTRO_AppendI32(colour, s);
            KESTRO_AppendI32(changed, s);
            // With a colour change, all eight terms go out as from/to pairs. When only the alpha
            // multiplier differs, just that pair goes out.
            if (changed && colour) {
                for (int i = 0; i < 8; i++) {
                    KESTRO_AppendI64(from[i], s);
                    KESTRO_AppendI64(to[i], s);
                }
            } else if (changed) {
                KESTRO_AppendI64(from[0], s);
                KESTRO_AppendI64(to[0], s);
            }
        } else {
            for (int64_t v : to) KESTRO_AppendI64(v, s);
        }
        KESTRO_AppendI32(type[EDIT_PART_ALPHA], s);
        KESTRO_AppendI32(ease[EDIT_PART_ALPHA], s);
    }
    // -1 ends the part list. The patched size counts the bytes after the size field itself.
    KESTRO_AppendI32(-1, s);
    KESTRO_PatchI32(s, sizeAt, static_cast<int32_t>(s->used - sizeAt - 4));
}

void QVXUI_AFRAME_EDIT::SaveRecord(KESTRO_MEMBUF* s, KESTRO_BFRAME*, KESTRO_FRAME_EDIT* source) {
    // The frame record is written from the members, so they are made relative to the source for
    // the write and put back from this copy afterwards.
    const int64_t kept[9] = {x, y, z, rotZ, rotY, rotX, scaleX, scaleY, scaleZ};
    if (source) {
        x = FX_Sub(x, source->x);
        y = FX_Sub(y, source->y);
        z = FX_Sub(z, source->z);
        rotZ = FX_Sub(rotZ, source->rotZ);
        rotY = FX_Sub(rotY, source->rotY);
        rotX = FX_Sub(rotX, source->rotX);
        // A source scale of 0 has no quotient: that axis keeps the object's own scale.
        auto quotient = [](int64_t own, int64_t src) {
            // FX_Mul by FX_ONE before the division keeps the quotient in fixed units.
            return src ? FX_Div(FX_Mul(own, FX_ONE), src) : own;
        };
        scaleX = quotient(scaleX, source->scaleX);
        scaleY = quotient(scaleY, source->scaleY);
        scaleZ = quotient(scaleZ, source->scaleZ);
    }
    KESTRO_WriteFrameRecord(this, s, 1);
    if (source) {
        // The short name is written only with a source, which matches LoadRecord, which reads it
        // only with a target.
        KESTRO_AppendName(StripImportSuffix(idName, source->idName).c_str(), s);
        x = kept[0];
        y = kept[1];
        z = kept[2];
        rotZ = kept[3];
        rotY = kept[4];
        rotX = kept[5];
        scaleX = kept[6];
        scaleY = kept[7];
        scaleZ = kept[8];
    }
    // These fields are read back in this same order by LoadRecord.
    for (int32_t v : {fromTo, reuse, wait, skipMove, skipScale, skipRotate, skipAlpha})
        KESTRO_AppendI32(v, s);
    for (int16_t r : reserved) KESTRO_AppendI16(r, s);
    for (int32_t v : {scaleOriginSet, rotateOriginSet, scaleOriginX, scaleOriginY, rotateOriginX,
                      rotateOriginY, duration})
        KESTRO_AppendI32(v, s);
    for (int32_t v : type) KESTRO_AppendI32(v, s);
    for (int32_t v : ease) KESTRO_AppendI32(v, s);
}

bool QVXUI_AFRAME_EDIT::LoadRecord(KESTRO_CURSOR& cur, KESTRO_BFRAME* owner,
                                   KESTRO_FRAME_EDIT* target) {
    // Any stored offsets are applied only after the whole frame record has read.
    if (!KESTRO_ReadFrameRecord(this, cur, owner, 1)) return false;
    if (target) {
        x = FX_Add(x, target->x);
        y = FX_Add(y, target->y);
        z = FX_Add(z, target->z);
        rotZ = FX_Add(rotZ, target->rotZ);
        rotY = FX_Add(rotY, target->rotY);
        rotX = FX_Add(rotX, target->rotX);
        // Scales were stored as quotients of the source, so here they are multiplied back by the
        // target's scale.
        scaleX = FX_MulShr(scaleX, target->scaleX);
        scaleY = FX_MulShr(scaleY, target->scaleY);
        scaleZ = FX_MulShr(scaleZ, target->scaleZ);
        // The differences are from the frame's position, the point its origin lands on: the
        // object takes the target's origin as it is, so that it stands as far from the target
        // as it stood from the source.
        oriX = target->oriX;
        oriY = target->oriY;
        oriZ = target->oriZ;
        // The buffer holds one more byte than the 32 that Edit_JoinName fills, room for a full
        // field and its terminator.
        char name[33];
        cur.Name(name, sizeof(name));
        char fixed[32];
        Edit_JoinName(fixed, name, "");
        SetIdname(fixed);
    }
    fromTo = cur.I32();
    reuse = cur.I32();
    wait = cur.I32();
    skipMove = cur.I32();
    skipScale = cur.I32();
    skipRotate = cur.I32();
    skipAlpha = cur.I32();
    // Reserved bytes are passed over and always read back as zero.
    cur.Skip(sizeof(reserved));
    for (int16_t& r : reserved) r = 0;
    scaleOriginSet = cur.I32();
    rotateOriginSet = cur.I32();
    scaleOriginX = cur.I32();
    scaleOriginY = cur.I32();
    rotateOriginX = cur.I32();
    rotateOriginY = cur.I32();
    duration = cur.I32();
    for (int32_t& v : type) v = cur.I32();
    for (int32_t& v : ease) v = cur.I32();
    // The tail reads are checked once: a short record fails here, after the fields were assigned.
    if (!cur.Ok()) return false;
    if (target) {
        // With a target, the object mirrors the target's control. Without one, it has no control
        // and mirror=1 is resolved on its own.
        target->ResolveMirror();
        SetControl(target->control, 1);
    } else {
        control = nullptr;
        mirror = 1;
        ResolveMirror();
    }
    dragMode = 0;
    SetIsTransform(1);
    return true;
}

void KESTRO_FRAME_EDIT::SaveAnimationObjects(KESTRO_MEMBUF* s, KESTRO_FRAME_EDIT* source) {
    // The count and the loop below use the same cast to pick out animation objects, so the count
    // matches the records that follow.
    KESTRO_AppendI32(AnimationObjectCount(), s);
    for (int i = 0; i < children.used; i++)
        if (auto* a = dynamic_cast<QVXUI_AFRAME_EDIT*>(GetChildByIndex(i)))
            a->SaveRecord(s, resourceOwner, source);
}

bool KESTRO_FRAME_EDIT::LoadAnimationObjects(KESTRO_CURSOR& cur, KESTRO_FRAME_EDIT* target,
                                             const char* suffix) {
    // Every child is removed first, not only animation objects.
    children.DeleteAllSprite();
    int32_t count = cur.Count(1);
    if (count < 0) return false;
    for (int32_t i = 0; i < count; i++) {
        auto* a = new QVXUI_AFRAME_EDIT;
        a->resourceOwner = resourceOwner;
        a->Init(this, surface, 0);
        // On failure, only the object being read is deleted. Objects read before it stay among the
        // children.
        if (!a->LoadRecord(cur, resourceOwner, target)) {
            delete a;
            return false;
        }
        if (suffix && *suffix) {
            char base[32];
            // The loaded name is copied out first, because SetIdname replaces idName with the free
            // name built from it and the suffix.
            std::memcpy(base, a->idName, sizeof(base));
            char name[32];
            Edit_FreeName(name, base, suffix, -1,
                          [this](const char* n) { return GetChildFrame(n) != nullptr; });
            a->SetIdname(name);
        }
        auto* sp = new KESTRO_FRAMESP(a);
        sp->loaded = 0;
        children.AddSprite(100, sp);
    }
    SetIsTransform(1);
    return true;
}
