// The layout-library operations that the layout dialog and the layout panel share, and
// CLayoutEdit, the work area's container "layoutedit" in which the panel shows a layout.
//
// A shown layout is an editable form read from a copy of the layout's stored work-form bytes;
// edits reach the layout only when the form is written back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/widgets/list_front.h"
#include "kestro/bframe.h"

class CET_UIEDIT;
class CEditEnvWorkArea;
class QVXUI_APP_EDIT;
class QVXUI_LAYOUT;
class QVXUI_LAYOUTMGR;

class CLayoutEdit : public KESTRO_BFRAME {
public:
    int library = -1; // of the shown layout, -1 when none is shown
    int layout = -1;
};

enum class LayoutList {
    Libraries, // the layout libraries
    Layouts,   // the layouts of the selected library
    Slots,     // layout slots "0" to "4"
};

enum class LayoutText {
    LibraryName, // name of a new library
    LayoutName,  // name of a new layout
};

class CLayoutEditFront : public CEditListFront<LayoutList, LayoutText> {
public:
    // Where the chosen layout is shown.
    virtual KESTRO_BFRAME* ShowContainer() = 0;
    // True when the shown form must go at once (a container whose first child is its current
    // container); otherwise it goes at the container's next update.
    virtual bool RemoveAtOnce() { return false; }
    // Called after the shown layout was replaced (by another, or by none).
    virtual void OnShown() {}
};

class CLayoutEditCore {
public:
    static constexpr EditLibrary kLibrary = EditLibrary::Layouts;

    QVXUI_APP_EDIT* app = nullptr;     // the editor's application object, not owned
    CLayoutEditFront* front = nullptr; // not owned
    CEditEnv* env = CEditEnv::Quiet(); // whose work area shows the layouts, not owned

    QVXUI_LAYOUTMGR* SelectedLibrary();
    QVXUI_LAYOUT* SelectedLayout();
    // The form shown in the container: its one live child, null unless there is exactly one.
    KESTRO_BFRAME* ShownForm();

    // Every library into the library list, the first selected, then its layouts.
    void FillLibraryList();
    // The selected library's layouts, the first selected and shown.
    void FillLayoutList();
    // Shows the selected layout (none when nothing is selected).
    void ShowLayout();
    // The lists again from the application object, whose libraries changed behind them: the
    // library and layout chosen before stay chosen where their names are still there, else the
    // first. The form shown stays while it is the chosen layout's, as that layout still holds it;
    // otherwise the chosen layout is shown.
    void RefillLists();

    void AddLibrary();
    void DeleteLibrary();
    void AddLayout();
    void DeleteLayout();
    void SetToSlot();
    void SaveLibraries();
    // Reads a .qvxlayoutedit file; the lists are refilled and the first library bound to the
    // selected slot.
    void OpenLibraries();
    void ExportLibrary();
    // Reads and writes every layout of every library again.
    void RewriteAll();
    // The selected layout's bytes as a .qvxwork file.
    void ExportLayoutFile();
    // The shown form's work form replaces the selected layout's bytes.
    void SaveShownLayout();

private:
    // What the front end shows: the names chosen when it last showed a layout (none when nothing
    // was chosen), and the bytes the shown form was read from or last written to (empty when no
    // form is shown).
    struct Shown {
        std::optional<std::string> library, layout;
        std::vector<uint8_t> bytes;
    } shown;

    void RemoveShown();
    void ListLibraries(const std::optional<std::string>& keep);
    void ListLayouts(const std::optional<std::string>& keep);
    // Notes the chosen names and the layout whose form is shown (null for none); "layoutedit"
    // notes the places of that layout.
    void NoteShown(const QVXUI_LAYOUT* layout);
    // The form shown is the chosen layout's as it was noted.
    bool ShowsChosen();
};
