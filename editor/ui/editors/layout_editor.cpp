/*
 * Implements the layout-library operations over the application's layout sets and the front end's
 * lists. Selection is read from the front's list rows on each call, so those rows must stay in
 * step with the vectors' order. Showing a layout kills the container's old form and reads a fresh
 * editable form from a copy of the stored bytes. It then notes the chosen names and those bytes in
 * shown, which ShowsChosen compares against so that RefillLists can keep a form with unsaved
 * edits. Changes that reach bound frames end with Edit_RefreshWorkAreaLayouts on env.
 */
#include "editor/ui/editors/layout_editor.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/app.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_ops.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"
#include "editor/model/edit_host.h"
#include "editor/ui/editors/editor_save.h"
#include "editor/ui/editors/skin_editor.h"
#include "render/graphics.h"

namespace {

// File-dialog filters, and the messages shown when a new library or a new layout would reuse a
// name already held.
const char* const kLibraryFilter = "qvxlayoutedit文件(*.qvxlayoutedit)|*.qvxlayoutedit";
const char* const kExportFilter = "qvxlayout文件(*.qvxlayout)|*.qvxlayout";
const char* const kWorkFilter = "qvxwork文件(*.qvxwork)|*.qvxwork";
const char* const kDuplicateLibrary = "已经存在相同名称的布局库,请重新命名";
const char* const kDuplicateLayout = "已经存在相同名称的布局,请重新命名";

// The layout's stored bytes become a copy of the buffer's.
void ReplaceBytes(QVXUI_LAYOUT* layout, const char* data, uint32_t size) {
    // At least one byte is allocated, so a size of 0 still gives a non-null buffer with length 0.
    // The copy is made before the old buffer is freed.
    auto* bytes = new uint8_t[size ? size : 1];
    if (size) std::memcpy(bytes, data, size);
    delete[] layout->data;
    layout->data = bytes;
    layout->length = static_cast<int>(size);
}

// A copy of the layout's stored bytes.
std::vector<uint8_t> BytesOf(const QVXUI_LAYOUT* layout) {
    // Empty for a null layout, a missing buffer or a length of 0 or less.
    if (!layout || !layout->data || layout->length <= 0) return {};
    return std::vector<uint8_t>(layout->data, layout->data + layout->length);
}

// A form read from a copy of the layout's bytes, under the parent; null when they do not read.
KESTRO_BFRAME_EDIT* LoadLayoutForm(const QVXUI_LAYOUT* layout, KESTRO_BFRAME* parent) {
    // A negative length is refused outright; a length of 0 still reaches the reader, with an empty
    // copy and a size of 0.
    if (!layout || !parent || layout->length < 0) return nullptr;
    std::vector<uint8_t> copy = BytesOf(layout);
    EditAppScope editorApp;
    return Edit_LoadWorkForm(copy.data(), copy.size(), parent, parent->surface);
}

// nullopt when there is no entry, so a missing selection never compares equal to a noted name.
template <class T> std::optional<std::string> NameOf(const T* entry) {
    return entry ? std::optional<std::string>(entry->name) : std::nullopt;
}

// The list shows the entries' names, the one named keep chosen (else the first).
template <class T>
void ListNames(CLayoutEditFront* front, LayoutList list, const std::vector<T*>& entries,
               const std::optional<std::string>& keep) {
    Edit_FillNames(
        front, {list}, static_cast<int>(entries.size()),
        [&entries](int i) { return entries[static_cast<size_t>(i)]->name; }, keep);
}

} // namespace

QVXUI_LAYOUTMGR* CLayoutEditCore::SelectedLibrary() {
    if (!app || !front) return nullptr;
    // The row indexes app->layoutSets directly; -1 or a row past the end gives null.
    int n = front->ListSel(LayoutList::Libraries);
    if (n < 0 || n >= static_cast<int>(app->layoutSets.size())) return nullptr;
    return app->layoutSets[static_cast<size_t>(n)];
}

QVXUI_LAYOUT* CLayoutEditCore::SelectedLayout() {
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    if (!library) return nullptr;
    int n = front->ListSel(LayoutList::Layouts);
    if (n < 0 || n >= static_cast<int>(library->layouts.size())) return nullptr;
    return library->layouts[static_cast<size_t>(n)];
}

