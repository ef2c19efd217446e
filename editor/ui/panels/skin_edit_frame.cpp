/*
 * The panel for skin libraries builds its children in two columns and hands list changes and most
 * clicks to its CSkinEditCore, which calls back through Combo, Text, ShowContainer and RectTool.
 * Setup must run once the panel is added and sized. Two buttons work outside the core.
 * SetToCurrentFrame puts the selected picture, cut to the named skin rectangle, as an item on the
 * frame that the transform tool has selected. CreateScale9 reads the four grid boxes and gives a
 * SWF drawing its nine-patch grid.
 */
#include "editor/ui/panels/skin_edit_frame.h"

#include <cstring>

#include "editor/model/edit_ops.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/panel_kit.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "render/gitem.h"
#include "render/graphics.h"
#include "swf/gitem_swf.h"

namespace {

// Characters a nine-patch box takes: whole pixel counts, as the frame panel's pixel rows take.
constexpr int kGridDigits = 6;

// RectNames names the rectangle-name combo that Build adds with 0 as its last argument. The other
// three lists name combos added with 1.
const char* ComboName(SkinList list) {
    switch (list) {
    case SkinList::Skins:
        return "skinlist";
    case SkinList::Pictures:
        return "gitemlist";
    case SkinList::Slots:
        return "skinslotlist";
    case SkinList::RectNames:
        return "skinrectname";
    default:
        return nullptr; // the panel copies no rectangles
    }
}

} // namespace

// Null arguments are filled from the environment first. The skin lists are filled after Build has
// created their combo boxes.
void CSkinEditFrame::Setup(CEditEnvMenu* menu, QVXUI_SKINMGR_EDIT* manager,
                           CEditEnvWorkArea* area) {
    menu = EditPanel_MenuFor(this, menu, env);
    core.manager = manager ? manager : env->EditorSkins();
    workArea = area ? area : env->WorkArea();
    Build(menu);
    FillSkinList();
}

// Rows are 26 pixels apart. The current-frame button and the check box are wider than a column:
// c.half plus 32 and c.half plus 52 pixels.
void CSkinEditFrame::Build(CEditEnvMenu* menu) {
    EditPanelColumns c = EditPanel_Columns(this, menu);
    int left = c.left, right = c.right, w = c.width, e = c.half;
    void* editSkin = menu ? menu->GetSkin(EDIT_SKIN_EDITBOX) : nullptr;

    EditPanel_AddButton(this, menu, "openskin", u"打开", left, 0, w);
    EditPanel_AddButton(this, menu, "saveskin", u"保存", right, 0, w);
    if (KESTRO_EditBox* name = EditPanel_AddEdit(this, menu, "skinname", left, 26, w))
        Edit_SetScale9Skin(editSkin, name);
    EditPanel_AddButton(this, menu, "addskin", u"添加", right, 26, w);
    EditPanel_AddLabel(this, menu, "lb1", u"皮肤列表", left, 52, w);
    EditPanel_AddCombo(this, menu, "skinlist", left, 78, w, 1);
    EditPanel_AddButton(this, menu, "delskin", u"删除", right, 78, w);
    EditPanel_AddLabel(this, menu, "lb2", u"图形列表", left, 104, w);
    EditPanel_AddCombo(this, menu, "gitemlist", left, 130, w, 1);
    EditPanel_AddButton(this, menu, "delgitem", u"删除", right, 130, w);
    EditPanel_AddButton(this, menu, "addgitem", u"浏览/添加图形", right, 156, w);
    EditPanel_AddCombo(this, menu, "skinrectname", left, 182, w, 0);
    EditPanel_AddButton(this, menu, "addskinrect", u"增加皮肤", right, 182, w);
    EditPanel_AddButton(this, menu, "delskinrect", u"删除皮肤", right, 208, w);
    EditPanel_AddSlotCombo(this, menu, "skinslotlist", left, 234, w);
    EditPanel_AddButton(this, menu, "settoskinslot", u"设置到皮肤槽", right, 234, w);
    EditPanel_AddButton(this, menu, "exportskin", u"导出皮肤", right, 260, w);
    EditPanel_AddButton(this, menu, "settocurtframe", u"添加皮肤到当前窗口", left, 286, e + 32);
    // When the panel adds the check box, it keeps it and the box gets its skins and label. When
    // adding fails, the box is deleted here.
    auto* fix = new CMaCheckBox;
    if (AddCustomFrame(0, "skinfixcheck", left, 312, e + 52, EDIT_PANEL_ROW_H, 100, fix, -1))
        fix->Build(menu ? menu->GetSkin(EDIT_SKIN_CHECKBOX) : nullptr,
                   menu ? menu->GetSkin(EDIT_SKIN_CHECK) : nullptr, u"是否绑定皮肤大小");
    else
        delete fix;
    struct Grid {
        const char* label;
        const char* box;
        const char16_t* text;
        int y;
    };
    // Four label-and-box rows from y 338 to y 416. Each box accepts only numbers, up to
    // kGridDigits characters, and starts at "0", so Number reads 0 from an untouched box.
    for (const Grid& g :
         {Grid{"9leftl", "9left", u"九宫格left", 338}, Grid{"9topl", "9top", u"九宫格top", 364},
          Grid{"9rightl", "9right", u"九宫格right", 390},
          Grid{"9bottoml", "9bottom", u"九宫格bottom", 416}}) {
        EditPanel_AddLabel(this, menu, g.label, g.text, left, g.y, w);
        if (KESTRO_EditBox* box = EditPanel_AddEdit(this, menu, g.box, right, g.y, w)) {
            box->SetTextFilter(KESTRO_FILTER_NUMERIC, kGridDigits);
            box->SetText("0");
        }
    }
    EditPanel_AddButton(this, menu, "create9scale", u"生成9宫格", left, 442, w);
}

