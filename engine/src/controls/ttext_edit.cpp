// KESTRO_TTEXT: caret moves, insertion and deletion.
#include <algorithm>
#include <string>

#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "render/text_engine.h"

// The run and the caret move sideways together; the next layout starts from the line start
// again.
void KESTRO_TTEXT::ShiftRun(int64_t dx) {
    for (int i = 0; i < glyphCount; i++) glyphRun[i].x = static_cast<int32_t>(glyphRun[i].x + dx);
    caretPos.x = static_cast<int32_t>(caretPos.x + dx);
    SetIsTransform(1);
}

void KESTRO_TTEXT::KeepCaretRightInside() {
    int64_t right = static_cast<int64_t>(clipRect.right) * 65536;
    if (caretPos.x > right) ShiftRun(right - caretPos.x);
}

void KESTRO_TTEXT::KeepCaretLeftInside() {
    int64_t left = static_cast<int64_t>(clipRect.left) * 65536;
    if (caretPos.x < left) ShiftRun(left - caretPos.x);
}

void KESTRO_TTEXT::CursorHorizontal(int dir) {
    if (glyphCount == 0 || caretIndex == -1) return;
    QVX_TextEngine* e = SelectFont();
    if (!e) return;
    SetCursorDirty();
    int n = selEnd != -1 ? selEnd : caretIndex;
    caretIndex = e->MoveCaret(static_cast<short>(n + dir), static_cast<short>(n), &caretPos, this);
    if (singleLine) {
        if (dir > 0)
            KeepCaretRightInside();
        else
            KeepCaretLeftInside();
    }
    ResetCursorFlash();
    SetCursorDirty();
    if (selEnd != -1) {
        selEnd = -1;
        SetIsTransform(1);
    }
}

void KESTRO_TTEXT::CursorNext() {
    CursorHorizontal(1);
}

void KESTRO_TTEXT::CursorPre() {
    CursorHorizontal(-1);
}

void KESTRO_TTEXT::CursorVertical(int dir, short move) {
    if (glyphCount < 1 || caretIndex == -1) return;
    QVX_TextEngine* e = SelectFont();
    if (!e) return;
    SetCursorDirty();
    int n = selEnd != -1 ? selEnd : caretIndex;
    int64_t target = static_cast<int64_t>(caretPos.y) + dir * e->GetRowStep(this);
    short r = e->MoveCaretVert(caretPos.x, static_cast<int>(target), static_cast<short>(n),
                               &caretPos, this);
    if (move)
        caretIndex = r;
    else
        selEnd = r;
    ResetCursorFlash();
    SetCursorDirty();
    if (move && selEnd != -1) {
        selEnd = -1;
        SetIsTransform(1);
    }
}

void KESTRO_TTEXT::CursorDown(short move) {
    CursorVertical(1, move);
}

void KESTRO_TTEXT::CursorUp(short move) {
    CursorVertical(-1, move);
}

// Scrolls after an edit so that the text fills the rectangle from its top while it fits, and
// otherwise its end does not stop short of the bottom; q receives the position of index k.
void KESTRO_TTEXT::ScrollToCaret(short k, VX_POINT_INT* q) {
    QVX_TextEngine* e = SelectFont();
    if (!e) return;
    int64_t h = e->GetCaretPos(k, q, this);
    int64_t top = static_cast<int64_t>(clipRect.top) * 65536;
    int64_t bottom = static_cast<int64_t>(clipRect.bottom) * 65536;
    if ((h >> 16) < clipRect.bottom - clipRect.top) {
        SetLTOffsetY(0, q, 1);
    } else if (offsetY + top + h >= bottom) {
        ComputeTextTS(q);
        SetIsTransform(1);
    } else {
        SetLTOffsetY(static_cast<int>(bottom - top - h), q, 1);
    }
}

void KESTRO_TTEXT::Text_Add(const char16_t* s) {
    int n = static_cast<int>(CP_WideLen(s));
    if (n == 0 || !SelectFont()) return;
    if (TextLength() == 0) {
        SetText(s);
        short len = static_cast<short>(TextLength());
        SelectFont()->MoveCaret(len, len, &caretPos, this);
        caretIndex = len;
        return;
    }
    if (caretIndex == -1) return;

    bool selection = selEnd != -1 && selEnd != caretIndex;
    int selected = selection ? std::abs(selEnd - caretIndex) : 0;
    // Indexes are 16-bit: text that would pass 32767 units is refused whole.
    if (TextLength() - selected + n > KESTRO_TEXT_MAX_GLYPHS) return;
    if (selection) {
        Text_Delete();
    } else {
        // A selection of no characters is no selection: the text still goes in.
        selEnd = -1;
        PostTextChanged();
    }

    // Deleting a selection of the whole text leaves no caret: the text then starts anew.
    int len = TextLength();
    int at = std::clamp<int>(caretIndex, 0, len);
    std::u16string joined;
    if (text) joined.assign(text, at);
    joined.append(s, n);
    if (text) joined.append(text + at, len - at);
    StoreText(joined.data(), static_cast<int>(joined.size()));

    short k = static_cast<short>(at + n);
    VX_POINT_INT q = caretPos;
    ScrollToCaret(k, &q);
    SelectFont()->MoveCaret(k, k, &q, this);
    caretPos = q;
    if (singleLine) KeepCaretRightInside();
    caretIndex = k;
}

// Removes [from, to) of the text, or the whole text when clearsAll, then scrolls and places the
// caret at k. Each deletion posts 301 twice: for the removal and once the caret is placed.
void KESTRO_TTEXT::RemoveAndPlaceCaret(int from, int to, short k, bool clearsAll) {
    if (clearsAll) {
        SetText(nullptr);
    } else {
        std::u16string rest(text, from);
        rest.append(text + to);
        StoreText(rest.data(), static_cast<int>(rest.size()));
        selEnd = -1;
        PostTextChanged();
    }
    VX_POINT_INT q = caretPos;
    ScrollToCaret(k, &q);
    SelectFont()->MoveCaret(k, k, &q, this);
    caretPos = q;
    // An emptied text keeps no caret.
    caretIndex = clearsAll ? -1 : k;
    PostTextChanged();
}

void KESTRO_TTEXT::DeleteAt(bool before) {
    int len = TextLength();
    if (!SelectFont() || len == 0 || caretIndex == -1) return;
    if (selEnd != -1) {
        if (selEnd == caretIndex) return;
        int lo = std::min(caretIndex, selEnd);
        int hi = std::max(caretIndex, selEnd);
        RemoveAndPlaceCaret(lo, hi, static_cast<short>(lo), lo == 0 && hi >= len);
        return;
    }
    int at = before ? caretIndex - 1 : caretIndex;
    if (at < 0 || at >= len) return;
    RemoveAndPlaceCaret(at, at + 1, static_cast<short>(at), len == 1);
}

void KESTRO_TTEXT::Text_BackSpace() {
    DeleteAt(true);
}

void KESTRO_TTEXT::Text_Delete() {
    DeleteAt(false);
}
