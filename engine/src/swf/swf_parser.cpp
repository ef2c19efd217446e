// Movie header, tag loop, dictionary and the per-frame display-list walk.
#include "swf/swf_parser.h"

#include <zlib.h>

#include <algorithm>

#include "base/fixed.h"
#include "swf/flash_sprite.h"

namespace {

// Inflates src into dst[0, cap) and returns how many bytes came out: whatever inflated before
// an error, the end of the input or the end of dst.
size_t InflateInto(const uint8_t* src, size_t n, uint8_t* dst, size_t cap) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return 0;
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = static_cast<uInt>(std::min<size_t>(n, UINT32_MAX));
    z.next_out = dst;
    z.avail_out = static_cast<uInt>(std::min<size_t>(cap, UINT32_MAX));
    inflate(&z, Z_FINISH);
    size_t produced = z.total_out;
    inflateEnd(&z);
    return produced;
}

// The same into a buffer that grows as output comes, up to limit bytes: a forged length does
// not allocate what the data cannot fill.
void Inflate(const uint8_t* src, size_t n, size_t limit, std::vector<uint8_t>& out) {
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return;
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = static_cast<uInt>(std::min<size_t>(n, UINT32_MAX));
    int rc = Z_OK;
    while (rc == Z_OK && out.size() < limit) {
        size_t have = out.size();
        size_t grow = std::min(limit - have, std::max<size_t>(have, 64 * 1024));
        out.resize(have + grow);
        z.next_out = out.data() + have;
        z.avail_out = static_cast<uInt>(grow);
        rc = inflate(&z, Z_NO_FLUSH);
        out.resize(have + grow - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_out != 0) break; // input ran out
    }
    inflateEnd(&z);
}

// R, G, B of an R, G, B, A pixel divided by its alpha, rounded; a transparent pixel has no
// colour. Channels above their alpha (not premultiplied, against the format) saturate.
void SWF_Unpremultiply(uint8_t* p) {
    int a = p[3];
    for (int k = 0; k < 3; k++)
        p[k] = a ? static_cast<uint8_t>(std::min(255, (p[k] * 255 + a / 2) / a)) : 0;
}

// Hands each shown character to f under its placement, as the last frame played left it. A
// slot's counter already names the frame after the one shown, so a sprite is not sent to it:
// that would show a still picture's next frame. The counters are only wrapped here, never
// stepped.
template <class F> void ForEachPlaced(FLASH_DISPLAYLIST& list, F&& f) {
    list.ForEachShown([&](FLASH_DISPLAYSLOT& slot) {
        CBasicFlashShape* ch = slot.character;
        CPlaceObject2* pl = slot.placement.get();
        ch->SetParentPlacement(pl);
        f(*ch, pl);
        if (slot.counter >= ch->GetFrameCount()) slot.counter = 0;
    });
}

} // namespace

CSwfParser::~CSwfParser() = default;

int CSwfParser::ReadHeader(const uint8_t* bytes, size_t length) {
    // A second movie replaces the first one whole.
    list.Clear();
    dictionary.assign(5, nullptr);
    bitmaps.assign(5, nullptr);
    characters.clear();
    bitmapStore.clear();
    dictionaryComplete = 0;
    framesShown = 0;
    ResetBounds();
    loaded = false;

    if (!bytes || length < 8) {
        stream.SetBytes(nullptr, 0);
        return 0;
    }
    stream.SetBytes(bytes, length);
    uint8_t signature[3];
    stream.Read(signature, 3);
    version = stream.U8();
    fileLength = stream.U32();
    if (signature[0] == 'C') {
        // FileLength only sizes the output; real writers get it wrong, so it need not match.
        size_t limit = std::min<size_t>(fileLength > 8 ? fileLength - 8 : 0, SWF_MAX_BODY);
        std::vector<uint8_t> body;
        Inflate(bytes + 8, length - 8, limit, body);
        stream.TakeBytes(std::move(body));
    }
    headerReader.Align();
    int n = static_cast<int>(headerReader.ReadUB(5, stream));
    frameXMin = headerReader.ReadSB(n, stream);
    frameXMax = headerReader.ReadSB(n, stream);
    frameYMin = headerReader.ReadSB(n, stream);
    frameYMax = headerReader.ReadSB(n, stream);
    stream.version = version;
    int8_t fraction = static_cast<int8_t>(stream.U8());
    int8_t whole = static_cast<int8_t>(stream.U8());
    frameRate = static_cast<uint16_t>(static_cast<int>(whole + fraction / 256.0));
    frameCount = stream.U16();
    firstTag = stream.GetPosition();
    loaded = true;
    return 1;
}

