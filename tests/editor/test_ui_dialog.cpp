// The dialog layer's number parsing, the fake services that the dialog tests run on, and how
// every dialog refuses a number field that holds no number.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/frame_info_dlg.h"
#include "editor/ui/dialogs/frame_item_info_dlg.h"
#include "editor/ui/dialogs/ltrb_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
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

// OK (or another button that takes the fields) with a number field that holds no number, or one
// past 32 bits, keeps the dialog open and says which field it refuses and what it wants, in every
// dialog alike.
TEST(UiDialog, EveryDialogNamesTheNumberFieldItRefuses) {
    using Make = std::function<std::unique_ptr<CEditDialog>()>;
    const Make basic = [] { return std::make_unique<CBFRAME_BASICINFO_DLG>(); };
    const Make frame = [] { return std::make_unique<CFrameInfoDlg>(); };
    const Make item = [] { return std::make_unique<CFrameItemInfo>(); };
    const Make margins = [] { return std::make_unique<CLTRBDlg>(); };
    const Make copy = [] { return std::make_unique<CCopyDlg>(); };
    const Make state = [] { return std::make_unique<CAddTransityState>(); };
    struct Case {
        const char* dialog;
        Make make;
        int id;
        const char* typed;
        const char* message;
        int button = EDIT_ID_OK;
    };
    const Case cases[] = {
        {"basic", basic, IDC_BASIC_WIDTH, "", "width: 请输入一个整数。"},
        {"frame", frame, 1001, "abc", "left: 请输入一个整数。"},
        {"frame", frame, 1038, "99999999999", "frameid: 请输入一个整数。"},
        {"frame", frame, 1008, "abc", "scalex: 请输入一个数字。"},
        {"frame", frame, 1014, "1.5", "g +: 请输入一个整数。"},
        {"frame", frame, 1026, "abc", "滤镜 r: 请输入一个整数。"},
        {"frame", frame, 1035, "", "文字 a: 请输入一个整数。"},
        {"item", item, 1015, "abc", "x: 请输入一个整数。"},
        {"item", item, 1013, "abc", "srcwidth: 请输入一个整数。"},
        {"item", item, 1009, "", "scaley: 请输入一个数字。"},
        {"item", item, 1019, "99999999999", "r +: 请输入一个整数。"},
        {"item", item, 1006, "abc", "a * 100%: 请输入一个整数。"},
        {"margins", margins, LTRB_ID_BOTTOM, "99999999999", "bottom: 请输入一个整数。"},
        {"copy", copy, COPY_ID_FROM, "abc", "从: 请输入一个整数。"},
        {"copy, plain", copy, COPY_ID_TO, "", "到: 请输入一个整数。", COPY_ID_PLAIN},
        {"transition state", state, TRANSITY_ID_DURATION, "1.5", "duration: 请输入一个整数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.message);
        FakeServices services;
        std::unique_ptr<CEditDialog> dialog = c.make();
        bool closed = true;
        services.OnDialog(dialog->Spec().templateId, [&](FakeDialogCtx& ctx) {
            ctx.Type(c.id, c.typed);
            if (c.button == EDIT_ID_OK)
                ctx.PressOk();
            else
                ctx.Click(c.button);
            closed = ctx.endCode != 0;
        });
        EXPECT_EQ(dialog->DoModal(), EDIT_DLG_CANCEL);
        EXPECT_FALSE(closed);
        EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
    }
}

} // namespace
