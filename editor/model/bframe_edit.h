// KESTRO_BFRAME_EDIT, the editable form, and CBFRAME_EDIT_SUBFUN, one of its pages.
//
// A form is what the editor designs and exports as one runtime form. Its content is a list of
// pages: page 0, "INIT", holds the frames that exist when the form is loaded; every other page
// belongs to one message trigger (source kind 0 a child frame's message, 1 the form's own, 2 a
// message from a frame reached by a path of frame IDs, 3 a message from a named sender) and holds
// the frames that the trigger's transition creates or changes. Only the current page is updated,
// drawn and given input. The form's own children are its animation objects, not its pages.
//
// The form's graphics list is its container's graphics-item list (QVX_GITEM_EDIT wrappers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "editor/model/frame_edit.h"

class CBFRAME_EDIT_SUBFUN;

// What a walk over a form passed: frames and frame items, and for each page whether any of its
// frames has a part list.
struct EDIT_RECORD_TALLY {
    size_t frames = 0;
    size_t items = 0;
    std::unordered_map<const CBFRAME_EDIT_SUBFUN*, bool> pageParts;
};

// One transition that a page starts.
struct ANIM_TRANSITYINFO {
    char name[32] = {};
    int32_t hasFrom = 0;
    char fromState[32] = {};
    char toState[32] = {};
    int32_t duration = 0; // milliseconds; the editor stores 0
};

// Page source kinds.
enum : int {
    EDIT_SOURCE_CHILD = 0,
    EDIT_SOURCE_SELF = 1,
    EDIT_SOURCE_PATH = 2,
    EDIT_SOURCE_NAMED = 3,
};

class KESTRO_BFRAME_EDIT : public KESTRO_FRAME_EDIT {
public:
    CSpriteManager pages; // KESTRO_FRAMESP over CBFRAME_EDIT_SUBFUN, page 0 is "INIT"
    int curPage = 0;
    // One int per graphic of the root form while exporting; null otherwise.
    std::unique_ptr<int32_t[]> usedMarks;
    // The work record as the form was opened or last saved to a file, with page 0 as the
    // current page; empty until then (Edit_MarkWorkSaved, Edit_WorkChanged).
    std::vector<uint8_t> savedWork;

    KESTRO_BFRAME_EDIT();
    ~KESTRO_BFRAME_EDIT() override;

    void SetFrameSize_fixed(int64_t w, int64_t h) override;
    void UpdateLayout() override;
    void UpdateSkin() override;
    void ChildPrepareDraw(int force) override;
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    void Draw() override;
    void Update() override;
    void SetFreeze(uint32_t flag) override;
    void WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) override;
    bool LoadWork(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form) override;
    void SaveWork(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) override;
    int OnEdit(int x, int y) override;
    // A form's frame record ends after the receiver paths.
    void WriteRecordKind(KESTRO_MEMBUF*) override {}

    // A new page: Init under the form, next frame ID, name, size, position, life in ms.
    CBFRAME_EDIT_SUBFUN* AddSubfun(int value, const char* name, int px, int py, int w, int h,
                                   int64_t life);
    // The "INIT" page at (0, 0) with the form's size.
    CBFRAME_EDIT_SUBFUN* AddInitSubfun();
    int GetSubfunCount() const { return pages.used; }
    // Page n; null outside 0 .. count - 1.
    CBFRAME_EDIT_SUBFUN* GetSubfun(int n);
    CBFRAME_EDIT_SUBFUN* GetCurSubfun() { return GetSubfun(curPage); }
    void SetCurSubfun(int n);
    // Removes page n (never page 0); the mirrors of frames it owned go with their control, the
    // current page and the list slots are kept valid. False when refused.
    bool DeleteSubfun(int n);
    // The first non-mirror editable frame of that name that has a control, in page order; null
    // when none.
    KESTRO_FRAME_EDIT* FindMirrorSourceFrame(const char* name);
    // That frame's control; null when none.
    KESTRO_BFRAME* FindMirrorSource(const char* name);
    // Re-resolves every mirror and animation object of every page that has no control yet.
    void ResolveAllMirrors();
    // Deletes, at once, every mirror of the control in every page (with its animation objects):
    // they would point at nothing once the control's owner goes.
    void DeleteMirrorsOf(KESTRO_BFRAME* ownedControl);
    // Deletes a frame of a page at once; a frame that owns its control takes its mirrors along.
    void RemoveFrame(KESTRO_FRAME_EDIT* frame);
    // The page that holds the frame, or -1.
    int PageIndexOf(KESTRO_FRAME* frame);

    // The animation set of a named frame (.eani).
    void ExportAnimation(const char* frameName, KESTRO_MEMBUF* stream);
    bool ImportAnimation(const char* frameName, KESTRO_CURSOR& cur);

    // Runtime export: the graphics that the form's frame items use. Returns how many frames and
    // frame items the form holds, its pages and child forms included, and which pages have parts.
    EDIT_RECORD_TALLY MarkUsedGraphics(int32_t* marks);
};

