// Malformed work files and animation sets: every prefix of a valid file and files with blown-up
// counts load without a crash and report failure; the caller keeps the form it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "base/fixed.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"
#include "fake_host.h"
#include "files_form.h"
#include "transitions_form.h"

namespace {

using edfiles::Bytes;
using edfiles::Take;

struct BrokenFiles : testing::Test {
    FakeEditHost host;
    edfiles::SampleForm sample;
    Bytes work;

    void SetUp() override {
        sample.BuildSmall();
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(sample.form, &buf);
        work = Take(buf);
    }
    KESTRO_BFRAME_EDIT* Load(const Bytes& bytes) {
        return Edit_LoadWorkForm(bytes.data(), bytes.size(), nullptr, &sample.surface);
    }
    // The file cut anywhere after `from`: refused.
    void ExpectCutsRefused(const Bytes& whole, size_t from) {
        for (size_t n = from + 1; n < whole.size(); n++) {
            KESTRO_BFRAME_EDIT* form =
                Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(n)));
            EXPECT_EQ(form, nullptr) << "prefix of " << n << " bytes";
            delete form;
        }
    }
    struct Change {
        size_t at;
        int32_t value;
    };
    // The file with the values put in and `extra` zero bytes added: refused.
    void ExpectRefused(const Bytes& whole, const std::vector<Change>& changes, size_t extra,
                       const char* what) {
        Bytes bad = whole;
        bad.resize(bad.size() + extra, 0);
        for (const Change& c : changes) kz::Put32(bad, c.at, c.value);
        KESTRO_BFRAME_EDIT* form = Load(bad);
        EXPECT_EQ(form, nullptr) << what;
        delete form;
    }
    // The block at `block`, the end of the file, holding `entries` entries: with its size past
    // the end, short of the entries or past them (bytes added), or its count past the entries,
    // the file is refused.
    void ExpectMissizedBlockRefused(const Bytes& whole, size_t block, int32_t entries) {
        const size_t size = block + 8, count = block + 12;
        const int32_t held = static_cast<int32_t>(whole.size() - count);
        ExpectRefused(whole, {{size, held + 4}}, 0, "a size past the end");
        ExpectRefused(whole, {{size, held - 1}}, 0, "a size short of the entries");
        ExpectRefused(whole, {{size, held + 4}}, 4, "a size past the entries");
        ExpectRefused(whole, {{count, entries + 1}}, 0, "a count past the entries");
    }
    // Values no writer makes at every place from `from` on: read without a crash.
    void BlowUpFrom(const Bytes& whole, size_t from) {
        for (int32_t value : {INT32_MAX, INT32_MIN, -1, 0x10000})
            for (size_t at = from; at + 4 <= whole.size(); at++) {
                Bytes bad = whole;
                kz::Put32(bad, at, value);
                delete Load(bad);
            }
    }
};

TEST_F(BrokenFiles, EveryPrefixOfAWorkFileFails) {
    KESTRO_BFRAME_EDIT* whole = Load(work);
    ASSERT_NE(whole, nullptr);
    delete whole;
    for (size_t n = 0; n < work.size(); n++) {
        Bytes prefix(work.begin(), work.begin() + static_cast<long>(n));
        KESTRO_BFRAME_EDIT* form = Load(prefix);
        EXPECT_EQ(form, nullptr) << "prefix of " << n << " bytes";
        delete form;
    }
}

TEST_F(BrokenFiles, BlownUpFieldsNeverCrash) {
    // The graphics count first; then every field position in turn with values no writer makes.
    Bytes bad = work;
    kz::Put32(bad, 0, 0x7FFFFFFF);
    EXPECT_EQ(Load(bad), nullptr);
    BlowUpFrom(work, 0);
}

