/*
 * Implements the editor's application object on top of a list of layout sets and the edit-time
 * skin manager. Layout sets can be added, found by name, bound to slots, saved in the work format,
 * loaded, and exported with each stored work form converted to its runtime form. Runtime frames
 * reach the edited content through the overridden slot lookups. These convert a layout on demand
 * and refuse a layout that reaches itself through the conversion. Change tracking keeps the bytes
 * SaveLayoutSets produced at the last mark and compares a fresh serialization against them.
 */
#include "editor/model/app_edit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "base/cursor.h"
#include "base/membuf.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_warnings.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/runtime_export.h"
#include "editor/model/safe_file.h"
#include "kestro/frame.h"
#include "platform/codepage.h"

namespace {

// Layout and set names live in fixed 32-byte fields that are always written and read whole.
constexpr size_t kNameField = 32;
// Fewest bytes one layout entry can take: the 32-byte name plus its 4-byte length, 36 in all.
// Count is given this per-entry minimum.
constexpr size_t kMinLayout = kNameField + 4;
// The same 36 for a set: its name field plus its layout count.
constexpr size_t kMinSet = kNameField + 4;

// A null name never matches. Otherwise this is a plain C-string comparison, so each side is
// compared up to its first zero byte.
bool SameName(const char* stored, const unsigned char* name) {
    return name && std::strcmp(stored, reinterpret_cast<const char*>(name)) == 0;
}

// Reads one set in the shape SaveLayoutSets writes. Returns null for a negative layout length or
// when the cursor reports a failed read, and the caller then drops the whole load.
std::unique_ptr<QVXUI_LAYOUTMGR> ReadSet(KESTRO_CURSOR& cur) {
    auto set = std::make_unique<QVXUI_LAYOUTMGR>();
    cur.Read(set->name, kNameField); // kept whole, so that a save writes the same bytes
    int32_t count = cur.Count(kMinLayout);
    for (int32_t i = 0; i < count; i++) {
        auto layout = std::make_unique<QVXUI_LAYOUT>();
        cur.Read(layout->name, kNameField);
        int32_t n = cur.Count(1);
        if (n < 0) return nullptr;
        // At least one byte is allocated so that a zero-length layout still has a data pointer.
        // The read and the stored length use the true n.
        layout->data = new uint8_t[n ? static_cast<size_t>(n) : 1];
        cur.Read(layout->data, static_cast<size_t>(n));
        layout->length = n;
        set->layouts.push_back(layout.release());
    }
    // Checked once after the loop, so a short read anywhere in the set rejects the set.
    if (!cur.Ok()) return nullptr;
    return set;
}

} // namespace

// Marks the empty starting state as saved, so a new object reports no layout change.
QVXUI_APP_EDIT::QVXUI_APP_EDIT() {
    MarkLayoutsSaved();
}

QVX_Graphics* QVXUI_APP_EDIT::Surface() const {
    // The editor keeps its surface as the application data.
    return reinterpret_cast<QVX_Graphics*>(appData);
}

bool QVXUI_APP_EDIT::Convert(const QVXUI_LAYOUT* layout, KESTRO_MEMBUF* buf) {
    // converting is a stack of layouts being converted. Meeting a layout already on it means the
    // layout reaches itself, and failing here stops the recursion.
    if (std::find(converting.begin(), converting.end(), layout) != converting.end()) return false;
    // Reading and writing the layout's frames would warn twice for each.
    EditWarningHold warnings;
    // Pushed before the conversion and popped after it whether or not it succeeded, so the stack
    // only holds conversions still running.
    converting.push_back(layout);
    // A copy: the conversion may reach this layout set again (a nested layout frame).
    std::vector<uint8_t> work(layout->data, layout->data + std::max(layout->length, 0));
    KESTRO_CURSOR cur(work.data(), work.size());
    bool ok = Edit_ConvertWorkToRuntime(cur, buf, Surface());
    converting.pop_back();
    return ok;
}

// Takes the first layout of that name in the bound set. If its conversion fails the result is
// null, even when a later layout shares the name.
QVXUI_LAYOUT* QVXUI_APP_EDIT::GetLayoutFromLayoutSlot(int slot, unsigned char* name) {
    if (slot < 0 || slot >= layoutSlotCount || !name || !layoutSlots[slot]) return nullptr;
    for (QVXUI_LAYOUT* layout : layoutSlots[slot]->layouts) {
        if (!SameName(layout->name, name)) continue;
        KESTRO_MEMBUF runtime(1024);
        if (!Convert(layout, &runtime)) return nullptr;
        // The runtime bytes are copied out of the local buffer into a new array of at least one
        // byte, and that array is owned by the returned layout.
        auto* copy = new uint8_t[runtime.used ? runtime.used : 1];
        std::memcpy(copy, runtime.data, runtime.used);
        auto* result = new QVXUI_LAYOUT;
        result->data = copy;
        result->length = static_cast<int>(runtime.used);
        result->temporary = 1;
        std::memcpy(result->name, layout->name, sizeof(result->name));
        return result;
    }
    return nullptr;
}

