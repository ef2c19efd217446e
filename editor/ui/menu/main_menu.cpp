// The menu's construction and its reaction to clicks.
#include "editor/ui/menu/main_menu.h"

#include <cstdio>
#include <string>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/frame_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "kestro/frame_item.h"
#include "kestro/graphics_items.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"

// The order is the skin order: LoadSkins adds these one after another from skinBase, so
// GetSkin(EDIT_SKIN_EDITBOX) reads item skinBase + EDIT_SKIN_EDITBOX. Reordering the list changes
// which picture each widget gets.
const char* const EDIT_SKIN_FILES[EDIT_SKIN_COUNT] = {"sliderbg",   "sliderblock", "editbox",
                                                      "downbutton", "check",       "checkbox",
                                                      "label",      "horline",     "nbutton"};
// Init adds this drawing before any button or skin, and GetButtonBackground reads it back as
// graphics item 0.
const char* const EDIT_BUTTON_BACKGROUND_FILE = "t.swf";
const char* const EDIT_WORK_FILTER = "qvxwork文件(*.qvxwork)|*.qvxwork|";
const char* const EDIT_KZ_FILTER = "kz文件(*.kz)|*.kz|";
// Shown by the open commands when the name read from a work file, or the read form's own name, is
// held by a live form.
const char kDuplicateFormName[] = "有重名的FRAME,请重新导入";

namespace {

// The file buttons sit at multiples of kButtonW, for example "frame3" at x 180. Every button is
// resized to 60 x 24 whatever size its background has.
constexpr int kButtonW = 60, kButtonH = 24;

// `name` becomes the button's idName, which OnClick and OnButton match. `text` is a UTF-8 caption,
// widened before it is set.
struct ButtonSpec {
    const char* name;
    const char* text;
};

// The file buttons "frame0" .. "frame6", then the edit buttons at 480, 540 and 600.
const ButtonSpec kFileButtons[] = {
    {"frame0", "添加"}, {"frame1", "保存"}, {"frame2", "添加文件"},   {"frame3", "测试"},
    {"frame4", "清空"}, {"frame5", "输出"}, {"frame6", "清空并打开"},
};
// Placed from x 480 under the plain names "ffae7" .. "ffae9", then renamed to these names, which
// OnClick compares against.
const ButtonSpec kEditButtons[] = {
    {"settofront", "提前"}, {"noeditframeitem", "关编"}, {"nofreeze", "解冻"}};
// Tab i is named "prof<i>", and SelectTab takes i as an EDIT_TAB_* value, so this order must
// follow that enum.
const char* const kPropertyTabs[EDIT_TAB_COUNT] = {"属性", "控件", "动画层", "皮肤库", "布局库"};
// Tab i is named "editf<i>", and OnClick passes i to SetMode as the work-area mode.
const char* const kModeTabs[] = {"窗体设计", "皮肤编辑", "布局库编辑"};

// The captions are UTF-8 literals, while the text frames take wide strings.
std::u16string Wide(const char* utf8) {
    return CP_ToWide(CP_UTF8, utf8);
}

} // namespace

// The steps depend on their order. The background goes first, as item 0, because AddButton reads
// its size. The skins come after it, so skinBase is counted past it. The panel rectangle is set
// before BuildTabs and NewPanel, which read it.
void CMainMenu_Edit::Init(KESTRO_BFRAME* parentFrame, QVX_Graphics* device, int value) {
    KESTRO_BFRAME::Init(parentFrame, device, value);
    SetIdname("mainmenu");
    std::string folder = workArea ? workArea->exeFolder : std::string();
    // A missing file gives an empty drawing: the widgets are still built, without graphics.
    AddGraphicsItem(KESTRO_CreateSwfItem((folder + EDIT_BUTTON_BACKGROUND_FILE).c_str(), 0));
    BuildButtons();
    LoadSkins(folder);
    // The first property-tab row is five 60-wide tabs, which fill exactly this 300-wide panel.
    panelX = 1;
    panelY = 78;
    panelW = 300;
    panelH = 480;
    BuildTabs();
    // The menu starts on the properties tab, which is the first tab checked, showing the frame
    // property panel.
    NewPanel(EDIT_PANEL_FRAME);
}

