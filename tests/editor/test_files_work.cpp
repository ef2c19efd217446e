// Work files: what a save writes, a load gives back the same form, and a second save the same
// bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "controls/frame_textinfo.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"
#include "fake_host.h"
#include "files_form.h"
#include "kestro/ttext.h"
#include "transitions_form.h"

namespace {

using edfiles::Bytes;
using edfiles::Take;

Bytes SaveWork(KESTRO_BFRAME_EDIT* form) {
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(form, &buf);
    return Take(buf);
}

// The child form of the whole fixture (SampleForm::Build), on its page 2.
KESTRO_BFRAME_EDIT* ChildForm(KESTRO_BFRAME_EDIT* form) {
    return dynamic_cast<KESTRO_BFRAME_EDIT*>(form->GetSubfun(2)->FindFrame("childform"));
}

// A transition whose state moves "plain" of the whole fixture: the form writes a transition
// block.
void AddPlainTransition(KESTRO_BFRAME_EDIT* form) {
    edtrans::AddState(edtrans::AddTransition(form, "tr"), "s1",
                      {{"plain", 5, 25, 10, 41, 0.5f, 30}});
}

std::string Name(const char* field) {
    return std::string(field, strnlen(field, 32));
}

struct WorkFiles : testing::Test {
    FakeEditHost host;
    edfiles::SampleForm sample;
    KESTRO_BFRAME_EDIT* loaded = nullptr;

    void SetUp() override { sample.Build(); }
    void TearDown() override { delete loaded; }