void CSkinEditFrame::ShowRectName(const char* name) {
    KESTRO_ComboBox* combo = Combo(SkinList::RectNames);
    // A null name empties the box. Nothing happens without the combo or its edit box.
    if (combo && combo->GetEditBox()) combo->GetEditBox()->SetText(name ? name : "");
}

// A skin pick shows the skin with its pictures refilled (1). A picture pick shows it without
// refilling (0).
void CSkinEditFrame::OnListChange(const std::string& name) {
    if (name == "skinlist") core.ShowSkin(1);
    if (name == "gitemlist") core.ShowSkin(0);
}

const std::vector<CSkinEditFrame::Button>& CSkinEditFrame::Buttons() const {
    using C = CSkinEditCore;
    static const std::vector<Button> buttons = {
        {"openskin", &C::OpenSkins},    {"saveskin", &C::SaveSkins},
        {"exportskin", &C::ExportSkin}, {"addskin", &C::AddSkin},
        {"delskin", &C::DeleteSkin},    {"delgitem", &C::DeletePicture},
        {"addgitem", &C::AddPicture},   {"settoskinslot", &C::SetToSlot},
        {"addskinrect", &C::AddRect},   {"delskinrect", &C::DeleteRect},
    };
    return buttons;
}

// Two buttons work beyond the core: on the form editor's selection, and on the drawing.
void CSkinEditFrame::OnClick(const std::string& name) {
    // Any other name goes to the base panel's click handling.
    if (name == "settocurtframe")
        SetToCurrentFrame();
    else if (name == "create9scale")
        CreateScale9();
    else
        CEditorPanel::OnClick(name);
}

