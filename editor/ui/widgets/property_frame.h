// The editor's property panels: engine list boxes whose items are rows of a label and a value.
//
// KESTRO_PropertyFrame is the panel: it builds rows of five kinds, finds a row by its key, writes
// values into rows as text, numbers or colour transforms and reads them back. KESTRO_PropertyItem
// is one row: the label "c0" and the value "c1", with its key, kind and the message code on which
// the panel applies it. Concrete panels derive from the panel, add their rows at set-up and apply
// committed rows in CommitRow. A panel is a child of the in-canvas menu and takes its skins from
// it by position; without a menu the rows are built without graphics.
#pragma once

#include <cstdint>
#include <string>

#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/widgets/edit_env.h"
#include "kestro/listbox.h"

class KESTRO_ComboBox;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
class KESTRO_PropertyFrame;

// Row kinds.
enum : int {
    PROP_KIND_EDIT = 0,
    PROP_KIND_COLOR = 1,
    PROP_KIND_COMBO = 2,
    PROP_KIND_CHECK = 3,
    PROP_KIND_TEXT = 4, // read-only
};

// Filter types of edit rows: numeric input with a length limit, or a length limit only; any
// other type installs no filter.
enum : int {
    PROP_FILTER_NONE = 0,
    PROP_FILTER_NUMERIC = 1,
    PROP_FILTER_LENGTH = 2,
};

class KESTRO_PropertyItem : public KESTRO_BFRAME {
public:
    int kind = PROP_KIND_EDIT;
    int commitCode = 0; // the message code on which the panel applies the row
    int key = 0;        // the row's identifier inside its panel

    // The value child "c1", or null.
    KESTRO_FRAME* Value();
    KESTRO_PropertyFrame* Panel();

    // Edit: the text; combo: the number read with "%d" as selection; check: as check state;
    // read-only text: the text. A colour row ignores it, as does a missing text.
    void SetValueText(const char16_t* text);
    // Four 16.16 multipliers as the nearest percent and four 16.16 offsets as whole colour units
    // (the floor), into a colour row.
    void SetColorTrans(int64_t m1, int64_t m2, int64_t m3, int64_t m4, int64_t o1, int64_t o2,
                       int64_t o3, int64_t o4);
    // Eight values into a colour row as they are.
    void SetColorTransInts(const int values[8]);

    // Edit: its text; combo: the selected entry's text; in the active code page, held by the
    // panel until the next read. Null for other kinds.
    const char* GetText();
    // Edit: the text read as "%f" reads it; 0 otherwise.
    float GetFloat();
    // Edit: GetFloat truncated toward zero; combo: the selected index; check: the state.
    int GetInt();
    // 100, 100, 100, 100, 0, 0, 0, 0 unless a colour row, whose eight slider values are given.
    void GetColorTrans(int values[8]);
    // Whether the designer changed the row since the panel last wrote it or took its value: an
    // edit row's text, a colour row's sliders, a check row clicked whose commit has not come yet;
    // false for other kinds.
    bool Changed();
    // The row's value noted as written or taken.
    void NoteShown();
    KESTRO_ComboBox* GetCombo();
    // The combo's edit text, empty for other kinds.
    std::string GetComboText();

private:
    std::u16string shownText;
    int shownCheck = 0;
    int shownColor[COLOR_SLIDER_COUNT] = {};
    // An edit row's text; empty for other kinds.
    std::u16string EditText();
    // A check row's state; 0 for other kinds.
    int CheckState();
};

class KESTRO_PropertyFrame : public KESTRO_ListBox, public CEditEnvUser, public CColorTarget {
public:
    int labelWidth = 140;
    int rowHeight = 24;
    // The last text read from a row. A string, not a fixed buffer: a 256-character row in UTF-8
    // needs up to 768 bytes.
    std::string textBuffer;

    // The list box with its parts, resized to (width, height); concrete panels add their rows.
    virtual void InitPanel(int width, int height);

