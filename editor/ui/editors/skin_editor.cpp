/*
 * Implements the skin editor's operations on the skin manager and the front end's lists. Skins and
 * pictures each appear in two lists, an edit list and a copy-source list. AddToBoth and
 * RemoveFromBoth keep those lists row for row with manager->skins and the skin's pictures.
 * ShowSkin clears the container and puts the selected picture in a draggable frame named
 * kPictureFrame. It then points the wrapper, and through it the front's rectangle tool, at that
 * skin and picture. Changes that reach the work area end with Edit_RefreshWorkAreaSkins on env.
 */
#include "editor/ui/editors/skin_editor.h"

#include <string>
#include <vector>

#include "base/cursor.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_ops.h"
#include "editor/model/app_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/safe_file.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/model/edit_host.h"
#include "editor/ui/editors/editor_save.h"
#include "kestro/bframe.h"
#include "render/gitem.h"
#include "render/graphics.h"

namespace {

const char* const kSkinFilter = "qvxskin文件(*.qvxskin)|*.qvxskin";
const char* const kSkinExFilter = "qvxskinex文件(*.qvxskinex)|*.qvxskinex";
const char* const kNoRectChosen = "请先在图形上选择要删除的皮肤矩形";

bool IsLive(const CSprite* sp) {
    return sp && sp->life > 0;
}

} // namespace

// Without a work area nothing happens; otherwise the forms and layouts containers are both passed
// to Edit_RefreshSkins.
void Edit_RefreshWorkAreaSkins(CEditEnv* env) {
    CEditEnvWorkArea* area = env ? env->WorkArea() : nullptr;
    if (!area) return;
    Edit_RefreshSkins(area->EditContainer(EDIT_MODE_FORMS), area->EditContainer(EDIT_MODE_LAYOUTS));
}

void Edit_RefreshWorkAreaLayouts(CEditEnv* env) {
    CEditEnvWorkArea* area = env ? env->WorkArea() : nullptr;
    if (!area) return;
    Edit_RefreshLayouts(area->EditContainer(EDIT_MODE_FORMS),
                        area->EditContainer(EDIT_MODE_LAYOUTS));
}

// --- selection ---

SKINEDIT* CSkinEditCore::SelectedSkin() {
    if (!manager || !front) return nullptr;
    int n = front->ListSel(SkinList::Skins);
    // The row indexes manager->skins directly; -1 or a row past the end gives null.
    if (n < 0 || n >= static_cast<int>(manager->skins.size())) return nullptr;
    return manager->skins[static_cast<size_t>(n)];
}

int CSkinEditCore::SelectedPicture() {
    SKINEDIT* skin = SelectedSkin();
    if (!skin) return -1;
    int n = front->ListSel(SkinList::Pictures);
    // The row counts as a picture only when GraphicAt returns one for it; otherwise the result is
    // -1.
    return skin->GraphicAt(n) ? n : -1;
}

KESTRO_FRAME* CSkinEditCore::PictureFrame() {
    KESTRO_BFRAME* box = front ? front->ShowContainer() : nullptr;
    if (!box) return nullptr;
    // The search runs from the last child back, so the newest live frame with the picture id is
    // the one found.
    for (int i = box->children.used - 1; i >= 0; i--) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
        if (IsLive(sp) && std::string(sp->frame->idName) == kPictureFrame) return sp->frame;
    }
    return nullptr;
}

QVX_Graphics* CSkinEditCore::Surface() {
    KESTRO_BFRAME* box = front ? front->ShowContainer() : nullptr;
    return box ? box->surface : nullptr;
}

void CSkinEditCore::RefreshCanvas() {
    Edit_DoneRedrawAll(nullptr, nullptr, Surface());
}

// --- lists ---

void CSkinEditCore::AddToBoth(SkinList a, SkinList b, const std::string& text) {
    front->ListAdd(a, text);
    front->ListAdd(b, text);
}

void CSkinEditCore::RemoveFromBoth(SkinList a, SkinList b, int index) {
    front->ListRemove(a, index);
    front->ListRemove(b, index);
}

