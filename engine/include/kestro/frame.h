// KESTRO_FRAME: the base of every scene node.
//
// A frame holds its local transform as 16.16 values (position, origin, rotation, scale, an alpha
// and colour transform), its size, its frame items, an optional clip rectangle, a bitmap effect,
// its trigger table and message receivers, and the bookkeeping that redraws only what changed:
// every setter marks the frame changed (SetIsTransform), and the next prepare pass posts the old
// area, recomputes the world matrix and rectangles and lets the items post the new area.
//
// Hosts call the members directly and derive their own frames. The virtual operations keep the
// order of their slots; subclasses append theirs after the last one.
#pragma once

#include <cstdint>
#include <vector>

#include "kestro/export.h"
#include "kestro/matrix.h"
#include "kestro/sprite.h"
#include "kestro/types.h"

class KESTRO_BFRAME;
class KESTRO_FRAMESP;
class KESTRO_FRAME_ITEM;
class KESTRO_ANIMATION;
class KESTRO_MSGINFO;
class QVX_Graphics;
class SUBFUN_ANIMATION;
struct GRAPHICS_EXTINFO;
struct KESTRO_FRAME_PATH_ID;
struct KESTRO_MSG;
struct KESTRO_MEMBUF;
struct KESTRO_CURSOR;

// Frame type codes.
enum : int {
    KESTRO_FRAMETYPE_FRAME = 0,
    KESTRO_FRAMETYPE_BFRAME = 1,
    KESTRO_FRAMETYPE_TEXT = 2,
    KESTRO_FRAMETYPE_SLIDER = 3,
    KESTRO_FRAMETYPE_EDITBOX = 4,
    KESTRO_FRAMETYPE_CHECKBOX = 5,
    KESTRO_FRAMETYPE_RADIOBOX = 6,
    KESTRO_FRAMETYPE_LISTBOX = 7,
    KESTRO_FRAMETYPE_COMBOBOX = 8,
    KESTRO_FRAMETYPE_MASK = 9,
};

// Frame flags.
enum : uint32_t {
    KESTRO_FF_KEYS = 1,        // receives keys
    KESTRO_FF_FORWARD_MSG = 2, // forwards its messages with codes above 7 to its receivers
    KESTRO_FF_FORWARD_OWN_MOUSE = 4,
    KESTRO_FF_FORWARD_OTHER_MOUSE = 8,
    KESTRO_FF_FORWARD_PATH = 16,
    KESTRO_FF_CLIP_IN_PARENT = 32, // the clip rectangle as set is in the parent's space
    KESTRO_FF_DEPTH_ORDER = 64,    // children drawn in depth order
};

// A dirty rectangle whose left is this has not been set.
constexpr int32_t KESTRO_RECT_UNSET = -65536;