    KESTRO_BFRAME_EDIT* Load(const Bytes& bytes) {
        return Edit_LoadWorkForm(bytes.data(), bytes.size(), nullptr, &sample.surface);
    }
};

TEST_F(WorkFiles, SaveLoadSaveGivesTheSameBytes) {
    Bytes first = SaveWork(sample.form);
    loaded = Load(first);
    ASSERT_NE(loaded, nullptr);
    Bytes second = SaveWork(loaded);
    EXPECT_EQ(first, second);
    KESTRO_BFRAME_EDIT* again = Load(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SaveWork(again), second);
    delete again;
}

TEST_F(WorkFiles, AFormWithOnePageAndNoFramesHasTheBareLayout) {
    KESTRO_BFRAME_EDIT* bare = sample.NewForm("bare");
    Bytes bytes = SaveWork(bare);
    KESTRO_MEMBUF formRecord;
    bare->KESTRO_FRAME_EDIT::SaveWork(&formRecord, bare);
    KESTRO_MEMBUF pageRecord;
    bare->GetSubfun(0)->SaveWork(&pageRecord, bare);
    Bytes expected;
    kz::I32(expected, 0); // no graphics
    kz::Append(expected, Take(formRecord));
    kz::I32(expected, 0); // current page
    kz::I32(expected, 1);
    kz::Append(expected, Take(pageRecord));
    EXPECT_EQ(bytes, expected);
    // The page ends with C = 0, an empty source name and T = 0.
    Bytes tail(pageRecord.data + pageRecord.used - 44, pageRecord.data + pageRecord.used);
    EXPECT_EQ(tail, Bytes(44, 0));
    delete bare;
}

// Every page and frame of two forms, side by side.
void ExpectSameTree(KESTRO_BFRAME_EDIT* a, KESTRO_BFRAME_EDIT* b) {
    ASSERT_EQ(a->GetSubfunCount(), b->GetSubfunCount());
    EXPECT_EQ(a->curPage, b->curPage);
    EXPECT_EQ(a->frameId, b->frameId);
    for (int p = 0; p < a->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* pa = a->GetSubfun(p);
        CBFRAME_EDIT_SUBFUN* pb = b->GetSubfun(p);
        SCOPED_TRACE("page " + std::to_string(p));
        EXPECT_EQ(Name(pa->idName), Name(pb->idName));
        EXPECT_EQ(pa->frameId, pb->frameId);
        EXPECT_EQ(pa->eventCode, pb->eventCode);
        EXPECT_EQ(pa->sourceKind, pb->sourceKind);
        EXPECT_EQ(pa->path, pb->path);
        EXPECT_EQ(Name(pa->sourceName), Name(pb->sourceName));
        ASSERT_EQ(pa->transitions.size(), pb->transitions.size());
        for (size_t t = 0; t < pa->transitions.size(); t++) {
            EXPECT_EQ(Name(pa->transitions[t].name), Name(pb->transitions[t].name));
            EXPECT_EQ(pa->transitions[t].hasFrom, pb->transitions[t].hasFrom);
            EXPECT_EQ(Name(pa->transitions[t].toState), Name(pb->transitions[t].toState));
            EXPECT_EQ(pb->transitions[t].duration, 0);
        }
        ASSERT_EQ(pa->children.used, pb->children.used);
        for (int c = 0; c < pa->children.used; c++) {
            KESTRO_FRAME_EDIT* fa = Edit_FrameAt(pa, c);
            KESTRO_FRAME_EDIT* fb = Edit_FrameAt(pb, c);
            ASSERT_TRUE(fa && fb);
            SCOPED_TRACE(Name(fa->idName));
            EXPECT_EQ(Name(fa->idName), Name(fb->idName));
            EXPECT_EQ(fa->frameId, fb->frameId);
            EXPECT_EQ(fa->frameType, fb->frameType);
            // A mirror's record holds no kind: it comes back from its source.
            EXPECT_EQ(fa->controlKind, fb->controlKind);
            EXPECT_EQ(fa->ownFlag, fb->ownFlag);
            EXPECT_EQ(fa->mirror, fb->mirror);
            EXPECT_EQ(fa->x, fb->x);
            EXPECT_EQ(fa->rotZ, fb->rotZ);
            EXPECT_EQ(fa->AnimationObjectCount(), fb->AnimationObjectCount());
            EXPECT_EQ(fb->control != nullptr, fa->control != nullptr);
            if (auto* ca = dynamic_cast<KESTRO_BFRAME_EDIT*>(fa))
                ExpectSameTree(ca, dynamic_cast<KESTRO_BFRAME_EDIT*>(fb));
        }
    }
}

TEST_F(WorkFiles, LoadedFormHasTheSameTree) {
    loaded = Load(SaveWork(sample.form));
    ASSERT_NE(loaded, nullptr);
    ExpectSameTree(sample.form, loaded);

    CBFRAME_EDIT_SUBFUN* click = loaded->GetSubfun(1);
    CBFRAME_EDIT_SUBFUN* named = loaded->GetSubfun(4);
    EXPECT_EQ(loaded->GetSubfun(3)->path, (std::vector<int32_t>{12, 34, 56}));
    EXPECT_EQ(Name(named->sourceName), "sender");
    // Mirrors share their source's control, also when the source lies on a later page.
    ASSERT_NE(named->FindFrame("late"), nullptr);
    EXPECT_EQ(click->FindFrame("late")->control, named->FindFrame("late")->control);
    EXPECT_EQ(click->FindFrame("plain")->control,
              loaded->GetSubfun(0)->FindFrame("plain")->control);
    EXPECT_NE(click->FindFrame("late")->control, nullptr);

    // A frame added after loading takes an ID above every loaded frame and page.
    uint32_t highest = loaded->frameId;
    for (int p = 0; p < loaded->GetSubfunCount(); p++) {
        highest = std::max(highest, loaded->GetSubfun(p)->frameId);
        for (int c = 0; c < loaded->GetSubfun(p)->children.used; c++)
            highest = std::max(highest, Edit_FrameAt(loaded->GetSubfun(p), c)->frameId);
    }
    KESTRO_FRAME_EDIT* added =
        loaded->GetSubfun(0)->AddFrame(1, 0, "brandnew", 0, 0, 4, 4, 100, nullptr, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_GT(added->frameId, highest);
}

// A page is named after its event; reading it must not teach the form that name as a frame's:
// a frame of that name keeps its own ID (and its mirrors take that one), and a frame named like
// a page later takes an ID of its own, not the page's.
TEST_F(WorkFiles, PageNamesStayOutOfTheFormsNameMap) {
    CBFRAME_EDIT_SUBFUN* init = sample.form->GetSubfun(0);
    const std::string clickName = Name(sample.form->GetSubfun(1)->idName);
    const std::string ownName = Name(sample.form->GetSubfun(2)->idName);
    ASSERT_EQ(clickName, "LCLICK");
    ASSERT_NE(init->AddFrame(1, 0, clickName.c_str(), 0, 0, 4, 4, 100, nullptr, 0), nullptr);
    loaded = Load(SaveWork(sample.form));
    ASSERT_NE(loaded, nullptr);

    KESTRO_FRAME_EDIT* named = loaded->GetSubfun(0)->FindFrame(clickName.c_str());
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named->frameId, loaded->GetSubfun(1)->frameId);
    EXPECT_EQ(loaded->GetFrameIDByName(clickName.c_str()), named->frameId);
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorInto(loaded, 3, named);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->frameId, named->frameId);

