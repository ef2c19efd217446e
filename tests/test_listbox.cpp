// The list box: items stacked with IDs from 2500, selection by clicks and SetCursel with its
// 401s, deletions that keep or move the selection, scrolling by the scroll bar and the wheel,
// and lists that cannot scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control_fixture.h"
#include "core/sprite_wrappers.h"
#include "kestro/listbox.h"
#include "kestro/slider.h"

using ctl::Look;
using ctl::Make;

namespace {

constexpr int64_t ONE = 65536;

int Named(KESTRO_BFRAME* c, const char* name) {
    int n = 0;
    for (int i = 0; i < c->animations.used; i++) {
        auto* sp = static_cast<KESTRO_ANIMATIONSP*>(c->animations.GetSprite(i));
        if (sp && std::string(sp->animation->GetidnamePointer()) == name) n++;
    }
    return n;
}

class ListBoxTest : public ctl::ControlTest {
protected:
    void SetUp() override {
        ctl::ControlTest::SetUp();
        if (IsSkipped()) return;
        look = Look::List();
        list = Make<KESTRO_ListBox>(root, "list", 50, 50, look);
        ASSERT_EQ(list->bGetSysControl(), 1);
    }
    void Fill(std::initializer_list<const char16_t*> texts) {
        for (const char16_t* t : texts) list->AddItem(t, nullptr);
        Tick();
        root->Take();
    }
    int64_t Height() const { return list->GetItem(0)->frameRect.bottom; }
    std::string Ids() const {
        std::string out;
        for (KESTRO_FRAME* f : list->items) {
            if (!out.empty()) out += ' ';
            out += std::to_string(f->GetFrameID());
        }
        return out;
    }
    std::u16string Texts() const {
        std::u16string out;
        for (int i = 0; i < list->GetCount(); i++) out += list->GetString(i);
        return out;
    }
    // Clicks the middle of an item where it is now.
    void ClickItem(int index) {
        KESTRO_FRAME* f = list->GetItem(index);
        Click(100, 50 + static_cast<int>((f->y + f->frameRect.bottom / 2) >> 16));
    }

    kz::Bytes look;
    KESTRO_ListBox* list = nullptr;
};

} // namespace

TEST_F(ListBoxTest, ItemsStackFromTheTopWithIdsFrom2500) {
    Fill({u"a", u"b", u"c"});
    int64_t h = Height();
    ASSERT_GT(h, 0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(list->GetItem(i)->y, i * h);
        EXPECT_STREQ(list->GetItem(i)->idName, "");
    }
    EXPECT_EQ(Ids(), "2500 2501 2502");

    KESTRO_FRAME* c = list->GetItem(2);
    list->DeleteItem(1);
    EXPECT_EQ(Texts(), u"ac");
    EXPECT_EQ(Ids(), "2500 2501");
    EXPECT_EQ(c->y, h);

    list->InsertString(0, u"z");
    EXPECT_EQ(Texts(), u"zac");
    EXPECT_EQ(Ids(), "2502 2500 2501");
    EXPECT_EQ(list->GetItem(0)->y, 0);
    EXPECT_EQ(list->GetItem(2)->y, 2 * h);

    // Indexes outside the items change nothing.
    list->InsertString(3, u"x");
    list->DeleteItem(-1);
    list->DeleteItem(3);
    EXPECT_EQ(Texts(), u"zac");
    EXPECT_EQ(list->GetItem(3), nullptr);
    EXPECT_EQ(list->GetItemIndex(c), 2);
    EXPECT_EQ(list->GetItemIndex(root), -1);
    EXPECT_EQ(root->Take(), "");
}

TEST_F(ListBoxTest, SetCurselSlidesBothHighlightsAndPostsForANewSelection) {
    Fill({u"a", u"b", u"c"});
    struct Case {
        int index;
        int selection;
        const char* posts;
        int on; // the item both highlights end up on; -1: hidden above the list
    };
    const Case cases[] = {
        {1, 1, "401:list", 1}, {1, 1, "", 1},   {-1, -1, "", -1},
        {2, 2, "401:list", 2}, {3, -1, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        list->SetCursel(c.index);
        EXPECT_EQ(list->GetCurSel(), c.selection);
        EXPECT_EQ(root->Take(), c.posts);
        Tick(3);
        for (KESTRO_FRAME* highlight : {list->selRect, list->hoverRect}) {
            VX_RECT_FIXED r = ctl::RectInParent(highlight);
            if (c.on >= 0) {
                EXPECT_EQ(r.top, list->GetItem(c.on)->y);
                // Stretched to the item, within the scale's 16.16 resolution.
                EXPECT_NEAR(static_cast<double>(r.bottom - r.top), Height(), 16);
            } else {
                // About 10 pixels above the list's top.
                EXPECT_LT(r.bottom, -9 * ONE);
                EXPECT_GT(r.bottom, -11 * ONE);
            }
        }
    }
    // The highlights' animations were made once and reused.
    EXPECT_EQ(Named(list, "_SYS_SELRECT_MOVE_"), 1);
    EXPECT_EQ(Named(list, "_SYS_MOUSEINRECT_MOVE_"), 1);
}

TEST_F(ListBoxTest, EveryClickOnAnItemPosts401) {
    Fill({u"a", u"b", u"c"});
    ClickItem(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(root->Take(), "401:list");
    Tick(3);
    EXPECT_EQ(list->selRect->y, Height());
    ClickItem(1);
    EXPECT_EQ(root->Take(), "401:list");
    KESTRO_VARIANT v;
    list->GetFrameValue(&v);
    EXPECT_EQ(v.type, 3);
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(v.data)), u"b");
    v.Clear();
    // Hovering moves the hover highlight only.
    KESTRO_FRAME* c = list->GetItem(2);
    KESTRO_HL_ONMouseMove(surface, 100, 50 + static_cast<int>((c->y + Height() / 2) >> 16));
    EXPECT_EQ(list->hoverActive, 1);
    Tick(3);
    EXPECT_EQ(list->hoverRect->y, 2 * Height());
    EXPECT_EQ(list->selRect->y, Height());
}

