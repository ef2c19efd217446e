// CAniLayerProFrame: the animation-layer panel ("anilayer", the tab "动画层"). It lists the
// pages of the form being edited (the INIT page and one page per message trigger), lets the
// designer choose the page the canvas shows, adds a page for an event from a source, deletes a
// page and mirrors the selected frame into a page.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/ui/widgets/edit_env.h"
#include "kestro/bframe.h"

class CBFRAME_EDIT_SUBFUN;
class KESTRO_BFRAME_EDIT;
class KESTRO_ComboBox;
class KESTRO_EditBox;
class KESTRO_ListBox;

// Entries of the event combo: events 0 to 9, then 14 and 15.
constexpr int ANILAYER_EVENT_ENTRIES = 12;

class CAniLayerProFrame : public KESTRO_BFRAME, public CEditEnvUser {
public:
    KESTRO_BFRAME_EDIT* form = nullptr; // the form shown; not owned, checked before use

    // Builds the children; width is the menu's panel width.
    void InitPanel(int width = 300);
    // Lists the form's pages and frames; the form already shown only re-selects its page.
    void ShowForm(KESTRO_BFRAME_EDIT* shown);
    // No form: the page and frame lists emptied.
    void ShowNothing();
    // The form shown has left the work area (deleted, or the work area was cleared).
    bool ShowsGoneForm();
    // The lists filled again when the form's pages or frames changed elsewhere since (the pages
    // dialog, a rename in the frame dialog): true when the page lists had fallen behind, so that
    // an entry chosen in them stood for another page.
    bool FollowForm();
    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;

    // The event code of an entry of "msgtypelist" and back.
    static int EventFromIndex(int index);
    static int IndexFromEvent(int code);
    // A page's entry in the page lists: its name and its source.
    static std::string PageDisplayName(CBFRAME_EDIT_SUBFUN* page);

    KESTRO_ListBox* LayerList();
    KESTRO_ComboBox* Combo(const char* name);
    KESTRO_EditBox* ParamEdit();

private:
    void AddLabel(const char* name, int x, int y, int w, const char16_t* text);
    KESTRO_ComboBox* AddCombo(const char* name, int x, int y, int w);
    void AddButton(const char* name, int x, int y, int w, const char16_t* text);
    void AppendPageName(const std::string& name);
    void FillLists();
    bool ListsShowPages() const;
    // The form shown, while it still lives in the work area.
    KESTRO_BFRAME_EDIT* LiveShownForm();
    KESTRO_BFRAME_EDIT* PagesForm();

    void OnPageSelected();
    void OnAddPage();
    void OnDeletePage();
    void OnMirror();

    // What the lists were filled from: each page listed with its name then, and the targets.
    std::vector<std::pair<const CBFRAME_EDIT_SUBFUN*, std::string>> listedPages;
    std::vector<std::string> listedTargets;
};