void CSwfParser::PlayFrame(QVX_Raster* raster, const FLASH_MATRIX* matrix,
                           const FLASH_CXFORM* cxform) {
    if (!loaded) return;
    visits = 0;
    // End rewinds to the first frame and the same call plays it: a movie loops for ever.
    auto onEnd = [this] {
        stream.SetPosition(firstTag);
        dictionaryComplete = 1;
        ResetDisplayList();
        return false;
    };
    auto onTag = [this](int code, uint32_t length) {
        switch (code) {
        case SWF_TAG_PLACEOBJECT2: {
            auto p = std::make_unique<CPlaceObject2>();
            p->ReadInScene(stream, *this);
            if (!p->discard) (void)p.release(); // the display list owns it
            break;
        }
        case SWF_TAG_REMOVEOBJECT2:
            RemoveDepth(static_cast<uint16_t>(stream.U16() - 1));
            break;
        default:
            ReadCharacterTag(code, length);
            break;
        }
    };
    if (!SWF_PlayTags(stream, tagReader, onEnd, onTag)) return;
    framesShown++;
    FrameStep(raster, matrix, cxform);
}

void CSwfParser::ReadCharacterTag(int code, uint32_t length) {
    if (dictionaryComplete) return;
    switch (code) {
    case SWF_TAG_DEFINESHAPE:
    case SWF_TAG_DEFINESHAPE2:
    case SWF_TAG_DEFINESHAPE3:
    case SWF_TAG_DEFINESHAPE4: {
        if (owner) return; // action mode draws nothing
        int type = code == SWF_TAG_DEFINESHAPE    ? 1
                   : code == SWF_TAG_DEFINESHAPE2 ? 2
                   : code == SWF_TAG_DEFINESHAPE3 ? 3
                                                  : 4;
        auto shape = std::make_unique<CFlashShape>(type, this);
        shape->ReadDefineShape(stream);
        AddCharacter(shape.release());
        break;
    }
    case SWF_TAG_DEFINEBITSLOSSLESS:
    case SWF_TAG_DEFINEBITSLOSSLESS2:
        if (!owner) ReadDefineBitsLossless(stream, length, code == SWF_TAG_DEFINEBITSLOSSLESS2);
        break;
    case SWF_TAG_DEFINESPRITE: {
        auto sprite = std::make_unique<CFlashSprite>(this);
        sprite->ReadDefineSprite(stream, length);
        AddCharacter(sprite.release());
        break;
    }
    default:
        break; // JPEG images, fonts, text, buttons, sounds, actions...: skipped
    }
}

void CSwfParser::AddCharacter(CBasicFlashShape* character) {
    characters.emplace_back(character);
    size_t index = character->id;
    if (index >= dictionary.size()) dictionary.resize(index + 5, nullptr);
    dictionary[index] = character;
}

CBasicFlashShape* CSwfParser::GetCharacter(uint16_t index) const {
    return index < dictionary.size() ? dictionary[index] : nullptr;
}

QVX_Graphics_BMPAItem* CSwfParser::GetBitmap(uint16_t id) const {
    return id < bitmaps.size() ? bitmaps[id] : nullptr;
}