class CBFRAME_EDIT_SUBFUN : public KESTRO_BFRAME {
public:
    int eventCode = 0;
    int sourceKind = EDIT_SOURCE_CHILD;
    int listSlot = 0;
    char sourceName[32] = {};
    std::vector<int32_t> path; // source kind 2: frame IDs in order
    std::vector<ANIM_TRANSITYINFO> transitions;

    CBFRAME_EDIT_SUBFUN();

    void UpdateLayout() override;
    void Draw() override;
    // A page's frame record ends after the receiver paths.
    void WriteRecordKind(KESTRO_MEMBUF*) override {}
    bool ReadRecordKind(KESTRO_CURSOR&, KESTRO_BFRAME*) override { return true; }

    // A new editable frame in this page (see the .cpp). Control kind -1 with a control given
    // makes a frame around that control. Null when the name is taken.
    KESTRO_FRAME_EDIT* AddFrame(int kind, int value, const char* name, int px, int py, int w, int h,
                                int64_t life, KESTRO_BFRAME* c, int isMirror);
    KESTRO_BFRAME_EDIT* AddChildForm(int value, const char* name, int px, int py, int w, int h,
                                     int64_t life);
    // Offers the point to the children topmost first (OnEdit); 1 when one took it.
    int HitChildren(int x, int y);
    void SetFreeze(uint32_t flag);
    // The form this page belongs to.
    KESTRO_BFRAME_EDIT* Form();
    // The editable frame (or child form) of that name, null when none.
    KESTRO_FRAME_EDIT* FindFrame(const char* name);
    // Its editable frames and child forms in child order, as its work record holds them.
    std::vector<KESTRO_FRAME_EDIT*> Frames();

    // Runtime export and work files.
    void WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form);
    void SaveWork(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form);
    bool LoadWork(KESTRO_CURSOR& cur, KESTRO_BFRAME_EDIT* form);
    // Marks in pageMarks the graphics this page's frames use beyond formMarks; the number of
    // graphics it marked.
    int MarkUsedGraphics(int32_t* formMarks, int32_t* pageMarks, int count);
};

// Editor operations.
// A page for an event: named after it, the form's size, life 100 ms; source kind 2 parses the
// source text as frame IDs separated by '`', kind 3 takes it as the sender's name.
CBFRAME_EDIT_SUBFUN* Edit_AddMessageSubfun(KESTRO_BFRAME_EDIT* form, int eventCode, int sourceKind,
                                           const char* childName, const char* sourceText);
// The frame's mirror in page `target`; null (with a message) when refused.
KESTRO_FRAME_EDIT* Edit_MirrorFrameToSubfun(KESTRO_BFRAME_EDIT* form, int target,
                                            KESTRO_FRAME_EDIT* frame);
// Asked before a frame whose name other pages hold (its mirrors) is deleted.
extern const char kEditMirrorDeleteQuestion[];
// A page of the form other than the frame's own holds a frame of the frame's name.
bool Edit_HasNamesakes(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* frame);
// Removes the frames of the frame's name from the form's other pages at once (pages other than
// the current one do not update, so a frame only marked dead there would stay); `before` sees
// each one just before it goes.
void Edit_RemoveNamesakes(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* frame,
                          const std::function<void(KESTRO_FRAME_EDIT*)>& before = nullptr);
// Gives the name a new frame ID across the form: every frame of that name in every page (the
// frame and its mirrors) and the form's name map, which later frames of that name take theirs
// from. A name keeps one ID in the whole form, so one frame's ID never changes alone.
void Edit_SetNameFrameID(KESTRO_BFRAME_EDIT* form, const char* name, uint32_t id);
// The same without the current-page refusal, for callers whose frame lies in another page than
// the target (an animation-set import mirrors page 0's frame into whatever page is current).
KESTRO_FRAME_EDIT* Edit_MirrorInto(KESTRO_BFRAME_EDIT* form, int target, KESTRO_FRAME_EDIT* frame);
// A copy of the frame in page 0 named "<name>_<n>" with the first free n.
KESTRO_FRAME_EDIT* Edit_CopyFrame(KESTRO_FRAME_EDIT* frame);
// The same copy under a given name; null when page 0 already holds that name.
KESTRO_FRAME_EDIT* Edit_CopyFrameAs(KESTRO_FRAME_EDIT* frame, const char* name);

// Event and control kind names; "" for numbers outside the tables, -1 for unknown names.
const char* Edit_EventName(int code);
const char16_t* Edit_EventNameW(int code);
int Edit_EventIdFromName(const char* name);
int Edit_KindFromName(const char* name);
