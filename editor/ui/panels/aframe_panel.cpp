#include "editor/ui/panels/aframe_panel.h"

#include <string>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_names.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/edit_anim.h"
#include "editor/ui/panels/color_trans_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "editor/ui/widgets.h"
#include "kestro/combobox.h"
#include "kestro/message.h"

namespace {

struct RowSpec {
    int key;
    const char* label;
    int kind;
    int commit;
};

constexpr int EDIT = PROP_KIND_EDIT, COLOR = PROP_KIND_COLOR, COMBO = PROP_KIND_COMBO,
              CHECK = PROP_KIND_CHECK;

// In list order. Check rows show their label as caption too.
const RowSpec kRows[] = {
    {AP_REUSE, "复用动画对象", CHECK, 8},
    {AP_NAME, "动画标识", COMBO, 14},
    {AP_FIXED_START, "固定初始位置", CHECK, 8},
    {AP_X, "x", EDIT, 14},
    {AP_Y, "y", EDIT, 14},
    {AP_SCALE_X, "x缩放系数", EDIT, 14},
    {AP_SCALE_Y, "y缩放系数", EDIT, 14},
    {AP_ROTATE_X, "x旋转角度", EDIT, 14},
    {AP_ROTATE_Y, "y旋转角度", EDIT, 14},
    {AP_ROTATE_Z, "z旋转角度", EDIT, 14},
    {AP_COLOR, "透明度", COLOR, 14},
    {AP_DURATION, "持续时间", EDIT, 14},
    {AP_WAIT, "等待时间", EDIT, 14},
    {AP_MOVE_EASE, "位移缓动方式", COMBO, 501},
    {AP_MOVE_INOUT, "位移InOut", COMBO, 501},
    {AP_SCALE_EASE, "缩放缓动方式", COMBO, 501},
    {AP_SCALE_INOUT, "缩放InOut", COMBO, 501},
    {AP_ROTATE_EASE, "旋转缓动方式", COMBO, 501},
    {AP_ROTATE_INOUT, "旋转InOut", COMBO, 501},
    {AP_ALPHA_EASE, "颜色缓动方式", COMBO, 501},
    {AP_ALPHA_INOUT, "颜色InOut", COMBO, 501},
    {AP_SKIP_SCALE, "忽略缩放", CHECK, 8},
    {AP_SKIP_MOVE, "忽略位移", CHECK, 8},
    {AP_SKIP_ROTATE, "忽略旋转", CHECK, 8},
    {AP_SKIP_ALPHA, "忽略颜色", CHECK, 8},
};

const char16_t* const kEaseNames[] = {u"线性", u"平方", u"立方", u"四次", u"五次", u"正弦",
                                      u"指数", u"圆",   u"弹性", u"往返", u"弹跳"};
const char16_t* const kInOutNames[] = {u"easeIn", u"easeOut", u"easeInOut"};

// The (easing, in/out) row pair of each track, in the object's track order.
struct Track {
    int part, easeKey, inOutKey;
};
constexpr Track kTracks[] = {
    {EDIT_PART_MOVE, AP_MOVE_EASE, AP_MOVE_INOUT},
    {EDIT_PART_ROTATE, AP_ROTATE_EASE, AP_ROTATE_INOUT},
    {EDIT_PART_SCALE, AP_SCALE_EASE, AP_SCALE_INOUT},
    {EDIT_PART_ALPHA, AP_ALPHA_EASE, AP_ALPHA_INOUT},
};

constexpr int kEditFilterLimit = 14;
constexpr int kInOutDefault = 1; // ease-out

float Fixed(int64_t v) {
    return static_cast<float>(v) / 65536.0f;
}

KESTRO_BFRAME_EDIT* FormOf(QVXUI_AFRAME_EDIT* object) {
    KESTRO_FRAME* f = object;
    for (int i = 0; i < 3 && f; i++) f = f->parent;
    return dynamic_cast<KESTRO_BFRAME_EDIT*>(f);
}

} // namespace

