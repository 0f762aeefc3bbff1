#include <string>
#include <utility>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/ui/pane/probe_internal_test.h"
#include "ui/listbox/list_box_header.h"
#include "ui/listbox/nu_listbox.h"
#include "ui/pane/mouse.h"

namespace vell {
namespace {

using namespace test;
using testing::Each;
using testing::Not;

// The panes of a list box on a fixed container of its own, without rows that show: the header and
// the scroll bars are what there is to see. Presses above the rows go to the header, as the list
// box's run time sends them.
class PaneList final : public NuListbox, NuListboxDelegate, NuListboxProvider {
 public:
  PaneList(SubPane* parent, const Rect& bounds, Log& log)
      : NuListbox(this, this, parent, 0, 1, bounds), mLog(log) {
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_has_window(fixed, TRUE);
    gtk_widget_add_events(fixed, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    InstallWidget(fixed);
    ConnectMouseSignals(fixed, *this);
  }

  ChildContainer GetChildContainer(SubPane*) override { return {GetWidget()}; }
  void InvalidateCell(int64_t, int64_t) override {}
  void InvalidateRow(int64_t) override {}
  void InvalidateColumn(int64_t) override {}
  void InvalidateRowsFrom(int64_t) override {}
  void ColumnResized(int64_t column, bool byUser) override {
    if (byUser) mLog.push_back("resized " + std::to_string(column));
    // As a dialog or a menu shown from the event does.
    if (std::exchange(mTakesOverPress, false)) AbandonMousePress();
  }
  void HeaderPressed(int64_t column) override {
    mLog.push_back("pressed " + std::to_string(column));
  }

  void RouteMouseDown(const MouseEventInfo& event) override {
    if (GetHeader()) GetHeader()->MouseDown(event);
  }
  bool RowClicked(int64_t, const RowClick&) override { return false; }

  // The next resize takes the press over, so that it ends without a release.
  void TakeOverNextResize() { mTakesOverPress = true; }

 private:
  Log& mLog;
  bool mTakesOverPress = false;
};

class ListPanes : public ProbeWindowTest {
 protected:
  PaneList* NewList(Window* window) {
    auto* list = new PaneList(window, MakeRect(20, 20, 320, 220), mLog);
    list->SetColumnCount(3);
    for (int64_t column = 0; column < 3; ++column) {
      EXPECT_TRUE(list->SetWidthExpression(column, string("80", kEncodingASCII)));
    }
    list->SetHeading(-1, string("One\tTwo\tThree", kEncodingASCII));
    list->SetColumnsResizable(true);
    list->ComputeColumnWidths();
    list->UpdateHeader();
    return list;
  }

  // The header of a new list on a window that has come up.
  ListBoxHeader* ShownHeader(PaneList*& list) {
    Window* window = NewWindow();
    list = NewList(window);
    WaitUntilActive(Frame(window));
    return list->GetHeader();
  }
};

TEST_F(ListPanes, TheHeaderDrawsItsHeadingsAndTakesPressesAndDrags) {
  PaneList* list = nullptr;
  ListBoxHeader* header = ShownHeader(list);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->GetOwnVisible());
  SaveScreenshot("list_header");

  // The heading's text is darker than the button look around it.
  const Area area = AreaOf(header->GetWidget());
  const PixelGrid cells = ScreenPixels({area.left, area.top, 80, area.height});
  EXPECT_NE(cells.InkBox(cells.At(2, 2)), PixelBox{});

  Click(At(header->GetWidget(), 120, area.height / 2));
  Click(At(header->GetWidget(), 120, area.height / 2));
  EXPECT_THAT(TakeLog(), ElementsAre("pressed 1", "pressed 1"));
  EXPECT_EQ(header->SortColumn(), 1);
  EXPECT_EQ(list->GetColumnSortDirection(1), -1);

