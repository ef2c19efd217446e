// SWF characters: the character interface every dictionary entry implements, and the shape
// character with its paths and styles.
//
// Shape points are twips x 256; a matrix whose scale holds the 1/20 turns them into 24.8 pixels
// for the rasteriser. Bounds are 16.16 pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/flash_matrix.h"
#include "kestro/types.h"
#include "render/flash_path.h"
#include "render/paint.h"
#include "swf/swf_paint.h"

class CMySFile;
class CSwfParser;
class CPlaceObject2;
class QVX_Raster;
class KESTRO_BFRAME;

constexpr int64_t SWF_BOUNDS_EMPTY_MIN = 0x7FFFFFFF;
constexpr int64_t SWF_BOUNDS_EMPTY_MAX = -0x80000000LL;

struct FLASH_FILLSTYLE {
    uint16_t type = 0;                              // FillStyleType
    FLASH_COLOR color = SWF_Color(0, 0, 0, -1);     // as read
    FLASH_COLOR drawColor = SWF_Color(0, 0, 0, -1); // after the colour transform of the draw
    FLASH_MATRIX gradientMatrix;
    // Gradient fills only: the gradient as read and a working copy that carries the colour
    // transform of the current draw (its lastCxform).
    std::unique_ptr<FLASH_GRADIENT> gradient;
    std::unique_ptr<FLASH_GRADIENT> gradientWork;
    // The gradient whose ramp the last draw prepared, and for which raster: its packed pixels
    // hold until the ramp changes, which only a new working copy does (RefreshColours clears
    // this then).
    const FLASH_GRADIENT* preparedRamp = nullptr;
    const QVX_Raster* preparedFor = nullptr;
    uint16_t bitmapId = 0;
    FLASH_MATRIX bitmapMatrix;
    std::vector<FLASH_PATH*> paths;
};

struct FLASH_LINESTYLE {
    uint8_t isStyle2 = 0;
    uint16_t width = 0;   // twips, as read
    int64_t width256 = 0; // 24.8 pixels, at least one pixel
    FLASH_COLOR color = SWF_Color(0, 0, 0, -1);
    FLASH_COLOR drawColor = SWF_Color(0, 0, 0, -1);
    uint8_t startCap = 0;
    uint8_t join = 0;
    uint8_t hasFill = 0;
    uint8_t noHScale = 0;
    uint8_t noVScale = 0;
    uint8_t pixelHinting = 0;
    uint8_t reserved = 0;
    uint8_t noClose = 0;
    uint8_t endCap = 0;
    uint16_t miterLimit = 0; // 8.8, when join is 2
    FLASH_FILLSTYLE fill;    // when hasFill is 1
    std::vector<FLASH_PATH*> paths;
};

// One FILLSTYLEARRAY + LINESTYLEARRAY with the index widths that follow them.
struct FLASH_STYLEGROUP {
    std::vector<FLASH_FILLSTYLE> fills;
    std::vector<FLASH_LINESTYLE> lines;
    // The fills that have paths, by index in order, once the shape's records are read: a draw
    // visits these only (a group may hold many styles that no path uses).
    std::vector<uint32_t> pathFills;
    uint8_t fillBits = 0;
    uint8_t lineBits = 0;
};

class CBasicFlashShape {
public:
    CBasicFlashShape() = default;
    CBasicFlashShape(const CBasicFlashShape&) = delete;
    CBasicFlashShape& operator=(const CBasicFlashShape&) = delete;

    virtual void BindToFrame(CPlaceObject2* placement, KESTRO_BFRAME* owner);
    virtual ~CBasicFlashShape() = default;
    virtual void Draw9(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                       const FLASH_MATRIX* nine, const FLASH_CXFORM* cxform);
    virtual void Classify9(CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                           const VX_RECT_INT& grid);
    virtual void Draw(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                      const FLASH_CXFORM* cxform);
    virtual void SetParentPlacement(CPlaceObject2* placement);
    virtual void GetBounds(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                           const FLASH_CXFORM* cxform);
    virtual void GotoFrame(uint32_t frame);
    virtual uint32_t GetFrameCount();