KESTRO_BFRAME* CLayoutEditCore::ShownForm() {
    KESTRO_BFRAME* box = front ? front->ShowContainer() : nullptr;
    if (!box) return nullptr;
    KESTRO_BFRAME* found = nullptr;
    int live = 0;
    // Sprites with life 0 or less are not counted. found keeps the cast of the last live child, so
    // a lone live child that is not a KESTRO_BFRAME_EDIT also gives null.
    for (int i = 0; i < box->children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
        if (!sp || sp->life <= 0) continue;
        live++;
        found = dynamic_cast<KESTRO_BFRAME_EDIT*>(sp->frame);
    }
    return live == 1 ? found : nullptr;
}

// --- lists ---

void CLayoutEditCore::ListLibraries(const std::optional<std::string>& keep) {
    // app is used unchecked here; FillLibraryList and RefillLists check it before calling.
    ListNames(front, LayoutList::Libraries, app->layoutSets, keep);
}

void CLayoutEditCore::ListLayouts(const std::optional<std::string>& keep) {
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    // With no library selected the layout list is filled from an empty vector, so it shows no
    // names.
    ListNames(front, LayoutList::Layouts, library ? library->layouts : std::vector<QVXUI_LAYOUT*>(),
              keep);
}

void CLayoutEditCore::FillLibraryList() {
    if (!app || !front) return;
    // nullopt selects the first library; FillLayoutList then lists and shows that library's
    // layouts.
    ListLibraries(std::nullopt);
    FillLayoutList();
}

void CLayoutEditCore::FillLayoutList() {
    if (!front) return;
    ListLayouts(std::nullopt);
    ShowLayout();
}

void CLayoutEditCore::RefillLists() {
    if (!app || !front) return;
    // The noted names, not the old row numbers, decide the selection, because rows may have moved
    // when the sets changed.
    ListLibraries(shown.library);
    ListLayouts(shown.layout);
    // The form keeps what was edited in it and not yet written back.
    if (ShowsChosen())
        NoteShown(SelectedLayout());
    else
        ShowLayout();
}

// --- showing ---

void CLayoutEditCore::RemoveShown() {
    // Expects front to be set; ShowLayout checks it before calling.
    KESTRO_BFRAME* box = front->ShowContainer();
    if (!box) return;
    // When the front asks for it, every child sprite is deleted now; otherwise each live form is
    // told to Die and goes at the container's next update.
    if (front->RemoveAtOnce()) {
        box->children.DeleteAllSprite();
        return;
    }
    for (int i = 0; i < box->children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
        if (sp && sp->life > 0) sp->frame->Die();
    }
}

void CLayoutEditCore::ShowLayout() {
    if (!front) return;
    KESTRO_BFRAME* box = front->ShowContainer();
    if (!box) return;
    // The old form is removed before the new one is added.
    RemoveShown();
    QVXUI_LAYOUT* layout = SelectedLayout();
    KESTRO_BFRAME_EDIT* form = LoadLayoutForm(layout, box);
    if (form) {
        box->children.AddSprite(100, new KESTRO_FRAMESP(form));
        Edit_DoneRedrawAll(nullptr, form, box->surface);
    }
    // A layout whose bytes do not read is noted as none, so shown.bytes is empty and ShowsChosen
    // stays false until another layout shows.
    NoteShown(form ? layout : nullptr);
    // OnShown runs on every call, including when nothing could be shown.
    front->OnShown();
}

void CLayoutEditCore::NoteShown(const QVXUI_LAYOUT* layout) {
    // The names come from the current list rows, so callers must set the selection before noting.
    shown.library = NameOf(SelectedLibrary());
    shown.layout = NameOf(SelectedLayout());
    shown.bytes = BytesOf(layout);
    // Only a CLayoutEdit container records the row numbers; with any other container only the
    // names and bytes are noted.
    if (auto* box = dynamic_cast<CLayoutEdit*>(front->ShowContainer())) {
        box->library = layout ? front->ListSel(LayoutList::Libraries) : -1;
        box->layout = layout ? front->ListSel(LayoutList::Layouts) : -1;
    }
}

bool CLayoutEditCore::ShowsChosen() {
    QVXUI_LAYOUT* layout = SelectedLayout();
    // Equal bytes mean the stored layout is unchanged since it was shown or last saved, although
    // the form may hold newer unsaved edits. Empty noted bytes, meaning nothing is shown, never
    // match.
    return layout && ShownForm() && !shown.bytes.empty() &&
           shown.library == NameOf(SelectedLibrary()) && shown.layout == NameOf(layout) &&
           shown.bytes == BytesOf(layout);
}

