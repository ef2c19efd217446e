// A fake of the window system's part of the editor's host for tests: dialogs run a script
// registered per template number against a context that keeps every control's state in maps;
// file dialogs answer from queues; message boxes are recorded and answered from a queue (and
// shown to the host beneath it too). What it does not answer goes to the host it was installed
// over. Installed while the canvas runs, it takes its place behind the view's host.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"
#include "editor/model/edit_host.h"
#include "editor/ui/dialogs/dialog_edit_host.h"

class FakeDialogCtx : public CEditDialogCtx {
public:
    struct Control {
        EditCtl kind = EditCtl::Label;
        std::string text;
        bool checked = false;
        bool enabled = true;
        bool shown = true;
        std::vector<std::string> items;
        int sel = -1;
    };

    CEditDialog* dialog = nullptr;
    std::map<int, Control> controls;
    std::string title;
    int endCode = 0; // 0 while open

    explicit FakeDialogCtx(CEditDialog& d) : dialog(&d) {
        EditDialogSpec spec = d.Spec();
        title = spec.title;
        for (const EditControlSpec& c : spec.controls) {
            Control& control = controls[c.id];
            control.kind = c.kind;
            control.text = c.text;
            control.enabled = !(c.flags & EDIT_CTL_DISABLED);
            control.shown = !(c.flags & EDIT_CTL_HIDDEN);
        }
    }

    bool Has(int id) const { return controls.count(id) != 0; }
    Control& At(int id) { return controls[id]; }

    std::string Text(int id) override { return At(id).text; }
    void SetText(int id, const std::string& text) override { At(id).text = text; }
    bool Check(int id) override { return At(id).checked; }
    void SetCheck(int id, bool on) override { At(id).checked = on; }
    void ItemsClear(int id) override {
        At(id).items.clear();
        At(id).sel = -1;
    }
    void ItemAdd(int id, const std::string& text) override { At(id).items.push_back(text); }
    void ItemRemove(int id, int index) override {
        Control& c = At(id);
        if (index < 0 || index >= static_cast<int>(c.items.size())) return;
        c.items.erase(c.items.begin() + index);
        if (c.sel >= static_cast<int>(c.items.size())) c.sel = -1;
    }
    int ItemCount(int id) override { return static_cast<int>(At(id).items.size()); }
    std::string ItemText(int id, int index) override {
        Control& c = At(id);
        if (index < 0 || index >= static_cast<int>(c.items.size())) return {};
        return c.items[index];
    }
    int Sel(int id) override { return At(id).sel; }
    void SetSel(int id, int index) override {
        Control& c = At(id);
        c.sel = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
        if (c.kind == EditCtl::ComboEdit || c.kind == EditCtl::ComboList)
            if (c.sel >= 0) c.text = c.items[c.sel];
    }
    void Enable(int id, bool on) override { At(id).enabled = on; }
    bool IsEnabled(int id) override { return At(id).enabled; }
    void Show(int id, bool on) override { At(id).shown = on; }
    void SetTitle(const std::string& t) override { title = t; }
    void End(int code) override { endCode = code; }

    // What a user does, each followed by the handler the real dialog calls.
    void Type(int id, const std::string& text) {
        SetText(id, text);
        dialog->OnChange(id, *this);
    }
    void Select(int id, int index) {
        SetSel(id, index);
        dialog->OnChange(id, *this);
    }
    void Click(int id) {
        Control& c = At(id);
        if (c.kind == EditCtl::Check) c.checked = !c.checked;
        if (c.kind == EditCtl::Radio) c.checked = true;
        dialog->OnCommand(id, *this);
    }
    // True when the dialog closed.
    bool PressOk() {
        if (dialog->OnOk(*this)) End(EDIT_DLG_OK);
        return endCode != 0;
    }
    void PressCancel() {
        dialog->OnCancel(*this);
        End(EDIT_DLG_CANCEL);
    }
};

class FakeServices : public KESTRO_EditHost {
public:
    using Script = std::function<void(FakeDialogCtx&)>;

