// SWF movie player: header, tag loop, dictionary of characters and bitmaps, display list.
//
// Render mode (no owner frame): each ShowFrame draws the display list and computes the movie
// bounds. Action mode (owner set): shapes and bitmaps are not read, and each ShowFrame binds
// the named sprites to the owner's child frames instead of drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kestro/types.h"
#include "render/drawlist.h"
#include "render/gitem_bitmap.h"
#include "base/flash_matrix.h"
#include "swf/flash_place.h"
#include "swf/flash_shape.h"
#include "swf/swf_paint.h"
#include "swf/swf_stream.h"

class QVX_Raster;
class QVX_Graphics;
class KESTRO_BFRAME;

constexpr int SWF_TAG_END = 0;
constexpr int SWF_TAG_SHOWFRAME = 1;
constexpr int SWF_TAG_DEFINESHAPE = 2;
constexpr int SWF_TAG_DEFINEBITS = 6;
constexpr int SWF_TAG_JPEGTABLES = 8;
constexpr int SWF_TAG_DEFINEBITSLOSSLESS = 20;
constexpr int SWF_TAG_DEFINEBITSJPEG2 = 21;
constexpr int SWF_TAG_DEFINESHAPE2 = 22;
constexpr int SWF_TAG_PLACEOBJECT2 = 26;
constexpr int SWF_TAG_REMOVEOBJECT2 = 28;
constexpr int SWF_TAG_DEFINESHAPE3 = 32;
constexpr int SWF_TAG_DEFINEBITSJPEG3 = 35;
constexpr int SWF_TAG_DEFINEBITSLOSSLESS2 = 36;
constexpr int SWF_TAG_DEFINESPRITE = 39;
constexpr int SWF_TAG_DEFINESHAPE4 = 83;

// The tag loop of movies and sprites. Plays tags from the stream's position; returns true at
// the next ShowFrame, false where an End ended the call. Each tag's reads stop at its end, and
// the next tag starts there whatever the handler read. At End, onEnd() rewinds and returns true
// when that completes the frame, false to read on from where it rewound; a second End in one
// call ends it anyway, as a body without ShowFrame would rewind for ever. onTag(code, length)
// gets every other tag.
template <class OnEnd, class OnTag>
bool SWF_PlayTags(CMySFile& s, CFlashFileReader& r, OnEnd&& onEnd, OnTag&& onTag) {
    int ends = 0;
    for (;;) {
        uint32_t length;
        int code = r.ReadTagHeader(s, length);
        size_t next = s.GetPosition() + length;
        s.SetLimit(next);
        if (code == SWF_TAG_END) {
            if (onEnd() || ++ends > 1) return false;
            continue;
        }
        if (code == SWF_TAG_SHOWFRAME) {
            s.SetPosition(next);
            return true;
        }
        onTag(code, length);
        s.SetPosition(next);
    }
}

// Inflated movie bodies are capped; what inflated within the cap is kept.
constexpr size_t SWF_MAX_BODY = 256u << 20;
// A lossless bitmap above this many pixels is skipped (the format's own limit).
constexpr uint64_t SWF_MAX_BITMAP_PIXELS = 0xFFFFFF;
// Sprites nest at most this deep when drawn, played or linked.
constexpr int SWF_MAX_NESTING = 64;
// Sprites entered at most this often per frame played or drawn: sprites that each place the
// one before twice would otherwise double the work with every level.
constexpr int SWF_MAX_SPRITE_VISITS = 1 << 16;

class CSwfParser {
public:
    CSwfParser() = default;
    CSwfParser(const CSwfParser&) = delete;
    CSwfParser& operator=(const CSwfParser&) = delete;
    virtual ~CSwfParser();

