// QVX_GITEM_EDIT: the editor's graphics item (type 4). Every graphic of a form's graphics list or
// of an edit-time skin is one: it wraps the real item (raw bitmap, PNG bitmap or SWF drawing),
// passes sizes and drawing on to it, and keeps what the runtime export needs (the graphic's index,
// where its record went, whether it was exported).
//
// Wrapper record: the wrapped item's graphic record (kind first; a bare i32 0 without one),
// i32 index, name char[32], i32 param.
#pragma once

#include <string>

#include "render/gitem.h"

class CSpriteManager;

class KESTRO_BFRAME;

class QVX_GITEM_EDIT : public QVX_Graphics_Item {
public:
    QVX_Graphics_Item* wrapped = nullptr; // owned; NULL until set or read
    int index = 0;        // place in its graphics list / in the exported form's graphics
    int recordOffset = 0; // of the wrapped item's record in the exported runtime form
    int recordSize = 0;
    int exported = 0; // 1 when the last runtime export wrote this graphic

    QVX_GITEM_EDIT() { type = QVX_GITEM_TYPE_EDIT; }
    ~QVX_GITEM_EDIT() override;

    // Without a wrapped item (an unknown kind was read) the wrapper has size 0 and draws nothing.
    int GetHeight() override;
    int GetWidth() override;
    void WriteToStream(KESTRO_MEMBUF* buf) override;
    void Reserved1(int a, int b, int c) override;
    void Reserved2(int a, int b, int c) override;
    void Reserved3(int a, int b, int c) override;
    void Reserved4(int a, int b, int c) override;
    void PrepareDraw(int64_t x, int64_t y, KESTRO_FRAME_ITEM* frameItem) override;
    void Reserved5(int a, int b, int c) override;
    QVX_Graphics_Item* GetShownItem() override;

    // Reads a wrapper record; an unknown kind leaves the wrapper without a wrapped item. False
    // when the record is malformed or cut short (the cursor is then exhausted).
    bool ReadFromStream(KESTRO_CURSOR& cur);
    // The wrapped item's own graphic record, as runtime forms carry it: i32 0 without one.
    void WriteWrappedRecord(KESTRO_MEMBUF* buf);
    // Names the wrapper and the wrapped item.
    void SetIdName(const char* newName);
    // Takes ownership of the item (the one held before is deleted).
    void SetWrapped(QVX_Graphics_Item* item);
};

// What the add-graphic dialog gives back on OK.
struct EDIT_ADDGRAPHIC_CHOICE {
    std::string path;
    std::string name;
    int param = 0; // for a SWF drawing: plays
};

// The add-graphic dialog, implemented by the editor's UI (tests supply the answer).
class Edit_AddGraphicDialog {
public:
    virtual ~Edit_AddGraphicDialog() = default;
    // Runs the dialog for a graphic of the owner's list; false on Cancel.
    virtual bool Run(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) = 0;
};

// Runs the dialog and makes the wrapped graphic the chosen file names: ".bmp" a raw bitmap, else
// ".png" a PNG bitmap, else ".swf" a SWF drawing (either case). NULL on Cancel, and (told to the
// user, naming the file) for a file that gives no picture: a path of another extension, a PNG or
// SWF file that does not read, and every .bmp file (raw bitmaps have no file reader). The caller
// adds the wrapper to the owner's list.
QVX_GITEM_EDIT* Edit_AddGraphicFromFile(KESTRO_BFRAME* owner, Edit_AddGraphicDialog& dialog);
// The same with the dialog that the installed host runs (KESTRO_EditHost::AddGraphicDialog).
QVX_GITEM_EDIT* Edit_AddGraphicFromFile(KESTRO_BFRAME* owner);

// Reads a count and that many wrapper entries (kind, then the wrapper record), as work files and
// edit-time skins store a graphics list, appending each to the list with life 100. False when an
// entry does not read; the entries read before it stay in the list for the caller to discard.
bool Edit_ReadWrapperEntries(CSpriteManager& list, KESTRO_CURSOR& cur);
