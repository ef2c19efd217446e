// The editor's skins, in edit form, and the five skin slots that bind them by name.
//
// .qvxskin (every skin): i32 S, then per skin char[32] name, i32 G, G x {i32 4, wrapper record},
// i32 R, R x SKINRECT (52 bytes). Exporting one skin gives the runtime skin file: char[32] name,
// i32 count, then one graphic record per rectangle (the alpha bitmap cropped to the rectangle,
// or the SWF drawing whole, named after the rectangle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "editor/model/skin_edit.h"

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;

class QVXUI_SKINMGR_EDIT {
public:
    std::vector<SKINEDIT*> skins; // owned, in order
    // Bound by name; never left pointing at a deleted skin.
    SKINEDIT* skinSlots[QVXUI_SLOT_COUNT] = {};

    // Holds no skin, as saved.
    QVXUI_SKINMGR_EDIT();
    QVXUI_SKINMGR_EDIT(const QVXUI_SKINMGR_EDIT&) = delete;
    QVXUI_SKINMGR_EDIT& operator=(const QVXUI_SKINMGR_EDIT&) = delete;
    virtual ~QVXUI_SKINMGR_EDIT();

    // Appends an empty skin of that name.
    SKINEDIT* AddSkin(const char* name);
    // The first skin of that name, or NULL.
    SKINEDIT* FindSkin(const char* name) const;
    // Deletes skin n (nothing outside the list); slots bound to it are cleared.
    void DeleteSkinAt(int n);
    // Deletes every skin and clears every slot.
    void DeleteAllSkins();

    // Binds the slot to the last skin of that name; an unknown name or a slot outside 0-4
    // changes nothing.
    void SetSkinToSkinSlot(const char* name, int slot);
    SKINEDIT* GetSkinInSlot(int slot) const;

    void SaveSkins(KESTRO_MEMBUF* buf);
    // Replaces every skin by those of a .qvxskin body and binds slot 0 to the first one (the
    // other slots are cleared). A malformed or cut-short body gives false and keeps the skins
    // and slots held before. beforeReplacing (when given) runs once the body has read whole,
    // while the old skins are still there: what shows them lets them go.
    bool LoadSkins(KESTRO_CURSOR& cur, const std::function<void()>& beforeReplacing = {});
    // Writes the runtime skin file of the named skin; returns the number of graphic records
    // written, -1 (and nothing written) when there is no such skin. Rectangles that cannot be
    // exported (a raw bitmap, a crop with nothing inside the picture) are left out.
    int ExportSkin(KESTRO_MEMBUF* buf, const char* name);

    // Whole files; a save replaces the file only once the new one is complete.
    bool SaveSkinsToFile(const char* path, std::string* error = nullptr);
    bool LoadSkinsFromFile(const char* path);
    bool ExportSkinToFile(const char* path, const char* name, std::string* error = nullptr);

    // The skins are as saved: they were just loaded or saved to a file (LoadSkins and a save
    // that wrote its file mark them).
    void MarkSaved();
    // True when SaveSkins would now write other bytes than when the skins were last marked.
    bool Changed();

private:
    std::vector<uint8_t> saved; // SaveSkins's bytes at the last mark
    std::vector<uint8_t> Written();
};

class QVX_Graphics_BMPAItem;

// The part of an alpha bitmap inside the rectangle (x, y, width, height) as an 8-bit RGBA PNG in
// a malloc'd block (*size bytes). NULL when the part is empty, the picture has no pixels or the
// PNG writer failed (its message is shown).
unsigned char* Edit_CropToPng(QVX_Graphics_BMPAItem* item, int x, int y, int width, int height,
                              size_t* size);
