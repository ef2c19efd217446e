/*
 * Saves and loads a manager's skins in the .qvxskin layout, through a growing byte buffer and a
 * reading cursor, and writes whole files with the safe-file helpers. A load reads every skin into
 * a list of its own first. The held skins are replaced only when the whole body has read, so a
 * cut-short file leaves them and their slots alone. Skins are owned as raw pointers, and every
 * deletion here clears the slots that point at the skin first. Change tracking compares a fresh
 * SaveSkins against the bytes kept at the last MarkSaved.
 */
#include "editor/model/skinmgr_edit.h"

#include <cstring>
#include <memory>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_host.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/safe_file.h"
#include "platform/codepage.h"

namespace {

// Smallest entries, so that a count can be checked against what is left before reading on:
// a graphic entry is its kind and a wrapper around nothing (kind 0, index, name, param).
constexpr size_t kMinSkin = SKIN_NAME_FIELD + 4 + 4;

// 16 bytes of edges, the 32-byte name field and a 4-byte graphic make 52 bytes, the
// SKINRECT_RECORD_SIZE that a load counts by.
void WriteRect(const SKINRECT& r, KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(r.top, buf);
    KESTRO_AppendI32(r.bottom, buf);
    KESTRO_AppendI32(r.left, buf);
    KESTRO_AppendI32(r.right, buf);
    KESTRO_AppendBytes(r.name, SKIN_NAME_FIELD, buf);
    KESTRO_AppendI32(r.graphic, buf);
}

// A short read is not checked per field; LoadSkin checks cur.Ok once every rectangle is read.
void ReadRect(KESTRO_CURSOR& cur, SKINRECT& r) {
    r.top = cur.I32();
    r.bottom = cur.I32();
    r.left = cur.I32();
    r.right = cur.I32();
    cur.Read(r.name, SKIN_NAME_FIELD); // kept whole, so that a save writes the same bytes
    r.graphic = cur.I32();
}

// Empty entries are reported and left out, so the written count and the entries that follow always
// agree.
void SaveSkin(SKINEDIT* skin, KESTRO_MEMBUF* buf) {
    KESTRO_AppendBytes(skin->name, SKIN_NAME_FIELD, buf);
    std::vector<QVX_GITEM_EDIT*> list;
    for (int i = 0; i < skin->graphics.used; i++) {
        if (QVX_GITEM_EDIT* w = skin->GraphicAt(i))
            list.push_back(w);
        else
            Edit_ShowMessage("gsp == NULL");
    }
    // Only written entries count, or the file could not be read back.
    KESTRO_AppendI32(static_cast<int32_t>(list.size()), buf);
    for (QVX_GITEM_EDIT* w : list) {
        // Each wrapper record is preceded by its kind, as in the G x {kind, wrapper} entries of
        // the layout.
        KESTRO_AppendI32(QVX_GITEM_TYPE_EDIT, buf);
        w->WriteToStream(buf);
    }
    KESTRO_AppendI32(static_cast<int32_t>(skin->rects.size()), buf);
    for (const SKINRECT& r : skin->rects) WriteRect(r, buf);
}

// Gives null on any failure; the unique_ptr then frees the partly read skin.
std::unique_ptr<SKINEDIT> LoadSkin(KESTRO_CURSOR& cur) {
    auto skin = std::make_unique<SKINEDIT>();
    cur.Read(skin->name, SKIN_NAME_FIELD);
    if (!Edit_ReadWrapperEntries(skin->graphics, cur)) return nullptr;
    // The count is taken with the record size, so it can be checked against the bytes left before
    // the loop runs.
    int32_t rects = cur.Count(SKINRECT_RECORD_SIZE);
    for (int32_t i = 0; i < rects; i++) {
        SKINRECT r;
        ReadRect(cur, r);
        skin->rects.push_back(r);
    }
    if (!cur.Ok()) return nullptr;
    return skin;
}

} // namespace

// The empty manager's bytes become the baseline, so Changed stays false until something is added.
QVXUI_SKINMGR_EDIT::QVXUI_SKINMGR_EDIT() {
    MarkSaved();
}

QVXUI_SKINMGR_EDIT::~QVXUI_SKINMGR_EDIT() {
    DeleteAllSkins();
}

SKINEDIT* QVXUI_SKINMGR_EDIT::AddSkin(const char* name) {
    // Duplicate names are not refused. FindSkin then finds the first skin of the name, and
    // SetSkinToSkinSlot binds the last.
    auto* skin = new SKINEDIT;
    CP_CopyName(skin->name, SKIN_NAME_FIELD, name);
    skins.push_back(skin);
    return skin;
}

