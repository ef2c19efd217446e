// KESTRO_TTEXT: construction, the text, appearance setters and layout.
#include "kestro/ttext.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/library.h"
#include "core/message.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "platform/codepage.h"
#include "render/text_engine.h"

namespace {

char* CopyName(const char* s) {
    // Null stays null. The copy is released with delete[] by this class.
    if (!s) return nullptr;
    char* copy = nullptr;
    KESTRO_DupString(&copy, s);
    return copy;
}

} // namespace

KESTRO_TTEXT::KESTRO_TTEXT() {
    // Text frames clip to their own clip rectangle by default.
    clipOn = 1;
    frameType = KESTRO_FRAMETYPE_TEXT;
    // Later changes of the default do not reach frames already made.
    fontFile = CopyName(KESTRO_GetDefaultTextName());
}

KESTRO_TTEXT::~KESTRO_TTEXT() {
    delete[] text;
    delete[] fontFile;
    delete[] glyphRun;
}

QVX_TextEngine* KESTRO_TTEXT::Engine() const {
    return KESTRO_GetTextEngine(engine);
}

// Layout and caret calls go through here, so the engine works with this frame's font file and
// size; gives null when there is no engine.
QVX_TextEngine* KESTRO_TTEXT::SelectFont() {
    QVX_TextEngine* e = Engine();
    if (e) e->SetFont(fontFile, fontSize);
    return e;
}

int KESTRO_TTEXT::TextLength() const {
    return static_cast<int>(CP_WideLen(text));
}

void KESTRO_TTEXT::PostTextChanged() {
    // A frame without a parent posts nothing. The message carries this frame's ID.
    if (!parent) return;
    KESTRO_MSG* msg = new KESTRO_MSG;
    msg->code = KESTRO_MSG_TEXT_CHANGED;
    msg->info = new KESTRO_MSGINFO_FRAME(frameId);
    parent->AddMsg_unity(msg);
}

// Replaces the text by the first length units of s; indexes are 16-bit, so at most 32767 stay.
void KESTRO_TTEXT::StoreText(const char16_t* s, int length) {
    if (length > KESTRO_TEXT_MAX_GLYPHS) length = KESTRO_TEXT_MAX_GLYPHS;
    char16_t* copy = new char16_t[length + 1];
    // s must hold at least length units.
    std::memcpy(copy, s, sizeof(char16_t) * length);
    copy[length] = 0;
    delete[] text;
    text = copy;
}

// Text longer than the limit is cut. Text equal to the current text after cutting changes only the
// transform flag. New text drops the caret and glyphs, is laid out, and posts a change. Empty text
// clears the stored text and posts a change only if there was text before.
void KESTRO_TTEXT::SetText(const char16_t* s) {
    int n = static_cast<int>(CP_WideLen(s));
    if (n > 0) {
        int kept = n < KESTRO_TEXT_MAX_GLYPHS ? n : KESTRO_TEXT_MAX_GLYPHS;
        bool same =
            text && TextLength() == kept && std::char_traits<char16_t>::compare(text, s, kept) == 0;
        if (!same) {
            StoreText(s, kept);
            ResetTText();
            ComputeTextTS(nullptr);
            PostTextChanged();
        }
    } else {
        if (TextLength() > 0) PostTextChanged();
        delete[] text;
        text = nullptr;
        ResetTText();
    }
    SetIsTransform(1);
}

void KESTRO_TTEXT::GetFrameValue(KESTRO_VARIANT* value) {
    if (!value) return;
    value->Clear();
    int n = TextLength();
    // The variant receives a heap copy; empty text gives just a terminator.
    auto* copy = static_cast<char16_t*>(std::malloc(sizeof(char16_t) * (n + 1)));
    if (n > 0) std::memcpy(copy, text, sizeof(char16_t) * n);
    copy[n] = 0;
    value->type = 3;
    value->data = copy;
}