    std::map<int, std::deque<Script>> scripts; // by template number, used in order
    std::vector<int> dialogsRun;               // template numbers in order
    std::vector<std::string> messages;
    std::deque<int> messageAnswers;               // empty: OK, or 是 for a question
    std::deque<std::string> openPaths, savePaths; // empty: cancelled
    std::vector<std::string> openFilters, saveFilters, saveNames;

    FakeServices() {
        if ((viewHost = dynamic_cast<CDialogEditHost*>(Edit_Host()))) {
            previous = viewHost->Outer();
            viewHost->SetOuter(this);
        } else {
            previous = Edit_Host();
            Edit_SetHost(this);
        }
    }
    // The view may have gone first (it then handed the host back to this one).
    ~FakeServices() override {
        KESTRO_EditHost* current = Edit_Host();
        if (current == this)
            Edit_SetHost(previous);
        else if (viewHost && current == viewHost && viewHost->Outer() == this)
            viewHost->SetOuter(previous);
    }

    // Queues a script for the next run of the template.
    void OnDialog(int templateId, Script script) {
        scripts[templateId].push_back(std::move(script));
    }

    // Without a script the dialog is cancelled after OnInit. A script that neither presses OK
    // successfully nor cancels leaves the dialog open: the fake then cancels it.
    int RunModal(CEditDialog& dialog) override {
        int id = dialog.Spec().templateId;
        dialogsRun.push_back(id);
        FakeDialogCtx ctx(dialog);
        dialog.OnInit(ctx);
        std::deque<Script>& queue = scripts[id];
        if (!queue.empty() && ctx.endCode == 0) {
            Script script = std::move(queue.front());
            queue.pop_front();
            script(ctx);
        }
        if (ctx.endCode == 0) ctx.PressCancel();
        return ctx.endCode;
    }
    bool OpenFile(const std::string& filter, std::string* path) override {
        openFilters.push_back(filter);
        if (openPaths.empty()) return false;
        *path = openPaths.front();
        openPaths.pop_front();
        return true;
    }
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override {
        saveFilters.push_back(filter);
        saveNames.push_back(fileName);
        if (savePaths.empty()) return false;
        *path = savePaths.front();
        savePaths.pop_front();
        return true;
    }
    int MessageBox(const char* utf8, int buttons) override {
        std::string text = utf8 ? utf8 : "";
        messages.push_back(text);
        if (previous) previous->MessageBox(utf8, EDIT_MB_OK);
        if (buttons == EDIT_MB_OK || messageAnswers.empty())
            return buttons == EDIT_MB_YESNO ? EDIT_IDYES : EDIT_IDOK;
        int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    // The rest is the host's beneath.
    int EditFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen) override {
        return Beneath()->EditFormDialog(form, editSkin, frozen);
    }
    int EditFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen) override {
        return Beneath()->EditFrameDialog(frame, editSkin, frozen);
    }
    int EditAnimationObjectDialog(QVXUI_AFRAME_EDIT* object) override {
        return Beneath()->EditAnimationObjectDialog(object);
    }
    bool AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
        return Beneath()->AddGraphicDialog(owner, choice);
    }
    VX_RECT_INT WorkAreaRect(const QVX_Graphics* surface) override {
        return Beneath()->WorkAreaRect(surface);
    }
    bool OverlayClip(const QVX_Graphics* surface, VX_RECT_INT* clip) override {
        return Beneath()->OverlayClip(surface, clip);
    }
    bool ShowBorders() override { return Beneath()->ShowBorders(); }
    bool SnapEnabled() override { return Beneath()->SnapEnabled(); }
    void ResetEditTool() override { Beneath()->ResetEditTool(); }
    void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) override {
        Beneath()->ShowProperties(frame, mode);
    }
    void ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) override {
        Beneath()->ShowFrameItemProperties(item);
    }

private:
    KESTRO_EditHost* previous = nullptr;
    CDialogEditHost* viewHost = nullptr;
    KESTRO_EditHost* Beneath() { return previous ? previous : &quiet; }
    KESTRO_EditHost quiet;
};
