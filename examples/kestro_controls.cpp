// The controls example host: writes a runtime form holding one of each control (check box, two
// radio boxes, edit box, slider, list box, combo box), each with its own look (an embedded form
// with its pictures, reserved "_SYS_" parts and named transitions), loads it into its root
// through LoadFromMem, then drives it with scripted mouse and key input through the flat API.
// The codes the controls post reach the root and are printed; after each step the surface is
// written as a PNG file.
//
//   kestro_controls [OUT_DIR]     (default out/)
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kestro/kestro.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kPitch = kWidth * 4;
constexpr int64_t ONE = 65536;
constexpr int kTile = 32; // pixels of the solid pictures, scaled to their frames
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// ---- Runtime form writing: little-endian fields, one by one. ----

using Bytes = std::vector<uint8_t>;

void I16(Bytes& b, int v) {
    for (int i = 0; i < 2; i++)
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
void I32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; i++)
        b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}
void I64(Bytes& b, int64_t v) {
    for (int i = 0; i < 8; i++)
        b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}
void Name(Bytes& b, const std::string& s) {
    char field[32] = {};
    std::memcpy(field, s.data(), s.size() < 31 ? s.size() : 31);
    b.insert(b.end(), field, field + 32);
}
void Append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}

// A solid colour as an RGBA PNG file in memory.
Bytes SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t bl, uint8_t a) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    Bytes row(static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; x++) {
        row[x * 4] = r;
        row[x * 4 + 1] = g;
        row[x * 4 + 2] = bl;
        row[x * 4 + 3] = a;
    }
    for (int y = 0; y < h; y++) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Graphic record of kind 2: a PNG bitmap.
Bytes PngRecord(const std::string& name, const Bytes& png, int w, int h) {
    Bytes b;
    I32(b, 2);
    I32(b, h);
    I32(b, w);
    I32(b, w * 4);
    Name(b, name);
    I32(b, 0); // param
    I32(b, static_cast<int64_t>(png.size()));
    Append(b, png);
    I32(b, 0); // end mark
    return b;
}

// A picture placed in a frame, scaled from its tile size.
struct Item {
    int index; // graphics item of the form
    int x, y;  // pixels
    double sx, sy;
};

// What a frame record says about a frame.
struct Frame {
    int type = 0; // stored frame type; the type block belongs to it
    std::string name;
    int id = 0;
    int x = 0, y = 0, w = 32, h = 32;
    int alphaPercent = 100;
    bool clip = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    uint32_t flags = 2;
    std::vector<Item> items;
    bool hasText = false; // a text record in the type block
    std::u16string text;
    int textSize = 14;
    int alignH = 0, alignV = 1;
    int color[4] = {20, 20, 30, 255};
};

Bytes TextRecord(const Frame& f) {
    Bytes b;
    I32(b, static_cast<int64_t>(f.text.size()));
    for (char16_t c : f.text) I16(b, c);
    I32(b, f.textSize);
    I16(b, f.alignH);
    I16(b, f.alignV);
    for (int c : f.color) I16(b, c);
    return b;
}

