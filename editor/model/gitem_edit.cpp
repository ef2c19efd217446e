#include "editor/model/gitem_edit.h"

#include <cstring>
#include <vector>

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

// A SWF movie's signature ("FWS" plain, "CWS" compressed) and a header that the body holds
// whole, with at least one tag after it.
static bool IsSwfMovie(QVX_Graphics_SwfItem* swf) {
    const std::vector<uint8_t>& b = swf->bytes;
    if (b.size() < 8 || (b[0] != 'F' && b[0] != 'C') || b[1] != 'W' || b[2] != 'S') return false;
    const CSwfParser& p = swf->scene.parser;
    return p.Loaded() && p.firstTag < p.stream.GetLength();
}

// Loads the file into the item; false when it gives no picture: a file that does not open, a
// PNG that does not decode into colour, a file that is not a SWF movie. A raw bitmap has no
// file reader: a .bmp file would only add an empty graphic, so none gives a picture.
static bool LoadPicture(QVX_Graphics_Item* item, const std::string& path) {
    if (auto* png = dynamic_cast<QVX_Graphics_BMPAItem*>(item))
        return png->LoadFromFile(path.c_str()) && png->pixels && png->width > 0 && png->height > 0;
    if (auto* swf = dynamic_cast<QVX_Graphics_SwfItem*>(item))
        return swf->LoadFromFile(path.c_str()) && IsSwfMovie(swf);
    return false;
}

QVX_GITEM_EDIT* Edit_AddGraphicFromFile(KESTRO_BFRAME* owner, Edit_AddGraphicDialog& dialog) {
    EDIT_ADDGRAPHIC_CHOICE choice;
    if (!dialog.Run(owner, &choice)) return nullptr;
    // A file of no kind the editor reads is refused as one that does not read.
    QVX_Graphics_Item* item = NewItemForPath(choice.path);
    if (item) item->param = choice.param;
    if (!item || !LoadPicture(item, choice.path)) {
        delete item;
        Edit_ShowMessage("无法读取图形文件 %s", choice.path.c_str());
        return nullptr;
    }
    auto* wrapper = new QVX_GITEM_EDIT;
    wrapper->param = choice.param;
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
