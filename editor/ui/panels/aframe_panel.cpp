/*
 * Property panel for one animation object, driven by the static table kRows. AddRows builds a row
 * for each entry, and Load fills each row from the object through the entry's int32_t field or its
 * load member. CommitRow writes a row back through the same field or the entry's commit member.
 * Commits always go to the live selection returned by TargetFrame rather than the object last
 * loaded, so an object that has gone is never written. The "settodef" button copies the rows into
 * the shared animation defaults instead of into an object.
 */
#include "editor/ui/panels/aframe_panel.h"

#include <string>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_names.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/combobox.h"
#include "kestro/message.h"

namespace {

// Short aliases for the row kinds, used by the table and by AddRows.
constexpr int EDIT = PROP_KIND_EDIT, COLOR = PROP_KIND_COLOR, COMBO = PROP_KIND_COMBO,
              CHECK = PROP_KIND_CHECK;
// The messages a row commits on: focus leaving an edit or colour row, a click on a check row, or a
// new choice in a track combo.
constexpr int LEFT = KESTRO_MSG_KILLFOCUS_SURFACE, CLICKED = KESTRO_MSG_LCLICK,
              CHOSEN = KESTRO_MSG_COMBO_SELCHANGE;

// Easing choices for the ease combos. A choice is stored as its position in this list, so
// reordering it changes which easing every stored value names.
const char16_t* const kEaseNames[] = {u"线性", u"平方", u"立方", u"四次", u"五次", u"正弦",
                                      u"指数", u"圆",   u"弹性", u"往返", u"弹跳"};
const char16_t* const kInOutNames[] = {u"easeIn", u"easeOut", u"easeInOut"};

// The (easing, in/out) row pair of each track, in the object's track order.
struct Track {
    int part, easeKey, inOutKey;
};
// Tracks are matched by key, never by position, so this order need not follow the row order, where
// scale comes before rotate.
constexpr Track kTracks[] = {
    {EDIT_PART_MOVE, AP_MOVE_EASE, AP_MOVE_INOUT},
    {EDIT_PART_ROTATE, AP_ROTATE_EASE, AP_ROTATE_INOUT},
    {EDIT_PART_SCALE, AP_SCALE_EASE, AP_SCALE_INOUT},
    {EDIT_PART_ALPHA, AP_ALPHA_EASE, AP_ALPHA_INOUT},
};

// Whether a combo row chooses a track's easing (else its in/out).
bool IsEaseRow(int key) {
    for (const Track& t : kTracks)
        if (t.easeKey == key) return true;
    return false;
}

constexpr int kEditFilterLimit = 14;
constexpr int kInOutDefault = 1; // ease-out

// Climbs exactly three parent links from the object. Returns null when the chain ends sooner or
// the frame three levels up is not a form; FillNames then lists nothing.
KESTRO_BFRAME_EDIT* FormOf(QVXUI_AFRAME_EDIT* object) {
    KESTRO_FRAME* f = object;
    for (int i = 0; i < 3 && f; i++) f = f->parent;
    return dynamic_cast<KESTRO_BFRAME_EDIT*>(f);
}

} // namespace

