// The rectangle tool of the skin editors: the named rectangles cut from one picture of a skin,
// seen as draggable corners and bodies.
//
// PTLIST_ET_WRAPPER is what the tool sees of a list of rectangles; SKINRECT_ET_WRAPPER shows it
// the rectangles of one picture of an edit-time skin. CET_EDITRECT drags a rectangle's corners
// and body with the left button and draws the rectangles over the canvas.
#pragma once

#include <array>
#include <cstdint>

#include "editor/model/et_uiedit.h"

class QVXUI_SKINMGR_EDIT;
class QVX_GITEM_EDIT;
class SKINEDIT;
struct SKINRECT;

class PTLIST_ET_WRAPPER {
public:
    virtual ~PTLIST_ET_WRAPPER() = default;
    // Corner `point` (0 left-top, 1 right-top, 2 right-bottom, 3 left-bottom) of rectangle n, in
    // canvas coordinates. Left untouched when there is no such rectangle.
    virtual void GetPoint(int* x, int* y, int point, int n) = 0;
    virtual void MoveRect(int dx, int dy, int n) = 0;
    virtual void MovePoint(int dx, int dy, int point, int n) = 0;
    virtual int GetPointCount(int n) = 0;
    virtual int GetRectCount() = 0;
    // 1 when (x, y) lies strictly inside rectangle n.
    virtual int HitRect(int x, int y, int n) = 0;
};

class SKINRECT_ET_WRAPPER : public PTLIST_ET_WRAPPER {
public:
    SKINEDIT* skin = nullptr; // not owned; none until a picture is chosen
    int originX = 0, originY = 0;
    int graphic = -1; // place of the shown picture in the skin's graphics list

    void GetPoint(int* x, int* y, int point, int n) override;
    // Each axis moves only when the rectangle stays inside the picture on it.
    void MoveRect(int dx, int dy, int n) override;
    // The two edges meeting at the corner move, each held to 0 .. the picture's size.
    void MovePoint(int dx, int dy, int point, int n) override;
    int GetPointCount(int n) override;
    int GetRectCount() override;
    int HitRect(int x, int y, int n) override;

    void SetSkin(SKINEDIT* newSkin, int graphicPosition);
    void SetOrigin(int x, int y);
    // Index in the skin's rectangle array of rectangle n; -1 when none.
    int GetRectIndex(int n);
    // Name of rectangle n; null when none.
    const char* GetRectName(int n);
    // The shown picture's wrapper; null when there is none.
    QVX_GITEM_EDIT* Picture();

private:
    SKINRECT* RectAt(int n);
};

// Whoever keeps the skins' other views in step with the rectangles (the skin editors' core).
class CSkinRectsWatcher {
public:
    virtual ~CSkinRectsWatcher() = default;
    // Rectangles were added, deleted, copied or moved: once per change, for a drag when it ends.
    virtual void RectsChanged() = 0;
};

// Whoever shows the name of the rectangle the tool selected (the skin panel).
class CSkinRectNameView {
public:
    virtual ~CSkinRectNameView() = default;
    virtual void ShowRectName(const char* name) = 0;
};

class CET_EDITRECT : public CET_UIEDIT {
public:
    int handleHalf = 5;
    int point = -1; // corner being dragged
    int rect = -1;  // rectangle being dragged or selected
    int lastX = 0, lastY = 0;
    PTLIST_ET_WRAPPER* list = nullptr; // owned only with ownsList
    int ownsList = 0;
    int dragging = 0;
    int moved = 0;                             // the drag in progress moved a rectangle or a corner
    QVXUI_SKINMGR_EDIT* skinManager = nullptr; // not owned
    CSkinRectNameView* skinPanel = nullptr;    // not owned
    CSkinRectsWatcher* watcher = nullptr;      // not owned; told when a drag that moved ends
    int originX = 0, originY = 0;              // subtracted from every pointer position

    explicit CET_EDITRECT(QVX_Graphics* device = nullptr) : CET_UIEDIT(device) {}
    ~CET_EDITRECT() override;

    void Reset() override;
    // Red outlines with blue corner handles, and a drawing's nine-patch grid in red.
    void DrawOverlay() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnLButtonDown(int x, int y) override;

    // The list to edit and who watches it (neither owned); the tool is reset.
    void SetList(PTLIST_ET_WRAPPER* newList, CSkinRectsWatcher* newWatcher = nullptr);
    void SetOrigin(int x, int y) {
        originX = x;
        originY = y;
    }
    // The handle (corner) and rectangle under a picture-relative point; false when none. The
    // lower-numbered rectangle wins; a handle's left and top edges belong to it, its right and
    // bottom edges do not.
    bool HandleAt(int x, int y, int* cornerOut, int* rectOut);
    // The first rectangle whose body holds the point, -1 when none.
    int BodyAt(int x, int y);

private:
    // Left, top, right and bottom of rectangle n, as the list gives its corners.
    std::array<int, 4> Edges(int n);
    void DrawGrid(QVX_GITEM_EDIT* picture, int ox, int oy);
};