void CMainMenu_Edit::LoadSkins(const std::string& folder) {
    // The number of items already held is the index the first skin will take. For example, with
    // only the background loaded, skinBase is 1.
    skinBase = graphicsItems.used;
    for (const char* name : EDIT_SKIN_FILES) {
        // The path is built as, for example, folder + "skin/editbox.swf".
        void* skin = KESTRO_CreateSwfItem((folder + "skin/" + name + ".swf").c_str(), 0);
        AddGraphicsItem(skin);
        // `name` is the array's own pointer, so the pointer comparison selects these three entries
        // by position. Only these three get id names, which GetLabelSkin and GetHorLineSkin look
        // up.
        if (name == EDIT_SKIN_FILES[EDIT_SKIN_LABEL] ||
            name == EDIT_SKIN_FILES[EDIT_SKIN_HORLINE] ||
            name == EDIT_SKIN_FILES[EDIT_SKIN_NBUTTON])
            KESTRO_SetGITEMIDName(skin, name);
    }
}

void CMainMenu_Edit::AddButton(const char* name, int x, const char* text) {
    void* background = GetButtonBackground();
    int w = 0, h = 0;
    // Without a background the button is added with size 0 x 0, and later gets its fixed size.
    if (background) KESTRO_GetGItemWH(background, &w, &h);
    auto* button = new KESTRO_TTEXT;
    // The code deletes the button only when it was not added, for example because the name is
    // taken. Once added, the menu keeps it.
    if (!AddCustomFrame(0, name, x, 0, w, h, 100, button, -1)) {
        delete button;
        return;
    }
    if (background)
        if (KESTRO_FRAME_ITEM* item = button->AddFrameItem(background, nullptr, 0, 0, 0, 1, 1, 1)) {
            item->SetFixToFrame(1);
            item->ReFixToFrameSize();
        }
    button->SetFrameSize(kButtonW, kButtonH);
    button->SetTextColor(0, 0, 0, 255);
    button->SetText(Wide(text).c_str());
    button->SetTextAlignType(1, 1);
    button->SetClip(1, 2, 3, kButtonW, kButtonH);
}

void CMainMenu_Edit::BuildButtons() {
    // This gives x 0, 60, ..., 360 for "frame0" .. "frame6".
    for (int i = 0; i < 7; i++) AddButton(kFileButtons[i].name, kButtonW * i, kFileButtons[i].text);
    for (int i = 0; i < 3; i++) {
        // Added under a plain name first, as the other buttons, then given its own.
        char plain[16];
        std::snprintf(plain, sizeof(plain), "ffae%d", 7 + i);
        // The x is 60 * (7 + i) + 60, that is 480, 540 and 600.
        AddButton(plain, kButtonW * (7 + i) + kButtonW, kEditButtons[i].text);
        // If the lookup fails, the button keeps its plain name and no OnClick branch matches it.
        if (KESTRO_FRAME* button = GetChildFrame(plain)) button->SetIdname(kEditButtons[i].name);
    }
    // These two captions are longer, so they get a smaller text size.
    if (auto* addFile = dynamic_cast<KESTRO_TTEXT*>(GetChildFrame("frame2")))
        addFile->SetTextSize(12, 1, 1.0f);
    // 60 * 4 + 450 gives x 690. This clears x 240 for "frame6", which is moved there and made 34
    // high.
    if (KESTRO_FRAME* clear = GetChildFrame("frame4")) clear->MoveTo(kButtonW * 4 + 450, 0, 0);
    if (auto* clearOpen = dynamic_cast<KESTRO_TTEXT*>(GetChildFrame("frame6"))) {
        clearOpen->SetTextSize(12, 1, 1.0f);
        clearOpen->MoveTo(240, 0, 0);
        clearOpen->SetFrameSize(kButtonW, 34);
    }
}

