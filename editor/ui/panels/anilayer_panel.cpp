/*
 * Panel for the pages of a form. The pages are shown in a list box and kept in step with a page
 * combo named "layerlist1", so the same index names the same page in both. Controls below the list
 * pick an event, a source kind, a parameter and a target frame. The buttons add a page, delete the
 * chosen one, or mirror the selected frame into the page chosen in the combo. listedPages and
 * listedTargets snapshot what the lists were filled from; FollowForm compares them with the form,
 * refills on change, and tells actions to stop when page indices may be stale.
 */
#include "editor/ui/panels/anilayer_panel.h"

#include <cstring>
#include <memory>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/et_uiedit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/model/edit_host.h"
#include "editor/ui/panels/panel_util.h"
#include "editor/ui/widgets/property_frame.h"
#include "editor/ui/widgets/sys_builders.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/api.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/message.h"
#include "kestro/ttext.h"

namespace {

// Height of every label, combo and button row; InitPanel's y positions 250, 274, 298 and 322 step
// by it.
constexpr int kRow = 24;
constexpr char kBackQuote = '`';
const KESTRO_COLOR kBlack{0, 0, 0, 255};

// Takes ownership of a buffer made with new[] and frees it on return; null gives an empty string.
std::string Take(char* text) {
    std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string();
}

// A null combo or a negative index gives an empty string without asking the combo.
std::string EntryText(KESTRO_ComboBox* combo, int index) {
    return combo && index >= 0 ? Take(combo->GetMultiString(index)) : std::string();
}

// A back-quote path: frame IDs joined by back-quotes, at least two, none at either end. An
// empty text passes (the page then has no path).
bool PathAccepted(const std::string& text) {
    // "12`5" passes; "12" has no back-quote and "12`" ends with one, so both fail.
    if (text.empty()) return true;
    return text.find(kBackQuote) != std::string::npos && text.front() != kBackQuote &&
           text.back() != kBackQuote;
}

// The names of the frames of the form's pages that are frames of their own (not mirrors).
std::vector<std::string> OwnFrameNames(KESTRO_BFRAME_EDIT* form) {
    // Names follow page order, then child order within each page, and repeats are kept. The form
    // must not be null.
    std::vector<std::string> names;
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            if (f && f->ownFlag == 1) names.push_back(f->idName);
        }
    }
    return names;
}

void FillEventNames(KESTRO_ComboBox* combo) {
    // The font first: it applies to the entries made afterwards.
    combo->SetFontInfo(KESTRO_GetDefaultTextName(), 1, 14, kBlack);
    // Entry i names the event code EventFromIndex(i), so IndexFromEvent converts a code back to
    // its combo index.
    for (int i = 0; i < ANILAYER_EVENT_ENTRIES; i++)
        combo->AddString(Edit_EventNameW(CAniLayerProFrame::EventFromIndex(i)));
    // The combo's edit box gets the same 14-point size as the entries.
    if (KESTRO_EditBox* edit = combo->GetEditBox())
        if (KESTRO_TTEXT* text = edit->GetSysText()) text->SetTextSize(14, 1, 1.0f);
}

} // namespace

// Indices 10 and 11 become codes 14 and 15; every other index is its own code.
int CAniLayerProFrame::EventFromIndex(int index) {
    if (index == 10) return 14;
    if (index == 11) return 15;
    return index;
}

// The inverse of EventFromIndex for codes 14 and 15.
int CAniLayerProFrame::IndexFromEvent(int code) {
    if (code == 14) return 10;
    if (code == 15) return 11;
    return code;
}

// A page drawn from a child shows as idName%sourceName. A path page shows idName% followed by its
// numbers joined by back-quotes, so path {3, 7} on page p gives "p%3`7". A named page shows its
// source name alone, and any other kind its idName. Null gives an empty string.
std::string CAniLayerProFrame::PageDisplayName(CBFRAME_EDIT_SUBFUN* page) {
    if (!page) return std::string();
    std::string name = page->idName;
    switch (page->sourceKind) {
    case EDIT_SOURCE_CHILD:
        return name + "%" + page->sourceName;
    case EDIT_SOURCE_PATH:
        name += "%";
        for (size_t i = 0; i < page->path.size(); i++) {
            if (i) name += kBackQuote;
            name += std::to_string(page->path[i]);
        }
        return name;
    case EDIT_SOURCE_NAMED:
        return page->sourceName;
    default:
        return name;
    }
}