// The transition block after the body: cut anywhere, or naming a form, page or transition that
// the body does not hold, or with a size that does not match what it holds, the file is refused.
// The body alone still reads, without transitions.
TEST_F(BrokenFiles, ACutOrMalformedTransitionBlockIsRefused) {
    KESTRO_TRANSITY_ANIM* t = edtrans::AddTransition(sample.form, "t");
    edtrans::AddState(t, "s", {{"a", 1, 9, 1, 9, 0.5f, 45}});
    sample.form->GetSubfun(1)->transitions[0].duration = 40;
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(sample.form, &buf);
    const Bytes whole = Take(buf);
    const size_t block = work.size();
    ASSERT_GT(whole.size(), block + 12);
    KESTRO_BFRAME_EDIT* read = Load(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(edtrans::Describe(read), edtrans::Describe(sample.form));
    delete read;

    ExpectCutsRefused(whole, block);
    read = Load(work);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Edit_FormTransitions(read).empty());
    delete read;

    // The block: mark, size, one form {0, one transition {name, one state {name, one part}}},
    // then one duration {form, page, transition, ms}, which ends the file.
    const size_t size = block + 8, end = whole.size();
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        size_t extra; // zero bytes added at the end
    } cases[] = {
        {"a size past the end", size, static_cast<int32_t>(end - size), 0},
        {"a size short of the entries", size, static_cast<int32_t>(end - size - 9), 0},
        {"a size past the entries", size, static_cast<int32_t>(end - size), 4},
        {"a second form that is not there", size + 4, 2, 0},
        {"a form the file lacks", end - 16, 1, 0},
        {"a page the form lacks", end - 12, 7, 0},
        {"a transition the page lacks", end - 8, 1, 0},
    };
    for (const Case& c : cases) ExpectRefused(whole, {{c.at, c.value}}, c.extra, c.what);
    BlowUpFrom(whole, block);
}

// The frozen block after the body, alone or after a transition block: cut anywhere, with a size
// that does not match what it holds, or with an entry that names what the file lacks, comes twice
// or out of order, the file is refused. The body alone still reads, with nothing frozen.
TEST_F(BrokenFiles, ACutOrMalformedFrozenBlockIsRefused) {
    CBFRAME_EDIT_SUBFUN* init = sample.form->GetSubfun(0);
    KESTRO_BFRAME_EDIT* inner = init->AddChildForm(0, "inner", 20, 20, 30, 30, 100);
    KESTRO_MEMBUF unfrozen;
    Edit_SaveWorkForm(sample.form, &unfrozen);
    const Bytes body = Take(unfrozen);
    // Entries {form, page, child, object}: the root form, frame "a", its animation object and
    // the child form, which is named by its own body.
    sample.form->frozen = 1;
    init->FindFrame("a")->SetFreeze(1);
    inner->frozen = 1;
    const int32_t entries[4][4] = {{0, -1, -1, -1}, {0, 0, 0, -1}, {0, 0, 0, 0}, {1, -1, -1, -1}};

    for (bool transitions : {false, true}) {
        SCOPED_TRACE(transitions ? "after a transition block" : "alone");
        if (transitions) edtrans::AddState(edtrans::AddTransition(sample.form, "t"), "s", {});
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(sample.form, &buf);
        const Bytes whole = Take(buf);
        const size_t block = whole.size() - (16 + sizeof(entries));
        ASSERT_GE(block, body.size());
        ASSERT_EQ(std::string(whole.begin() + static_cast<long>(block),
                              whole.begin() + static_cast<long>(block) + 8),
                  "KXFROZN1");
        KESTRO_BFRAME_EDIT* read = Load(whole);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(edfiles::Frozen(read), edfiles::Frozen(sample.form));
        EXPECT_EQ(edtrans::Describe(read), edtrans::Describe(sample.form));
        delete read;
        ExpectCutsRefused(whole, block);
        read = Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(block)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(edfiles::Frozen(read), "");
        delete read;

        ExpectMissizedBlockRefused(whole, block, 4);
        auto entry = [&](int e, int field) { return block + 16 + 16 * e + 4 * field; };
        struct Case {
            const char* what;
            std::vector<Change> changes;
        } cases[] = {
            {"a form the file lacks", {{entry(3, 0), 2}}},
            {"a page the form lacks", {{entry(1, 1), 3}, {entry(2, 1), 3}}},
            {"a page below the form's own", {{entry(0, 1), -2}}},
            {"the form's own with a child", {{entry(0, 2), 0}}},
            {"a frame the page lacks", {{entry(2, 2), 2}}},
            {"a child form named by its page", {{entry(2, 2), 1}, {entry(2, 3), -1}}},
            {"an animation object the frame lacks", {{entry(2, 3), 1}}},
            {"entries out of order", {{entry(1, 3), 0}, {entry(2, 3), -1}}},
            {"an entry twice", {{entry(2, 3), -1}}},
        };
        for (const Case& c : cases) ExpectRefused(whole, c.changes, 0, c.what);
        BlowUpFrom(whole, block);
    }
}

