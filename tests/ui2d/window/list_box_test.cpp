// List boxes: rows, selection, scrolling, parts within rows, and cascading menus.

#include "ui2d/strings/wide_format.h"
#include "ui2d/window/window_kit_test.h"

namespace {

using test::CountPixels;
using testing::ElementsAre;
using testing::HasSubstr;

class ListBoxes : public WindowKitTest {
protected:
    static CJORWND_LISTBOX* AddList(CJorWindow& owner, const JorRect& rect, int rows,
                                    const std::vector<std::u16string>& texts) {
        auto* list = static_cast<CJORWND_LISTBOX*>(AddPart(owner, PartKind::ListBox, 0, rect, rows));
        for (int i = 0; i < std::ssize(texts); ++i) owner.InsertListRow(list, texts[i].c_str(), i);
        owner.SetCellPixelW_Listbox(list, std::array{100});
        return list;
    }

    /// A closed menu window that fits itself to its rows.
    CJORWND_LISTBOX* AddMenu(int id, int parent, const std::vector<std::u16string>& texts) {
        CJorWindow& menu = AddWindow(id, {});
        menu.Close();
        menu.SetParentWindow(parent);
        Paint(menu.GetFrame(), kBlue);
        CJORWND_LISTBOX* list = AddList(menu, {}, 4, texts);
        menu.AttachSplitMap(list, 0, 0, {.top = 2, .bottom = 2, .left = 2, .right = 2});
        menu.SetListSelectMode(list, SelectMode::FollowCursor);
        list->bRowWindows = true;
        list->body.iRowHeight = 20;
        list->body.bCellCenter[0].vertical = true;
        list->body.m_Marker = {JorImage::Load(Chip(1)), JorImage::Load(Chip(0))};
        Skin(list, {0.9f, 0.5f, 0.1f, 1}, PartState::Over);
        return list;
    }

    static std::u16string Texts(const CJORWND_LISTBOX* list) {
        std::u16string texts;
        for (const JorListEntry& entry : list->body.entries) (texts += entry.text.View()) += u',';
        return texts;
    }

