// QVX_Graphics: the draw list of the tick: pooled entries, the push family, mask ids and the
// execution that calls back into each item's draw operation.
#include <algorithm>

#include "render/drawlist.h"
#include "render/gitem.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/span.h"
#include "render/text_engine.h"

// The entry at the pool count when the pool has one, else a new one appended; the count goes up.
template <typename Entry> static Entry* NextPooled(std::vector<Entry*>& pool, int32_t& count) {
    // When the count has reached the pool size, every pooled entry is already in use this tick, so
    // a new one is allocated and kept for later ticks. A reused entry keeps whatever fields its
    // last use left; FillMaskEntry calls Reset, and the command pushes here set only subType and
    // threshold.
    if (count >= static_cast<int32_t>(pool.size())) pool.push_back(new Entry);
    return pool[count++];
}

// Deletes every entry and empties the pool. FreeDrawPools clears drawList before this, because
// drawList holds pointers into these pools.
template <typename Entry> static void FreePool(std::vector<Entry*>& pool, int32_t& count) {
    for (Entry* e : pool) delete e;
    pool.clear();
    count = 0;
}

void QVX_Graphics::FreeDrawPools() {
    drawList.clear();
    FreePool(itemPool, itemPoolCount);
    FreePool(shapePool, shapePoolCount);
    FreePool(textPool, textPoolCount);
    FreePool(commandPool, commandPoolCount);
}

// Rewinds the pool counts without freeing anything, so the next tick hands out the same entries
// again. drawList is cleared with them because its pointers would otherwise alias entries that are
// about to be reused. Mask ids restart from 0 and shadow layers from 1.
void QVX_Graphics::ResetDrawList() {
    drawList.clear();
    itemPoolCount = shapePoolCount = textPoolCount = commandPoolCount = 0;
    shadowBounds = QVX_ShadowBoundsEmpty();
    maskIdCounter = 0;
    shadowLayerId = 1;
}

QVX_DRAWITEM* QVX_Graphics::NewDrawItem() {
    return NextPooled(itemPool, itemPoolCount);
}

QVX_DRAWSHAPE* QVX_Graphics::NewDrawShape() {
    return NextPooled(shapePool, shapePoolCount);
}

QVX_DRAWTEXT* QVX_Graphics::NewDrawText() {
    return NextPooled(textPool, textPoolCount);
}

KESTRO_DRAW_COMMAND* QVX_Graphics::NewDrawCommand() {
    return NextPooled(commandPool, commandPoolCount);
}

// When the list runs, RunCommand stores this threshold on the raster, so it applies to every
// masked draw later in the list until the next threshold command.
void QVX_Graphics::PushMaskThreshold(int threshold) {
    KESTRO_DRAW_COMMAND* c = NewDrawCommand();
    drawList.push_back(c);
    c->subType = KESTRO_DRAWCMD_THRESHOLD;
    c->threshold = threshold;
}

void QVX_Graphics::PushCommand(int subType) {
    KESTRO_DRAW_COMMAND* c = NewDrawCommand();
    drawList.push_back(c);
    c->subType = subType;
}

// The fields every mask entry shares. Modes 0 and 1 open a new id; mode 2 (a mask frame) writes
// under the id that SetMaskBuilding just opened.
void QVX_Graphics::FillMaskEntry(QVX_DRAWITEM* e, int nested, int parentId,
                                 const VX_RECT_INT& bound, int mode) {
    drawList.push_back(e);
    e->Reset();
    e->clip = nested;
    e->parentMaskId = parentId;
    e->polygon = 1;
    // maskId is read after NextMaskId, so the entry carries the id it just opened.
    if (mode == 0 || mode == 1) NextMaskId();
    e->maskId = maskIdCounter;
    e->bound = bound;
}

void QVX_Graphics::PushRectMask(const VX_POINT_FIXED points[4], int nested, int parentId,
                                const VX_RECT_INT& bound, int mode) {
    QVX_DRAWITEM* e = NewDrawItem();
    FillMaskEntry(e, nested, parentId, bound, mode);
    // An ITEM-kind mask keeps exactly four corners; FillMaskPolygon reads corners for it and
    // points/pointCount for a SHAPE.
    std::copy(points, points + 4, e->corners);
}

void QVX_Graphics::PushPolygonMask(const VX_POINT_FIXED* points, int count, int nested,
                                   int parentId, const VX_RECT_INT& bound, int mode) {
    QVX_DRAWSHAPE* e = NewDrawShape();
    FillMaskEntry(e, nested, parentId, bound, mode);
    // FillMaskPolygon skips a shape with fewer than three points at draw time, so such a shape
    // still uses up a mask id here.
    e->SetPoints(points, count);
}

// Only 1 opens an id; any other value turns building off and leaves the counter alone.
void QVX_Graphics::SetMaskBuilding(int on) {
    if (on == 1) {
        maskBuilding = 1;
        NextMaskId();
    } else {
        maskBuilding = 0;
    }
}

