// Animation objects: their target records run by the engine's own action-stream interpreter,
// their records relative to a frame, animation sets exported from one frame and imported onto
// another, and the kind block of a frame record.
#include <cstring>
#include <string>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/message.h"
#include "editor/model/runtime_export.h"
#include "kestro/framemask_foredit.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "model_fixture.h"

namespace model {
namespace {

kz::Bytes Bytes(const KESTRO_MEMBUF& m) {
    return kz::Bytes(m.data, m.data + m.used);
}

// A runtime form with one child "button" at (70, 20) whose pages (keys 8 and 9) each run one
// target record written by the model; the child moves, turns, scales and fades as the engine
// makes it.
struct EngineRun {
    KESTRO_FRAME button;
    KESTRO_BFRAME own;
    kz::Bytes page8, page9;
    KESTRO_BFRAME* root = nullptr;

    static kz::Bytes Stream(QVXUI_AFRAME_EDIT* object) {
        KESTRO_MEMBUF m;
        KESTRO_AppendI32(0, &m); // nothing to create
        KESTRO_AppendI32(1, &m);
        object->WriteRuntime(&m, nullptr);
        KESTRO_AppendI32(0, &m); // no transitions
        return Bytes(m);
    }

    EngineRun(QVXUI_AFRAME_EDIT* a, QVXUI_AFRAME_EDIT* b) : page8(Stream(a)), page9(Stream(b)) {
        button.SetIdname("button");
        button.frameId = 10;
        button.MoveTo_Fixed(70 * ONE, 20 * ONE, 0);
        button.SetFrameSize(25, 15);
        kz::Form form;
        form.own = &own;
        form.init.children = {kz::Child(0, "button", &button)};
        kz::ChildTable table;
        table.name = "button";
        table.pages.resize(2);
        table.pages[0].key = 8;
        table.pages[0].raw = &page8;
        table.pages[1].key = 9;
        table.pages[1].raw = &page9;
        form.childTables = {table};
        kz::Bytes bytes = form.Build();
        root = new KESTRO_BFRAME;
        root->InitBFrame(root, nullptr, nullptr, 0);
        root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    }
    ~EngineRun() { delete root; }

    KESTRO_FRAME* Child() { return root->GetChildFrame("button"); }
    void Post(uint32_t code, int ticks) {
        auto* m = new KESTRO_MSG;
        m->code = code;
        m->info = new KESTRO_MSGINFO_FRAME(Child()->frameId);
        root->AddMsg_unity(m);
        for (int i = 0; i < ticks; i++) root->Update();
    }
};

using Anim = ModelForm;

TEST_F(Anim, TargetRecordsRunInTheEnginesInterpreterWithTheObjectsValues) {
    fromToObject->reuse = 1; // new animations would take the frame away when they end
    EngineRun run(plainObject, fromToObject);
    ASSERT_NE(run.Child(), nullptr);
    run.Post(8, 1);
    EXPECT_NE(run.root->GetAnimation("buttonai@m"), nullptr); // reused by name later
    for (int i = 0; i < 40; i++) run.root->Update();
    EXPECT_EQ(run.Child()->x, 150 * ONE);
    EXPECT_EQ(run.Child()->y, 90 * ONE);

    // From-to: only the parts that differ from the frame run; the move is unchanged.
    run.Post(9, 40);
    EXPECT_EQ(run.Child()->rotZ, 45 * ONE);
    EXPECT_EQ(run.Child()->scaleX, 2 * ONE);
    EXPECT_EQ(run.Child()->scaleY, ONE);
    EXPECT_EQ(run.Child()->cxform[0], ONE / 2);
    EXPECT_EQ(run.Child()->x, 150 * ONE);
}

TEST_F(Anim, FromToWithNothingChangedWritesOnlyFlagsTypesAndEases) {
    fromToObject->SetFrameTransForm(buttonMirror->scaleX, buttonMirror->scaleY, buttonMirror->rotZ,
                                    buttonMirror->cxform[0], buttonMirror->x, buttonMirror->y);
    fromToObject->scaleZ = 3 * ONE; // z is not compared
    KESTRO_MEMBUF m;
    fromToObject->WriteRuntime(&m, nullptr);
    // reuse, 2 names, size; 7 ints, 5 shorts; move {0, changed 0, type, ease}, rotate and scale
    // the same, alpha {5, colour 0, changed 0, type, ease}; -1.
    EXPECT_EQ(m.used, 4u + 64 + 4 + 28 + 10 + 3 * 16 + 20 + 4);

    fromToObject->skipMove = fromToObject->skipRotate = fromToObject->skipScale =
        fromToObject->skipAlpha = 1;
    KESTRO_MEMBUF skipped;
    fromToObject->WriteRuntime(&skipped, nullptr);
    EXPECT_EQ(skipped.used, 4u + 64 + 4 + 28 + 10 + 4 * 4 + 4);
    EXPECT_EQ(LE_GetU32(reinterpret_cast<uint8_t*>(skipped.data) + skipped.used - 4), 0xFFFFFFFFu);
}

// Form "f" at (100, 100), 400 x 300, with text frames "Hello" at (30, 40) and "World" at
// (200, 150), 64 x 32 each, in its INIT page; exported as the editor exports it and run by the
// engine.
struct HelloForm {
    FakeEditHost host;
    QVX_Graphics surface;
    KESTRO_BFRAME_EDIT* form = new KESTRO_BFRAME_EDIT;
    KESTRO_FRAME_EDIT *hello = nullptr, *world = nullptr;
    KESTRO_BFRAME* root = nullptr;