// A row of tabs at y 32, named prefix0, prefix1, ..., of which only one is checked, the first.
void CMainMenu_Edit::AddTabRow(const char* prefix, const char* const* captions, int count, int x,
                               int width, void* skin) {
    // The first tab that was actually added. Each later tab is linked to it with SetRelativeRadio.
    CMLabelButton* first = nullptr;
    for (int i = 0; i < count; i++) {
        char name[16];
        std::snprintf(name, sizeof(name), "%s%d", prefix, i);
        auto* tab = new CMLabelButton;
        // A tab whose name is taken is skipped, and its x slot stays empty.
        if (!AddCustomFrame(0, name, x + width * i, 32, width, 32, 100, tab, -1)) {
            delete tab;
            continue;
        }
        tab->Build(skin);
        if (!first)
            first = tab;
        else
            first->SetRelativeRadio(tab);
        tab->SetText(Wide(captions[i]).c_str());
    }
    // If no tab could be added, nothing is checked.
    if (first) first->SetCheck(1);
}

void CMainMenu_Edit::BuildTabs() {
    // A missing skin yields null. The horizontal lines are still added, and a null label leaves
    // labelW and labelH at 0.
    void* horline = GetHorLineSkin();
    void* label = GetLabelSkin();
    // horline1 is placed at y 63, just under the property tabs (y 32, 32 high) and above the
    // panels at y 78.
    if (KESTRO_FRAME* line = AddFrame(0, "horline1", 0, 63, panelW, 14, 100))
        Edit_SetScale9Skin(horline, line);
    AddTabRow("prof", kPropertyTabs, EDIT_TAB_COUNT, 0, 60, label);

    int labelW = 0, labelH = 0;
    if (label) KESTRO_GetGItemWH(label, &labelW, &labelH);
    // The mode row starts at panelW + 20 = 320 with 100-wide tabs, at x 320, 420 and 520. horline2
    // is at y labelH + 31, so 31 when the label skin is missing.
    if (KESTRO_FRAME* line = AddFrame(0, "horline2", panelW + 20, labelH + 31, 1000, 14, 100))
        Edit_SetScale9Skin(horline, line);
    AddTabRow("editf", kModeTabs, 3, panelW + 20, 100, label);
}

CTransformFrame_ET* CMainMenu_Edit::Tool() {
    // The result is null without a work area, or when its current tool is not a transform tool.
    // Every caller checks it.
    return workArea ? dynamic_cast<CTransformFrame_ET*>(workArea->GetTool()) : nullptr;
}

void CMainMenu_Edit::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_BFRAME::UserAction(info, a, b, code);
    KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
    if (!sender) return;
    // The commands may delete frames: the name is kept, not the sender.
    std::string name = sender->idName;
    // A left click drives the tabs and edit buttons, while a press drives the file commands. Only
    // one code can match a single call.
    if (code == KESTRO_MSG_LCLICK) OnClick(name.c_str());
    if (code == KESTRO_MSG_LBUTTONDOWN) OnButton(name.c_str());
}