Bytes FrameRecord(const Frame& f) {
    Bytes b;
    I32(b, f.id);
    I32(b, 1);
    I16(b, 1);
    for (int i = 0; i < 4; i++) I16(b, 0); // no bitmap effect
    for (int c : {0, 0, 0, 255}) I16(b, c);
    I32(b, 0); // drag mode
    I64(b, f.alphaPercent * ONE / 100);
    for (int i = 0; i < 3; i++) I64(b, 0); // rotation z, x, y
    for (int v : {0, f.h, 0, f.w}) I32(b, v);
    Name(b, f.name);
    I32(b, 0); // lookup lock
    I32(b, 0); // timed life
    I64(b, ONE);
    I64(b, ONE);
    I64(b, f.x * ONE);
    I64(b, f.y * ONE);
    I64(b, 0);
    I64(b, 0);
    I64(b, ONE); // scale z
    I64(b, 0);
    I64(b, 0);
    I16(b, 0); // 2D
    I16(b, 0); // mask kind
    I32(b, f.flags);
    I16(b, 0);                               // focus level
    I32(b, 1);                               // enabled
    for (int i = 0; i < 4; i++) I64(b, 0);   // colour offsets
    for (int i = 0; i < 3; i++) I64(b, ONE); // colour multipliers
    I32(b, f.clip ? 1 : 0);
    I32(b, 1); // clipped by parent
    if (f.clip)
        for (int v : {f.clipY, f.clipY + f.clipH, f.clipX, f.clipX + f.clipW}) I32(b, v);
    I32(b, 0); // align type
    I32(b, 0); // receivers
    I32(b, f.type);
    Bytes block = f.hasText ? TextRecord(f) : Bytes();
    I32(b, static_cast<int64_t>(block.size()));
    Append(b, block);
    return b;
}

Bytes ItemRecord(const Item& it) {
    Bytes b;
    I64(b, ONE); // alpha
    I64(b, 0);   // angle
    I16(b, 0);   // parent clip
    I32(b, 0);   // no nine-patch
    I16(b, 0);   // not fixed to the frame
    for (int i = 0; i < 4; i++) I64(b, 0);
    for (int i = 0; i < 3; i++) I64(b, ONE);
    I32(b, 1); // the shown part: the whole tile
    I32(b, kTile);
    I32(b, kTile);
    I32(b, 0);
    I32(b, 0); // not a clip
    I64(b, static_cast<int64_t>(it.sx * ONE));
    I64(b, static_cast<int64_t>(it.sy * ONE));
    I64(b, it.x * ONE);
    I64(b, it.y * ONE);
    I32(b, 0); // from the form's graphics
    I32(b, it.index);
    return b;
}

Bytes FrameWithItems(const Frame& f) {
    Bytes b = FrameRecord(f);
    I32(b, static_cast<int64_t>(f.items.size()));
    for (const Item& it : f.items) Append(b, ItemRecord(it));
    return b;
}

// A named transition: the child fades to an alpha.
struct Fade {
    std::string transition, base, child;
    int alphaPercent;
};

// A runtime form: its pictures, its own size, its children and its named transitions.
class Form {
public:
    Form(int w, int h) {
        own.w = w;
        own.h = h;
    }
    // A solid tile of the form's pictures; returns its index.
    int Tile(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        int index = static_cast<int>(graphics.size());
        graphics.push_back(PngRecord("tile" + std::to_string(index),
                                     SolidPng(kTile, kTile, r, g, b, a), kTile, kTile));
        return index;
    }
    // A plain frame filled with a tile.
    Frame& Plain(const std::string& name, int x, int y, int w, int h, int tile) {
        Frame& f = Child(0, name, x, y, w, h);
        if (tile >= 0) f.items.push_back({tile, 0, 0, w / double(kTile), h / double(kTile)});
        return f;
    }
    Frame& Text(const std::string& name, int x, int y, int w, int h, const std::u16string& s) {
        Frame& f = Child(2, name, x, y, w, h);
        f.hasText = true;
        f.text = s;
        f.clip = true;
        f.clipW = w;
        f.clipH = h;
        return f;
    }
    // A control or container built from a form of its own.
    Frame& Embed(int type, const std::string& name, int x, int y, int w, int h, Bytes form) {
        Frame& f = Child(type, name, x, y, w, h);
        embedded.back() = std::move(form);
        return f;
    }
    void Transition(const Fade& fade) { fades.push_back(fade); }

    Frame own;

