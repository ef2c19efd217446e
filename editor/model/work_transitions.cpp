// The transition block at the end of a whole work form.
#include "editor/model/work_transitions.h"

#include <cstdint>
#include <cstring>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/form.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_blocks.h"
#include "kestro/transity.h"

namespace {

// The block opens with this mark through Edit_WriteMarkedBlock, and the reader hands the same mark
// to Edit_ReadMarkedBlock.
constexpr char kMark[EDIT_BLOCK_MARK] = {'K', 'X', 'T', 'R', 'A', 'N', 'S', '1'};
// A transition's name is an animation's: up to 71 bytes and a terminator.
constexpr size_t kTransitionName = 72;
// State and part names take this fixed width in the file whatever their length.
constexpr size_t kName = 32;
// Smallest sizes of the entries, so that a count can be checked against what is left.
constexpr size_t kMinForm = 8;
// A transition is at least its name and its state count: 72 + 4 = 76 bytes.
constexpr size_t kMinTransition = kTransitionName + 4;
constexpr size_t kMinState = kName + 4;
// A part has no variable size: its name plus top, bottom, left, right, alpha and angle, 32 + 24 =
// 56 bytes, so ReadState can bound its count exactly.
constexpr size_t kPart = kName + 6 * 4;
// Four i32s: form, page, transition, duration.
constexpr size_t kDuration = 16;

// A page transition's duration, named by the place of its form body in bodies, the page number and
// the transition's index in that page's list.
struct PageDuration {
    int32_t form, page, transition, duration;
};

// Walks forms, pages and transitions in that nesting, so entries come in ascending order;
// transitions with duration 0 are left out, and a page that is null is passed by.
std::vector<PageDuration> Durations(const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    std::vector<PageDuration> list;
    for (size_t f = 0; f < bodies.size(); f++)
        for (int p = 0; p < bodies[f]->GetSubfunCount(); p++) {
            CBFRAME_EDIT_SUBFUN* page = bodies[f]->GetSubfun(p);
            for (size_t t = 0; page && t < page->transitions.size(); t++)
                if (int32_t ms = page->transitions[t].duration)
                    list.push_back({static_cast<int32_t>(f), p, static_cast<int32_t>(t), ms});
        }
    return list;
}

// Parts are gathered first so that the count written matches the parts that follow; empty slots
// are skipped.
void WriteState(CMgrSprite* state, KESTRO_MEMBUF* buf) {
    std::vector<KESTRO_TRANSITY_PART*> parts;
    for (int i = 0; i < state->list.used; i++)
        if (KESTRO_TRANSITY_PART* part = state->GetPart(i)) parts.push_back(part);
    KESTRO_AppendBytes(state->name, kName, buf);
    KESTRO_AppendI32(static_cast<int32_t>(parts.size()), buf);
    for (KESTRO_TRANSITY_PART* part : parts) {
        KESTRO_AppendBytes(part->name, kName, buf);
        for (int32_t v : {part->top, part->bottom, part->left, part->right})
            KESTRO_AppendI32(v, buf);
        KESTRO_AppendF32(part->alpha, buf);
        KESTRO_AppendI32(part->angle, buf);
    }
}

void WriteTransition(KESTRO_TRANSITY_ANIM* t, KESTRO_MEMBUF* buf) {
    std::vector<CMgrSprite*> states;
    for (int i = 0; i < t->states.used; i++)
        if (CMgrSprite* s = t->GetState(i)) states.push_back(s);
    // The field is zeroed and at most 71 bytes are copied, so it always ends terminated: a held
    // name of 80 bytes is cut to 71.
    char name[kTransitionName] = {};
    const char* held = t->GetidnamePointer();
    std::memcpy(name, held, strnlen(held, kTransitionName - 1));
    KESTRO_AppendBytes(name, kTransitionName, buf);
    KESTRO_AppendI32(static_cast<int32_t>(states.size()), buf);
    for (CMgrSprite* s : states) WriteState(s, buf);
}

// Only forms that hold transitions are listed, by ascending index, which is the order ReadForms
// demands.
void WriteForms(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf) {
    std::vector<int32_t> holding;
    for (size_t f = 0; f < bodies.size(); f++)
        if (!Edit_FormTransitions(bodies[f]).empty()) holding.push_back(static_cast<int32_t>(f));
    KESTRO_AppendI32(static_cast<int32_t>(holding.size()), buf);
    for (int32_t f : holding) {
        std::vector<KESTRO_TRANSITY_ANIM*> list = Edit_FormTransitions(bodies[f]);
        KESTRO_AppendI32(f, buf);
        KESTRO_AppendI32(static_cast<int32_t>(list.size()), buf);
        for (KESTRO_TRANSITY_ANIM* t : list) WriteTransition(t, buf);
    }
}

// The state is committed before the cursor is checked, so a state cut short still joins the
// animation while false goes up to the caller.
bool ReadState(KESTRO_CURSOR& cur, KESTRO_TRANSITY_ANIM* t) {
    // Names stay terminated in their fields, as the dialogs that show them expect.
    CMgrSprite* state = t->BeginState("");
    cur.Name(state->name, sizeof(state->name), kName);
    int32_t count = cur.Count(kPart);
    for (int32_t i = 0; i < count; i++) {
        // Each part joins the state's list before its fields are read, so the list holds it even
        // when the read fails.
        auto* part = new KESTRO_TRANSITY_PART;
        state->list.AddSprite(100, part);
        cur.Name(part->name, sizeof(part->name), kName);
        part->top = cur.I32();
        part->bottom = cur.I32();
        part->left = cur.I32();
        part->right = cur.I32();
        part->alpha = cur.F32();
        part->angle = cur.I32();
    }
    t->CommitState();
    return cur.Ok();
}

bool ReadTransition(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form) {
    // One byte beyond the field keeps a full 72-byte name terminated.
    char name[kTransitionName + 1] = {};
    cur.Name(name, sizeof(name), kTransitionName);
    int32_t count = cur.Count(kMinState);
    if (!cur.Ok()) return false;
    auto* t = new KESTRO_TRANSITY_ANIM(form);
    t->SetIdname(name);
    // The animation joins the form before its states are read, so a later failure leaves it owned
    // by the form.
    form->AddAnimation(t);
    for (int32_t i = 0; i < count; i++)
        if (!ReadState(cur, t)) return false;
    return true;
}

bool ReadForms(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    int32_t count = cur.Count(kMinForm);
    // Starting at -1 lets form 0 come first; indices 0 then 2 read, while 2 then 2, or 3 then 1,
    // fail.
    int32_t last = -1;
    for (int32_t i = 0; i < count; i++) {
        int32_t f = cur.I32();
        int32_t transitions = cur.Count(kMinTransition);
        // Each form once, in file order.
        if (!cur.Ok() || f <= last || f >= static_cast<int32_t>(bodies.size())) return false;
        last = f;
        for (int32_t k = 0; k < transitions; k++)
            if (!ReadTransition(cur, bodies[f])) return false;
    }
    return cur.Ok();
}

bool ReadDurations(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    int32_t count = cur.Count(kDuration);
    for (int32_t i = 0; i < count; i++) {
        PageDuration d{cur.I32(), cur.I32(), cur.I32(), cur.I32()};
        if (!cur.Ok() || d.form < 0 || d.form >= static_cast<int32_t>(bodies.size())) return false;
        CBFRAME_EDIT_SUBFUN* page = bodies[d.form]->GetSubfun(d.page);
        // The transition must lie within the page's list as the form body read it; the duration
        // then replaces the 0 that LoadWork left there.
        if (!page || d.transition < 0 ||
            d.transition >= static_cast<int32_t>(page->transitions.size()))
            return false;
        page->transitions[d.transition].duration = d.duration;
    }
    return cur.Ok();
}

} // namespace

