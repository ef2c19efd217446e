// KESTRO_TTEXT: the text frame (frame type 2).
//
// A frame that shows a UTF-16 text laid out by a text engine into a glyph run, and optionally
// edits it: a blinking caret while it has focus, caret moves by characters and rows, insertion
// and deletion with vertical scrolling, and mouse selection that scrolls when the pointer leaves
// the text rectangle. The text rectangle is the frame's clip rectangle. Text changes post
// message 301 to the parent container.
//
// Engines are shared by every text frame: each engine call is preceded by the engine's SetFont
// with this frame's font file and size. Texts hold at most 32767 UTF-16 units (indexes are
// 16-bit).
#pragma once

#include <cstdint>

#include "kestro/export.h"
#include "kestro/frame.h"
#include "kestro/text_layout.h"
#include "kestro/types.h"

class QVX_TextEngine;

// Message posted to the parent when the text changes.
constexpr int KESTRO_MSG_TEXT_CHANGED = 301;

class KESTRO_API KESTRO_TTEXT : public KESTRO_FRAME, public QVX_TextFrame {
public:
    VX_GLYPHPOS* glyphRun = nullptr; // owned (new[]), written by the engine's layout
    int16_t glyphCount = 0;
    // A slot 0-4 of the text-engine table, any other value an engine pointer.
    intptr_t engine = 1;
    KESTRO_COLOR textColor{0, 0, 0, 255};
    KESTRO_COLOR secondColor{0, 0, 0, 255}; // handed on to the text draw entry
    char* fontFile = nullptr;               // owned (new[]), none without a default font
    int16_t offsetX = 0;                    // pixels, added to the line start
    int32_t offsetY = 0;                    // 16.16 scroll; the first line's top is clip top + this
    VX_POINT_INT caretPos;                  // 16.16 x and line top of the active end
    int16_t blinkCounter = 0;               // the caret shows while this is 0 or more
    int32_t textHeight = 0;                 // 16.16: lines times row step of the last layout
    int16_t singleLine = 0;                 // 1: never wraps; caret moves shift the text sideways
    int16_t caretShown = 0;                 // set by each update while the caret is live
    int32_t fontSize = 16;                  // pixels
    int32_t charSpacing = 1;                // pixels
    float rowSpacing = 1.0f;                // factor on the face's line height
    int16_t alignH = 0;                     // 1 centres, anything else left
    int16_t alignV = 0;                     // 1 centres, anything else top
    int16_t selecting = 0;                  // 1 while a left-button drag selects
    int16_t caretIndex = -1;                // -1: no caret
    int16_t selEnd = -1;      // -1: no selection; the selection is [min, max) of caret and this
    char16_t* text = nullptr; // owned (new[]), zero-terminated; none for an empty text
    int16_t hasCursor = 0;    // caret and mouse selection allowed
    int16_t blinkHalfPeriod = 30;
    int16_t scrollType = 0; // auto-scroll: 0 none, 1 up, 2 down
    int16_t scrollX = 0;    // pixels, where auto-scroll hit-tests
    int16_t scrollCounter = 0;
    int16_t scrollPeriod = 0; // updates between auto-scroll steps

    // Clip on, frame type 2, and a copy of the default font name.
    KESTRO_TTEXT();

    // Overrides of the frame's operations.
    void SetFrameSize_fixed(int64_t w, int64_t h) override;
    // Type 3: a new copy of the text, an empty string when there is none.
    void GetFrameValue(KESTRO_VARIANT* value) override;
    void ChildPrepareDraw(int changed) override;
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    void SetFrameSize(float w, float h) override;
    void Update() override;
    ~KESTRO_TTEXT() override;

    // Text. Null or empty clears it. Posts 301 when the text really changes.
    void SetText(const char16_t* s);
    const char16_t* GetText() const override { return text; }

    // Appearance.
    // Does not lay the text out again.
    void SetFont(const char* file, intptr_t engineId);
    void SetTextSize(int size, int spacing, float rowSpacingFactor);
    void SetTextColor(short r, short g, short b, short a);
    void SetTextAlignType(short horizontal, short vertical);
    // The text frame always clips: on is taken as 1.
    void SetClip(int on, int cx, int cy, int w, int h);
    void SetLTOffsetX(short offset) { offsetX = offset; }
    // A changed offset, or force, lays the text out again; point moves with its line.
    void SetLTOffsetY(int offset, VX_POINT_INT* point, short force) override;
    int GetFontSize() const { return fontSize; }
    int GetCharacterSpacing() const override { return charSpacing; }
    float GetRowSpacing() const override { return rowSpacing; }
    void GetTextAlignType(short* horizontal, short* vertical) const override;
    void GetStrRect(VX_RECT_INT* rect) const override { *rect = clipRect; }
    int GetLTOffsetY() const override { return offsetY; }
    short GetLTOffsetX() const override { return offsetX; }
    short GetIsSingleLine() const override { return singleLine; }

    // Layout.
    void ComputeTextTS(VX_POINT_INT* point);
    void ResetTText() override;
    VX_GLYPHPOS* GetGlyphRun() override { return glyphRun; }
    short GetGlyphCount() const override { return glyphCount; }
    VX_GLYPHPOS* NewGlyphRun(int count) override;
    void SetGlyphCount(short count) override { glyphCount = count; }
    int GetTextHeight() const override { return textHeight; }
    void SetTextHeight(int height) override { textHeight = height; }

    // Caret and selection.
    void SetIsHasCursor(short on) { hasCursor = on; }
    short GetIsHasCursor() const { return hasCursor; }
    void GetTextCursor(short* caret, short* selectionEnd) const;
    void ResetTextCursor();
    void ResetCursorFlash() { blinkCounter = 0; }
    // Adds the caret's area to the surface's dirty rectangle.
    void SetCursorDirty();
    void CursorNext();
    void CursorPre();
    // move 1 moves the caret; 0 moves the selection end.
    void CursorDown(short move);
    void CursorUp(short move);
    void SetTextScroll(short type, int x, int period);
    short GetTextScrollType() const { return scrollType; }
    void ScrollText();

    // Editing at the caret.
    void Text_Add(const char16_t* s);
    void Text_BackSpace();
    void Text_Delete();

    // Surface point to caret index, writing the caret position; -1 for none.
    short ComputeTextCursor_LBD(int px, int py, VX_POINT_INT* pos);
    short ComputeTextCursor_MM(int px, int py, VX_POINT_INT* pos);

private:
    // The frame's engine with this frame's face selected; null when the slot is empty.
    QVX_TextEngine* SelectFont();
    QVX_TextEngine* Engine() const;
    void PostTextChanged();
    void StoreText(const char16_t* s, int length);
    int TextLength() const;
    // Clip needs mask, decided for the text: rotated, 3D or under a clip it does not fit in.
    int TextClipNeedsMask();
    void ShiftRun(int64_t dx);
    void KeepCaretRightInside();
    void KeepCaretLeftInside();
    void CursorHorizontal(int dir);
    void CursorVertical(int dir, short move);
    void ScrollToCaret(short k, VX_POINT_INT* q);
    void RemoveAndPlaceCaret(int from, int to, short k, bool clearsAll);
    void DeleteAt(bool before);
    bool HasFocus() const;
    void BlinkStep();
    // Surface pixels to whole frame pixels.
    void ToFramePixels(int px, int py, int* fx, int* fy) const;
};
