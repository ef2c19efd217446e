/*
 * Builds the control toolbox list and turns a click on one of its entries into a new editable
 * frame in the selected form. UserAction maps the clicked item's frame ID to a row of
 * kControlBoxEntries, converts the pointer into form coordinates and passes both to AddControl.
 * AddControl picks a free name, makes the frame in page 0, starts its drop slide and binds its
 * system layout. SettleDroppedControls later stops those slides across the form and the forms
 * nested in it, finding them by the same animation name kDropSlide.
 */
#include "editor/ui/panels/control_box.h"

#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/frame_transform.h"
#include "core/library.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/panels/panel_util.h"
#include "editor/ui/widgets/sys_builders.h"
#include "kestro/animation.h"
#include "kestro/message.h"
#include "kestro/ttext.h"

// UserAction takes the entry as the item's frame ID minus KESTRO_LIST_ITEM_ID, so this table's
// order must match the order in which InitPanel adds the items. The kind values are not in row
// order: the slider row makes kind 3.
const ControlBoxEntry kControlBoxEntries[CONTROL_BOX_ENTRIES] = {
    {u"基础窗体", 0, ""},
    {u"富窗体", 1, ""},
    {u"文本", 2, ""},
    {u"编辑框", 4, "_SYS_EDITBOX_"},
    {u"勾选框", 5, "_SYS_CHECKBOX_"},
    {u"单选框", 6, "_SYS_RADIOBOX_"},
    {u"滚动条", 3, "_SYS_SLIDER_"},
    {u"列表框", 7, "_SYS_LISTBOX_"},
    {u"下拉框", 8, "_SYS_COMBOBOX_"},
    {u"遮罩窗体", 9, ""},
};

namespace {

// The slide of a dropped control from the pointer to the page's origin.
constexpr const char* kDropSlide = "smv";

// "frame%d" from the page's child count up, the first name no live child has.
void FreeFrameName(CBFRAME_EDIT_SUBFUN* page, char* out, size_t size) {
    // The search starts at the child count and only goes up. A page with 3 children tries frame3
    // first, then frame4 if a child already has that name, and so on; names below the count are
    // never tried.
    for (int n = page->children.used;; n++) {
        std::snprintf(out, size, "frame%d", n);
        if (!page->GetChildFrame(out)) return;
    }
}

// Binds the frame to every layout of the set in the editor's layout slot whose name is the
// system layout name; binding re-runs the control's set-up of its reserved children.
void BindSystemLayout(KESTRO_FRAME_EDIT* frame, const char* name) {
    QVXUI_APP* app = KESTRO_GetApp(EDIT_APP_INDEX);
    if (!app || !name || !*name || CONTROL_BOX_LAYOUT_SLOT >= app->layoutSlotCount) return;
    QVXUI_LAYOUTMGR* set = app->layoutSlots[CONTROL_BOX_LAYOUT_SLOT];
    if (!set) return;
    // The copy is zeroed and cut to 31 characters, so the name handed to SetLayout is always
    // terminated, even when the table's name is longer.
    char layoutName[32] = {};
    std::strncpy(layoutName, name, sizeof(layoutName) - 1);
    // SetLayout runs once for each layout in the set with a matching name, not once per frame.
    for (QVXUI_LAYOUT* layout : set->layouts)
        if (layout && std::strcmp(layout->name, name) == 0)
            frame->SetLayout(1, CONTROL_BOX_LAYOUT_SLOT, layoutName);
}

} // namespace

void CControlBoxFrame::InitPanel(int width, int height) {
    // Edit_BuildListBox runs on a 100 x 100 frame; the panel's real size is set only after the
    // builder has run.
    SetFrameSize(100, 100);
    Edit_BuildListBox(this, Panel_Skin(this, EDIT_SKIN_SLIDERBG),
                      Panel_Skin(this, EDIT_SKIN_SLIDERBLOCK), Panel_Skin(this, EDIT_SKIN_SLIDERBG),
                      Panel_Skin(this, EDIT_SKIN_EDITBOX));
    SetFrameSize(static_cast<float>(width), static_cast<float>(height));
    SetItemsDepth(3);
    // Each item is width - 20 wide and entryHeight tall; a 300-wide panel gives 280 x 24 items
    // with the default height.
    for (const ControlBoxEntry& e : kControlBoxEntries)
        AddTextItem(e.text, width - 20, entryHeight);
}

