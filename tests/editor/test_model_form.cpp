// The editable form: controls by kind, pages and their sources, mirrors across pages and what
// is refused, deleting pages and frames, freezing, layout against embedded content, and names
// in the 32-byte fields.
#include <cstring>

#include "editor/model/edit_ops.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/framemask_foredit.h"
#include "kestro/listbox.h"
#include "kestro/message.h"
#include "kestro/radiobox.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "model_fixture.h"

namespace model {
namespace {

using Form = ModelForm;

TEST_F(Form, EachKindWrapsItsControlClass) {
    // Maps a kind to a test of the control's class. Kind 5 also rejects radio boxes so that kinds
    // 5 and 6 stay apart. The default covers kinds 0 to 2, which must be exactly KESTRO_BFRAME:
    // typeid rejects any subclass.
    auto is = [](KESTRO_BFRAME* c, int kind) {
        switch (kind) {
        case 3:
            return dynamic_cast<KESTRO_Slider*>(c) != nullptr;
        case 4:
            return dynamic_cast<KESTRO_EditBox*>(c) != nullptr;
        case 5:
            return dynamic_cast<KESTRO_CheckBox*>(c) && !dynamic_cast<KESTRO_RadioBox*>(c);
        case 6:
            return dynamic_cast<KESTRO_RadioBox*>(c) != nullptr;
        case 7:
            return dynamic_cast<KESTRO_ListBox*>(c) != nullptr;
        case 8:
            return dynamic_cast<KESTRO_ComboBox*>(c) != nullptr;
        case 9:
            return dynamic_cast<KESTRO_FRAMEMASK_FOREDIT*>(c) != nullptr;
        default:
            return c != nullptr && typeid(*c) == typeid(KESTRO_BFRAME);
        }
    };
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        KESTRO_FRAME_EDIT* f = frames[k];
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->frameType, EDIT_KIND_FRAME);
        // A request for kind 0 is stored as kind 1, so frames[0] reports 1 here while the class
        // check still uses 0.
        EXPECT_EQ(f->controlKind, k == 0 ? 1 : k); // a plain frame request gets a container
        EXPECT_TRUE(is(f->control, k));
        EXPECT_EQ(f->control->alwaysPrepare, 1);
        EXPECT_EQ(f->mirror, 0);
        EXPECT_EQ(f->ownFlag, 1);
    }
    // Only the text frame's control has a child named "ttext". That child's rect starts at the
    // frame's 25 x 15 size, given in fixed units of ONE.
    auto* text = dynamic_cast<KESTRO_TTEXT*>(frames[2]->control->GetChildFrame("ttext"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(frames[2]->TextChild(), text);
    EXPECT_EQ(text->frameRect.right, 25 * ONE);
    EXPECT_EQ(text->frameRect.bottom, 15 * ONE);
    // The size goes to the frame, the control and the text.
    frames[2]->SetFrameSize(50, 40);
    // Checks the control's width and the text child's height after the resize, so each of them
    // took the new size and not only the frame.
    EXPECT_EQ(frames[2]->control->frameRect.right, 50 * ONE);
    EXPECT_EQ(text->frameRect.bottom, 40 * ONE);
}

TEST_F(Form, PagesKeepTheirSourcesAndNames) {
    EXPECT_EQ(form->GetSubfunCount(), 5);
    // Indices on either side of the five pages give null, not a failure.
    EXPECT_EQ(form->GetSubfun(-1), nullptr);
    EXPECT_EQ(form->GetSubfun(5), nullptr);
    EXPECT_STREQ(init->idName, "INIT");
    EXPECT_STREQ(clickPage->idName, "LCLICK");
    EXPECT_STREQ(clickPage->sourceName, "button");
    EXPECT_STREQ(namedPage->sourceName, "sender");
    // This page's source is a list of IDs rather than a name.
    EXPECT_EQ(pathPage->path, (std::vector<int32_t>{12, 34, 56}));
    // Each page's listSlot matches its position in the form's list.
    for (int i = 0; i < 5; i++) EXPECT_EQ(form->GetSubfun(i)->listSlot, i);
    EXPECT_GE(form->GetSubfun(0)->frameId, 1000u);

    // Event IDs map to names in both directions and in wide form. ID 10 has no name and gives an
    // empty string. "MASK" is not a kind name, even though kind 9 wraps a mask control.
    EXPECT_STREQ(Edit_EventName(15), "GETFOCUS");
    EXPECT_STREQ(Edit_EventName(10), "");
    EXPECT_EQ(Edit_EventIdFromName("RCLICK"), 9);
    EXPECT_EQ(std::u16string(Edit_EventNameW(3)), u"ONMOUSEIN");
    EXPECT_EQ(Edit_KindFromName("COMBOBOX"), 8);
    EXPECT_EQ(Edit_KindFromName("MASK"), -1);
    EXPECT_EQ(Edit_KindFromName("TEXT"), 2);
}

// A mirror takes the ID its name already has in the form. A new name gets an ID above every
// existing one, including late's, which was added last.
TEST_F(Form, ANameKeepsOneIdAcrossPages) {
    EXPECT_EQ(buttonMirror->frameId, frames[2]->frameId);
    EXPECT_EQ(lateMirror->frameId, late->frameId);
    KESTRO_FRAME_EDIT* fresh = clickPage->AddFrame(1, 0, "fresh", 0, 0, 5, 5, 100, nullptr, 0);
    for (int k = 0; k < 10; k++) EXPECT_NE(fresh->frameId, frames[k]->frameId);
    EXPECT_GT(fresh->frameId, late->frameId);
}

TEST_F(Form, ARenamedFrameTakesItsIdToTheNewNameAndFreesTheOld) {
    KESTRO_FRAME_EDIT* slider = frames[3];
    const uint32_t id = slider->frameId;
    // Renaming moves the ID to the new name. Both the form's name lookup and later mirrors resolve
    // "knob" to the old ID.
    Edit_RenameFrameFamily(slider, "knob");
    // A later mirror finds the frame's ID under its new name.
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorFrameToSubfun(form, 1, slider);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->frameId, id);
    EXPECT_EQ(form->GetFrameIDByName("knob"), id);
    // A new frame under the old name is another frame: it does not take the renamed one's ID.
    KESTRO_FRAME_EDIT* fresh = init->AddFrame(1, 0, "slider", 0, 0, 5, 5, 100, nullptr, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->frameId, id);
}

TEST_F(Form, OneRuleSaysWhetherANameIsFreeForAFrameAndForANewFrame) {
    // Die only marks the frame; the assertions run before any update, so a marked frame must
    // already count as holding no name.
    frames[4]->Die(); // "edit": deleted, gone at the page's next update
    struct Case {
        const char* name;
        bool forButton, forNew;
    };
    // forButton asks whether frames[2] may take the name, so its own name and its mirror's are
    // allowed. forNew asks about a brand-new frame anywhere in the form, where "button" is taken.
    const Case cases[] = {
        {"button", true, false}, // its own name, and its mirror's
        {"check", false, false}, // another frame of the page
        {"late", false, false},  // a frame of another page
        {"edit", true, true},    // a deleted frame holds no name
        {"fresh", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Edit_NameIsFree(frames[2], c.name), c.forButton) << c.name;
        EXPECT_EQ(Edit_NameIsFreeInForm(form, c.name), c.forNew) << c.name;
    }
}

TEST_F(Form, MirrorsShareTheSourceControlAndRefuseWhatTheyMust) {
    EXPECT_EQ(buttonMirror->control, frames[2]->control);
    EXPECT_EQ(buttonMirror->mirror, 1);
    EXPECT_EQ(buttonMirror->ownFlag, 0);
    EXPECT_EQ(lateMirror->control, late->control);
    EXPECT_EQ(lateMirror->originPage, 2);

    // The same-page refusal compares the target with form->curPage, not with the page that holds
    // the frame. frames[3] lives in page 0 and is still refused while page 1 is current.
    form->curPage = 1;
    EXPECT_EQ(Edit_MirrorFrameToSubfun(form, 1, frames[3]), nullptr);
    EXPECT_TRUE(host.Saw("不能镜像到相同的SUBFUN中"));
    form->curPage = 0;
    EXPECT_EQ(Edit_MirrorFrameToSubfun(form, 2, buttonMirror), nullptr);
    EXPECT_TRUE(host.Saw("本身是镜像的不能镜像"));
    // Page 1 already holds a mirror of "button", so a second one is refused by name.
    EXPECT_EQ(Edit_MirrorFrameToSubfun(form, 1, frames[2]), nullptr);
    EXPECT_TRUE(host.Saw("button exist"));
    // Page 1 still holds only its two mirrors, so none of the three refusals added a child.
    EXPECT_EQ(clickPage->children.used, 2);
}

TEST_F(Form, AMirrorBeforeItsSourceFindsItOnceResolved) {
    // As a reader meets them: the mirror first, its source's control later.
    KESTRO_BFRAME* control = late->control;
    // Clears the mirror's control as if it had been read before its source. ResolveMirror returns
    // 1 when it finds the source's control again by name.
    lateMirror->SetControl(nullptr, 0);
    lateMirror->mirror = 1;
    EXPECT_EQ(lateMirror->ResolveMirror(), 1);
    EXPECT_EQ(lateMirror->control, control);

    lateMirror->SetControl(nullptr, 0);
    plainObject->SetControl(nullptr, 0);
    // Writes the field directly, bypassing SetControl, so ResolveAllMirrors must also repair a
    // mirror whose control is null without having been set through SetControl.
    buttonMirror->control = nullptr;
    form->ResolveAllMirrors();
    EXPECT_EQ(lateMirror->control, control);
    EXPECT_EQ(buttonMirror->control, frames[2]->control);
    // plainObject is an animation object of the "button" mirror, so resolving it also yields
    // frames[2]'s control.
    EXPECT_EQ(plainObject->control, frames[2]->control);
    // A frame without a control draws, updates and takes input without one.
    KESTRO_FRAME_EDIT* bare = clickPage->AddFrame(-1, 0, "bare", 0, 0, 5, 5, 100, nullptr, 1);
    ASSERT_NE(bare, nullptr);
    form->curPage = 1;
    form->Update();
    PrepareAndDraw();
    bare->OnLButtonDown(1, 1, 1);
    KESTRO_KEYBOARDINFO_SOURCE key;
    key.key = 8;
    bare->GetInfoFromSender(&key);
    // With no control there is nowhere to add an item, so the call returns null.
    EXPECT_EQ(bare->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1), nullptr);
}