// In list order. The x and y rows change nothing.
using P = CAFrameProFrame;
using O = QVXUI_AFRAME_EDIT;
// Load and CommitRow both walk this table. Among the place rows only AP_X has a loader: LoadPlace
// fills the y, scale and rotation rows along with it. Likewise LoadTracks runs once, from
// AP_MOVE_EASE, and fills all eight track rows.
const CAFrameProFrame::Row CAFrameProFrame::kRows[AP_ROW_COUNT] = {
    {AP_REUSE, "复用动画对象", CHECK, CLICKED, &O::reuse, nullptr, nullptr},
    {AP_NAME, "动画标识", COMBO, LEFT, nullptr, &P::FillNames, &P::CommitName},
    {AP_FIXED_START, "固定初始位置", CHECK, CLICKED, &O::fromTo, nullptr, nullptr},
    {AP_X, "x", EDIT, LEFT, nullptr, &P::LoadPlace, nullptr},
    {AP_Y, "y", EDIT, LEFT, nullptr, nullptr, nullptr},
    {AP_SCALE_X, "x缩放系数", EDIT, LEFT, nullptr, nullptr, &P::CommitScale},
    {AP_SCALE_Y, "y缩放系数", EDIT, LEFT, nullptr, nullptr, &P::CommitScale},
    {AP_ROTATE_X, "x旋转角度", EDIT, LEFT, nullptr, nullptr, &P::CommitRotation},
    {AP_ROTATE_Y, "y旋转角度", EDIT, LEFT, nullptr, nullptr, &P::CommitRotation},
    {AP_ROTATE_Z, "z旋转角度", EDIT, LEFT, nullptr, nullptr, &P::CommitRotation},
    {AP_COLOR, "透明度", COLOR, LEFT, nullptr, &P::LoadColor, &P::CommitColor},
    {AP_DURATION, "持续时间", EDIT, LEFT, &O::duration, nullptr, nullptr},
    {AP_WAIT, "等待时间", EDIT, LEFT, &O::wait, nullptr, nullptr},
    {AP_MOVE_EASE, "位移缓动方式", COMBO, CHOSEN, nullptr, &P::LoadTracks, &P::CommitTrack},
    {AP_MOVE_INOUT, "位移InOut", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_SCALE_EASE, "缩放缓动方式", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_SCALE_INOUT, "缩放InOut", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_ROTATE_EASE, "旋转缓动方式", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_ROTATE_INOUT, "旋转InOut", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_ALPHA_EASE, "颜色缓动方式", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_ALPHA_INOUT, "颜色InOut", COMBO, CHOSEN, nullptr, nullptr, &P::CommitTrack},
    {AP_SKIP_SCALE, "忽略缩放", CHECK, CLICKED, &O::skipScale, nullptr, nullptr},
    {AP_SKIP_MOVE, "忽略位移", CHECK, CLICKED, &O::skipMove, nullptr, nullptr},
    {AP_SKIP_ROTATE, "忽略旋转", CHECK, CLICKED, &O::skipRotate, nullptr, nullptr},
    {AP_SKIP_ALPHA, "忽略颜色", CHECK, CLICKED, &O::skipAlpha, nullptr, nullptr},
};

void CAFrameProFrame::InitPanel(int width, int height) {
    KESTRO_PropertyFrame::InitPanel(width, height);
    AddRows();
    // Set before any object is loaded; StoreDefaults falls back to the same eight values when the
    // colour row is missing.
    const int fullColor[8] = {100, 100, 100, 100, 0, 0, 0, 0};
    SetColorTransInts(AP_COLOR, fullColor);
    // One wheel notch scrolls one row.
    SetMouseWheelFactor(static_cast<float>(rowHeight));

    auto* button = new CMNButton;
    // The button sits 5 pixels below the panel's given height. If it cannot be added it is
    // deleted, and the panel simply has no defaults button.
    if (!AddCustomFrame(0, "settodef", 0, height + 5, width, rowHeight, 100, button, -1)) {
        delete button;
        return;
    }
    button->Build(Skin(EDIT_SKIN_NBUTTON), u"设为默认");
    // It lies under the list, outside the list's clip.
    button->clippedByParent = 0;
    button->SetIsTransform(1);
}

// Linear search; an unknown key gives null, which makes CommitRow ignore the row.
const CAFrameProFrame::Row* CAFrameProFrame::Entry(int key) {
    for (const Row& r : kRows)
        if (r.key == key) return &r;
    return nullptr;
}

