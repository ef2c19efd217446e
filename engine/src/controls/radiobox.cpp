// KESTRO_RadioBox: groups of radio boxes, each member listing the others.
#include "kestro/radiobox.h"

#include <algorithm>

#include "core/message.h"

KESTRO_RadioBox::KESTRO_RadioBox() {
    frameType = KESTRO_FRAMETYPE_RADIOBOX;
}

KESTRO_RadioBox::~KESTRO_RadioBox() {
    // Takes this box out of every peer's list, so no peer keeps a pointer to it.
    RemoveRelativeRadio(this);
}

void KESTRO_RadioBox::AddMsg_unity(KESTRO_MSG* msg) {
    // A click on this box while it is unchecked runs the checked transition and unchecks every
    // peer. The message then goes on to the base frame.
    if (msg && IsOwnClick(msg)) {
        if (check == 0) {
            RunCheckedTransition(true);
            for (KESTRO_RadioBox* peer : peers) peer->SetCheck(0);
        }
        check = 1;
    }
    KESTRO_BFRAME::AddMsg_unity(msg);
}

void KESTRO_RadioBox::SetCheck(int v) {
    // Setting the current value does nothing. This also ends the chain when peers that are already
    // unchecked are set to 0.
    if (v == check) return;
    if (v == 1) {
        RunCheckedTransition(true);
        for (KESTRO_RadioBox* peer : peers) peer->SetCheck(0);
        check = 1;
    } else {
        RunCheckedTransition(false);
        check = 0;
    }
}

// Merges the two groups: every member of each side gets every member of the other. For {A, B}
// joined with {C}, A and B gain C, and C gains A and B.
void KESTRO_RadioBox::SetRelativeRadio(KESTRO_RadioBox* other) {
    if (!other || other == this) return;
    if (std::find(peers.begin(), peers.end(), other) != peers.end()) return;
    // Both groups are taken whole before either changes.
    std::vector<KESTRO_RadioBox*> mine = peers, theirs = other->peers;
    mine.push_back(this);
    theirs.push_back(other);
    for (KESTRO_RadioBox* a : mine) a->peers.insert(a->peers.end(), theirs.begin(), theirs.end());
    for (KESTRO_RadioBox* b : theirs) b->peers.insert(b->peers.end(), mine.begin(), mine.end());
}

// Removes box from the lists of this box's group. The removed box's own list is left unchanged.
void KESTRO_RadioBox::RemoveRelativeRadio(KESTRO_RadioBox* box) {
    std::vector<KESTRO_RadioBox*> group = peers;
    group.push_back(this);
    for (KESTRO_RadioBox* member : group) {
        if (member == box) continue;
        auto it = std::find(member->peers.begin(), member->peers.end(), box);
        if (it != member->peers.end()) member->peers.erase(it);
    }
}

void KESTRO_RadioBox::GetRelativeRadio(std::vector<KESTRO_RadioBox*>& out) const {
    // Appends to out without clearing it.
    out.insert(out.end(), peers.begin(), peers.end());
}