    Bytes Build() const {
        Bytes block;
        for (const Bytes& g : graphics) Append(block, g);
        Bytes b;
        I32(b, static_cast<int64_t>(graphics.size()));
        I32(b, 5000);
        I32(b, static_cast<int64_t>(block.size()));
        Append(b, block);
        Append(b, FrameRecord(own));
        I32(b, 0); // animations
        size_t afterAt = b.size();
        I32(b, 0);
        I32(b, 1); // record 0 only
        Bytes init = InitStream();
        I32(b, static_cast<int64_t>(init.size()));
        Append(b, init);
        Append(b, FrameWithItems(own));
        size_t restAt = b.size();
        I32(b, static_cast<int64_t>(fades.size()));
        for (const Fade& fade : fades) {
            Bytes s = FadeStream(fade);
            I32(b, static_cast<int64_t>(s.size()));
            I32(b, -1);
            I32(b, 3); // started by name
            Name(b, fade.transition);
            Append(b, s);
        }
        int64_t after = static_cast<int64_t>(b.size() - restAt);
        for (int i = 0; i < 4; i++) b[afterAt + i] = static_cast<uint8_t>(after >> (8 * i));
        return b;
    }

private:
    Frame& Child(int type, const std::string& name, int x, int y, int w, int h) {
        children.emplace_back();
        embedded.emplace_back();
        Frame& f = children.back();
        f.type = type;
        f.name = name;
        f.id = static_cast<int>(children.size());
        f.x = x;
        f.y = y;
        f.w = w;
        f.h = h;
        return f;
    }

    // Creates the pictures and the children, then starts nothing.
    Bytes InitStream() const {
        Bytes b;
        I32(b, 1); // create
        I32(b, 1); // pictures in a row at the start of the graphics block
        I32(b, static_cast<int64_t>(graphics.size()));
        I32(b, 0);
        I32(b, static_cast<int64_t>(children.size()));
        for (size_t i = 0; i < children.size(); i++) {
            const Frame& f = children[i];
            I32(b, f.type);
            Name(b, f.name);
            bool hasForm = !embedded[i].empty();
            I32(b, hasForm ? 1 : 0);
            if (hasForm) {
                I32(b, static_cast<int64_t>(embedded[i].size()));
                Append(b, embedded[i]);
            }
            I32(b, 0); // no layout
            Append(b, hasForm ? FrameRecord(f) : FrameWithItems(f));
        }
        I32(b, 0); // animation targets
        I32(b, 0); // transition states
        return b;
    }

    // No creation; one reused alpha animation of 120 ms on the child.
    static Bytes FadeStream(const Fade& fade) {
        Bytes target;
        I32(target, 0);                                  // to values only
        I32(target, 0);                                  // wait
        I32(target, 120);                                // duration
        for (int skip : {1, 1, 1, 0}) I32(target, skip); // move, scale, rotate, alpha
        for (int i = 0; i < 5; i++) I16(target, 0);
        I32(target, 0);
        I32(target, 1);
        I32(target, 2);
        I32(target, 5);
        I64(target, fade.alphaPercent * ONE / 100);
        for (int i = 0; i < 3; i++) I64(target, ONE);
        for (int i = 0; i < 4; i++) I64(target, 0);
        I32(target, 5); // sinusoidal
        I32(target, 1); // ease out
        I32(target, -1);
        Bytes b;
        I32(b, 0); // no creation
        I32(b, 1);
        I32(b, 1); // reused
        Name(b, fade.base);
        Name(b, fade.child);
        I32(b, static_cast<int64_t>(target.size()));
        Append(b, target);
        I32(b, 0); // transition states
        return b;
    }

    std::vector<Bytes> graphics;
    std::vector<Frame> children;
    std::vector<Bytes> embedded;
    std::vector<Fade> fades;
};

// ---- The looks of the controls. ----

// Check and radio boxes: a box, a mark that the transitions fade in and out, a label.
Bytes BoxLook(const std::u16string& label, bool round) {
    Form f(150, 22);
    int box = f.Tile(235, 238, 245), edge = f.Tile(90, 100, 120), mark = f.Tile(40, 170, 90);
    f.Plain("_SYS_EDGE_", 2, 3, 16, 16, edge);
    f.Plain("_SYS_BOX_", 3, 4, 14, 14, box);
    f.Plain("_SYS_MARK_", round ? 7 : 6, round ? 8 : 7, round ? 6 : 8, round ? 6 : 8, mark)
        .alphaPercent = 0;
    f.Text("_SYS_TEXT_", 24, 0, 126, 22, label);
    f.Transition({"_SYS_CHECKED_1", "on", "_SYS_MARK_", 100});
    f.Transition({"_SYS_CHECKED_0", "off", "_SYS_MARK_", 0});
    return f.Build();
}