// Children are found by name on each call; the result is null when the child is missing or of
// another type.
KESTRO_ListBox* CAniLayerProFrame::LayerList() {
    return dynamic_cast<KESTRO_ListBox*>(GetChildFrame("layerlist"));
}

KESTRO_ComboBox* CAniLayerProFrame::Combo(const char* name) {
    return dynamic_cast<KESTRO_ComboBox*>(GetChildFrame(name));
}

KESTRO_EditBox* CAniLayerProFrame::ParamEdit() {
    return dynamic_cast<KESTRO_EditBox*>(GetChildFrame("proedit"));
}

void CAniLayerProFrame::AddLabel(const char* name, int x, int y, int w, const char16_t* text) {
    auto* label = new KESTRO_TTEXT;
    // A label that cannot be added is deleted, leaving a gap in the layout.
    if (!AddCustomFrame(0, name, x, y, w, kRow, 100, label, -1)) {
        delete label;
        return;
    }
    Edit_SetScale9Skin(Panel_Skin(this, EDIT_SKIN_EDITBOX), label);
    label->SetTextAlignType(0, 1);
    label->SetClip(1, 0, 0, w, kRow);
    label->SetText(text);
}

// Returns null when the combo cannot be added, so callers skip filling it.
KESTRO_ComboBox* CAniLayerProFrame::AddCombo(const char* name, int x, int y, int w) {
    auto* combo = new CMComboBox;
    if (!AddCustomFrame(0, name, x, y, w, kRow, 100, combo, -1)) {
        delete combo;
        return nullptr;
    }
    Edit_BuildComboBox(combo, Panel_Skin(this, EDIT_SKIN_EDITBOX),
                       Panel_Skin(this, EDIT_SKIN_DOWNBUTTON), Panel_Skin(this, EDIT_SKIN_SLIDERBG),
                       Panel_Skin(this, EDIT_SKIN_SLIDERBLOCK), 1);
    return combo;
}

void CAniLayerProFrame::AddButton(const char* name, int x, int y, int w, const char16_t* text) {
    auto* button = new CMNButton;
    if (!AddCustomFrame(0, name, x, y, w, kRow, 100, button, -1)) {
        delete button;
        return;
    }
    button->Build(Panel_Skin(this, EDIT_SKIN_NBUTTON), text);
}

// Lays out the list, 250 high, across the top. Below it come four label and control rows in two
// half-width columns, then two rows of buttons, then the full-width page combo at 400. Each part
// that cannot be added is deleted and left out.
void CAniLayerProFrame::InitPanel(int width) {
    const int a = width / 2;
    auto* list = new KESTRO_ListBox;
    if (AddCustomFrame(0, "layerlist", 0, 0, width, 250, 100, list, -1)) {
        Edit_BuildListBox(
            list, Panel_Skin(this, EDIT_SKIN_SLIDERBG), Panel_Skin(this, EDIT_SKIN_SLIDERBLOCK),
            Panel_Skin(this, EDIT_SKIN_SLIDERBG), Panel_Skin(this, EDIT_SKIN_EDITBOX));
    } else {
        delete list;
    }
    AddLabel("msgtypeTEXT", 0, 250, a, u"触发消息");
    if (KESTRO_ComboBox* events = AddCombo("msgtypelist", a, 250, a)) {
        FillEventNames(events);
        events->SetCursel(0);
    }
    AddLabel("layertypeText", 0, 274, a, u"消息类型");
    // The four kinds are added in the order of the EDIT_SOURCE values. OnAddPage uses the chosen
    // index as the kind, and OnPageSelected selects by sourceKind.
    if (KESTRO_ComboBox* kinds = AddCombo("layertypelist", a, 274, a)) {
        for (const char16_t* k : {u"子FRAME消息", u"自身消息", u"其他FRAME消息", u"自定义"})
            kinds->AddString(k);
        kinds->SetCursel(0);
    }
    AddLabel("proText", 0, 298, a, u"参数");
    auto* param = new KESTRO_EditBox;
    if (AddCustomFrame(0, "proedit", a, 298, a, kRow, 100, param, -1))
        Edit_BuildEditBox(param, Panel_Skin(this, EDIT_SKIN_EDITBOX));
    else
        delete param;
    AddLabel("targetText", 0, 322, a, u"目标窗体");
    AddCombo("targetlist", a, 322, a);
    AddButton("addanilayer", 2, 348, a - 2, u"增加");
    AddButton("delanilayer", a + 2, 348, a - 2, u"删除");
    AddButton("addtoanilayer", 2, 374, a - 2, u"添加到动画层");
    if (KESTRO_ComboBox* pages = AddCombo("layerlist1", 0, 400, width))
        pages->SetFontInfo(KESTRO_GetDefaultTextName(), 1, 14, kBlack);
}

