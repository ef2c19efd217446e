// KESTRO_RadioBox: the radio box (frame type 6), a check box in a group.
//
// Each radio box lists every other member of its group (never itself). Checking one member,
// by a click or SetCheck(1), unchecks every peer, so a group driven that way has at most one
// checked member. A destroyed radio box leaves its group.
#pragma once

#include <vector>

#include "kestro/checkbox.h"

class KESTRO_API KESTRO_RadioBox : public KESTRO_CheckBox {
public:
    std::vector<KESTRO_RadioBox*> peers; // not owned

    KESTRO_RadioBox();
    ~KESTRO_RadioBox() override;

    // A click on an unchecked box checks it and unchecks its peers; on a checked one it changes
    // nothing visible.
    void AddMsg_unity(KESTRO_MSG* msg) override;
    // 1 checks this box and unchecks every peer; any other value unchecks it.
    void SetCheck(int v) override;

    // Joins this box's group and the other's; nothing for this box itself or a peer.
    void SetRelativeRadio(KESTRO_RadioBox* other);
    // Takes box out of the peer lists of this box's group; box's own list stays as it is.
    void RemoveRelativeRadio(KESTRO_RadioBox* box);
    // Appends the peers to out.
    void GetRelativeRadio(std::vector<KESTRO_RadioBox*>& out) const;
};
