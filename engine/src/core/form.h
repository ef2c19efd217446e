// Runtime forms: one byte buffer describing a container (its graphics, its own frame record and
// frame items, the action stream that builds its children, and the trigger tables of its
// children and of itself).
//
// Layout, little-endian, fields read and written one by one:
//   header      i32 graphic count, i32 frame-ID floor, i32 G (graphics block size)
//   graphics    G bytes of graphic records, read on demand by the action streams
//   container   own frame record; i32 animation count; i32 B (bytes after record 0); i32 N;
//               record 0 = i32 S, S bytes INIT stream, frame record, i32 n, n frame-item records;
//               N-1 child trigger tables {char[32] name, i32 K, K x {i32 size, i32 key, stream}};
//               i32 M, M container trigger entries.
//
// Every reader goes through a KESTRO_CURSOR and returns false once its cursor ran out or met a
// value no writer produces (a negative count or size); what was read up to there stays applied.
#pragma once

#include <cstdint>
#include <string>

#include "base/cursor.h"
#include "base/membuf.h"

class KESTRO_FRAME;
class KESTRO_BFRAME;
class KESTRO_FRAME_ITEM;
class KESTRO_TTEXT;

constexpr int KESTRO_FORM_HEADER_SIZE = 12;
constexpr int KESTRO_NAME_FIELD = 32;

// The text record that text frames, edit boxes and the boxes' labels carry in their type block.
struct KESTRO_TEXTRECORD {
    std::u16string text; // empty: the frame keeps its text
    int32_t size = 16;
    int16_t alignH = 0;                // 1 centred, anything else left
    int16_t alignV = 0;                // 1 centred, anything else top
    int16_t color[4] = {0, 0, 0, 255}; // red, green, blue, alpha
};

// Frame record: fixed fields, the clip rectangle when clip is on, align type, receiver paths,
// then the end the frame's class gives it (KESTRO_FRAME::ReadRecordKind / WriteRecordKind): for
// the engine's frames the frame type and its type block, read only when the stored type is that
// of the frame's class (otherwise its size steps over it). withKind 0 stops after the receiver
// paths, as the records of the editor's work files do.
bool KESTRO_ReadFrameRecord(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner,
                            int withKind = 1);
void KESTRO_WriteFrameRecord(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf, int withKind = 1);
// The frame type and type block of the engine's frames (what WriteRecordKind and ReadRecordKind
// do unless a class overrides them).
void KESTRO_WriteFrameKind(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf);
bool KESTRO_ReadFrameKind(KESTRO_FRAME* frame, KESTRO_CURSOR& cur);

// The frame type code of a frame's class, whatever its frame-type field holds (the editor's
// classes keep their edit kind there): 2-9 for the text frame and the controls, 1 for any other
// container, 0 otherwise.
int KESTRO_FrameTypeOf(KESTRO_FRAME* frame);
// The editor tells the user when a record's type block names a text-carrying class that the
// frame is not of (types 2, 4, 5 and 6); the library passes over it.
void KESTRO_ReportTypeMismatch(int storedType);

// The container whose graphics-item list the frame items of a form refer to: the owner's resource
// owner, or the owner itself; null without an owner.
KESTRO_BFRAME* KESTRO_FormResources(KESTRO_BFRAME* owner);

// One frame item. owner is the loading container: frame items bound by index use the graphics
// items of its resource owner; items bound by skin slot use the current application object.
bool KESTRO_ReadFrameItemRecord(KESTRO_FRAME_ITEM* item, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner);
void KESTRO_WriteFrameItemRecord(KESTRO_FRAME_ITEM* item, KESTRO_MEMBUF* buf);

// A frame record, i32 n, then n frame-item records appended to the frame's items.
bool KESTRO_ReadFrameWithItems(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner,
                               int withKind = 1);
// The frame's items as i32 n and n frame-item records.
void KESTRO_WriteFrameItems(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf);

// Loads a form body (a container stream without the 12-byte header and graphics block, as the
// editor keeps embedded content) into a container: the header {0, 5000, 0} is put before it and
// the whole goes through LoadFromMem.
int KESTRO_LoadFormBody(KESTRO_BFRAME* container, const uint8_t* body, uint32_t length);

// The container part of a form (after header and graphics block).
bool KESTRO_ReadContainerStream(KESTRO_BFRAME* container, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner);

// The text record; out NULL reads and drops it.
bool KESTRO_ReadTextProperties(KESTRO_TEXTRECORD* out, KESTRO_CURSOR& cur);
// A NULL record writes the values of a frame without text (no text, size 16, black).
void KESTRO_WriteTextProperties(const KESTRO_TEXTRECORD* rec, KESTRO_MEMBUF* buf);

// The functions below know every frame class, so they live with the controls in the layer above
// this one (controls/form_types.cpp).

// The text record into a text frame (NULL reads and drops it), and out of one (NULL writes the
// record of a frame without text).
bool KESTRO_ReadTextInto(KESTRO_TTEXT* text, KESTRO_CURSOR& cur);
void KESTRO_WriteTextOf(KESTRO_TTEXT* text, KESTRO_MEMBUF* buf);

// Frames by type code: 0 frame, 1 container; a type whose class this build lacks gives a plain
// frame, whose record then steps over the type block. NULL for a code outside 0-9.
KESTRO_FRAME* KESTRO_NewFrameOfType(int type);
// An edit, check or radio box that its record alone makes (no form, no layout) has no look to
// bring its text part: it gets a "_SYS_TEXT_" text frame at its origin, of its size and clipped to
// it, that is stretched with it, so that the record's text has a frame to fill. A box that holds
// a child of that name keeps it. The box's parts are bound again; its text part is returned (NULL
// for other frames).
KESTRO_TTEXT* KESTRO_AddBoxTextPart(KESTRO_FRAME* frame);
// The type block of a frame record whose stored type is the frame's own.
void KESTRO_ReadTypeBlock(KESTRO_FRAME* frame, KESTRO_CURSOR& block);
void KESTRO_WriteTypeBlock(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf);

// Little-endian appends of the writers.
void KESTRO_AppendI16(int16_t v, KESTRO_MEMBUF* buf);
void KESTRO_AppendI64(int64_t v, KESTRO_MEMBUF* buf);
void KESTRO_AppendF32(float v, KESTRO_MEMBUF* buf);
// A zero-padded 32-byte name field (at most 31 bytes of the name).
void KESTRO_AppendName(const char* name, KESTRO_MEMBUF* buf);
// Overwrites 4 bytes at offset (a size reserved earlier).
void KESTRO_PatchI32(KESTRO_MEMBUF* buf, uint32_t offset, int32_t v);
