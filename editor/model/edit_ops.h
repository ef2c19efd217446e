// The edits that the property panels, the dialogs and the tools share. Each changes the document
// and nothing else; the caller ends the user's action with one Edit_Done, which marks what
// changed for redrawing and tells the tool, whose tick refreshes the handles and the panels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CBFRAME_EDIT_SUBFUN;
class CET_UIEDIT;
class KESTRO_BFRAME;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
class KESTRO_TRANSITY_PART;
class QVXUI_AFRAME_EDIT;
class QVX_Graphics;

// A frame's values as the frame dialog shows and gives them back. Names and text are the
// model's bytes.
struct FRAMEINFO_VALUES {
    std::string name;
    int x = 0, y = 0, width = 32, height = 32;
    int angle = 0; // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    float oriX = 0.0f, oriY = 0.0f;
    // Multipliers in percent, offsets in colour units.
    int mulR = 100, offR = 0, mulG = 100, offG = 0, mulB = 100, offB = 0, mulA = 100, offA = 0;
    int clipOn = 0, clipLeft = 0, clipTop = 0, clipWidth = 0, clipHeight = 0;
    int layoutOn = 0;
    int layoutSlot = 0;
    int layoutIndex = -1; // in the layout set bound to the slot
    int fromFile = 0;
    std::vector<uint8_t> fileBytes; // the chosen .qvx file
    int kind = 0;                   // control kind number
    int filterType = 0, filterRadius = 0, filterDx = 0, filterDy = 0;
    int filterR = 0, filterG = 0, filterB = 0, filterA = 255;
    std::string text;
    int fontSize = 16;
    int textR = 0, textG = 0, textB = 0, textA = 255;
    int alignH = 0, alignV = 0;
    int frameId = 0;
    int maskValue = 0; // not shown; kept for the mask placeholder's text record
};

// The end of a user's action: the frames marked for redrawing (either may be null) and the tool,
// when given, told that the selection's values changed.
void Edit_Done(CET_UIEDIT* tool, KESTRO_FRAME* changed, KESTRO_FRAME* also = nullptr);
// The same for an action whose change the marks cannot bound (a page switched, a form added or
// gone): the whole surface, when given, is drawn again too.
void Edit_DoneRedrawAll(CET_UIEDIT* tool, KESTRO_FRAME* changed, QVX_Graphics* surface);

// False for a frame whose sprite has run out of life (it goes at its list's next update).
bool Edit_FrameAlive(const KESTRO_FRAME* frame);

// Whether a frame may take the name (as its 32-byte field would keep it): its own name always;
// otherwise no other live frame of its form's pages, or for a frame outside a form no other live
// frame beside it, may hold it. Its mirrors share its name and do not count.
bool Edit_NameIsFree(KESTRO_FRAME_EDIT* frame, const char* name);
// The same rule for a new frame of the form (null: any name is free).
bool Edit_NameIsFreeInForm(KESTRO_BFRAME_EDIT* form, const char* name);

// The pages of the frame's form that its messages run: past INIT, the pages of a child's message
// (source kind 0, an event above 0) whose source is the frame's name.
std::vector<CBFRAME_EDIT_SUBFUN*> Edit_PagesOfFrame(KESTRO_FRAME_EDIT* frame);
// The parts of the states of the frame's form's transitions that name the frame: a jump to the
// state turns and fades the frame of the part's name.
std::vector<KESTRO_TRANSITY_PART*> Edit_StatePartsOfFrame(KESTRO_FRAME_EDIT* frame);
// A frame and the mirrors that share its control keep one name, as a child form and its mirrors
// (which hold no control and find it by name) do, and the pages its messages run and the state
// parts of its form's transitions name it: renames the frame, them, those pages and those parts,
// and moves the name's ID in the form's name map to the new name.
void Edit_RenameFrameFamily(KESTRO_FRAME_EDIT* frame, const char* name);