Bytes EditLook(int w) {
    Form f(w, 26);
    int edge = f.Tile(90, 100, 120), field = f.Tile(255, 255, 255);
    f.Plain("_SYS_EDGE_", 0, 0, w, 26, edge);
    f.Plain("_SYS_FIELD_", 1, 1, w - 2, 24, field);
    f.Text("_SYS_TEXT_", 2, 1, w - 4, 24, u"");
    return f.Build();
}

Bytes SliderLook(int w, int h, int thumbH) {
    Form f(w, h);
    int track = f.Tile(200, 205, 215), thumb = f.Tile(60, 110, 200);
    f.Plain("_SYS_TRACK_", w / 2 - 2, 0, 4, h, track);
    f.Plain("_SYS_BLOCK_", 1, 0, w - 2, thumbH, thumb);
    return f.Build();
}

Bytes ListLook(int w, int h) {
    Form f(w, h);
    f.own.clip = true;
    f.own.clipW = w;
    f.own.clipH = h;
    int back = f.Tile(250, 250, 252), sel = f.Tile(60, 110, 200, 110),
        hover = f.Tile(60, 110, 200, 40);
    // The background is the list's own picture: items are children at the bottom slots, under
    // every part.
    f.own.items.push_back({back, 0, 0, w / double(kTile), h / double(kTile)});
    f.Plain("_SYS_SELRECT_", 0, -30, w - 12, 20, sel);
    f.Plain("_SYS_MOUSEINRECT_", 0, -30, w - 12, 20, hover);
    f.Embed(3, "_SYS_VERTSLIDER_", w - 12, 0, 12, h, SliderLook(12, h, 24));
    return f.Build();
}

// The list waits above its container's clip while closed.
Bytes ComboLook(int w, int listH) {
    Form holder(w, 26 + listH);
    holder.own.clip = true;
    holder.own.clipY = 26;
    holder.own.clipW = w;
    holder.own.clipH = listH;
    Frame& list =
        holder.Embed(7, "_SYS_LISTBOX_", 0, 26 - listH - 10, w, listH, ListLook(w, listH));
    list.clip = true;
    list.clipW = w;
    list.clipH = listH;
    Bytes holderForm = holder.Build();

    Form f(w, 26);
    int button = f.Tile(60, 110, 200), line = f.Tile(60, 110, 200);
    f.Embed(4, "_SYS_TEXT_", 0, 0, w - 26, 26, EditLook(w - 26));
    f.Plain("_SYS_LBUTTON_", w - 26, 0, 26, 26, button);
    f.Plain("_SYS_LINE_", 0, 25, w, 1, line);
    Frame& h = f.Embed(1, "_SYS_LISTBOX_", 0, 0, w, 26 + listH, holderForm);
    h.clip = true;
    h.clipY = 26;
    h.clipW = w;
    h.clipH = listH;
    return f.Build();
}

// The page: a title and one of each control.
Bytes PageForm() {
    Form page(kWidth, kHeight);
    page.Text("title", 16, 8, 300, 26, u"KESTRO controls").textSize = 18;
    page.Embed(5, "check", 16, 44, 150, 22, BoxLook(u"Check me", false));
    page.Embed(6, "radioA", 16, 74, 150, 22, BoxLook(u"Radio A", true));
    page.Embed(6, "radioB", 16, 100, 150, 22, BoxLook(u"Radio B", true));
    page.Embed(4, "edit", 16, 136, 200, 26, EditLook(200));
    page.Embed(3, "slider", 240, 44, 20, 200, SliderLook(20, 200, 28));
    Frame& list = page.Embed(7, "list", 280, 44, 180, 120, ListLook(180, 120));
    list.clip = true;
    list.clipW = 180;
    list.clipH = 120;
    page.Embed(8, "combo", 16, 180, 200, 26, ComboLook(200, 100));
    return page.Build();
}