    KESTRO_FRAME_EDIT* likePage =
        loaded->GetSubfun(0)->AddFrame(1, 0, ownName.c_str(), 0, 0, 4, 4, 100, nullptr, 0);
    ASSERT_NE(likePage, nullptr);
    for (int p = 0; p < loaded->GetSubfunCount(); p++)
        EXPECT_NE(likePage->frameId, loaded->GetSubfun(p)->frameId) << p;
}

// A mirror of a text frame, reopened, still works as a text frame: it reaches the text child,
// a resize takes the text along, and a copy of it is a text frame with the text.
TEST_F(WorkFiles, AReopenedMirrorOfATextFrameIsATextFrame) {
    sample.form->SetCurSubfun(0);
    KESTRO_FRAME_EDIT* label = sample.form->GetSubfun(0)->FindFrame("label");
    ASSERT_NE(Edit_MirrorFrameToSubfun(sample.form, 2, label), nullptr);
    loaded = Load(SaveWork(sample.form));
    ASSERT_NE(loaded, nullptr);
    KESTRO_FRAME_EDIT* source = loaded->GetSubfun(0)->FindFrame("label");
    KESTRO_FRAME_EDIT* mirror = loaded->GetSubfun(2)->FindFrame("label");
    ASSERT_TRUE(source && mirror);
    ASSERT_EQ(mirror->control, source->control);
    EXPECT_EQ(mirror->controlKind, KESTRO_FRAMETYPE_TEXT);
    KESTRO_TTEXT* text = mirror->TextChild();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text, source->TextChild());

    mirror->SetFrameSize_fixed(int64_t{70} << 16, int64_t{25} << 16);
    EXPECT_EQ(text->frameRect.right, int64_t{70} << 16);
    EXPECT_EQ(text->frameRect.bottom, int64_t{25} << 16);

    loaded->SetCurSubfun(2);
    KESTRO_FRAME_EDIT* copy = Edit_CopyFrame(mirror);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->controlKind, KESTRO_FRAMETYPE_TEXT);
    ASSERT_NE(copy->TextChild(), nullptr);
    EXPECT_EQ(std::u16string(copy->TextChild()->GetText()), u"hello");
}

TEST_F(WorkFiles, ContentOfFramesComesBack) {
    loaded = Load(SaveWork(sample.form));
    ASSERT_NE(loaded, nullptr);
    CBFRAME_EDIT_SUBFUN* init = loaded->GetSubfun(0);

    // Graphics: the list in order, frame items pointing into it, the SWF grid as given.
    ASSERT_EQ(loaded->graphicsItems.used, 4);
    auto wrapper = [&](int i) {
        auto* sp = static_cast<QVX_Graphics_ItemSP*>(loaded->graphicsItems.GetSprite(i));
        return sp ? dynamic_cast<QVX_GITEM_EDIT*>(sp->item) : nullptr;
    };
    KESTRO_FRAME_EDIT* plain = init->FindFrame("plain");
    ASSERT_NE(plain->control, nullptr);
    ASSERT_EQ(plain->control->items.used, 2);
    EXPECT_EQ(plain->control->GetFrameItemByIndex(0)->item, wrapper(0));
    EXPECT_EQ(plain->control->GetFrameItemByIndex(1)->item, wrapper(2));
    auto* swf = dynamic_cast<QVX_Graphics_SwfItem*>(wrapper(2)->wrapped);
    ASSERT_NE(swf, nullptr);
    EXPECT_EQ(swf->hasScale9, 1);
    EXPECT_EQ(swf->gridLeft, 3);
    EXPECT_EQ(swf->gridTop, 2);
    EXPECT_EQ(swf->gridRight, 17);
    EXPECT_EQ(swf->gridBottom, 8);
    ASSERT_EQ(loaded->items.used, 1);
    EXPECT_EQ(loaded->GetFrameItemByIndex(0)->item, wrapper(1));

    // The control's clip, not the frame's.
    EXPECT_EQ(plain->clipOn, 0);
    EXPECT_EQ(plain->control->clipOn, 1);

    KESTRO_FRAME_ITEM* skin = init->FindFrame("skinned")->control->GetFrameItemByIndex(0);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->skinMode, 1);
    EXPECT_EQ(skin->skinSlot, 2);
    EXPECT_STREQ(skin->skinName, "rect");

    KESTRO_FRAME_EDIT* laid = init->FindFrame("laid");
    EXPECT_EQ(laid->layoutFlag, 1);
    EXPECT_EQ(laid->layoutSlot, 3);
    EXPECT_STREQ(laid->layoutName, "layoutA");

    // Embedded content is kept byte for byte and rebuilds the control.
    KESTRO_FRAME_EDIT* held = init->FindFrame("held");
    Bytes body = edfiles::BodyOfSmallForm(&sample.surface);
    ASSERT_EQ(held->embedded, 1);
    EXPECT_EQ(Bytes(held->embeddedBytes.get(), held->embeddedBytes.get() + held->embeddedSize),
              body);
    ASSERT_NE(held->control, nullptr);
    EXPECT_NE(held->control->GetChildFrame("inner"), nullptr);

    KESTRO_TTEXT* text = init->FindFrame("label")->TextChild();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text->GetText()), u"hello");
}