// Runs only with a selected skin, a picture index of 0 or more, and a transform tool with a
// selection.
void CSkinEditFrame::SetToCurrentFrame() {
    SKINEDIT* skin = core.SelectedSkin();
    int p = core.SelectedPicture();
    CTransformFrame_ET* tool = env->TransformTool();
    if (!skin || p < 0 || !tool || !tool->selected) return;
    KESTRO_FRAME* target = nullptr;
    // An edit form takes the item itself, and other selections give their control. An AFRAME
    // selection gives no target, so nothing happens.
    if (dynamic_cast<KESTRO_BFRAME_EDIT*>(tool->selected))
        target = tool->selected;
    else if (!dynamic_cast<QVXUI_AFRAME_EDIT*>(tool->selected))
        target = tool->selected->control;
    if (!target) return;
    // The first rectangle whose name equals the combo's text exactly is used. With no match,
    // nothing happens.
    std::string name = EditPanel_ComboText(Combo(SkinList::RectNames));
    const SKINRECT* found = nullptr;
    for (const SKINRECT& r : skin->rects) {
        if (name == r.name) {
            found = &r;
            break;
        }
    }
    if (!found) return;
    QVX_GITEM_EDIT* picture = skin->GraphicAt(p);
    // For example, a rectangle with left 10, top 20, right 60 and bottom 50 gives w 50 and h 30.
    int w = found->right - found->left, h = found->bottom - found->top;
    auto* ext = new GRAPHICS_EXTINFO; // the item takes it
    // A BMPA picture gets the source area (10, 20, 50, 30) from that example. Other picture types
    // get only the size, 50 by 30.
    if (QVX_ShownType(picture) == QVX_GITEM_TYPE_BMPA) {
        ext->Set(found->left, found->top, w, h);
    } else {
        ext->width = w;
        ext->height = h;
    }
    KESTRO_FRAME_ITEM* item = target->AddFrameItem(picture, ext, 0, 0, 0, 1.0f, 1.0f, 1.0f);
    // When the frame adds no item, the extra info was not taken, so it is freed here.
    if (!item) {
        delete ext;
        return;
    }
    item->SetParClip(1);
    item->SetUseScale9(0);
    item->SetSkinInfo(1, 0, found->name);
    auto* fix = dynamic_cast<CMaCheckBox*>(GetChildFrame("skinfixcheck"));
    if (fix && fix->check) {
        // The item is fitted at the rectangle's size, then stretches with the frame.
        float fw = 0, fh = 0;
        // The frame's own size is saved first and restored after the fit, so the frame keeps its
        // size.
        target->GetFrameSize(fw, fh);
        target->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
        item->SetFixToFrame(1);
        item->ReFixToFrameSize();
        target->SetFrameSize(fw, fh);
    }
    Edit_Done(nullptr, target);
}

int CSkinEditFrame::Number(const char* name) {
    // The value is truncated toward zero, so "12.7" gives 12 and "-3.9" gives -3.
    return static_cast<int>(Edit_ReadFloat(dynamic_cast<KESTRO_EditBox*>(GetChildFrame(name))));
}

// Does nothing unless the selected picture's shown item is a SWF drawing.
void CSkinEditFrame::CreateScale9() {
    SKINEDIT* skin = core.SelectedSkin();
    QVX_GITEM_EDIT* picture = skin ? skin->GraphicAt(core.SelectedPicture()) : nullptr;
    auto* swf = picture ? dynamic_cast<QVX_Graphics_SwfItem*>(picture->GetShownItem()) : nullptr;
    if (!swf) return;
    // The boxes fill the rectangle in the order left, top, right, bottom.
    VX_RECT_INT grid(Number("9left"), Number("9top"), Number("9right"), Number("9bottom"));
    swf->CreateScale9(&grid);
    Edit_DoneRedrawAll(nullptr, nullptr, surface);
}

// --- the lists, through the panel's combo boxes ---

KESTRO_ComboBox* CSkinEditFrame::Combo(SkinList list) {
    return EditPanel_ComboNamed(this, ComboName(list));
}

// Any field other than NewSkinName reads the text of the rectangle-name combo.
std::string CSkinEditFrame::Text(SkinText field) {
    if (field == SkinText::NewSkinName)
        return EditPanel_Text(dynamic_cast<KESTRO_EditBox*>(GetChildFrame("skinname")));
    return EditPanel_ComboText(Combo(SkinList::RectNames));
}

KESTRO_BFRAME* CSkinEditFrame::ShowContainer() {
    return EditPanel_WorkAreaChild(workArea, EDIT_MODE_SKINS);
}

CET_EDITRECT* CSkinEditFrame::RectTool() {
    // Null without a work area, or when its tool is not a rectangle tool.
    return workArea ? dynamic_cast<CET_EDITRECT*>(workArea->GetTool()) : nullptr;
}
