// A started canvas with a transform tool on the form container, one form with its INIT page,
// and helpers that hand a panel the messages its children post.
#pragma once

#include <cstring>
#include <vector>

#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "fake_services.h"
#include "kestro/message.h"
#include "ui_view_fixture.h"

class AnimPanelTest : public UiViewTest {
protected:
    CTransformFrame_ET* tool = nullptr;
    KESTRO_BFRAME* forms = nullptr; // "frameedit"
    KESTRO_BFRAME_EDIT* form = nullptr;
    FakeServices services;

    void SetUp() override {
        UiViewTest::SetUp();
        forms = dynamic_cast<KESTRO_BFRAME*>(view->workArea->GetChildFrame("frameedit"));
        ASSERT_NE(forms, nullptr);
        tool = new CTransformFrame_ET(Surface());
        view->workArea->SetTool(tool);
        tool->Attach(forms);
        form = AddForm("form", 10, 10, 400, 300);
        Select(form);
    }

    KESTRO_BFRAME_EDIT* AddForm(const char* name, int x, int y, int w, int h) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->resourceOwner = f;
        if (!forms->AddCustomFrame(0, name, x, y, w, h, 100, f, -1)) {
            delete f;
            return nullptr;
        }
        f->AddInitSubfun();
        return f;
    }
    KESTRO_FRAME_EDIT* AddBox(const char* name, int page = 0, int kind = 1) {
        return form->GetSubfun(page)->AddFrame(kind, 0, name, 5, 5, 40, 30, 100, nullptr, 0);
    }
    // As a press selects: with the page the form shows at that moment.
    void Select(KESTRO_FRAME_EDIT* f) {
        tool->selected = f;
        tool->selectedItem = nullptr;
        tool->selectedForm = form;
        tool->shownPage = form->GetCurSubfun();
    }
    // The container hands its UserAction the message a child posted, or a deeper frame
    // forwarded to it (named by the path of frame IDs down to it).
    static void Send(KESTRO_BFRAME* panel, KESTRO_FRAME* sender, int code) {
        if (!sender || sender->parent == panel) {
            KESTRO_MSGINFO_FRAME info(sender ? sender->frameId : KESTRO_SENDER_SELF);
            panel->UserAction(&info, 0, 0, static_cast<uint32_t>(code));
            return;
        }
        std::vector<int> ids;
        for (KESTRO_FRAME* f = sender; f && f != panel; f = f->parent)
            ids.insert(ids.begin(), static_cast<int>(f->frameId));
        KESTRO_MSGINFO_PATH_ID info;
        info.path = new KESTRO_FRAME_PATH_ID;
        info.path->Assign(ids.data(), static_cast<int>(ids.size()));
        panel->UserAction(&info, 0, 0, static_cast<uint32_t>(code));
    }
    static const char* NameOf(KESTRO_FRAME* f) { return f ? f->idName : ""; }
};
