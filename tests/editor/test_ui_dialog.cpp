// The dialog layer's number parsing and the fake services that the dialog tests run on.
#include <gtest/gtest.h>

#include "tests/editor/fake_services.h"

namespace {

class NumberDialog : public CEditDialog {
public:
    std::optional<int> taken;
    EditDialogSpec Spec() const override {
        EditDialogSpec spec;
        spec.templateId = 900;
        spec.controls = {{10, EditCtl::EditText, "5"}, {EDIT_ID_OK, EditCtl::Button, "OK"}};
        return spec;
    }
    bool OnOk(CEditDialogCtx& ctx) override {
        taken = ctx.Int(10);
        return taken.has_value();
    }
};

TEST(UiDialog, NumbersParseWholeFieldsOnly) {
    struct Case {
        const char* text;
        std::optional<int> whole;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"12", 12, 12.0},
        {" -3 ", -3, -3.0},
        {"1.5", std::nullopt, 1.5},
        {"", std::nullopt, std::nullopt},
        {"7x", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.0},
    };
    NumberDialog dialog;
    FakeDialogCtx ctx(dialog);
    for (const Case& c : cases) {
        ctx.SetText(10, c.text);
        EXPECT_EQ(ctx.Int(10), c.whole) << c.text;
        EXPECT_EQ(ctx.Float(10), c.number) << c.text;
    }
}

TEST(UiDialog, OkThatDoesNotParseKeepsTheDialogOpen) {
    FakeServices services;
    NumberDialog dialog;
    services.OnDialog(900, [](FakeDialogCtx& ctx) {
        ctx.Type(10, "abc");
        EXPECT_FALSE(ctx.PressOk());
        ctx.Type(10, "42");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(dialog.taken, 42);
    EXPECT_EQ(dialog.DoModal(), EDIT_DLG_CANCEL); // no script left: cancelled
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{900, 900}));
}

} // namespace
