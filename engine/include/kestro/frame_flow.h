// Frame flow: item frames streamed along projection lines, as in a cover flow or a carousel.
//
// Every item has an integer index; its key is index x spacing + the flow's own x position, so
// moving the flow horizontally (dragging it, say) slides every item along the lines. Projection
// lines map a key to a position or to three rotation angles. The flow keeps the items whose keys
// lie in its key window: items that leave it are deleted and new ones, named "flowitem%d", are
// made at either end as keys enter it. Hosts create the flow, hand it lines and add the first
// item; the form loader never makes one.
#pragma once

#include <cstdint>
#include <vector>

#include "kestro/bframe.h"

// One item of a flow; the host fills it like any container.
class KESTRO_API KESTRO_FlowItem : public KESTRO_BFRAME {
public:
    int index = 0;
    int usePosition = 1; // follows the flow's position lines
    int useAngle = 1;    // follows the flow's angle lines

    KESTRO_FlowItem();
};

// A node of a projection line, all four numbers 16.16. A node with curve set starts a quadratic
// Bezier segment: the next node is its control point, the one after that its end.
struct KESTRO_FL_PRJNODE {
    int64_t x = 0, y = 0, z = 0;
    int64_t key = 0;
    int curve = 0;
};

class KESTRO_API KESTRO_FL_PrjLine {
public:
    std::vector<KESTRO_FL_PRJNODE> nodes; // in insertion order
    // Set from the first and last node when the line is handed to a flow; empty (first above
    // last) until then, so a line no flow holds projects nothing.
    int64_t firstKey = 0;
    int64_t lastKey = -1;

    KESTRO_FL_PrjLine() = default;
    KESTRO_FL_PrjLine(const KESTRO_FL_PrjLine&) = delete;
    KESTRO_FL_PrjLine& operator=(const KESTRO_FL_PrjLine&) = delete;

    virtual ~KESTRO_FL_PrjLine();
    // The point of the key, clamped into the key range: 1 and the point, or 0 when no segment
    // holds the key. Segments whose ends share one key are skipped.
    virtual int PrjPosition(int64_t key, int64_t& x, int64_t& y, int64_t& z);

    // Appends a node; the numbers are plain units, taken to 16.16.
    void AddPos(double x, double y, double z, double key, int curve);
    // The inverse: 1 and the key of the first segment that passes within a pixel of the point,
    // else 0.
    int PrjPos(int64_t& key, int64_t x, int64_t y, int64_t z);
};

class KESTRO_API KESTRO_FrameFlow : public KESTRO_BFRAME {
public:
    int64_t spacing = 1; // 16.16 key distance between neighbouring indexes
    std::vector<KESTRO_FL_PrjLine*> positionLines; // owned
    std::vector<KESTRO_FL_PrjLine*> angleLines;    // owned
    std::vector<KESTRO_FlowItem*> items;           // in index order; owned as children
    int64_t windowMin = 0;                         // 16.16
    int64_t windowMax = 2;                         // 16.16
    int itemWidth = 0, itemHeight = 0;             // size of the items the flow makes
    int16_t usePosition = 1;
    int16_t useAngle = 1;

    KESTRO_FrameFlow() = default;
    ~KESTRO_FrameFlow() override;

    // The window step runs in ticks in which the flow changed (was moved, for one).
    void Update() override;
    // The flow's own transform moves nothing on screen: its x only shifts the keys.
    void compute_matrix() override;

    // The flow's own virtual operations, after the container's.
    // The item dies and leaves the items list.
    virtual void DeleteFlowItem(KESTRO_FlowItem* item);
    // where 0 puts the item before the first, 1 after the last; any other value adds it to
    // neither. A null item makes a new one. NULL when a live child already has the item's name;
    // an item the flow made is then deleted, one the caller passed stays the caller's.
    virtual KESTRO_FlowItem* AddFlowItem(int index, int where, KESTRO_FlowItem* item);

    // Plain units, taken to 16.16.
    void SetFlowInfo(float spacingUnits, float minimum, float maximum);
    void SetFlowItemWH(int w, int h);
    void SetIsFlowUpdate(short position, short angle);
    // The flow takes the line over; a line with nodes gets its key range from them.
    void AddPrjLine_Pos(KESTRO_FL_PrjLine* line);
    void AddPrjLine_Angle(KESTRO_FL_PrjLine* line);
    void ClearPrjLine();

    // 1 with the result of the first line that projects the key, else 0.
    int ProjFramePos(KESTRO_FlowItem* item, int64_t& px, int64_t& py, int64_t& pz);
    int ProjFramePos_float(KESTRO_FlowItem* item, float& px, float& py, float& pz);
    int ProjFrameAngle(KESTRO_FlowItem* item, int64_t& ax, int64_t& ay, int64_t& az);
    int ProjFrameAngle_float(KESTRO_FlowItem* item, float& ax, float& ay, float& az);
    int ProjFramePosByPos(int64_t key, int64_t& px, int64_t& py, int64_t& pz);
    // 1 with the key of the item's position on the first position line that passes through it.
    int UnProjFramePos(KESTRO_FlowItem* item, int64_t& key);

private:
    int64_t FlowKey(const KESTRO_FlowItem* item) const;
    void DropDyingItems();
    void KeepWindow();
    void FillFront(int firstIndex, int64_t key);
    void FillBack(int lastIndex, int64_t key);
    void PlaceItems();
};
