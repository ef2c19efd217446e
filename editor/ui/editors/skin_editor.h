// The skin operations that the skin dialog and the skin panel share. Each front end shows the
// same lists in its own controls and says where the chosen picture is shown; the core keeps the
// editor's skins and the lists in step.
#pragma once

#include <optional>
#include <string>

#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/widgets/list_front.h"
#include "editor/ui/editors/skin_rect_tool.h"

class CEditEnvWorkArea;
class KESTRO_BFRAME;
class KESTRO_FRAME;
class QVX_Graphics;
class QVXUI_SKINMGR_EDIT;

// The lists a front end shows. A front end without one of them ignores it.
enum class SkinList {
    Skins,        // the skins
    Pictures,     // the pictures of the selected skin
    CopySkins,    // the skins again, as the source of a copy
    CopyPictures, // the pictures of the selected skin, refilled with Pictures
    Slots,        // skin slots "0" to "4"
    RectNames,    // the names of the shown picture's rectangles
};

// Texts a front end reads.
enum class SkinText {
    NewSkinName, // name of a new skin
    RectName,    // name of a new rectangle
};

class CSkinEditFront : public CEditListFront<SkinList, SkinText> {
public:
    // Where the chosen picture is shown.
    virtual KESTRO_BFRAME* ShowContainer() = 0;
    // The rectangle tool that edits the shown picture; null when none.
    virtual CET_EDITRECT* RectTool() = 0;
};

class CSkinEditCore : public CSkinRectsWatcher {
public:
    static constexpr EditLibrary kLibrary = EditLibrary::Skins;

    QVXUI_SKINMGR_EDIT* manager = nullptr; // the editor's skins, not owned
    SKINRECT_ET_WRAPPER wrapper;           // the rectangles of the shown picture
    CSkinEditFront* front = nullptr;       // not owned
    CEditEnv* env = CEditEnv::Quiet();     // whose work area shows the skins, not owned

    // The child that shows the picture.
    static constexpr const char* kPictureFrame = "frameskinedit";

    SKINEDIT* SelectedSkin();
    // The selected picture's place in the selected skin, -1 when none.
    int SelectedPicture();
    // The frame showing the picture, null when none.
    KESTRO_FRAME* PictureFrame();

    // Every skin into the skin lists, the one named keepSkin selected (else the first) and shown
    // with its pictures, the one named keepPicture selected (else the first).
    void FillSkinLists(std::optional<std::string> keepSkin = std::nullopt,
                       std::optional<std::string> keepPicture = std::nullopt);
    // The lists again from the skin manager, whose skins changed behind them: the skin and picture
    // chosen before stay chosen where their names are still there, else the first, and the chosen
    // picture is shown anew.
    void RefillLists() { FillSkinLists(shownSkin, shownPicture); }
    // Shows the selected skin (refill: its pictures refilled, the first chosen) or the selected
    // picture.
    void ShowSkin(int refill);
    // Removes the shown picture and detaches the tool, so that nothing points into a skin or
    // picture about to go.
    void ClearShown();
    // The wrapper's origin follows the picture frame (dragged with the right button).
    void FollowPicture();

    void AddSkin();
    void DeleteSkin();
    void AddPicture();
    void DeletePicture();
    void AddRect();
    void DeleteRect();
    void CopyRects();
    // The shown picture is drawn again and the canvas's frames take the rectangles as they now
    // are, as a run of the form finds them.
    void RectsChanged() override;
    void SetToSlot();
    void OpenSkins();
    void SaveSkins();
    void ExportSkin();

private:
    // The names of the skin and picture chosen when the front end last showed one (none when
    // nothing was chosen).
    std::optional<std::string> shownSkin, shownPicture;

    QVX_Graphics* Surface();
    void AddToBoth(SkinList a, SkinList b, const std::string& text);
    void RemoveFromBoth(SkinList a, SkinList b, int index);
    void FillPictures(SKINEDIT* skin, const std::optional<std::string>& keep);
    void FillRectNames(SKINEDIT* skin, int picture);
    void RefreshCanvas();
};

// The canvas after a change of skins or layouts: the work area's form and layout containers
// bind again (nothing without a canvas).
void Edit_RefreshWorkAreaSkins(CEditEnv* env);
void Edit_RefreshWorkAreaLayouts(CEditEnv* env);