QVX_Graphics_Item* QVXUI_APP_EDIT::GetGitemFromSkinSlot(int slot, unsigned char* name, int* x,
                                                        int* y, int* w, int* h) {
    SKINEDIT* skin = skinManager.GetSkinInSlot(slot);
    if (!skin || !name) return nullptr;
    // Rectangles are tried in order, and one whose graphic index finds no graphic is skipped, so a
    // later rectangle of the same name can still answer. x, y, w and h are written only on
    // success.
    for (const SKINRECT& r : skin->rects) {
        if (!SameName(r.name, name)) continue;
        QVX_GITEM_EDIT* graphic = skin->GraphicAt(r.graphic);
        if (!graphic) continue;
        *x = r.left;
        *y = r.top;
        *w = SkinRectWidth(r);
        *h = SkinRectHeight(r);
        return graphic;
    }
    return nullptr;
}

void QVXUI_APP_EDIT::SetSkinToSkinSlot(unsigned char* name, int slot) {
    skinManager.SetSkinToSkinSlot(reinterpret_cast<const char*>(name), slot);
}

QVXUI_LAYOUTMGR* QVXUI_APP_EDIT::FindLayoutSet(const char* name) {
    // Binding by name keeps the last set of that name (files may hold several): the same one.
    QVXUI_LAYOUTMGR* found = nullptr;
    for (QVXUI_LAYOUTMGR* set : layoutSets)
        if (SameName(set->name, reinterpret_cast<const unsigned char*>(name))) found = set;
    return found;
}

bool Edit_LayoutNameHeld(const QVXUI_LAYOUTMGR* set, const char* name) {
    if (!set) return false;
    char field[kNameField];
    // The name is first cut to a field the way a layout stores it. A name longer than the field
    // therefore still matches the shortened stored one.
    CP_CopyName(field, kNameField, name);
    for (const QVXUI_LAYOUT* layout : set->layouts)
        if (std::strcmp(layout->name, field) == 0) return true;
    return false;
}

QVXUI_LAYOUTMGR* QVXUI_APP_EDIT::AddLayoutSet(const char* name) {
    char field[kNameField];
    // Cut the same way before the duplicate check, so two names that are equal after cutting count
    // as one. A duplicate adds nothing and returns null.
    CP_CopyName(field, kNameField, name);
    if (FindLayoutSet(field)) return nullptr;
    auto* set = new QVXUI_LAYOUTMGR;
    std::memcpy(set->name, field, kNameField);
    layoutSets.push_back(set);
    return set;
}

void QVXUI_APP_EDIT::DeleteLayoutSet(int n) {
    if (n < 0 || n >= static_cast<int>(layoutSets.size())) return;
    QVXUI_LAYOUTMGR* set = layoutSets[static_cast<size_t>(n)];
    // Slots bound to the set are cleared before it is deleted, so no slot is left pointing at the
    // deleted set.
    for (int i = 0; i < layoutSlotCount; i++)
        if (layoutSlots[i] == set) layoutSlots[i] = nullptr;
    layoutSets.erase(layoutSets.begin() + n);
    delete set;
}

QVXUI_LAYOUT* QVXUI_APP_EDIT::GetLayoutAt(int slot, int n) {
    if (slot < 0 || slot >= layoutSlotCount || !layoutSlots[slot]) return nullptr;
    std::vector<QVXUI_LAYOUT*>& list = layoutSlots[slot]->layouts;
    return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<size_t>(n)] : nullptr;
}

// Writes the set count, then each set's name field and layout count, then each layout's name,
// length and bytes. A negative length is written as 0 with no bytes, and ReadSet reads that back
// as an empty layout.
void QVXUI_APP_EDIT::SaveLayoutSets(KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(static_cast<int32_t>(layoutSets.size()), buf);
    for (QVXUI_LAYOUTMGR* set : layoutSets) {
        KESTRO_AppendBytes(set->name, kNameField, buf);
        KESTRO_AppendI32(static_cast<int32_t>(set->layouts.size()), buf);
        for (QVXUI_LAYOUT* layout : set->layouts) {
            KESTRO_AppendBytes(layout->name, kNameField, buf);
            int32_t n = std::max(layout->length, 0);
            KESTRO_AppendI32(n, buf);
            KESTRO_AppendBytes(layout->data, static_cast<size_t>(n), buf);
        }
    }
}

// Every set is read into read first. The current sets and slots are replaced only after the whole
// body has read, so any failure leaves them untouched. The new state is then marked saved.
bool QVXUI_APP_EDIT::LoadLayoutSets(KESTRO_CURSOR& cur) {
    std::vector<std::unique_ptr<QVXUI_LAYOUTMGR>> read;
    int32_t count = cur.Count(kMinSet);
    for (int32_t i = 0; i < count; i++) {
        std::unique_ptr<QVXUI_LAYOUTMGR> set = ReadSet(cur);
        if (!set) return false;
        read.push_back(std::move(set));
    }
    if (!cur.Ok()) return false;
    ClearLayouts();
    for (auto& set : read) layoutSets.push_back(set.release());
    MarkLayoutsSaved();
    return true;
}