void KESTRO_TTEXT::SetFont(const char* file, intptr_t engineId) {
    // Copying before freeing the old name means passing the frame's own fontFile still works.
    char* copy = CopyName(file);
    delete[] fontFile;
    fontFile = copy;
    engine = engineId;
    SetIsTransform(1);
}

void KESTRO_TTEXT::SetTextSize(int size, int spacing, float rowSpacingFactor) {
    // Layout is redone only when the size, the spacing or the row spacing actually changes.
    if (size != fontSize || spacing != charSpacing || rowSpacingFactor != rowSpacing) {
        fontSize = size;
        charSpacing = spacing;
        rowSpacing = rowSpacingFactor;
        ComputeTextTS(nullptr);
    }
    SetIsTransform(1);
}

void KESTRO_TTEXT::SetTextColor(short r, short g, short b, short a) {
    textColor = KESTRO_COLOR(r, g, b, a);
    SetIsTransform(1);
}

void KESTRO_TTEXT::SetTextAlignType(short horizontal, short vertical) {
    if (horizontal != alignH || vertical != alignV) {
        alignH = horizontal;
        alignV = vertical;
        ComputeTextTS(nullptr);
    }
    SetIsTransform(1);
}

void KESTRO_TTEXT::GetTextAlignType(short* horizontal, short* vertical) const {
    if (horizontal) *horizontal = alignH;
    if (vertical) *vertical = alignV;
}

void KESTRO_TTEXT::SetClip(int, int cx, int cy, int w, int h) {
    // The first argument is ignored and 1 is always passed on. SetClip(1, 0, 0, 500, 19) gives the
    // rectangle (0, 0, 500, 19); layout is redone only when it differs from the old one.
    VX_RECT_INT r(cx, cy, cx + w, cy + h);
    bool differs = r.left != clipRect.left || r.top != clipRect.top || r.right != clipRect.right ||
                   r.bottom != clipRect.bottom;
    KESTRO_FRAME::SetClip(1, cx, cy, w, h);
    if (differs) ComputeTextTS(nullptr);
}

void KESTRO_TTEXT::SetLTOffsetY(int offset, VX_POINT_INT* point, short force) {
    // The same offset returns early unless force is set.
    if (offset != offsetY)
        offsetY = offset;
    else if (!force)
        return;
    ComputeTextTS(point);
    SetIsTransform(1);
}

void KESTRO_TTEXT::SetFrameSize_fixed(int64_t w, int64_t h) {
    KESTRO_FRAME::SetFrameSize_fixed(w, h);
    // A size change discards the glyph run and the caret, then lays the text out again.
    ResetTText();
    ComputeTextTS(nullptr);
}

void KESTRO_TTEXT::SetFrameSize(float w, float h) {
    // The frame's conversion ends in SetFrameSize_fixed above.
    KESTRO_FRAME::SetFrameSize(w, h);
}

void KESTRO_TTEXT::ComputeTextTS(VX_POINT_INT* point) {
    // Empty text is not laid out.
    if (TextLength() == 0) return;
    if (QVX_TextEngine* e = SelectFont()) e->Layout(this, point);
}

void KESTRO_TTEXT::ResetTText() {
    blinkCounter = 0;
    // -1 means no caret and no selection end.
    caretIndex = selEnd = -1;
    delete[] glyphRun;
    glyphRun = nullptr;
    glyphCount = 0;
    offsetY = 0;
    textHeight = 0;
    SetIsTransform(1);
}

VX_GLYPHPOS* KESTRO_TTEXT::NewGlyphRun(int count) {
    delete[] glyphRun;
    // A count of zero or less leaves no run. glyphCount starts at 0 for the caller to fill.
    glyphRun = count > 0 ? new VX_GLYPHPOS[count] : nullptr;
    glyphCount = 0;
    return glyphRun;
}

void KESTRO_TTEXT::GetTextCursor(short* caret, short* selectionEnd) const {
    if (caret) *caret = caretIndex;
    if (selectionEnd) *selectionEnd = selEnd;
}

void KESTRO_TTEXT::ResetTextCursor() {
    caretIndex = selEnd = -1;
    SetIsTransform(1);
}
