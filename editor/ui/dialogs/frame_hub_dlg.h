// CFrameEditDlg: the frame hub that a double-click on a frame opens. Its buttons open the
// frame's other dialogs or act on the frame at once (copies, mirror, page change, size, origin,
// animation sets); nothing is undone when it closes. It has no OK button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"
#include "editor/ui/dialogs/copy_dlg.h"

class CBFRAME_EDIT_SUBFUN;
class CEditEnvWorkArea;
class KESTRO_FRAME_EDIT;

enum : int {
    EDIT_DLG_FRAMEHUB = 138,
    IDC_FRAMEHUB_PAGES = 1017,  // combo: the form's pages
    IDC_FRAMEHUB_GOTO = 1018,   // combo: the pages of this frame
    IDC_FRAMEHUB_ITEMS = 1028,  // the frame items of the wrapped control
    IDC_FRAMEHUB_MIRROR = 1029, // mirror into the page chosen in 1017
    IDC_FRAMEHUB_ANIMOBJECT = 1030,
    IDC_FRAMEHUB_BASIC = 1031,
    IDC_FRAMEHUB_FRONT = 1032,
    IDC_FRAMEHUB_EDITSKIN = 1033, // check
    IDC_FRAMEHUB_LOCK = 1034,     // check
    IDC_FRAMEHUB_INFO = 1035,
    IDC_FRAMEHUB_COPY = 1036,
    IDC_FRAMEHUB_COPYANIM = 1037, // does nothing
    IDC_FRAMEHUB_GOTOPAGE = 1038,
    IDC_FRAMEHUB_EXPORT = 1039,
    IDC_FRAMEHUB_IMPORT = 1040,
    IDC_FRAMEHUB_AUTOSIZE = 1041,
    IDC_FRAMEHUB_CENTER = 1042,
};

class CFrameEditDlg : public CEditDialog {
public:
    KESTRO_FRAME_EDIT* frame = nullptr;
    // The frame's flags, changed at once by the check boxes; the frame's own when left null.
    uint32_t* editSkin = nullptr;
    uint32_t* frozen = nullptr;
    // Handed on to the dialogs this one opens.
    CEditEnvWorkArea* workArea = nullptr;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;

private:
    void FillPages(CEditDialogCtx& ctx);
    void Lock(CEditDialogCtx& ctx);
    void Mirror(CEditDialogCtx& ctx);
    void GoToPage(CEditDialogCtx& ctx);
    void ToFront(CEditDialogCtx& ctx);
    void Copy();
    void ExportAnimation();
    void ImportAnimation();
};

// The names of the copies a copy run makes: plain, one "<frame>_<n>" with the smallest n from 0
// that `taken` does not refuse; otherwise "<name><k>" for k from `from` up to, not including,
// `to`.
std::vector<std::string> Edit_CopyNames(const char* frameName, const EditCopyChoice& choice,
                                        const std::function<bool(const char*)>& taken);

// One frame item for the automatic size: its position and scales (16.16) and its graphic's
// size in pixels; an empty slot has present false.
struct EditItemExtent {
    bool present = false;
    int64_t x = 0, y = 0, scaleX = 65536, scaleY = 65536;
    int width = 0, height = 0;
};
// The size that holds the items: the first slot's extent (or the current size when that slot is
// empty), raised by every later item that reaches further.
void Edit_AutoSize(const std::vector<EditItemExtent>& items, int curWidth, int curHeight,
                   int* width, int* height);
// The frame sized to its control's frame items; false without a control.
bool Edit_AutoSizeFrame(KESTRO_FRAME_EDIT* frame);
// Makes page 0, or the first page of the frame's event `pageName` (source kind 0, group name the
// frame's name), current. False when no page matches.
bool Edit_GoToFramePage(KESTRO_FRAME_EDIT* frame, int index, const std::string& pageName);
// Copies of the frame on page 0 by the choice; the copies made.
std::vector<KESTRO_FRAME_EDIT*> Edit_CopyFrameBy(KESTRO_FRAME_EDIT* frame,
                                                 const EditCopyChoice& choice);

// Runs the hub over the frame (the model's double-click dialog).
int Edit_RunFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen,
                        CEditEnvWorkArea* area = nullptr);
