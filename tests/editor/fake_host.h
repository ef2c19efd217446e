// A scripted stand-in for the editor's user interface in model tests: records every message
// box, answers them from a queue (OK or 是 when the queue is empty), lets a test answer the
// dialogs, and installs itself for its lifetime. Modal and file dialogs go to the host it was
// installed over (the fake services, when a test has them).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/model/edit_host.h"

class FakeEditHost : public KESTRO_EditHost {
public:
    std::vector<std::string> messages;
    std::deque<int> answers; // for OK/Cancel and Yes/No boxes: EDIT_IDOK, EDIT_IDNO, ...
    VX_RECT_INT workArea{-1000000, -1000000, 1000000, 1000000};
    bool borders = true;
    bool snap = false;
    int toolResets = 0;
    std::vector<std::string> dialogs; // "137", "138", "139" in the order opened
    std::function<int(KESTRO_BFRAME_EDIT*, uint32_t*, uint32_t*)> onForm;
    std::function<int(KESTRO_FRAME_EDIT*, uint32_t*, uint32_t*)> onFrame;
    std::function<int(QVXUI_AFRAME_EDIT*)> onAnimationObject;

    FakeEditHost() : previous(Edit_Host()) { Edit_SetHost(this); }
    ~FakeEditHost() override {
        if (Edit_Host() == this) Edit_SetHost(previous);
    }

    int RunModal(CEditDialog& dialog) override { return previous->RunModal(dialog); }
    bool OpenFile(const std::string& filter, std::string* path) override {
        return previous->OpenFile(filter, path);
    }
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override {
        return previous->SaveFile(filter, fileName, path);
    }

    int MessageBox(const char* text, int buttons) override {
        messages.push_back(text ? text : "");
        if (buttons == EDIT_MB_OK || answers.empty())
            return buttons == EDIT_MB_YESNO ? EDIT_IDYES : EDIT_IDOK;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    int EditFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen) override {
        dialogs.push_back("137");
        return onForm ? onForm(form, editSkin, frozen) : EDIT_IDCANCEL;
    }
    int EditFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen) override {
        dialogs.push_back("138");
        return onFrame ? onFrame(frame, editSkin, frozen) : EDIT_IDCANCEL;
    }
    int EditAnimationObjectDialog(QVXUI_AFRAME_EDIT* object) override {
        dialogs.push_back("139");
        return onAnimationObject ? onAnimationObject(object) : EDIT_IDCANCEL;
    }
    VX_RECT_INT WorkAreaRect(const QVX_Graphics*) override { return workArea; }
    bool ShowBorders() override { return borders; }
    bool SnapEnabled() override { return snap; }
    void ResetEditTool() override { toolResets++; }

    KESTRO_EditHost* previous; // never null: the quiet host at the bottom

    bool Saw(const std::string& text) const {
        for (const std::string& m : messages)
            if (m == text) return true;
        return false;
    }
};
