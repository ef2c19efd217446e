// Writes the seed corpora of the fuzz targets, made by the library's writers and the test-side
// builder: kestro_fuzz_seeds OUT_DIR fills OUT_DIR/<target>/.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../tests/editor/files_form.h"
#include "../tests/editor/transitions_form.h"
#include "../tests/form_builder.h"
#include "core/frame_item.h"
#include "core/message.h"
#include "editor/model/app_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/model/work_file.h"

namespace fs = std::filesystem;

namespace {

// Root output directory, taken from argv[1] in main; every writer builds its paths under it, so it
// must be set before any of them runs.
fs::path g_out;

// Creates OUT_DIR/target as needed and writes the bytes to the file `name`, replacing any file
// already there. If the file cannot be opened, the seed is skipped without a message.
void Write(const char* target, const char* name, const kz::Bytes& bytes) {
    fs::path dir = g_out / target;
    fs::create_directories(dir);
    FILE* f = std::fopen((dir / name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Adds one item to the frame's sprite list. A skin item always uses slot 1, mode 1 and the skin
// name "a", which matches a graphic name in the skin seeds. An own item uses `index` as its slot.
// `index` also sets useScale9 and fixToFrame, so index 0 gives a plain item and index 1 a scale-9
// item fixed to the frame.
KESTRO_FRAME_ITEM* AddItem(KESTRO_FRAME* f, int index, bool skin) {
    auto* it = new KESTRO_FRAME_ITEM;
    it->skinSlot = skin ? 1 : index;
    it->skinMode = skin ? 1 : 0;
    if (skin) std::strcpy(it->skinName, "a");
    it->source = new GRAPHICS_EXTINFO;
    it->source->Set(0, 0, 4, 3);
    it->useScale9 = index;
    it->scale9 = VX_RECT_INT(1, 1, 2, 2);
    it->fixToFrame = static_cast<int16_t>(index);
    it->refX = it->refY = 10 * 65536;
    f->items.AddSprite(100, new KESTRO_FRAME_ITEMSP(it));
    return it;
}

// Builds an animation target aimed at the `child` of `base`. Move, rotate and scale are all
// enabled with the same from/to values, type and ease. Waits and durations are the same in every
// target, so seeds differ only in names, fromTo and reuse.
kz::Target EveryPart(const char* base, const char* child, int fromTo, int reuse) {
    kz::Target t;
    t.base = base;
    t.child = child;
    t.fromTo = fromTo;
    t.reuse = reuse;
    t.wait = 40;
    t.duration = 120;
    for (kz::Part* p : {&t.move, &t.rotate, &t.scale}) {
        p->skip = false;
        p->to[0] = 10;
        p->to[1] = 2;
        p->to[2] = 1;
        p->from[0] = 1;
        p->type = 2;
        p->ease = 1;
    }
    t.rotate.hasOrigin = true;
    // Runs after the loop, so of the three parts only scale ends up marked unchanged.
    t.scale.changed = false;
    t.alpha.skip = false;
    // The colour part is only present when the target runs in the fromTo direction.
    t.alpha.hasColour = fromTo != 0;
    t.alpha.to[0] = 32768;
    return t;
}

// A form with one of every record: graphics, own items, plain, clipping and container children
// (one with an embedded form, one bound to a layout), pages with children and animation
// targets, transitions, child tables and container entries of every kind.
kz::Bytes FullForm(bool inlineGraphics) {
    // The form's own frame is a bare container. Its one own item is added further down, once the
    // graphics exist.
    KESTRO_BFRAME own;
    own.frameFlags = 2 | 64;
    KESTRO_FRAME plain, clipper, late;
    plain.SetIdname("plain");
    plain.frameId = 1001;
    plain.mode3D = 1;
    AddItem(&plain, 0, false);
    AddItem(&plain, 1, true);
    auto* path = new KESTRO_FRAME_PATH_ID;
    path->count = 1;
    // A single-entry receiver path holding -1.
    path->ids = new int[1]{-1};
    plain.receivers.push_back(path);
    clipper.SetIdname("clipper");
    clipper.frameId = 1002;
    clipper.clipOn = 1;
    clipper.clipRect = clipper.clipRectSet = VX_RECT_INT(0, 0, 20, 10);
    clipper.alignType = 9;
    late.SetIdname("late");
    late.timedLife = 1;
    KESTRO_BFRAME panel, leaf, bound;
    panel.SetIdname("panel");
    leaf.SetIdname("leaf");
    bound.SetIdname("bound");

    kz::Form inner;
    inner.own = &panel;
    // The inner form, built here and embedded as the "panel" child below, reuses `panel` as its
    // own frame.
    inner.init.children = {kz::Child(0, "leaf", &leaf)};

    kz::Form form;
    form.own = &own;
    form.graphics = {kz::BitmapRecord("pic", 4, 3), kz::PngRecord("png", 3, 2)};
    AddItem(&own, 1, false);
    if (inlineGraphics) {
        form.init.inlineCount = 2;
    } else {
        form.init.inlineGraphics = false;
        // The placed records point at the byte offsets of the graphics, in reverse order (graphic
        // 1 first), so placement does not follow record order.
        form.init.placed = {{static_cast<int32_t>(form.GraphicOffset(1)), 0, 1},
                            {static_cast<int32_t>(form.GraphicOffset(0)), 0, 0}};
    }
    form.init.children = {kz::Child(0, "plain", &plain), kz::Child(0, "clipper", &clipper),
                          kz::Child::WithForm(1, "panel", &panel, inner.Build()),
                          kz::Child::WithLayout(1, "bound", &bound, 1, "second")};
    // These targets name "plain" and "clipper", which are children of the init stream above.
    form.init.targets = {EveryPart("in", "plain", 0, 1), EveryPart("in2", "clipper", 1, 0)};
    kz::Stream page;
    // The same `plain` frame appears again here under a different kind (5).
    page.children = {kz::Child(0, "late", &late), kz::Child(5, "plain", &plain)};
    page.targets = {EveryPart("go", "late", 1, 1), EveryPart("out", "plain", 0, 0)};
    page.transitions = {{200, "tr", "", "open"}, {100, "tr", "open", "closed"}};
    // "nobody" names no child of the form, so one child table has no matching frame. Page 9 of
    // "plain" is an empty stream.
    form.childTables = {{"plain", {{8, page}, {9, {}}}}, {"nobody", {{1, page}}}};
    // One container entry of each kind 1, 2 and 3, the kinds fuzz_form dispatches on. Kind 2
    // carries plain's frameId 1001. Kind 3 carries "open", a state reached by the page's
    // transitions.
    form.containerTable = {
        {10, 1, {}, "", page}, {8, 2, {1001}, "", page}, {0xFFFFFFFF, 3, {}, "open", page}};
    return form.Build();
}

// The smallest form: one plain child named "a". It is stored as layout "second", the layout that
// FullForm's "bound" child asks for through slot 1.
kz::Bytes SmallForm() {
    KESTRO_BFRAME own;
    KESTRO_FRAME a;
    a.SetIdname("a");
    kz::Form form;
    form.own = &own;
    form.init.children = {kz::Child(0, "a", &a)};
    return form.Build();
}

void Forms() {
    Write("fuzz_form", "full_inline.kz", FullForm(true));
    Write("fuzz_form", "full_placed.kz", FullForm(false));
    Write("fuzz_form", "small.kz", SmallForm());
}

// Seeds for fuzz_action_stream. `create` places the same frame under two names. `targets` only
// retargets and names "b", which no stream creates. `placed` reads its graphics from fixed offsets
// instead of inline.
void Streams() {
    KESTRO_FRAME c;
    c.SetIdname("c");
    AddItem(&c, 0, false);
    kz::Stream create;
    create.children = {kz::Child(0, "c", &c), kz::Child(1, "a", &c)};
    create.targets = {EveryPart("m", "a", 0, 1), EveryPart("n", "c", 1, 0)};
    create.transitions = {{100, "t", "x", "y"}};
    Write("fuzz_action_stream", "create.bin", create.Build());
    kz::Stream targets;
    targets.create = false;
    targets.targets = {EveryPart("m", "a", 1, 1), EveryPart("k", "b", 0, 0)};
    Write("fuzz_action_stream", "targets.bin", targets.Build());
    kz::Stream placed;
    placed.inlineGraphics = false;
    placed.placed = {{12, 0, 0}, {12, 0, 1}};
    placed.children = {kz::Child(9, "mask", &c)};
    Write("fuzz_action_stream", "placed.bin", placed.Build());
}

// A lone 32-bit value 7, put between well-formed records so readers meet it in the middle of a
// stream.
kz::Bytes UnknownKind() {
    kz::Bytes b;
    kz::I32(b, 7);
    return b;
}

// The graphic names "a", "b" and "knob" are the names fuzz_skin looks up after binding this skin.
void Skins() {
    Write("fuzz_skin", "skin.qvxskinex",
          kz::Skin("ui", {kz::BitmapRecord("a", 3, 2), kz::PngRecord("b", 4, 4), UnknownKind(),
                          kz::BitmapRecord("knob", 1, 1)}));
    Write("fuzz_skin", "empty.qvxskinex", kz::Skin("none", {}));
}

// fuzz_layout binds set 0 to slot 1 and applies every layout in it. Applying "first" (FullForm)
// brings in the "bound" child, which refers to "second" in that slot.
void Layouts() {
    Write("fuzz_layout", "layouts.qvxlayout",
          kz::LayoutLibrary("set", {{"first", FullForm(true)}, {"second", SmallForm()}}));
    Write("fuzz_layout", "one.qvxlayout", kz::LayoutLibrary("set", {{"only", SmallForm()}}));
}

// The records are concatenated, so fuzz_gitem reads them one after another until the data ends.
void Graphics() {
    kz::Bytes all = kz::BitmapRecord("a", 2, 2);
    kz::Append(all, kz::PngRecord("b", 3, 1));
    kz::Append(all, UnknownKind());
    kz::Append(all, kz::BitmapRecord("c", 1, 1));
    Write("fuzz_gitem", "records.bin", all);
    Write("fuzz_gitem", "png.bin", kz::PngRecord("p", 8, 8));
}

void Pngs() {
    Write("fuzz_png", "1x1.png", kz::RgbPng(1, 1));
    Write("fuzz_png", "5x3.png", kz::RgbPng(5, 3));
    Write("fuzz_png", "16x16.png", kz::RgbPng(16, 16));
}

// Writes the archive with minizip, because fuzz_zip reads it back from a file path. If zipOpen
// fails, no zip seed is written.
void Zips() {
    fs::path dir = g_out / "fuzz_zip";
    fs::create_directories(dir);
    std::string path = (dir / "entries.zip").string();
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return;
    const std::string text = "stored entry";
    const std::string repeated(300, 'r');
    struct Entry {
        const char* name;
        // A reference is safe here because `text` and `repeated` outlive the loop.
        const std::string& data;
        int method;
    };
    // "a" is stored uncompressed and matches the name fuzz_zip always asks for. The 300 repeated
    // bytes in "dir/b.bin" are deflated.
    for (const Entry& e : {Entry{"a", text, 0}, Entry{"dir/b.bin", repeated, Z_DEFLATED}}) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zf, e.name, &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                            e.method ? Z_DEFAULT_COMPRESSION : 0);
        zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

} // namespace

// Editor files written by the editor's model: work files of the small and the full sample form,
// the animation sets of their frames, a skin file and a layout-library file.
void EditorFiles() {
    // The first pass writes the small sample form and the second the full one, each with the
    // animation set of one of its frames.
    for (int full = 0; full < 2; full++) {
        edfiles::SampleForm sample;
        if (full)
            sample.Build();
        else
            sample.BuildSmall();
        KESTRO_MEMBUF work;
        Edit_SaveWorkForm(sample.form, &work);
        Write("fuzz_edit_work", full ? "sample.qvxwork" : "small.qvxwork", edfiles::Take(work));
        KESTRO_MEMBUF set;
        sample.form->ExportAnimation(full ? "plain" : "a", &set);
        Write("fuzz_edit_eani", full ? "plain.eani" : "a.eani", edfiles::Take(set));
    }
    // A work file that ends with a transition block: transitions of the form and of its child
    // form, and a page transition's duration.
    edfiles::SampleForm moving;
    moving.Build();
    KESTRO_TRANSITY_ANIM* tr = edtrans::AddTransition(moving.form, "tr");
    edtrans::AddState(tr, "s1", {{"plain", 5, 25, 10, 41, 0.5f, 30}});
    edtrans::AddState(tr, "s2", {{"plain", 0, 20, 0, 31, 1, 90}, {"late", 1, 2, 3, 4, 1, 0}});
    // The child transition is only added when subfun 2 holds a "childform" frame that is an
    // editable form.
    if (auto* child =
            dynamic_cast<KESTRO_BFRAME_EDIT*>(moving.form->GetSubfun(2)->FindFrame("childform")))
        edtrans::AddState(edtrans::AddTransition(child, "ct"), "cs", {});
    moving.form->GetSubfun(1)->transitions[1].duration = 250;
    KESTRO_MEMBUF movingWork;
    Edit_SaveWorkForm(moving.form, &movingWork);
    Write("fuzz_edit_work", "transitions.qvxwork", edfiles::Take(movingWork));
    // The same form locked whole with one frame unlocked again: a frozen block after the
    // transition block. And a frozen block alone: a frame and its animation object.
    moving.form->SetFreeze(1);
    moving.form->GetSubfun(0)->FindFrame("plain")->SetFreeze(0);
    KESTRO_MEMBUF lockedWork;
    Edit_SaveWorkForm(moving.form, &lockedWork);
    Write("fuzz_edit_work", "frozen.qvxwork", edfiles::Take(lockedWork));
    // `locked` is reused below, so the clip seed also carries the frozen "a" frame.
    edfiles::SampleForm locked;
    locked.BuildSmall();
    locked.form->GetSubfun(0)->FindFrame("a")->SetFreeze(1);
    KESTRO_MEMBUF smallLocked;
    Edit_SaveWorkForm(locked.form, &smallLocked);
    Write("fuzz_edit_work", "small-frozen.qvxwork", edfiles::Take(smallLocked));
    // Clips that are off over rectangles of their own, the form's and a frame's: a clip block
    // after the frozen block.
    locked.form->SetClip(0, 1, 2, 30, 40);
    // AddFrame returns the new frame, so its own clip is set in the same chain.
    locked.form->GetSubfun(2)
        ->AddFrame(1, 0, "cut", 0, 0, 9, 9, 100, nullptr, 0)
        ->SetClip(0, 1, 1, 3, 3);
    KESTRO_MEMBUF smallClipped;
    Edit_SaveWorkForm(locked.form, &smallClipped);
    Write("fuzz_edit_work", "small-clips.qvxwork", edfiles::Take(smallClipped));

    QVXUI_SKINMGR_EDIT skins;
    SKINEDIT* ui = skins.AddSkin("ui");
    ui->AddGraphic(edfiles::PngGraphic("png", 5, 4));
    ui->AddGraphic(edfiles::SwfGraphic("drawing"));
    ui->AddGraphic(edfiles::RawGraphic("raw", 2, 2));
    ui->AddRect("button", 0, 2, 1, 4, 0);
    ui->AddRect("swf", 0, 1, 0, 1, 1);
    ui->AddRect("raw", 0, 2, 0, 2, 2);
    skins.AddSkin("empty");
    KESTRO_MEMBUF skinFile;
    skins.SaveSkins(&skinFile);
    Write("fuzz_edit_skin", "skins.qvxskin", edfiles::Take(skinFile));

    edfiles::SampleForm small;
    small.BuildSmall();
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(small.form, &work);
    QVXUI_APP_EDIT layouts;
    QVXUI_LAYOUTMGR* lib = layouts.AddLayoutSet("lib");
    // The layout gets its own new[] copy of the saved work bytes, not work's buffer.
    auto* bytes = new uint8_t[work.used];
    std::memcpy(bytes, work.data, work.used);
    lib->AddLayout(bytes, static_cast<int>(work.used), "small");
    layouts.AddLayoutSet("empty");
    KESTRO_MEMBUF layoutFile;
    layouts.SaveLayoutSets(&layoutFile);
    Write("fuzz_edit_layout", "sets.qvxlayoutedit", edfiles::Take(layoutFile));
}

// Exits with 2 when OUT_DIR is not given. Otherwise each writer fills its own subdirectories in
// turn.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kestro_fuzz_seeds OUT_DIR\n");
        return 2;
    }
    g_out = argv[1];
    Forms();
    Streams();
    Skins();
    Layouts();
    Graphics();
    Pngs();
    Zips();
    EditorFiles();
    return 0;
}
