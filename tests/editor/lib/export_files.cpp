// Writes a runtime skin and a runtime layout library made through the editor's model, for the
// library host to import: export_files FOLDER. The skin "ui" holds one picture with the
// rectangles of lib_pattern.h; the set "lib" holds the layout "panel", whose frame "face" shows
// the rectangle "btn" through skin slot 0.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/membuf.h"
#include "base/profile.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/work_file.h"
#include "kestro/api.h"
#include "kestro/frame_item.h"
#include "lib_pattern.h"
#include "png_writer.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"

namespace {

QVX_GITEM_EDIT* Picture() {
    KestroPngImage image;
    image.width = libdraw::kPictureW;
    image.height = libdraw::kPictureH;
    image.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            uint8_t px[4];
            libdraw::Pixel(x, y, px);
            image.rows.insert(image.rows.end(), px, px + 4);
        }
    }
    std::vector<uint8_t> png = KestroEncodePngImage(image);
    auto* item = new QVX_Graphics_BMPAItem;
    if (!png.empty()) item->LoadPNGFromMem(png.data(), png.size());
    if (!item->pixels) {
        delete item;
        return nullptr;
    }
    auto* wrapper = new QVX_GITEM_EDIT;
    wrapper->SetWrapped(item);
    wrapper->SetIdName("picture");
    return wrapper;
}

// The layout's work form: "face", the size of "btn", showing it through skin slot 0.
std::vector<uint8_t> LayoutWork(QVX_Graphics* surface) {
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, surface, 0);
    form->SetIdname(libdraw::kLayoutName);
    form->SetFrameSize(100, 60);
    form->AddInitSubfun();
    const libdraw::Rect& btn = libdraw::kRects[0];
    KESTRO_FRAME_EDIT* face =
        form->GetSubfun(0)->AddFrame(1, 0, libdraw::kFaceName, libdraw::kFaceX, libdraw::kFaceY,
                                     btn.width, btn.height, 100, nullptr, 0);
    std::vector<uint8_t> bytes;
    if (face) {
        if (KESTRO_FRAME_ITEM* item = face->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1))
            item->SetSkinInfo(1, 0, btn.name);
        KESTRO_MEMBUF work;
        Edit_SaveWorkForm(form, &work);
        bytes.assign(work.data, work.data + work.used);
    }
    delete form;
    return bytes;
}

bool Export(const std::string& folder) {
    QVX_Graphics surface;
    surface.CreateSurface(nullptr, 64, 64, 4, 64 * 4);
    QVXUI_APP_EDIT editor;
    editor.SetAppData(reinterpret_cast<intptr_t>(&surface));

    QVX_GITEM_EDIT* picture = Picture();
    if (!picture) return false;
    SKINEDIT* skin = editor.skinManager.AddSkin(libdraw::kSkinName);
    skin->AddGraphic(picture);
    for (const libdraw::Rect& r : libdraw::kRects)
        skin->AddRect(r.name, r.top, r.bottom, r.left, r.right, 0);
    std::string error;
    if (!editor.skinManager.ExportSkinToFile((folder + "/" + libdraw::kSkinFile).c_str(),
                                             libdraw::kSkinName, &error))
        return false;

    std::vector<uint8_t> work = LayoutWork(&surface);
    if (work.empty()) return false;
    auto* owned = new uint8_t[work.size()];
    std::memcpy(owned, work.data(), work.size());
    editor.AddLayoutSet(libdraw::kSetName)
        ->AddLayout(owned, static_cast<int>(work.size()), libdraw::kLayoutName);
    return editor.ExportLayoutSetToFile((folder + "/" + libdraw::kLayoutFile).c_str(),
                                        libdraw::kSetName, &error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The editor's build of the engine runs with the editor's behaviours.
    KESTRO_SetEditorProfile(true);
    KESTRO_Init();
    bool ok = Export(argv[1]);
    KESTRO_Release();
    if (!ok) std::fprintf(stderr, "export_files: nothing written to %s\n", argv[1]);
    return ok ? 0 : 1;
}