class KESTRO_API KESTRO_FRAME {
public:
    QVX_Graphics* surface = nullptr; // not owned
    int dragMode = 0;                // 1 dragged with the left button, 2 with the right
    int64_t x = 0, y = 0, z = 0;     // where the origin lands in the parent's space
    int64_t oriX = 0, oriY = 0, oriZ = 0;
    // alpha multiplier, alpha offset, red multiplier, red offset, green ..., blue ...;
    // offsets in colour units x 65536.
    int64_t cxform[8] = {65536, 0, 65536, 0, 65536, 0, 65536, 0};
    // Composed with the parent's: alpha offset, red multiplier, red offset, green ..., blue ...
    int64_t worldCx[7] = {0, 65536, 0, 65536, 0, 65536, 0};
    int64_t rotZ = 0, rotY = 0, rotX = 0; // degrees
    int64_t scaleX = 65536, scaleY = 65536, scaleZ = 65536;
    int64_t worldAlpha = 65536;
    QVX_MATRIX_FIXED worldMatrix;    // frame space to surface pixels
    QVX_MATRIX_FIXED externalMatrix; // the local matrix of 3D mode 2
    char idName[32] = {};
    int timedLife = 0;
    VX_RECT_FIXED frameRect{0, 0, 32 * 65536, 32 * 65536}; // top, left, bottom = h, right = w
    VX_POINT_FIXED corners[4]; // (left, top), (right, top), (right, bottom), (left, bottom)
    CSpriteManager items;      // KESTRO_FRAME_ITEMSP
    int frameType = KESTRO_FRAMETYPE_FRAME;
    int animatedContent = 0; // a frame item shows a playing SWF drawing
    int enabled = 1;
    int layoutFlag = 0, layoutSlot = 0;
    char layoutName[32] = {};
    int16_t alwaysPrepare = 0;
    int clipOn = 0;
    int clipActive = 0; // computed: own clip or inherited
    int clippedByParent = 1;
    int maskId = 0;
    int clipNeedsMask = 0;   // computed: the clip is not an axis-aligned rectangle
    VX_RECT_INT clipBounds;  // surface pixels
    VX_RECT_INT clipRect;    // frame pixels
    VX_RECT_INT clipRectSet; // as given to SetClip
    VX_POINT_FIXED clipCorners[4];
    SUBFUN_ANIMATION* triggers = nullptr; // owned array (new[])
    KESTRO_FRAMESP* ownSprite = nullptr;  // the wrapper in the parent's child list
    int triggerCount = 0;
    int lookupLock = 0;
    std::vector<KESTRO_FRAME_PATH_ID*> receivers; // owned
    int16_t effectKind = 0, effectBlur = 0, effectDx = 0, effectDy = 0;
    int16_t maskKind = 0;
    KESTRO_COLOR effectColor{0, 0, 0, 255};
    int16_t mode3D = 0; // 0 2D, 1 3D, 2 external matrix
    int16_t focusLevel = 0;
    uint32_t frameFlags = KESTRO_FF_FORWARD_MSG;
    VX_RECT_INT dirtyRect{KESTRO_RECT_UNSET, 0, 0, 0};
    int transformDirty = 0;
    int childTransformDirty = 0;
    KESTRO_BFRAME* parent = nullptr;
    uint32_t frameId = 0;
    uint32_t alignType = 0;
    // Animations that target this frame; they lose their target when the frame is destroyed.
    KESTRO_ANIMATION* animators = nullptr;

    KESTRO_FRAME();
    KESTRO_FRAME(const KESTRO_FRAME&) = delete;
    KESTRO_FRAME& operator=(const KESTRO_FRAME&) = delete;

    // Virtual operations, in slot order.
    virtual void SetAlignType(uint32_t type);
    virtual uint32_t GetAlignType();
    virtual void SetFrameSize_fixed(int64_t w, int64_t h);
    virtual void SetBmpEffect(short kind, short blur, short dx, short dy, short red, short green,
                              short blue, short alpha);
    virtual int IsEnable();
    virtual void GetFrameValue(KESTRO_VARIANT* value);
    virtual void UpdateLayout();
    virtual void UpdateSkin();
    virtual void ChildPrepareDraw(int force);
    virtual void Clear();
    virtual void SetLayout(int flag, int slot, char* name);
    virtual void Enable(int on);
    virtual void SetOri(int64_t ox, int64_t oy, int64_t oz);
    virtual int PrepareDraw(int force, int* changed);
    virtual void SetIsTransform(int t);
    // The int is not read by the base.
    virtual void Init(KESTRO_BFRAME* parentFrame, QVX_Graphics* device, int value);
    virtual int OnKeyDown(unsigned short key, unsigned int flags, unsigned int down);
    virtual int OnLButtonUP(int px, int py, int mode);
    virtual int OnRButtonUP(int px, int py, int mode);
    virtual int OnMouseWheel(unsigned int keys, short delta, int px, int py, int mode);
    virtual int OnMouseMove(int px, int py, int mode);
    virtual int OnLButtonDown(int px, int py, int mode);
    virtual int OnRButtonDown(int px, int py, int mode);
    virtual void SetFrameSize(float w, float h);
    virtual void Draw();
    virtual void Update();
    virtual ~KESTRO_FRAME();
    virtual void Release();
    virtual void compute_matrix();
    virtual void CalRectInfo();
    // Overridable in the editor's classes, which forward them to the control they wrap.
    virtual void SetIs3D(short mode, float pz);
    virtual int PtInFramerect(int px, int py);
    // The end of the frame record after the receiver paths: the frame type of the frame's class
    // and its type block. The editor's classes end their records in their own way.
    virtual void WriteRecordKind(KESTRO_MEMBUF* buf);
    // False when the input ran out or was malformed.
    virtual bool ReadRecordKind(KESTRO_CURSOR& cur, KESTRO_BFRAME* owner);