void CMainMenu_Edit::OnClick(const char* name) {
    // The loops run to the end without breaking. Tab names are distinct, so at most one matches.
    for (int i = 0; i < EDIT_TAB_COUNT; i++) {
        char tab[16];
        std::snprintf(tab, sizeof(tab), "prof%d", i);
        if (Edit_StrEqual(name, tab)) SelectTab(i);
    }
    for (int i = 0; i < 3; i++) {
        char tab[16];
        std::snprintf(tab, sizeof(tab), "editf%d", i);
        if (Edit_StrEqual(name, tab) && workArea) workArea->SetMode(i);
    }
    // Tab clicks are handled above this point, so they work even when there is no transform tool.
    // The edit buttons need one.
    CTransformFrame_ET* tool = Tool();
    if (!tool) return;
    if (Edit_StrEqual(name, "settofront")) {
        KESTRO_FRAME_EDIT* frame = tool->selected;
        // Only a frame (not a form or an animation object) goes to the front of its page.
        if (frame && frame->parent && !dynamic_cast<KESTRO_BFRAME_EDIT*>(frame) &&
            dynamic_cast<CBFRAME_EDIT_SUBFUN*>(frame->parent))
            frame->parent->SetForeground(frame);
    } else if (Edit_StrEqual(name, "noeditframeitem")) {
        // When the item's owner is a form, the item is in the form's own list and the form is
        // changed. Otherwise the owner's parent is changed. In either case editSkin is set to 0.
        KESTRO_FRAME_ITEM* item = tool->selectedItem;
        KESTRO_FRAME* owner = item ? item->frame : nullptr;
        if (!owner) return;
        auto* editable = dynamic_cast<KESTRO_BFRAME_EDIT*>(owner)
                             ? dynamic_cast<KESTRO_FRAME_EDIT*>(owner)
                             : dynamic_cast<KESTRO_FRAME_EDIT*>(owner->parent);
        if (editable) editable->editSkin = 0;
    } else if (Edit_StrEqual(name, "nofreeze")) {
        // With no frame selected, Edit_FormHolding gets null and nothing is unfrozen.
        if (KESTRO_BFRAME_EDIT* form = Edit_FormHolding(tool->selected)) form->SetFreeze(0);
    }
}

void CMainMenu_Edit::OnButton(const char* name) {
    if (Edit_StrEqual(name, "frame0")) AddFormCommand();
    if (Edit_StrEqual(name, "frame1")) SaveCommand();
    if (Edit_StrEqual(name, "frame2")) OpenCommand();
    if (Edit_StrEqual(name, "frame3")) TestCommand();
    if (Edit_StrEqual(name, "frame4")) ClearCommand();
    if (Edit_StrEqual(name, "frame5")) ExportCommand();
    if (Edit_StrEqual(name, "frame6")) ClearAndOpenCommand();
}

// A plain frame's parent is its page and the page's parent is its form, so the form is two levels
// up. For example, frame -> page -> form.
KESTRO_BFRAME_EDIT* Edit_FormHolding(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return nullptr;
    if (auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(frame)) return form;
    KESTRO_FRAME* up = frame->parent ? frame->parent->parent : nullptr;
    // An animation object hangs below its frame, one level deeper.
    if (dynamic_cast<QVXUI_AFRAME_EDIT*>(frame)) up = up ? up->parent : nullptr;
    return dynamic_cast<KESTRO_BFRAME_EDIT*>(up);
}

namespace {

// The form only while it and every frame up to the root are alive: a form told to die (the
// work area was cleared) must not take new frames or pages.
KESTRO_BFRAME_EDIT* LiveForm(KESTRO_FRAME* f) {
    // A null or non-form `f` gives null, because the loop never runs. Otherwise the form and each
    // of its ancestors up to the root must pass Edit_FrameAlive.
    auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(f);
    for (KESTRO_FRAME* a = form; a; a = a->parent)
        if (!Edit_FrameAlive(a)) return nullptr;
    return form;
}

} // namespace

KESTRO_BFRAME_EDIT* CMainMenu_Edit::GetSelectedForm() {
    CTransformFrame_ET* tool = Tool();
    if (!tool) return nullptr;
    // A selection deleted elsewhere is dropped before anything of it is read.
    tool->DropStaleSelection();
    // A selected frame takes precedence over a selected item.
    if (tool->selected) return LiveForm(Edit_FormHolding(tool->selected));
    KESTRO_FRAME* owner = tool->selectedItem ? tool->selectedItem->frame : nullptr;
    // An item of a form's own list belongs to that form.
    if (dynamic_cast<KESTRO_BFRAME_EDIT*>(owner)) return LiveForm(owner);
    // Any other item's owner is a control: its frame, page and form lie above it.
    for (int i = 0; i < 3 && owner; i++) owner = owner->parent;
    return LiveForm(owner);
}
