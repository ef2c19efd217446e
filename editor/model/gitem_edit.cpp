#include "editor/model/gitem_edit.h"

#include <cstring>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_host.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_read.h"
#include "swf/gitem_swf.h"

QVX_GITEM_EDIT::~QVX_GITEM_EDIT() {
    delete wrapped;
}

int QVX_GITEM_EDIT::GetHeight() {
    return wrapped ? wrapped->GetHeight() : 0;
}

int QVX_GITEM_EDIT::GetWidth() {
    return wrapped ? wrapped->GetWidth() : 0;
}

void QVX_GITEM_EDIT::WriteWrappedRecord(KESTRO_MEMBUF* buf) {
    if (wrapped)
        wrapped->WriteToStream(buf);
    else
        KESTRO_AppendI32(0, buf); // a kind no reader knows: read as an empty graphic
}

void QVX_GITEM_EDIT::WriteToStream(KESTRO_MEMBUF* buf) {
    WriteWrappedRecord(buf);
    KESTRO_AppendI32(index, buf);
    QVX_Graphics_Item::WriteToStream(buf);
}

void QVX_GITEM_EDIT::Reserved1(int a, int b, int c) {
    if (wrapped) wrapped->Reserved1(a, b, c);
}

void QVX_GITEM_EDIT::Reserved2(int a, int b, int c) {
    if (wrapped) wrapped->Reserved2(a, b, c);
}

void QVX_GITEM_EDIT::Reserved3(int a, int b, int c) {
    if (wrapped) wrapped->Reserved3(a, b, c);
}

void QVX_GITEM_EDIT::Reserved4(int a, int b, int c) {
    if (wrapped) wrapped->Reserved4(a, b, c);
}

void QVX_GITEM_EDIT::PrepareDraw(int64_t x, int64_t y, KESTRO_FRAME_ITEM* frameItem) {
    if (wrapped) wrapped->PrepareDraw(x, y, frameItem);
}

void QVX_GITEM_EDIT::Reserved5(int a, int b, int c) {
    if (wrapped) wrapped->Reserved5(a, b, c);
}

QVX_Graphics_Item* QVX_GITEM_EDIT::GetShownItem() {
    return wrapped;
}

bool QVX_GITEM_EDIT::ReadFromStream(KESTRO_CURSOR& cur) {
    SetWrapped(KESTRO_ReadGItem(cur));
    if (!cur.Ok()) return false;
    index = cur.I32();
    ReadIdName(cur);
    return cur.Ok();
}

void QVX_GITEM_EDIT::SetIdName(const char* newName) {
    QVX_Graphics_Item::SetIdName(newName);
    if (wrapped) wrapped->SetIdName(newName);
}

void QVX_GITEM_EDIT::SetWrapped(QVX_Graphics_Item* item) {
    if (item == wrapped) return;
    delete wrapped;
    wrapped = item;
}

static QVX_Graphics_Item* NewItemForPath(const std::string& path) {
    auto has = [&path](const char* a, const char* b) {
        return path.find(a) != std::string::npos || path.find(b) != std::string::npos;
    };
    if (has(".bmp", ".BMP")) return new QVX_Graphics_BMPItem;
    if (has(".png", ".PNG")) return new QVX_Graphics_BMPAItem;
    if (has(".swf", ".SWF")) return new QVX_Graphics_SwfItem;
    return nullptr;
}

QVX_GITEM_EDIT* Edit_AddGraphicFromFile(KESTRO_BFRAME* owner, Edit_AddGraphicDialog& dialog) {
    EDIT_ADDGRAPHIC_CHOICE choice;
    if (!dialog.Run(owner, &choice)) return nullptr;
    QVX_Graphics_Item* item = NewItemForPath(choice.path);
    if (!item) return nullptr;
    auto* wrapper = new QVX_GITEM_EDIT;
    wrapper->param = choice.param;
    item->param = choice.param;
    item->LoadFromFile(choice.path.c_str());
    wrapper->SetWrapped(item);
    wrapper->SetIdName(choice.name.c_str());
    return wrapper;
}

namespace {

// The host's add-graphic dialog behind the dialog interface.
class HostAddGraphicDialog : public Edit_AddGraphicDialog {
public:
    bool Run(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
        return Edit_Host()->AddGraphicDialog(owner, choice);
    }
};

} // namespace

QVX_GITEM_EDIT* Edit_AddGraphicFromFile(KESTRO_BFRAME* owner) {
    HostAddGraphicDialog dialog;
    return Edit_AddGraphicFromFile(owner, dialog);
}

bool Edit_ReadWrapperEntries(CSpriteManager& list, KESTRO_CURSOR& cur) {
    // kind, then the wrapper: kind, index, record size, name[32], param at the least
    constexpr size_t kMinEntry = 4 + 4 + 4 + QVX_GITEM_NAME_SIZE + 4;
    int32_t count = cur.Count(kMinEntry);
    for (int32_t i = 0; i < count; i++) {
        cur.I32(); // the entry's kind, always the wrapper's
        auto* w = new QVX_GITEM_EDIT;
        if (!w->ReadFromStream(cur) || !cur.Ok()) {
            delete w;
            return false;
        }
        list.AddSprite(100, new QVX_Graphics_ItemSP(w));
    }
    return cur.Ok();
}
