// The editor's one host: what the model and the user interface's panels and dialogs ask of the
// program around them: message boxes, modal and file dialogs, the dialogs that a double-click
// opens, the property panels, the work area and the canvas settings, and the current edit tool.
//
// The model never includes a toolkit header. The user interface installs its host with
// Edit_SetHost; until then (and in tests that install none) a quiet default answers every
// message box with OK (a question with 是), every dialog with Cancel, and reports no work area.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kestro/types.h"

struct KESTRO_MEMBUF;
class CEditDialog; // the user interface's dialog description, never looked into here
class KESTRO_FRAME_EDIT;
class KESTRO_BFRAME_EDIT;
class QVXUI_AFRAME_EDIT;
class KESTRO_FRAME_ITEM;
class KESTRO_BFRAME;
class QVX_Graphics;
struct EDIT_ADDGRAPHIC_CHOICE;

// Buttons of a message box and its answers.
enum : int { EDIT_MB_OK = 0, EDIT_MB_OKCANCEL = 1, EDIT_MB_YESNO = 4 };
enum : int { EDIT_IDOK = 1, EDIT_IDCANCEL = 2, EDIT_IDYES = 6, EDIT_IDNO = 7 };

class KESTRO_EditHost {
public:
    virtual ~KESTRO_EditHost() = default;

    // A modal message box (UTF-8 text); returns EDIT_IDOK or EDIT_IDCANCEL, or for
    // EDIT_MB_YESNO (buttons 是 and 否) EDIT_IDYES or EDIT_IDNO.
    virtual int MessageBox(const char* text, int buttons) {
        (void)text;
        return buttons == EDIT_MB_YESNO ? EDIT_IDYES : EDIT_IDOK;
    }
    // The same with a string: 1 (EDIT_IDOK) or 2 (EDIT_IDCANCEL).
    int Message(const std::string& text, bool okCancel) {
        return MessageBox(text.c_str(), okCancel ? EDIT_MB_OKCANCEL : EDIT_MB_OK);
    }
    // Runs the dialog modally: EDIT_IDOK or EDIT_IDCANCEL (the dialog's own OK and Cancel).
    virtual int RunModal(CEditDialog& dialog) {
        (void)dialog;
        return EDIT_IDCANCEL;
    }
    // File dialogs. The filter is given in the form "description|*.ext|description|*.ext|";
    // false when the user cancels.
    virtual bool OpenFile(const std::string& filter, std::string* path) {
        (void)filter;
        (void)path;
        return false;
    }
    virtual bool SaveFile(const std::string& filter, const std::string& fileName,
                          std::string* path) {
        (void)filter;
        (void)fileName;
        (void)path;
        return false;
    }

    // The form dialog (137): the form, its edit-skin flag and frozen flag, which the dialog may
    // change. Returns EDIT_IDOK or EDIT_IDCANCEL.
    virtual int EditFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen) {
        (void)form;
        (void)editSkin;
        (void)frozen;
        return EDIT_IDCANCEL;
    }
    // The frame dialog (138), as the form dialog.
    virtual int EditFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen) {
        (void)frame;
        (void)editSkin;
        (void)frozen;
        return EDIT_IDCANCEL;
    }
    // The animation-object dialog (139).
    virtual int EditAnimationObjectDialog(QVXUI_AFRAME_EDIT* object) {
        (void)object;
        return EDIT_IDCANCEL;
    }

    // The add-graphic dialog (133) for a graphic of the owner's list (null: no name check);
    // false on Cancel. Edit_AddGraphicFromFile (owner) runs it.
    virtual bool AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) {
        (void)owner;
        (void)choice;
        return false;
    }

    // The work area on the surface, in its pixels; overlay lines on that surface are kept right
    // of its left edge and below its top edge, and the tools take presses only inside it. The
    // default is far larger than any canvas.
    virtual VX_RECT_INT WorkAreaRect(const QVX_Graphics* surface) {
        (void)surface;
        return VX_RECT_INT(-1000000, -1000000, 1000000, 1000000);
    }
    // Where overlays may be drawn on the surface: a canvas that shows only what each tick
    // redrew keeps them inside that area (surface pixels, right and bottom exclusive). False
    // when they may go anywhere in the surface's buffer, the default.
    virtual bool OverlayClip(const QVX_Graphics* surface, VX_RECT_INT* clip) {
        (void)surface;
        (void)clip;
        return false;
    }
    // The "显示边线" toggle: outlines of editable frames are drawn only while it is on.
    virtual bool ShowBorders() { return true; }
    // Snapping of the transform tool.
    virtual bool SnapEnabled() { return false; }

    // Resets the work area's current edit tool, when there is one.
    virtual void ResetEditTool() {}

    // The property panel shows the frame: mode 0 loads every row, 1 refreshes the position rows.
    virtual void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) {
        (void)frame;
        (void)mode;
    }
    // The frame-item panel shows the item.
    virtual void ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) { (void)item; }
};

// The host in use; never null (the quiet default when none is installed).
KESTRO_EditHost* Edit_Host();
// Installs a host (not owned); null restores the default.
void Edit_SetHost(KESTRO_EditHost* host);

// The extension of the filter's first pattern, without its dot: "qvxskin" for
// "qvxskin文件(*.qvxskin)|*.qvxskin". Empty when that pattern names none ("*.*", "*").
std::string Edit_FilterExtension(const std::string& filter);
// The path with ".extension" added the way a file dialog adds its default suffix: only when the
// file name (after the last '/') holds no '.' at all and the path is no existing folder.
std::string Edit_WithDefaultSuffix(const std::string& path, const std::string& extension);
// The host's save-file dialog; the path it gives has the filter's extension added as above,
// whoever answered (the window system's dialog adds it itself, a scripted answer may not).
bool Edit_AskSavePath(const std::string& filter, const std::string& fileName, std::string* path);

// A message box with one OK button; the text is printf-formatted (UTF-8).
void Edit_ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message box with OK and Cancel; true for OK.
bool Edit_AskOkCancel(const char* text);
// A message box with 是 and 否; true for 是.
bool Edit_AskYesNo(const char* text);

// While one lives, the messages that the model shows by itself (Edit_ShowMessage, the box-text
// warning) are dropped: a form written only to be compared with its saved bytes says nothing.
class EditMessagesQuiet {
public:
    EditMessagesQuiet();
    ~EditMessagesQuiet();
    EditMessagesQuiet(const EditMessagesQuiet&) = delete;
    EditMessagesQuiet& operator=(const EditMessagesQuiet&) = delete;
};
bool Edit_MessagesQuiet();
// The bytes a writer appends, written without its messages: kept and compared to tell whether
// something changed since it was opened or saved.
std::vector<uint8_t> Edit_QuietlyWritten(const std::function<void(KESTRO_MEMBUF*)>& write);