    CJorWindow& window = AddWindow(0, Rect(20, 20, 160, 120));
};

TEST_F(ListBoxes, InsertAndDeleteShiftRowsAndTheFirstEmptyOneEndsTheList) {
    CJORWND_LISTBOX* list = AddList(window, Rect(0, 0, 100, 60), 4, {u"a", u"b", u"", u"c"});
    EXPECT_EQ(window.CountListBoxRows(list), 2);
    window.DeleteListRow(list, 2);
    EXPECT_EQ(Texts(list), u"a,b,c,,");
    window.InsertListRow(list, list->FindEntry(2)->text.GetText(), 0);
    EXPECT_EQ(window.CountListBoxRows(list), 4);
    window.InsertListRow(list, u"x", 1);
    EXPECT_EQ(Texts(list), u"c,x,a,b,");
    window.InsertListRow(list, u"y", 4);
    EXPECT_THAT(TakeStops(), OneStop("iListBuf_Size over"));

    for (const int index : {1, 2}) {
        const Part* tooLarge = window.CreateParts(PartKind::ListBox, index, {}, index == 1 ? 3000 : 1);
        EXPECT_EQ(static_cast<const CJORWND_LISTBOX*>(tooLarge)->EntryCount(), 0);
        EXPECT_THAT(TakeStops(), OneStop("JORWND_LISTBUF_SIZEMAX"));
    }
}

TEST_F(ListBoxes, ClicksSelectAsTheModeSays) {
    CJORWND_LISTBOX* list = AddList(window, Rect(10, 10, 100, 60), 4, {u"a", u"b", u"c"});
    const auto stylesAfterClicks = [&](SelectMode mode, std::initializer_list<int> rows) {
        window.SetListSelectMode(list, mode);
        window.SetListRowStyle(list, CJorWindow::kAllRows, RowStyle::Normal);
        for (const int row : rows) Click({40, 35 + row * kLineHeight});
        std::string styles;
        for (int row = 0; row < 4; ++row) styles += ".S?h"[static_cast<int>(window.GetListRowStyle(list, row))];
        return styles;
    };
    EXPECT_EQ(stylesAfterClicks(SelectMode::FollowCursor, {0, 2, 3}), "..h.");
    EXPECT_EQ(stylesAfterClicks(SelectMode::Single, {0, 1}), ".S..");
    EXPECT_EQ(stylesAfterClicks(SelectMode::Single, {0, 1, 1}), ".h..");
    EXPECT_EQ(stylesAfterClicks(SelectMode::Multiple, {0, 1, 2, 1}), "ShS.");
}

TEST_F(ListBoxes, ScrollAlongBothAxesAndReportTheCellUnderTheCursor) {
    std::vector<std::u16string> cells;
    for (int i = 0; i < 60; ++i) cells.push_back(JSTR::FormatWide(u"%d:%d", i / 3, i % 3));
    CJORWND_LISTBOX* list = AddList(window, Rect(0, 0, 80, 60), 60, cells);
    window.SetCellPixelW_Listbox(list, std::array{20, 60, 80});
    Part* down = AddControl(window, 0, ControlType::ListScrollDown, Rect(150, 110, 10, 10), list);
    Part* right = AddControl(window, 1, ControlType::ListScrollRight, Rect(130, 110, 10, 10), list);
    Part* rowThumb = AddControl(window, 2, ControlType::ListVerticalThumb, Rect(0, 0, 10, 10), list);
    Part* columnThumb = AddControl(window, 3, ControlType::ListHorizontalThumb, Rect(0, 0, 10, 10), list);
    window.SetDragRange_Component_Slider(rowThumb, Rect(150, 0, 10, 100));
    window.SetDragRange_Component_Slider(columnThumb, Rect(0, 110, 80, 10));

    for (const Part* button : {down, down, right, right}) Click(CentreOf(window, button));
    EXPECT_EQ(rowThumb->rect, Rect(150, 10, 10, 25));
    EXPECT_EQ(columnThumb->rect, Rect(10, 110, 40, 10));

    JORWND_WEVENT_DAT event;
    Click({20 + 59, 20 + 13});
    ASSERT_TRUE(window.HandleEvents(WEVENT_CELL_CLICK, list, &event));
    EXPECT_EQ((JorPoint{event.iCellCol, event.iCellRow}), (JorPoint{1, 3}));

    Drag(CentreOf(window, rowThumb), {175, 299});
    Drag(CentreOf(window, columnThumb), {0, 135});
    EXPECT_EQ(window.GetListFirstRow(list), 15);
    EXPECT_EQ(window.GetListFirstColumn(list), 0);
}

TEST_F(ListBoxes, APartInARowIsDrawnAndClickedOnlyWhereTheRowShows) {
    CJORWND_LISTBOX* list = AddList(window, Rect(30, 40, 100, 24), 8, {u"a", u"b", u"c", u"d"});
    Part* button = AddPart(window, PartKind::Component, 0, Rect(50, 2, 8, 8));
    Paint(button, kRed);
    window.AttachListRowPart(list, button, 1);
    const JorPoint place{20 + 30 + 50, 20 + 40 + kLineHeight + 2};

    const gfx::Image picture = Picture();
    EXPECT_EQ(CountPixels(picture, 0xFF0000), 8 * 8);
    EXPECT_TRUE(test::PixelIs(picture, place.x, place.y, 0xFF0000));
    Click(place);
    EXPECT_TRUE(window.HandleEvents(WEVENT_CLICK, button));

    window.SetListFirstRow(list, 2);
    EXPECT_EQ(CountPixels(Picture(), 0xFF0000), 0);
    Click(place);
    EXPECT_FALSE(window.HandleEvents(WEVENT_CLICK, button));

    for (int i = 1; i <= 3; ++i) window.AttachListRowPart(list, AddPart(window, PartKind::Component, i), 1);
    window.AttachListRowPart(list, button, 0, true);
    EXPECT_THAT(TakeStops(), ElementsAre(HasSubstr("CHILDPARTS_MAXSIZE"), HasSubstr("デタッチするパーツはなかった")));
}

TEST_F(ListBoxes, APullDownOpensACascadeTowardsTheRoomOnTheScreen) {
    Skin(window.GetFrame(), {0.4f, 0.4f, 0.4f, 1});
    CJORWND_COMPONENT* pullDown = AddControl(window, 0, ControlType::PullDown, Rect(10, 10, 60, 16));
    Paint(pullDown, {0.1f, 0.5f, 0.3f, 1});
    window.SetText(pullDown, u"メニュー");
    CJORWND_LISTBOX* list = AddMenu(1, 0, {u"Open", u"最近のファイル", u"Quit"});
    AddMenu(2, 1, {u"one", u"two"});
    CJorWindow &menu = *manager->GetWindow(1), &submenu = *manager->GetWindow(2);
    pullDown->pPullDownWindow = &menu;
    menu.SetParentParts(menu.GetFrame(), pullDown);
    list->FindEntry(1)->m_pRowWindow = &submenu;
    const auto pointAtRow = [&](int row) { MoveTo(menu.GetScreenPos() + JorPoint{10, 10 + 20 * row}); };

    Click(CentreOf(window, pullDown));
    ASSERT_TRUE(menu.IsOpened());
    EXPECT_EQ(FrameOf(menu), Rect(30, 46, 2 + 7 * 12 + 8 + 2, 2 + 3 * 20 + 2));
    pointAtRow(1);
    EXPECT_EQ(FrameOf(submenu), Rect(30 + 92, 46 + 20, 30, 44));
    MoveTo(FrameOf(submenu).Centre() + JorPoint{0, 10});
    EXPECT_TRUE(submenu.IsOpened());
    EXPECT_EQ(submenu.GetListRowStyle(submenu.GetPart(PartKind::ListBox, 0), 1), RowStyle::Highlighted);
    test::KeepPicture(Picture(), "window_cascade");
    pointAtRow(2);
    EXPECT_FALSE(submenu.IsOpened());
    Click(CentreOf(window, pullDown));
    EXPECT_FALSE(menu.IsOpened());

    window.SetPosition({240, 180});
    Click(CentreOf(window, pullDown));
    EXPECT_EQ(menu.GetScreenPos(), (JorPoint{250, 190 - 64}));
    pointAtRow(1);
    EXPECT_EQ(submenu.GetScreenPos(), (JorPoint{250 - 26, 126 + 20}));
    Press({0, 0}, platform::MouseButton::Right);
    Release(platform::MouseButton::Right);
    EXPECT_FALSE(menu.IsOpened() || submenu.IsOpened());
}

TEST_F(ListBoxes, ARowWithAWindowIsMarkedOnTheSideWhereThatOpens) {
    CJORWND_LISTBOX* list = AddMenu(1, 0, {u"one", u"two"});
    AddMenu(2, 1, {u"three"});
    list->FindEntry(1)->m_pRowWindow = manager->GetWindow(2);
    CJorWindow& menu = *manager->GetWindow(1);
    menu.SetOpenAction(OpenAction::InPlace);

    for (const unsigned side : {OpenDir::kLeft, OpenDir::kRight}) {
        list->body.iOpenDir = side;
        const gfx::Image picture = Picture();
        const JorRect rows = menu.GetScreenRect(*list);
        const auto isMarked = [&](int x, int row, gfx::Argb rgb) {
            const int top = rows.y + 20 * row + (20 - kChipSize) / 2;
            return test::PixelIs(picture, x, top, rgb) && test::PixelIs(picture, x + 7, top + 7, rgb);
        };
        EXPECT_EQ(isMarked(rows.x - kChipSize, 1, kEdgeRgb), side == OpenDir::kLeft);
        EXPECT_EQ(isMarked(rows.Right(), 1, kCornerRgb), side == OpenDir::kRight);
        EXPECT_FALSE(isMarked(rows.x - kChipSize, 0, kEdgeRgb) || isMarked(rows.Right(), 0, kCornerRgb));
    }
}

}  // namespace
