// The frame-item properties dialog (134): an item's placement, source rectangle and colour
// transform, and the graphic it shows, picked either from the form's graphics list or from the
// rectangles of the skin bound to a skin slot.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"

class CSpriteManager;
class KESTRO_FRAME;
class KESTRO_FRAME_ITEM;
class QVX_Graphics_Item;

struct FRAMEITEM_VALUES {
    int x = 0, y = 0;
    int angle = 0; // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    int scale9 = 0;
    // Multipliers in percent, offsets in colour units.
    int mulR = 100, offR = 0, mulG = 100, offG = 0, mulB = 100, offB = 0, mulA = 100, offA = 0;
    int skinOn = 0;
    int skinSlot = 0;
    int fixToFrame = 0;
    int parentClip = 1;
    // The graphic (or skin rectangle) the item shows: given by the opener, replaced on OK by
    // the chosen entry. The name is in the model's bytes.
    std::string graphicName;
    QVX_Graphics_Item* graphic = nullptr; // a graphic of the form's list; null for a skin rect
    int graphicIndex = -1;                // its place in the list

    // After OK: true when an entry of the list was chosen; false leaves the given graphic.
    bool chosen = false;
};

class CFrameItemInfo : public CEditDialog {
public:
    FRAMEITEM_VALUES values;
    // The graphics list of the form that owns the item (QVX_Graphics_ItemSP); not owned.
    CSpriteManager* graphics = nullptr;
    // The frame the item lies in, when known, and whether it takes the item's source size (a new
    // item sizes its frame): a placement whose corners the canvas cannot hold is refused.
    KESTRO_FRAME* owner = nullptr;
    bool ownerTakesSize = false;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    void OnChange(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

private:
    // One entry of the graphic list.
    struct Entry {
        std::string name; // model bytes
        QVX_Graphics_Item* graphic = nullptr;
        int index = -1;
        int left = 0, top = 0, right = 0, bottom = 0; // skin rectangle
    };
    std::vector<Entry> entries;
    bool skinEntries = false;
    // Set while the dialog fills its own controls: a front end may report those changes as the
    // user's, and a pick resets the item's place.
    bool filling = false;

    void FillEntries(CEditDialogCtx& ctx);
    void RefillAndPickFirst(CEditDialogCtx& ctx);
    void TakeSource(CEditDialogCtx& ctx, int entry);
    bool Fits(const FRAMEITEM_VALUES& v) const;
    void ShowPlacement(CEditDialogCtx& ctx);
    // Takes the number fields into v; false, having named the first that holds no number, when
    // one does not.
    bool ReadNumbers(CEditDialogCtx& ctx, FRAMEITEM_VALUES& v);
};

// Runs the dialog over the graphics list, starting from the values and returning them; true on
// OK. The owner and ownerTakesSize are the dialog's.
bool Edit_RunFrameItemDialog(CSpriteManager* graphics, FRAMEITEM_VALUES* values,
                             KESTRO_FRAME* owner = nullptr, bool ownerTakesSize = false);

// The values an existing item shows in the dialog: as its graphic name the skin rectangle's name
// (skin-bound) or the graphic's identifier name, its index or skin slot.
void Edit_FrameItemValues(KESTRO_FRAME_ITEM* item, FRAMEITEM_VALUES* values);
// Applies the dialog's values to an existing item, in this order: source rectangle, placement,
// nine-patch, colour transform, binding (rebound through the editor's skins), fix to the frame
// size; the owner is marked changed. The parent-clip box is not applied here. A value that comes
// back as the item shows it (Edit_FrameItemValues) leaves what the item holds: OK without a
// change leaves the item as it was.
void Edit_ApplyFrameItemValues(KESTRO_FRAME_ITEM* item, KESTRO_FRAME* owner,
                               const FRAMEITEM_VALUES& values);
// A new frame item of the owner (a form, or a frame through its control) from the dialog's
// values: the chosen graphic, the source rectangle, placement, nine-patch, parent clip, colour
// transform and binding; the owner then takes the source size. Nothing is added, and null
// returned, when no graphic was chosen or the owner cannot hold items (a frame without a
// control, an owner without a surface).
KESTRO_FRAME_ITEM* Edit_AddFrameItemFromInfo(KESTRO_FRAME* owner, const FRAMEITEM_VALUES& v);