// --- libraries ---

void CLayoutEditCore::AddLibrary() {
    if (!app || !front) return;
    // A null result is treated as a name that is already held.
    QVXUI_LAYOUTMGR* library = app->AddLayoutSet(front->Text(LayoutText::LibraryName).c_str());
    if (!library) {
        // Binding and export find a set by its name: a second one would never be reached.
        Edit_Host()->Message(kDuplicateLibrary, false);
        return;
    }
    front->ListAdd(LayoutList::Libraries, library->name);
    // Only the first library added is selected and its layouts listed; later additions leave the
    // current selection alone.
    if (front->ListCount(LayoutList::Libraries) == 1) {
        front->ListSetSel(LayoutList::Libraries, 0);
        FillLayoutList();
    }
}

void CLayoutEditCore::DeleteLibrary() {
    if (!SelectedLibrary()) return;
    int n = front->ListSel(LayoutList::Libraries);
    // The list row and the set are removed at the same index n, which keeps the list rows aligned
    // with app->layoutSets.
    front->ListRemove(LayoutList::Libraries, n);
    app->DeleteLayoutSet(n);
    // The layout list still names the deleted library's layouts: refill it from the library
    // now selected.
    if (!app->layoutSets.empty()) front->ListSetSel(LayoutList::Libraries, 0);
    FillLayoutList();
    // Frames bound to its layouts show what a run of the form finds now; they keep their binding.
    Edit_RefreshWorkAreaLayouts(env);
}

void CLayoutEditCore::SetToSlot() {
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    // The slot is the row number in the Slots list; with no slot row selected, nothing is bound.
    int slot = front ? front->ListSel(LayoutList::Slots) : -1;
    if (!library || slot < 0) return;
    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(library->name), slot);
    Edit_RefreshWorkAreaLayouts(env);
}

// --- layouts ---

void CLayoutEditCore::AddLayout() {
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    if (!library) return;
    std::string name = front->Text(LayoutText::LayoutName);
    // The name is checked before the file dialog opens, so a name already taken never asks for a
    // file.
    if (Edit_LayoutNameHeld(library, name.c_str())) {
        // Binding and the runtime find a layout by its name: a second one would never be reached.
        Edit_Host()->Message(kDuplicateLayout, false);
        return;
    }
    std::string path;
    if (!Edit_Host()->OpenFile(kWorkFilter, &path)) return;
    std::vector<uint8_t> bytes;
    if (!Edit_ReadChosenFile(path, bytes)) return;
    // A layout is shown, bound and exported through the work-form reader: one it refuses would
    // show nothing and stop its library's export.
    if (bytes.size() > INT32_MAX || !Edit_WorkFormReads(bytes.data(), bytes.size())) {
        Edit_ReportReadFailure(path, kEditFileDoesNotRead);
        return;
    }
    // The layout gets its own buffer, one byte long for an empty file, and ReplaceBytes later
    // frees it with delete[].
    auto* owned = new uint8_t[bytes.empty() ? 1 : bytes.size()];
    if (!bytes.empty()) std::memcpy(owned, bytes.data(), bytes.size());
    QVXUI_LAYOUT* layout = library->AddLayout(owned, static_cast<int>(bytes.size()), name.c_str());
    front->ListAdd(LayoutList::Layouts, layout->name);
    // Only the first layout of the list is selected and shown at once; later ones leave the shown
    // form alone.
    if (front->ListCount(LayoutList::Layouts) == 1) {
        front->ListSetSel(LayoutList::Layouts, 0);
        ShowLayout();
    }
    // Frames bound to the new layout's name show it, as a run of the form finds it.
    Edit_RefreshWorkAreaLayouts(env);
}

void CLayoutEditCore::DeleteLayout() {
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    if (!library || !SelectedLayout()) return;
    int n = front->ListSel(LayoutList::Layouts);
    library->DeleteLayout(n);
    front->ListRemove(LayoutList::Layouts, n);
    int left = front->ListCount(LayoutList::Layouts);
    // If the front leaves no row selected, the row at the same place is chosen, or the last row
    // when the deleted row was last. Deleting row 2 of 3 leaves 2 rows, and since 2 is not below
    // 2, row 1 is selected.
    if (left > 0 && front->ListSel(LayoutList::Layouts) < 0)
        front->ListSetSel(LayoutList::Layouts, n < left ? n : left - 1);
    // Shows the newly selected layout, or clears the container when none is left.
    ShowLayout();
    Edit_RefreshWorkAreaLayouts(env);
}