TEST_F(Form, DeletingAPageTakesTheMirrorsOfItsFramesAndKeepsTheRestValid) {
    // Page 0 and the out-of-range index 5 are both refused.
    EXPECT_FALSE(form->DeleteSubfun(0));
    EXPECT_FALSE(form->DeleteSubfun(5));
    form->SetCurSubfun(4);
    // Deleting a page before the current one keeps the same page current under its new index, 4
    // becoming 3. It also takes "late"'s mirror out of page 1 while "button"'s mirror stays.
    ASSERT_TRUE(form->DeleteSubfun(2)); // owns "late", mirrored into page 1
    EXPECT_EQ(form->GetSubfunCount(), 4);
    EXPECT_EQ(clickPage->FindFrame("late"), nullptr);
    EXPECT_NE(clickPage->FindFrame("button"), nullptr);
    EXPECT_EQ(form->curPage, 3);
    EXPECT_EQ(form->GetCurSubfun(), namedPage);
    for (int i = 0; i < 4; i++) EXPECT_EQ(form->GetSubfun(i)->listSlot, i);
    // The last page current and deleted: the page before it becomes current.
    ASSERT_TRUE(form->DeleteSubfun(3));
    // namedPage was current and last, so the index falls back to 2. The following Update and draw
    // must not touch a deleted page.
    EXPECT_EQ(form->curPage, 2);
    form->Update();
    PrepareAndDraw();
}

