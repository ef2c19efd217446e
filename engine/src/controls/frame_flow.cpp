// KESTRO_FrameFlow: the key window, the items at either end and their placement on the lines.
#include "kestro/frame_flow.h"

#include <algorithm>
#include <cstdio>

#include "base/fixed.h"
#include "core/sprite_wrappers.h"

// KESTRO_FlowItem::KESTRO_FlowItem() = default;
KESTRO_FlowItem::KESTRO_FlowItem() = default;

// The flow owns every line passed to AddPrjLine_Pos and AddPrjLine_Angle, and they are freed here.
KESTRO_FrameFlow::~KESTRO_FrameFlow() {
    ClearPrjLine();
}

// Each value is converted from units to 16.16 fixed point, which is the scale FlowKey and the
// window tests use.
void KESTRO_FrameFlow::SetFlowInfo(float spacingUnits, float minimum, float maximum) {
    spacing = FX_FromUnits(spacingUnits);
    windowMin = FX_FromUnits(minimum);
    windowMax = FX_FromUnits(maximum);
}

void KESTRO_FrameFlow::SetFlowItemWH(int w, int h) {
    itemWidth = w;
    itemHeight = h;
}

void KESTRO_FrameFlow::SetIsFlowUpdate(short position, short angle) {
    usePosition = position;
    useAngle = angle;
}

// A null line is dropped. Otherwise the keys of its first and last node are recorded (an empty
// line keeps the ones it had) and the flow takes ownership of the line.
static void TakeLine(std::vector<KESTRO_FL_PrjLine*>& lines, KESTRO_FL_PrjLine* line) {
    if (!line) return;
    if (!line->nodes.empty()) {
        line->firstKey = line->nodes.front().key;
        line->lastKey = line->nodes.back().key;
    }
    lines.push_back(line);
}

void KESTRO_FrameFlow::AddPrjLine_Pos(KESTRO_FL_PrjLine* line) {
    TakeLine(positionLines, line);
}

void KESTRO_FrameFlow::AddPrjLine_Angle(KESTRO_FL_PrjLine* line) {
    TakeLine(angleLines, line);
}

void KESTRO_FrameFlow::ClearPrjLine() {
    for (KESTRO_FL_PrjLine* line : positionLines) delete line;
    for (KESTRO_FL_PrjLine* line : angleLines) delete line;
    positionLines.clear();
    angleLines.clear();
}

// With a null item, one is made here and deleted again if it cannot be added; a caller's item is
// never deleted. Only where 0 (front) and 1 (back) add the item as a child and list it; any other
// value just names it and sets its origin and index.
KESTRO_FlowItem* KESTRO_FrameFlow::AddFlowItem(int index, int where, KESTRO_FlowItem* item) {
    const bool made = item == nullptr;
    if (made) {
        item = new KESTRO_FlowItem;
        item->Init(this, surface, 0);
    }
    char name[32];
    std::snprintf(name, sizeof name, "flowitem%d", index);
    item->SetIdname(name);
    if (where == 0 || where == 1) {
        if (!AddCustomFrame(0, name, 0, 0, itemWidth, itemHeight, 100, item, 0)) {
            if (made) delete item;
            return nullptr;
        }
        if (where == 0)
            items.insert(items.begin(), item);
        else
            items.push_back(item);
    }
    // The origin goes to the item's centre, so a 40 x 20 item gets (20, 10) in 16.16.
    item->SetOri(FX_Shl(itemWidth / 2, 16), FX_Shl(itemHeight / 2, 16), 0);
    item->index = index;
    return item;
}

void KESTRO_FrameFlow::DeleteFlowItem(KESTRO_FlowItem* item) {
    if (!item) return;
    item->Die();
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) items.erase(it);
}

// The key is index x spacing plus the flow's own x. With spacing 2 units and x 1, item 3 has key
// 7.
int64_t KESTRO_FrameFlow::FlowKey(const KESTRO_FlowItem* item) const {
    return FX_Add(FX_Mul(item->index, spacing), x);
}

// Lines are tried in the order they were added, and the first one that projects the key wins. The
// result is 0 when none does.
static int FirstLine(const std::vector<KESTRO_FL_PrjLine*>& lines, int64_t key, int64_t& a,
                     int64_t& b, int64_t& c) {
    for (KESTRO_FL_PrjLine* line : lines)
        if (line->PrjPosition(key, a, b, c)) return 1;
    return 0;
}

static float Units(int64_t v) {
    return static_cast<float>(static_cast<double>(v) / 65536.0);
}

int KESTRO_FrameFlow::ProjFramePosByPos(int64_t key, int64_t& px, int64_t& py, int64_t& pz) {
    return FirstLine(positionLines, key, px, py, pz);
}

int KESTRO_FrameFlow::ProjFramePos(KESTRO_FlowItem* item, int64_t& px, int64_t& py, int64_t& pz) {
    return FirstLine(positionLines, FlowKey(item), px, py, pz);
}

int KESTRO_FrameFlow::ProjFrameAngle(KESTRO_FlowItem* item, int64_t& ax, int64_t& ay, int64_t& az) {
    return FirstLine(angleLines, FlowKey(item), ax, ay, az);
}

int KESTRO_FrameFlow::ProjFramePos_float(KESTRO_FlowItem* item, float& px, float& py, float& pz) {
    int64_t a, b, c;
    if (!ProjFramePos(item, a, b, c)) return 0;
    px = Units(a);
    py = Units(b);
    pz = Units(c);
    return 1;
}

