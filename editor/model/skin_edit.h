// An edit-time skin: whole pictures (each a QVX_GITEM_EDIT wrapper) and named rectangles cut
// from them. Rectangles refer to their picture by its place in the skin's graphics list; every
// wrapper keeps that place as its index, so that deleting a picture can renumber the rectangles
// of the pictures after it.
#pragma once

#include <cstdint>
#include <vector>

#include "kestro/sprite.h"

class QVX_GITEM_EDIT;

constexpr int SKIN_NAME_FIELD = 32;

// 52 bytes in files: top, bottom, left, right, name char[32], graphic index. Bottom and right
// are exclusive edges.
struct SKINRECT {
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
    char name[SKIN_NAME_FIELD + 1] = {}; // 32 bytes of the field plus a zero never overwritten
    int32_t graphic = 0;
};
constexpr int SKINRECT_RECORD_SIZE = 52;

// A rectangle's width and height. Edges from a file may be anything: the sizes are taken in
// 64 bits and kept within int.
int SkinRectWidth(const SKINRECT& r);
int SkinRectHeight(const SKINRECT& r);

class SKINEDIT {
public:
    CSpriteManager graphics; // QVX_Graphics_ItemSP over QVX_GITEM_EDIT, life 100, in order
    std::vector<SKINRECT> rects;
    char name[SKIN_NAME_FIELD + 1] = {};

    SKINEDIT() = default;
    SKINEDIT(const SKINEDIT&) = delete;
    SKINEDIT& operator=(const SKINEDIT&) = delete;

    // Takes ownership of the wrapper and appends it.
    void AddGraphic(QVX_GITEM_EDIT* item);
    // Removes graphic n and renumbers; its rectangles stay (DeleteRectOfGraphic removes them).
    void DeleteGraphic(int n);
    // The wrapper of graphic n; NULL outside the list or for an empty entry.
    QVX_GITEM_EDIT* GraphicAt(int n) const;
    int GraphicCount() const { return graphics.used; }

    // Appends a rectangle. On a SWF drawing it covers the whole drawing; on another picture the
    // bottom and right edges are lowered to the picture's size when larger.
    void AddRect(const char* rectName, int top, int bottom, int left, int right, int graphic);
    void DeleteRect(int n);
    // Removes the first rectangle on that graphic: 1 when one was removed, else 0.
    int DeleteRectOfGraphic(int index);

    // Each graphic's rectangles take the graphic's place in the list as their index, and so
    // does the graphic.
    void Renumber();
};