TEST_F(Form, RemovingAnOwnerTakesItsMirrorsButNotTheOtherWay) {
    // The mirror does not own its control (ownFlag 0), so removing it leaves the source's control
    // alive.
    form->RemoveFrame(buttonMirror);
    EXPECT_EQ(clickPage->FindFrame("button"), nullptr);
    EXPECT_NE(frames[2]->control, nullptr);
    form->Update();
    PrepareAndDraw(); // the source's control still draws
    // Removing the owner "late" also removes its mirror. Drawing page 1 afterwards must not reach
    // the removed control.
    form->RemoveFrame(late);
    EXPECT_EQ(clickPage->FindFrame("late"), nullptr);
    form->SetCurSubfun(1);
    form->Update();
    PrepareAndDraw();
}

TEST_F(Form, FreezingReachesEveryFrameOfEveryPage) {
    // Sets and then clears the flag, so every frame must follow both ways, animation objects such
    // as plainObject included.
    for (uint32_t flag : {1u, 0u}) {
        form->SetFreeze(flag);
        EXPECT_EQ(form->frozen, flag);
        for (int p = 0; p < form->GetSubfunCount(); p++) {
            CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
            for (int i = 0; i < page->children.used; i++)
                EXPECT_EQ(Edit_FrameAt(page, i)->frozen, flag) << p << " " << i;
        }
        EXPECT_EQ(plainObject->frozen, flag);
    }
}

