// The canvas view's start-up and teardown.
#include "editor/ui/view/view.h"

#include <cstring>

#include "core/app.h"
#include "core/library.h"
#include "base/profile.h"
#include "core/sprite_wrappers.h"
#include "editor/model/app_edit.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "kestro/api.h"
#include "kestro/matrix.h"
#include "render/graphics.h"

namespace {
constexpr int kEditApp = 1;
}

CKESTROEDITView::CKESTROEDITView(CWindowHost* windowHost)
    : host(windowHost), editApp(std::make_unique<QVXUI_APP_EDIT>()) {}

CKESTROEDITView::~CKESTROEDITView() {
    if (host) host->StopTimer(EDIT_CANVAS_TIMER);
    // The surface outlives the tree: frames report to it while they are destroyed.
    // The model's host finds no work area or menu while the tree goes.
    workArea = nullptr;
    root = nullptr;
    rootHolder.ReleaseRoot();
    presenter.Release();
    if (started) {
        KESTRO_RegisterApp(nullptr, kEditApp);
        KESTRO_Release();
        KESTRO_SetMessageSink(nullptr);
        KESTRO_SetEditorProfile(savedProfile);
    }
    if (Edit_Host() == &modelHost) Edit_SetHost(modelHost.Outer());
}

bool CKESTROEDITView::OnInitialUpdate(const std::string& fontPath) {
    // The host installed before (the window system's) answers the message boxes and dialogs.
    if (Edit_Host() != &modelHost) modelHost.SetOuter(Edit_Host());
    Edit_SetHost(&modelHost);
    // The editor's behaviours of the engine, and its messages in the editor's message boxes.
    savedProfile = KESTRO_IsEditorProfile();
    KESTRO_SetEditorProfile(true);
    KESTRO_EditHost* messages = &modelHost;
    KESTRO_SetMessageSink([messages](const std::string& text) { messages->Message(text, false); });
    KESTRO_Set3DLookat(860, 437, -800);
    KESTRO_Init();
    started = 1;
    KESTRO_RegisterApp(editApp.get(), kEditApp);
    if (!presenter.Create(EDIT_CANVAS_WIDTH, EDIT_CANVAS_HEIGHT, 0)) return false;
    presenter.SetClearColor(214, 226, 242, 255);
    KESTRO_SetDefaultTextName(fontPath.c_str());

    QVX_Graphics* surface = presenter.Surface();
    intptr_t surfaceValue = reinterpret_cast<intptr_t>(surface);
    KESTRO_AppInit(0, surfaceValue);
    const std::string& folder = exeFolder;
    // The setting is a fixed field that nothing reads back; a longer path is cut, terminated.
    std::strncpy(surface->resourceFolder, folder.c_str(), sizeof(surface->resourceFolder) - 1);
    editApp->SetAppData(surfaceValue);

    BuildTree(folder);
    if (host) host->StartTimer(EDIT_CANVAS_TIMER, EDIT_CANVAS_PERIOD_MS);
    return true;
}

void CKESTROEDITView::BuildTree(const std::string& exeFolder) {
    QVX_Graphics* surface = presenter.Surface();
    root = new CMainEditFrame;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(EDIT_CANVAS_WIDTH, EDIT_CANVAS_HEIGHT);
    root->SetFrameFlags(1, 1);
    rootHolder.AttachRoot(root);
    presenter.AttachRoot(root);

    workArea = new CMainResouce_Edit;
    workArea->SetIdname("mainresource_edit");
    workArea->Init(root, surface, 0);
    workAreaRect = VX_RECT_INT(320, 74, 1400, 800);
    workArea->SetAreaRect(workAreaRect);
    workArea->SetFrameSize(1080, 800);
    workArea->MoveTo_Fixed(int64_t{320} << 16, int64_t{74} << 16, 0);
    workArea->SetFrameFlags(1, 1);
    workArea->SetExeFolder(exeFolder);
    workArea->CreateContainers();

    auto* menu = new CMainMenu_Edit;
    menu->SetWorkArea(workArea);
    menu->SetEnv(this);
    menu->SetIdname("mainmenu");
    menu->Init(root, surface, 0);
    menu->SetFrameSize(160, 400);

    // The menu lies above the work area and is hit first.
    root->children.AddSprite(100, new KESTRO_FRAMESP(workArea));
    root->children.AddSprite(100, new KESTRO_FRAMESP(menu));
}

CMainMenu_Edit* CKESTROEDITView::FindMainMenu() const {
    return root ? dynamic_cast<CMainMenu_Edit*>(root->GetChildFrame("mainmenu")) : nullptr;
}

bool CKESTROEDITView::MayClose() {
    return !workArea || workArea->MayDropFormsAndLibraries(EditorApp());
}

KESTRO_EditHost* CKESTROEDITView::Host() {
    return &modelHost;
}

CEditEnvMenu* CKESTROEDITView::Menu() {
    return FindMainMenu();
}

CEditEnvWorkArea* CKESTROEDITView::WorkArea() {
    return workArea;
}

void CKESTROEDITView::GetCursorInView(double* x, double* y) {
    int cx = 0, cy = 0;
    if (host) host->GetCursorInView(&cx, &cy);
    if (x) *x = cx;
    if (y) *y = cy;
}

QVXUI_APP_EDIT* CKESTROEDITView::EditorApp() {
    return dynamic_cast<QVXUI_APP_EDIT*>(editApp.get());
}