// A name typed into a row that renames its frame at every keystroke. The keystrokes pass through
// names the designer never chose, and a typing renames what the frame carried when it began: the
// pages its messages ran and the state parts that named it then follow it, not a page or a part
// (of a frame deleted since) that an intermediate name matches.
// The name map entries the steps filed or forgot are noted as they stood, so that a typing left
// on a name that was refused puts the frame back as it was.
struct EDIT_NAME_TYPING {
    KESTRO_FRAME_EDIT* frame = nullptr; // null while no typing goes on
    // The form that holds the frame, or the frame itself for a form of the work area.
    KESTRO_BFRAME_EDIT* form = nullptr;
    char start[32] = {};
    std::vector<CBFRAME_EDIT_SUBFUN*> pages;
    std::vector<KESTRO_TRANSITY_PART*> parts;
    std::vector<std::pair<std::string, std::optional<uint32_t>>> ids; // name, ID filed (or none)
    bool refused = false;                                             // the last step's name
};
// One keystroke's name for the frame (a typing begins when none goes on for that frame): false,
// and nothing changed, when another frame holds it.
bool Edit_TypeName(EDIT_NAME_TYPING& typing, KESTRO_FRAME_EDIT* frame, const char* name);
// The typing ends. Left on a refused name, the frame, its mirrors, its pages and its state parts
// take the name the frame had when the typing began again, and the name map is as it was then:
// true. A typing whose form has gone from the work area (formLive false), or whose frame has left
// its form, changes nothing.
bool Edit_EndNameTyping(EDIT_NAME_TYPING& typing, bool formLive);
// A frame's new ID as the frame dialog and panel set it: across its form for a frame (or child
// form) of a page (its mirrors and the form's name map), on the frame alone otherwise.
void Edit_SetFrameIDInForm(KESTRO_FRAME_EDIT* frame, uint32_t id);

// Binds a frame item to a skin rectangle (mode 1: slot and rectangle name) or to a graphic of
// its list (mode 0: index and name), and takes the picture through the editor's own skins: with
// the library's object current the item would lose it.
void Edit_BindItemSkin(KESTRO_FRAME_ITEM* item, int mode, int slot, const char* name);
// An animation object goes at its frame's next update; the frame's tracker lets go of it now.
// The frame that held it, to be marked; null when it had none.
KESTRO_BFRAME* Edit_DeleteAnimationObject(QVXUI_AFRAME_EDIT* object);
// Before a frame of its own is deleted, the frames of its name in the form's other pages (its
// mirrors, which hold its control) go first, once the designer agreed. False when the designer
// said no and nothing changed; true when the frame may go. `before` sees each mirror just before
// it goes.
bool Edit_RemoveMirrorsFirst(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* frame,
                             const std::function<void(KESTRO_FRAME_EDIT*)>& before = nullptr);

// The clip a frame holds as it is drawn and saved: the wrapped control's when there is one, whose
// right and bottom follow the frame's size; in whole pixels. While off, the rectangle that turning
// it on clips to.
struct EDIT_CLIP {
    int on = 0;
    int left = 0, top = 0, width = 0, height = 0;
};
EDIT_CLIP Edit_ClipOf(KESTRO_FRAME_EDIT* frame);

// The values a frame (or form) shows in the frame dialog.
FRAMEINFO_VALUES Edit_FrameInfoOf(KESTRO_FRAME_EDIT* frame);
// Applies the values to a frame: name (with its mirrors), transform, colour transform, layout and
// content, embedded content, clip, origin and size, bitmap effect, text, frame ID, in this order;
// a clip that the values change is set again after the size, so that the frame keeps it as given.
// False when the chosen layout is missing: the frame's layout is then left as it was.
bool Edit_ApplyFrameValues(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v);
// Applies the geometry, transform, colour transform, clip and bitmap effect to a form; a clip
// left as the form holds it follows the new size.
void Edit_ApplyFormInfo(KESTRO_BFRAME_EDIT* form, const FRAMEINFO_VALUES& v);
// A new frame's set-up, in the order a new frame takes its values; false as above. A clip left
// as the dialog shows it for a new frame (none) keeps the one the frame was made with.
bool Edit_SetUpNewFrame(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v);
// A new child form's set-up: transform, origin and colour transform.
void Edit_SetUpNewChildForm(KESTRO_BFRAME_EDIT* child, const FRAMEINFO_VALUES& v);