    KESTRO_PropertyItem* AddRow(int key, const char* label, const char* text, int filterType,
                                int limit, int kind, int commitCode);
    KESTRO_ComboBox* AddComboRow(int key, const char* label, int readOnly, int commitCode);
    // The first row, in list order, with that key.
    KESTRO_PropertyItem* FindRow(int key);
    // Whether the row shows the 16.16 value as SetFixed writes it. Six decimals do not hold every
    // 16.16 value: a row left showing what is held gives that back, not what its text reads as.
    bool ShowsFixed(int key, int64_t value);
    // The row's number as 16.16 (truncated), or what is held while the row shows it.
    int64_t TakeFixed(int key, int64_t held);

    // Writers; a missing row is ignored.
    void SetFloat(int key, float value);
    // A 16.16 value in plain units, to the nearest of six decimals.
    void SetFixed(int key, int64_t value);
    void SetInt(int key, int value);
    // Text in the active code page.
    void SetText(int key, const char* text);
    void SetColorTrans(int key, int64_t m1, int64_t m2, int64_t m3, int64_t m4, int64_t o1,
                       int64_t o2, int64_t o3, int64_t o4);
    void SetColorTransInts(int key, const int values[8]);

    // A press on a row brings that row above its neighbours; a row's commit goes to CommitRow.
    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;
    // Applies a committed row to what the panel shows while that is still the live selection;
    // the framework applies nothing.
    virtual void CommitRow(KESTRO_PropertyItem* row) { (void)row; }
    // The edit row being typed into (it holds the focus and commits when left) committed now,
    // as leaving it would. A press that selects something else reloads the rows at once, and a
    // mode switch takes the selection away, while the focus loss reaches the panel only at the
    // next tick: the press and the switch call this first. A row whose focus has gone but whose
    // loss has not yet arrived is committed too.
    void CommitTyping();
    // A row that applies at every keystroke is left: what its typing needs at its end (the frame
    // panel's name row puts back a name that was refused). The framework has none.
    virtual void EndKeystrokeTyping() {}

    // What a commit of this panel applies to: the transform tool's selection while it is still
    // in the work area. Concrete panels narrow it to what they show.
    KESTRO_FRAME_EDIT* TargetFrame() override;
    KESTRO_FRAME_ITEM* TargetItem() override;
    // A panel that shows a frame's text record rebuilds it from its rows and applies it to the
    // frame (the text colour control asks for it); the framework has none.
    void ApplyTextRecord(KESTRO_FRAME_EDIT* frame) override { (void)frame; }

    // The skin at a position of the parent menu's skin list; null without a menu.
    void* Skin(int position);

    // The panel shows nothing: its rows emptied, and commits find no target.
    virtual void ShowNothing() { ClearRows(); }

protected:
    // While set, the writers leave a row the designer changed whose commit has not come yet (the
    // focus loss that commits it may still be on its way).
    bool spareChangedRows = false;

    // Every row empty: no text, no selection, unchecked, colours that change nothing.
    void ClearRows();
    // The row of a message's sender: the sender when it is a row, else its parent when that is.
    KESTRO_PropertyItem* RowOfSender(KESTRO_MSGINFO* info);
    // A message from a row with its commit code: the row, else null.
    KESTRO_PropertyItem* CommittedRow(KESTRO_MSGINFO* info, uint32_t code);

private:
    bool Writable(KESTRO_PropertyItem* row);
    // CommitRow, after which the row's value counts as taken.
    void Commit(KESTRO_PropertyItem* row);
    // The key of the edit row whose value took the focus and has not yet heard of its loss; -1
    // for none.
    int typingKey = -1;
    // The row of that key when it is an edit row committed on leaving; null otherwise.
    KESTRO_PropertyItem* TypingRow();
    // Follows the focus messages of the rows' values into typingKey.
    void TrackTyping(KESTRO_MSGINFO* info, uint32_t code);

    // Steps shared by both row makers: the row sized (width, row height) and its label.
    KESTRO_PropertyItem* NewRow(int key, const char* label, int width, int commitCode);
    // The row as the list's last item, width x row height; false (the row deleted) when the
    // list refuses it.
    bool Append(KESTRO_PropertyItem* row, int width);
};

// The formats of the writers.
std::string Edit_FormatFloat(float value);
std::string Edit_FormatFixed(int64_t value);
std::string Edit_FormatInt(int value);