void CAFrameProFrame::AddRows() {
    for (const Row& r : kRows) {
        if (r.kind == COMBO) {
            // A row that commits when left takes typed text; the others only choose.
            KESTRO_ComboBox* combo = AddComboRow(r.key, r.caption, r.commitOn != LEFT, r.commitOn);
            // The name row stays empty here; FillNames gives it its entries on every Load.
            if (!combo || r.key == AP_NAME) continue;
            // Ease combos start at the first easing and in/out combos at kInOutDefault, before any
            // object is loaded.
            if (IsEaseRow(r.key)) {
                for (const char16_t* name : kEaseNames) combo->AddString(name);
                combo->SetCursel(0);
            } else {
                for (const char16_t* name : kInOutNames) combo->AddString(name);
                combo->SetCursel(kInOutDefault);
            }
            continue;
        }
        // Only check rows show their caption as text. Edit rows get the numeric filter with
        // kEditFilterLimit, while every other row passes COLOR_MODE_TRANSFORM in that same
        // argument.
        const char* caption = r.kind == CHECK ? r.caption : "";
        const int filter = r.kind == EDIT ? PROP_FILTER_NUMERIC : 0;
        const int limit = r.kind == EDIT ? kEditFilterLimit : COLOR_MODE_TRANSFORM;
        AddRow(r.key, r.caption, caption, filter, limit, r.kind, r.commitOn);
    }
}

// Rebuilds the name combo from every animation object of every frame on every page of the object's
// form, dropping repeats by a linear search of the names so far. The selection is the first
// position of the object's own name: with objects named a, b, a, c and the object named c, the
// combo holds a, b, c and selects 2. With no form, or when the name is not found, the selection is
// -1.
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

// Clearing shown makes Shown() match no object.
void CAFrameProFrame::ShowNothing() {
    shown = nullptr;
    ClearRows();
}

// A null object leaves the rows and shown as they were. shown is set before the loaders run, and
// each entry's field and loader run in table order.
void CAFrameProFrame::Load(QVXUI_AFRAME_EDIT* object) {
    if (!object) return;
    shown = object;
    for (const Row& r : kRows) {
        if (r.field) SetInt(r.key, object->*r.field);
        if (r.load) (this->*r.load)(object);
    }
}

// Fills every row that shows a fixed-point value; AP_X is its only caller through the table.
void CAFrameProFrame::LoadPlace(QVXUI_AFRAME_EDIT* object) {
    SetFixed(AP_X, object->x);
    SetFixed(AP_Y, object->y);
    SetFixed(AP_SCALE_X, object->scaleX);
    SetFixed(AP_SCALE_Y, object->scaleY);
    SetFixed(AP_ROTATE_X, object->rotX);
    SetFixed(AP_ROTATE_Y, object->rotY);
    SetFixed(AP_ROTATE_Z, object->rotZ);
}

void CAFrameProFrame::LoadColor(QVXUI_AFRAME_EDIT* object) {
    // cxform holds eight values; the even entries go first, then the odd ones, in the order
    // SetColorTrans takes them.
    const int64_t* c = object->cxform;
    SetColorTrans(AP_COLOR, c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
}

// type and ease are indexed by the track's part, so each track's two combos show that track's own
// pair.
void CAFrameProFrame::LoadTracks(QVXUI_AFRAME_EDIT* object) {
    for (const Track& t : kTracks) {
        SetInt(t.easeKey, object->type[t.part]);
        SetInt(t.inOutKey, object->ease[t.part]);
    }
}

// Null when the selection is not an animation object, in which case CommitRow applies nothing.
KESTRO_FRAME_EDIT* CAFrameProFrame::TargetFrame() {
    return dynamic_cast<QVXUI_AFRAME_EDIT*>(KESTRO_PropertyFrame::TargetFrame());
}

// The base class handles the rows first; only a click on the button named "settodef" stores
// defaults.
void CAFrameProFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_PropertyFrame::UserAction(info, a, b, code);
    KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
    if (sender && code == KESTRO_MSG_LCLICK && Edit_FrameNameIs(sender, "settodef"))
        StoreDefaults();
}