// Only transition animations, in the order of the form's list; a null form gives an empty list.
std::vector<KESTRO_TRANSITY_ANIM*> Edit_FormTransitions(KESTRO_BFRAME* form) {
    std::vector<KESTRO_TRANSITY_ANIM*> list;
    for (int i = 0; form && i < form->animations.used; i++) {
        auto* sp = dynamic_cast<KESTRO_ANIMATIONSP*>(form->animations.GetSprite(i));
        if (auto* t = sp ? dynamic_cast<KESTRO_TRANSITY_ANIM*>(sp->animation) : nullptr)
            list.push_back(t);
    }
    return list;
}

void Edit_WriteTransitionBlock(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf) {
    const std::vector<PageDuration> durations = Durations(bodies);
    // The block is written only when some duration is non-zero or some form holds a transition.
    bool held = !durations.empty();
    for (size_t f = 0; !held && f < bodies.size(); f++)
        held = !Edit_FormTransitions(bodies[f]).empty();
    if (!held) return;
    Edit_WriteMarkedBlock(kMark, buf, [&](KESTRO_MEMBUF* out) {
        WriteForms(bodies, out);
        KESTRO_AppendI32(static_cast<int32_t>(durations.size()), out);
        for (const PageDuration& d : durations)
            for (int32_t v : {d.form, d.page, d.transition, d.duration}) KESTRO_AppendI32(v, out);
    });
}

bool Edit_ReadTransitionBlock(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    // Both parts read from the block's own cursor in write order: the forms' transitions first,
    // then the durations.
    return Edit_ReadMarkedBlock(cur, kMark, [&](KESTRO_CURSOR& block) {
        return ReadForms(block, bodies) && ReadDurations(block, bodies);
    });
}