// The block of clips that are off, alone or after the other blocks: cut anywhere, with a size that
// does not match what it holds, or with an entry that names what the file lacks, a mirror, a clip
// that is on, or comes twice or out of order, the file is refused. The body alone still reads,
// with every clip that is off over its whole frame.
TEST_F(BrokenFiles, ACutOrMalformedClipBlockIsRefused) {
    CBFRAME_EDIT_SUBFUN* init = sample.form->GetSubfun(0);
    KESTRO_FRAME_EDIT* b = init->AddFrame(1, 0, "b", 0, 0, 8, 8, 100, nullptr, 0);
    KESTRO_BFRAME_EDIT* inner = init->AddChildForm(0, "inner", 20, 20, 30, 30, 100);
    ASSERT_TRUE(b && inner);
    ASSERT_TRUE(Edit_MirrorFrameToSubfun(sample.form, 1, b)); // frame 1 of page 1
    // Entries {form, page, child, left, top, right, bottom}: the root form, frame "b" (frame
    // "a" clips; the mirror of "b" shares its clip) and the child form, which is named by its
    // own body.
    sample.form->SetClip(0, 1, 2, 3, 4);
    b->SetClip(0, 0, 0, 4, 4);
    inner->SetClip(0, 5, 5, 5, 5);
    const int32_t entries[3][7] = {
        {0, -1, -1, 1, 2, 4, 6}, {0, 0, 1, 0, 0, 4, 4}, {1, -1, -1, 5, 5, 10, 10}};

    for (bool others : {false, true}) {
        SCOPED_TRACE(others ? "after the other blocks" : "alone");
        if (others) {
            edtrans::AddState(edtrans::AddTransition(sample.form, "t"), "s", {});
            b->SetFreeze(1);
        }
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(sample.form, &buf);
        const Bytes whole = Take(buf);
        const size_t block = whole.size() - (16 + sizeof(entries));
        ASSERT_EQ(std::string(whole.begin() + static_cast<long>(block),
                              whole.begin() + static_cast<long>(block) + 8),
                  "KXCLIPS1");
        for (int e = 0; e < 3; e++)
            for (int field = 0; field < 7; field++)
                ASSERT_EQ(
                    static_cast<int32_t>(LE_GetU32(whole.data() + block + 16 + 28 * e + 4 * field)),
                    entries[e][field]);
        KESTRO_BFRAME_EDIT* read = Load(whole);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(edfiles::Clips(read), edfiles::Clips(sample.form));
        delete read;
        ExpectCutsRefused(whole, block);
        read = Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(block)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Edit_ClipOf(read).width, 320);
        delete read;

        ExpectMissizedBlockRefused(whole, block, 3);
        auto entry = [&](int e, int field) { return block + 16 + 28 * e + 4 * field; };
        struct Case {
            const char* what;
            std::vector<Change> changes;
        } cases[] = {
            {"a form the file lacks", {{entry(2, 0), 2}}},
            {"a page the form lacks", {{entry(1, 1), 7}}},
            {"the form's own with a child", {{entry(0, 2), 0}}},
            {"a frame the page lacks", {{entry(1, 2), 9}}},
            {"a child form named by its page", {{entry(1, 2), 2}}},
            {"a mirror", {{entry(1, 1), 1}}},
            {"a clip that is on", {{entry(1, 2), 0}}},
            {"entries out of order", {{entry(2, 0), 0}}},
            {"an entry twice", {{entry(1, 1), -1}, {entry(1, 2), -1}}},
        };
        for (const Case& c : cases) ExpectRefused(whole, c.changes, 0, c.what);
        BlowUpFrom(whole, block);
    }
}