    HelloForm() {
        surface.CreateSurface(nullptr, 600, 500, 4, 600 * 4);
        form->InitBFrame(form, nullptr, &surface, 0);
        form->SetIdname("f");
        form->SetFrameSize(400, 300);
        form->MoveTo_Fixed(100 * ONE, 100 * ONE, 0);
        CBFRAME_EDIT_SUBFUN* init = form->AddInitSubfun();
        hello = init->AddFrame(2, 0, "Hello", 30, 40, 64, 32, 100, nullptr, 0);
        world = init->AddFrame(2, 0, "World", 200, 150, 64, 32, 100, nullptr, 0);
        hello->TextChild()->SetText(u"Hello");
        world->TextChild()->SetText(u"World");
    }
    ~HelloForm() {
        delete root;
        delete form;
    }
    // One tick of the editor's drawing.
    void Tick() { form->PrepareDraw(1, nullptr); }
    // Exported and loaded by the engine, then ticked past any object's run and drawn once.
    void Run() {
        Tick();
        KESTRO_MEMBUF m;
        Edit_WriteRuntimeForm(form, &m);
        root = new KESTRO_BFRAME;
        root->InitBFrame(root, nullptr, &surface, 0);
        root->LoadFromMem(reinterpret_cast<unsigned char*>(m.data), m.used, 0);
        for (int i = 0; i < 40; i++) root->Update();
        root->PrepareDraw(1, nullptr);
    }
};

// Where a frame stands: position, pivot, scale, angle and alpha.
struct Place {
    int64_t x, y, oriX, oriY, scaleX, scaleY, rotZ, alpha;
    bool operator==(const Place&) const = default;
};
Place PlaceOf(const KESTRO_FRAME* f) {
    return {f->x, f->y, f->oriX, f->oriY, f->scaleX, f->scaleY, f->rotZ, f->cxform[0]};
}
std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << "(" << p.x / 65536.0 << ", " << p.y / 65536.0 << ") pivot (" << p.oriX / 65536.0
              << ", " << p.oriY / 65536.0 << ") scale " << p.scaleX / 65536.0 << " x "
              << p.scaleY / 65536.0 << " angle " << p.rotZ / 65536.0 << " alpha "
              << p.alpha / 65536.0;
}

// What the designer does to an object made on its frame, and the place the frame then takes.
struct ObjectEdit {
    const char* what;
    void (*edit)(QVXUI_AFRAME_EDIT*);
    void (*expect)(Place&);
};
const ObjectEdit kObjectEdits[] = {
    {"on the frame", [](QVXUI_AFRAME_EDIT*) {}, [](Place&) {}},
    {"moved 50 right", [](QVXUI_AFRAME_EDIT* a) { a->MoveTo_Fixed(a->x + 50 * ONE, a->y, a->z); },
     [](Place& p) { p.x += 50 * ONE; }},
    {"scaled", [](QVXUI_AFRAME_EDIT* a) { a->ScaleTo_Fixed(2 * ONE, ONE / 2, ONE); },
     [](Place& p) {
         p.scaleX = 2 * ONE;
         p.scaleY = ONE / 2;
     }},
    {"turned", [](QVXUI_AFRAME_EDIT* a) { a->RotateTo_Fixed(0, 0, 30 * ONE); },
     [](Place& p) { p.rotZ = 30 * ONE; }},
    {"faded", [](QVXUI_AFRAME_EDIT* a) { a->AlphaTo_Fixed(ONE / 2); },
     [](Place& p) { p.alpha = ONE / 2; }},
};

struct Pivot {
    const char* name;
    int64_t x, y;
};
const Pivot kPivots[] = {{"pivot at the corner", 0, 0},
                         {"pivot at the centre", 32 * ONE, 16 * ONE}};

// The frame's corners on the surface, in whole pixels.
std::vector<int64_t> Corners(const KESTRO_FRAME* f) {
    std::vector<int64_t> out;
    for (const VX_POINT_FIXED& p : f->corners) {
        out.push_back(p.x >> 16);
        out.push_back(p.y >> 16);
    }
    return out;
}

TEST(AnimationObjectRun, TheEngineLeavesTheFrameWhereItsObjectStands) {
    for (const Pivot& pivot : kPivots)
        for (int fromTo = 0; fromTo < 2; fromTo++)
            for (const ObjectEdit& e : kObjectEdits) {
                const std::string at = std::string(pivot.name) + ", from-to " +
                                       std::to_string(fromTo) + ", object " + e.what;
                HelloForm f;
                f.hello->SetOri(pivot.x, pivot.y, 0);
                Place expected = PlaceOf(f.hello);
                e.expect(expected);
                // Reused by name: one-shot animations would take the frame away as they end.
                QVXUI_AFRAME_EDIT* a = f.hello->AddAnimationObject(1, "a1", 1, 1, 0, 1, 0, fromTo);
                f.Tick();
                e.edit(a);
                f.Run();
                KESTRO_FRAME* shown = f.root->GetChildFrame("Hello");
                ASSERT_NE(shown, nullptr) << at;
                EXPECT_EQ(PlaceOf(shown), expected) << at;
                // Where the editor draws the object.
                EXPECT_EQ(Corners(shown), Corners(a)) << at;
            }
}

TEST(AnimationObjectRun, AnImportedSetBringsItsFrameAsFarAsTheSource) {
    // Source and target pivots differ: the offsets are from each frame's own place.
    for (const Pivot& source : kPivots)
        for (const Pivot& target : kPivots) {
            const std::string at = std::string("source ") + source.name + ", target " + target.name;
            HelloForm f;
            f.hello->SetOri(source.x, source.y, 0);
            f.world->SetOri(target.x, target.y, 0);
            QVXUI_AFRAME_EDIT* a = f.hello->AddAnimationObject(1, "a1", 1, 1, 0, 1, 0, 0);
            f.Tick();
            a->MoveTo_Fixed(a->x + 50 * ONE, a->y - 20 * ONE, a->z);
            a->RotateTo_Fixed(0, 0, 30 * ONE);
            KESTRO_MEMBUF set;
            f.form->ExportAnimation("Hello", &set);
            KESTRO_CURSOR cur(set.data, set.used);
            ASSERT_TRUE(f.form->ImportAnimation("World", cur)) << at;
            Place expected = PlaceOf(f.world);
            expected.x += 50 * ONE;
            expected.y -= 20 * ONE;
            expected.rotZ = 30 * ONE;
            f.Run();
            KESTRO_FRAME* shown = f.root->GetChildFrame("World");
            ASSERT_NE(shown, nullptr) << at;
            EXPECT_EQ(PlaceOf(shown), expected) << at;
            EXPECT_EQ(Corners(shown), Corners(f.world->AnimationObjectAt(0))) << at;
        }
}

// The objects of the set, by name, with their offsets from the frame they belong to.
struct Placed {
    std::string name;
    int64_t dx, dy;
    bool operator==(const Placed&) const = default;
};
std::vector<Placed> Objects(KESTRO_FRAME_EDIT* f, KESTRO_FRAME_EDIT* relativeTo) {
    std::vector<Placed> out;
    for (int i = 0; i < f->AnimationObjectCount(); i++) {
        QVXUI_AFRAME_EDIT* a = f->AnimationObjectAt(i);
        out.push_back({a->idName, a->x - relativeTo->x, a->y - relativeTo->y});
    }
    return out;
}

TEST_F(Anim, AnimationSetsMoveFromOneFrameToAnother) {
    KESTRO_FRAME_EDIT* button = frames[2];
    KESTRO_FRAME_EDIT* slider = frames[3];
    QVXUI_AFRAME_EDIT* own = Edit_CreateAnimationObject(button);
    own->MoveTo_Fixed(button->x + 5 * ONE, button->y - 7 * ONE, 0);
    KESTRO_MEMBUF set;
    form->ExportAnimation("button", &set);
    ASSERT_GT(set.used, 4u);
    EXPECT_EQ(LE_GetU32(reinterpret_cast<uint8_t*>(set.data)), 2u); // INIT and the click page

    int pagesBefore = form->GetSubfunCount();
    for (int round = 0; round < 2; round++) {
        KESTRO_CURSOR cur(set.data, set.used);
        ASSERT_TRUE(form->ImportAnimation("slider", cur));
        EXPECT_EQ(cur.Left(), 0u);
        EXPECT_EQ(Objects(slider, slider),
                  (std::vector<Placed>{{"buttonai_IMA_slider", 5 * ONE, -7 * ONE}}));
        ASSERT_EQ(form->GetSubfunCount(), pagesBefore + 1) << "round " << round;
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(pagesBefore);
        EXPECT_EQ(page->eventCode, 8);
        EXPECT_STREQ(page->sourceName, "slider");
        KESTRO_FRAME_EDIT* mirror = page->FindFrame("slider");
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(mirror->control, slider->control);
        // Offsets from the page-0 frame, as they were from the button in page 0.
        EXPECT_EQ(Objects(mirror, slider),
                  (std::vector<Placed>{{"buttonai_IMA_slider", 80 * ONE, 70 * ONE},
                                       {"slide_IMA_slider", 0, 0}}));
        EXPECT_EQ(mirror->AnimationObjectAt(0)->control, slider->control);
    }

    // A set exported from the imported frame carries the names without the suffix.
    KESTRO_MEMBUF again;
    form->ExportAnimation("slider", &again);
    KESTRO_CURSOR cur(again.data, again.used);
    ASSERT_TRUE(form->ImportAnimation("edit", cur));
    EXPECT_STREQ(frames[4]->AnimationObjectAt(0)->idName, "buttonai_IMA_edit");
}

TEST_F(Anim, ImportingIntoTheCurrentPageMirrorsThere) {
    KESTRO_MEMBUF set;
    form->ExportAnimation("button", &set);
    CBFRAME_EDIT_SUBFUN* page = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "check", "");
    form->SetCurSubfun(form->GetSubfunCount() - 1);
    KESTRO_CURSOR cur(set.data, set.used);
    ASSERT_TRUE(form->ImportAnimation("check", cur));
    KESTRO_FRAME_EDIT* mirror = page->FindFrame("check");
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->AnimationObjectCount(), 2);
    EXPECT_EQ(form->GetSubfunCount(), 6); // the matching page was used
    form->Update();
    PrepareAndDraw();
}

