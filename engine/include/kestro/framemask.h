// KESTRO_FRAMEMASK: a frame (type 9) that draws nothing visible of its own. While its parent
// prepares drawing it writes a clip mask into the surface's mask buffer and makes the next
// mask-count siblings draw through it. The mask is, by the frame's mask kind, its rectangle (1),
// the shape of its frame items (2) or a polygon of points in frame pixels (3); any other kind
// writes no mask.
#pragma once

#include <vector>

#include "kestro/frame.h"

struct KESTRO_MASKPOINT {
    double x = 0;
    double y = 0;
};

class KESTRO_API KESTRO_FRAMEMASK : public KESTRO_FRAME {
public:
    // How many following siblings draw through the mask; 0 (or less) leaves the frame inert.
    int maskCount = 0;
    std::vector<KESTRO_MASKPOINT> maskPoints; // frame pixels

    KESTRO_FRAMEMASK();
    ~KESTRO_FRAMEMASK() override;

    void ChildPrepareDraw(int force) override;

    void AddMaskPt(double px, double py);
    void ClearMaskPt();
};
