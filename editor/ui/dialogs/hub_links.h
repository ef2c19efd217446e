// The dialogs that the form and frame hubs open but do not own: the list manager, the frame
// properties, the pages, the animation-object, transition and copy dialogs. Each is reached
// through one function here. Until the editor joins a dialog in (by setting its member of
// Edit_HubLinks() at start), its function does nothing and a dialog that answers reads as
// cancelled.
#pragma once

#include <functional>
#include <string>

class CSpriteManager;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

// List-manager modes.
enum : int {
    EDIT_LIST_GRAPHICS = 0,
    EDIT_LIST_FRAMES = 2,
    EDIT_LIST_FRAMEITEMS = 3,
    EDIT_LIST_CHILDFORMS = 4,
};

// What the copy-options dialog answers.
struct EditCopyChoice {
    std::string name;
    int from = 0, to = 0;
    int plain = 0; // 1: one copy under the next free "<name>_<n>"; 0: the range from..to
};

struct EditHubLinks {
    // The list manager over `list` in a mode; owner receives new frame items, form gives the
    // pages, graphics owner and current page.
    std::function<void(CSpriteManager* list, KESTRO_FRAME_EDIT* owner, KESTRO_BFRAME_EDIT* form,
                       int mode)>
        spriteList;
    // The frame-properties dialog over a form, or over a frame, applied on OK.
    std::function<void(KESTRO_BFRAME_EDIT* form)> formInfo;
    std::function<void(KESTRO_FRAME_EDIT* frame)> frameInfo;
    // The pages dialog of a form.
    std::function<void(KESTRO_BFRAME_EDIT* form)> pages;
    // A new animation object under `animated` (the form itself, or a frame of it), made on OK;
    // atFramePosition: the object starts at the animated frame's position.
    std::function<void(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* animated, bool atFramePosition)>
        newAnimationObject;
    // The transitions dialog of a form, and the dialog that arms the transition-state tool.
    std::function<void(KESTRO_BFRAME_EDIT* form)> transitions;
    std::function<void(KESTRO_BFRAME_EDIT* form)> addTransityState;
    // The copy-options dialog: true with the choice on OK.
    std::function<bool(EditCopyChoice* choice)> copyOptions;
};

// The links in use; members left empty do nothing.
EditHubLinks& Edit_HubLinks();

void Edit_HubSpriteList(CSpriteManager* list, KESTRO_FRAME_EDIT* owner, KESTRO_BFRAME_EDIT* form,
                        int mode);
void Edit_HubFormInfo(KESTRO_BFRAME_EDIT* form);
void Edit_HubFrameInfo(KESTRO_FRAME_EDIT* frame);
void Edit_HubPages(KESTRO_BFRAME_EDIT* form);
void Edit_HubNewAnimationObject(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* animated,
                                bool atFramePosition);
void Edit_HubTransitions(KESTRO_BFRAME_EDIT* form);
void Edit_HubAddTransityState(KESTRO_BFRAME_EDIT* form);
bool Edit_HubCopyOptions(EditCopyChoice* choice);