TEST_F(ListBoxTest, DeletingKeepsOrMovesTheSelection) {
    struct Case {
        const char* name;
        int count, selected, deleted;
        int selection;
        const char* posts;
    };
    const Case cases[] = {
        {"the only item", 1, 0, 0, -1, "401:list"},
        {"an item above the selected last one", 3, 2, 0, 1, "401:list"},
        {"an item above the selection", 3, 1, 0, 0, ""},
        {"the selected item, not the last", 3, 1, 1, 1, ""},
        {"an item below the selection", 3, 0, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->ClearAllItem();
        for (int i = 0; i < c.count; i++) list->AddItem(u"item", nullptr);
        list->SetCursel(c.selected);
        Tick();
        root->Take();
        list->DeleteItem(c.deleted);
        EXPECT_EQ(list->GetCurSel(), c.selection);
        EXPECT_EQ(root->Take(), c.posts);
    }
    list->ClearAllItem();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(root->Take(), "401:list");
    list->ClearAllItem();
    EXPECT_EQ(root->Take(), "");
}

TEST_F(ListBoxTest, ScrollBarAndWheelScrollAListThatDoesNotFit) {
    Fill({u"a", u"b", u"c"});
    EXPECT_FLOAT_EQ(list->scrollBar->GetPageScale(), 1);
    EXPECT_EQ(list->OnMouseWheel(0, -120, 100, 60, 1), 0);

    for (int i = 0; i < 9; i++) list->AddItem(u"more", nullptr);
    Tick();
    const int64_t h = Height(), content = 12 * h, view = 100 * ONE;
    EXPECT_NEAR(list->scrollBar->GetPageScale(), static_cast<double>(view) / content, 1e-6);
    EXPECT_FLOAT_EQ(list->scrollBar->GetPos(), 0);
    EXPECT_EQ(list->GetItem(0)->y, 0);

    // A notch towards the user moves down the list.
    EXPECT_EQ(list->OnMouseWheel(0, -120, 100, 60, 1), 1);
    float pos = list->scrollBar->GetPos();
    EXPECT_GT(pos, 0);
    EXPECT_NEAR(static_cast<double>(list->GetItem(0)->y),
                -static_cast<double>(content - view) * pos / 100, 2.0);
    // Items keep their spacing.
    EXPECT_EQ(list->GetItem(5)->y - list->GetItem(4)->y, h);
    EXPECT_EQ(list->OnMouseWheel(0, 120, 100, 60, 1), 1);
    EXPECT_FLOAT_EQ(list->scrollBar->GetPos(), 0);
    // Outside the list the wheel is not taken.
    EXPECT_EQ(list->OnMouseWheel(0, -120, 10, 10, 1), 0);

    // Selecting the last item scrolls it into view, its bottom on the list's bottom.
    list->SetCursel(11);
    KESTRO_FRAME* last = list->GetItem(11);
    EXPECT_NEAR(static_cast<double>(last->y + last->frameRect.bottom), view, 2.0);
    Tick(3);
    EXPECT_EQ(list->selRect->y, last->y);
}

TEST_F(ListBoxTest, ListsWithoutRoomOrHeightDoNotDivideByZero) {
    // A list without height: its page scale becomes 0, and the next item finds no old scale.
    kz::Bytes flat = Look::List(0);
    auto* thin = Make<KESTRO_ListBox>(root, "thin", 50, 200, flat);
    thin->AddItem(u"a", nullptr);
    EXPECT_FLOAT_EQ(thin->scrollBar->GetPageScale(), 0);
    thin->AddItem(u"b", nullptr);
    EXPECT_FLOAT_EQ(thin->scrollBar->GetPos(), 0);

    // Items without height have no content to scroll through.
    for (int i = 0; i < 2; i++) {
        auto* empty = new KESTRO_FRAME;
        empty->SetFrameSize(0, 0);
        list->AddItem(nullptr, empty);
    }
    list->GetItem(0)->MoveTo(0, -5, 0);
    list->AutoSizeSliderBlock();
    EXPECT_FLOAT_EQ(list->scrollBar->GetPageScale(), 1);

    // A scroll bar whose range is a single value: the list stays at its top, and the wheel
    // moves nothing.
    auto* fixed = Make<KESTRO_ListBox>(root, "fixed", 50, 200, look);
    fixed->scrollBar->SetRange(5, 5);
    for (int i = 0; i < 12; i++) fixed->AddItem(u"item", nullptr);
    Tick();
    EXPECT_LT(fixed->scrollBar->GetPageScale(), 1);
    EXPECT_FLOAT_EQ(fixed->scrollBar->GetPos(), 5);
    EXPECT_EQ(fixed->GetItem(0)->y, 0);
    EXPECT_EQ(fixed->OnMouseWheel(0, -120, 100, 250, 1), 1);
    Tick();
    EXPECT_FLOAT_EQ(fixed->scrollBar->GetPos(), 5);
    EXPECT_EQ(fixed->GetItem(0)->y, 0);

    // A highlight without height slides to the item and keeps its scale.
    auto* flatSel = Make<KESTRO_ListBox>(root, "flatsel", 50, 200, look);
    flatSel->selRect->SetFrameSize(190, 0);
    flatSel->AddItem(u"a", nullptr);
    flatSel->AddItem(u"b", nullptr);
    flatSel->SetCursel(1);
    Tick(3);
    EXPECT_EQ(flatSel->selRect->y, flatSel->GetItem(1)->y);
    EXPECT_EQ(flatSel->selRect->scaleY, ONE);

    // An item reaching below the list while the items from the first one on fit in it (a list
    // the host rearranged under a scroll bar made for a longer one): nothing to scroll.
    struct Case {
        const char* name;
        int top, height;
    } cases[] = {{"shorter than the list", 95, 20}, {"as tall as the list", 10, 100}};
    auto* moved = Make<KESTRO_ListBox>(root, "moved", 50, 200, look);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moved->ClearAllItem();
        auto* item = new KESTRO_FRAME;
        item->SetFrameSize(190, static_cast<float>(c.height));
        moved->AddItem(nullptr, item);
        moved->scrollBar->SetPageScale(0.5f);
        item->MoveTo(0, c.top, 0);
        moved->SetCursel(0);
        EXPECT_EQ(moved->GetCurSel(), 0);
        EXPECT_FLOAT_EQ(moved->scrollBar->GetPos(), 0);
        EXPECT_EQ(item->y, c.top * ONE);
    }
}