void CControlBoxFrame::AddTextItem(const char16_t* text, int width, int height) {
    auto* item = new KESTRO_TTEXT;
    item->Init(this, surface, 0);
    item->SetFrameSize(static_cast<float>(width), static_cast<float>(height));
    item->SetClip(1, 0, 0, width, height);
    item->SetText(text);
    AddItem(text, item);
    // A frame the list could not take stays ours.
    if (GetItemIndex(item) < 0) delete item;
}

KESTRO_FRAME_EDIT* CControlBoxFrame::AddControl(KESTRO_BFRAME_EDIT* form, int entry, int x, int y) {
    // Controls always go into page 0. A null form, a missing page or an entry outside the table
    // returns null before any name is taken.
    CBFRAME_EDIT_SUBFUN* page = form ? form->GetSubfun(0) : nullptr;
    if (!page || entry < 0 || entry >= CONTROL_BOX_ENTRIES) return nullptr;
    const ControlBoxEntry& e = kControlBoxEntries[entry];
    char name[32];
    FreeFrameName(page, name, sizeof(name));
    KESTRO_FRAME_EDIT* frame = page->AddFrame(e.kind, 0, name, x, y, CONTROL_BOX_FRAME_SIZE,
                                              CONTROL_BOX_FRAME_SIZE, 100, nullptr, 0);
    if (!frame) return nullptr;
    // Only kind 2, the text entry, gets a clip, set to its 64 x 64 box.
    if (e.kind == 2) frame->SetClip(1, 0, 0, CONTROL_BOX_FRAME_SIZE, CONTROL_BOX_FRAME_SIZE);
    // The slide is played under the name kDropSlide, which SettleDroppedControls later looks up to
    // stop it.
    Edit_PlayMoveAnim(kDropSlide, frame, 600, 0, 0, 0, frame, 0, 0);
    // Entries whose layout is the empty string bind nothing.
    BindSystemLayout(frame, e.layout);
    return frame;
}

void CControlBoxFrame::SettleDroppedControls(KESTRO_BFRAME_EDIT* form) {
    // The walk covers every page, not only INIT, and recurses into any child frame that is itself
    // a form.
    for (int p = 0; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            auto* frame = dynamic_cast<KESTRO_FRAME_EDIT*>(page->GetChildByIndex(i));
            if (!frame) continue;
            KESTRO_ANIMATION* slide = frame->GetAnimation(kDropSlide);
            // Only a slide that is still playing is stopped; a frame whose slide has finished is
            // left as it is.
            if (slide && slide->IsPlay()) Edit_StopAnim(frame, kDropSlide, 1);
            SettleDroppedControls(dynamic_cast<KESTRO_BFRAME_EDIT*>(frame));
        }
    }
}

void CControlBoxFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    // The base list handles the message first; the toolbox then acts only on a left click on one
    // of its items.
    KESTRO_ListBox::UserAction(info, a, b, code);
    if (code != KESTRO_MSG_LCLICK || !info) return;
    KESTRO_FRAME* sender = info->GetSender(this);
    // Clicks on the box itself, or on frames whose ID is below KESTRO_LIST_ITEM_ID, are not
    // entries.
    if (!sender || sender == this || sender->frameId < KESTRO_LIST_ITEM_ID) return;
    KESTRO_BFRAME_EDIT* form = Panel_GetSelectedForm(env);
    if (!form) return;
    // Any ID past the table makes nothing.
    const int entry = static_cast<int>(sender->frameId - KESTRO_LIST_ITEM_ID);
    double px = 0, py = 0;
    env->GetCursorInView(&px, &py);
    // The cursor is read in view coordinates and converted in place to the form's local space, so
    // the frame lands under the pointer. The doubles are truncated to whole pixels.
    KESTRO_ScreenToLocal(px, py, form);
    AddControl(form, entry, static_cast<int>(px), static_cast<int>(py));
}
