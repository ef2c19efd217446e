// QVX_Graphics: the text entry of a text frame.
#include "base/fixed.h"
#include "kestro/ttext.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "render/paint.h"

namespace {

FLASH_COLOR ColorOf(const KESTRO_COLOR& c) {
    FLASH_COLOR out;
    out.r = out.baseR = c.r;
    out.g = out.baseG = c.g;
    out.b = out.baseB = c.b;
    out.alpha = c.a;
    out.rgb = static_cast<uint32_t>(static_cast<uint16_t>(c.r)) +
              (static_cast<uint32_t>(static_cast<uint16_t>(c.g)) << 8) +
              (static_cast<uint32_t>(static_cast<uint16_t>(c.b)) << 16);
    return out;
}

} // namespace

void QVX_Graphics::PushText(KESTRO_TTEXT* text) {
    QVX_DRAWTEXT* e = NewDrawText();
    drawList.push_back(e);
    e->Clear();
    e->clip = text->clipBounds;
    e->matrix = text->worldMatrix;
    e->masked = static_cast<int16_t>(text->clipNeedsMask);

    // The frame's colour transform reaches the text colour here; the second colour goes as set.
    int64_t terms[8] = {text->worldAlpha};
    for (int i = 0; i < 7; i++) terms[i + 1] = text->worldCx[i];
    FLASH_CXFORM cx;
    KESTRO_CxformFromFixed(terms, &cx);
    e->textColor = ColorOf(text->textColor);
    e->textColor.ApplyColorTransform(cx);
    e->secondColor = ColorOf(text->secondColor);

    e->SetFontFile(text->fontFile);
    e->engineId = text->engine;
    e->fontSize = static_cast<int16_t>(text->fontSize);
    e->rowSpacing = text->rowSpacing;
    e->caret = text->caretIndex;
    e->selectionEnd = text->selEnd;
    e->caretX = text->caretPos.x;
    e->caretY = text->caretPos.y;
    // The caret draws while the blink counter is 0 or more.
    e->caretShown = text->blinkCounter;
    if (text->glyphCount > 0) e->SetGlyphRun(text->glyphRun, text->glyphCount);

    e->effectKind = text->effectKind;
    if (e->effectKind == 1) {
        // The shadow pass draws the text moved by the shadow's offset.
        e->matrix.m[8] = FX_Add(e->matrix.m[8], FX_Mul(text->effectDx, 65536));
        e->matrix.m[9] = FX_Add(e->matrix.m[9], FX_Mul(text->effectDy, 65536));
    }
}