    // Deltas (16.16) added to position, rotation (x, y, z), scale and alpha multiplier.
    void Move_Fixed(int64_t dx, int64_t dy, int64_t dz);
    void Rotate_Fixed(int64_t dx, int64_t dy, int64_t dz);
    void Scale_Fixed(int64_t dx, int64_t dy, int64_t dz);
    void Alpha_Fixed(int64_t d);
    void MoveTo_Fixed(int64_t nx, int64_t ny, int64_t nz);
    void RotateTo_Fixed(int64_t nx, int64_t ny, int64_t nz);
    void ScaleTo_Fixed(int64_t nx, int64_t ny, int64_t nz);
    void AlphaTo_Fixed(int64_t a);
    void SetFrameTransForm(int64_t sx, int64_t sy, int64_t rz, int64_t alpha, int64_t px,
                           int64_t py);
    // Multipliers of alpha, red, green, blue, then their offsets.
    void SetColorTrans_Fixed(int64_t m1, int64_t m2, int64_t m3, int64_t m4, int64_t o1, int64_t o2,
                             int64_t o3, int64_t o4);
    // Does not mark the frame changed.
    void SetMatrix(QVX_MATRIX_FIXED* m);
    void SetClip(int on, int cx, int cy, int w, int h);
    void GetClipRect(VX_RECT_INT* r);
    void SetFrameFlags(unsigned int bits, short on);
    int GetFrameFlags(unsigned int bits);
    // Keeps at most 31 bytes of the name.
    void SetIdname(const char* name);
    void SetFrameID(uint32_t id);
    uint32_t GetFrameID() { return frameId; }
    KESTRO_BFRAME* GetParent() { return parent; }
    void SetParent(KESTRO_BFRAME* p) { parent = p; }
    void SetDragMode(int mode) { dragMode = mode; }
    int GetIsTransform() { return transformDirty; }
    int GetIsChildTransform() { return childTransformDirty; }
    void GetOri(int64_t& ox, int64_t& oy, int64_t& oz);
    void GetFrameSize(float& w, float& h);
    void GetTrans(double& px, double& py, double& pz);
    void GetAngle(float& ax, float& ay, float& az);
    void GetScale(float& sx, float& sy, float& sz);
    // The 2D local matrix, whatever the 3D mode.
    void GetRelativeMatrix(QVX_MATRIX_FIXED* m);
    int PtInCliprect(int px, int py);
    KESTRO_FRAME_ITEM* AddFrameItem_fixed(void* item, GRAPHICS_EXTINFO* ext, int64_t px, int64_t py,
                                          int64_t angle, int64_t sx, int64_t sy, int64_t alpha);
    KESTRO_FRAME_ITEM* GetFrameItemByIndex(int index);
    // Posts the dirty rectangle, with a 3-pixel margin, to the surface.
    void Set_DirtyRect();
    // Marks this frame and every ancestor as having something changed below.
    void SetIsChildTransform();
    void MergeOldDirtyRect(VX_RECT_INT* r);
    // The frame is removed from its parent at the end of the parent's next update pass.
    void Die();
    void SetMsgReceiver(KESTRO_FRAME* receiver);
    void DistbMsgToReceivers(KESTRO_MSG* msg);

    // Everyday units, converted (truncating) to 16.16.
    void MoveTo(double nx, double ny, double nz);
    void RotateTo(float nx, float ny, float nz);
    void ScaleTo(float nx, float ny, float nz);
    void AlphaTo(int percent);
    void SetColorTrans(int m1, int m2, int m3, int m4, int o1, int o2, int o3, int o4);
    KESTRO_FRAME_ITEM* AddFrameItem(void* item, GRAPHICS_EXTINFO* ext, int px, int py, int angle,
                                    float sx, float sy, float alpha);

protected:
    void PfDirtyRect();
    // The prepare pass's shared steps. The parent's mask threshold (its alpha-mask scope's start
    // while one is open) for what this frame draws next.
    void PushParentMaskThreshold();
    // Prepares the items (all of them when forced, otherwise only with alwaysPrepare) and pushes
    // their draw entries; with a shadow, those entries are the shadow pass and the items are
    // pushed again to draw after the shadow is composited.
    void PrepareAndRenderItems(int force);
    // A clip that is not an axis-aligned rectangle is drawn as a rectangle mask (mode 0 for a
    // container, 1 for text); what follows draws under its id.
    void PushClipMask(int mode);
    void CalRectAndRotateRect(QVX_MATRIX_FIXED* m, VX_RECT_INT* r, VX_POINT_FIXED* out,
                              VX_RECT_INT* bounds);

private:
    bool Dying() const;
};