// --- files ---

void CLayoutEditCore::SaveLibraries() {
    if (!app) return;
    // The lambda captures this; Edit_SaveToAskedFile runs it before it returns.
    Edit_SaveToAskedFile(kLibraryFilter, "", [this](const char* path, std::string* error) {
        return app->SaveLayoutSetsToFile(path, error);
    });
}

void CLayoutEditCore::OpenLibraries() {
    if (!app || !front) return;
    std::string path;
    if (!Edit_Host()->OpenFile(kLibraryFilter, &path)) return;
    std::vector<uint8_t> bytes;
    if (!Edit_ReadChosenFile(path, bytes)) return;
    KESTRO_CURSOR cur(bytes.data(), bytes.size());
    // On a failed read the lists are not refilled and nothing is bound or refreshed.
    if (!app->LoadLayoutSets(cur)) {
        Edit_ReportReadFailure(path, kEditFileDoesNotRead);
        return;
    }
    FillLibraryList();
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    int slot = front->ListSel(LayoutList::Slots);
    if (library && slot >= 0)
        app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(library->name), slot);
    Edit_RefreshWorkAreaLayouts(env);
}

void CLayoutEditCore::ExportLibrary() {
    QVXUI_LAYOUTMGR* library = SelectedLibrary();
    if (!library) return;
    Edit_SaveToAskedFile(kExportFilter, "", [this, library](const char* path, std::string* error) {
        return app->ExportLayoutSetToFile(path, library->name, error);
    });
}

void CLayoutEditCore::ExportLayoutFile() {
    QVXUI_LAYOUT* layout = SelectedLayout();
    if (!layout) return;
    // A missing buffer or a length of 0 or less writes a file of zero bytes.
    size_t size = layout->data && layout->length > 0 ? static_cast<size_t>(layout->length) : 0;
    // The suggested file name is the layout's name with ".qvxwork" appended.
    Edit_SaveToAskedFile(kWorkFilter, std::string(layout->name) + ".qvxwork",
                         [layout, size](const char* path, std::string* error) {
                             return Edit_WriteFileSafely(path, layout->data, size, error);
                         });
}

void CLayoutEditCore::SaveShownLayout() {
    QVXUI_LAYOUT* layout = SelectedLayout();
    auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(ShownForm());
    if (!layout || !form) return;
    KESTRO_MEMBUF buf(1024);
    Edit_SaveWorkForm(form, &buf);
    // Replaces the stored bytes with the form's freshly written work form.
    ReplaceBytes(layout, buf.data, buf.used);
    // Noting the written bytes keeps ShowsChosen true for this form after the save.
    shown.bytes = BytesOf(layout);
    // Frames bound to the layout show what a run of the form now finds in it.
    Edit_RefreshWorkAreaLayouts(env);
}

void CLayoutEditCore::RewriteAll() {
    if (!app || !front) return;
    // The show container serves only as the parent the forms are read under; nothing is added to
    // it or removed from it.
    KESTRO_BFRAME* parent = front->ShowContainer();
    if (!parent) return;
    for (QVXUI_LAYOUTMGR* library : app->layoutSets) {
        // Every layout of the library is converted before any is replaced.
        std::vector<std::vector<char>> written(library->layouts.size());
        std::vector<bool> read(library->layouts.size(), false);
        for (size_t i = 0; i < library->layouts.size(); i++) {
            // Each form read here is written out and deleted at once, and never shown.
            KESTRO_BFRAME_EDIT* form = LoadLayoutForm(library->layouts[i], parent);
            // A layout that does not read keeps its bytes rather than lose them.
            if (!form) continue;
            KESTRO_MEMBUF buf(1024);
            Edit_SaveWorkForm(form, &buf);
            delete form;
            written[i].assign(buf.data, buf.data + buf.used);
            read[i] = true;
        }
        // shown.bytes is left as it was. If the shown layout's bytes change here, ShowsChosen
        // turns false and RefillLists shows that layout afresh.
        for (size_t i = 0; i < library->layouts.size(); i++)
            if (read[i])
                ReplaceBytes(library->layouts[i], written[i].data(),
                             static_cast<uint32_t>(written[i].size()));
    }
}