TEST_F(WorkFiles, AQvxFileIsKeptVerbatimAndFilesAreSavedWhole) {
    std::string dir = testing::TempDir();
    std::string qvx = dir + "/kestro_files_embedded.qvx";
    Bytes body = edfiles::BodyOfSmallForm(&sample.surface);
    ASSERT_TRUE(Edit_WriteFileSafely(qvx.c_str(), body.data(), body.size()));
    // Read as the frame dialog reads its chosen file, and handed to the frame as it hands it.
    Bytes read;
    ASSERT_TRUE(Edit_ReadWholeFile(qvx.c_str(), read));
    auto bytes = std::make_unique<uint8_t[]>(read.size());
    std::memcpy(bytes.get(), read.data(), read.size());
    KESTRO_FRAME_EDIT* f = sample.form->GetSubfun(0)->FindFrame("plain");
    f->SetEmbeddedContent(1, std::move(bytes), static_cast<uint32_t>(read.size()));

    std::string work = dir + "/kestro_files.qvxwork";
    ASSERT_TRUE(Edit_SaveWorkFile(sample.form, work.c_str()));
    std::vector<uint8_t> saved;
    ASSERT_TRUE(Edit_ReadWholeFile(work.c_str(), saved));
    EXPECT_EQ(saved, SaveWork(sample.form));
    loaded = Load(saved);
    ASSERT_NE(loaded, nullptr);
    KESTRO_FRAME_EDIT* back = loaded->GetSubfun(0)->FindFrame("plain");
    EXPECT_EQ(Bytes(back->embeddedBytes.get(), back->embeddedBytes.get() + back->embeddedSize),
              body);
    EXPECT_FALSE(Edit_ReadWholeFile((dir + "/missing.qvx").c_str(), read));
    std::remove(qvx.c_str());
    std::remove(work.c_str());
}

// A resized frame's text part has the frame's size and clips to it after a save and a load, and
// stays in step with the next resize: its text is drawn where the frame is.
TEST_F(WorkFiles, AResizedFramesTextPartKeepsItsSizeAndClip) {
    edfiles::AddResizedTextFrames(sample.form->GetSubfun(0));
    loaded = Load(SaveWork(sample.form));
    ASSERT_NE(loaded, nullptr);
    for (const edfiles::TextPartFrame& t : edfiles::kTextPartFrames) {
        SCOPED_TRACE(t.name);
        KESTRO_FRAME_EDIT* f = loaded->GetSubfun(0)->FindFrame(t.name);
        ASSERT_NE(f, nullptr);
        KESTRO_TTEXT* text = Edit_ControlText(f->control, f->controlKind);
        EXPECT_EQ(edfiles::TextPartShape(text), "150 x 24 clip 0,0,150,24");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text->GetText()), u"cbtext");
        f->SetFrameSize(90, 40);
        EXPECT_EQ(edfiles::TextPartShape(text), "90 x 40 clip 0,0,90,40");
    }
}