void CAFrameProFrame::InitPanel(int width, int height) {
    KESTRO_PropertyFrame::InitPanel(width, height);
    for (const RowSpec& r : kRows) {
        if (r.kind == COMBO) {
            KESTRO_ComboBox* combo = AddComboRow(r.key, r.label, r.commit != 14, r.commit);
            if (!combo || r.key == AP_NAME) continue;
            const bool ease = r.commit == 501 && (r.key - AP_MOVE_EASE) % 2 == 0;
            if (ease) {
                for (const char16_t* name : kEaseNames) combo->AddString(name);
                combo->SetCursel(0);
            } else {
                for (const char16_t* name : kInOutNames) combo->AddString(name);
                combo->SetCursel(kInOutDefault);
            }
            continue;
        }
        const char* caption = r.kind == CHECK ? r.label : "";
        const int filter = r.kind == EDIT ? PROP_FILTER_NUMERIC : 0;
        const int limit = r.kind == EDIT ? kEditFilterLimit : COLOR_MODE_TRANSFORM;
        AddRow(r.key, r.label, caption, filter, limit, r.kind, r.commit);
    }
    const int fullColor[8] = {100, 100, 100, 100, 0, 0, 0, 0};
    SetColorTransInts(AP_COLOR, fullColor);
    SetMouseWheelFactor(static_cast<float>(rowHeight));

    auto* button = new CMNButton;
    if (!AddCustomFrame(0, "settodef", 0, height + 5, width, rowHeight, 100, button, -1)) {
        delete button;
        return;
    }
    button->Build(Skin(EDIT_SKIN_NBUTTON), u"设为默认");
    // It lies under the list, outside the list's clip.
    button->clippedByParent = 0;
    button->SetIsTransform(1);
}

void CAFrameProFrame::FillNames(QVXUI_AFRAME_EDIT* object) {
    KESTRO_ComboBox* combo = Panel_RowCombo(this, AP_NAME);
    if (!combo) return;
    combo->ClearAllItem();
    std::vector<std::string> names;
    int selected = -1;
    KESTRO_BFRAME_EDIT* form = FormOf(object);
    for (int p = 0; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* frame = Edit_FrameAt(page, i);
            for (int k = 0; frame && k < frame->AnimationObjectCount(); k++) {
                QVXUI_AFRAME_EDIT* o = frame->AnimationObjectAt(k);
                if (!o) continue;
                std::string name = o->idName;
                bool seen = false;
                for (const std::string& n : names) seen = seen || n == name;
                if (seen) continue;
                if (name == object->idName) selected = static_cast<int>(names.size());
                names.push_back(name);
                combo->AddString(name.c_str());
            }
        }
    }
    combo->SetCursel(selected);
}

void CAFrameProFrame::ShowNothing() {
    shown = nullptr;
    ClearRows();
}

void CAFrameProFrame::Load(QVXUI_AFRAME_EDIT* object) {
    if (!object) return;
    shown = object;
    SetInt(AP_REUSE, object->reuse);
    FillNames(object);
    SetInt(AP_FIXED_START, object->fromTo);
    SetFloat(AP_X, Fixed(object->x));
    SetFloat(AP_Y, Fixed(object->y));
    SetFloat(AP_SCALE_X, Fixed(object->scaleX));
    SetFloat(AP_SCALE_Y, Fixed(object->scaleY));
    SetFloat(AP_ROTATE_X, Fixed(object->rotX));
    SetFloat(AP_ROTATE_Y, Fixed(object->rotY));
    SetFloat(AP_ROTATE_Z, Fixed(object->rotZ));
    const int64_t* c = object->cxform;
    SetColorTrans(AP_COLOR, c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
    SetInt(AP_DURATION, object->duration);
    SetInt(AP_WAIT, object->wait);
    for (const Track& t : kTracks) {
        SetInt(t.easeKey, object->type[t.part]);
        SetInt(t.inOutKey, object->ease[t.part]);
    }
    SetInt(AP_SKIP_SCALE, object->skipScale);
    SetInt(AP_SKIP_MOVE, object->skipMove);
    SetInt(AP_SKIP_ROTATE, object->skipRotate);
    SetInt(AP_SKIP_ALPHA, object->skipAlpha);
}

KESTRO_FRAME_EDIT* CAFrameProFrame::TargetFrame() {
    return dynamic_cast<QVXUI_AFRAME_EDIT*>(KESTRO_PropertyFrame::TargetFrame());
}

void CAFrameProFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_PropertyFrame::UserAction(info, a, b, code);
    KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
    if (sender && code == KESTRO_MSG_LCLICK && Edit_FrameNameIs(sender, "settodef"))
        StoreDefaults();
}