void CSkinEditCore::FillSkinLists(std::optional<std::string> keepSkin,
                                  std::optional<std::string> keepPicture) {
    if (!front || !manager) return;
    // All four lists are emptied first. The two skin lists then get the same names, with
    // keepSkin's row selected, else the first.
    for (SkinList l :
         {SkinList::Skins, SkinList::Pictures, SkinList::CopySkins, SkinList::CopyPictures})
        front->ListClear(l);
    const std::vector<SKINEDIT*>& skins = manager->skins;
    Edit_FillNames(
        front, {SkinList::Skins, SkinList::CopySkins}, static_cast<int>(skins.size()),
        [&skins](int i) { return skins[static_cast<size_t>(i)]->name; }, keepSkin);
    // Pictures are listed only when a skin ends up selected; ShowSkin(0) then shows the picture
    // without relisting.
    if (SKINEDIT* skin = SelectedSkin()) FillPictures(skin, keepPicture);
    ShowSkin(0);
}

void CSkinEditCore::FillPictures(SKINEDIT* skin, const std::optional<std::string>& keep) {
    auto name = [skin](int i) {
        QVX_GITEM_EDIT* picture = skin->GraphicAt(i);
        // An index with no picture lists as an empty name, which keeps the rows aligned with
        // picture indexes.
        return picture ? picture->name : "";
    };
    Edit_FillNames(front, {SkinList::Pictures, SkinList::CopyPictures}, skin->GraphicCount(), name,
                   keep);
}

void CSkinEditCore::FillRectNames(SKINEDIT* skin, int picture) {
    front->ListClear(SkinList::RectNames);
    QVX_GITEM_EDIT* shown = skin->GraphicAt(picture);
    if (!shown) return;
    // Rectangles point to a picture through its index field, not its list row; only those of the
    // shown picture are listed.
    for (const SKINRECT& r : skin->rects)
        if (r.graphic == shown->index) front->ListAdd(SkinList::RectNames, r.name);
}

// --- showing ---

void CSkinEditCore::ClearShown() {
    // Kills the container's live frames, detaches the wrapper and resets the tool, so nothing
    // shown still points at a skin or picture that may be about to change.
    if (KESTRO_BFRAME* box = front ? front->ShowContainer() : nullptr) {
        for (int i = 0; i < box->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
            if (IsLive(sp)) sp->frame->Die();
        }
    }
    wrapper.SetSkin(nullptr, -1);
    if (CET_EDITRECT* tool = front ? front->RectTool() : nullptr) tool->Reset();
    RefreshCanvas();
}

void CSkinEditCore::ShowSkin(int refill) {
    if (!front || !manager) return;
    // With no skins at all the container is cleared and both shown names are reset, whatever
    // refill asks.
    if (manager->skins.empty()) {
        front->ListClear(SkinList::Skins);
        ClearShown();
        shownSkin = shownPicture = std::nullopt;
        return;
    }
    SKINEDIT* skin = SelectedSkin();
    // A missing or stale selection leaves the canvas as it was.
    if (!skin) return;
    ClearShown();
    // A nonzero refill relists the pictures with the first selected; 0 keeps the current picture
    // rows and selection.
    if (refill) FillPictures(skin, std::nullopt);
    int p = SelectedPicture();
    FillRectNames(skin, p);
    KESTRO_BFRAME* box = front->ShowContainer();
    QVX_GITEM_EDIT* picture = skin->GraphicAt(p);
    // The names are noted before the early return, so they are set even when no picture or
    // container exists.
    shownSkin = skin->name;
    shownPicture = picture ? std::optional<std::string>(picture->name) : std::nullopt;
    if (!picture || !box) return;

    int w = picture->GetWidth(), h = picture->GetHeight();
    auto* frame = new KESTRO_FRAME;
    // The frame is sized to the picture. When the container refuses it, the frame was not taken
    // and is deleted here.
    if (!box->AddCustomFrame(0, kPictureFrame, 0, 0, w, h, 100, frame, -1)) {
        delete frame;
        return;
    }
    // No part given: the item shows the whole picture from its top-left corner.
    frame->AddFrameItem(picture, nullptr, 0, 0, 0, 1.0f, 1.0f, 1.0f);
    frame->SetDragMode(2);

    // The wrapper gets the skin and picture and, through FollowPicture, the frame's position as
    // origin before the tool receives it.
    wrapper.SetSkin(skin, p);
    FollowPicture();
    if (CET_EDITRECT* tool = front->RectTool()) tool->SetList(&wrapper, this);
    RefreshCanvas();
}

