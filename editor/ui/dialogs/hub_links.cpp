/*
 * Forwards each hub dialog request to the matching callback in the single EditHubLinks that
 * Edit_HubLinks returns. Callers never need to check whether a dialog has been joined in: each
 * forwarder does nothing while its callback is empty.
 */
#include "editor/ui/dialogs/hub_links.h"

EditHubLinks& Edit_HubLinks() {
    // A function-local static is built on the first call, so the setup code and every forwarder
    // share one instance.
    static EditHubLinks links;
    return links;
}

void Edit_HubSpriteList(CSpriteManager* list, KESTRO_FRAME_EDIT* owner, KESTRO_BFRAME_EDIT* form,
                        int mode) {
    if (Edit_HubLinks().spriteList) Edit_HubLinks().spriteList(list, owner, form, mode);
}

void Edit_HubFormInfo(KESTRO_BFRAME_EDIT* form) {
    if (Edit_HubLinks().formInfo) Edit_HubLinks().formInfo(form);
}

void Edit_HubFrameInfo(KESTRO_FRAME_EDIT* frame) {
    if (Edit_HubLinks().frameInfo) Edit_HubLinks().frameInfo(frame);
}

void Edit_HubPages(KESTRO_BFRAME_EDIT* form) {
    if (Edit_HubLinks().pages) Edit_HubLinks().pages(form);
}

void Edit_HubNewAnimationObject(KESTRO_BFRAME_EDIT* form, KESTRO_FRAME_EDIT* animated,
                                bool atFramePosition) {
    if (Edit_HubLinks().newAnimationObject)
        Edit_HubLinks().newAnimationObject(form, animated, atFramePosition);
}

void Edit_HubTransitions(KESTRO_BFRAME_EDIT* form) {
    if (Edit_HubLinks().transitions) Edit_HubLinks().transitions(form);
}

void Edit_HubAddTransityState(KESTRO_BFRAME_EDIT* form) {
    if (Edit_HubLinks().addTransityState) Edit_HubLinks().addTransityState(form);
}

bool Edit_HubCopyOptions(EditCopyChoice* choice) {
    // The && keeps an empty callback from being called, since calling an empty std::function
    // throws. A missing copy dialog therefore answers false, just as Cancel would.
    return Edit_HubLinks().copyOptions && Edit_HubLinks().copyOptions(choice);
}