// Adds the same name to both lists so their indices stay paired.
void CAniLayerProFrame::AppendPageName(const std::string& name) {
    if (KESTRO_ListBox* list = LayerList()) list->AddItem(name.c_str());
    if (KESTRO_ComboBox* pages = Combo("layerlist1")) pages->AddString(name.c_str());
}

// A null form changes nothing. If the same form is still live, only its current page is
// reselected; any other form becomes the shown one and the lists are rebuilt.
void CAniLayerProFrame::ShowForm(KESTRO_BFRAME_EDIT* shown) {
    if (!shown) return;
    if (shown == form && Panel_IsLiveForm(env, form)) {
        if (KESTRO_ListBox* list = LayerList()) list->SetCursel(form->curPage);
        return;
    }
    form = shown;
    FillLists();
}

// Needs a non-null form. Records each page with the name it is listed under, so ListsShowPages can
// later tell whether the form changed behind the panel. The target combo gets the form's own frame
// names, with the first one selected.
void CAniLayerProFrame::FillLists() {
    KESTRO_ListBox* list = LayerList();
    if (list) list->ClearAllItem();
    if (KESTRO_ComboBox* pages = Combo("layerlist1")) pages->ClearAllItem();
    listedPages.clear();
    for (int i = 0; i < form->GetSubfunCount(); i++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(i);
        listedPages.emplace_back(page, PageDisplayName(page));
        AppendPageName(listedPages.back().second);
    }
    if (list) list->SetCursel(form->curPage);
    listedTargets = OwnFrameNames(form);
    KESTRO_ComboBox* targets = Combo("targetlist");
    if (!targets) return;
    targets->ClearAllItem();
    for (const std::string& name : listedTargets) targets->AddString(name.c_str());
    targets->SetCursel(0);
}

// The pages are those listed, each still under the name it was listed by.
bool CAniLayerProFrame::ListsShowPages() const {
    // Needs a non-null form. Fails on a different page count, a different page at any index, or a
    // page whose display name changed, such as one whose sourceName changed.
    if (static_cast<int>(listedPages.size()) != form->GetSubfunCount()) return false;
    for (int i = 0; i < form->GetSubfunCount(); i++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(i);
        if (listedPages[i].first != page || listedPages[i].second != PageDisplayName(page))
            return false;
    }
    return true;
}

// Does nothing and returns false when the shown form is not live. Returns true only when the pages
// changed, after refilling; the caller's list index then refers to the old list, so
// OnPageSelected, OnDeletePage and OnMirror stop. A change in target names alone refills but
// returns false.
bool CAniLayerProFrame::FollowForm() {
    if (!LiveShownForm()) return false;
    const bool fallenBehind = !ListsShowPages();
    if (fallenBehind || OwnFrameNames(form) != listedTargets) FillLists();
    return fallenBehind;
}

// Forgets the form and both snapshots and empties every list except the event and kind combos,
// whose entries are fixed.
void CAniLayerProFrame::ShowNothing() {
    form = nullptr;
    listedPages.clear();
    listedTargets.clear();
    if (KESTRO_ListBox* list = LayerList()) list->ClearAllItem();
    for (const char* name : {"layerlist1", "targetlist"})
        if (KESTRO_ComboBox* combo = Combo(name)) combo->ClearAllItem();
}