void CSkinEditCore::FollowPicture() {
    KESTRO_FRAME* frame = PictureFrame();
    if (!frame) return;
    double x = 0, y = 0, z = 0;
    frame->GetTrans(x, y, z);
    // The frame's translation is truncated to int; z is read but not used.
    wrapper.SetOrigin(static_cast<int>(x), static_cast<int>(y));
}

// --- skins ---

void CSkinEditCore::AddSkin() {
    if (!front || !manager) return;
    SKINEDIT* skin = manager->AddSkin(front->Text(SkinText::NewSkinName).c_str());
    // The new skin goes into both skin lists; only the very first skin is also bound to slot 0 and
    // selected.
    AddToBoth(SkinList::Skins, SkinList::CopySkins, skin->name);
    if (front->ListCount(SkinList::Skins) == 1) {
        manager->SetSkinToSkinSlot(manager->skins[0]->name, 0);
        front->ListSetSel(SkinList::Skins, 0);
        front->ListSetSel(SkinList::CopySkins, 0);
    }
    // ShowSkin(1) relists the pictures of whichever skin is selected.
    ShowSkin(1);
}

void CSkinEditCore::DeleteSkin() {
    if (!SelectedSkin()) return;
    int n = front->ListSel(SkinList::Skins);
    // The shown picture belongs to the skin about to go.
    ClearShown();
    manager->DeleteSkinAt(n);
    // The list rows go at the same index the manager's skin was deleted from, keeping the lists
    // aligned.
    RemoveFromBoth(SkinList::Skins, SkinList::CopySkins, n);
    if (!manager->skins.empty()) {
        front->ListSetSel(SkinList::Skins, 0);
        front->ListSetSel(SkinList::CopySkins, 0);
    } else {
        // With no skins left the picture and rectangle lists are emptied; ShowSkin then clears the
        // container and resets the shown names.
        front->ListClear(SkinList::Pictures);
        front->ListClear(SkinList::CopyPictures);
        front->ListClear(SkinList::RectNames);
    }
    ShowSkin(1);
    Edit_RefreshWorkAreaSkins(env);
}

// --- pictures ---

void CSkinEditCore::AddPicture() {
    SKINEDIT* skin = SelectedSkin();
    if (!skin) return;
    CAddGraphicDialogRunner dialog;
    QVX_GITEM_EDIT* picture = Edit_AddGraphicFromFile(nullptr, dialog);
    if (!picture) return;
    // The index is the count before the add: a skin with 3 pictures gives the new one index 3.
    picture->index = skin->GraphicCount();
    skin->AddGraphic(picture);
    AddToBoth(SkinList::Pictures, SkinList::CopyPictures, picture->name);
    // Selected only when no picture row was selected, and then the last row, which is the one just
    // added.
    if (front->ListSel(SkinList::Pictures) < 0) {
        front->ListSetSel(SkinList::Pictures, skin->GraphicCount() - 1);
        front->ListSetSel(SkinList::CopyPictures, skin->GraphicCount() - 1);
    }
    ShowSkin(0);
}

void CSkinEditCore::DeletePicture() {
    SKINEDIT* skin = SelectedSkin();
    int p = SelectedPicture();
    if (!skin || p < 0) return;
    ClearShown();
    int index = skin->GraphicAt(p)->index;
    // Rectangles are matched by the picture's index field; the call repeats until it returns
    // false.
    while (skin->DeleteRectOfGraphic(index)) {
    }
    // The picture itself is removed by its row p, after its rectangles.
    skin->DeleteGraphic(p);
    RemoveFromBoth(SkinList::Pictures, SkinList::CopyPictures, p);
    if (skin->GraphicCount() > 0) {
        front->ListSetSel(SkinList::Pictures, 0);
        front->ListSetSel(SkinList::CopyPictures, 0);
    }
    ShowSkin(0);
    Edit_RefreshWorkAreaSkins(env);
}

// --- rectangles ---