TEST_F(Anim, RefusedSetsChangeNothing) {
    KESTRO_MEMBUF none;
    form->ExportAnimation("nope", &none);
    EXPECT_EQ(none.used, 0u);
    EXPECT_TRUE(host.Saw("INIT中无nope"));

    KESTRO_MEMBUF set;
    form->ExportAnimation("button", &set);
    int pages = form->GetSubfunCount();
    for (uint32_t cut : {0u, 4u, set.used / 2, set.used - 1}) {
        KESTRO_CURSOR cur(set.data, cut);
        EXPECT_FALSE(form->ImportAnimation("slider", cur)) << cut;
        EXPECT_EQ(form->GetSubfunCount(), pages);
        EXPECT_EQ(frames[3]->AnimationObjectCount(), 0);
    }
    KESTRO_CURSOR cur(set.data, set.used);
    EXPECT_FALSE(form->ImportAnimation("nope", cur));
}

TEST_F(Anim, ImportedNamesStayTerminatedAndUnique) {
    KESTRO_FRAME_EDIT* button = frames[2];
    button->AddAnimationObject(0, (std::string(30, 'o') + "A").c_str(), 1, 1, 0, 1, 0, 0);
    button->AddAnimationObject(0, (std::string(30, 'o') + "B").c_str(), 1, 1, 0, 1, 0, 0);
    const std::string longFrame(31, 'f');
    init->AddFrame(1, 0, longFrame.c_str(), 0, 150, 20, 20, 100, nullptr, 0);
    KESTRO_MEMBUF set;
    form->ExportAnimation("button", &set);
    KESTRO_CURSOR cur(set.data, set.used);
    ASSERT_TRUE(form->ImportAnimation(longFrame.c_str(), cur));
    KESTRO_FRAME_EDIT* target = init->FindFrame(longFrame.c_str());
    ASSERT_EQ(target->AnimationObjectCount(), 2);
    const char* a = target->AnimationObjectAt(0)->idName;
    const char* b = target->AnimationObjectAt(1)->idName;
    EXPECT_TRUE(std::memchr(a, 0, 32) && std::memchr(b, 0, 32));
    EXPECT_STRNE(a, b);
}

