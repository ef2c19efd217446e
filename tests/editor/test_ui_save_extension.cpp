// The extension a save adds to a name typed without one: the rule, the same as the file
// dialog's default suffix, and every save of the skin and layout editors answered by a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/model/edit_host.h"
#include "editor_saves.h"
#include "skinlay_fixture.h"

namespace {

TEST(SaveExtension, AFiltersExtensionIsItsFirstPatterns) {
    const std::pair<const char*, const char*> cases[] = {
        {"qvxskin文件(*.qvxskin)|*.qvxskin", "qvxskin"},
        {"kz文件(*.kz)|*.kz|", "kz"},
        {"a|*.a;*.b|", "a"},
        {"SWF文件(*.swf)|*.swf|PNG文件(*.png)|*.png|", "swf"},
        {"所有文件|*.*|", ""},
        {"所有文件|*|", ""},
        {"no pattern", ""},
    };
    for (const auto& [filter, extension] : cases)
        EXPECT_EQ(Edit_FilterExtension(filter), extension) << filter;
}

// Only a file name without any '.' gets the extension, as the file dialog's default suffix.
TEST(SaveExtension, ANameWithoutAnyDotGetsTheExtension) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "kestro_save_extension_rule";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    const std::string d = dir.string() + "/";
    const std::pair<std::string, std::string> cases[] = {
        {d + "myskins", d + "myskins.qvxskin"},
        {d + "myskins.qvxskin", d + "myskins.qvxskin"},
        {d + "MYSKINS.QVXSKIN", d + "MYSKINS.QVXSKIN"},
        {d + "my.skins", d + "my.skins"},
        {d + "myskins.", d + "myskins."},
        {d + ".hidden", d + ".hidden"},
        {d + "dotted.d/myskins", d + "dotted.d/myskins.qvxskin"},
        {d + "folder", d + "folder"},
        {"myskins", "myskins.qvxskin"},
        {"", ""},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(Edit_WithDefaultSuffix(typed, "qvxskin"), saved) << typed;
    EXPECT_EQ(Edit_WithDefaultSuffix(d + "myskins", ""), d + "myskins");
    std::filesystem::remove_all(dir);
}

class SaveExtensionDialogs : public SkinLayTest {
protected:
    void SetUp() override {
        SkinLayTest::SetUp();
        edsaves::AddSkinAndLayout(App(), Surface());
    }
    // Clicks the button of a freshly opened editor.
    void Click(const edsaves::EditorSave& save) {
        std::unique_ptr<CEditDialog> dialog = edsaves::EditorOf(save, App());
        FakeDialogCtx ctx(*dialog);
        dialog->OnInit(ctx);
        ctx.Click(save.id);
        ctx.PressCancel();
    }
};

} // namespace

TEST_F(SaveExtensionDialogs, ANameTypedWithoutTheExtensionIsSavedUnderIt) {
    for (const edsaves::EditorSave& save : edsaves::EditorSaves()) {
        SCOPED_TRACE(save.button);
        const std::string bare = Path("myfile"), named = bare + "." + save.extension;
        services.savePaths.push_back(bare);
        Click(save);
        EXPECT_TRUE(std::filesystem::exists(named));
        EXPECT_FALSE(std::filesystem::exists(bare));

        // A name that has it already is kept as it is.
        std::filesystem::remove(named);
        services.savePaths.push_back(named);
        Click(save);
        EXPECT_TRUE(std::filesystem::exists(named));
        EXPECT_FALSE(std::filesystem::exists(named + "." + save.extension));
        std::filesystem::remove(named);
    }
    EXPECT_TRUE(services.messages.empty());
}