TEST_F(WorkFiles, AnEmptyGraphicsEntryIsLeftOutAndTheFileStillReads) {
    // A first slot whose sprite holds no graphic: reported, not written, not counted, and the
    // frame items still find their graphics.
    sample.form->graphicsItems.InsertSprite(0, 100, new QVX_Graphics_ItemSP(nullptr));
    Bytes bytes = SaveWork(sample.form);
    EXPECT_TRUE(host.Saw("gsp == NULL"));
    EXPECT_EQ(static_cast<int32_t>(LE_GetU32(bytes.data())), 4);
    loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->graphicsItems.used, 4);
    KESTRO_BFRAME* plain = loaded->GetSubfun(0)->FindFrame("plain")->control;
    ASSERT_NE(plain->GetFrameItemByIndex(1)->item, nullptr);
    EXPECT_STREQ(plain->GetFrameItemByIndex(0)->item->name, "png");
    EXPECT_STREQ(plain->GetFrameItemByIndex(1)->item->name, "swf");
}

// The form's transitions with their states and parts, a child form's, and the durations of the
// pages' transitions come back after a save and a load. They follow the bytes that the form
// without them writes: a file written before they were kept reads and writes back byte for byte.
TEST_F(WorkFiles, TransitionsStatesAndDurationsComeBack) {
    Bytes present;
    ASSERT_TRUE(Edit_ReadWholeFile(KESTRO_TEST_DATA "/work/sample.qvxwork", present));
    loaded = Load(present);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SaveWork(loaded), present);
    EXPECT_TRUE(Edit_FormTransitions(loaded).empty());

    using edtrans::AddPageTransition;
    using edtrans::AddState;
    using edtrans::AddTransition;
    struct Case {
        const char* what;
        void (*add)(KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT* child);
    };
    const Case cases[] = {
        {"the form's, two states and one without any",
         [](KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT*) {
             KESTRO_TRANSITY_ANIM* t = AddTransition(form, "tr");
             AddState(t, "s1",
                      {{"plain", 5, 25, 10, 41, 0.5f, 30}, {"late", -3, 6, 7, 16, 1, -90}});
             AddState(t, "s2", {{"plain", 0, 20, 0, 31, 0.25f, 360}});
             AddState(t, "s1", {});
             AddTransition(form, "");
         }},
        {"a child form's only",
         [](KESTRO_BFRAME_EDIT*, KESTRO_BFRAME_EDIT* child) {
             AddState(AddTransition(child, "ct"), "cs", {{"inchild", 1, 6, 2, 7, 0.75f, 15}});
         }},
        {"page durations only",
         [](KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT* child) {
             form->GetSubfun(1)->transitions[1].duration = 250;
             child->GetSubfun(0)->transitions[0].duration = 40;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edfiles::SampleForm built;
        built.Build();
        KESTRO_BFRAME_EDIT* form = built.form;
        KESTRO_BFRAME_EDIT* child =
            dynamic_cast<KESTRO_BFRAME_EDIT*>(form->GetSubfun(2)->FindFrame("childform"));
        ASSERT_NE(child, nullptr);
        AddPageTransition(child->GetSubfun(0), "ct", "cs", 0);
        const Bytes body = SaveWork(form);
        c.add(form, child);
        const Bytes whole = SaveWork(form);
        ASSERT_GT(whole.size(), body.size());
        EXPECT_TRUE(std::equal(body.begin(), body.end(), whole.begin()));

        KESTRO_BFRAME_EDIT* back = Load(whole);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(edtrans::Describe(back), edtrans::Describe(form));
        EXPECT_EQ(SaveWork(back), whole);
        delete back;
    }
}

} // namespace