TEST_F(ListBoxTest, NameClashAddsNothing) {
    kz::Bytes clash = Look::List(100, "_SYS_LISTTEXT_");
    auto* odd = Make<KESTRO_ListBox>(root, "odd", 50, 200, clash);
    odd->AddItem(u"made by the list", nullptr);
    EXPECT_EQ(odd->GetCount(), 0);
    // A host frame that cannot be added stays the host's.
    auto* mine = new KESTRO_FRAME;
    odd->AddItem(nullptr, mine);
    EXPECT_EQ(odd->GetItemIndex(mine), -1);
    delete mine;

    // An insertion, which goes in under another name, is refused the same way and moves nothing.
    kz::Bytes taken = Look::List(100, "_SYS_TEXT_");
    auto* busy = Make<KESTRO_ListBox>(root, "busy", 50, 200, taken);
    busy->AddItem(u"a", nullptr);
    busy->AddItem(u"b", nullptr);
    int64_t second = busy->GetItem(1)->y;
    busy->InsertString(0, u"z");
    EXPECT_EQ(busy->GetCount(), 2);
    EXPECT_EQ(std::u16string(busy->GetString(0)), u"a");
    EXPECT_EQ(busy->GetItem(1)->y, second);
}

TEST_F(ListBoxTest, ResizingCarriesTheScrollBarAndTheHighlights) {
    list->SetFrameSize(300, 150);
    EXPECT_EQ(list->scrollBar->frameRect.bottom, 150 * ONE);
    EXPECT_EQ(list->scrollBar->x, 290 * ONE);
    EXPECT_EQ(list->selRect->frameRect.right, 290 * ONE);
    EXPECT_EQ(list->hoverRect->frameRect.right, 290 * ONE);
    EXPECT_EQ(list->selRect->frameRect.bottom, 20 * ONE);
}

TEST_F(ListBoxTest, WithoutItsPartsItHoldsNothing) {
    Look bare(200, 100);
    bare.Frame("_SYS_SELRECT_", 0, 0, 10, 10);
    kz::Bytes form = bare.Build();
    auto* lame = Make<KESTRO_ListBox>(root, "lame", 50, 200, form);
    EXPECT_EQ(lame->bGetSysControl(), 0);
    EXPECT_EQ(lame->selRect->IsEnable(), 0);
    lame->AddItem(u"a", nullptr);
    lame->SetCursel(0);
    EXPECT_EQ(lame->GetCount(), 0);
    EXPECT_EQ(lame->GetCurSel(), -1);
    EXPECT_EQ(root->Take(), "");
}