TEST_F(Form, LayoutAndEmbeddedContentReplaceEachOther) {
    EXPECT_EQ(layoutFrame->layoutFlag, 1);
    EXPECT_EQ(layoutFrame->layoutSlot, 2);
    EXPECT_STREQ(layoutFrame->layoutName, "panel");
    EXPECT_EQ(embeddedFrame->embedded, 1);
    EXPECT_NE(embeddedFrame->control->GetChildFrame("inner"), nullptr);

    // Embedded content replaces the layout: the flag is cleared and the bytes build a child named
    // "inner".
    kz::Bytes body = InnerBody();
    auto bytes = std::make_unique<uint8_t[]>(body.size());
    std::copy(body.begin(), body.end(), bytes.get());
    layoutFrame->SetEmbeddedContent(1, std::move(bytes), static_cast<uint32_t>(body.size()));
    EXPECT_EQ(layoutFrame->layoutFlag, 0);
    EXPECT_EQ(layoutFrame->embedded, 1);
    EXPECT_NE(layoutFrame->control->GetChildFrame("inner"), nullptr);

    // The reverse also holds: a layout drops the embedded bytes and clears the embedded flag.
    embeddedFrame->SetLayout(1, 0, const_cast<char*>("other"));
    EXPECT_EQ(embeddedFrame->embedded, 0);
    EXPECT_EQ(embeddedFrame->embeddedBytes.get(), nullptr);
    EXPECT_EQ(embeddedFrame->layoutFlag, 1);

    // A mask frame refuses any layout and keeps the flag at 0.
    frames[9]->SetLayout(1, 0, const_cast<char*>("panel")); // a mask placeholder takes none
    EXPECT_EQ(frames[9]->layoutFlag, 0);
}

