// The dialog layer's number parsing, the fake services that the dialog tests run on, how every
// dialog refuses a number field that holds no number, and how it gives back one left as shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/model/aframe_edit.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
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

// A dialog of the class whose values hold a float in the member, and that member read back.
struct FloatField {
    const char* dialog;
    int id;
    std::function<std::unique_ptr<CEditDialog>(float)> make;
    std::function<float(CEditDialog&)> got;
};

template <class Dialog, class Values>
FloatField Field(const char* dialog, int id, float Values::*member) {
    return {dialog, id,
            [member](float v) {
                auto d = std::make_unique<Dialog>();
                d->values.*member = v;
                return std::unique_ptr<CEditDialog>(std::move(d));
            },
            [member](CEditDialog& d) { return dynamic_cast<Dialog&>(d).values.*member; }};
}

// A number field that any number fills, left as the dialog showed it, gives back the value it was
// shown from, in every dialog alike: six decimals do not hold the float of a 16.16 value such as
// a scale of 1.3 (85196 / 65536, shown as 1.299988), whose text read back would give another. A
// field typed gives what it reads as.
TEST(UiDialog, EveryDialogGivesBackAFieldLeftAsShownAsItWasGiven) {
    const FloatField fields[] = {
        Field<CFrameInfoDlg>("frame", 1008, &FRAMEINFO_VALUES::scaleX),
        Field<CFrameInfoDlg>("frame", 1009, &FRAMEINFO_VALUES::scaleY),
        Field<CFrameInfoDlg>("frame", 1005, &FRAMEINFO_VALUES::oriX),
        Field<CFrameInfoDlg>("frame", 1010, &FRAMEINFO_VALUES::oriY),
        Field<CFrameItemInfo>("item", 1008, &FRAMEITEM_VALUES::scaleX),
        Field<CFrameItemInfo>("item", 1009, &FRAMEITEM_VALUES::scaleY),
        Field<CAnimationEditDlg>("animation object", ANIMDLG_ID_SCALEX, &ANIMDLG_VALUES::scaleX),
        Field<CAnimationEditDlg>("animation object", ANIMDLG_ID_SCALEY, &ANIMDLG_VALUES::scaleY),
    };
    const AFRAME_DEFAULTS defaults = *Edit_GetAnimDefaults();
    // 16.16 values as floats: 1.3, 2/3 and 0.1 truncated.
    const float given[] = {85196 / 65536.0f, 43690 / 65536.0f, 6553 / 65536.0f};
    for (const FloatField& f : fields) {
        for (float v : given) {
            SCOPED_TRACE(std::string(f.dialog) + " " + std::to_string(f.id) + " " +
                         std::to_string(v));
            FakeServices services;
            std::unique_ptr<CEditDialog> dialog = f.make(v);
            std::string shown;
            services.OnDialog(dialog->Spec().templateId, [&](FakeDialogCtx& ctx) {
                shown = ctx.Text(f.id);
                EXPECT_TRUE(ctx.PressOk());
            });
            EXPECT_EQ(dialog->DoModal(), EDIT_DLG_OK);
            EXPECT_NE(std::stof(shown), v) << "the text does not hold the value";
            EXPECT_EQ(f.got(*dialog), v);
        }
        FakeServices services;
        std::unique_ptr<CEditDialog> dialog = f.make(given[0]);
        services.OnDialog(dialog->Spec().templateId, [&](FakeDialogCtx& ctx) {
            ctx.Type(f.id, "1.3");
            EXPECT_TRUE(ctx.PressOk());
        });
        EXPECT_EQ(dialog->DoModal(), EDIT_DLG_OK);
        EXPECT_EQ(f.got(*dialog), 1.3f) << f.dialog;
    }
    *Edit_GetAnimDefaults() = defaults; // the animation object's OK keeps its scales
}

} // namespace
