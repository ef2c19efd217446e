// The frame hub's actions on the model: copies, automatic size, page change and the animation
// set's export and import.
#include <cstring>

#include "base/cursor.h"
#include "base/membuf.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_names.h"
#include "editor/model/edit_ops.h"
#include "editor/model/safe_file.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/model/edit_host.h"
#include "kestro/frame_item.h"
#include "kestro/graphics_items.h"
#include "render/graphics.h"

namespace {

// The file-type filter shared by animation export and import.
const char kAnimationFilter[] = "eani文件(*.eani)|*.eani";

// Drops the 16 fraction bits of a 16.16 value: 0x00148000 gives 20.
int WholePixels(int64_t v) {
    return static_cast<int>(v >> 16);
}

} // namespace

std::vector<std::string> Edit_CopyNames(const char* frameName, const EditCopyChoice& choice,
                                        const std::function<bool(const char*)>& taken) {
    std::vector<std::string> names;
    char name[EDIT_NAME_FIELD];
    // A plain copy makes exactly one name, which the taken callback keeps unique.
    if (choice.plain) {
        Edit_FreeName(name, frameName ? frameName : "", "", 0, taken);
        names.push_back(name);
        return names;
    }
    // The range path gives no names when from is not below to; e.g. from 2 to 4 gives two names,
    // ending in 2 and 3, and taken is not consulted.
    for (int64_t k = choice.from; k < choice.to; k++) {
        Edit_JoinName(name, choice.name.c_str(), std::to_string(k).c_str());
        names.push_back(name);
    }
    return names;
}

std::vector<KESTRO_FRAME_EDIT*> Edit_CopyFrameBy(KESTRO_FRAME_EDIT* frame,
                                                 const EditCopyChoice& choice) {
    std::vector<KESTRO_FRAME_EDIT*> copies;
    KESTRO_BFRAME_EDIT* form = frame ? frame->OwningForm() : nullptr;
    CBFRAME_EDIT_SUBFUN* page0 = form ? form->GetSubfun(0) : nullptr;
    if (!page0) return copies;
    // A name is taken when page 0 already has a child of that name.
    auto taken = [page0](const char* n) { return page0->GetChildFrame(n) != nullptr; };
    // A copy that cannot be made is skipped; the rest go on.
    for (const std::string& name : Edit_CopyNames(frame->idName, choice, taken))
        if (KESTRO_FRAME_EDIT* copy = Edit_CopyFrameAs(frame, name.c_str())) copies.push_back(copy);
    return copies;
}

void Edit_AutoSize(const std::vector<EditItemExtent>& items, int curWidth, int curHeight,
                   int* width, int* height) {
    *width = curWidth;
    *height = curHeight;
    for (size_t i = 0; i < items.size(); i++) {
        const EditItemExtent& it = items[i];
        if (!it.present) continue;
        // The far edge in 16.16 is position plus scale times size: x 10<<16, scale 65536 (1.0),
        // width 30 reach 40 pixels.
        int w = WholePixels(it.x + it.scaleX * it.width);
        int h = WholePixels(it.y + it.scaleY * it.height);
        // A present slot 0 replaces the current size even when smaller; with slot 0 empty, the
        // current size is the floor the later items must exceed.
        if (i == 0) {
            *width = w;
            *height = h;
            continue;
        }
        if (w > *width) *width = w;
        if (h > *height) *height = h;
    }
}

bool Edit_AutoSizeFrame(KESTRO_FRAME_EDIT* frame) {
    KESTRO_BFRAME* control = frame ? frame->control : nullptr;
    if (!control) return false;
    // One slot per item index, so empty items stay present false and slot 0 keeps its meaning in
    // Edit_AutoSize.
    std::vector<EditItemExtent> items(static_cast<size_t>(control->items.used));
    for (int i = 0; i < control->items.used; i++) {
        KESTRO_FRAME_ITEM* item = control->GetFrameItemByIndex(i);
        if (!item) continue;
        EditItemExtent& e = items[static_cast<size_t>(i)];
        e.present = true;
        e.x = item->x;
        e.y = item->y;
        e.scaleX = item->scaleX;
        e.scaleY = item->scaleY;
        KESTRO_GetGItemWH(item->GetGraphicsItem(), &e.width, &e.height);
    }
    int w = 0, h = 0;
    Edit_AutoSize(items, WholePixels(frame->frameRect.right), WholePixels(frame->frameRect.bottom),
                  &w, &h);
    frame->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool Edit_GoToFramePage(KESTRO_FRAME_EDIT* frame, int index, const std::string& pageName) {
    KESTRO_BFRAME_EDIT* form = frame ? frame->OwningForm() : nullptr;
    if (!form || index < 0) return false;
    // Index 0 is the INIT entry, page 0; any other index is looked up by the page name.
    int target = index == 0 ? 0 : -1;
    if (index > 0) {
        int code = Edit_EventIdFromName(pageName.c_str());
        for (int i = 0; i < form->GetSubfunCount() && target < 0; i++) {
            CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(i);
            // A match needs the event code of the name, a child source, and a source name equal to
            // the frame's name; the first such page wins.
            if (page && page->eventCode == code && page->sourceKind == EDIT_SOURCE_CHILD &&
                std::strcmp(page->sourceName, frame->idName) == 0)
                target = i;
        }
    }
    if (target < 0) return false;
    form->SetCurSubfun(target);
    // The whole form is redrawn for the new current page.
    Edit_DoneRedrawAll(nullptr, form, form->surface);
    return true;
}

void CFrameEditDlg::ExportAnimation() {
    KESTRO_BFRAME_EDIT* form = frame->OwningForm();
    std::string path;
    if (!form || !Edit_AskSavePath(kAnimationFilter, "", &path)) return;
    KESTRO_MEMBUF buf;
    // The form writes the frame's set into memory first; the file is then written in one call, and
    // a failure is reported with its error text.
    form->ExportAnimation(frame->idName, &buf);
    std::string error;
    if (!Edit_WriteFileSafely(path.c_str(), buf.data, buf.used, &error))
        Edit_ReportWriteFailure(path, error);
}

void CFrameEditDlg::ImportAnimation() {
    KESTRO_BFRAME_EDIT* form = frame->OwningForm();
    std::string path;
    if (!form || !Edit_Host()->OpenFile(kAnimationFilter, &path)) return;
    std::vector<uint8_t> bytes;
    if (!Edit_ReadChosenFile(path, bytes)) return;
    KESTRO_CURSOR cur(bytes.data(), bytes.size());
    // A set that does not read has changed nothing: the form is not marked.
    if (!form->ImportAnimation(frame->idName, cur)) {
        Edit_ReportReadFailure(path, kEditFileDoesNotRead);
        return;
    }
    // The form is marked changed only after a successful import.
    Edit_Done(nullptr, form);
}
