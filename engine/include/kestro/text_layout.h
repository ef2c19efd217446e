// What a text frame and the text engines exchange: the glyph run that an engine's layout writes
// into the frame, and the frame's side of that exchange.
#pragma once

#include <cstdint>

#include "kestro/export.h"
#include "kestro/types.h"

// One placed character of a laid-out text: the 16.16 pen position of the glyph origin and the
// 16.16 baseline, in frame coordinates. A line feed gets an entry where its line ends and is
// never drawn.
struct VX_GLYPHPOS {
    int32_t x = 0;
    int32_t y = 0;
    uint16_t character = 0;
    int16_t index = 0; // of the character in the text
};

// The text frame as the text engines see it. The engines lay its text out, answer its caret and
// hit-test questions, scroll it and drop its layout through these operations alone, so any frame
// that supplies them can be laid out. Every engine call is preceded by the engine's SetFont with
// the frame's font file and size: the engines share one current face.
class KESTRO_API QVX_TextFrame {
public:
    virtual ~QVX_TextFrame();

    // The UTF-16 text, zero-terminated, or null when there is none.
    virtual const char16_t* GetText() const = 0;
    // The rectangle the text is laid out in (the clip rectangle), frame pixels.
    virtual void GetStrRect(VX_RECT_INT* rect) const = 0;
    virtual float GetRowSpacing() const = 0;
    virtual int GetCharacterSpacing() const = 0;
    // 1 centres; any other value is left (horizontal) or top (vertical).
    virtual void GetTextAlignType(short* horizontal, short* vertical) const = 0;
    virtual short GetLTOffsetX() const = 0; // pixels
    virtual int GetLTOffsetY() const = 0;   // 16.16
    // 1: the text never wraps; only line feeds start lines.
    virtual short GetIsSingleLine() const = 0;

    // The glyph run and its count. The frame owns the run.
    virtual VX_GLYPHPOS* GetGlyphRun() = 0;
    virtual short GetGlyphCount() const = 0;
    // Frees the run and gives a new one of count entries; the count becomes 0.
    virtual VX_GLYPHPOS* NewGlyphRun(int count) = 0;
    virtual void SetGlyphCount(short count) = 0;
    // Lines times row step of the last layout, 16.16.
    virtual int GetTextHeight() const = 0;
    virtual void SetTextHeight(int height) = 0;

    // Scrolls the text: a changed offset (or force) lays the text out again, moving point along.
    virtual void SetLTOffsetY(int offset, VX_POINT_INT* point, short force) = 0;
    // Drops the layout: run, count, text height, vertical offset, caret and selection.
    virtual void ResetTText() = 0;
};
