// The controls example host: writes a runtime form holding one of each control (check box, two
// radio boxes, edit box, slider, list box, combo box), each with its own look (an embedded form
// with its pictures, reserved "_SYS_" parts and named transitions), loads it into its root
// through LoadFromMem, then drives it with scripted mouse and key input through the flat API.
// The codes the controls post reach the root and are printed; after each step the surface is
// written as a PNG file.
//
//   kestro_controls [OUT_DIR]     (default out/)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "example_common.h"
#include "kestro/kestro.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int64_t ONE = 65536;
constexpr int kTile = 32; // pixels of the solid pictures, scaled to their frames
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// ---- Runtime form writing: little-endian fields, one by one. ----

using Bytes = KestroBytes;
using Writer = KestroFormWriter;

// A solid colour as an RGBA PNG file in memory.
Bytes SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t bl, uint8_t a) {
    Bytes rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = bl;
        rgba[i + 3] = a;
    }
    return KestroEncodePng(rgba, w, h);
}

// A picture placed in a frame, scaled from its tile size.
struct Item {
    int index; // graphics item of the form
    int x, y;  // pixels
    double sx, sy;
};

// A frame record's fields, its items and its text record.
struct Frame : KestroFrameFields {
    std::vector<Item> items;
    bool hasText = false; // a text record in the type block
    std::u16string text;
    int textSize = 14;
    int alignH = 0, alignV = 1;
    int color[4] = {20, 20, 30, 255};
};

Bytes TextRecord(const Frame& f) {
    Writer b;
    b.I32(static_cast<int64_t>(f.text.size()));
    for (char16_t c : f.text) b.I16(c);
    b.I32(f.textSize);
    b.I16(f.alignH);
    b.I16(f.alignV);
    for (int c : f.color) b.I16(c);
    return b.b;
}

Bytes FrameRecord(const Frame& f) {
    Writer w;
    KestroFrameRecord(w, f, f.hasText ? TextRecord(f) : Bytes());
    return w.b;
}

Bytes FrameWithItems(const Frame& f) {
    Writer b;
    b.Put(FrameRecord(f));
    b.I32(static_cast<int64_t>(f.items.size()));
    for (const Item& it : f.items)
        KestroFrameItemRecord(b, {.index = it.index,
                                  .width = kTile,
                                  .height = kTile,
                                  .x = it.x,
                                  .y = it.y,
                                  .sx = it.sx,
                                  .sy = it.sy});
    return b.b;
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
        Writer w;
        KestroPngRecord(w, "tile" + std::to_string(index), kTile, kTile,
                        SolidPng(kTile, kTile, r, g, b, a));
        graphics.push_back(w.b);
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
        Writer block;
        for (const Bytes& g : graphics) block.Put(g);
        Writer b;
        b.I32(static_cast<int64_t>(graphics.size()));
        b.I32(5000);
        b.I32(static_cast<int64_t>(block.b.size()));
        b.Put(block.b);
        b.Put(FrameRecord(own));
        b.I32(0); // animations
        size_t afterAt = b.b.size();
        b.I32(0);
        b.I32(1); // record 0 only
        Bytes init = InitStream();
        b.I32(static_cast<int64_t>(init.size()));
        b.Put(init);
        b.Put(FrameWithItems(own));
        size_t restAt = b.b.size();
        b.I32(static_cast<int64_t>(fades.size()));
        for (const Fade& fade : fades) {
            Bytes s = FadeStream(fade);
            b.I32(static_cast<int64_t>(s.size()));
            b.I32(-1);
            b.I32(3); // started by name
            b.Name(fade.transition);
            b.Put(s);
        }
        int64_t after = static_cast<int64_t>(b.b.size() - restAt);
        for (int i = 0; i < 4; i++) b.b[afterAt + i] = static_cast<uint8_t>(after >> (8 * i));
        return b.b;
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
        Writer b;
        b.I32(1); // create
        b.I32(1); // pictures in a row at the start of the graphics block
        b.I32(static_cast<int64_t>(graphics.size()));
        b.I32(0);
        b.I32(static_cast<int64_t>(children.size()));
        for (size_t i = 0; i < children.size(); i++) {
            const Frame& f = children[i];
            b.I32(f.type);
            b.Name(f.name);
            bool hasForm = !embedded[i].empty();
            b.I32(hasForm ? 1 : 0);
            if (hasForm) {
                b.I32(static_cast<int64_t>(embedded[i].size()));
                b.Put(embedded[i]);
            }
            b.I32(0); // no layout
            b.Put(hasForm ? FrameRecord(f) : FrameWithItems(f));
        }
        b.I32(0); // animation targets
        b.I32(0); // transition states
        return b.b;
    }

    // No creation; one reused alpha animation of 120 ms on the child.
    static Bytes FadeStream(const Fade& fade) {
        Writer target;
        target.I32(0);                                  // to values only
        target.I32(0);                                  // wait
        target.I32(120);                                // duration
        for (int skip : {1, 1, 1, 0}) target.I32(skip); // move, scale, rotate, alpha
        for (int i = 0; i < 5; i++) target.I16(0);
        target.I32(0);
        target.I32(1);
        target.I32(2);
        target.I32(5);
        target.I64(fade.alphaPercent * ONE / 100);
        for (int i = 0; i < 3; i++) target.I64(ONE);
        for (int i = 0; i < 4; i++) target.I64(0);
        target.I32(5); // sinusoidal
        target.I32(1); // ease out
        target.I32(-1);
        Writer b;
        b.I32(0); // no creation
        b.I32(1);
        b.I32(1); // reused
        b.Name(fade.base);
        b.Name(fade.child);
        b.I32(static_cast<int64_t>(target.b.size()));
        b.Put(target.b);
        b.I32(0); // transition states
        return b.b;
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
    Host(QVX_Graphics* s, KestroBytes& p, std::string dir)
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
        if (!KestroWriteSurfacePng(path, pixels, kWidth, kHeight)) {
            std::fprintf(stderr, "kestro_controls: cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("wrote %s\n", path.c_str());
        return true;
    }

private:
    QVX_Graphics* surface;
    KestroBytes& pixels;
    std::string outDir;
};

} // namespace

int main(int argc, char** argv) {
    std::string outDir = KestroExampleStart(argc, argv);
    KestroBytes pixels;
    QVX_Graphics* surface = KestroExampleSurface(pixels, kWidth, kHeight, 0, 226, 230, 236);
    if (!surface) {
        std::fprintf(stderr, "kestro_controls: no surface\n");
        return 1;
    }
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
