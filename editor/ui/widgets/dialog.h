// The editor's modal dialogs, without a toolkit. Each dialog is a CEditDialog: a description of
// its controls (ids, kinds, texts, places in dialog units) and its logic, which reaches the
// controls only through a CEditDialogCtx by control id. The Qt front end builds the real dialog
// from the description; the tests drive the logic through a fake context.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Answers of a modal dialog, as a message box's.
enum : int { EDIT_DLG_OK = 1, EDIT_DLG_CANCEL = 2 };

// The standard buttons' ids: OK ends the dialog through OnOk, Cancel through OnCancel.
enum : int { EDIT_ID_OK = 1, EDIT_ID_CANCEL = 2 };

enum class EditCtl {
    Label,      // static text
    EditText,   // one-line edit box
    EditMulti,  // multi-line edit box
    Check,      // check box
    Radio,      // radio button; a radio with the group flag starts a new group
    ComboList,  // drop-down list, not editable
    ComboEdit,  // drop-down list with an editable field
    ListBox,    // single-selection list
    Button,     // push button (OnCommand at a press)
    Group,      // group box frame with a caption
    CanvasArea, // an area the dialog draws into itself (dialogs with their own canvas)
    Icon        // the application's icon
};

// Control flags.
enum : int {
    EDIT_CTL_GROUP = 1,    // first radio of a group
    EDIT_CTL_DISABLED = 2, // starts disabled
    EDIT_CTL_READONLY = 4, // edit box that cannot be typed in
    EDIT_CTL_NUMBER = 8,   // edit box that takes digits only
    EDIT_CTL_HIDDEN = 16   // starts hidden
};

struct EditControlSpec {
    int id = 0;
    EditCtl kind = EditCtl::Label;
    std::string text; // caption or initial text, UTF-8
    int x = 0, y = 0, w = 0, h = 0;
    int flags = 0;
};

struct EditDialogSpec {
    int templateId = 0; // the dialog's resource number, e.g. 130
    std::string title;  // UTF-8
    int w = 0, h = 0;   // client size in dialog units
    // Shown maximised in a window that can be resized (and minimised); the dialog's own canvas
    // then follows the window. Otherwise the window keeps the size above.
    bool maximized = false;
    std::vector<EditControlSpec> controls;
};

// What the logic may touch, by control id. Texts are UTF-8. Lists and combos index from 0; a
// selection of -1 means none.
class CEditDialogCtx {
public:
    virtual ~CEditDialogCtx() = default;

    virtual std::string Text(int id) = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual bool Check(int id) = 0;
    virtual void SetCheck(int id, bool on) = 0;

    virtual void ItemsClear(int id) = 0;
    virtual void ItemAdd(int id, const std::string& text) = 0;
    virtual void ItemRemove(int id, int index) = 0;
    virtual int ItemCount(int id) = 0;
    virtual std::string ItemText(int id, int index) = 0;
    virtual int Sel(int id) = 0;
    virtual void SetSel(int id, int index) = 0;

    virtual void Enable(int id, bool on) = 0;
    virtual bool IsEnabled(int id) = 0;
    virtual void Show(int id, bool on) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Closes the dialog with the given answer once the current handler returns.
    virtual void End(int code) = 0;

    // The text as a whole number or a number; empty when it does not parse (leading and
    // trailing blanks allowed, nothing else after the number).
    std::optional<int> Int(int id);
    std::optional<double> Float(int id);
    void SetInt(int id, int value);
    // "%f", as the dialogs show their numbers.
    void SetFloat(int id, double value);
    // The texts SetInt and SetFloat write.
    static std::string IntText(int value);
    static std::string FloatText(double value);
};

class CEditDialog {
public:
    virtual ~CEditDialog() = default;

    virtual EditDialogSpec Spec() const = 0;
    // Fills the controls before the dialog shows.
    virtual void OnInit(CEditDialogCtx& ctx) { (void)ctx; }
    // A button press, or a click on a check box or radio button.
    virtual void OnCommand(int id, CEditDialogCtx& ctx) {
        (void)id;
        (void)ctx;
    }
    // An edit box's text changed, or a list's or combo's selection changed.
    virtual void OnChange(int id, CEditDialogCtx& ctx) {
        (void)id;
        (void)ctx;
    }
    // OK was pressed: true closes the dialog with EDIT_DLG_OK, false keeps it open.
    virtual bool OnOk(CEditDialogCtx& ctx) {
        (void)ctx;
        return true;
    }
    // Cancel was pressed (or the window closed): the dialog closes with EDIT_DLG_CANCEL.
    virtual void OnCancel(CEditDialogCtx& ctx) { (void)ctx; }

    // Runs the dialog through the installed services; EDIT_DLG_OK or EDIT_DLG_CANCEL.
    int DoModal();
};
