// KESTRO_FRAME_EDIT: one frame of a form while it is designed.
//
// An editable frame is a container of the editor's engine build that wraps the real object it
// stands for (the control: a plain frame, container, text frame, slider, edit box, check box,
// radio box, list box, combo box or mask placeholder). It follows its control's origin, size, 3D
// mode and bitmap effect every tick, draws the control under itself, outlines itself and links
// its animation objects (its children) on the canvas, and opens its dialogs on double-click.
//
// A mirror is a second editable frame of the same name in another page of the form: it points at
// its source's control without owning it. Its transform and animation objects say how that page
// changes the frame.
//
// The frame-type field holds the edit kind (EDIT_KIND_*), not a frame type: code that needs the
// class of a frame asks by class (dynamic_cast), never by that field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "kestro/bframe.h"

class KESTRO_BFRAME_EDIT;
class QVXUI_AFRAME_EDIT;
struct FRAME_TEXTINFO;
struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;

// Edit kinds, held in the frame-type field of the editor's classes.
enum : int {
    EDIT_KIND_FRAME = 2, // KESTRO_FRAME_EDIT
    EDIT_KIND_FORM = 3,  // KESTRO_BFRAME_EDIT
    EDIT_KIND_ANIM = 4,  // QVXUI_AFRAME_EDIT
    EDIT_KIND_PAGE = 5,  // CBFRAME_EDIT_SUBFUN
};

// Control kinds: the frame type codes 0-9; 9 is the edit-time mask placeholder.
constexpr int EDIT_CONTROL_KINDS = 10;

class KESTRO_FRAME_EDIT : public KESTRO_BFRAME {
public:
    int ownFlag = 1;         // 0 for a mirror made by the mirror operation
    int originPage = -1;     // page it was created in (copies) or mirrored from (mirrors)
    CSpriteManager partList; // walked for skins and graphics marking; the editor adds nothing
    uint32_t editSkin = 0;   // the transform tool selects the control's frame items
    uint32_t frozen = 0;     // drawn as an outline only
    KESTRO_BFRAME* control = nullptr;         // the wrapped object; owned unless mirror
    int mirror = 0;                           // 1: the control belongs to another editable frame
    int embedded = 0;                         // 1: the control's content comes from embeddedBytes
    std::unique_ptr<uint8_t[]> embeddedBytes; // a runtime form body
    uint32_t embeddedSize = 0;
    int controlKind = 0;

    KESTRO_FRAME_EDIT();
    ~KESTRO_FRAME_EDIT() override;

    // Overrides of the container's operations (the control's state is the authority).
    uint32_t GetAlignType() override;
    void SetAlignType(uint32_t type) override;
    void SetFrameSize_fixed(int64_t w, int64_t h) override;
    void SetBmpEffect(short kind, short blur, short dx, short dy, short red, short green,
                      short blue, short alpha) override;
    void UpdateLayout() override;
    void UpdateSkin() override;
    void ChildPrepareDraw(int force) override;
    void SetLayout(int flag, int slot, char* name) override;
    void SetOri(int64_t ox, int64_t oy, int64_t oz) override;
    int PrepareDraw(int force, int* changed) override;
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    void SetFrameSize(float w, float h) override;
    void Draw() override;
    void Update() override;
    void GetInfoFromSender(void* source) override;
    // The end of the frame record: the kind block (WriteContent) for a frame that owns its
    // control; nothing is read back here (the work reader calls ReadContent itself).
    void WriteRecordKind(KESTRO_MEMBUF* buf) override;
    bool ReadRecordKind(KESTRO_CURSOR& cur, KESTRO_BFRAME* owner) override;

    // The 3D mode goes to the control (z 0) unless this is a mirror, then to the frame.
    void SetIs3D(short mode, float pz) override;
    // The control's clip (and its text child's for kind 2, which without a clip lays its text out
    // in the whole frame); the frame's own without a control.
    void SetClip(int on, int cx, int cy, int w, int h);
    // The frame whose clip is this frame's: the control, or the frame itself without one.
    KESTRO_FRAME* ClipHolder();

