// Graphics items: picture resources that frame items show (raw bitmaps, R,G,B,A bitmaps, SWF
// drawings), and the record of the part of an item a frame item shows.
#pragma once

#include <cstdint>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class QVX_Graphics;
struct QVX_DRAWITEM;
class KESTRO_FRAME_ITEM;

// Type codes of graphics items; the graphic record uses the same numbers as its kind.
enum : int {
    QVX_GITEM_TYPE_BASE = 0,
    QVX_GITEM_TYPE_BMP = 1,
    QVX_GITEM_TYPE_BMPA = 2,
    QVX_GITEM_TYPE_EDIT = 4,
    QVX_GITEM_TYPE_SWF = 5,
};

// Length of the id-name field in graphic records.
constexpr int QVX_GITEM_NAME_SIZE = 32;

class QVX_Graphics_Item {
public:
    int type = QVX_GITEM_TYPE_BASE;
    // The 32 bytes of the record's name field plus a zero that is never overwritten, so a name
    // that fills the whole field still reads as a terminated string.
    char name[QVX_GITEM_NAME_SIZE + 1] = {};
    int param = 0;

    QVX_Graphics_Item() = default;
    QVX_Graphics_Item(const QVX_Graphics_Item&) = delete;
    QVX_Graphics_Item& operator=(const QVX_Graphics_Item&) = delete;

    virtual int16_t GetDrawMode();
    virtual void Draw(QVX_Graphics* device, QVX_DRAWITEM* entry);
    virtual int GetDataSize();
    virtual int GetHeight();
    virtual int GetWidth();
    // The item's graphic record; the base writes the part every record shares (name, param).
    virtual void WriteToStream(KESTRO_MEMBUF* buf);
    // Operations without effect in every kind; kept so that subclasses that forward all of an
    // item's operations to another item line up with it.
    virtual void Reserved1(int a, int b, int c);
    virtual void Reserved2(int a, int b, int c);
    virtual void Reserved3(int a, int b, int c);
    virtual void Reserved4(int a, int b, int c);
    // Queues the item for drawing through the frame item's surface.
    virtual void PrepareDraw(int64_t x, int64_t y, KESTRO_FRAME_ITEM* frameItem);
    virtual int LoadFromFile(const char* path);
    virtual void Reserved5(int a, int b, int c);
    virtual ~QVX_Graphics_Item();
    // The item whose picture this one shows: itself, or what an editor wrapper wraps (NULL for
    // a wrapper without one).
    virtual QVX_Graphics_Item* GetShownItem() { return this; }

    // Name field (32 bytes) then param, as the record stores them.
    void ReadIdName(KESTRO_CURSOR& cur);
    // Clears the name and copies at most 31 bytes of the given one.
    void SetIdName(const char* newName);
};

// The kind of picture an item shows (an editor wrapper shows its wrapped item's kind).
inline int QVX_ShownType(QVX_Graphics_Item* g) {
    g = g ? g->GetShownItem() : nullptr;
    return g ? g->type : QVX_GITEM_TYPE_BASE;
}

// A SWF drawing that plays: its frame redraws every tick.
inline bool QVX_IsPlayingSwf(QVX_Graphics_Item* g) {
    g = g ? g->GetShownItem() : nullptr;
    return g && g->type == QVX_GITEM_TYPE_SWF && g->param;
}

// A source point: where the shown part starts inside the picture. The third value travels with
// the other two in records and is otherwise unused.
struct GRAPHICS_SRCPOINT {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// The part of an item that a frame item shows: its size, and where it starts (no source point:
// the whole picture from its top-left corner).
struct GRAPHICS_EXTINFO {
    GRAPHICS_SRCPOINT* source = nullptr; // owned
    int width = 0;
    int height = 0;

    GRAPHICS_EXTINFO() = default;
    GRAPHICS_EXTINFO(const GRAPHICS_EXTINFO&) = delete;
    GRAPHICS_EXTINFO& operator=(const GRAPHICS_EXTINFO&) = delete;
    ~GRAPHICS_EXTINFO();

    // Takes the other's size, and its source point when it has one; without one, this record
    // keeps its own.
    void Copy(const GRAPHICS_EXTINFO& other);
    void Set(int x, int y, int w, int h);
    // width, height, has-source, then the source point (12 bytes) when has-source is non-zero.
    // Returns false when the record did not fit; the fields read so far stay.
    bool ReadFromStream(KESTRO_CURSOR& cur);
    void WriteToStream(KESTRO_MEMBUF* buf) const;
};
