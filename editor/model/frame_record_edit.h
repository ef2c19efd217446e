// The editor's side of frame and frame-item records: records that end after the receiver paths
// (the editor's classes write their own tail), and frame items that refer to graphics by the
// numbers of the file being written.
#pragma once

#include <cstdint>
#include <unordered_map>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class KESTRO_FRAME;
class KESTRO_BFRAME;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_ITEM;
class QVX_Graphics_Item;

// The frame record up to and including the receiver paths.
void Edit_WriteFrameHead(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf);
// Reads such a record into the frame. False when it does not read; the cursor is then exhausted.
bool Edit_ReadFrameHead(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner);

// The frame record as the editor writes it: an editor class (editable frame, form, animation
// object, page) ends after the receiver paths, followed for a non-mirror editable frame by its
// kind block when withKindData is set; any other frame ends with its frame type and type block
// when withKindData is set, else after the receiver paths.
void KESTRO_WriteFrameRecord(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf, KESTRO_BFRAME_EDIT* form,
                             int withKindData);

// One frame-item record; a graphic bound by index is written as its number in the file being
// written (Edit_GraphicNumbers), -1 when it has none there.
void KESTRO_WriteFrameItemRecord(KESTRO_FRAME_ITEM* item, KESTRO_MEMBUF* buf,
                                 KESTRO_BFRAME_EDIT* form);
// i32 n, then the frame's n frame-item records.
void Edit_WriteFrameItems(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf, KESTRO_BFRAME_EDIT* form);
// i32 n, then n records appended to the frame's items (life 100); graphics by index come from
// the graphics list of owner's resource owner. False when they do not read.
bool Edit_ReadFrameItems(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner);

// The numbers by which frame items refer to graphics while one file is written. Scopes nest (a
// child form is exported as a form of its own inside its page); the innermost one counts.
class Edit_GraphicNumbers {
public:
    Edit_GraphicNumbers();
    ~Edit_GraphicNumbers();
    Edit_GraphicNumbers(const Edit_GraphicNumbers&) = delete;
    Edit_GraphicNumbers& operator=(const Edit_GraphicNumbers&) = delete;

    void Set(const QVX_Graphics_Item* item, int32_t number) { numbers[item] = number; }
    // The number of the graphic in the innermost scope; -1 when it has none.
    static int32_t Of(const QVX_Graphics_Item* item);

private:
    std::unordered_map<const QVX_Graphics_Item*, int32_t> numbers;
    Edit_GraphicNumbers* outer;
};