void CSkinEditCore::AddRect() {
    SKINEDIT* skin = SelectedSkin();
    int p = SelectedPicture();
    if (!skin || p < 0) return;
    // A new rectangle starts at the fixed values 0, 200, 0, 200 and links to the selected picture
    // through its index.
    skin->AddRect(front->Text(SkinText::RectName).c_str(), 0, 200, 0, 200,
                  skin->GraphicAt(p)->index);
    RectsChanged();
}

void CSkinEditCore::DeleteRect() {
    CET_EDITRECT* tool = front ? front->RectTool() : nullptr;
    // The button acts on the rectangle last pressed on the picture: without one it says so.
    if (!tool || tool->list != &wrapper || wrapper.GetRectIndex(tool->rect) < 0) {
        Edit_Host()->Message(kNoRectChosen, false);
        return;
    }
    wrapper.skin->DeleteRect(wrapper.GetRectIndex(tool->rect));
    // Reset, so the tool holds no rectangle that no longer exists.
    tool->Reset();
    RectsChanged();
}

void CSkinEditCore::CopyRects() {
    SKINEDIT* target = SelectedSkin();
    int targetPicture = SelectedPicture();
    if (!target || targetPicture < 0) return;
    int s = front->ListSel(SkinList::CopySkins);
    int sourcePicture = front->ListSel(SkinList::CopyPictures);
    // The source comes from the copy lists, apart from the edit selection that picks the target.
    if (s < 0 || s >= static_cast<int>(manager->skins.size()) || sourcePicture < 0) return;
    SKINEDIT* source = manager->skins[static_cast<size_t>(s)];
    int graphic = target->GraphicAt(targetPicture)->index;
    // Copied from a snapshot: with source and target the same skin, the copies must not be
    // copied again.
    std::vector<SKINRECT> from = source->rects;
    for (const SKINRECT& r : from) {
        // A source rectangle is taken when its graphic equals the CopyPictures row number; each
        // copy is relinked to the target picture's index.
        if (r.graphic != sourcePicture) continue;
        SKINRECT copy = r;
        copy.graphic = graphic;
        target->rects.push_back(copy);
    }
    RectsChanged();
}

void CSkinEditCore::RectsChanged() {
    // Redraws the canvas, then refreshes the work area's skin users.
    RefreshCanvas();
    Edit_RefreshWorkAreaSkins(env);
}

void CSkinEditCore::SetToSlot() {
    SKINEDIT* skin = SelectedSkin();
    int slot = front ? front->ListSel(SkinList::Slots) : -1;
    if (!skin || slot < 0) return;
    // The slot is the row number in the Slots list.
    manager->SetSkinToSkinSlot(skin->name, slot);
    Edit_RefreshWorkAreaSkins(env);
}

// --- files ---

void CSkinEditCore::OpenSkins() {
    if (!front || !manager) return;
    std::string path;
    if (!Edit_Host()->OpenFile(kSkinFilter, &path)) return;
    std::vector<uint8_t> bytes;
    if (!Edit_ReadChosenFile(path, bytes)) return;
    KESTRO_CURSOR cur(bytes.data(), bytes.size());
    // A load replaces every skin: nothing may still show one of them. A file that does not read
    // leaves the skins, and what shows them, as they were.
    if (!manager->LoadSkins(cur, [this] { ClearShown(); })) {
        Edit_ReportReadFailure(path, kEditFileDoesNotRead);
        return;
    }
    // Relists from the loaded skins and shows the selected one.
    FillSkinLists();
    Edit_RefreshWorkAreaSkins(env);
}

void CSkinEditCore::SaveSkins() {
    if (!manager) return;
    Edit_SaveToAskedFile(kSkinFilter, "", [this](const char* path, std::string* error) {
        return manager->SaveSkinsToFile(path, error);
    });
}

void CSkinEditCore::ExportSkin() {
    SKINEDIT* skin = SelectedSkin();
    if (!skin) return;
    // The lambda captures the selected skin; the export looks it up by its name.
    Edit_SaveToAskedFile(kSkinExFilter, "", [this, skin](const char* path, std::string* error) {
        return manager->ExportSkinToFile(path, skin->name, error);
    });
}