// A page transition whose name and state fields hold no zero byte, and a state and a part of the
// transition block whose name fields hold none, read back with each name ending inside its field:
// read as a string, it stops there.
TEST_F(BrokenFiles, TransitionNamesEndInsideTheirFields) {
    constexpr size_t kField = 32;
    ANIM_TRANSITYINFO t;
    std::strcpy(t.name, "NNNN");
    t.hasFrom = 1;
    std::strcpy(t.fromState, "FFFF");
    std::strcpy(t.toState, "TTTT");
    sample.form->GetSubfun(1)->transitions.assign(1, t);
    edtrans::AddState(edtrans::AddTransition(sample.form, "t"), "SSSS",
                      {{"PPPP", 1, 9, 1, 9, 1, 0}});
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(sample.form, &buf);
    Bytes bytes = Take(buf);
    for (const char* name : {"NNNN", "FFFF", "TTTT", "SSSS", "PPPP"}) {
        Bytes field(kField, 0);
        std::memcpy(field.data(), name, 4);
        auto at = std::search(bytes.begin(), bytes.end(), field.begin(), field.end());
        ASSERT_NE(at, bytes.end()) << name;
        std::fill(at, at + kField, static_cast<uint8_t>(name[0]));
    }
    KESTRO_BFRAME_EDIT* read = Load(bytes);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetSubfun(1)->transitions.size(), 1u);
    const ANIM_TRANSITYINFO& back = read->GetSubfun(1)->transitions[0];
    EXPECT_EQ(back.hasFrom, 1);
    const std::vector<KESTRO_TRANSITY_ANIM*> held = Edit_FormTransitions(read);
    ASSERT_EQ(held.size(), 1u);
    CMgrSprite* state = held[0]->GetState(0);
    ASSERT_TRUE(state && state->GetPart(0));
    static_assert(sizeof back.name == kField && sizeof state->name == kField &&
                  sizeof state->GetPart(0)->name == kField);
    const char* fields[] = {back.name, back.fromState, back.toState, state->name,
                            state->GetPart(0)->name};
    for (const char* field : fields) {
        SCOPED_TRACE(field[0]);
        EXPECT_EQ(std::string(field, strnlen(field, kField)), std::string(kField - 1, field[0]));
    }
    delete read;
}