    // Copies the bytes and reads the header. Input too short for a header loads no movie, and
    // a parser without a movie plays nothing.
    int ReadHeader(const uint8_t* bytes, size_t length);
    // Plays tags up to and including the next ShowFrame. raster may be null (bounds only).
    void PlayFrame(QVX_Raster* raster, const FLASH_MATRIX* matrix, const FLASH_CXFORM* cxform);
    void AddCharacter(CBasicFlashShape* character); // ownership taken
    void ReadDefineBitsLossless(CMySFile& s, uint32_t length, bool withAlpha);
    // The display list as the last frame played left it, sprites included; nothing plays.
    void DrawDisplayList(QVX_Raster* raster, const FLASH_MATRIX* matrix,
                         const FLASH_CXFORM* cxform);
    void DrawDisplayList9(QVX_Raster* raster, const FLASH_MATRIX* matrix, const FLASH_MATRIX* nine,
                          const FLASH_CXFORM* cxform);
    void ClassifyDisplayList9(const VX_RECT_INT& grid, const FLASH_MATRIX& matrix);

    void PlaceCharacter(CBasicFlashShape* character, CPlaceObject2* placement, uint16_t index) {
        list.PlaceCharacter(character, placement, index);
    }
    void RemoveDepth(uint16_t index) { list.RemoveDepth(index); }
    void ResetDisplayList() { list.Reset(); }

    // Dictionary lookups: null when the entry is empty or beyond the capacity.
    CBasicFlashShape* GetCharacter(uint16_t index) const;
    bool InDictionary(uint16_t index) const { return index < dictionary.size(); }
    QVX_Graphics_BMPAItem* GetBitmap(uint16_t id) const;
    bool Loaded() const { return loaded; }
    void SetOwner(KESTRO_BFRAME* frame) { owner = frame; }
    KESTRO_BFRAME* GetOwner() const { return owner; }

    CFlashFileReader tagReader;
    CMySFile stream;
    uint16_t version = 0;
    uint32_t fileLength = 0;
    int32_t frameXMin = 0, frameYMin = 0, frameXMax = 0, frameYMax = 0; // twips
    CFlashFileReader headerReader;
    uint16_t frameRate = 0;
    uint16_t frameCount = 0;
    size_t firstTag = 0;
    int framesShown = 0;
    int dictionaryComplete = 0;
    int64_t xMin = SWF_BOUNDS_EMPTY_MIN;
    int64_t yMin = SWF_BOUNDS_EMPTY_MIN;
    int64_t xMax = SWF_BOUNDS_EMPTY_MAX;
    int64_t yMax = SWF_BOUNDS_EMPTY_MAX;
    int headerBounds = 0;
    int nesting = 0; // depth of sprite recursion in progress
    int visits = 0;  // sprites entered in the current frame or draw

    FLASH_DISPLAYLIST list;

    // Bitmap fills draw through the device's bitmap drawing with an entry of their own, made
    // from the entry being drawn. The SWF graphics item sets both before each draw; without
    // them bitmap fills draw nothing.
    QVX_Graphics* device = nullptr;
    QVX_DRAWITEM* drawing = nullptr;
    QVX_DRAWITEM bitmapEntry;

private:
    void FrameStep(QVX_Raster* raster, const FLASH_MATRIX* matrix, const FLASH_CXFORM* cxform);
    void ReadCharacterTag(int code, uint32_t length);
    void ResetBounds();

    KESTRO_BFRAME* owner = nullptr;
    bool loaded = false;
    std::vector<CBasicFlashShape*> dictionary = std::vector<CBasicFlashShape*>(5);
    std::vector<QVX_Graphics_BMPAItem*> bitmaps = std::vector<QVX_Graphics_BMPAItem*>(5);
    // Every character and bitmap ever read: a redefined id replaces the dictionary entry, but
    // placements may still show the old one, so it lives as long as the parser.
    std::vector<std::unique_ptr<CBasicFlashShape>> characters;
    std::vector<std::unique_ptr<QVX_Graphics_BMPAItem>> bitmapStore;
};

// Holds one parser; the SWF graphics item and the timeline frame embed it.
class CFlashScene {
public:
    virtual ~CFlashScene() = default;
    int Load(const uint8_t* bytes, size_t length, int headerBoundsFlag) {
        parser.headerBounds = headerBoundsFlag;
        return parser.ReadHeader(bytes, length);
    }
    CSwfParser parser;
};
