/*
 * Adds the reserved "_SYS_" child frames and skin items that the engine's edit box, combo box,
 * list box and slider look for, then calls InitSysControl. Each builder first records the
 * control's size. It sizes the control to its skin so the stretched skin item matches, and lays
 * the parts out at fixed numbers. The combo box uses 120 x 24, and the list box and slider use 100
 * x 100. At the end it restores the recorded size, so the parts can follow it by their align
 * types. The combo box builder nests the edit box, list box and slider builders.
 */
#include "editor/ui/widgets/sys_builders.h"

#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "kestro/graphics_items.h"
#include "kestro/listbox.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"

namespace {

struct Size {
    float w = 0, h = 0;
};

Size SizeOf(KESTRO_FRAME* f) {
    Size s;
    f->GetFrameSize(s.w, s.h);
    return s;
}

Size SkinSize(void* skin) {
    int w = 0, h = 0;
    // With a null skin this stays 0 x 0.
    if (skin) KESTRO_GetGItemWH(skin, &w, &h);
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

void ResizeTo(KESTRO_FRAME* f, Size s) {
    f->SetFrameSize(s.w, s.h);
}

// The skin as the frame's item, stretched with the frame; the frame must have the skin's size.
KESTRO_FRAME_ITEM* AddFixedSkin(KESTRO_FRAME* f, void* skin) {
    if (!skin) return nullptr;
    // The item is only stretched to the frame, so callers size the frame to the skin before this
    // call.
    KESTRO_FRAME_ITEM* item = f->AddFrameItem(skin, nullptr, 0, 0, 0, 1, 1, 1);
    if (!item) return nullptr;
    item->SetFixToFrame(1);
    item->ReFixToFrameSize();
    return item;
}

// A nine-cell grid 8 pixels in from each edge of the skin, on the skin and on the item.
void Grid8(void* skin, KESTRO_FRAME_ITEM* item) {
    Size s = SkinSize(skin);
    // For a 64 x 32 skin the numbers are 8, 8, 56, 24.
    VX_RECT_INT grid(8, 8, static_cast<int>(s.w) - 8, static_cast<int>(s.h) - 8);
    // The skin gets a copy, so whatever the scale-9 call does to its rect, the item still gets the
    // original numbers.
    VX_RECT_INT skinGrid = grid;
    KESTRO_GITEMCreateScale9(skin, &skinGrid);
    if (!item) return;
    item->SetScale9Rect(&grid);
    item->SetUseScale9(1);
    item->SetFixToFrame(1);
    item->ReFixToFrameSize();
}

// A highlight bar of the list box: the row skin tinted, 100 x 24.
void AddHighlight(KESTRO_ListBox* list, const char* name, void* rowSkin, int r, int g, int b) {
    Size row = SkinSize(rowSkin);
    KESTRO_FRAME* bar =
        list->AddFrame(0, name, 0, -24, static_cast<int>(row.w), static_cast<int>(row.h), 100);
    if (!bar) return;
    if (KESTRO_FRAME_ITEM* item = AddFixedSkin(bar, rowSkin))
        item->SetColorTrans(80, r, g, b, 0, 0, 0, 0);
    bar->SetFrameSize(100, 24);
}

} // namespace

void Edit_SetImage(KESTRO_TTEXT* text, void* skin) {
    if (!text) return;
    Size keep = SizeOf(text);
    // The frame briefly takes the skin's size so the fixed item starts at the skin's own size; the
    // original size comes back on the next step.
    ResizeTo(text, SkinSize(skin));
    AddFixedSkin(text, skin);
    ResizeTo(text, keep);
    text->SetClip(1, 0, 0, static_cast<int>(keep.w), static_cast<int>(keep.h));
}

void Edit_BuildEditBox(KESTRO_EditBox* box, void* skin) {
    if (!box) return;
    Size keep = SizeOf(box);
    if (skin) {
        ResizeTo(box, SkinSize(skin));
        AddFixedSkin(box, skin);
        ResizeTo(box, keep);
    }
    int w = static_cast<int>(keep.w), h = static_cast<int>(keep.h);
    auto* text = new KESTRO_TTEXT;
    // If the box accepts the text frame, the text stays with the box; otherwise it is deleted
    // here.
    if (box->AddCustomFrame(0, "_SYS_TEXT_", 0, 0, w, h, 100, text, -1)) {
        text->SetClip(1, 0, 0, w, h);
        text->SetAlignType(9);
        text->SetTextAlignType(0, 1);
    } else {
        delete text;
    }
    box->InitSysControl();
}

void Edit_BuildComboBox(KESTRO_ComboBox* combo, void* editSkin, void* buttonSkin, void* listSkin,
                        void* blockSkin, int readOnly) {
    if (!combo) return;
    Size keep = SizeOf(combo);
    // The parts are laid out in a 120 x 24 box: a 96-wide edit box at x 0 and a 24-wide button at
    // x 96. The kept size is restored at the end.
    combo->SetFrameSize(120, 24);

    Size edit = SkinSize(editSkin);
    auto* box = new KESTRO_EditBox;
    if (combo->AddCustomFrame(0, "_SYS_TEXT_", 0, 0, static_cast<int>(edit.w),
                              static_cast<int>(edit.h), 100, box, -1)) {
        box->SetFrameSize(96, 24);
        Edit_BuildEditBox(box, editSkin);
        // The combo's text field is limited to one line.
        if (KESTRO_TTEXT* text = box->GetSysText()) text->singleLine = 1;
        box->SetEditBoxFlags(1, static_cast<short>(readOnly));
        box->SetAlignType(2);
    } else {
        delete box;
    }

    Size button = SkinSize(buttonSkin);
    if (KESTRO_FRAME* b = combo->AddFrame(0, "_SYS_LBUTTON_", 96, 0, static_cast<int>(button.w),
                                          static_cast<int>(button.h), 100)) {
        AddFixedSkin(b, buttonSkin);
        b->SetFrameSize(24, 24);
        b->SetAlignType(3);
    }

    auto* holder = new KESTRO_BFRAME;
    // The holder is 140 x 2 with a 140 x 120 clip starting 2 below its top. The list sits 120
    // above inside it, at x 10, so it is hidden until moved.
    if (combo->AddCustomFrame(0, "_SYS_LISTBOX_", -10, 22, 140, 2, 100, holder, -1)) {
        holder->SetClip(1, 0, 2, 140, 120);
        auto* list = new KESTRO_ListBox;
        if (holder->AddCustomFrame(0, "_SYS_LISTBOX_", 10, -120, 120, 120, 100, list, -1))
            Edit_BuildListBox(list, listSkin, blockSkin, listSkin, editSkin);
        else
            delete list;
    } else {
        delete holder;
    }

    combo->InitSysControl();
    ResizeTo(combo, keep);
}

void Edit_BuildListBox(KESTRO_ListBox* list, void* listSkin, void* blockSkin, void* sizeSkin,
                       void* rowSkin) {
    if (!list) return;
    Size keep = SizeOf(list);
    ResizeTo(list, SkinSize(sizeSkin));
    if (listSkin) {
        if (KESTRO_FRAME_ITEM* item = list->AddFrameItem(listSkin, nullptr, 0, 0, 0, 1, 1, 1)) {
            item->SetUseScale9(1);
            item->SetFixToFrame(1);
            item->ReFixToFrameSize();
        }
    }
    // Parts are placed in a 100 x 100 frame: the 20-wide slider at x 80 and 24-high bars.
    list->SetFrameSize(100, 100);
    list->SetClip(1, 0, 0, 100, 100);

    AddHighlight(list, "_SYS_MOUSEINRECT_", rowSkin, 50, 100, 50);
    AddHighlight(list, "_SYS_SELRECT_", rowSkin, 100, 50, 50);

    auto* slider = new KESTRO_Slider;
    if (list->AddCustomFrame(0, "_SYS_VERTSLIDER_", 80, 0, 20, 100, 100, slider, -1))
        Edit_BuildSlider(slider, listSkin, blockSkin, -1);
    else
        delete slider;

    list->InitSysControl();
    ResizeTo(list, keep);
    list->SetItemsDepth(2);
}

void Edit_BuildSlider(KESTRO_Slider* slider, void* trackSkin, void* blockSkin, int blockHeight) {
    if (!slider) return;
    Size keep = SizeOf(slider);
    ResizeTo(slider, SkinSize(trackSkin));
    if (trackSkin) Grid8(trackSkin, slider->AddFrameItem(trackSkin, nullptr, 0, 0, 0, 1, 1, 1));
    ResizeTo(slider, keep);

    Size block = SkinSize(blockSkin);
    if (KESTRO_FRAME* b = slider->AddFrame(0, "_SYS_BLOCK_", 0, 0, static_cast<int>(block.w),
                                           static_cast<int>(block.h), 100)) {
        if (blockSkin) Grid8(blockSkin, b->AddFrameItem(blockSkin, nullptr, 0, 0, 0, 1, 1, 1));
        // For example, a 100-high slider with -1 gets a 20-high block.
        float bh = blockHeight == -1 ? 0.2f * keep.h : static_cast<float>(blockHeight);
        b->SetFrameSize(keep.w, bh);
    }
    slider->InitSysControl();
}