TEST_F(Form, CopiesTakeTheNextFreeNumberedName) {
    // Each copy takes the base name plus the lowest free number. The copy gets its own control,
    // and ownFlag is 1.
    KESTRO_FRAME_EDIT* a = Edit_CopyFrame(frames[4]);
    KESTRO_FRAME_EDIT* b = Edit_CopyFrame(frames[4]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(a->idName, "edit_0");
    EXPECT_STREQ(b->idName, "edit_1");
    EXPECT_EQ(a->controlKind, 4);
    EXPECT_NE(a->control, frames[4]->control);
    EXPECT_EQ(a->x, frames[4]->x);
    EXPECT_EQ(a->ownFlag, 1);

    // The text, the layout and the clip come along.
    frames[2]->TextChild()->SetText(u"hello");
    // Clipping the source frame lets the copy show whether the clip sits on its control or on the
    // frame itself.
    frames[2]->SetClip(1, 2, 3, 10, 8);
    KESTRO_FRAME_EDIT* text = Edit_CopyFrame(frames[2]);
    ASSERT_NE(text->TextChild(), nullptr);
    EXPECT_EQ(std::u16string(text->TextChild()->GetText()), u"hello");
    EXPECT_EQ(text->control->clipOn, 1);
    EXPECT_EQ(text->clipOn, 0); // the frame's own clip stays off: the control clips
    KESTRO_FRAME_EDIT* laid = Edit_CopyFrame(layoutFrame);
    EXPECT_EQ(laid->layoutFlag, 1);
    EXPECT_STREQ(laid->layoutName, "panel");
}

// A copy's items look as the frame's do: fractions of the place, turn and scales, the colour
// terms, the nine-patch and the clip an item obeys all come along.
TEST_F(Form, ACopysItemsLookAsTheFramesItemsDo) {
    KESTRO_FRAME_EDIT* f = frames[1];
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_NE(fi, nullptr);
    // Whole units plus odd fractions, so a copy that keeps only whole units, or rounds, fails the
    // equality checks.
    fi->SetFrameItemInfo_fixed(12 * ONE + ONE / 2, 3 * ONE + 7, 30 * ONE + ONE / 4, ONE * 13 / 10,
                               ONE * 2 / 3, 19660);
    fi->SetColorTrans_Fixed(19660, 21626, 43909, 65536, 5 * ONE, -3 * ONE, 0, 7 * ONE);
    fi->SetUseScale9(1);
    const VX_RECT_INT grid{4, 20, 6, 30};
    fi->SetScale9Rect(&grid);
    fi->SetParClip(0);

    KESTRO_FRAME_EDIT* copy = Edit_CopyFrame(f);
    ASSERT_NE(copy, nullptr);
    KESTRO_FRAME_ITEM* ci = copy->control->GetFrameItemByIndex(0);
    ASSERT_NE(ci, nullptr);
    EXPECT_EQ(ci->x, fi->x);
    EXPECT_EQ(ci->y, fi->y);
    EXPECT_EQ(ci->angle, fi->angle);
    EXPECT_EQ(ci->scaleX, fi->scaleX);
    EXPECT_EQ(ci->scaleY, fi->scaleY);
    // Each of the eight colour terms set above is compared one by one.
    for (int k = 0; k < 8; k++) EXPECT_EQ(ci->cxform[k], fi->cxform[k]) << k;
    EXPECT_EQ(ci->useScale9, 1);
    EXPECT_EQ(ci->scale9.top, grid.top);
    EXPECT_EQ(ci->scale9.bottom, grid.bottom);
    EXPECT_EQ(ci->scale9.left, grid.left);
    EXPECT_EQ(ci->scale9.right, grid.right);
    EXPECT_EQ(ci->GetParClip(), 0);
}

// Names at the limit of the 32-byte field, through every way the model makes one.
TEST_F(Form, LongNamesStayTerminatedAndUnique) {
    // 31 bytes plus the terminator fill the 32-byte name field exactly.
    const std::string longName(31, 'n');
    KESTRO_FRAME_EDIT* f = init->AddFrame(1, 0, longName.c_str(), 0, 100, 20, 20, 100, nullptr, 0);
    ASSERT_NE(f, nullptr);
    // The name is terminated only if a zero byte appears within the field's 32 bytes.
    auto terminatedWithin = [](const char* n) { return std::memchr(n, 0, 32) != nullptr; };

    std::vector<std::string> copies;
    for (int i = 0; i < 12; i++) {
        KESTRO_FRAME_EDIT* c = Edit_CopyFrame(f);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(terminatedWithin(c->idName));
        copies.push_back(c->idName);
    }
    // The base is cut so the whole suffix still fits in 31 bytes: 29 + "_0" = 31, and 28 + "_11" =
    // 31.
    EXPECT_EQ(copies[0], std::string(29, 'n') + "_0");
    EXPECT_EQ(copies[11], std::string(28, 'n') + "_11");

    QVXUI_AFRAME_EDIT* first = Edit_CreateAnimationObject(f);
    QVXUI_AFRAME_EDIT* second = Edit_CreateAnimationObject(f);
    // The animation-object suffix "ai" leaves 29 bytes of base. The second object still gets a
    // different name inside the field.
    EXPECT_EQ(std::string(first->idName), std::string(29, 'n') + "ai");
    EXPECT_STRNE(first->idName, second->idName);
    EXPECT_TRUE(terminatedWithin(second->idName));
}

} // namespace
} // namespace model