// True when a form was shown but is no longer live in env.
bool CAniLayerProFrame::ShowsGoneForm() {
    return form && !Panel_IsLiveForm(env, form);
}

KESTRO_BFRAME_EDIT* CAniLayerProFrame::LiveShownForm() {
    return Panel_IsLiveForm(env, form) ? form : nullptr;
}

// The form whose pages the lists act on: the selection's, or, when a delete or a reset left
// nothing selected, the form the lists still show, so that a page chosen in the list is the page
// the canvas shows.
KESTRO_BFRAME_EDIT* CAniLayerProFrame::PagesForm() {
    KESTRO_BFRAME_EDIT* selected = Panel_GetSelectedForm(env);
    return selected ? selected : LiveShownForm();
}

// Calls KESTRO_BFRAME's handler directly. Messages from the panel itself are ignored; a new list
// choice loads that page, and each button runs its action.
void CAniLayerProFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_BFRAME::UserAction(info, a, b, code);
    KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
    if (!sender || sender == this) return;
    if (code == KESTRO_MSG_LIST_SELCHANGE && sender == LayerList()) {
        OnPageSelected();
    } else if (code == KESTRO_MSG_LCLICK) {
        if (Edit_FrameNameIs(sender, "addanilayer"))
            OnAddPage();
        else if (Edit_FrameNameIs(sender, "delanilayer"))
            OnDeletePage();
        else if (Edit_FrameNameIs(sender, "addtoanilayer"))
            OnMirror();
    }
}

void CAniLayerProFrame::OnPageSelected() {
    // The sender was the layer list, so the list exists here.
    const int i = LayerList()->GetCurSel();
    if (i < 0 || FollowForm()) return;
    KESTRO_BFRAME_EDIT* selected = PagesForm();
    if (!selected) return;
    if (CBFRAME_EDIT_SUBFUN* page = selected->GetSubfun(i)) {
        if (KESTRO_ComboBox* events = Combo("msgtypelist"))
            events->SetCursel(IndexFromEvent(page->eventCode));
        if (KESTRO_ComboBox* kinds = Combo("layertypelist"))
            kinds->SetCursel(page->eventCode != 0 ? page->sourceKind : EDIT_SOURCE_SELF);
        if (KESTRO_EditBox* param = ParamEdit())
            param->SetText(page->sourceKind == EDIT_SOURCE_NAMED ? page->sourceName : "");
        if (KESTRO_ComboBox* targets = Combo("targetlist")) {
            // The target is looked up by entry text, and only for child pages; otherwise the combo
            // is left unselected.
            int t = -1;
            for (int k = 0; page->sourceKind == EDIT_SOURCE_CHILD && k < targets->GetCount(); k++)
                if (EntryText(targets, k) == page->sourceName) {
                    t = k;
                    break;
                }
            targets->SetCursel(t);
        }
    }
    selected->SetCurSubfun(i);
    Edit_Done(env->TransformTool(), selected);
}