// Each shadow pass accumulates under its own layer id. DrawShadow counts only cells whose layer
// matches, so cells left by earlier passes are ignored without clearing them. Emptying the bounds
// makes the next union start fresh.
void QVX_Graphics::NextShadowLayer() {
    shadowLayerId++;
    shadowBounds = QVX_ShadowBoundsEmpty();
}

void QVX_Graphics::ExecuteDrawList() {
    KESTRO_SetCurrentRaster(raster);
    // The raster paints only inside the area the tick cleared.
    rasterTarget->dirtyLeft = dirtyLeft;
    rasterTarget->dirtyRight = dirtyRight;
    rasterTarget->dirtyTop = dirtyTop;
    rasterTarget->dirtyBottom = dirtyBottom;
    // Entries run in push order. The raster's maskId and maskThreshold, and pixelFunc, carry over
    // from one entry to the next, so push order decides which mask and threshold each item is
    // drawn under.
    for (QVX_DRAWINFO* info : drawList) {
        switch (info->kind) {
        case QVX_DRAWKIND_ITEM:
        case QVX_DRAWKIND_SHAPE: {
            auto* e = static_cast<QVX_DRAWITEM*>(info);
            raster->maskId = e->maskId;
            // Mask entries (polygon 1) only fill coverage. Other ITEM entries call back into their
            // item, and one with a null item is skipped. A SHAPE entry that is not a mask draws
            // nothing.
            if (e->polygon == 1)
                FillMaskPolygon(e);
            else if (info->kind == QVX_DRAWKIND_ITEM && e->item)
                e->item->Draw(this, e);
            break;
        }
        case QVX_DRAWKIND_TEXT:
            DrawTextEntry(static_cast<QVX_DRAWTEXT*>(info));
            break;
        case QVX_DRAWKIND_COMMAND:
            RunCommand(static_cast<KESTRO_DRAW_COMMAND*>(info));
            break;
        default:
            break;
        }
    }
}

void QVX_Graphics::RunCommand(KESTRO_DRAW_COMMAND* c) {
    if (c->subType == KESTRO_DRAWCMD_THRESHOLD) {
        raster->maskThreshold = c->threshold;
        return;
    }
    // Any subtype other than threshold and shadow is ignored.
    if (c->subType != KESTRO_DRAWCMD_SHADOW) return;
    // A shadow drawn while a mask is being built writes mask coverage under the command's id
    // instead of blending colour.
    if (c->maskBuilding) {
        raster->maskId = c->maskId;
        pixelFunc = c->masked ? KESTRO_PixelMaskWriteNested : KESTRO_PixelMaskWrite;
    } else {
        pixelFunc = c->masked ? KESTRO_PixelMasked : KESTRO_PixelBlend;
    }
    shadowColor[0] = c->shadowColor.r;
    shadowColor[1] = c->shadowColor.g;
    shadowColor[2] = c->shadowColor.b;
    shadowColor[3] = c->shadowColor.a;
    // Blurs the current layer over shadowBounds, the union of the effect-text areas since the last
    // layer, then moves on so later text accumulates separately.
    DrawShadow(shadowBounds, c->blurRadius);
    NextShadowLayer();
}

void QVX_Graphics::DrawTextEntry(QVX_DRAWTEXT* e) {
    QVX_TextEngine* engine = KESTRO_GetTextEngine(e->engineId);
    // With no engine for the id, the entry is skipped and the raster state is left untouched.
    if (!engine) return;
    engine->SetFont(e->fontFile, e->fontSize);
    raster->color = &e->textColor;
    raster->globalAlpha = e->textColor.alpha;
    // Effect text accumulates coverage into the shadow cells instead of painting. Its clip,
    // clamped to the dirty rectangle, is merged into shadowBounds. Example: clip left 10 with
    // dirty left 20 gives 20; bounds left 5 stays 5.
    if (e->effectKind != 0) {
        raster->shadowLayer = shadowLayerId;
        pixelFunc = KESTRO_PixelShadowAccumulate;
        VX_RECT_INT area = e->clip;
        area.left = std::max(area.left, dirtyLeft);
        area.top = std::max(area.top, dirtyTop);
        area.right = std::min(area.right, dirtyRight);
        area.bottom = std::min(area.bottom, dirtyBottom);
        shadowBounds.left = std::min(shadowBounds.left, area.left);
        shadowBounds.top = std::min(shadowBounds.top, area.top);
        shadowBounds.right = std::max(shadowBounds.right, area.right);
        shadowBounds.bottom = std::max(shadowBounds.bottom, area.bottom);
    } else {
        pixelFunc = e->masked ? KESTRO_PixelMasked : KESTRO_PixelBlend;
    }
    engine->DrawText(e, this);
}