    void ResetBounds();
    void GrowBounds(const CBasicFlashShape& other);
    bool BoundsEmpty() const { return xMin > xMax || yMin > yMax; }

    uint16_t id = 0;   // SWF id - 1
    int keepAtEnd = 0; // kept on the display list across the movie's End (sprites)
    int64_t xMin = SWF_BOUNDS_EMPTY_MIN;
    int64_t yMin = SWF_BOUNDS_EMPTY_MIN;
    int64_t xMax = SWF_BOUNDS_EMPTY_MAX;
    int64_t yMax = SWF_BOUNDS_EMPTY_MAX;
};

class CFlashShape : public CBasicFlashShape {
public:
    CFlashShape(int shapeType, CSwfParser* owner) : shapeType(shapeType), parser(owner) {}
    ~CFlashShape() override = default;

    void ReadDefineShape(CMySFile& s);

    void Draw9(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
               const FLASH_MATRIX* nine, const FLASH_CXFORM* cxform) override;
    void Classify9(CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                   const VX_RECT_INT& grid) override;
    void Draw(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
              const FLASH_CXFORM* cxform) override;
    void GetBounds(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                   const FLASH_CXFORM* cxform) override;

    void ComputeBounds(const FLASH_MATRIX& m);
    void TransformPoints(const FLASH_MATRIX* m, const FLASH_CXFORM* cxform);
    void TransformPoints9(const FLASH_MATRIX nine[9], const FLASH_CXFORM* cxform);
    void ClassifyScale9Regions(const FLASH_MATRIX& m, const VX_RECT_INT& grid);
    void PrepareShapeFills(QVX_Raster* raster, const FLASH_MATRIX& m, const FLASH_CXFORM* cxform,
                           const FLASH_MATRIX* nine);

    int shapeType;
    int32_t boundsXMin = 0, boundsYMin = 0, boundsXMax = 0, boundsYMax = 0; // twips
    int32_t edgeXMin = 0, edgeYMin = 0, edgeXMax = 0, edgeYMax = 0;         // DefineShape4
    uint8_t nonScalingStrokes = 0;
    uint8_t scalingStrokes = 0;
    std::vector<std::unique_ptr<FLASH_STYLEGROUP>> groups;
    std::vector<std::unique_ptr<FLASH_PATH>> paths;
    CSwfParser* parser;

private:
    void RefreshColours(const FLASH_CXFORM* cxform);
    bool RefreshedFor(const FLASH_CXFORM* cxform) const;
    bool MappedWith(const FLASH_MATRIX* m) const;

    // What the transformed points were last mapped with by TransformPoints: a draw under the
    // same matrix finds them mapped. The scale-9 mappings leave them unknown.
    enum class Mapped { Unknown, Unmapped, ByMatrix } mapped = Mapped::Unknown;
    FLASH_MATRIX mappedWith;

    // The colour transform the draw colours were last refreshed for (none when
    // refreshedWithCxform is false): a draw under the same one finds them ready.
    bool coloursRefreshed = false;
    bool refreshedWithCxform = false;
    FLASH_CXFORM refreshedCxform;
    FLASH_STYLEGROUP* ReadStyleGroup(CMySFile& s);
    void ReadShapeRecords(CMySFile& s);
};

// The draw's colour transform is none: the raster takes its global alpha from its own colour
// transform for the rest of the item draw.
void SWF_UseRasterAlpha(QVX_Raster* raster);

// Record readers (each MATRIX, GRADIENT and style record starts on a byte boundary).
void SWF_ReadMatrix(CMySFile& s, FLASH_MATRIX& m);
FLASH_COLOR SWF_ReadRGB(CMySFile& s);
FLASH_COLOR SWF_ReadRGBA(CMySFile& s);
void SWF_ReadFillStyle(CMySFile& s, int shapeType, FLASH_FILLSTYLE& f);
void SWF_ReadGradient(CMySFile& s, int shapeType, bool focal, FLASH_GRADIENT& g);