bool QVXUI_APP_EDIT::ExportLayoutSet(KESTRO_MEMBUF* buf, const char* name, std::string* error) {
    // A layout library holds one set: the one that binding by name takes.
    QVXUI_LAYOUTMGR* set = FindLayoutSet(name);
    if (!set) {
        if (error) *error = std::string("找不到布局库 ") + (name ? name : "");
        return false;
    }
    // Written aside: a layout that does not convert leaves the buffer as it was.
    KESTRO_MEMBUF out;
    // Same shape as one saved set, but each layout's length and bytes are its runtime form:
    // runtime.used, not the stored work length.
    KESTRO_AppendBytes(set->name, kNameField, &out);
    KESTRO_AppendI32(static_cast<int32_t>(set->layouts.size()), &out);
    for (QVXUI_LAYOUT* layout : set->layouts) {
        KESTRO_MEMBUF runtime(1024);
        if (!Convert(layout, &runtime)) {
            if (error)
                *error = "布局 " + std::string(layout->name, strnlen(layout->name, kNameField)) +
                         " 无法转换";
            return false;
        }
        KESTRO_AppendBytes(layout->name, kNameField, &out);
        KESTRO_AppendI32(static_cast<int32_t>(runtime.used), &out);
        KESTRO_AppendBytes(runtime.data, runtime.used, &out);
    }
    KESTRO_AppendBytes(out.data, out.used, buf);
    return true;
}

bool QVXUI_APP_EDIT::SaveLayoutSetsToFile(const char* path, std::string* error) {
    KESTRO_MEMBUF buf;
    SaveLayoutSets(&buf);
    if (!Edit_WriteFileSafely(path, buf.data, buf.used, error)) return false;
    // Marked only after the write succeeds, so a failed write leaves LayoutsChanged true.
    MarkLayoutsSaved();
    return true;
}

std::vector<uint8_t> QVXUI_APP_EDIT::WrittenLayouts() {
    return Edit_QuietlyWritten([this](KESTRO_MEMBUF* buf) { SaveLayoutSets(buf); });
}

void QVXUI_APP_EDIT::MarkLayoutsSaved() {
    savedLayouts = WrittenLayouts();
}

bool QVXUI_APP_EDIT::LayoutsChanged() {
    // Compares whole serializations, so an edit that is undone back to the same bytes counts as no
    // change. Each call serializes every set again.
    return WrittenLayouts() != savedLayouts;
}

bool QVXUI_APP_EDIT::ExportLayoutSetToFile(const char* path, const char* name, std::string* error) {
    KESTRO_MEMBUF buf;
    if (!ExportLayoutSet(&buf, name, error)) return false;
    return Edit_WriteFileSafely(path, buf.data, buf.used, error);
}

// Binds by name, so the target looks each skin up in its own store. An empty editor slot leaves
// the target's slot as this call found it.
void Edit_CopySkinSlots(QVXUI_APP* target, QVXUI_APP_EDIT* editor) {
    for (int slot = 0; slot < QVXUI_SLOT_COUNT; slot++)
        if (SKINEDIT* skin = editor->GetSkinInSlot(slot))
            target->SetSkinToSkinSlot(reinterpret_cast<unsigned char*>(skin->name), slot);
}

// Runs over the editor's layoutSlotCount slots and likewise skips unbound ones.
void Edit_CopyLayoutSlots(QVXUI_APP* target, QVXUI_APP_EDIT* editor) {
    for (int slot = 0; slot < editor->layoutSlotCount; slot++)
        if (QVXUI_LAYOUTMGR* set = editor->layoutSlots[slot])
            target->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), slot);
}

namespace {

// Runs the update over both editing areas against the editor's own skins and layouts.
void RefreshAreas(KESTRO_FRAME* formArea, KESTRO_FRAME* layoutArea,
                  void (KESTRO_FRAME::*update)()) {
    // The editor's object stays current for the lifetime of this scope, which covers every area's
    // update.
    EditAppScope editorApp;
    for (KESTRO_FRAME* area : {formArea, layoutArea}) {
        if (!area) continue;
        (area->*update)();
        // Each area is marked changed after its update.
        area->SetIsTransform(1);
    }
}

} // namespace

void Edit_RefreshSkins(KESTRO_FRAME* formArea, KESTRO_FRAME* layoutArea) {
    RefreshAreas(formArea, layoutArea, &KESTRO_FRAME::UpdateSkin);
}

void Edit_RefreshLayouts(KESTRO_FRAME* formArea, KESTRO_FRAME* layoutArea) {
    RefreshAreas(formArea, layoutArea, &KESTRO_FRAME::UpdateLayout);
}