// Frozen forms, frames and animation objects come back frozen, and nothing else does: the flags
// are set as saved, not spread from a form to what it holds. They follow the bytes that the form
// writes without them (after the transition block when there is one), and a form with nothing
// frozen writes the bytes it wrote before the flags were kept.
TEST_F(WorkFiles, FrozenFlagsComeBackAsTheyWereSaved) {
    Bytes before;
    ASSERT_TRUE(Edit_ReadWholeFile(KESTRO_TEST_DATA "/work/sample.qvxwork", before));
    EXPECT_EQ(SaveWork(sample.form), before);

    struct Case {
        const char* what;
        bool transitions;
        void (*freeze)(KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT* child);
    };
    const Case cases[] = {
        {"the form whole, one frame unfrozen again", false,
         [](KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT*) {
             form->SetFreeze(1);
             form->GetSubfun(0)->FindFrame("plain")->SetFreeze(0);
         }},
        {"a child form whole and a mirror's animation object alone", false,
         [](KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT* child) {
             child->SetFreeze(1);
             form->GetSubfun(1)->FindFrame("plain")->AnimationObjectAt(0)->SetFreeze(1);
         }},
        {"a frame of a child form and the last page's frame, after transitions", true,
         [](KESTRO_BFRAME_EDIT* form, KESTRO_BFRAME_EDIT* child) {
             child->GetSubfun(0)->FindFrame("inchild")->SetFreeze(1);
             form->GetSubfun(4)->FindFrame("late")->SetFreeze(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edfiles::SampleForm built;
        built.Build();
        KESTRO_BFRAME_EDIT* form = built.form;
        KESTRO_BFRAME_EDIT* child = ChildForm(form);
        ASSERT_NE(child, nullptr);
        if (c.transitions) AddPlainTransition(form);
        const Bytes unfrozen = SaveWork(form);
        c.freeze(form, child);
        const std::string frozen = edfiles::Frozen(form);
        const Bytes whole = SaveWork(form);
        ASSERT_GT(whole.size(), unfrozen.size());
        EXPECT_TRUE(std::equal(unfrozen.begin(), unfrozen.end(), whole.begin()));

        KESTRO_BFRAME_EDIT* back = Load(whole);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(edfiles::Frozen(back), frozen);
        EXPECT_EQ(edtrans::Describe(back), edtrans::Describe(form));
        EXPECT_EQ(SaveWork(back), whole);
        delete back;
    }
}

// Clips that are off over a rectangle of their own, of a form, frames of its pages, a text frame,
// a child form and a frame in it, come back as they were saved, behind the body and the blocks
// before them, which stay as they were; clips that are on or off over their whole frame, and
// mirrors, add nothing.
TEST_F(WorkFiles, ClipsThatAreOffComeBackWithTheirRectangles) {
    struct Case {
        const char* what;
        bool blocksBefore; // transitions and frozen flags
    };
    for (const Case& c : {Case{"alone", false}, Case{"after the other blocks", true}}) {
        SCOPED_TRACE(c.what);
        edfiles::SampleForm built;
        built.Build();
        KESTRO_BFRAME_EDIT* form = built.form;
        KESTRO_BFRAME_EDIT* child = ChildForm(form);
        ASSERT_NE(child, nullptr);
        if (c.blocksBefore) {
            AddPlainTransition(form);
            child->SetFreeze(1);
        }
        const Bytes whole = SaveWork(form);
        const std::string clips = edfiles::Clips(form);
        form->SetClip(0, 5, 6, 100, 50);
        form->GetSubfun(0)->FindFrame("label")->SetClip(0, 1, 2, 3, 4);
        form->GetSubfun(2)->FindFrame("extra")->SetClip(0, -2, 0, 30, 1);
        child->SetClip(0, 0, 0, 10, 10);
        child->GetSubfun(0)->FindFrame("inchild")->SetClip(0, 1, 1, 2, 2);
        const std::string kept = edfiles::Clips(form);
        ASSERT_NE(kept, clips);
        const Bytes withClips = SaveWork(form);
        ASSERT_EQ(withClips.size(), whole.size() + 16 + 5 * 28);
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), withClips.begin()));
        EXPECT_EQ(std::string(withClips.begin() + static_cast<long>(whole.size()),
                              withClips.begin() + static_cast<long>(whole.size()) + 8),
                  "KXCLIPS1");

        KESTRO_BFRAME_EDIT* back = Load(withClips);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(edfiles::Clips(back), kept);
        EXPECT_EQ(edfiles::Frozen(back), edfiles::Frozen(form));
        EXPECT_EQ(edtrans::Describe(back), edtrans::Describe(form));
        EXPECT_EQ(SaveWork(back), withClips);
        delete back;
        // The body and the blocks before alone: every clip that is off covers its frame.
        back = Load(whole);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(edfiles::Clips(back), clips);
        delete back;
    }
}
