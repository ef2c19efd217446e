// CEditorDlg: what the skin and layout editors' dialogs share. Maximised, a band of controls over
// a 1200 x 800 canvas of its own on surface slot 1; while the canvas is open the band's buttons
// run the editor core's commands and its combos show the core's lists. The dialog names its
// controls, makes the canvas's root and draws and handles the canvas.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/ui/widgets/canvas_dialog.h"
#include "editor/ui/widgets/dialog.h"
#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/dialogs/dialog_list_front.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/widgets/modal_canvas.h"

class KESTRO_BFRAME;
class QVX_Graphics;

template <class Front, class List, class Core>
class CEditorDlg : public CEditDialog,
                   public CEditCanvasDialog,
                   protected CDialogListFront<Front, List> {
public:
    Core core;
    CModalCanvas canvas;

    // The environment's work area shows what the editor changes; none without one.
    explicit CEditorDlg(CEditEnv* env) {
        core.front = this;
        core.env = env ? env : CEditEnv::Quiet();
    }

    void OnInit(CEditDialogCtx& c) override {
        this->ctx = &c;
        if (!canvas.Open(EDIT_DLG_CANVAS_W, EDIT_DLG_CANVAS_H, 199, 247, 172, 255)) {
            // Another modal canvas holds slot 1.
            c.End(EDIT_DLG_CANCEL);
            return;
        }
        canvas.SetRoot(MakeRoot(canvas.presenter.Surface()));
        FillLists();
        Dlg_FillSlotList(c, this->ListControl(List::Slots));
    }
    void OnCommand(int id, CEditDialogCtx& c) override {
        this->ctx = &c;
        if (!canvas.IsOpen()) return;
        for (const Command& command : Commands())
            if (command.id == id) (core.*command.run)();
    }
    void OnChange(int id, CEditDialogCtx& c) override {
        this->ctx = &c;
        if (canvas.IsOpen()) OnListChange(id);
    }
    bool OnOk(CEditDialogCtx&) override {
        Close();
        return true;
    }
    void OnCancel(CEditDialogCtx&) override { Close(); }

    int CanvasTimerMs() const override { return EDIT_DLG_CANVAS_MS; }
    const uint8_t* CanvasPixels(int* w, int* h, int* pitch) const override {
        return canvas.Pixels(w, h, pitch);
    }

protected:
    // A button and the core's command it runs.
    struct Command {
        int id;
        void (Core::*run)();
    };

    // The spec of both: the band's controls, then the canvas.
    static EditDialogSpec EditorSpec(int templateId, const char* title, int canvasId,
                                     std::vector<EditControlSpec> band) {
        EditDialogSpec s;
        s.templateId = templateId;
        s.title = title;
        // With the usual dialog font the canvas lands at client pixel (0, 130), 1200 x 800.
        s.w = 800;
        s.h = 575;
        s.maximized = true;
        s.controls = std::move(band);
        // Its pixel size is the surface's.
        s.controls.push_back(Dlg_Ctl(canvasId, EditCtl::CanvasArea, "", 0, 80, 800, 493));
        return s;
    }

    // The canvas's root, made on its surface once it is open; the canvas owns it.
    virtual KESTRO_BFRAME* MakeRoot(QVX_Graphics* surface) = 0;
    // The first lists, once the root is there.
    virtual void FillLists() = 0;
    virtual const std::vector<Command>& Commands() const = 0;
    // A new pick in the list control id.
    virtual void OnListChange(int id) = 0;
    // Releases the canvas; what reaches into it lets go first. The menu's panel of the same
    // library then shows what the dialog changed.
    virtual void Close() {
        const bool ran = canvas.IsOpen();
        canvas.Close();
        this->ctx = nullptr;
        if (CEditEnvMenu* menu = ran ? core.env->Menu() : nullptr)
            menu->LibrariesChanged(Core::kLibrary);
    }
};