void CSwfParser::ReadDefineBitsLossless(CMySFile& s, uint32_t length, bool withAlpha) {
    if (length < 7) return;
    uint16_t id = s.U16();
    if (s.U8() != 5) return; // colour-mapped and 15-bit bitmaps are not supported
    uint32_t w = s.U16();
    uint32_t h = s.U16();
    uint64_t count = static_cast<uint64_t>(w) * h;
    if (count == 0 || count > SWF_MAX_BITMAP_PIXELS) return;

    auto bmp = std::make_unique<QVX_Graphics_BMPAItem>();
    if (!bmp->CreatePixels(static_cast<int>(w), static_cast<int>(h))) return;
    size_t produced = InflateInto(s.Here(), s.Left(), bmp->pixels, count * 4);
    // Only whole pixels that came out are converted; the rest stay transparent.
    for (uint8_t* p = bmp->pixels; p + 4 <= bmp->pixels + produced; p += 4) {
        uint8_t a = p[0];
        p[0] = p[1];
        p[1] = p[2];
        p[2] = p[3];
        // A 24-bit pixel's first byte is reserved (0 by the format): those bitmaps are opaque.
        p[3] = withAlpha ? a : 255;
        // Tag 36 stores premultiplied colour; bitmap drawing takes straight colour.
        if (withAlpha && a < 255) SWF_Unpremultiply(p);
    }
    if (id >= bitmaps.size()) bitmaps.resize(size_t{id} + 5, nullptr);
    bitmaps[id] = bmp.get();
    bitmapStore.push_back(std::move(bmp));
}

void CSwfParser::ResetBounds() {
    xMin = yMin = SWF_BOUNDS_EMPTY_MIN;
    xMax = yMax = SWF_BOUNDS_EMPTY_MAX;
}

void CSwfParser::FrameStep(QVX_Raster* raster, const FLASH_MATRIX* matrix,
                           const FLASH_CXFORM* cxform) {
    if (!owner) ResetBounds();
    list.ForEachShown([&](FLASH_DISPLAYSLOT& slot) {
        CBasicFlashShape* ch = slot.character;
        CPlaceObject2* pl = slot.placement.get();
        ch->GotoFrame(slot.counter);
        if (owner) {
            ch->BindToFrame(pl, owner);
        } else {
            ch->SetParentPlacement(pl);
            ch->Draw(raster, pl, matrix, cxform);
            if (!headerBounds) {
                xMin = std::min(xMin, ch->xMin);
                yMin = std::min(yMin, ch->yMin);
                xMax = std::max(xMax, ch->xMax);
                yMax = std::max(yMax, ch->yMax);
            }
        }
        if (++slot.counter >= ch->GetFrameCount()) slot.counter = 0;
    });
    if (!owner && headerBounds) {
        xMin = FX_Shl(frameXMin / 20, 16);
        yMin = FX_Shl(frameYMin / 20, 16);
        xMax = FX_Shl(frameXMax / 20, 16);
        yMax = FX_Shl(frameYMax / 20, 16);
    }
}

void CSwfParser::DrawDisplayList(QVX_Raster* raster, const FLASH_MATRIX* matrix,
                                 const FLASH_CXFORM* cxform) {
    visits = 0;
    ForEachPlaced(list, [&](CBasicFlashShape& ch, CPlaceObject2* pl) {
        ch.Draw(raster, pl, matrix, cxform);
    });
}

void CSwfParser::DrawDisplayList9(QVX_Raster* raster, const FLASH_MATRIX* matrix,
                                  const FLASH_MATRIX* nine, const FLASH_CXFORM* cxform) {
    visits = 0;
    ForEachPlaced(list, [&](CBasicFlashShape& ch, CPlaceObject2* pl) {
        ch.Draw9(raster, pl, matrix, nine, cxform);
    });
}

void CSwfParser::ClassifyDisplayList9(const VX_RECT_INT& grid, const FLASH_MATRIX& matrix) {
    visits = 0;
    ForEachPlaced(
        list, [&](CBasicFlashShape& ch, CPlaceObject2* pl) { ch.Classify9(pl, &matrix, grid); });
}