int KESTRO_FrameFlow::ProjFrameAngle_float(KESTRO_FlowItem* item, float& ax, float& ay, float& az) {
    int64_t a, b, c;
    if (!ProjFrameAngle(item, a, b, c)) return 0;
    ax = Units(a);
    ay = Units(b);
    az = Units(c);
    return 1;
}

// This is the inverse of ProjFramePos: the first position line that accepts the item's x, y and z
// writes its key.
int KESTRO_FrameFlow::UnProjFramePos(KESTRO_FlowItem* item, int64_t& key) {
    for (KESTRO_FL_PrjLine* line : positionLines)
        if (line->PrjPos(key, item->x, item->y, item->z)) return 1;
    return 0;
}

void KESTRO_FrameFlow::compute_matrix() {
    // The base composes the colour terms; without a parent it leaves the local matrix, whose 3D
    // flag the identity keeps.
    KESTRO_FRAME::compute_matrix();
    // Under a parent, the flow uses the parent's world matrix as its own, so its items are placed
    // in the parent's space.
    if (parent) {
        worldMatrix = parent->worldMatrix;
        return;
    }
    int16_t is3d = worldMatrix.is3d;
    worldMatrix = QVX_MATRIX_FIXED();
    worldMatrix.is3d = is3d;
}

// Dying items leave the list before the base pass frees them. The window and placement are redone
// only while the transform is dirty and the flow's own sprite lives.
void KESTRO_FrameFlow::Update() {
    DropDyingItems();
    KESTRO_BFRAME::Update();
    if (ownSprite && ownSprite->life <= 0) return;
    if (!transformDirty) return;
    KeepWindow();
    PlaceItems();
}

// An item deleted by other means than DeleteFlowItem (by name, say) is freed at the end of this
// tick's children pass: the list must not keep it.
void KESTRO_FrameFlow::DropDyingItems() {
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](KESTRO_FlowItem* item) {
                                   return item->ownSprite && item->ownSprite->life <= 0;
                               }),
                items.end());
}

// Works on a copy, because deleting and filling both change items. Example: spacing 1, window 0 to
// 3, a single item of index 0 at key 0: nothing is deleted and FillBack adds indices 1, 2 and 3,
// since the maximum is inclusive. With no items, nothing is seeded.
void KESTRO_FrameFlow::KeepWindow() {
    if (items.empty()) return;
    const std::vector<KESTRO_FlowItem*> snapshot = items;
    const size_t last = snapshot.size() - 1;
    for (size_t a = 0; a < snapshot.size(); a++) {
        KESTRO_FlowItem* item = snapshot[a];
        const int index = item->index;
        const int64_t key = FlowKey(item);
        if (a == 0 && key > windowMin) FillFront(index, key);
        if (key < windowMin) DeleteFlowItem(item);
        if (a == last && key < windowMax) FillBack(index, key);
        if (key > windowMax) DeleteFlowItem(item);
    }
}

// Rounds up for the positive arguments it receives, so 7 / 2 gives 4.
static int64_t CeilDiv(int64_t num, int64_t den) {
    return num / den + (num % den != 0 ? 1 : 0);
}

// The keys key - n x spacing, n = 1, 2, ..., down to the minimum; those under the maximum get an
// item. The first such n is computed, not stepped to, as a small spacing far above the window
// would take many idle steps.
void KESTRO_FrameFlow::FillFront(int firstIndex, int64_t key) {
    // A spacing of 0 or less never walks off the window.
    if (spacing <= 0) return;
    // Example: key 10, window 0 to 4, spacing 2 gives last 5, above 6 and first 3, so keys 4, 2
    // and 0 get items of index firstIndex - 3 to firstIndex - 5. Each is put in front, so the list
    // stays in index order.
    const int64_t last = FX_Sub(key, windowMin) / spacing;
    const int64_t above = FX_Sub(key, windowMax);
    const int64_t first = above > 0 ? std::max<int64_t>(1, CeilDiv(above, spacing)) : 1;
    for (int64_t n = first; n <= last; n++)
        AddFlowItem(static_cast<int>(FX_Sub(firstIndex, n)), 0, nullptr);
}

// The keys key + n x spacing up to the maximum; those over the minimum get an item.
void KESTRO_FrameFlow::FillBack(int lastIndex, int64_t key) {
    if (spacing <= 0) return;
    // Example: key -5, window 0 to 4, spacing 2 gives last 4, below 5 and first 3, so keys 1 and 3
    // get items lastIndex + 3 and lastIndex + 4.
    const int64_t last = FX_Sub(windowMax, key) / spacing;
    const int64_t below = FX_Sub(windowMin, key);
    const int64_t first = below > 0 ? std::max<int64_t>(1, CeilDiv(below, spacing)) : 1;
    for (int64_t n = first; n <= last; n++)
        AddFlowItem(static_cast<int>(FX_Add(lastIndex, n)), 1, nullptr);
}

// Walks the children rather than items, skipping dead sprites and non-flow-item children. Both the
// flow's flag and the item's flag must be set, and an item that no line projects stays where it
// is.
void KESTRO_FrameFlow::PlaceItems() {
    for (int i = 0; i < children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(children.GetSprite(i));
        if (!sp || sp->life <= 0) continue;
        auto* item = dynamic_cast<KESTRO_FlowItem*>(sp->frame);
        if (!item) continue;
        int64_t a, b, c;
        if (usePosition && item->usePosition && ProjFramePos(item, a, b, c))
            item->MoveTo_Fixed(a, b, c);
        if (useAngle && item->useAngle && ProjFrameAngle(item, a, b, c))
            item->RotateTo_Fixed(a, b, c);
    }
}
