// A frame item places one graphics item inside a frame: at a position, angle and scale of its
// own in frame space, showing a source part of the item, optionally as a nine-patch, optionally
// stretched with the frame, with a colour transform of its own and a choice of which clip it
// obeys. The graphics item is never owned; it may be bound by index into the form's graphics
// items or by name through a skin slot of the current application object.
//
// None of the setters marks anything changed: the caller marks the frame.
#pragma once

#include <cstdint>

#include "kestro/export.h"
#include "kestro/matrix.h"
#include "kestro/types.h"

class KESTRO_FRAME;
class QVX_Graphics;
class QVX_Graphics_Item;
struct GRAPHICS_EXTINFO;

// Length of the skin rect name field.
constexpr int KESTRO_SKIN_NAME_SIZE = 32;

class KESTRO_API KESTRO_FRAME_ITEM {
public:
    VX_RECT_INT bounds;                        // integer screen bounds at the last prepare
    VX_RECT_INT effectBounds{-65536, 0, 0, 0}; // the shadow's bounds; left -65536: none
    int16_t fixToFrame = 0;
    QVX_Graphics_Item* item = nullptr; // not owned
    KESTRO_FRAME* frame = nullptr;
    // 1: only the clip of the frame's parent chain applies; 0: the frame's own clip too.
    int16_t parentClip = 1;
    int64_t x = 0, y = 0; // top-left corner in frame pixels, 16.16
    int64_t angle = 0;    // degrees about the top-left corner
    int64_t scaleX = 65536, scaleY = 65536;
    // Fix-to-frame: without nine-patch the frame size at scale 1, with nine-patch the margin.
    int64_t refX = 0, refY = 0;
    QVX_MATRIX_FIXED matrix; // item space to surface pixels
    int64_t worldAlpha = 65536;
    // alpha multiplier, alpha offset, red multiplier, red offset, green ..., blue ...
    int64_t cxform[8] = {65536, 0, 65536, 0, 65536, 0, 65536, 0};
    // Composed with the frame's: alpha offset, red multiplier, red offset, green ..., blue ...
    int64_t worldCx[7] = {0, 65536, 0, 65536, 0, 65536, 0};
    QVX_Graphics* surface = nullptr;
    GRAPHICS_EXTINFO* source = nullptr; // owned
    int isClip = 0;                     // decided at each prepare: draw through the clip mask
    int useScale9 = 0;
    VX_RECT_INT scale9; // the stretched inner rectangle, source pixels
    int skinMode = 0;   // 0: by index into the form's graphics items; else by name in a skin slot
    int skinSlot = 0;   // the skin slot (0-4) or the index
    char skinName[KESTRO_SKIN_NAME_SIZE] = {}; // always terminated
    int keptTop = 0, keptBottom = 0;

    KESTRO_FRAME_ITEM() = default;
    KESTRO_FRAME_ITEM(const KESTRO_FRAME_ITEM&) = delete;
    KESTRO_FRAME_ITEM& operator=(const KESTRO_FRAME_ITEM&) = delete;
    virtual ~KESTRO_FRAME_ITEM();

    void Init(QVX_Graphics* device, QVX_Graphics_Item* graphicsItem, GRAPHICS_EXTINFO* ext);
    // Takes the record over; NULL makes one of the whole graphics item.
    void SetGraphicsExtInfo(GRAPHICS_EXTINFO* ext);
    void SetParentFrame(KESTRO_FRAME* f) { frame = f; }
    // Pixels, degrees, scale factors and an alpha factor, converted (truncating) to 16.16.
    void SetFrameItemInfo(int px, int py, int a, float sx, float sy, float alpha);
    void SetFrameItemInfo_fixed(int64_t px, int64_t py, int64_t a, int64_t sx, int64_t sy,
                                int64_t alpha);
    // Multipliers of alpha, red, green, blue, then their offsets.
    void SetColorTrans_Fixed(int64_t m1, int64_t m2, int64_t m3, int64_t m4, int64_t o1, int64_t o2,
                             int64_t o3, int64_t o4);
    // Percent multipliers and offsets in colour units.
    void SetColorTrans(int m1, int m2, int m3, int m4, int o1, int o2, int o3, int o4);
    void SetUseScale9(int on) { useScale9 = on; }
    // The grid's left, top, right and bottom.
    void SetScale9Rect(const VX_RECT_INT* grid);
    void SetFixToFrame(short on) { fixToFrame = on; }
    short GetBFixToFrame() const { return fixToFrame; }
    void SetParClip(short on) { parentClip = on; }
    short GetParClip() const { return parentClip; }
    // Stores the binding (at most 31 bytes of the name); UpdateSkin rebinds.
    void SetSkinInfo(int mode, int slotOrIndex, const char* name);
    // Returns the skin mode and gives the slot or index and the name.
    int GetSkinInfo(int* slotOrIndex, char** name);
    void UpdateSkin();
    // Makes the current look the one that follows the frame's size.
    void ReFixToFrameSize();
    void PrepareDraw(short force);
    // Queues the item's draw entry for this tick.
    void Draw();
    int GetIsClip() const { return isClip; }
    void GetBoundRect(VX_RECT_INT* outBounds, VX_RECT_INT* outEffectBounds) const;
    void GetRelativeMatrix(QVX_MATRIX_FIXED* m) const;
    void CalBeBoundRect();
    QVX_Graphics_Item* GetGraphicsItem() const { return item; }
    // The composed colour transform in the setter order of the terms: alpha multiplier, alpha
    // offset, red multiplier, red offset, green ..., blue ...
    void GetWorldColorTrans(int64_t out[8]) const;

protected:
    void ComputeTransform();
    void CalnRWidthHeight();
    void SetDirtyRect(int merge);

private:
    // The size the nine-patch keeps its margins against (16.16); false when there is none.
    bool NaturalSize(int64_t& w, int64_t& h) const;
    void FixScaleToFrame();
    void DecideClip(const VX_POINT_FIXED corners[4]);
    void ClipBounds();
};
