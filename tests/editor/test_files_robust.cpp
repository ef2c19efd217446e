// Malformed work files and animation sets: every prefix of a valid file and files with blown-up
// counts load without a crash and report failure; the caller keeps the form it had.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "editor/model/work_file.h"
#include "fake_host.h"
#include "files_form.h"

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
    for (int32_t value : {INT32_MAX, INT32_MIN, -1, 0x10000}) {
        for (size_t at = 0; at + 4 <= work.size(); at++) {
            bad = work;
            kz::Put32(bad, at, value);
            delete Load(bad);
        }
    }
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

} // namespace