// ---- The host. ----

// The surface is B, G, R, A; PNG rows are R, G, B, A.
bool WritePng(const std::string& path, const std::vector<unsigned char>& pixels) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(kWidth * 4);
    for (int y = 0; y < kHeight; y++) {
        const unsigned char* src = &pixels[static_cast<size_t>(y) * kPitch];
        for (int x = 0; x < kWidth; x++) {
            row[x * 4 + 0] = src[x * 4 + 2];
            row[x * 4 + 1] = src[x * 4 + 1];
            row[x * 4 + 2] = src[x * 4 + 0];
            row[x * 4 + 3] = src[x * 4 + 3];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Prints the codes the controls post to the page, at the tick after they were posted.
class PageRoot : public KESTRO_BFRAME {
public:
    void UserAction(KESTRO_MSGINFO* info, int, int, uint32_t code) override {
        if (code < 100) return;
        KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
        std::string what = sender ? sender->idName : "?";
        KESTRO_VARIANT value;
        if (sender) sender->GetFrameValue(&value);
        if (value.data && value.type == 0)
            what += " = " + std::to_string(*static_cast<int32_t*>(value.data));
        if (value.data && value.type == 3) {
            // The texts here are ASCII.
            std::string text;
            for (const char16_t* c = static_cast<char16_t*>(value.data); *c; c++)
                text += *c < 128 ? static_cast<char>(*c) : '?';
            what += " = \"" + text + "\"";
        }
        value.Clear();
        std::printf("  %u from %s\n", code, what.c_str());
    }
};

class Host {
public:
    Host(QVX_Graphics* s, std::vector<unsigned char>& p, std::string dir)
        : surface(s), pixels(p), outDir(std::move(dir)) {}

    void Ticks(int n) {
        for (int i = 0; i < n; i++) KESTRO_HLG_Draw(surface);
    }
    void Click(int x, int y) {
        KESTRO_HL_ONMouseMove(surface, x, y);
        KESTRO_HL_ONLButtonDown(surface, x, y);
        KESTRO_HL_ONLButtonUp(surface, x, y);
    }
    void Drag(int x0, int y0, int x1, int y1, int steps) {
        KESTRO_HL_ONMouseMove(surface, x0, y0);
        KESTRO_HL_ONLButtonDown(surface, x0, y0);
        for (int i = 1; i <= steps; i++) {
            KESTRO_HL_ONMouseMove(surface, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
            Ticks(1);
        }
        KESTRO_HL_ONLButtonUp(surface, x1, y1);
    }
    bool Shot(const char* name) {
        std::string path = (std::filesystem::path(outDir) / name).string();
        if (!WritePng(path, pixels)) {
            std::fprintf(stderr, "kestro_controls: cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("wrote %s\n", path.c_str());
        return true;
    }

private:
    QVX_Graphics* surface;
    std::vector<unsigned char>& pixels;
    std::string outDir;
};

} // namespace

int main(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : "out";
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);

    KESTRO_Set3DLookat(860, 437, -800);
    KESTRO_Init();
    std::vector<unsigned char> pixels(static_cast<size_t>(kHeight) * kPitch);
    QVX_Graphics* surface = KESTRO_CreateGraphics(pixels.data(), kWidth, kHeight, 4, kPitch, 0);
    if (!surface) {
        std::fprintf(stderr, "kestro_controls: no surface\n");
        return 1;
    }
    KESTRO_HLG_SetClearColor(surface, 226, 230, 236, 255);
    KESTRO_SetDefaultTextName(kFont);

    auto* root = new PageRoot;
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(kWidth, kHeight);
    Bytes form = PageForm();
    root->LoadFromMem(form.data(), static_cast<uint32_t>(form.size()), 0);
    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, surface);

    // What the host adds to the loaded controls: a radio group, a numeric filter, items.
    auto* radioA = dynamic_cast<KESTRO_RadioBox*>(root->GetChildFrame("radioA"));
    auto* radioB = dynamic_cast<KESTRO_RadioBox*>(root->GetChildFrame("radioB"));
    auto* edit = dynamic_cast<KESTRO_EditBox*>(root->GetChildFrame("edit"));
    auto* list = dynamic_cast<KESTRO_ListBox*>(root->GetChildFrame("list"));
    auto* combo = dynamic_cast<KESTRO_ComboBox*>(root->GetChildFrame("combo"));
    if (!radioA || !radioB || !edit || !list || !combo) {
        std::fprintf(stderr, "kestro_controls: the form did not build its controls\n");
        return 1;
    }
    radioA->SetRelativeRadio(radioB);
    edit->SetTextFilter(KESTRO_FILTER_NUMERIC, 8);
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta",  "Echo", "Foxtrot",
                           "Golf",  "Hotel", "India",   "Juliet", "Kilo"};
    list->SetFontInfo(kFont, 1, 14, KESTRO_COLOR(20, 20, 30, 255));
    for (const char* n : names) {
        std::u16string s(n, n + std::strlen(n));
        list->AddItem(s.c_str(), nullptr);
    }
    combo->SetFontInfo(kFont, 1, 14, KESTRO_COLOR(20, 20, 30, 255));
    for (const char* n : {"Red", "Green", "Blue"}) combo->AddString(n);

    Host host(surface, pixels, outDir);
    bool ok = true;
    std::printf("loaded\n");
    host.Ticks(2);
    ok = ok && host.Shot("controls_01_loaded.png");

    std::printf("check box and radio boxes\n");
    host.Click(24, 55);
    host.Click(24, 85);
    host.Ticks(1);
    host.Click(24, 111);
    host.Ticks(6);
    auto* check = dynamic_cast<KESTRO_CheckBox*>(root->GetChildFrame("check"));
    std::printf("  check %d, radio A %d, radio B %d\n", check ? check->GetCheck() : -1,
                radioA->GetCheck(), radioB->GetCheck());
    ok = ok && host.Shot("controls_02_boxes.png");

    std::printf("edit box: \"12.5\", a refused \"x\", backspace\n");
    host.Click(100, 149);
    for (const char16_t* s : {u"1", u"2", u".", u"5", u"x"}) KESTRO_HL_SendIMEStr(root, s);
    KESTRO_HL_SendKeyboardinput(root, KESTRO_VK_BACK);
    host.Ticks(3);
    ok = ok && host.Shot("controls_03_edit.png");

    std::printf("slider dragged down\n");
    host.Drag(250, 58, 250, 190, 6);
    host.Ticks(2);
    ok = ok && host.Shot("controls_04_slider.png");

    std::printf("list scrolled by the wheel, an item clicked\n");
    KESTRO_HL_ONMouseWheel(surface, 0, -120, 350, 100);
    KESTRO_HL_ONMouseWheel(surface, 0, -120, 350, 100);
    host.Ticks(1);
    host.Click(330, 100);
    host.Ticks(4);
    ok = ok && host.Shot("controls_05_list.png");

    std::printf("combo box opened\n");
    host.Click(203, 193);
    host.Ticks(14);
    ok = ok && host.Shot("controls_06_combo_open.png");
    std::printf("combo box choice\n");
    KESTRO_FRAME* green = combo->GetItem(1);
    host.Click(100, 180 + 26 + static_cast<int>((green->y + green->frameRect.bottom / 2) >> 16));
    host.Ticks(12);
    ok = ok && host.Shot("controls_07_combo_chosen.png");

    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(surface);
    KESTRO_Release();
    return ok ? 0 : 1;
}