// The transition block lists each form that holds transitions once, in the order of their bodies.
// A block that lists a form twice, which would give the form the transitions of both entries, or
// lists the forms out of order, is refused.
TEST_F(BrokenFiles, ATransitionBlockListingAFormTwiceOrOutOfOrderIsRefused) {
    KESTRO_BFRAME_EDIT* inner =
        sample.form->GetSubfun(0)->AddChildForm(0, "inner", 20, 20, 30, 30, 100);
    edtrans::AddState(edtrans::AddTransition(sample.form, "t"), "s", {});
    edtrans::AddState(edtrans::AddTransition(inner, "c"), "cs", {});
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(sample.form, &buf);
    const Bytes whole = Take(buf);
    KESTRO_BFRAME_EDIT* read = Load(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(edtrans::Describe(read), edtrans::Describe(sample.form));
    delete read;

    // Mark, size and form count, then the forms {form, one transition {name, one state {name, no
    // part}}}; the first names the root (0), the second the child form (1).
    const std::string mark = "KXTRANS1";
    const auto block = std::search(whole.begin(), whole.end(), mark.begin(), mark.end());
    ASSERT_NE(block, whole.end());
    const size_t first = static_cast<size_t>(block - whole.begin()) + 16;
    const size_t second = first + 8 + 72 + 4 + 32 + 4;
    auto value = [&whole](size_t at) {
        int32_t v = 0;
        std::memcpy(&v, &whole[at], 4);
        return v;
    };
    ASSERT_EQ(value(first), 0);
    ASSERT_EQ(value(second), 1);
    ExpectRefused(whole, {{second, 0}}, 0, "the root listed twice");
    ExpectRefused(whole, {{first, 1}, {second, 0}}, 0, "the forms out of order");
}

// A state's alpha that no 16.16 value holds (no number, an infinity, 1e30 either way), read from
// a file, gives the frame that 调整到这个STATE turns to the state the value the fixed-point
// conversions give for what they cannot hold, by a defined conversion; an alpha in range gives
// its own value.
TEST_F(BrokenFiles, AStatesAlphaBeyondWhatAFrameHoldsJumpsByADefinedConversion) {
    const float alphas[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            1e30f,
                            -1e30f,
                            0.25f};
    KESTRO_TRANSITY_ANIM* t = edtrans::AddTransition(sample.form, "t");
    for (size_t i = 0; i < std::size(alphas); i++)
        edtrans::AddState(t, std::to_string(i).c_str(), {{"a", 1, 9, 1, 9, alphas[i], 0}});
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(sample.form, &buf);
    KESTRO_BFRAME_EDIT* read = Load(Take(buf));
    ASSERT_NE(read, nullptr);
    const std::vector<KESTRO_TRANSITY_ANIM*> held = Edit_FormTransitions(read);
    ASSERT_EQ(held.size(), 1u);
    KESTRO_FRAME* a = read->GetSubfun(0)->GetChildFrame("a");
    ASSERT_NE(a, nullptr);
    held[0]->SetBFrame(read->GetSubfun(0));
    for (size_t i = 0; i < std::size(alphas); i++) {
        SCOPED_TRACE(alphas[i]);
        a->AlphaTo_Fixed(65536);
        held[0]->JumpToState(std::to_string(i).c_str());
        const bool held16 = std::fabs(alphas[i]) < 1;
        EXPECT_EQ(a->cxform[0], held16 ? 65536 / 4 : std::numeric_limits<int64_t>::min());
    }
    delete read;
}

TEST_F(BrokenFiles, EveryPrefixOfAnAnimationSetFails) {
    KESTRO_MEMBUF set;
    sample.form->ExportAnimation("a", &set);
    Bytes eani = Take(set);
    ASSERT_GT(eani.size(), 4u);
    for (size_t n = 0; n < eani.size(); n++) {
        edfiles::SampleForm target;
        target.BuildSmall();
        KESTRO_CURSOR cur(eani.data(), n);
        EXPECT_FALSE(target.form->ImportAnimation("a", cur)) << "prefix of " << n << " bytes";
    }
    Bytes blown = eani;
    kz::Put32(blown, 0, 0x7FFFFFFF);
    KESTRO_CURSOR cur(blown.data(), blown.size());
    EXPECT_FALSE(sample.form->ImportAnimation("a", cur));
}

// Page deltas of any size: the imported positions, angle and scales wrap around the 64-bit range
// instead of overflowing.
TEST_F(BrokenFiles, AnimationSetDeltasWrap) {
    KESTRO_FRAME_EDIT* init = sample.form->GetSubfun(0)->FindFrame("a");
    ASSERT_NE(init, nullptr);
    KESTRO_MEMBUF set, objects;
    sample.form->ExportAnimation("a", &set);
    init->SaveAnimationObjects(&objects, init);
    Bytes eani = Take(set);
    // Count, page 0's objects, then the page's event code and its deltas flag.
    size_t flag = 4 + objects.used + 4;
    ASSERT_LT(flag + 4 + 40, eani.size());
    ASSERT_EQ(eani[flag], 1) << "the page carries deltas";
    for (int i = 0; i < 5; i++)
        for (int b = 0; b < 8; b++) eani[flag + 4 + 8 * i + b] = b == 7 ? 0x7F : 0xFF;

    edfiles::SampleForm target;
    target.BuildSmall();
    KESTRO_FRAME_EDIT* a = target.form->GetSubfun(0)->FindFrame("a");
    KESTRO_CURSOR cur(eani.data(), eani.size());
    ASSERT_TRUE(target.form->ImportAnimation("a", cur));
    KESTRO_FRAME_EDIT* moved = target.form->GetSubfun(1)->FindFrame("a");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x, FX_Add(a->x, INT64_MAX));
    EXPECT_EQ(moved->y, FX_Add(a->y, INT64_MAX));
    EXPECT_EQ(moved->rotZ, FX_Add(a->rotZ, INT64_MAX));
    EXPECT_EQ(moved->scaleX, FX_Add(a->scaleX, INT64_MAX));
    EXPECT_EQ(moved->scaleY, FX_Add(a->scaleY, INT64_MAX));
}

// An input found by fuzzing, imported as the fuzz target does.
TEST_F(BrokenFiles, FoundAnimationSetImportsWithoutOverflow) {
    std::vector<uint8_t> eani;
    ASSERT_TRUE(Edit_ReadWholeFile(KESTRO_TEST_DATA "/eani/eani-delta-overflow.eani", eani));
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, &sample.surface, 0);
    form->SetFrameSize(100, 100);
    form->AddInitSubfun();
    form->GetSubfun(0)->AddFrame(1, 0, "a", 0, 0, 10, 10, 100, nullptr, 0);
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "a", "");
    KESTRO_CURSOR cur(eani.data(), eani.size());
    form->ImportAnimation("a", cur);
    delete form;
}

} // namespace