// Builds a page from the controls on the form returned by PagesForm. It is rejected, with a
// message where one is shown, for a child page with no target chosen, a child page whose event
// name has id 0, a path page whose text fails PathAccepted, or any kind outside the EDIT_SOURCE
// range.
void CAniLayerProFrame::OnAddPage() {
    KESTRO_BFRAME_EDIT* selected = PagesForm();
    KESTRO_ComboBox* events = Combo("msgtypelist");
    KESTRO_ComboBox* kinds = Combo("layertypelist");
    KESTRO_ComboBox* targets = Combo("targetlist");
    if (!selected || !events || !kinds || !targets) return;
    const int index = events->GetCurSel();
    if (index < 0) return;
    const int event = EventFromIndex(index);
    const std::string eventName = EntryText(events, index);
    const std::string target = EntryText(targets, targets->GetCurSel());
    int kind = kinds->GetCurSel();
    KESTRO_EditBox* param = ParamEdit();
    const std::string custom = param ? Take(param->GetMultiText()) : std::string();

    if (kind == EDIT_SOURCE_CHILD && targets->GetCurSel() < 0) return;
    if (kind == EDIT_SOURCE_CHILD && Edit_EventIdFromName(eventName.c_str()) == 0) {
        env->Host()->Message("子FRAME无INIT消息", false);
        return;
    }
    if (kind == EDIT_SOURCE_PATH && !PathAccepted(custom)) {
        env->Host()->Message("格式不支持", false);
        return;
    }
    // A page of an unknown source would get no entry, and the lists would no longer match the
    // pages by index.
    if (kind < EDIT_SOURCE_CHILD || kind > EDIT_SOURCE_NAMED) return;

    // The listed name, with event name E, target T and text C: a child page is E%T, a self page E,
    // a path page E%C and a named page C.
    std::string name;
    switch (kind) {
    case EDIT_SOURCE_CHILD:
        name = eventName + "%" + target;
        break;
    case EDIT_SOURCE_SELF:
        name = eventName;
        break;
    case EDIT_SOURCE_PATH:
        name = eventName + "%" + custom;
        break;
    default:
        name = custom;
        break;
    }
    // The form's own INIT is its INIT page's kind.
    if (event == 0 && kind == EDIT_SOURCE_SELF) kind = EDIT_SOURCE_CHILD;
    CBFRAME_EDIT_SUBFUN* page =
        Edit_AddMessageSubfun(selected, event, kind, target.c_str(), custom.c_str());
    if (!page) return;
    AppendPageName(name);
    // The snapshot grows only when the page went to the form it was taken from, keeping it paired
    // with that form's pages.
    if (selected == form) listedPages.emplace_back(page, PageDisplayName(page));
}

// Deletes only on the live shown form and only when the lists are current; afterwards page 0 is
// current and selected in both lists.
void CAniLayerProFrame::OnDeletePage() {
    KESTRO_ListBox* list = LayerList();
    KESTRO_BFRAME_EDIT* shown = LiveShownForm();
    if (shown && list && !FollowForm()) {
        const int i = list->GetCurSel();
        // The INIT page 0 stays.
        if (i >= 1 && shown->DeleteSubfun(i)) {
            // The snapshot, the list and the combo all lose the same index, so they stay paired.
            if (i < static_cast<int>(listedPages.size()))
                listedPages.erase(listedPages.begin() + i);
            list->DeleteItem(i);
            KESTRO_ComboBox* pages = Combo("layerlist1");
            if (pages) pages->DeleteItem(i);
            shown->SetCurSubfun(0);
            list->SetCursel(0);
            if (pages) pages->SetCursel(0);
        }
    }
    // The work area's tool is reset whether or not a page was deleted.
    CEditEnvWorkArea* area = env->WorkArea();
    if (CET_UIEDIT* tool = area ? area->GetTool() : nullptr) tool->Reset();
}

// Mirrors the selected frame into the page chosen in the page combo, not the one chosen in the
// layer list.
void CAniLayerProFrame::OnMirror() {
    KESTRO_FRAME_EDIT* frame = nullptr;
    Edit_LiveSelection(env, &frame, nullptr);
    // A plain editable frame only, still in a live form.
    if (!frame || dynamic_cast<KESTRO_BFRAME_EDIT*>(frame) ||
        dynamic_cast<QVXUI_AFRAME_EDIT*>(frame))
        return;
    KESTRO_BFRAME_EDIT* owner = Panel_GetSelectedForm(env);
    KESTRO_ComboBox* pages = Combo("layerlist1");
    // Gives -1 when there is no page combo, which stops the mirror.
    const int i = pages ? pages->GetCurSel() : -1;
    if (!owner || i < 0 || FollowForm()) return;
    KESTRO_FRAME_EDIT* made = Edit_MirrorFrameToSubfun(owner, i, frame);
    KESTRO_ListBox* list = LayerList();
    if (!list) return;
    // Both named animations on the list are stopped first, so each click starts them afresh; they
    // play on the chosen row only when a frame was made.
    Edit_StopAnim(list, "cor0", 0);
    Edit_StopAnim(list, "cor1", 1);
    if (!made) return;
    KESTRO_FRAME* row = list->GetItem(i);
    Edit_PlayScaleAnim("cor0", list, 200, 0, 1.1f, 1.0f, row, EDIT_EASE_CUBIC, 0);
    Edit_PlayScaleAnim("cor1", list, 800, 200, 1.0f, 1.0f, row, 8, 0);
}
