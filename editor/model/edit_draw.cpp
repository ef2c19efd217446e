// Drawing helpers of the edit tools.
#include "editor/model/edit_draw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/fixed.h"
#include "core/library.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_overlay.h"
#include "kestro/api.h"
#include "platform/codepage.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "render/paint.h"
#include "render/text_engine.h"

namespace {

// A one-line text laid out from the top-left corner of an unbounded rectangle.
class LabelFrame : public QVX_TextFrame {
public:
    std::u16string text;
    std::vector<VX_GLYPHPOS> run;
    short count = 0;
    int height = 0;

    const char16_t* GetText() const override { return text.empty() ? nullptr : text.c_str(); }
    void GetStrRect(VX_RECT_INT* r) const override { *r = VX_RECT_INT(0, 0, 30000, 30000); }
    float GetRowSpacing() const override { return 1.0f; }
    int GetCharacterSpacing() const override { return 0; }
    void GetTextAlignType(short* h, short* v) const override { *h = *v = 0; }
    short GetLTOffsetX() const override { return 0; }
    int GetLTOffsetY() const override { return 0; }
    short GetIsSingleLine() const override { return 1; }
    VX_GLYPHPOS* GetGlyphRun() override { return run.data(); }
    short GetGlyphCount() const override { return count; }
    VX_GLYPHPOS* NewGlyphRun(int n) override {
        run.assign(n > 0 ? n : 0, VX_GLYPHPOS{});
        count = 0;
        return run.data();
    }
    void SetGlyphCount(short n) override { count = n; }
    int GetTextHeight() const override { return height; }
    void SetTextHeight(int h) override { height = h; }
    void SetLTOffsetY(int, VX_POINT_INT*, short) override {}
    void ResetTText() override {
        run.clear();
        count = 0;
        height = 0;
    }
};

// The direct engine with the default font selected and the label laid out; null when the
// library has no engine or no usable font.
QVX_TextEngine* LayOut(LabelFrame& frame, const char* text) {
    if (!text || !*text) return nullptr;
    const char* font = KESTRO_GetDefaultTextName();
    QVX_TextEngine* engine = KESTRO_GetTextEngine(0);
    if (!font || !*font || !engine) return nullptr;
    frame.text = CP_ToWide(CP_ACP, text);
    if (frame.text.empty() || frame.text.size() > KESTRO_TEXT_MAX_GLYPHS) return nullptr;
    if (engine->SetFont(font, EDIT_LABEL_SIZE) != 0) return nullptr;
    engine->Layout(&frame, nullptr);
    return engine;
}

int32_t CeilPixels(int64_t v) {
    return static_cast<int32_t>((v >> 16) + ((v & 0xFFFF) ? 1 : 0));
}

} // namespace

void Edit_DrawWorkAreaLine(KESTRO_EditOverlay* dc, const VX_RECT_INT& area, int64_t x0, int64_t y0,
                           int64_t x1, int64_t y1) {
    if (!dc) return;
    // Cut by the edges, not moved onto them: an end moved onto an edge would turn the line, and
    // a part beyond the edge would run along it. The cut lies where the moved ends would.
    const VX_RECT_INT kept = dc->clip;
    if (x0 < area.left || x1 < area.left) dc->clip.left = std::max(kept.left, area.left + 1);
    if (y0 < area.top || y1 < area.top) dc->clip.top = std::max(kept.top, area.top + 1);
    dc->Line(x0, y0, x1, y1);
    dc->clip = kept;
}

void Edit_DrawPolyline(const VX_POINT_INT* points, int count, KESTRO_EditOverlay* dc,
                       uint32_t colour) {
    if (!points || !dc || count < 2) return;
    const VX_RECT_INT area = Edit_Host()->WorkAreaRect(dc->surface);
    dc->SetPen(colour, 1);
    for (int i = 0; i + 1 < count; i++)
        Edit_DrawWorkAreaLine(dc, area, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
}

void Edit_DrawRect(int top, int bottom, int left, int right, KESTRO_EditOverlay* dc,
                   uint32_t colour) {
    // Sides moved onto an edge keep their direction, and outline the part of the rectangle that
    // is shown; a rectangle wholly beyond the edge has no such part.
    if (!dc) return;
    const VX_RECT_INT area = Edit_Host()->WorkAreaRect(dc->surface);
    if (std::max(left, right) < area.left || std::max(top, bottom) < area.top) return;
    auto keep = [](int v, int edge) { return v < edge ? edge + 1 : v; };
    left = keep(left, area.left);
    right = keep(right, area.left);
    top = keep(top, area.top);
    bottom = keep(bottom, area.top);
    VX_POINT_INT p[5];
    p[0].x = left, p[0].y = top;
    p[1].x = right, p[1].y = top;
    p[2].x = right, p[2].y = bottom;
    p[3].x = left, p[3].y = bottom;
    p[4] = p[0];
    Edit_DrawPolyline(p, 5, dc, colour);
}

VX_RECT_INT Edit_MeasureLabel(const char* text, int left, int top) {
    LabelFrame frame;
    QVX_TextEngine* engine = LayOut(frame, text);
    if (!engine) return VX_RECT_INT(left, top, left, top);
    VX_POINT_INT end;
    int height = engine->GetCaretPos(static_cast<short>(frame.text.size()), &end, &frame);
    if (height < 0) return VX_RECT_INT(left, top, left, top);
    return VX_RECT_INT(left, top, left + CeilPixels(end.x), top + CeilPixels(height));
}

void Edit_DrawLabel(QVX_Graphics* surface, const char* text, int left, int top) {
    if (!surface || !surface->pixels || !surface->raster) return;
    LabelFrame frame;
    if (!LayOut(frame, text) || frame.count <= 0) return;
    QVX_DRAWTEXT entry;
    entry.SetFontFile(KESTRO_GetDefaultTextName());
    entry.fontSize = EDIT_LABEL_SIZE;
    entry.engineId = 0;
    entry.clip = VX_RECT_INT(0, 0, surface->width, surface->height);
    entry.matrix.makeTrans(FX_Mul(left, 65536), FX_Mul(top, 65536));
    entry.textColor.alpha = 255;
    entry.textColor.Prepare(surface->raster);
    entry.caret = -1;
    entry.caretShown = -1;
    entry.SetGlyphRun(frame.run.data(), frame.count);
    // Text drawing keeps inside the tick's dirty rectangle; a label goes wherever the lines
    // around it go, so the device's rectangle is set to the overlay's clip meanwhile.
    const int32_t kept[4] = {surface->dirtyLeft, surface->dirtyTop, surface->dirtyRight,
                             surface->dirtyBottom};
    const VX_RECT_INT clip = KESTRO_EditOverlay(surface).clip;
    surface->dirtyLeft = clip.left;
    surface->dirtyTop = clip.top;
    surface->dirtyRight = clip.right;
    surface->dirtyBottom = clip.bottom;
    surface->DrawTextEntry(&entry);
    surface->dirtyLeft = kept[0];
    surface->dirtyTop = kept[1];
    surface->dirtyRight = kept[2];
    surface->dirtyBottom = kept[3];
}