  // The edge between the first two columns, dragged 30 points to the right.
  Drag(At(header->GetWidget(), 80, area.height / 2), At(header->GetWidget(), 110, area.height / 2),
       [&] { return list->GetWidthExpression(0).ToStdString() == "110"; });
  EXPECT_EQ(list->GetWidthExpression(0).ToStdString(), "110");
  EXPECT_EQ(list->GetColumnLeft(1), list->GetColumnLeft(0) + 110);
  const Log log = TakeLog();
  EXPECT_THAT(log, Not(IsEmpty()));
  EXPECT_THAT(log, Each(std::string("resized 0")));
}

// A heading counts as pressed only where the button comes up over it, and not at all when its type
// says so; the edge of such a heading still resizes its column.
TEST_F(ListPanes, AHeadingIsPressedOnlyWhenReleasedOverItAndWhenItsTypeAllows) {
  PaneList* list = nullptr;
  ListBoxHeader* header = ShownHeader(list);
  ASSERT_NE(header, nullptr);
  const int middle = static_cast<int>(AreaOf(header->GetWidget()).height / 2);
  GtkWidget* area = header->GetWidget();

  MoveMouse(At(area, 120, middle));
  PressButton();
  MoveMouse(At(area, 200, middle));
  MoveMouse(At(area, 200, middle + 40));
  ReleaseButton();
  Settle();
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(header->SortColumn(), -1);

  MoveMouse(At(area, 120, middle));
  PressButton();
  MoveMouse(At(area, 200, middle));
  MoveMouse(At(area, 130, middle));
  ReleaseButton();
  RunUntil([&] { return !mLog.empty(); });
  EXPECT_THAT(TakeLog(), ElementsAre("pressed 1"));
  EXPECT_EQ(header->SortColumn(), 1);

  // Back over the heading and up at once: the release may come before the header's timer has
  // seen the pointer return.
  MoveMouse(At(area, 120, middle));
  PressButton();
  MoveMouse(At(area, 200, middle));
  ReleaseAt(At(area, 130, middle));
  RunUntil([&] { return !mLog.empty(); });
  EXPECT_THAT(TakeLog(), ElementsAre("pressed 1"));

  list->SetHeaderType(2, 1);
  Click(At(area, 200, middle));
  Settle();
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(header->SortColumn(), 1);
  Drag(At(area, 240, middle), At(area, 260, middle),
       [&] { return list->GetColumnWidthActual(2) == 100; });
  EXPECT_EQ(list->GetWidthExpression(2).ToStdString(), "100");
  EXPECT_THAT(TakeLog(), Each(std::string("resized 2")));
}

// A resize that ends without its release, because a dialog or a menu took the press over, leaves
// nothing behind: the next press on a heading is a press.
TEST_F(ListPanes, APressTakenOverWhileResizingLeavesTheNextPressWhole) {
  PaneList* list = nullptr;
  ListBoxHeader* header = ShownHeader(list);
  ASSERT_NE(header, nullptr);
  const int middle = static_cast<int>(AreaOf(header->GetWidget()).height / 2);
  GtkWidget* area = header->GetWidget();

  list->TakeOverNextResize();
  MoveMouse(At(area, 80, middle));
  PressButton();
  MoveMouse(At(area, 100, middle));
  RunUntil([&] { return GetMouseCapture() == nullptr; });
  ReleaseButton();
  Settle();
  EXPECT_THAT(TakeLog(), Each(std::string("resized 0")));

  Click(At(area, 200, middle));
  RunUntil([&] { return !mLog.empty(); });
  EXPECT_THAT(TakeLog(), ElementsAre("pressed 2"));
  EXPECT_EQ(header->SortColumn(), 2);
}

TEST_F(ListPanes, TheVerticalScrollBarComesWhenTheRowsOverflow) {
  Window* window = NewWindow();
  PaneList* list = NewList(window);
  list->CreateVScrollbar();
  WaitUntilActive(Frame(window));
  const Points fullWidth = list->GetListRect().Width();
  EXPECT_FALSE(list->GetVScrollbar()->GetOwnVisible());

  for (int i = 0; i < 100; ++i) list->RowsInserted(list->RowCount(), 1, true);
  RunUntil([&] { return list->GetVScrollbar()->GetOwnVisible(); });
  EXPECT_EQ(list->GetListRect().Width(), fullWidth - 16);
  EXPECT_EQ(list->GetVScrollbar()->GetMaximum(), 100 - list->VisibleRowCount());

  Click(At(list->GetWidget(), 100, 100), Button::kWheelDown);
  RunUntil([&] { return list->TopRow() == 3; });
  list->RowsRemoved(0, 100);
  EXPECT_FALSE(list->GetVScrollbar()->GetOwnVisible());
  EXPECT_EQ(list->GetListRect().Width(), fullWidth);
}

// Columns wider than the rows bring the horizontal bar, whose range is what they overhang and whose
// page is the width that shows less 20 points; the bars' offset shortens both at their far ends.
TEST_F(ListPanes, TheHorizontalScrollBarSpansWhatTheColumnsOverhang) {
  Window* window = NewWindow();
  PaneList* list = NewList(window);
  list->CreateHScrollbar();
  WaitUntilActive(Frame(window));
  Scroller* bar = list->GetHScrollbar();
  EXPECT_FALSE(bar->GetOwnVisible());

  for (int64_t column = 0; column < 3; ++column) {
    ASSERT_TRUE(list->SetWidthExpression(column, string("200", kEncodingASCII)));
  }
  list->ComputeColumnWidths();
  EXPECT_TRUE(bar->GetOwnVisible());
  // 300 points less the border's 1 and 2.
  const int64_t shown = 300 - 3;
  EXPECT_EQ(bar->GetMaximum(), 600 - shown);
  EXPECT_EQ(bar->GetPageStep(), shown - 20);
  EXPECT_EQ(list->GetListRect().bottom, list->GetBounds().bottom - 2 - 16);

  list->SetScrollbarOffset(10);
  list->CreateVScrollbar();
  list->SetAutoHideScrollbars(false);
  list->UpdateScrollbars();
  const Rect bounds = list->GetBounds();
  EXPECT_EQ(list->GetVScrollbar()->GetBounds().bottom, bounds.bottom - 16 - 10);
  EXPECT_EQ(bar->GetBounds().right, bounds.right - 16 - 10);
  EXPECT_EQ(list->GetVScrollbar()->GetMaximum(), 0);
}

// Scroll bars that stay: whichever comes first, the two meet at the corner, and one that goes
// leaves the other the whole side.
TEST_F(ListPanes, ScrollBarsThatStayMeetAtTheCorner) {
  for (const bool verticalFirst : {true, false}) {
    Window* window = NewWindow();
    PaneList* list = NewList(window);
    list->SetAutoHideScrollbars(false);
    if (verticalFirst) list->CreateVScrollbar();
    list->CreateHScrollbar();
    list->CreateVScrollbar();
    WaitUntilActive(Frame(window));
    const Rect bounds = list->GetBounds();
    const Rect vertical = list->GetVScrollbar()->GetBounds();
    const Rect horizontal = list->GetHScrollbar()->GetBounds();
    EXPECT_EQ(vertical.bottom, horizontal.top) << verticalFirst;
    EXPECT_EQ(horizontal.right, vertical.left) << verticalFirst;
    EXPECT_EQ(AreaOf(list->GetVScrollbar()->GetWidget()).height,
              AreaOf(list->GetWidget()).height - AreaOf(list->GetHScrollbar()->GetWidget()).height)
        << verticalFirst;

    list->RemoveHScrollbar();
    EXPECT_EQ(list->GetVScrollbar()->GetBounds().bottom, bounds.bottom);
    list->CreateHScrollbar();
    list->RemoveVScrollbar();
    EXPECT_EQ(list->GetHScrollbar()->GetBounds().right, bounds.right);
    window->Close();
  }
}

}  // namespace
}  // namespace vell
