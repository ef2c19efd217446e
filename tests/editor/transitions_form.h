// Transitions of forms for the file tests: transitions with states built as the transition
// dialog builds them, and a text of every transition, state and part of a form and of the child
// forms in its pages, with every page transition's duration, to compare a form before a save with
// the form reopened.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/model/bframe_edit.h"
#include "editor/model/work_transitions.h"
#include "kestro/transity.h"

namespace edtrans {

struct Part {
    const char* frame;
    int32_t top, bottom, left, right;
    float alpha;
    int32_t angle;
};

inline KESTRO_TRANSITY_ANIM* AddTransition(KESTRO_BFRAME_EDIT* form, const char* name) {
    auto* t = new KESTRO_TRANSITY_ANIM(form);
    t->SetIdname(name);
    form->AddAnimation(t);
    return t;
}

inline void AddState(KESTRO_TRANSITY_ANIM* t, const char* name, const std::vector<Part>& parts) {
    CMgrSprite* state = t->BeginState(name);
    for (const Part& p : parts) {
        auto* part = new KESTRO_TRANSITY_PART;
        part->SetName(p.frame);
        part->top = p.top;
        part->bottom = p.bottom;
        part->left = p.left;
        part->right = p.right;
        part->alpha = p.alpha;
        part->angle = p.angle;
        state->list.AddSprite(100, part);
    }
    t->CommitState();
}

// A page's transition to a state, with a duration.
inline void AddPageTransition(CBFRAME_EDIT_SUBFUN* page, const char* name, const char* to,
                              int32_t ms) {
    ANIM_TRANSITYINFO info;
    std::strncpy(info.name, name, sizeof(info.name) - 1);
    std::strncpy(info.toState, to, sizeof(info.toState) - 1);
    info.duration = ms;
    page->transitions.push_back(info);
}

inline std::string Field(const char* name, size_t size = 32) {
    return std::string(name, strnlen(name, size));
}

// The frame names of the parts of the form's transition states, in order.
inline std::vector<std::string> PartNames(KESTRO_BFRAME_EDIT* form) {
    std::vector<std::string> names;
    for (KESTRO_TRANSITY_ANIM* t : Edit_FormTransitions(form))
        for (int k = 0; k < t->states.used; k++)
            if (CMgrSprite* s = t->GetState(k))
                for (int i = 0; i < s->list.used; i++)
                    if (KESTRO_TRANSITY_PART* p = s->GetPart(i)) names.push_back(Field(p->name));
    return names;
}

inline void DescribeState(CMgrSprite* s, std::ostream& out) {
    out << "    state " << Field(s->name) << ":";
    for (int i = 0; i < s->list.used; i++)
        if (KESTRO_TRANSITY_PART* p = s->GetPart(i))
            out << " " << Field(p->name) << " " << p->top << "," << p->bottom << "," << p->left
                << "," << p->right << " a" << p->alpha << " r" << p->angle << ";";
    out << "\n";
}

inline void Describe(KESTRO_BFRAME_EDIT* form, std::ostream& out) {
    out << "form " << Field(form->idName) << "\n";
    for (KESTRO_TRANSITY_ANIM* t : Edit_FormTransitions(form)) {
        out << "  transition " << t->GetidnamePointer() << "\n";
        for (int k = 0; k < t->states.used; k++)
            if (CMgrSprite* s = t->GetState(k)) DescribeState(s, out);
    }
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (const ANIM_TRANSITYINFO& t : page->transitions)
            out << "  page " << p << " starts " << Field(t.name) << " to " << Field(t.toState)
                << " in " << t.duration << " ms\n";
        for (int c = 0; c < page->children.used; c++)
            if (auto* child = dynamic_cast<KESTRO_BFRAME_EDIT*>(Edit_FrameAt(page, c)))
                Describe(child, out);
    }
}

inline std::string Describe(KESTRO_BFRAME_EDIT* form) {
    std::ostringstream out;
    if (form) Describe(form, out);
    return out.str();
}

} // namespace edtrans