void CAFrameProFrame::CommitRow(KESTRO_PropertyItem* row) {
    // The object may have gone since the panel showed it: then nothing is applied.
    auto* object = dynamic_cast<QVXUI_AFRAME_EDIT*>(TargetFrame());
    const Row* r = Entry(row->key);
    if (!object || !r) return;
    // No entry has both a field and a commit member, so exactly one of these two lines acts, or
    // neither for the x and y rows.
    if (r->field) object->*r->field = row->GetInt();
    if (r->commit) (this->*r->commit)(object, row);
}

void CAFrameProFrame::CommitName(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row) {
    char name[EDIT_NAME_FIELD];
    // The combo's text, typed or chosen, is copied into a fixed EDIT_NAME_FIELD buffer by
    // Edit_JoinName, with an empty second part, before it becomes the id name.
    Edit_JoinName(name, row->GetComboText().c_str(), "");
    object->SetIdname(name);
    Edit_Done(env->TransformTool(), nullptr);
}

// The rows of a group give back what the object holds while they show it; the z scale, which no
// row shows, stays.
void CAFrameProFrame::CommitScale(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem*) {
    // Either scale row commits both x and y; each value is read from its row by TakeFixed, with
    // the object's current value passed alongside.
    object->ScaleTo_Fixed(TakeFixed(AP_SCALE_X, object->scaleX),
                          TakeFixed(AP_SCALE_Y, object->scaleY), object->scaleZ);
}

// Any of the three rotation rows sets all three angles at once.
void CAFrameProFrame::CommitRotation(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem*) {
    object->RotateTo_Fixed(TakeFixed(AP_ROTATE_X, object->rotX),
                           TakeFixed(AP_ROTATE_Y, object->rotY),
                           TakeFixed(AP_ROTATE_Z, object->rotZ));
}

// Reads COLOR_SLIDER_COUNT slider values from the row and applies them together.
void CAFrameProFrame::CommitColor(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row) {
    int v[COLOR_SLIDER_COUNT];
    row->GetColorTrans(v);
    Edit_SetSliderTransform(object, v);
}

// Each key matches at most one track's ease key or in/out key, so one row sets one value. For
// example, the move in/out row sets only ease[EDIT_PART_MOVE].
void CAFrameProFrame::CommitTrack(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row) {
    for (const Track& t : kTracks) {
        if (row->key == t.easeKey) object->type[t.part] = row->GetInt();
        if (row->key == t.inOutKey) object->ease[t.part] = row->GetInt();
    }
}

// Copies what the rows show, edited or not, into the shared defaults. The id name, the reuse flag,
// x and y, and the x and y rotations are not stored.
void CAFrameProFrame::StoreDefaults() {
    AFRAME_DEFAULTS* d = Edit_GetAnimDefaults();
    d->fromTo = Panel_RowInt(this, AP_FIXED_START);
    d->wait = Panel_RowInt(this, AP_WAIT);
    d->duration = Panel_RowInt(this, AP_DURATION);
    d->skipMove = Panel_RowInt(this, AP_SKIP_MOVE);
    d->skipRotate = Panel_RowInt(this, AP_SKIP_ROTATE);
    d->skipScale = Panel_RowInt(this, AP_SKIP_SCALE);
    d->skipAlpha = Panel_RowInt(this, AP_SKIP_ALPHA);
    // The rotation default comes from the z row alone.
    d->angle = Panel_RowInt(this, AP_ROTATE_Z);
    int color[8] = {100, 100, 100, 100, 0, 0, 0, 0};
    if (KESTRO_PropertyItem* r = FindRow(AP_COLOR)) r->GetColorTrans(color);
    // Only the first colour value is kept, as the alpha default.
    d->alpha = color[0];
    d->scaleX = Panel_RowFloat(this, AP_SCALE_X);
    d->scaleY = Panel_RowFloat(this, AP_SCALE_Y);
    for (const Track& t : kTracks) {
        d->type[t.part] = Panel_RowInt(this, t.easeKey);
        d->ease[t.part] = Panel_RowInt(this, t.inOutKey);
    }
}
