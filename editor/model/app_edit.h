// The editor's application object (index 1): frames on the canvas take their pictures from the
// skins being edited and their content from the layout libraries being edited.
//
// .qvxlayoutedit (every layout set): i32 S, then per set char[32] name, i32 L, and per layout
// char[32] name, i32 n, n bytes of a stored work form. Exporting one set gives the runtime layout
// library: the same layout with each work form converted into a runtime form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/app.h"
#include "editor/model/skinmgr_edit.h"

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class QVX_Graphics;

class QVXUI_APP_EDIT : public QVXUI_APP {
public:
    // The edit-time skins; its slots are this object's skin slots.
    QVXUI_SKINMGR_EDIT skinManager;

    // No skin and no layout set, both as saved.
    QVXUI_APP_EDIT();

    // A fresh runtime form of the named layout of the set bound to the slot (temporary: the
    // container that applies it deletes it). NULL when there is none, and for a layout asked for
    // while it is being converted (a layout that holds itself, directly or through others).
    QVXUI_LAYOUT* GetLayoutFromLayoutSlot(int slot, unsigned char* name) override;
    // The wrapper of the first rectangle of that name in the bound skin whose picture is there,
    // with the rectangle as x, y, w, h; NULL otherwise.
    QVX_Graphics_Item* GetGitemFromSkinSlot(int slot, unsigned char* name, int* x, int* y, int* w,
                                            int* h) override;
    void SetSkinToSkinSlot(unsigned char* name, int slot) override;

    SKINEDIT* GetSkinInSlot(int slot) const { return skinManager.GetSkinInSlot(slot); }
    // Deletes skin n and clears the slots bound to it.
    void DeleteSkin(int n) { skinManager.DeleteSkinAt(n); }

    // Appends an empty set; NULL (nothing added) when a set of that name is there already.
    QVXUI_LAYOUTMGR* AddLayoutSet(const char* name);
    // The set that binding by that name takes: the last of the name; NULL when none.
    QVXUI_LAYOUTMGR* FindLayoutSet(const char* name);
    // Deletes set n and clears the slots bound to it; nothing outside the list.
    void DeleteLayoutSet(int n);
    // Layout n of the set bound to the slot; NULL when there is none.
    QVXUI_LAYOUT* GetLayoutAt(int slot, int n);

    void SaveLayoutSets(KESTRO_MEMBUF* buf);
    // Replaces every set (and clears the layout slots). A malformed or cut-short body gives
    // false and keeps the sets and slots held before.
    bool LoadLayoutSets(KESTRO_CURSOR& cur);
    // The runtime layout library of the set of that name that binding takes. False, with
    // nothing written and the reason (naming the set or the layout) in error, when there is no
    // such set or one of its layouts does not convert.
    bool ExportLayoutSet(KESTRO_MEMBUF* buf, const char* name, std::string* error = nullptr);

    bool SaveLayoutSetsToFile(const char* path, std::string* error = nullptr);
    bool ExportLayoutSetToFile(const char* path, const char* name, std::string* error = nullptr);

    // The layout sets are as saved: they were just loaded or saved to a file (LoadLayoutSets
    // and a save that wrote its file mark them).
    void MarkLayoutsSaved();
    // True when SaveLayoutSets would now write other bytes than when the sets were last marked.
    bool LayoutsChanged();

private:
    std::vector<const QVXUI_LAYOUT*> converting; // layouts whose conversion is under way
    std::vector<uint8_t> savedLayouts;           // SaveLayoutSets's bytes at the last mark

    std::vector<uint8_t> WrittenLayouts();

    QVX_Graphics* Surface() const;
    // The layout's work form as a runtime form appended to buf; false for a layout already
    // being converted or a work form that does not read.
    bool Convert(const QVXUI_LAYOUT* layout, KESTRO_MEMBUF* buf);
};

// Whether the set holds a layout of that name, the name taken as a layout stores it (cut to its
// field) and compared bytewise.
bool Edit_LayoutNameHeld(const QVXUI_LAYOUTMGR* set, const char* name);

// Binds the target's slots to the skins (layout sets) that the editor's slots are bound to, by
// name (the test run's application object).
void Edit_CopySkinSlots(QVXUI_APP* target, QVXUI_APP_EDIT* editor);
void Edit_CopyLayoutSlots(QVXUI_APP* target, QVXUI_APP_EDIT* editor);

class KESTRO_FRAME;

// The canvas after a change of skins (layouts): with the editor's object current, the work
// area's form container and layout container (either may be NULL) bind their skin pictures
// (layouts) again and are marked changed.
void Edit_RefreshSkins(KESTRO_FRAME* formArea, KESTRO_FRAME* layoutArea);
void Edit_RefreshLayouts(KESTRO_FRAME* formArea, KESTRO_FRAME* layoutArea);