    // The editor's own operations.
    // Frozen or not, for this frame and every child (topmost first).
    virtual void SetFreeze(uint32_t flag);
    // Its runtime record (block 1 of a page's stream).
    virtual void WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form);
    // Its work record. LoadWork returns false when the record does not read.
    virtual bool LoadWork(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form);
    virtual void SaveWork(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form);
    // Double-click editing at canvas point (x, y); 1 when it handled the point.
    virtual int OnEdit(int x, int y);
    // This frame as an animation object; null for any other kind.
    virtual QVXUI_AFRAME_EDIT* AsAnimationObject() { return nullptr; }

    // Creates the control of a kind (0 is made a container and stored as 1), with "ttext" for
    // kind 2. False for a kind outside 0-9. Replaces (and deletes, unless mirror) a control.
    bool CreateControl(int kind);
    void SetControl(KESTRO_BFRAME* c, int isMirror);
    // The control's frame item; null without a control.
    KESTRO_FRAME_ITEM* AddFrameItem(void* item, GRAPHICS_EXTINFO* ext, int px, int py, int angle,
                                    float sx, float sy, float alpha);
    // Copies the frame items, skin binding and fix-to-frame setting of the source's control.
    // Returns the source's item count.
    int CopyFrameItemsFrom(KESTRO_FRAME_EDIT* source);
    // A new animation object under this frame (see aframe_edit.h).
    QVXUI_AFRAME_EDIT* AddAnimationObject(int reuse, const char* name, float sx, float sy,
                                          float angle, float alpha, int wait, int fromTo);
    // With flag set: drops the layout and earlier bytes, then takes over `bytes` (new[], size
    // bytes) and loads a copy into a fresh container control. Flag 0 drops embedded content.
    void SetEmbeddedContent(int flag, std::unique_ptr<uint8_t[]> bytes, uint32_t size);
    // 1 when a control is present; else looks up the control of the non-mirror frame of its
    // name (an animation object: of its parent's name) in the form and takes it as a mirror; a
    // mirrored frame also takes the source's control kind. Defined with the form's mirrors
    // (bframe_edit.cpp).
    int ResolveMirror();
    // The form whose pages hold this frame; null when it is not in one. Defined with the pages
    // (subfun_edit.cpp).
    KESTRO_BFRAME_EDIT* OwningForm();
    // The control, parented to this frame first (mirrors and animation objects parent it while
    // they prepare it); null without one.
    KESTRO_BFRAME* Ctl();
    // The text child of a kind-2 control (its only child, a text frame); null otherwise.
    class KESTRO_TTEXT* TextChild();
    // The text record into the control (Edit_SetFrameTextInfo). The record alone keeps the old
    // text when given an empty one; an empty text here empties the control's text as well.
    void SetTextRecord(const FRAME_TEXTINFO& info);

    // The kind block of the frame record: i32 kind, i32 size, then the text record or the mask
    // value. ReadContent returns false when the block does not fit.
    void WriteContent(KESTRO_MEMBUF* stream);
    bool ReadContent(KESTRO_CURSOR& cur);

    // The animation objects under this frame (records of aframe_edit.h). These and the queries
    // below are defined with the animation object (aframe_edit*.cpp).
    void SaveAnimationObjects(KESTRO_MEMBUF* stream, KESTRO_FRAME_EDIT* source);
    bool LoadAnimationObjects(KESTRO_CURSOR& cur, KESTRO_FRAME_EDIT* target, const char* suffix);
    // 1 when a child animation object has its from-to flag set.
    int HasFromToObject();
    // The animation objects under this frame, in child order.
    int AnimationObjectCount();
    QVXUI_AFRAME_EDIT* AnimationObjectAt(int index);

protected:
    // The outline between the four transformed corners.
    void DrawBorder();
    // Widens the frame's area by where its outline and its link are drawn, and posts it.
    void TakeInOverlay();
    // Drops the control (deleting it unless mirror).
    void DropControl();
    // Runs the control's control-specific re-binding after its content changed.
    void RebindControl();
    // The control takes the layout of the stored binding, against the editor's skins and layouts,
    // and re-binds its parts.
    void LoadControlLayout();
};

// Whether the bytes load as a frame's content from a file (a form body): they are loaded into a
// container aside, which is then dropped.
bool Edit_FormBodyReads(const uint8_t* data, size_t size);

// Sprite life of a child from milliseconds, as the container's add-frame operation converts it.
int Edit_ChildLife(int64_t ms);
// The editable frame of a child sprite of a container, null for other frames.
KESTRO_FRAME_EDIT* Edit_FrameAt(KESTRO_BFRAME* container, int slot);