SKINEDIT* QVXUI_SKINMGR_EDIT::FindSkin(const char* name) const {
    if (!name) return nullptr;
    for (SKINEDIT* skin : skins)
        if (std::strcmp(skin->name, name) == 0) return skin;
    return nullptr;
}

void QVXUI_SKINMGR_EDIT::DeleteSkinAt(int n) {
    if (n < 0 || n >= static_cast<int>(skins.size())) return;
    SKINEDIT* skin = skins[static_cast<size_t>(n)];
    // Slots are cleared before the skin is freed, so no slot is left pointing at freed memory.
    for (SKINEDIT*& slot : skinSlots)
        if (slot == skin) slot = nullptr;
    skins.erase(skins.begin() + n);
    delete skin;
}

void QVXUI_SKINMGR_EDIT::DeleteAllSkins() {
    for (SKINEDIT*& slot : skinSlots) slot = nullptr;
    for (SKINEDIT* skin : skins) delete skin;
    skins.clear();
}

void QVXUI_SKINMGR_EDIT::SetSkinToSkinSlot(const char* name, int slot) {
    if (slot < 0 || slot >= QVXUI_SLOT_COUNT || !name) return;
    // The loop does not stop at a match, so with two skins named "a" the slot ends on the second.
    for (SKINEDIT* skin : skins)
        if (std::strcmp(skin->name, name) == 0) skinSlots[slot] = skin;
}

SKINEDIT* QVXUI_SKINMGR_EDIT::GetSkinInSlot(int slot) const {
    return slot >= 0 && slot < QVXUI_SLOT_COUNT ? skinSlots[slot] : nullptr;
}

void QVXUI_SKINMGR_EDIT::SaveSkins(KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(static_cast<int32_t>(skins.size()), buf);
    for (SKINEDIT* skin : skins) SaveSkin(skin, buf);
}

bool QVXUI_SKINMGR_EDIT::LoadSkins(KESTRO_CURSOR& cur,
                                   const std::function<void()>& beforeReplacing) {
    std::vector<std::unique_ptr<SKINEDIT>> read;
    // kMinSkin is 40 bytes: a name and two counts. With 100 bytes left, a count of 3 needs at
    // least 120 bytes.
    int32_t count = cur.Count(kMinSkin);
    for (int32_t i = 0; i < count; i++) {
        std::unique_ptr<SKINEDIT> skin = LoadSkin(cur);
        // Returning here drops every skin read so far through its unique_ptr; the held skins were
        // never touched.
        if (!skin) return false;
        read.push_back(std::move(skin));
    }
    if (!cur.Ok()) return false;
    // The callback runs before DeleteAllSkins, so whatever shows the old skins can release them
    // while they still exist.
    if (beforeReplacing) beforeReplacing();
    DeleteAllSkins();
    // Ownership passes from the unique_ptrs to the raw list.
    for (auto& skin : read) skins.push_back(skin.release());
    // DeleteAllSkins has just cleared every slot, so slot 0 is the only slot bound after a load.
    if (!skins.empty()) SetSkinToSkinSlot(skins[0]->name, 0);
    MarkSaved();
    return true;
}

bool QVXUI_SKINMGR_EDIT::SaveSkinsToFile(const char* path, std::string* error) {
    KESTRO_MEMBUF buf;
    SaveSkins(&buf);
    if (!Edit_WriteFileSafely(path, buf.data, buf.used, error)) return false;
    // Marked only when the file was written, so a failed save leaves Changed true.
    MarkSaved();
    return true;
}

bool QVXUI_SKINMGR_EDIT::LoadSkinsFromFile(const char* path) {
    std::vector<uint8_t> bytes;
    // The read failure's reason is not asked for here, and no message is shown.
    if (!Edit_ReadWholeFile(path, bytes)) return false;
    KESTRO_CURSOR cur(bytes.data(), bytes.size());
    return LoadSkins(cur);
}

bool QVXUI_SKINMGR_EDIT::ExportSkinToFile(const char* path, const char* name, std::string* error) {
    KESTRO_MEMBUF buf;
    if (ExportSkin(&buf, name) < 0) {
        if (error) *error = "no such skin";
        return false;
    }
    // An export does not mark the skins as saved.
    return Edit_WriteFileSafely(path, buf.data, buf.used, error);
}

std::vector<uint8_t> QVXUI_SKINMGR_EDIT::Written() {
    // SaveSkins runs into a fresh buffer on each call, so each Changed check costs a full save in
    // memory.
    return Edit_QuietlyWritten([this](KESTRO_MEMBUF* buf) { SaveSkins(buf); });
}

void QVXUI_SKINMGR_EDIT::MarkSaved() {
    saved = Written();
}

bool QVXUI_SKINMGR_EDIT::Changed() {
    return Written() != saved;
}