void CAFrameProFrame::CommitRow(KESTRO_PropertyItem* row) {
    // The object may have gone since the panel showed it: then nothing is applied.
    if (auto* object = dynamic_cast<QVXUI_AFRAME_EDIT*>(TargetFrame())) Commit(row, object);
}

void CAFrameProFrame::Commit(KESTRO_PropertyItem* row, QVXUI_AFRAME_EDIT* object) {
    for (const Track& t : kTracks) {
        if (row->key == t.easeKey) object->type[t.part] = row->GetInt();
        if (row->key == t.inOutKey) object->ease[t.part] = row->GetInt();
    }
    switch (row->key) {
    case AP_REUSE:
        object->reuse = row->GetInt();
        break;
    case AP_NAME: {
        char name[EDIT_NAME_FIELD];
        Edit_JoinName(name, row->GetComboText().c_str(), "");
        object->SetIdname(name);
        if (CTransformFrame_ET* tool = env->TransformTool()) tool->changed = 1;
        break;
    }
    case AP_FIXED_START:
        object->fromTo = row->GetInt();
        break;
    case AP_SCALE_X:
    case AP_SCALE_Y:
        object->ScaleTo(Panel_RowFloat(this, AP_SCALE_X), Panel_RowFloat(this, AP_SCALE_Y), 1.0f);
        break;
    case AP_ROTATE_X:
    case AP_ROTATE_Y:
    case AP_ROTATE_Z:
        object->RotateTo(Panel_RowFloat(this, AP_ROTATE_X), Panel_RowFloat(this, AP_ROTATE_Y),
                         Panel_RowFloat(this, AP_ROTATE_Z));
        break;
    case AP_COLOR: {
        int v[8];
        row->GetColorTrans(v);
        object->SetColorTrans(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    }
    case AP_DURATION:
        object->duration = row->GetInt();
        break;
    case AP_WAIT:
        object->wait = row->GetInt();
        break;
    case AP_SKIP_SCALE:
        object->skipScale = row->GetInt();
        break;
    case AP_SKIP_MOVE:
        object->skipMove = row->GetInt();
        break;
    case AP_SKIP_ROTATE:
        object->skipRotate = row->GetInt();
        break;
    case AP_SKIP_ALPHA:
        object->skipAlpha = row->GetInt();
        break;
    default:
        break; // x and y change nothing
    }
}

void CAFrameProFrame::StoreDefaults() {
    AFRAME_DEFAULTS* d = Edit_GetAnimDefaults();
    d->fromTo = Panel_RowInt(this, AP_FIXED_START);
    d->wait = Panel_RowInt(this, AP_WAIT);
    d->duration = Panel_RowInt(this, AP_DURATION);
    d->skipMove = Panel_RowInt(this, AP_SKIP_MOVE);
    d->skipRotate = Panel_RowInt(this, AP_SKIP_ROTATE);
    d->skipScale = Panel_RowInt(this, AP_SKIP_SCALE);
    d->skipAlpha = Panel_RowInt(this, AP_SKIP_ALPHA);
    d->angle = Panel_RowInt(this, AP_ROTATE_Z);
    int color[8] = {100, 100, 100, 100, 0, 0, 0, 0};
    if (KESTRO_PropertyItem* r = FindRow(AP_COLOR)) r->GetColorTrans(color);
    d->alpha = color[0];
    d->scaleX = Panel_RowFloat(this, AP_SCALE_X);
    d->scaleY = Panel_RowFloat(this, AP_SCALE_Y);
    for (const Track& t : kTracks) {
        d->type[t.part] = Panel_RowInt(this, t.easeKey);
        d->ease[t.part] = Panel_RowInt(this, t.inOutKey);
    }
}
