/*
 * Keeps a skin's pictures and rectangles in step. Graphics live in a sprite list that collapses on
 * delete, and both AddGraphic and DeleteGraphic end with Renumber, which moves each rectangle's
 * graphic number and each wrapper's index to the wrapper's current place. AddRect fits a new
 * rectangle to the picture it names. Rectangle sizes are taken in 64 bits, so that edges read from
 * a file cannot overflow.
 */
#include "editor/model/skin_edit.h"

#include <algorithm>
#include <cstdint>

#include "core/sprite_wrappers.h"
#include "editor/model/gitem_edit.h"
#include "platform/codepage.h"
#include "render/gitem.h"

namespace {

// A reversed pair gives a negative span. A span beyond int is pinned to the limit: from INT32_MIN
// to INT32_MAX gives INT32_MAX, not a wrapped value.
int Span(int32_t from, int32_t to) {
    return static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(to) - from, INT32_MIN, INT32_MAX));
}

} // namespace

int SkinRectWidth(const SKINRECT& r) {
    return Span(r.left, r.right);
}

int SkinRectHeight(const SKINRECT& r) {
    return Span(r.top, r.bottom);
}

void SKINEDIT::AddGraphic(QVX_GITEM_EDIT* item) {
    graphics.AddSprite(100, new QVX_Graphics_ItemSP(item));
    Renumber();
}

// An n outside the list changes nothing.
void SKINEDIT::DeleteGraphic(int n) {
    if (n < 0 || n >= graphics.used) return;
    graphics.DeleteSprite_Collapse(n);
    // Example: with three graphics, deleting graphic 1 moves the wrapper that had index 2 to place
    // 1. A rectangle on graphic 2 then becomes 1.
    Renumber();
}

QVX_GITEM_EDIT* SKINEDIT::GraphicAt(int n) const {
    auto* sp = static_cast<QVX_Graphics_ItemSP*>(graphics.GetSprite(n));
    return sp ? dynamic_cast<QVX_GITEM_EDIT*>(sp->item) : nullptr;
}

void SKINEDIT::AddRect(const char* rectName, int top, int bottom, int left, int right,
                       int graphic) {
    SKINRECT r;
    CP_CopyName(r.name, SKIN_NAME_FIELD, rectName);
    r.top = top;
    r.bottom = bottom;
    r.left = left;
    r.right = right;
    r.graphic = graphic;
    // A graphic number outside the list or on an empty entry gives null, and the rectangle is kept
    // as given.
    QVX_GITEM_EDIT* w = GraphicAt(graphic);
    // A wrapper without a picture has nothing to fit the rectangle to: it is kept as given.
    QVX_Graphics_Item* shown = w ? w->GetShownItem() : nullptr;
    // A SWF drawing sets the bottom and right edges to its full size, whatever was passed; top and
    // left stay as given.
    if (shown && shown->type == QVX_GITEM_TYPE_SWF) {
        r.bottom = shown->GetHeight();
        r.right = shown->GetWidth();
    } else if (shown) {
        // Any other picture can only lower the edges, never raise them.
        r.bottom = std::min(r.bottom, shown->GetHeight());
        r.right = std::min(r.right, shown->GetWidth());
    }
    rects.push_back(r);
}

void SKINEDIT::DeleteRect(int n) {
    if (n < 0 || n >= static_cast<int>(rects.size())) return;
    rects.erase(rects.begin() + n);
}

int SKINEDIT::DeleteRectOfGraphic(int index) {
    // Only the first match is removed; other rectangles on the same graphic stay.
    for (size_t i = 0; i < rects.size(); i++) {
        if (rects[i].graphic == index) {
            rects.erase(rects.begin() + static_cast<long>(i));
            return 1;
        }
    }
    return 0;
}

void SKINEDIT::Renumber() {
    // Every rectangle is matched against the indices as they were before this pass, so a
    // rectangle moved to a new index is never taken again by a later graphic.
    std::vector<int> before(static_cast<size_t>(graphics.used), -1);
    for (int i = 0; i < graphics.used; i++)
        if (QVX_GITEM_EDIT* w = GraphicAt(i)) before[static_cast<size_t>(i)] = w->index;
    for (SKINRECT& r : rects) {
        for (int i = 0; i < graphics.used; i++) {
            // The GraphicAt test matters because an empty entry keeps -1 in before. Without it, a
            // rectangle whose graphic is -1 would match that entry.
            if (GraphicAt(i) && before[static_cast<size_t>(i)] == r.graphic) {
                r.graphic = i;
                break;
            }
        }
    }
    // Empty entries get no index. The wrappers now hold their places, and the next pass reads
    // these as its before values.
    for (int i = 0; i < graphics.used; i++)
        if (QVX_GITEM_EDIT* w = GraphicAt(i)) w->index = i;
}
