// Every save and export of the skin and layout editors, with the extension of its filter, and an
// application object that gives each of them something to write.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "base/membuf.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_file.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "editor/ui/menu/layout_dlg.h"

namespace edsaves {

struct EditorSave {
    const char* button;
    bool skins; // the skin editor, else the layout editor
    int id;
    const char* extension;
};

inline const std::vector<EditorSave>& EditorSaves() {
    static const std::vector<EditorSave> saves = {
        {"保存皮肤", true, IDC_SKIN_SAVE, "qvxskin"},
        {"导出皮肤", true, IDC_SKIN_EXPORT, "qvxskinex"},
        {"保存", false, IDC_LAYOUT_SAVE, "qvxlayoutedit"},
        {"导出布局库", false, IDC_LAYOUT_EXPORT_LIBRARY, "qvxlayout"},
        {"导出文件", false, IDC_LAYOUT_EXPORT_FILE, "qvxwork"},
    };
    return saves;
}

// The editor the save belongs to, not yet initialised.
inline std::unique_ptr<CEditDialog> EditorOf(const EditorSave& save, QVXUI_APP_EDIT* app) {
    if (save.skins) return std::make_unique<CSkinEditDlg>(&app->skinManager);
    return std::make_unique<CLayoutDlg>(app);
}

// A skin, and a library holding one empty form as its layout.
inline void AddSkinAndLayout(QVXUI_APP_EDIT* app, QVX_Graphics* surface) {
    app->skinManager.AddSkin("ui");
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, surface, 0);
    form->SetIdname("main");
    form->SetFrameSize(200, 100);
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(form, &buf);
    delete form;
    auto* bytes = new uint8_t[buf.used];
    std::copy(buf.data, buf.data + buf.used, bytes);
    app->AddLayoutSet("lib")->AddLayout(bytes, static_cast<int>(buf.used), "main");
}

} // namespace edsaves