TEST_F(Anim, ASourceScaleOfZeroKeepsTheObjectsOwnScale) {
    KESTRO_FRAME_EDIT* button = frames[2];
    QVXUI_AFRAME_EDIT* own = button->AddAnimationObject(0, "grow", 3.0f, 2.0f, 0, 1, 0, 0);
    button->ScaleTo_Fixed(0, ONE, ONE);
    KESTRO_MEMBUF set;
    form->ExportAnimation("button", &set);
    KESTRO_CURSOR cur(set.data, set.used);
    ASSERT_TRUE(form->ImportAnimation("slider", cur));
    QVXUI_AFRAME_EDIT* copy = frames[3]->AnimationObjectAt(0);
    EXPECT_EQ(copy->scaleX, own->scaleX);
    EXPECT_EQ(copy->scaleY, 2 * ONE);
}

TEST_F(Anim, KindBlocksCarryTextAndMaskValues) {
    frames[2]->TextChild()->SetText(u"hello");
    static_cast<KESTRO_FRAMEMASK_FOREDIT*>(frames[9]->control)->maskValue = 7;
    for (int k : {2, 9}) {
        KESTRO_MEMBUF m;
        frames[k]->WriteContent(&m);
        KESTRO_FRAME_EDIT* other =
            clickPage->AddFrame(k, 0, "other", 0, 0, 10, 10, 100, nullptr, 0);
        // Bytes after the block's content are still the block's: the reader steps over them.
        kz::Bytes bytes = Bytes(m);
        kz::Put32(bytes, 4, static_cast<int32_t>(bytes.size() - 8 + 6));
        bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 9, 9});
        KESTRO_CURSOR cur(bytes.data(), bytes.size());
        ASSERT_TRUE(other->ReadContent(cur));
        EXPECT_EQ(cur.Left(), 2u);
        if (k == 2) {
            EXPECT_EQ(std::u16string(other->TextChild()->GetText()), u"hello");
        } else {
            EXPECT_EQ(static_cast<KESTRO_FRAMEMASK_FOREDIT*>(other->control)->maskValue, 7);
        }
        form->RemoveFrame(other);
    }
    // A control that is not of its kind's class: the message, and the block is passed over.
    KESTRO_MEMBUF m;
    frames[5]->WriteContent(&m);
    KESTRO_FRAME_EDIT* odd = clickPage->AddFrame(1, 0, "odd", 0, 0, 10, 10, 100, nullptr, 0);
    odd->controlKind = 5;
    KESTRO_CURSOR cur(m.data, m.used);
    EXPECT_TRUE(odd->ReadContent(cur));
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_TRUE(host.Saw("居然CHECKBOX=NULL"));
    EXPECT_FALSE(odd->ReadContent(cur)); // nothing left
}

} // namespace
} // namespace model
