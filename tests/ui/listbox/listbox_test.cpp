#include "vell/listbox.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "standin/arrays.h"
#include "standin/menu_builder.h"
#include "tests/support/flavours.h"
#include "tests/support/handlers.h"
#include "tests/support/pixels.h"
#include "tests/support/widgets.h"
#include "vell/clipboard.h"
#include "vell/control.h"
#include "vell/drag_item.h"
#include "vell/exception.h"
#include "vell/string_functions.h"
#include "vell/text_field.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr int kListWidth = 300;
constexpr int kListHeight = 200;

// The popup of a help tag that is on the screen, or null.
GtkWidget* ShownHelpTag() {
  for (GtkWidget* window : TopLevelWindows()) {
    if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP &&
        gtk_window_get_type_hint(GTK_WINDOW(window)) == GDK_WINDOW_TYPE_HINT_TOOLTIP &&
        gtk_widget_get_visible(window)) {
      return window;
    }
  }
  return nullptr;
}

std::string TextOf(GtkWidget* tooltip) {
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(tooltip))));
  return gtk_label_get_text(GTK_LABEL(ChildrenOf(box).at(0)));
}

class ListboxTest : public FlavouredTest {
 protected:
  RuntimeObject* ShowList(Settings properties = {}, std::vector<Handler> handlers = {}) {
    mWindow = Show({.bounds = {100, 100, 360, 260},
                    .controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                                  .name = "List",
                                  .bounds = {{20, 20, kListWidth, kListHeight}},
                                  .properties = std::move(properties),
                                  .handlers = std::move(handlers)}}});
    return Member(mWindow, "List");
  }

  // A list to drag rows from, mSource, with the rows s0 to s2, and one at its right that takes text
  // dropped on it, mTarget, with the rows t0 to t3. A row dragged from the source carries its text.
  void ShowSourceAndTarget(std::vector<Handler> targetHandlers, Settings targetProperties = {}) {
    const Handler dragRow = {"DragRow",
                             [this](RuntimeObject* self, RuntimeObject* drag, int64_t row) {
                               dragItemTextSetter(drag, 0, Own(listGetCell(self, row, 0)).Get());
                               mIsDragging = true;
                               return true;
                             }};
    const char* type = Pick("VozedadArozEzu", "Listbox");
    mWindow = Show({.bounds = {100, 100, 440, 200},
                    .controls = {{.type = type,
                                  .name = "Source",
                                  .bounds = {{10, 10, 200, 150}},
                                  .properties = {{"EnableDrag", true}},
                                  .handlers = {dragRow}},
                                 {.type = type,
                                  .name = "Target",
                                  .bounds = {{230, 10, 200, 150}},
                                  .properties = std::move(targetProperties),
                                  .handlers = std::move(targetHandlers)}}});
    mSource = Member(mWindow, "Source");
    mTarget = Member(mWindow, "Target");
    controlAcceptTextDrop(mTarget);
    AddRows(mSource, {{"s0"}, {"s1"}, {"s2"}});
    AddRows(mTarget, {{"t0"}, {"t1"}, {"t2"}, {"t3"}});
    Settle();
  }

  // Presses on the source's row 1 and moves off it; once the source's DragRow has run, the pointer
  // comes to the target's row `targetRow`, and the steps `then` follow in turn. The moves run after
  // this returns.
  void DragSourceRowOneOnto(int64_t targetRow, std::vector<Step> then) {
    mIsDragging = false;
    MoveMouse(CellSpot(mSource, 1));
    PressButton();
    std::vector<Step> steps = {
        {[] { return true; }, [this] { MoveMouse(At(mSource, 20, RowY(mSource, 1) + 12)); }},
        {[this] { return mIsDragging; },
         [this, targetRow] { MoveMouse(CellSpot(mTarget, targetRow)); }}};
    steps.insert(steps.end(), then.begin(), then.end());
    InTurn(std::move(steps));
  }

  // Drags row 1 of a list that reorders its rows onto the lower half of row 4, which drops it after
  // that row, and lets go; the moves wait for the list's DragRow, which sets `isDragging`. The
  // moves run after this returns.
  static void DragRowOneBelowRowFour(RuntimeObject* list, const bool& isDragging) {
    const int64_t height = ListGetRowHeight(list, 0);
    const Spot target = At(list, 12, static_cast<int>(RowY(list, 4) + height / 4));
    MoveMouse(CellSpot(list, 1));
    PressButton();
    InTurn({{[] { return true; }, [list] { MoveMouse(At(list, 10, RowY(list, 1) + 12)); }},
            {[&isDragging] { return isDragging; },
             [target] {
               MoveMouse({target.x, target.y - 2});
             }},
            {[] { return true; }, [target] { MoveMouse(target); }},
            {[] { return true; }, [] { ReleaseButton(); }}});
  }

  // The middle of a row, from the list's top.
  static int RowY(RuntimeObject* list, int64_t row) {
    const int64_t height = ListGetRowHeight(list, 0);
    const int64_t top = ListboxHasHeadingGetter(list, 0) ? ListGetHeaderHeight(list, 0) : 0;
    const int64_t scroll = listScrollPositionGetter(list, 0);
    return static_cast<int>(1 + top + (row - scroll) * height + height / 2);
  }

  static Spot CellSpot(RuntimeObject* list, int64_t row, int column = 0) {
    return At(list, 10 + column * 100, RowY(list, row));
  }

  static void AddRows(RuntimeObject* list, const std::vector<std::vector<std::string>>& rows) {
    for (const auto& cells : rows) {
      RuntimeListAddRow(list, Str(cells[0]));
      const int64_t row = listLastIndexGetter(list, 0);
      for (size_t column = 1; column < cells.size(); ++column) {
        listSetCell(list, row, static_cast<int64_t>(column), Str(cells[column]));
      }
    }
  }

  static std::vector<std::string> Column(RuntimeObject* list, int64_t column) {
    std::vector<std::string> texts;
    for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
      texts.push_back(Take(listGetCell(list, row, column)));
    }
    return texts;
  }

  Object mWindow;
  // Those of ShowSourceAndTarget.
  RuntimeObject* mSource = nullptr;
  RuntimeObject* mTarget = nullptr;
  bool mIsDragging = false;
};
TEST_IN_BOTH_FLAVOURS(ListboxTest);

TEST_P(ListboxTest, SortsByAHeadingPressedTwiceAndTheSelectionFollowsItsRows) {
  RuntimeObject* list = ShowList({{"ColumnCount", 2}, {"HasHeading", true}, {"SelectionType", 1}},
                                 {mLog.Of(Pick("SelectionChanged", "Change")),
                                  mLog.Of<int64_t>(Pick("ColumnSorted", "SortColumn"))});
  AddRows(list, {{"pear", "3"}, {"Apple", "1"}, {"fig", "2"}, {"banana", "4"}});
  listSetSelected(list, 0, true);
  listSetSelected(list, 2, true);
  mLog.Take();

  const int64_t header = ListGetHeaderHeight(list, 0);
  Click(At(list, 30, static_cast<int>(header / 2)));
  RunUntil([&] { return listSortedColumnGetter(list, 0) == 0; });
  EXPECT_THAT(Column(list, 0), ElementsAre("Apple", "banana", "fig", "pear"));
  EXPECT_THAT(Column(list, 1), ElementsAre("1", "4", "2", "3"));
  EXPECT_TRUE(listGetSelected(list, 2));
  EXPECT_TRUE(listGetSelected(list, 3));
  EXPECT_EQ(listSelCountGetter(list, 0), 2);
  const std::string sorted = Pick("List.ColumnSorted 0", "List.SortColumn 0");
  const std::string changed = Pick("List.SelectionChanged", "List.Change");
  EXPECT_THAT(mLog.Take(), ElementsAre(sorted, changed, changed));

  Click(At(list, 30, static_cast<int>(header / 2)));
  RunUntil([&] { return Take(listGetCell(list, 0, 0)) == "pear"; });
  EXPECT_THAT(Column(list, 0), ElementsAre("pear", "fig", "banana", "Apple"));
  EXPECT_TRUE(listGetSelected(list, 0));
  EXPECT_TRUE(listGetSelected(list, 1));
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
}

// A press goes no further than the MouseDown, CellPressed or HeaderPressed that raises: the list
// neither selects nor sorts for it, and no later handler runs with the exception pending.
TEST_P(ListboxTest, EndsAPressAtTheHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  std::string raising;
  const auto noting = [&]<typename... Args>(const char* event, Args...) {
    return Handler{event, [&, event](RuntimeObject* self, Args... args) {
                     mLog.Note(self, event, args...);
                     if (raising == event) RaiseOutOfBoundsException();
                     return false;
                   }};
  };
  const char* cellPressed = Pick("CellPressed", "CellClick");
  RuntimeObject* list =
      ShowList({{"ColumnCount", 2}, {"HasHeading", true}},
               {noting("MouseDown", int64_t{}, int64_t{}),
                noting(cellPressed, int64_t{}, int64_t{}, int64_t{}, int64_t{}),
                noting("HeaderPressed", int64_t{}), mLog.Of(Pick("SelectionChanged", "Change")),
                mLog.Of<int64_t>(Pick("ColumnSorted", "SortColumn"))});
  AddRows(list, {{"pear", "3"}, {"apple", "1"}});
  const int header = static_cast<int>(ListGetHeaderHeight(list, 0));
  const Spot onCell = CellSpot(list, 1);
  const Spot onHeader = At(list, 30, header / 2);
  struct Case {
    const char* raising;
    Spot spot;
    size_t handlers;
  };
  for (const Case& test : {Case{"MouseDown", onCell, 1}, Case{cellPressed, onCell, 2},
                           Case{"MouseDown", onHeader, 1}, Case{"HeaderPressed", onHeader, 2}}) {
    SCOPED_TRACE(std::string(test.raising) + (test.spot.y == onHeader.y ? " on the header" : ""));
    raising = test.raising;
    const size_t earlier = raised.size();
    Click(test.spot);
    RunUntil([&] { return raised.size() > earlier; });
    Settle();
    EXPECT_EQ(mLog.Take().size(), test.handlers);
    EXPECT_EQ(raised.size(), earlier + 1);
    EXPECT_EQ(listSelectionGetter(list, 0), -1);
    EXPECT_THAT(Column(list, 0), ElementsAre("pear", "apple"));
  }
}

// A sort handler that puts new rows in place of the old ones leaves none of them selected.
TEST_P(ListboxTest, SelectsNoNewRowThatASortHandlerPutInPlaceOfASelectedOne) {
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"), [](RuntimeObject* self, int64_t) {
                            RuntimeListEmpty(self);
                            for (const char* text : {"a", "b", "c", "d"}) {
                              RuntimeListAddRow(self, Str(text));
                            }
                            return true;
                          }};
  RuntimeObject* list = ShowList({{"SelectionType", 1}}, {sorted});
  for (const char* text : {"d", "c", "b", "a"}) RuntimeListAddRow(list, Str(text));
  listSetSelected(list, 1, true);
  listSetSelected(list, 3, true);
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b", "c", "d"));
  EXPECT_EQ(listSelCountGetter(list, 0), 0);
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
}

// A sort handler may have the list sort itself, which then sorts without asking the handler again.
TEST_P(ListboxTest, SortsOnceWhenItsSortHandlerSortsTheList) {
  int calls = 0;
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"), [&](RuntimeObject* self, int64_t) {
                            ++calls;
                            RuntimeListResort(self);
                            return true;
                          }};
  RuntimeObject* list = ShowList({}, {sorted});
  for (const char* text : {"c", "a", "b"}) RuntimeListAddRow(list, Str(text));
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b", "c"));
}

// Borders reach one column past the last, for the right edge of the list.
TEST_P(ListboxTest, TakesCellBordersUpToTheColumnCount) {
  RuntimeObject* list = ShowList({{"ColumnCount", 2}});
  AddRows(list, {{"a", "b"}});
  listSetCellBorderLeft(list, 0, 2, 2);
  EXPECT_EQ(listGetCellBorderLeft(list, 0, 2), 2);
  EXPECT_EQ(listGetCellBorderTop(list, 0, 2), 0);
  listSetCellBorderLeft(list, 0, 3, 2);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(listGetCellBorderLeft(list, 0, 3), 0);
  EXPECT_RAISED("OutOfBoundsException");
  listGetCellBorderTop(list, 1, 0);
  EXPECT_RAISED("OutOfBoundsException");
}

// A column whose sort direction is 0 does not sort; -1 sets the direction of every column.
TEST_P(ListboxTest, SortsNoColumnWhoseDirectionIsNone) {
  RuntimeObject* list = ShowList({{"ColumnCount", 3}, {"HasHeading", true}});
  AddRows(list, {{"b", "2", "y"}, {"a", "1", "x"}});
  listColumnSortDirectionSetter(list, -1, 0);
  for (int64_t column = 0; column < 3; ++column) {
    EXPECT_EQ(listColumnSortDirectionGetter(list, column), 0) << column;
  }
  Click(At(list, 30, static_cast<int>(ListGetHeaderHeight(list, 0) / 2)));
  Settle();
  EXPECT_THAT(Column(list, 0), ElementsAre("b", "a"));
  EXPECT_EQ(listSortedColumnGetter(list, 0), -1);

  listColumnSortDirectionSetter(list, -1, -1);
  EXPECT_EQ(listColumnSortDirectionGetter(list, 2), -1);
  listColumnSortDirectionSetter(list, 1, 1);
  listSortedColumnSetter(list, 0, 1);
  RuntimeListResort(list);
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b"));
}

// A sort handler that takes the column's direction away leaves the rows and their selection as they
// were, without a selection event.
TEST_P(ListboxTest, SortsNothingWhenTheSortHandlerTakesTheDirectionAway) {
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"),
                          [this](RuntimeObject* self, int64_t column) {
                            mLog.Note(self, "sorted", column);
                            listColumnSortDirectionSetter(self, column, 0);
                            return false;
                          }};
  RuntimeObject* list =
      ShowList({{"SelectionType", 1}}, {sorted, mLog.Of(Pick("SelectionChanged", "Change"))});
  AddRows(list, {{"c"}, {"a"}, {"b"}});
  listSetSelected(list, 0, true);
  listSetSelected(list, 2, true);
  mLog.Take();
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_THAT(mLog.Take(), ElementsAre("List.sorted 0"));
  EXPECT_THAT(Column(list, 0), ElementsAre("c", "a", "b"));
  EXPECT_EQ(listSortedColumnGetter(list, 0), 0);
  EXPECT_TRUE(listGetSelected(list, 0));
  EXPECT_TRUE(listGetSelected(list, 2));
}

// The rows sort in the order of the language's own comparison of texts, case and all.
TEST_P(ListboxTest, SortsTextsInTheOrderOfTheLanguagesComparison) {
  RuntimeObject* list = ShowList();
  std::vector<std::string> texts = {"_tmp",      "apple", "Zeta",   "\u00e9lan",
                                    "\u00c9ric", "[x]",   "\u00e4", "B"};
  for (const std::string& text : texts) RuntimeListAddRow(list, Str(text));
  listSortedColumnSetter(list, 0, 0);
  RuntimeListResort(list);
  std::ranges::stable_sort(texts, [](const std::string& a, const std::string& b) {
    return RuntimeStringCompare(Str(a), Str(b)) < 0;
  });
  EXPECT_EQ(Column(list, 0), texts);
}

// The parts that a data control binds to follow the selected row.
TEST_P(ListboxTest, HandsOutBoundPartsByNameThatReadAndWriteTheSelectedRow) {
  RuntimeObject* list = ShowList({{"ColumnCount", 4}});
  AddRows(list, {{"a", "", "", "a3"}, {"b", "", "", "b3"}});
  for (const char* name : {"columnValueProvider", "columnValueProvider3", "nothing", ""}) {
    EXPECT_EQ(listGetBoundPart(list, Str(name)), nullptr) << name;
  }
  for (const char* name : {"gotFocusAction", "lostFocusAction"}) {
    EXPECT_TRUE(Own(listGetBoundPart(list, Str(name)))) << name;
  }
  const Object cell = Own(listGetBoundPart(list, Str("columnValueProvider_3")));
  const Object selection = Own(listGetBoundPart(list, Str("getSelectionProvider")));
  ASSERT_TRUE(cell && selection);
  EXPECT_EQ(lcvpGetString(cell.Get()), nullptr);
  EXPECT_FALSE(lcvpDataAvailable(cell.Get()));
  EXPECT_FALSE(listSelectionGetBoolean(selection.Get()));
  lcvpSetString(cell.Get(), Str("lost"));
  EXPECT_THAT(Column(list, 3), ElementsAre("a3", "b3"));
  int changes = 0;
  RuntimeClass* receiverClass =
      Define({.name = "CellReceiver",
              .interfaces = {{"DataNotificationReceiver", {[&](RuntimeObject*) { ++changes; }}}}});
  const Object receiver = Own(RuntimeNewObject(receiverClass));
  lcvpRemoveDataNotificationReceiver(cell.Get(), receiver.Get());
  lcvpAddDataNotificationReceiver(cell.Get(), receiver.Get());

  Click(CellSpot(list, 1));
  RunUntil([&] { return listSelectionGetter(list, 0) == 1; });
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Take(lcvpGetString(cell.Get())), "b3");
  EXPECT_TRUE(lcvpDataAvailable(cell.Get()));
  EXPECT_TRUE(listSelectionGetBoolean(selection.Get()));
  lcvpSetString(cell.Get(), Str("kept"));
  EXPECT_THAT(Column(list, 3), ElementsAre("a3", "kept"));
  lcvpRemoveDataNotificationReceiver(cell.Get(), receiver.Get());
  Click(CellSpot(list, 0));
  RunUntil([&] { return listSelectionGetter(list, 0) == 0; });
  EXPECT_EQ(changes, 1);

  // A list that requires a selection takes its first row when it has none.
  listSelectionSetter(list, 0, -1);
  EXPECT_EQ(listTextGetter(list, 0), nullptr);
  listRequiresSelectionSetter(list, 0, true);
  EXPECT_EQ(Take(listTextGetter(list, 0)), "a");
}

// Shift, Control and a drag extend a multiple selection, each gesture with one selection event.
TEST_P(ListboxTest, ExtendsAMultipleSelectionByShiftControlAndDrag) {
  RuntimeObject* list =
      ShowList({{"SelectionType", 1}}, {mLog.Of(Pick("SelectionChanged", "Change"))});
  AddRows(list, {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}});
  const auto selected = [&] {
    std::vector<int64_t> rows;
    for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
      if (listGetSelected(list, row)) rows.push_back(row);
    }
    return rows;
  };
  const auto clickWith = [&](std::vector<const char*> keys, int64_t row) {
    for (const char* key : keys) HoldKey(key);
    Click(CellSpot(list, row));
    for (const char* key : keys) ReleaseKey(key);
    RunUntil([&] { return !mLog.IsEmpty(); });
    EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.SelectionChanged", "List.Change"))) << row;
  };
  clickWith({}, 1);
  clickWith({"shift"}, 3);
  EXPECT_THAT(selected(), ElementsAre(1, 2, 3));
  clickWith({"ctrl"}, 2);
  EXPECT_THAT(selected(), ElementsAre(1, 3));
  clickWith({"ctrl", "shift"}, 5);
  EXPECT_THAT(selected(), ElementsAre(1, 2, 3, 4, 5));

  Drag(CellSpot(list, 0), CellSpot(list, 2), [&] { return listGetSelected(list, 2); });
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.SelectionChanged", "List.Change")));
  EXPECT_THAT(selected(), ElementsAre(0, 1, 2));

  // A press below the last row empties the selection, unless the list requires one.
  listRequiresSelectionSetter(list, 0, true);
  Click(At(list, 10, RowY(list, 7)));
  Settle();
  EXPECT_THAT(selected(), ElementsAre(0, 1, 2));
  listRequiresSelectionSetter(list, 0, false);
  mLog.Take();
  // Far enough from the last press not to make a double click with it.
  Click(At(list, 60, RowY(list, 7)));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(selected(), IsEmpty());
}

// Requiring a selection selects the first row as the selection setter does, with its one event,
// even when there is no row to select.
TEST_P(ListboxTest, SelectsTheFirstRowWhenASelectionBecomesRequired) {
  RuntimeObject* list = ShowList({}, {mLog.Of(Pick("SelectionChanged", "Change"))});
  const std::string changed = Pick("List.SelectionChanged", "List.Change");
  listRequiresSelectionSetter(list, 0, true);
  EXPECT_THAT(mLog.Take(), ElementsAre(changed));
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
  listRequiresSelectionSetter(list, 0, false);
  AddRows(list, {{"a"}, {"b"}});
  listRequiresSelectionSetter(list, 0, true);
  EXPECT_THAT(mLog.Take(), ElementsAre(changed));
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  listRequiresSelectionSetter(list, 0, true);
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

// The page keys move the selection to the edge of the rows shown first, and page only from there.
TEST_P(ListboxTest, MovesTheSelectionByPagesAndToTheEnds) {
  RuntimeObject* list = ShowList({{"SelectionType", 1}});
  for (int row = 0; row < 50; ++row) RuntimeListAddRow(list, Str(std::to_string(row)));
  const int64_t height = ListGetRowHeight(list, 0);
  // The rows that fit between the border's 1 and 2 points.
  const int64_t shown = (kListHeight - 3) / height;
  ASSERT_GT(shown, 2);
  Click(CellSpot(list, 0));
  const auto press = [&](const char* key, int64_t row, int64_t top) {
    PressKeys(key);
    RunUntil([&] { return listSelectionGetter(list, 0) == row; });
    EXPECT_EQ(listScrollPositionGetter(list, 0), top) << key << " to " << row;
    EXPECT_EQ(listSelCountGetter(list, 0), 1) << key << " to " << row;
  };
  press("Page_Down", shown - 1, 0);
  press("Page_Down", 2 * shown - 2, shown - 1);
  press("Page_Up", shown - 1, shown - 1);
  press("Page_Up", 0, 0);
  press("End", 49, 50 - shown);
  press("Home", 0, 0);
  press("Down", 1, 0);
  // Shift adds the row below the selection.
  PressKeys("shift+Down");
  RunUntil([&] { return listGetSelected(list, 2); });
  EXPECT_TRUE(listGetSelected(list, 1));
  EXPECT_EQ(listSelCountGetter(list, 0), 2);
}

// Up from a focus row that the rows no longer reach, with nothing selected, goes to the last row,
// as Down does.
TEST_P(ListboxTest, MovesUpToTheLastRowFromAFocusRowPastTheEnd) {
  RuntimeObject* list = ShowList();
  const auto fill = [&](int rows) {
    RuntimeListEmpty(list);
    for (int row = 0; row < rows; ++row) RuntimeListAddRow(list, Str(std::to_string(row)));
  };
  fill(10);
  Click(CellSpot(list, 0));
  for (const char* key : {"Up", "Down"}) {
    SCOPED_TRACE(key);
    fill(10);
    PressKeys("End");
    RunUntil([&] { return listSelectionGetter(list, 0) == 9; });
    fill(3);
    PressKeys(key);
    Settle();
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
  }
  SaveScreenshot("listbox-up-from-a-focus-row-past-the-end");
}

// The horizontal offset given before the window opens scrolls the columns, with or without a
// scroll bar for it.
TEST_P(ListboxTest, ScrollsItsColumnsByTheOffsetGivenBeforeItOpens) {
  for (const bool bar : {false, true}) {
    RuntimeObject* list = ShowList({{"ColumnCount", 2},
                                    {"ColumnWidths", "250, 250"},
                                    {"ScrollBarHorizontal", bar},
                                    {"ScrollPositionX", 40}});
    RuntimeListAddRow(list, Str("a"));
    EXPECT_EQ(listScrollPositionXGetter(list, 0), 40) << bar;
    // 214 points into the rows, and 40 more with the offset, is past the first column's 250.
    EXPECT_EQ(listColFromXY(list, 215, RowY(list, 0)), 1) << bar;
    RuntimeCloseWindow(mWindow.Get());
    mWindow = {};
  }
}

// What the entry points make of counts, indexes and styles at the ends of their ranges.
TEST_P(ListboxTest, HoldsItsEntryPointsToTheEndsOfTheirRanges) {
  const Object closed = New(Pick("VozedadArozEzu", "Listbox"));
  EXPECT_EQ(ListGetRowHeight(closed.Get(), 0), 16);
  EXPECT_EQ(listColumnSortDirectionGetter(closed.Get(), 0), 1);
  EXPECT_EQ(listSelectionGetter(closed.Get(), 0), -1);

  RuntimeObject* list = ShowList({{"ColumnCount", 3}});
  listColumnCountSetter(list, 0, 0);
  EXPECT_EQ(listColumnCountGetter(list, 0), 1);
  listColumnCountSetter(list, 0, 300);
  EXPECT_EQ(listColumnCountGetter(list, 0), 256);
  listColumnCountSetter(list, 0, 3);
  listColumnWidthsSetter(list, 0, Str("50,\t 2*"));
  EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), "50, 2*, 1*");

  AddRows(list, {{"b"}, {"c"}});
  RuntimeListInsertRow(list, -5, Str("a"), 0);
  RuntimeListInsertRow(list, 99, Str("d"), 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b", "c", "d"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 3);
  ListCellStateSetter(list, 1, 2, 2);
  EXPECT_TRUE(listCellCheckGetter(list, 1, 2));
  EXPECT_EQ(ListCellStateGetter(list, 1, 2), 2);

  EXPECT_EQ(Take(listGetHeading(list, 3)), "3");
  listGetHeading(list, 4);
  EXPECT_RAISED("OutOfBoundsException");
  listSortedColumnSetter(list, 0, 3);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(listSortedColumnGetter(list, 0), -1);

  const Object all = Own(listColumnGetter(list, -1, IsNewer()));
  ASSERT_TRUE(all);
  EXPECT_EQ(Take(listColWidthExpressionGetter(all.Get(), 0)), "0");
  EXPECT_EQ(Take(listColWidthExpressionGetter(all.Get(), 2)), "-1");
  const Object second = Own(listColumnGetter(list, 1, IsNewer()));
  listColWidthExpressionSetter(second.Get(), 0, Str("12px"));
  EXPECT_RAISED("UnsupportedFormatException", "Unrecognized expression '12px'");
  EXPECT_EQ(Take(listColWidthExpressionGetter(second.Get(), 0)), "2*");
  listColWidthExpressionSetter(second.Get(), 0, Str("40"));
  EXPECT_EQ(listColWidthActualGetter(second.Get(), 0), 40);
  EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), "50, 40, 1*");

  // A text size of 0 is the list's own again.
  const int64_t rowHeight = ListGetRowHeight(list, 0);
  listTextSizeSetter(list, 0, 30);
  EXPECT_GT(ListGetRowHeight(list, 0), rowHeight);
  listTextSizeSetter(list, 0, 0);
  EXPECT_EQ(ListGetRowHeight(list, 0), rowHeight);

  if (IsNewer()) {
    VozedadArozEzu_GridLineStylesSetter(list, 0, 2);
    EXPECT_EQ(VozedadArozEzu_GridLineStylesGetter(list, 0), 2);
    VozedadArozEzu_GridLineStylesSetter(list, 0, 5);
    EXPECT_EQ(VozedadArozEzu_GridLineStylesGetter(list, 0), 2);
  }
}

// Share columns get what the other columns leave of the row area, and nothing, not a negative
// width, when those take more than all of it.
TEST_P(ListboxTest, LeavesTheShareColumnsNothingWhenTheOtherColumnsTakeMoreThanTheList) {
  RuntimeObject* list = ShowList({{"ColumnCount", 3}, {"HasHeading", true}});
  AddRows(list, {{"first", "second", "third"}});
  const auto widths = [&] {
    std::vector<int64_t> actual;
    for (int64_t column = 0; column < 3; ++column) {
      const Object settings = Own(listColumnGetter(list, column, IsNewer()));
      actual.push_back(listColWidthActualGetter(settings.Get(), 0));
    }
    return actual;
  };
  // The row area is the list's width less 1 point of border at the left and 2 at the right.
  const int64_t area = kListWidth - 3;
  const struct {
    const char* expressions;
    std::vector<int64_t> widths;
  } kCases[] = {
      {"100, *, 2*", {100, (area - 100) / 3, area - 100 - (area - 100) / 3}},
      {"200, 200, *", {200, 200, 0}},
      {"150%, *, 2*", {area * 3 / 2, 0, 0}},
      {"400, *, *", {400, 0, 0}},
  };
  for (const auto& each : kCases) {
    listColumnWidthsSetter(list, 0, Str(each.expressions));
    EXPECT_EQ(widths(), each.widths) << each.expressions;
  }
  SaveScreenshot("listbox-share-columns-past-the-width");
}

// A share column's edge dragged past the end of the list stops where the last column has no
// width left, not less, whether or not the shares divided the row area evenly.
TEST_P(ListboxTest, DragsAShareColumnsEdgeNoFurtherThanTheLastColumnAllows) {
  RuntimeObject* list = ShowList({{"HasHeading", true}, {"ColumnsResizable", true}});
  const int header = static_cast<int>(ListGetHeaderHeight(list, 0) / 2);
  const auto width = [&](int64_t column) {
    const Object settings = Own(listColumnGetter(list, column, IsNewer()));
    return listColWidthActualGetter(settings.Get(), 0);
  };
  // The row area is 297 points wide: three shares of 99, or two of 148 and 149.
  const struct {
    int64_t columns;
    int64_t dragged;
    std::vector<int64_t> widths;
    const char* expressions;
  } kCases[] = {
      {3, 1, {99, 198, 0}, "1*, 2*, 0*"},
      {2, 0, {297, 0}, "1*, 0*"},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.expressions);
    listColumnCountSetter(list, 0, each.columns);
    listColumnWidthsSetter(list, 0, Str(each.columns == 3 ? "*, *, *" : "*, *"));
    int edge = 1;
    for (int64_t column = 0; column <= each.dragged; ++column) {
      edge += static_cast<int>(width(column));
    }
    const int64_t limit = each.widths[static_cast<size_t>(each.dragged)];
    Drag(At(list, edge, header), At(list, kListWidth + 80, header),
         [&] { return width(each.dragged) >= limit; });
    Settle();
    std::vector<int64_t> widths;
    for (int64_t column = 0; column < each.columns; ++column) widths.push_back(width(column));
    EXPECT_EQ(widths, each.widths);
    EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), each.expressions);
  }
  SaveScreenshot("listbox-share-column-dragged-to-the-end");
}

// A column object reads its column through the list while the list has a pane, the filler past the
// last column too, and keeps what it read once the window has gone. The object for every column
// holds values of its own; its resizable flag is no one column's, and so out of bounds to ask the
// list for.
TEST_P(ListboxTest, AColumnObjectKeepsWhatItsColumnHadOnceTheWindowHasGone) {
  RuntimeObject* list =
      ShowList({{"ColumnCount", 2}, {"ColumnWidths", "50, 60"}, {"ColumnsResizable", true}});
  const auto read = [](RuntimeObject* column) {
    std::vector<std::string> values = {listColUserResizableGetter(column, 0) ? "resizable" : "-"};
    for (uint32_t which = 0; which < 3; ++which) {
      values.push_back(Take(listColWidthExpressionGetter(column, which)));
      values.push_back(std::to_string(listColWidthActualGetter(column, which)));
    }
    return values;
  };
  std::vector<Object> columns;
  std::vector<std::vector<std::string>> live;
  for (int64_t column = 0; column <= 2; ++column) {
    columns.push_back(Own(listColumnGetter(list, column, IsNewer())));
    live.push_back(read(columns.back().Get()));
  }
  EXPECT_THAT(live[1], ElementsAre("resizable", "60", "60", "0", "0", "-1", "-1"));
  // The filler takes the rest of the row.
  EXPECT_EQ(live[2].front(), "resizable");
  EXPECT_GT(std::stoi(live[2][2]), kListWidth - 110 - 10);

  const Object all = Own(listColumnGetter(list, -1, IsNewer()));
  EXPECT_FALSE(listColUserResizableGetter(all.Get(), 0));
  EXPECT_RAISED("OutOfBoundsException");

  RuntimeCloseWindow(mWindow.Get());
  mWindow = {};
  for (size_t column = 0; column < columns.size(); ++column) {
    EXPECT_EQ(read(columns[column].Get()), live[column]) << "column " << column;
  }
  EXPECT_THAT(read(all.Get()), ElementsAre("-", "0", "0", "0", "0", "-1", "-1"));
}

// Two presses close enough in place and time make a double click only on one row: across the line
// between two rows, or below the rows, they are two clicks, each of which changes the selection.
TEST_P(ListboxTest, DoubleClicksOnlyOnOneRow) {
  g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 60'000, nullptr);
  RuntimeObject* list = ShowList({}, {mLog.Of(Pick("SelectionChanged", "Change")),
                                      mLog.Of(Pick("DoublePressed", "DoubleClick"))});
  AddRows(list, {{"a"}, {"b"}, {"c"}});
  const int height = static_cast<int>(ListGetRowHeight(list, 0));
  const std::string changed = Pick("List.SelectionChanged", "List.Change");
  const std::string doubled = Pick("List.DoublePressed", "List.DoubleClick");
  const auto clickAt = [&](int y) {
    Click(At(list, 10, y));
    RunUntil([&] { return !mLog.IsEmpty(); });
    return mLog.Take();
  };
  // The last line of row 0, then the first of row 1.
  EXPECT_THAT(clickAt(height), ElementsAre(changed));
  EXPECT_THAT(clickAt(height + 2), ElementsAre(changed));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
  EXPECT_THAT(clickAt(height + 2), ElementsAre(changed));
  EXPECT_THAT(clickAt(height + 2), ElementsAre(doubled));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
  // Below the rows, where each press clears the selection, there is no row to double-click.
  EXPECT_THAT(clickAt(4 * height), ElementsAre(changed));
  EXPECT_THAT(clickAt(4 * height), ElementsAre(changed));
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
}

TEST_P(ListboxTest, CopiesTheSelectedRowsAsTabSeparatedLines) {
  RuntimeObject* list = ShowList({{"ColumnCount", 3}, {"SelectionType", 1}});
  AddRows(list, {{"a", "b", "c"}, {"d", "", "f"}, {"g", "h", "i"}});
  Object bar =
      NewMenuBar({{.text = "&Edit", .items = {{.name = "EditCopy", .text = "&Copy", .key = "C"}}}},
                 GetParam());
  WindowMenuBarSetter(mWindow.Get(), 0, bar.Get());
  Settle();
  Click(CellSpot(list, 0));
  listSetSelected(list, 2, true);
  listSetSelected(list, 1, true);
  EXPECT_EQ(listSelCountGetter(list, 0), 3);
  Object clipboard = New("Clipboard");
  clipboardTextSetter(clipboard.Get(), 0, Str("before"));
  clipboardPictureSetter(clipboard.Get(), 0, SolidPicture(2, 2, kRed));
  clipboardAddMacData(clipboard.Get(), Str("old"), Str("blob"));
  PressKeys("ctrl+c");
  RunUntil([&] { return Take(clipboardTextGetter(clipboard.Get(), 0)) != "before"; });
  EXPECT_EQ(Take(clipboardTextGetter(clipboard.Get(), 0)), "a\tb\tc\nd\t\tf\ng\th\ti");
  EXPECT_FALSE(clipboardPictureAvailable(clipboard.Get(), 0));
  EXPECT_FALSE(clipboardMacDataAvailable(clipboard.Get(), Str("blob")));
}

// An initial value given while the list is open takes the place of the rows, and one of nothing
// leaves no rows.
TEST_P(ListboxTest, ReplacesItsRowsByAnInitialValueGivenOnceItIsOpen) {
  RuntimeObject* list = ShowList({{"ColumnCount", 2}});
  for (const char* text : {"a", "b", "c"}) RuntimeListAddRow(list, Str(text));
  RuntimeListInitialValueSetter(list, 0, Str("x\ty\r\nz"));
  EXPECT_THAT(Column(list, 0), ElementsAre("x", "z"));
  EXPECT_THAT(Column(list, 1), ElementsAre("y", ""));
  RuntimeListInitialValueSetter(list, 0, Str(""));
  EXPECT_EQ(listCountGetter(list, 0), 0);
  EXPECT_EQ(Take(ListboxInitialValueGetter(list, 0)), "");
}

// What a window's handler raised before the list opened reaches the application, which is offered
// it before the list opens, and a width that the list cannot take at its opening raises nothing.
TEST_P(ListboxTest, OpensWithoutTakingAnExceptionRaisedBeforeIt) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const auto raise = [](RuntimeObject*, RuntimeObject*) { RaiseIOException("Menus"); };
  mWindow =
      Show({.handlers = {{"AddMenuHandlers", raise}},
            .controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                          .name = "List",
                          .bounds = {{20, 20, kListWidth, kListHeight}},
                          .properties = {{"ColumnCount", 2}, {"ColumnWidths", "wide, 50"}}}}});
  EXPECT_THAT(offered, ElementsAre("Menus"));
  EXPECT_THAT(raised, IsEmpty());
}

// Rows that text makes are added rows, and the last of them is the last one added.
TEST_P(ListboxTest, TakesTheLastRowThatTextAddsForTheLastOneAdded) {
  RuntimeObject* list = ShowList({{"ColumnCount", 2}});
  for (const char* text : {"a", "b", "c"}) RuntimeListAddRow(list, Str(text));
  RuntimeListInitialValueSetter(list, 0, Str("x\ty\r\nz"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 1);
  EXPECT_EQ(ListboxLastAddedRowIndexGetter(list, 0), 1);
  listSetCell(list, 3, -1, Str("p\tq"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 3);
  EXPECT_EQ(ListboxLastAddedRowIndexGetter(list, 0), 3);
  listSetCell(list, -1, 1, Str("1\n2\n3\n4\n5"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 4);
  EXPECT_EQ(ListboxLastAddedRowIndexGetter(list, 0), 4);
  EXPECT_THAT(Column(list, 0), ElementsAre("x", "z", "", "p", ""));
}

TEST_P(ListboxTest, ReadsAndWritesTextByCellRowColumnAndWhole) {
  RuntimeObject* list = ShowList({{"ColumnCount", 6}});
  RuntimeListAddRow(list, Str("a"));
  listSetCell(list, 0, 5, Str("x"));
  EXPECT_EQ(Take(listGetCell(list, 0, -1)), "a\t\t\t\t\tx");

  // A line feed ends a row, a carriage return before it belongs to it, and an empty line is a row.
  listSetCell(list, -1, 1, Str("x\tone\r\n\nthree\tfield 1\nfour"));
  EXPECT_THAT(Column(list, 1), ElementsAre("one", "", "field 1", ""));

  // Every field of a row, up to the last column there can be, finds its cell.
  std::string wide;
  for (int field = 0; field < 300; ++field) wide += (field ? "\t" : "") + std::to_string(field);
  listSetCell(list, 1, -1, Str(wide));
  EXPECT_EQ(listColumnCountGetter(list, 0), 256);
  EXPECT_EQ(Take(listGetCell(list, 1, 255)), "255");

  listSetCell(list, 0, 256, Str("beyond"));
  EXPECT_RAISED("OutOfBoundsException");
  listSetCell(list, -5000000000, 0, Str("negative"));
  EXPECT_RAISED("OutOfBoundsException");
  listGetCell(list, int64_t{1} << 32, 0);
  EXPECT_RAISED("OutOfBoundsException");
  // A whole row that no list can hold is not reached by adding rows towards it.
  listSetCell(list, int64_t{1} << 32, -1, Str("far\tbeyond"));
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(listCountGetter(list, 0), 4);

  // A two-dimensional array gives a row for each first index and a cell for each second.
  RuntimeListEmpty(list);
  const Array<String> grid = Array<String>::WithBounds(1, 2);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      grid.Set(Str(std::to_string(row) + std::to_string(column)), row, column);
    }
  }
  RuntimeListAddRows(list, grid.Get());
  EXPECT_THAT(Column(list, 0), ElementsAre("00", "10"));
  EXPECT_THAT(Column(list, 2), ElementsAre("02", "12"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 1);
  RuntimeListAddRows(list, StringArray({"x", "y"}).Get());
  EXPECT_EQ(listCountGetter(list, 0), 4);
  EXPECT_EQ(listLastIndexGetter(list, 0), 3);

  listColumnCountSetter(list, 0, 2);
  RuntimeObject* content = list;
  if (IsNewer()) {
    VozedadArozEzu_ContentSetter(content, 0, Str("p\tq\nr\ts\n"));
    EXPECT_EQ(Take(VozedadArozEzu_ContentGetter(content, 0)), "p\tq\nr\ts\n\t");
    EXPECT_EQ(listCountGetter(list, 0), 3);
  }
  RuntimeListEmpty(list);
  EXPECT_EQ(listCountGetter(list, 0), 0);
  EXPECT_EQ(listLastIndexGetter(list, 0), -1);
}

TEST_P(ListboxTest, KeepsFoldersWithTheirChildrenThroughExpandingSortingAndCollapsing) {
  RuntimeObject* list = nullptr;
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [&](RuntimeObject* self, int64_t row) {
                            const std::string name = Take(listGetCell(self, row, 0));
                            for (const char* child : {"z", "m", "a"}) {
                              RuntimeListAddRow(self, Str(name + "." + child));
                            }
                          }};
  list = ShowList({{"Hierarchical", true}, {"HasHeading", true}}, {expand});
  for (const char* folder : {"beta", "alpha"}) RuntimeListAddParent(list, Str(folder));
  RuntimeListAddRow(list, Str("gamma"));

  // The triangle lies at the left of the folder's row.
  Click(At(list, 8, RowY(list, 0)));
  RunUntil([&] { return listCountGetter(list, 0) == 6; });
  EXPECT_THAT(Column(list, 0), ElementsAre("beta", "beta.z", "beta.m", "beta.a", "alpha", "gamma"));
  EXPECT_EQ(listGetDepth(list, 1), 1);

  listHeadingIndexSetter(list, 0, 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("alpha", "beta", "beta.a", "beta.m", "beta.z", "gamma"));

  listSetExpanded(list, 1, false);
  EXPECT_THAT(Column(list, 0), ElementsAre("alpha", "beta", "gamma"));
  EXPECT_FALSE(listGetExpanded(list, 1));
  EXPECT_TRUE(listGetFolder(list, 1));
}

// Rows put in deeper keep to the row above them through a sort while the list shows no folders, so
// that the folders are whole once it shows them.
TEST_P(ListboxTest, SortsTheRowsPutInDeeperWithTheRowAboveThemInAListWithoutFolders) {
  RuntimeObject* list = ShowList();
  RuntimeListAddRow(list, Str("beta"));
  RuntimeListAddRow(list, Str("alpha"));
  RuntimeListInsertRow(list, 1, Str("b"), 1);
  RuntimeListInsertRow(list, 2, Str("a"), 1);
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("alpha", "beta", "a", "b"));
  EXPECT_EQ(listGetDepth(list, 2), 1);
}

// A collapse handler that puts a new folder in place of the old one leaves the new one and the rows
// after it alone, although the new row may be made where the old one was in memory.
TEST_P(ListboxTest, CollapsesNoRowThatTheCollapseHandlerPutInPlaceOfTheFolder) {
  const Handler collapse = {Pick("RowCollapsed", "CollapseRow"),
                            [](RuntimeObject* self, int64_t row) {
                              RuntimeRemoveRow(self, row);
                              RuntimeListInsertParent(self, row, Str("new"), 0);
                            }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}}, {collapse});
  RuntimeListAddParent(list, Str("old"));
  RuntimeListAddRow(list, Str("last"));
  listSetExpanded(list, 0, true);
  RuntimeListInsertRow(list, 1, Str("a"), 1);
  RuntimeListInsertRow(list, 2, Str("b"), 1);
  listSetFolder(list, 0, false);
  EXPECT_THAT(Column(list, 0), ElementsAre("new", "a", "b", "last"));
  EXPECT_TRUE(listGetFolder(list, 0));
}

// A collapse handler that expands the folder again leaves it open with its rows, those that the
// new expand added among them.
TEST_P(ListboxTest, KeepsTheFolderOpenThatTheCollapseHandlerExpandsAgain) {
  int expands = 0;
  bool reopens = true;
  const Handler collapse = {Pick("RowCollapsed", "CollapseRow"),
                            [&](RuntimeObject* self, int64_t row) {
                              if (std::exchange(reopens, false)) listSetExpanded(self, row, true);
                            }};
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [&](RuntimeObject* self, int64_t) {
                            RuntimeListAddRow(self, Str("kid " + std::to_string(++expands)));
                          }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}}, {collapse, expand});
  RuntimeListAddParent(list, Str("folder"));
  RuntimeListAddRow(list, Str("after"));
  listSetExpanded(list, 0, true);
  listSetExpanded(list, 0, false);
  EXPECT_TRUE(listGetExpanded(list, 0));
  EXPECT_THAT(Column(list, 0), ElementsAre("folder", "kid 1", "kid 2", "after"));
  listSetExpanded(list, 0, false);
  EXPECT_FALSE(listGetExpanded(list, 0));
  EXPECT_THAT(Column(list, 0), ElementsAre("folder", "after"));
  // A folder made a plain row loses its rows all the same.
  reopens = true;
  listSetExpanded(list, 0, true);
  listSetFolder(list, 0, false);
  EXPECT_FALSE(listGetFolder(list, 0));
  EXPECT_THAT(Column(list, 0), ElementsAre("folder", "after"));
}

// A row or a column set from text past the last row while a folder expands fills the rows that it
// adds, which become the folder's children, and leaves the rows after them as they were.
TEST_P(ListboxTest, FillsTheChildrenThatARowOrColumnSetFromTextAddsWhileAFolderExpands) {
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [](RuntimeObject* self, int64_t row) {
                            if (Take(listGetCell(self, row, 0)) == "row") {
                              listSetCell(self, listCountGetter(self, 0), -1, Str("x\ty"));
                            } else {
                              listSetCell(self, -1, 1, Str("\t1\n\t2\n\t3\n\t4\n\t5"));
                            }
                          }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}, {"ColumnCount", 2}}, {expand});
  RuntimeListAddParent(list, Str("row"));
  RuntimeListAddParent(list, Str("column"));
  RuntimeListAddRow(list, Str("last"));
  listSetExpanded(list, 0, true);
  EXPECT_THAT(Column(list, 0), ElementsAre("row", "x", "column", "last"));
  EXPECT_THAT(Column(list, 1), ElementsAre("", "y", "", ""));
  listSetExpanded(list, 2, true);
  EXPECT_THAT(Column(list, 0), ElementsAre("row", "x", "column", "", "last"));
  EXPECT_THAT(Column(list, 1), ElementsAre("1", "2", "3", "5", "4"));
}

// Each child goes after the folder's last descendant as the rows are at that moment, whatever the
// handler did to them in between.
TEST_P(ListboxTest, AddsEachChildAfterTheFoldersDescendantsAsTheyAreThen) {
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [](RuntimeObject* self, int64_t row) {
                            if (row != 0) return RuntimeListAddRow(self, Str("inner"));
                            RuntimeListAddRow(self, Str("a1"));
                            RuntimeListAddParent(self, Str("a2"));
                            listSetExpanded(self, 2, true);
                            RuntimeListAddRow(self, Str("a3"));
                            RuntimeListInsertRow(self, 1, Str("top"), 0);
                            RuntimeListAddRow(self, Str("a4"));
                            RuntimeRemoveRow(self, 1);
                            RuntimeListAddRow(self, Str("a5"));
                            RuntimeListAddRow(self, Str("a6"));
                          }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}}, {expand});
  RuntimeListAddParent(list, Str("A"));
  RuntimeListAddRow(list, Str("B"));
  listSetExpanded(list, 0, true);
  EXPECT_THAT(Column(list, 0), ElementsAre("A", "a5", "a6", "top", "a1", "a2", "inner", "a3", "B"));
  std::vector<int64_t> depths;
  for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
    depths.push_back(listGetDepth(list, row));
  }
  EXPECT_THAT(depths, ElementsAre(0, 1, 1, 0, 1, 1, 2, 1, 0));
}

// The children that an expand handler adds go to its folder wherever the handler has moved it.
TEST_P(ListboxTest, AddsTheChildrenToTheFolderThatTheExpandHandlerMoved) {
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [](RuntimeObject* self, int64_t) {
                            RuntimeListAddRow(self, Str("F.1"));
                            RuntimeListInsertRow(self, 0, Str("top"), 0);
                            RuntimeListAddRow(self, Str("F.2"));
                            RuntimeRemoveRow(self, 0);
                            RuntimeRemoveRow(self, 0);
                            RuntimeListAddRow(self, Str("F.3"));
                          }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}}, {expand});
  for (const char* text : {"a", "b"}) RuntimeListAddRow(list, Str(text));
  RuntimeListAddParent(list, Str("F"));
  RuntimeListAddRow(list, Str("x"));
  listSetExpanded(list, 2, true);
  EXPECT_THAT(Column(list, 0), ElementsAre("b", "F", "F.1", "F.2", "F.3", "x"));
  std::vector<int64_t> depths;
  for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
    depths.push_back(listGetDepth(list, row));
  }
  EXPECT_THAT(depths, ElementsAre(0, 0, 1, 1, 1, 0));
}

// SelectionChanged hears of a selection that a collapse or a check box's click changes with
// nothing pending from RowCollapsed or CellAction, whose exception is offered first.
TEST_P(ListboxTest, TellsOfTheSelectionWithNothingPendingFromTheCollapseOrCellAction) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The classic list toggles at the press, whose exception the loop takes before the release.
  std::vector<Object> left;
  CollectUnhandledExceptions(left);
  const char* collapsed = Pick("RowCollapsed", "CollapseRow");
  const char* changed = Pick("SelectionChanged", "Change");
  RuntimeObject* list =
      ShowList({{"Hierarchical", true}, {"ColumnCount", 2}, {"ColumnWidths", "100, *"}},
               {Handler{collapsed,
                        [this, collapsed](RuntimeObject* self, int64_t row) {
                          mLog.Note(self, collapsed, row);
                          RaiseIOException(collapsed);
                        }},
                Handler{"CellAction",
                        [this](RuntimeObject* self, int64_t row, int64_t column) {
                          mLog.Note(self, "CellAction", row, column);
                          RaiseIOException("CellAction");
                        }},
                Handler{changed, [this](RuntimeObject* self) {
                          mLog.Note(self, RuntimeGetCurrentException() ? "late" : "Changed");
                        }}});
  RuntimeListAddParent(list, Str("folder"));
  listSetExpanded(list, 0, true);
  RuntimeListInsertRow(list, 1, Str("child"), 1);
  listSetSelected(list, 1, true);
  mLog.Take();
  listSetExpanded(list, 0, false);
  EXPECT_THAT(mLog.Take(), ElementsAre(std::string("List.") + collapsed + " 0", "List.Changed"));
  EXPECT_THAT(offered, ElementsAre(collapsed));
  EXPECT_EQ(listSelectionGetter(list, 0), -1);

  offered.clear();
  listColumnTypeSetter(list, 1, 2);
  Click(At(list, 109, RowY(list, 0)));
  RunUntil([&] { return offered.size() + left.size() == 1; });
  Settle();
  const std::vector<std::string> clicked = mLog.Take();
  EXPECT_THAT(clicked, testing::Contains("List.CellAction 0 1"));
  EXPECT_THAT(clicked, testing::Not(testing::Contains("List.late")));
  EXPECT_EQ(offered.size() + left.size(), 1U);
  EXPECT_TRUE(listCellCheckGetter(list, 0, 1));
}

// A double click on a check box tells of itself with nothing pending from the CellAction of its
// second toggle, whose exception is offered first.
TEST_P(ListboxTest, TellsOfADoubleClickWithNothingPendingFromCellAction) {
  g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 60'000, nullptr);
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The classic list toggles at the press, whose exception the loop takes before the release.
  std::vector<Object> left;
  CollectUnhandledExceptions(left);
  const char* doubled = Pick("DoublePressed", "DoubleClick");
  RuntimeObject* list = ShowList(
      {}, {Handler{"CellAction",
                   [](RuntimeObject*, int64_t, int64_t) { RaiseIOException("CellAction"); }},
           Handler{doubled, [this, doubled](RuntimeObject* self) {
                     mLog.Note(self, RuntimeGetCurrentException() ? "late" : doubled);
                   }}});
  AddRows(list, {{"one"}, {"two"}});
  listColumnTypeSetter(list, 0, 2);
  DoubleClick(At(list, 9, RowY(list, 1)));
  RunUntil([&] { return offered.size() + left.size() == 2; });
  Settle();
  EXPECT_THAT(mLog.Take(), testing::Not(testing::Contains("List.late")));
  EXPECT_EQ(offered.size() + left.size(), 2U);
}

TEST_P(ListboxTest, TogglesACheckBoxCellOnAClickInsideItsBox) {
  const Handler action = {"CellAction", mLog.Of<int64_t, int64_t>("CellAction").code};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {action});
  AddRows(list, {{"one", "1"}, {"two", "2"}});
  listColumnTypeSetter(list, 0, 2);
  ListCellStateSetter(list, 1, 0, 2);
  Click(At(list, 9, RowY(list, 1)));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 1 0"));
  EXPECT_EQ(ListCellStateGetter(list, 1, 0), 0);
  Click(At(list, 9, RowY(list, 1)));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_TRUE(listCellCheckGetter(list, 1, 0));
  mLog.Take();
  Click(At(list, 60, RowY(list, 0)));
  EXPECT_FALSE(listCellCheckGetter(list, 0, 0));
  EXPECT_TRUE(mLog.IsEmpty());
}

class ListboxEditTest : public ListboxTest {
 protected:
  RuntimeObject* ShowEditableList() {
    RuntimeObject* list = ShowList(
        {{"ColumnCount", 2}}, {mLog.Of<int64_t, int64_t>("CellAction"),
                               mLog.Of<int64_t, int64_t>(Pick("CellFocusLost", "CellLostFocus"))});
    AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
    listColumnTypeSetter(list, 1, 3);
    return list;
  }

  // The editor has the keyboard once the window's focus is in it.
  static void WaitForEditor(RuntimeObject* list) {
    const Object editor = Own(listActiveCellGetter(list, 0));
    WaitUntilOnScreen(editor);
  }

  std::string Lost() const { return Pick("List.CellFocusLost", "List.CellLostFocus"); }

  // Makes the second column editable, opens the edit of the cell in it and types "typed", then
  // forgets what was heard and offered meanwhile.
  void TypeIntoSecondColumn(RuntimeObject* list, int64_t row, std::vector<std::string>& offered) {
    listColumnTypeSetter(list, 1, 3);
    listEditCell(list, row, 1);
    editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("typed"));
    RunPendingEvents();
    offered.clear();
    mLog.Take();
  }

  // Sorts the rows e to a, whose handlers open the edit of the second cell of the row `opened`,
  // and types into it.
  void CheckTheEditKeepsToItsRow(RuntimeObject* list, const std::string& opened,
                                 const char* screenshot);
};
TEST_IN_BOTH_FLAVOURS(ListboxEditTest);

TEST_P(ListboxEditTest, CommitsOnReturnAndDiscardsOnEscape) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  TypeText("typed");
  PressKeys("Return");
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_EQ(Take(listGetCell(list, 0, 1)), "typed");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 0 1", Lost() + " 0 1"));

  listEditCell(list, 1, 1);
  WaitForEditor(list);
  TypeText("dropped");
  PressKeys("Escape");
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_EQ(Take(listGetCell(list, 1, 1)), "second");
  EXPECT_THAT(mLog.Take(), ElementsAre(Lost() + " 1 1"));
  const Object editor = Own(listActiveCellGetter(list, 0));
  EXPECT_FALSE(ControlVisibleGetter(editor.Get(), 0));
}

TEST_P(ListboxEditTest, CommitsWhenAClickElsewhereTakesTheFocus) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 2, 1);
  WaitForEditor(list);
  TypeText("left behind");
  Click(CellSpot(list, 0));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_EQ(Take(listGetCell(list, 2, 1)), "left behind");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 2 1", Lost() + " 2 1"));
}

// Keys cannot reach a window that is not active, so nothing but the list ends the edit.
TEST_P(ListboxEditTest, CommitsAnEditOfAnInactiveWindowWhenTheNextOneOpens) {
  RuntimeObject* list = ShowEditableList();
  const Object other = Show({.name = "Other", .bounds = {500, 100, 200, 100}});
  WaitUntilActive(other);
  listEditCell(list, 1, 1);
  const Object editor = Own(listActiveCellGetter(list, 0));
  ASSERT_TRUE(editor);
  editTextSetter(editor.Get(), 0, Str("set by code"));
  EXPECT_EQ(Take(listGetCell(list, 1, 1)), "set by code");
  listEditCell(list, 2, 1);
  EXPECT_EQ(Take(listGetCell(list, 1, 1)), "set by code");
  EXPECT_EQ(listSelectionGetter(list, 0), 2);
  RuntimeListResort(list);
  EXPECT_THAT(mLog.Take(), testing::Contains("List.CellAction 1 1"));
}

TEST_P(ListboxEditTest, TheEditorFollowsItsCellWhenTheUserOrTheWindowResizesTheColumns) {
  RuntimeObject* list = ShowEditableList();
  Set(list, {{"HasHeading", true}, {"ColumnsResizable", true}, {"ColumnWidths", "100, *"}});
  Set(list, {{"LockLeft", true}, {"LockRight", true}});
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  const Area before = AreaOf(editor);

  const int header = static_cast<int>(ListGetHeaderHeight(list, 0) / 2);
  // The header follows the pointer on a timer, so the hand waits for the editor to catch up.
  Drag(At(list, 101, header), At(list, 141, header),
       [&] { return AreaOf(editor).left == before.left + 40; });
  Settle();
  EXPECT_EQ(AreaOf(editor).left, before.left + 40);
  EXPECT_EQ(AreaOf(editor).left + AreaOf(editor).width, before.left + before.width);

  // The share column grows with the window, and the editor with it.
  const Area dragged = AreaOf(editor);
  ResizeWindow(mWindow, 460, 260);
  RunUntil([&] { return AreaOf(editor).width != dragged.width; });
  EXPECT_EQ(AreaOf(editor).left, dragged.left);
  EXPECT_EQ(AreaOf(editor).width, dragged.width + 100);

  // A width set by the program redraws the rows and leaves the editor.
  const Area resized = AreaOf(editor);
  listColumnWidthsSetter(list, 0, Str("60, *"));
  Settle();
  EXPECT_EQ(AreaOf(editor), resized);
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
}

TEST_P(ListboxEditTest, EditingTheEditedCellAgainKeepsItsEditor) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 1, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  editTextSetter(editor.Get(), 0, Str("typed"));
  listEditCell(list, 1, 1);
  Settle();
  EXPECT_EQ(Own(listActiveCellGetter(list, 0)).Get(), editor.Get());
  EXPECT_EQ(Take(editTextGetter(editor.Get(), 0)), "typed");
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
}

TEST_P(ListboxEditTest, RemovingTheEditedRowDiscardsTheEditAndAnotherRowCommitsIt) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 1, 1);
  editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("kept"));
  RuntimeRemoveRow(list, 0);
  EXPECT_THAT(Column(list, 1), ElementsAre("kept", "third"));
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 1 1", Lost() + " 1 1"));

  listEditCell(list, 1, 1);
  editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("gone"));
  RuntimeRemoveRow(list, 1);
  EXPECT_THAT(Column(list, 1), ElementsAre("kept"));
  EXPECT_THAT(mLog.Take(), ElementsAre(Lost() + " 1 1"));
}

// The commit of the edit that a row's removal ends may sort the rows; the row that goes is the one
// asked for, wherever the sort put it, and the selection stays with the edited row.
TEST_P(ListboxEditTest, RemovesTheRowAskedForWhenTheCommitOfTheEditSortsTheRows) {
  const Handler action = {"CellAction", [](RuntimeObject* self, int64_t, int64_t) {
                            listColumnSortDirectionSetter(self, 0, -1);
                            listHeadingIndexSetter(self, 0, 0);
                          }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {action});
  AddRows(list, {{"r0", "c0"}, {"r1", "c1"}, {"r2", "c2"}, {"r3", "c3"}, {"r4", "c4"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 3, 1);
  editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("edited"));
  RuntimeRemoveRow(list, 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("r4", "r3", "r2", "r1"));
  EXPECT_THAT(Column(list, 1), ElementsAre("c4", "edited", "c2", "c1"));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
  EXPECT_EQ(listSelCountGetter(list, 0), 1);
}

// A row put in before the edited one moves it, and the typed text still reaches its own cell.
TEST_P(ListboxEditTest, InsertingARowAboveTheEditCommitsItToItsOwnRow) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 1, 1);
  editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("kept"));
  RuntimeListInsertRow(list, 0, Str("zero"), 0);
  listEditCell(list, 3, 1);
  EXPECT_THAT(Column(list, 0), ElementsAre("zero", "one", "two", "three"));
  EXPECT_THAT(Column(list, 1), ElementsAre("", "first", "kept", "third"));
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 1 1", Lost() + " 1 1"));
}

// A row that the program adds or puts in, below the edited one too, ends the edit with what was
// typed.
TEST_P(ListboxEditTest, AddingOrInsertingARowEndsTheEditWithItsText) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 1, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  TypeText("typed");
  RunUntil([&] { return Take(editTextGetter(editor.Get(), 0)) == "typed"; });
  RuntimeListAddRow(list, Str("four"));
  SaveScreenshot("listbox_edit_ended_by_a_new_row");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 1 1", Lost() + " 1 1"));
  EXPECT_FALSE(ControlVisibleGetter(editor.Get(), 0));
  EXPECT_THAT(Column(list, 1), ElementsAre("first", "typed", "third", ""));
  EXPECT_EQ(listLastIndexGetter(list, 0), 3);

  listEditCell(list, 0, 1);
  WaitForEditor(list);
  TypeText("also");
  RunUntil([&] { return Take(listGetCell(list, 0, 1)) == "also"; });
  RuntimeListInsertRow(list, 2, Str("between"), 0);
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 0 1", Lost() + " 0 1"));
  EXPECT_THAT(Column(list, 0), ElementsAre("one", "two", "between", "three", "four"));
  EXPECT_THAT(Column(list, 1), ElementsAre("also", "typed", "", "third", ""));
  EXPECT_EQ(listLastIndexGetter(list, 0), 2);
}

// The rows of a grid are those it had when it was handed over, whatever the handlers of the edit
// that the first new row ends do to it.
TEST_P(ListboxEditTest, AddsTheGridItWasGivenWhenTheEndOfAnEditChangesIt) {
  const Array<String> grid = Array<String>::WithBounds(1, 1);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      grid.Set(Str("g" + std::to_string(row) + std::to_string(column)), row, column);
    }
  }
  const Handler action = {"CellAction",
                          [&grid](RuntimeObject*, int64_t, int64_t) { grid.Redim(199, 0); }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {action});
  AddRows(list, {{"one", "first"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 0, 1);
  editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("typed"));
  RuntimeListAddRows(list, grid.Get());
  SaveScreenshot("listbox_grid_after_edit");
  EXPECT_THAT(Column(list, 0), ElementsAre("one", "g00", "g10"));
  EXPECT_THAT(Column(list, 1), ElementsAre("typed", "g01", "g11"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 2);
}

// The editor takes the cell's alignment, right for right and decimal and left otherwise, and its
// bold.
TEST_P(ListboxEditTest, EditsACellInItsAlignmentAndBold) {
  RuntimeObject* list = ShowEditableList();
  listColumnAlignmentSetter(list, 1, 3);
  listCellAlignmentSetter(list, 1, 1, 4);
  listCellAlignmentSetter(list, 2, 1, 2);
  listSetCellBold(list, 2, 1, true);
  struct Case {
    int64_t row;
    float alignment;
    bool isBold;
  };
  for (const Case& each : {Case{0, 1, false}, Case{1, 1, false}, Case{2, 0, true}}) {
    listEditCell(list, each.row, 1);
    WaitForEditor(list);
    GtkWidget* entry = Target(Own(listActiveCellGetter(list, 0))).Widget();
    ASSERT_TRUE(GTK_IS_ENTRY(entry));
    EXPECT_EQ(gtk_entry_get_alignment(GTK_ENTRY(entry)), each.alignment) << each.row;
    // The theme may ease the weight in, and the editor has it once the change is through.
    const auto weight = [entry] {
      return pango_font_description_get_weight(
          pango_context_get_font_description(gtk_widget_get_pango_context(entry)));
    };
    const PangoWeight wanted = each.isBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL;
    RunUntil([&] { return weight() == wanted; });
    EXPECT_EQ(weight(), wanted) << each.row;
  }
}

// An editor whose edit has ended stays hidden when the list is shown again.
TEST_P(ListboxEditTest, TheEditorStaysHiddenWhenTheListIsShownAgainAfterTheEdit) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  GtkWidget* widget = Target(editor).Widget();
  PressKeys("Escape");
  RunUntil([&] { return !gtk_widget_is_visible(widget); });
  Set(list, {{"Visible", false}});
  Set(list, {{"Visible", true}});
  Settle();
  EXPECT_TRUE(gtk_widget_is_visible(Target(list).Widget()));
  EXPECT_FALSE(gtk_widget_is_visible(widget));
  EXPECT_FALSE(ControlVisibleGetter(editor.Get(), 0));
}

// Rows scrolled over an open edit take the editor along, clipped to the rows' area, and back.
TEST_P(ListboxEditTest, TheEditorScrollsWithItsRowOutOfTheListAndBack) {
  RuntimeObject* list = ShowEditableList();
  for (int row = 3; row < 40; ++row) AddRows(list, {{"more", std::to_string(row)}});
  listEditCell(list, 1, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  const Area before = AreaOf(editor);
  // Its row now comes first, and the point above its text lies on the frame.
  listScrollPositionSetter(list, 0, 1);
  const int rowsTop = AreaOf(list).top + 1;
  RunUntil([&] { return AreaOf(editor).top == rowsTop; });
  EXPECT_EQ(AreaOf(editor).height, before.height - 1);
  listScrollPositionSetter(list, 0, 20);
  RunUntil([&] { return AreaOf(editor).height == 0; });
  listScrollPositionSetter(list, 0, 0);
  RunUntil([&] { return AreaOf(editor) == before; });
  EXPECT_EQ(AreaOf(editor), before);
  EXPECT_TRUE(ControlVisibleGetter(editor.Get(), 0));
}

// A column that the view cuts off scrolls until its right edge shows.
TEST_P(ListboxEditTest, EditingACellScrollsItsColumnIntoView) {
  RuntimeObject* list = ShowEditableList();
  Set(list, {{"ColumnWidths", "250, 100"}, {"ScrollBarHorizontal", true}});
  listEditCell(list, 0, 1);
  // The frame takes a point on the left and two on the right, which leaves the rows 297 points
  // (counted as 298 from edge to edge); the column ends at 349.
  EXPECT_EQ(listScrollPositionXGetter(list, 0), 349 - 298);
}

// The editor keeps to its cell's text as the list scrolls sideways, within the rows' area.
TEST_P(ListboxEditTest, TheEditorScrollsSidewaysWithItsCell) {
  RuntimeObject* list = ShowEditableList();
  Set(list, {{"ColumnWidths", "120, 400"}, {"ScrollBarHorizontal", true}});
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  // A column wider than the view that shows in part does not scroll into it.
  EXPECT_EQ(listScrollPositionXGetter(list, 0), 0);
  const Object editor = Own(listActiveCellGetter(list, 0));
  const Area before = AreaOf(editor);
  const Area inList = AreaOf(list);
  listScrollPositionXSetter(list, 0, 50);
  RunUntil([&] { return AreaOf(editor).left != before.left; });
  EXPECT_EQ(AreaOf(editor).left, before.left - 50);
  // Its right end stays 2 points inside the rows, short of the vertical scroll bar if any.
  EXPECT_LE(AreaOf(editor).left + AreaOf(editor).width, inList.left + inList.width - 2);
  listScrollPositionXSetter(list, 0, 200);
  RunUntil([&] { return AreaOf(editor).left != before.left - 50; });
  // The cell's text now begins left of the rows: the editor begins 2 points inside them.
  EXPECT_EQ(AreaOf(editor).left, inList.left + 1 + 2);
}

// A handler of the commit may go on to the next cell, whose edit then stays open for the keys.
TEST_P(ListboxEditTest, AnEditThatTheCellActionHandlerOpensStaysOpen) {
  const Handler action = {"CellAction", [this](RuntimeObject* self, int64_t row, int64_t column) {
                            mLog.Note(self, "CellAction", row, column);
                            if (row == 0) listEditCell(self, row + 1, column);
                          }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {action});
  AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  TypeText("typed");
  PressKeys("Return");
  RunUntil([&] { return !mLog.IsEmpty(); });
  Settle();
  EXPECT_EQ(Take(listGetCell(list, 0, 1)), "typed");
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
  const Object editor = Own(listActiveCellGetter(list, 0));
  ASSERT_TRUE(editor);
  EXPECT_TRUE(ControlVisibleGetter(editor.Get(), 0));
  WaitForEditor(list);
  SaveScreenshot("listbox_next_edit");
  TypeText("next");
  PressKeys("Return");
  RunUntil([&] { return Take(listGetCell(list, 1, 1)) == "next"; });
  EXPECT_EQ(Take(listGetCell(list, 1, 1)), "next");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 0 1", "List.CellAction 1 1"));
}

// The next editor that a commit handler opens takes its cell's text, which tells of no change in
// the cell whose edit is ending, nor in the next one.
TEST_P(ListboxEditTest, TheNextEditThatTheCellActionHandlerOpensTellsOfNoTextChange) {
  const Handler action = {"CellAction", [this](RuntimeObject* self, int64_t row, int64_t column) {
                            mLog.Note(self, "CellAction", row, column);
                            if (row == 0) listEditCell(self, row + 1, column);
                          }};
  const char* changed = Pick("CellTextChanged", "CellTextChange");
  RuntimeObject* list = ShowList(
      {{"ColumnCount", 2}}, {action, mLog.Of<int64_t, int64_t>(changed),
                             mLog.Of<int64_t, int64_t>(Pick("CellFocusReceived", "CellGotFocus")),
                             mLog.Of<int64_t, int64_t>(Pick("CellFocusLost", "CellLostFocus"))});
  AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  RunUntil([&] { return !mLog.IsEmpty(); });
  mLog.Take();
  TypeText("ab");
  RunUntil([&] { return Take(listGetCell(list, 0, 1)) == "ab"; });
  PressKeys("Return");
  RunUntil(
      [&] { return Take(listGetCell(list, 0, 1)) == "ab" && listSelectionGetter(list, 0) == 1; });
  WaitForEditor(list);
  Settle();
  SaveScreenshot("listbox_next_edit_without_text_change");
  const std::string change = std::string("List.") + changed;
  EXPECT_THAT(mLog.Take(), ElementsAre(change + " 0 1", change + " 0 1", "List.CellAction 0 1",
                                       Pick("List.CellFocusReceived 1 1", "List.CellGotFocus 1 1"),
                                       Lost() + " 0 1"));
  TypeText("c");
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre(change + " 1 1"));
}

// A commit handler that sorts the rows moves the edited one, which stays selected where it went and
// is the row that the end of the edit reports.
TEST_P(ListboxEditTest, TheEditedRowThatTheCellActionHandlerSortsStaysSelected) {
  const Handler action = {"CellAction", [this](RuntimeObject* self, int64_t row, int64_t column) {
                            mLog.Note(self, "CellAction", row, column);
                            listHeadingIndexSetter(self, 0, column);
                          }};
  RuntimeObject* list =
      ShowList({{"ColumnCount", 2}},
               {action, mLog.Of<int64_t, int64_t>(Pick("CellFocusLost", "CellLostFocus"))});
  AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  TypeText("zulu");
  PressKeys("Return");
  RunUntil([&] { return !mLog.IsEmpty(); });
  Settle();
  EXPECT_THAT(Column(list, 0), ElementsAre("two", "three", "one"));
  EXPECT_THAT(Column(list, 1), ElementsAre("second", "third", "zulu"));
  EXPECT_EQ(listSelectionGetter(list, 0), 2);
  EXPECT_EQ(listSelCountGetter(list, 0), 1);
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 0 1", Lost() + " 2 1"));
}

// The text that Escape throws away is not the cell's, also for the handler of the edit's end.
TEST_P(ListboxEditTest, ACellWhoseEditIsDiscardedReadsAsItWasInTheLostFocusHandler) {
  std::vector<std::string> seen;
  const Handler lost = {Pick("CellFocusLost", "CellLostFocus"),
                        [&](RuntimeObject* self, int64_t row, int64_t column) {
                          seen.push_back(Take(listGetCell(self, row, column)));
                        }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {lost});
  AddRows(list, {{"one", "first"}, {"two", "second"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 1, 1);
  WaitForEditor(list);
  TypeText("dropped");
  PressKeys("Escape");
  RunUntil([&] { return !seen.empty(); });
  EXPECT_THAT(seen, ElementsAre("second"));
  EXPECT_EQ(Take(listGetCell(list, 1, 1)), "second");
}

// A key handler that opens the next edit on Return has ended this one, and the next one stays
// open for the keys that follow, whatever the handler answers.
TEST_P(ListboxEditTest, AnEditThatTheKeyHandlerOpensOnReturnStaysOpen) {
  const Handler key = {"CellKeyDown",
                       [](RuntimeObject* self, int64_t row, int64_t column, stringStorage* text) {
                         if (Bytes(text) == "\r" && row == 0) listEditCell(self, row + 1, column);
                         return false;
                       }};
  RuntimeObject* list =
      ShowList({{"ColumnCount", 2}}, {key, mLog.Of<int64_t, int64_t>("CellAction")});
  AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
  listColumnTypeSetter(list, 1, 3);
  listEditCell(list, 0, 1);
  WaitForEditor(list);
  TypeText("a");
  PressKeys("Return");
  RunUntil([&] { return !mLog.IsEmpty(); });
  WaitForEditor(list);
  TypeText("b");
  PressKeys("Return");
  RunUntil([&] { return Take(listGetCell(list, 1, 1)) != "second"; });
  EXPECT_THAT(Column(list, 1), ElementsAre("a", "b", "third"));
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 0 1", "List.CellAction 1 1"));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
}

// A key whose KeyDown or CellKeyDown raised goes no further: the list moves no selection for it,
// the window does not hear of it, and a Return does not end the edit.
TEST_P(ListboxEditTest, EndsAKeyAtTheKeyHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  // What reaches the application's handling before the key's handler has returned.
  int offeredMeanwhile = 0;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject*) {
    ++offeredMeanwhile;
    return true;
  });
  const Handler key = {"KeyDown", [this](RuntimeObject* self, stringStorage* text) {
                         mLog.Note(self, "KeyDown", text);
                         RaiseOutOfBoundsException();
                         return false;
                       }};
  const Handler cellKey = {
      "CellKeyDown", [this](RuntimeObject* self, int64_t row, int64_t column, stringStorage* text) {
        mLog.Note(self, "CellKeyDown", row, column, text);
        if (Bytes(text) == "\r") RaiseOutOfBoundsException();
        return false;
      }};
  const Object window =
      Show({.name = "Main",
            .bounds = {100, 100, 360, 260},
            .handlers = {mLog.Of<stringStorage*>("KeyDown")},
            .controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                          .name = "List",
                          .bounds = {{20, 20, kListWidth, kListHeight}},
                          .properties = {{"ColumnCount", 2}},
                          .handlers = {key, cellKey, mLog.Of(Pick("SelectionChanged", "Change")),
                                       mLog.Of<int64_t, int64_t>("CellAction")}}}});
  RuntimeObject* list = Member(window, "List");
  AddRows(list, {{"one", "first"}, {"two", "second"}});
  listColumnTypeSetter(list, 1, 3);
  Click(CellSpot(list, 0));
  RunUntil([&] { return listSelectionGetter(list, 0) == 0; });
  Settle();
  mLog.Take();
  PressKeys("Down Greek_alpha");
  RunUntil([&] { return raised.size() >= 2; });
  EXPECT_THAT(mLog.Take(), ElementsAre("List.KeyDown \x1F", "List.KeyDown \xCE\xB1"));
  EXPECT_EQ(listSelectionGetter(list, 0), 0);

  listEditCell(list, 0, 1);
  WaitForEditor(list);
  mLog.Take();
  TypeText("z");
  PressKeys("Return");
  RunUntil([&] { return raised.size() >= 3; });
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellKeyDown 0 1 z", "List.CellKeyDown 0 1 \r"));
  // The edit is still open for the next key.
  TypeText("y");
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellKeyDown 0 1 y"));
  EXPECT_EQ(Take(listGetCell(list, 0, 1)), "zy");
  EXPECT_EQ(offeredMeanwhile, 0);
}

// CellLostFocus hears of the end of an edit with nothing pending from CellAction, whose exception
// is offered first; what CellLostFocus raises is left to the caller.
TEST_P(ListboxEditTest, TellsTheEndOfAnEditWithNothingPendingFromCellAction) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto raising = [this](const char* event) {
    return Handler{event, [this, event](RuntimeObject* self, int64_t row, int64_t column) {
                     mLog.Note(self, RuntimeGetCurrentException() ? "late" : event, row, column);
                     RaiseIOException(event);
                   }};
  };
  const char* lost = Pick("CellFocusLost", "CellLostFocus");
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {raising("CellAction"), raising(lost)});
  AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
  TypeIntoSecondColumn(list, 2, offered);
  RuntimeRemoveRow(list, 0);
  EXPECT_THAT(mLog.Take(),
              ElementsAre("List.CellAction 2 1", std::string("List.") + lost + " 2 1"));
  EXPECT_THAT(offered, ElementsAre("CellAction"));
  EXPECT_RAISED("IOException");
  EXPECT_THAT(Column(list, 1), ElementsAre("second", "typed"));
}

// The commit of an edit that a collapse ends hears of it with nothing pending from RowCollapsed,
// whose exception is offered first.
TEST_P(ListboxEditTest, CommitsTheEditThatACollapseEndsWithNothingPendingFromIt) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const char* collapsed = Pick("RowCollapsed", "CollapseRow");
  RuntimeObject* list = ShowList(
      {{"Hierarchical", true}, {"ColumnCount", 2}},
      {Handler{collapsed, [collapsed](RuntimeObject*, int64_t) { RaiseIOException(collapsed); }},
       Handler{"CellAction", [this](RuntimeObject* self, int64_t row, int64_t column) {
                 mLog.Note(self, RuntimeGetCurrentException() ? "late" : "CellAction", row, column);
               }}});
  RuntimeListAddParent(list, Str("folder"));
  listSetExpanded(list, 0, true);
  RuntimeListInsertRow(list, 1, Str("child"), 1);
  RuntimeListAddRow(list, Str("after"));
  TypeIntoSecondColumn(list, 2, offered);
  listSetExpanded(list, 0, false);
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 2 1"));
  EXPECT_THAT(offered, ElementsAre(collapsed));
  EXPECT_THAT(Column(list, 1), ElementsAre("", "typed"));
}

// A sort commits the open edit, and its handlers start with nothing pending from CellAction, whose
// exception is offered first.
TEST_P(ListboxEditTest, SortsWithNothingPendingFromTheCommitOfTheEdit) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto noting = [this](RuntimeObject* self, const char* event) {
    mLog.Note(self, RuntimeGetCurrentException() ? std::string("late ") + event : event);
  };
  RuntimeObject* list = ShowList(
      {{"ColumnCount", 2}},
      {Handler{"CellAction", [](RuntimeObject*, int64_t, int64_t) { RaiseIOException("Action"); }},
       Handler{Pick("ColumnSorted", "SortColumn"),
               [noting](RuntimeObject* self, int64_t) { return noting(self, "Sorted"), false; }},
       Handler{Pick("RowComparison", "CompareRows"),
               [noting](RuntimeObject* self, int64_t, int64_t, int64_t, int64_t*) {
                 return noting(self, "Compared"), false;
               }}});
  AddRows(list, {{"b", "1"}, {"a", "2"}});
  TypeIntoSecondColumn(list, 0, offered);
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Sorted", "List.Compared"));
  EXPECT_THAT(offered, ElementsAre("Action"));
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b"));
  EXPECT_THAT(Column(list, 1), ElementsAre("2", "typed"));
}

// A handler of the end of an edit that refuses what was typed opens the same cell again, whose
// editor then takes the keys until a text is accepted.
TEST_P(ListboxEditTest, AnEditOfTheSameCellThatTheEndsHandlersOpenStaysOpen) {
  const auto reopen = [this](const char* event) {
    return Handler{event, [this, event](RuntimeObject* self, int64_t row, int64_t column) {
                     mLog.Note(self, event, row, column);
                     const std::string text = Take(listGetCell(self, row, column));
                     if (text == "bad" || text == "second") listEditCell(self, row, column);
                   }};
  };
  RuntimeObject* list = ShowList(
      {{"ColumnCount", 2}}, {reopen("CellAction"), reopen(Pick("CellFocusLost", "CellLostFocus"))});
  AddRows(list, {{"one", "first"}, {"two", "second"}, {"three", "third"}});
  listColumnTypeSetter(list, 1, 3);
  const auto expectReopened = [&](const std::string& text) {
    RunUntil([&] { return !mLog.IsEmpty(); });
    Settle();
    const Object editor = Own(listActiveCellGetter(list, 0));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(ControlVisibleGetter(editor.Get(), 0));
    EXPECT_EQ(Take(editTextGetter(editor.Get(), 0)), text);
    EXPECT_EQ(listSelectionGetter(list, 0), 1);
    WaitForEditor(list);
  };

  // Escape leaves the old text, which the CellLostFocus handler refuses too.
  listEditCell(list, 1, 1);
  WaitForEditor(list);
  TypeText("dropped");
  PressKeys("Escape");
  expectReopened("second");
  EXPECT_THAT(mLog.Take(), ElementsAre(Lost() + " 1 1"));

  TypeText("bad");
  PressKeys("Return");
  expectReopened("bad");
  SaveScreenshot("listbox_edit_reopened");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 1 1", Lost() + " 1 1"));

  TypeText("good");
  PressKeys("Return");
  RunUntil([&] { return Take(listGetCell(list, 1, 1)) == "good"; });
  Settle();
  EXPECT_THAT(Column(list, 1), ElementsAre("first", "good", "third"));
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 1 1", Lost() + " 1 1"));
  EXPECT_FALSE(ControlVisibleGetter(Own(listActiveCellGetter(list, 0)).Get(), 0));
}

// The content in which the list lies shows the cursor that the panes under the pointer choose.
GdkCursor* CursorOver(RuntimeObject* list) {
  return gdk_window_get_cursor(gtk_widget_get_window(gtk_widget_get_parent(Target(list).Widget())));
}

TEST_P(ListboxEditTest, ShowsAnIBeamOverTheEditedCellOnly) {
  RuntimeObject* list = ShowEditableList();
  Set(list, {{"ColumnWidths", "100, *"}});
  // Where the cell begins, before the editor.
  const Spot inCell = At(list, 103, RowY(list, 1));
  MoveMouse(inCell);
  GdkCursor* plain = CursorOver(list);
  listEditCell(list, 1, 1);
  WaitForEditor(list);
  MoveMouse(CellSpot(list, 2, 1));
  MoveMouse(inCell);
  RunUntil([&] { return CursorOver(list) != plain; });
  // GDK keeps one cursor of each name.
  GdkCursor* text = gdk_cursor_new_from_name(gdk_display_get_default(), "text");
  EXPECT_EQ(CursorOver(list), text);
  if (text) g_object_unref(text);
  MoveMouse(CellSpot(list, 2, 1));
  RunUntil([&] { return CursorOver(list) == plain; });
  MoveMouse(inCell);
  RunUntil([&] { return CursorOver(list) != plain; });
  PressKeys("Escape");
  RunUntil([&] { return CursorOver(list) == plain; });
  EXPECT_THAT(mLog.Take(), ElementsAre(Lost() + " 1 1"));
}

// A column's edge in the header shows which ways it can still move.
TEST_P(ListboxTest, ShowsOverAHeadingsEdgeWhichWaysTheColumnCanGo) {
  RuntimeObject* list = ShowList({{"ColumnCount", 3},
                                  {"HasHeading", true},
                                  {"ColumnsResizable", true},
                                  {"ColumnWidths", "100, 100, *"}});
  const int header = static_cast<int>(ListGetHeaderHeight(list, 0) / 2);
  MoveMouse(At(list, 50, header));
  GdkCursor* plain = CursorOver(list);
  const auto cursorAtEdge = [&](const char* name) {
    MoveMouse(At(list, 50, header));
    RunUntil([&] { return CursorOver(list) == plain; });
    MoveMouse(At(list, 101, header));
    RunUntil([&] { return CursorOver(list) != plain; });
    GdkCursor* expected = gdk_cursor_new_from_name(gdk_display_get_default(), name);
    EXPECT_EQ(CursorOver(list), expected) << name;
    if (expected) g_object_unref(expected);
  };
  cursorAtEdge("ew-resize");
  // Straight out of the list, the window's cursor is back.
  MoveMouse(At(list, 101, -10));
  RunUntil([&] { return CursorOver(list) == plain; });
  cursorAtEdge("ew-resize");
  const Object first = Own(listColumnGetter(list, 0, IsNewer()));
  listColWidthExpressionSetter(first.Get(), 1, Str("100"));
  cursorAtEdge("e-resize");
  listColWidthExpressionSetter(first.Get(), 1, Str("0"));
  listColWidthExpressionSetter(first.Get(), 2, Str("100"));
  cursorAtEdge("w-resize");
}

TEST_P(ListboxTest, ReordersDraggedRowsAndGoesOnReportingTheSelection) {
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject*, RuntimeObject*, int64_t) {
                             isDragging = true;
                             return false;
                           }};
  RuntimeObject* list = ShowList({{"EnableDragReorder", true}},
                                 {mLog.Of(Pick("SelectionChanged", "Change")),
                                  mLog.Of<int64_t, int64_t>("DragReorderRows"), dragRow});
  for (const char* text : {"r0", "r1", "r2", "r3", "r4", "r5"}) RuntimeListAddRow(list, Str(text));
  DragRowOneBelowRowFour(list, isDragging);
  RunUntil([&] { return Take(listGetCell(list, 4, 0)) == "r1"; });
  EXPECT_THAT(Column(list, 0), ElementsAre("r0", "r2", "r3", "r4", "r1", "r5"));
  EXPECT_EQ(listSelectionGetter(list, 0), 4);
  EXPECT_THAT(mLog.Take(), testing::Contains("List.DragReorderRows 4 -1"));

  Click(CellSpot(list, 2));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.SelectionChanged", "List.Change")));
  EXPECT_EQ(listSelectionGetter(list, 0), 2);
}

// A reorder handler that raises ends the drop: the rows stay where they were, and neither the
// selection's handler nor DropObjectOnRow runs with its exception pending.
TEST_P(ListboxTest, EndsAReorderAtTheReorderHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject*, RuntimeObject*, int64_t) {
                             isDragging = true;
                             return false;
                           }};
  const Handler reorder = {"DragReorderRows", [this](RuntimeObject* self, int64_t, int64_t) {
                             mLog.Note(self, "DragReorderRows");
                             RaiseOutOfBoundsException();
                             return false;
                           }};
  const Handler dropOnRow = {"DropObjectOnRow",
                             [this](RuntimeObject* self, int64_t, int64_t, RuntimeObject*, int64_t,
                                    int64_t, int64_t, int64_t) { mLog.Note(self, "Dropped"); }};
  RuntimeObject* list =
      ShowList({{"EnableDragReorder", true}},
               {dragRow, reorder, dropOnRow, mLog.Of(Pick("SelectionChanged", "Change"))});
  for (const char* text : {"r0", "r1", "r2", "r3", "r4", "r5"}) RuntimeListAddRow(list, Str(text));
  DragRowOneBelowRowFour(list, isDragging);
  RunUntil([&] { return raised.size() + offered.size() > 0; });
  Settle();
  const std::vector<std::string> log = mLog.Take();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "List.DragReorderRows");
  // The exception is left to the drag's caller.
  EXPECT_EQ(raised.size(), 1U);
  EXPECT_THAT(offered, IsEmpty());
  EXPECT_THAT(Column(list, 0), ElementsAre("r0", "r1", "r2", "r3", "r4", "r5"));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
}

// An edit that the reorder handler opens is committed to its own row before the rows move.
TEST_P(ListboxTest, CommitsAnEditThatTheReorderHandlerOpensBeforeTheRowsMove) {
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject*, RuntimeObject*, int64_t) {
                             isDragging = true;
                             return false;
                           }};
  const Handler reorder = {"DragReorderRows", [](RuntimeObject* self, int64_t, int64_t) {
                             listEditCell(self, 2, 1);
                             const Object editor = Own(listActiveCellGetter(self, 0));
                             editTextSetter(editor.Get(), 0, Str("renamed"));
                             return false;
                           }};
  RuntimeObject* list =
      ShowList({{"EnableDragReorder", true}, {"ColumnCount", 2}}, {dragRow, reorder});
  AddRows(list, {{"r0", "c0"}, {"r1", "c1"}, {"r2", "c2"}, {"r3", "c3"}, {"r4", "c4"}});
  listColumnTypeSetter(list, 1, 3);
  DragRowOneBelowRowFour(list, isDragging);
  RunUntil([&] { return Take(listGetCell(list, 4, 0)) == "r1"; });
  // Another edit ends the one that is open.
  listEditCell(list, 0, 1);
  EXPECT_THAT(Column(list, 0), ElementsAre("r0", "r2", "r3", "r4", "r1"));
  EXPECT_THAT(Column(list, 1), ElementsAre("c0", "renamed", "c3", "c4", "c1"));
}

// A DragRow handler that removes a row above the dragged one moves it up; the drop moves the row
// that was dragged, not the one that came to stand at its old place.
TEST_P(ListboxTest, ReordersTheDraggedRowWhenTheDragRowHandlerRemovesARowAboveIt) {
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject* self, RuntimeObject*, int64_t row) {
                             mLog.Note(self, "DragRow", row);
                             RuntimeRemoveRow(self, 0);
                             isDragging = true;
                             return false;
                           }};
  RuntimeObject* list = ShowList({{"EnableDragReorder", true}},
                                 {dragRow, mLog.Of<int64_t, int64_t>("DragReorderRows")});
  for (const char* text : {"r0", "r1", "r2", "r3", "r4", "r5"}) RuntimeListAddRow(list, Str(text));
  // Row 4 is r5 once r0 has gone, until the drop.
  DragRowOneBelowRowFour(list, isDragging);
  RunUntil([&] { return listCountGetter(list, 0) == 5 && Take(listGetCell(list, 4, 0)) != "r5"; });
  Settle();
  SaveScreenshot("listbox_reorder_after_drag_row_removal");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.DragRow 1", "List.DragReorderRows 4 -1"));
  EXPECT_THAT(Column(list, 0), ElementsAre("r2", "r3", "r4", "r5", "r1"));
  EXPECT_EQ(listSelectionGetter(list, 0), 4);
  EXPECT_EQ(listSelCountGetter(list, 0), 1);
}

// The control around the focused list is not asked about the menus once the list's handler has
// raised.
TEST_P(ListboxTest, EnablesNoMenusAroundTheListWhoseHandlerRaises) {
  const auto menus = [&](bool raises) -> Handler {
    return {Pick("MenuBarSelected", "EnableMenuItems"), [&, raises](RuntimeObject* self) {
              mLog.Note(self, RuntimeGetCurrentException() ? "Menus late" : "Menus");
              if (raises) RaiseOutOfBoundsException();
            }};
  };
  const Object window = Show({.controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                            .name = "Around",
                                            .bounds = {{10, 10, 300, 220}},
                                            .handlers = {menus(false)},
                                            .controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                                                          .name = "List",
                                                          .bounds = {{20, 20, 200, 150}},
                                                          .handlers = {menus(true)}}}}}});
  RuntimeSetFocus(Member(window, "List"));
  enableMenuItems(nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Menus"));
  EXPECT_RAISED("OutOfBoundsException");
}

TEST_P(ListboxTest, SelectsEveryRowFromTheSelectAllItem) {
  RuntimeObject* list =
      ShowList({{"SelectionType", 1}}, {mLog.Of(Pick("SelectionChanged", "Change"))});
  AddRows(list, {{"a"}, {"b"}, {"c"}, {"d"}});
  Object bar = NewMenuBar(
      {{.text = "&Edit", .items = {{.name = "EditSelectAll", .text = "Select &All", .key = "A"}}}},
      GetParam());
  WindowMenuBarSetter(mWindow.Get(), 0, bar.Get());
  Click(CellSpot(list, 1));
  RunUntil([&] { return !mLog.IsEmpty(); });
  mLog.Take();
  PressKeys("ctrl+a");
  RunUntil([&] { return listSelCountGetter(list, 0) == 4; });
  EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.SelectionChanged", "List.Change")));
  EXPECT_TRUE(listGetSelected(list, 0));
  EXPECT_TRUE(listGetSelected(list, 3));
}

// A drag that the user takes from one list to the rows of another: the source fills the item,
// and the target's handler moves the drop from where the pointer is to another row.
TEST_P(ListboxTest, DragsARowOutToAnotherListWhoseHandlerPicksTheRow) {
  std::vector<std::string> over;
  const Handler dragOverRow = {
      "DragOverRow", [&](RuntimeObject*, int64_t, int64_t, RuntimeObject*, int64_t, int64_t* row,
                         int64_t* parent, int64_t* position) {
        over.push_back(std::to_string(*row) + " " + std::to_string(*parent) + " " +
                       std::to_string(*position));
        // Anywhere after the first row goes onto the last one.
        if (*row > 0) {
          *row = 3;
          *position = 0;
        }
        return false;
      }};
  const Handler dropOnRow = {
      "DropObjectOnRow", [&](RuntimeObject* self, int64_t x, int64_t y, RuntimeObject* drag,
                             int64_t, int64_t row, int64_t parent, int64_t position) {
        mLog.Note(self, "DropObjectOnRow " + Take(dragItemTextGetter(drag, 0)), x, y, row, parent,
                  position);
      }};
  ShowSourceAndTarget({dragOverRow, dropOnRow});

  DragSourceRowOneOnto(0,
                       {{[&] { return !over.empty(); }, [&] { MoveMouse(CellSpot(mTarget, 2)); }},
                        {[&] { return over.back() == "2 -1 0"; }, [] { ReleaseButton(); }}});
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_EQ(over.front(), "0 -1 0");
  // The drop came where the pointer was in the window, whose target lies at 230, 10.
  const std::string where = std::to_string(230 + 10) + " " + std::to_string(10 + RowY(mTarget, 2));
  EXPECT_THAT(mLog.Take(), ElementsAre("Target.DropObjectOnRow s1 " + where + " 3 -1 0"));
  // The target's rows stay as they were.
  EXPECT_THAT(Column(mTarget, 0), ElementsAre("t0", "t1", "t2", "t3"));
}

// A row that the DragOverRow handler refuses takes no drop.
TEST_P(ListboxTest, TakesNoDropWhereTheDragOverRowHandlerRefusesIt) {
  int refusals = 0;
  const Handler dragOverRow = {
      "DragOverRow", [&](RuntimeObject*, int64_t, int64_t, RuntimeObject*, int64_t, int64_t*,
                         int64_t*, int64_t*) { return ++refusals, true; }};
  const Handler dropOnRow = {
      "DropObjectOnRow",
      [&](RuntimeObject* self, int64_t, int64_t, RuntimeObject*, int64_t, int64_t row, int64_t,
          int64_t) { mLog.Note(self, "DropObjectOnRow", row); }};
  ShowSourceAndTarget({dragOverRow, dropOnRow}, {{"ShowDropIndicator", true}});

  bool isReleased = false;
  DragSourceRowOneOnto(
      1, {{[&] { return refusals > 0; }, [&] { MoveMouse(CellSpot(mTarget, 0)); }},
          {[&] { return refusals > 1; }, [&] { ReleaseButton(), isReleased = true; }}});
  RunUntil([&] { return isReleased; });
  Settle();
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
}

// A DragOverRow or DropObjectOnRow that raises ends the drag there: the list's own DragOver or
// DropObject does not run after it with the exception pending.
TEST_P(ListboxTest, EndsADragAtTheRowHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  std::string raising;
  const auto noting = [&](RuntimeObject* self, const char* event) {
    mLog.Note(self, RuntimeGetCurrentException() ? std::string("late ") + event : event);
    if (raising == event) RaiseOutOfBoundsException();
  };
  const Handler dragOverRow = {
      "DragOverRow", [&](RuntimeObject* self, int64_t, int64_t, RuntimeObject*, int64_t, int64_t*,
                         int64_t*, int64_t*) { return noting(self, "DragOverRow"), false; }};
  const Handler dropOnRow = {"DropObjectOnRow",
                             [&](RuntimeObject* self, int64_t, int64_t, RuntimeObject*, int64_t,
                                 int64_t, int64_t, int64_t) { noting(self, "DropObjectOnRow"); }};
  const Handler dragOver = {"DragOver", [&](RuntimeObject* self, int64_t, int64_t, RuntimeObject*,
                                            int64_t) { return noting(self, "DragOver"), false; }};
  const Handler dropObject = {"DropObject", [&](RuntimeObject* self, RuntimeObject*, int64_t) {
                                noting(self, "DropObject");
                              }};
  ShowSourceAndTarget({dragOverRow, dropOnRow, dragOver, dropObject});
  for (const char* event : {"DragOverRow", "DropObjectOnRow"}) {
    SCOPED_TRACE(event);
    raising = event;
    raised.clear();
    bool isReleased = false;
    DragSourceRowOneOnto(
        1, {{[&] { return !mLog.IsEmpty(); }, [&] { ReleaseButton(), isReleased = true; }}});
    RunUntil([&] { return isReleased && !raised.empty(); });
    Settle();
    const std::vector<std::string> log = mLog.Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string("Target.") + event);
    EXPECT_EQ(raised.size(), 1U);
  }
}

// The outline of a dragged row starts over the row and moves as far as the pointer does.
TEST_P(ListboxTest, TheDraggedRowsOutlineStartsOverTheRowAndFollowsThePointer) {
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject* self, RuntimeObject* drag, int64_t row) {
                             dragItemTextSetter(drag, 0, Own(listGetCell(self, row, 0)).Get());
                             isDragging = true;
                             return true;
                           }};
  std::vector<int64_t> dropped;
  const Handler dropOnRow = {"DropObjectOnRow",
                             [&](RuntimeObject*, int64_t, int64_t, RuntimeObject* drag, int64_t,
                                 int64_t, int64_t, int64_t) {
                               dropped = {dragItemDropLeft(drag, 0), dragItemDropTop(drag, 0),
                                          dragItemDropHeight(drag, 0)};
                             }};
  RuntimeObject* list = ShowList({{"EnableDrag", true}}, {dragRow, dropOnRow});
  controlAcceptTextDrop(list);
  AddRows(list, {{"r0"}, {"r1"}, {"r2"}, {"r3"}});
  Settle();
  const int height = static_cast<int>(ListGetRowHeight(list, 0));
  // The row's top, as RowY counts it from the list's top.
  const int rowTop = RowY(list, 1) - height / 2;
  const Spot press = At(list, 40, RowY(list, 1));
  const Spot moved = At(list, 40, RowY(list, 1) + 12);
  const Spot drop = At(list, 70, RowY(list, 3));
  MoveMouse(press);
  PressButton();
  InTurn({{[] { return true; }, [&] { MoveMouse(moved); }},
          {[&] { return isDragging; }, [&] { MoveMouse(drop); }},
          {[] { return true; }, [] { ReleaseButton(); }}});
  RunUntil([&] { return !dropped.empty(); });
  EXPECT_THAT(dropped, ElementsAre(1 + drop.x - moved.x, rowTop + drop.y - moved.y, height));
}

// A drag that DragRow declines leaves the press to go on selecting, and the change is told once,
// when the button comes up.
TEST_P(ListboxTest, APressWhoseDragIsDeclinedGoesOnSelectingUntilTheRelease) {
  bool isAsked = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject*, RuntimeObject*, int64_t) {
                             isAsked = true;
                             return false;
                           }};
  RuntimeObject* list = ShowList({{"EnableDrag", true}, {"SelectionType", 1}},
                                 {dragRow, mLog.Of(Pick("SelectionChanged", "Change"))});
  AddRows(list, {{"r0"}, {"r1"}, {"r2"}, {"r3"}, {"r4"}});
  Settle();
  bool isReleased = false;
  MoveMouse(CellSpot(list, 0));
  PressButton();
  InTurn({{[] { return true; }, [&] { MoveMouse(CellSpot(list, 2)); }},
          {[&] { return isAsked; }, [&] { MoveMouse(CellSpot(list, 3)); }},
          {[&] { return listGetSelected(list, 3); }, [&] { ReleaseButton(), isReleased = true; }}});
  RunUntil([&] { return isReleased; });
  Settle();
  EXPECT_EQ(listSelCountGetter(list, 0), 4);
  EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.SelectionChanged", "List.Change")));
}

// Only a press on a row begins its drag: a row clicked before does not follow a later press
// elsewhere.
TEST_P(ListboxTest, DragsNoRowFromAPressBelowTheRows) {
  const Handler dragRow = {"DragRow", [&](RuntimeObject* self, RuntimeObject*, int64_t row) {
                             mLog.Note(self, "DragRow", row);
                             return false;
                           }};
  RuntimeObject* list = ShowList({{"EnableDrag", true}}, {dragRow});
  AddRows(list, {{"r0"}, {"r1"}});
  Click(CellSpot(list, 1));
  RunUntil([&] { return listSelectionGetter(list, 0) == 1; });
  const Spot below = At(list, 40, RowY(list, 4));
  MoveMouse(below);
  PressButton();
  MoveMouse({below.x + 30, below.y + 20});
  Settle();
  ReleaseButton();
  Settle();
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
}

// A hierarchical list leaves the move to its handler, which learns the folder that would take the
// rows; a folder dropped among its own children goes nowhere.
TEST_P(ListboxTest, OffersDropsAmongFoldersToItsHandlerAndRefusesAFolderInsideItself) {
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject*, RuntimeObject*, int64_t) {
                             isDragging = true;
                             return false;
                           }};
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [](RuntimeObject* self, int64_t) {
                            for (const char* child : {"c1", "c2"}) {
                              RuntimeListAddRow(self, Str(child));
                            }
                          }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}, {"EnableDragReorder", true}},
                                 {dragRow, expand, mLog.Of<int64_t, int64_t>("DragReorderRows")});
  RuntimeListAddParent(list, Str("F"));
  listSetExpanded(list, 0, true);
  RuntimeListAddParent(list, Str("G"));
  RuntimeListAddRow(list, Str("r"));
  Settle();
  const int64_t height = ListGetRowHeight(list, 0);
  // The lower half of c1, far to the right: after it, inside F.
  const Spot afterC1 = At(list, 250, static_cast<int>(RowY(list, 1) + height / 4));
  // The steps run in the drag's own loop, which may begin after the main loop has settled.
  const auto dragRowTo = [&](int64_t row, Spot target) {
    isDragging = false;
    bool isReleased = false;
    MoveMouse(At(list, 40, RowY(list, row)));
    PressButton();
    InTurn({{[] { return true; }, [&] { MoveMouse(At(list, 40, RowY(list, row) - 12)); }},
            {[&] { return isDragging; },
             [&] {
               MoveMouse({target.x, target.y - 2});
             }},
            {[] { return true; }, [&] { MoveMouse(target); }},
            {[] { return true; }, [&] { ReleaseButton(), isReleased = true; }}});
    RunUntil([&] { return isReleased; });
    Settle();
  };
  dragRowTo(4, afterC1);
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre("List.DragReorderRows 2 0"));
  EXPECT_THAT(Column(list, 0), ElementsAre("F", "c1", "c2", "G", "r"));

  dragRowTo(0, afterC1);
  EXPECT_TRUE(isDragging);
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
  EXPECT_THAT(Column(list, 0), ElementsAre("F", "c1", "c2", "G", "r"));
}

TEST_P(ListboxTest, ScrollsAHundredThousandRowsByWheelAndKeysAndSortsThem) {
  RuntimeObject* list = ShowList({{"HasHeading", true}});
  for (int row = 0; row < 100'000; ++row) {
    RuntimeListAddRow(list, Str(std::to_string(100'000 - row)));
  }
  EXPECT_EQ(listCountGetter(list, 0), 100'000);
  Click(CellSpot(list, 0));
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  Click(CenterOf(list), Button::kWheelDown);
  RunUntil([&] { return listScrollPositionGetter(list, 0) > 0; });
  PressKeys("End");
  RunUntil([&] { return listSelectionGetter(list, 0) == 99'999; });
  EXPECT_GT(listScrollPositionGetter(list, 0), 99'000);
  EXPECT_EQ(Take(listTextGetter(list, 0)), "1");

  // Texts sort as texts: "100000" comes before "99999".
  const int header = static_cast<int>(ListGetHeaderHeight(list, 0) / 2);
  Click(At(list, 30, header));
  RunUntil([&] { return listSortedColumnGetter(list, 0) == 0; });
  EXPECT_EQ(Take(listGetCell(list, 0, 0)), "1");
  EXPECT_EQ(Take(listGetCell(list, 1, 0)), "10");
  EXPECT_EQ(Take(listTextGetter(list, 0)), "1");
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  Click(At(list, 30, header));
  RunUntil([&] { return Take(listGetCell(list, 0, 0)) == "99999"; });
  EXPECT_EQ(listSelectionGetter(list, 0), 99'999);
  SaveScreenshot("listbox_sorted_down");
}

// Rows that overflow the list narrow its columns for the vertical scroll bar as they go in, for
// whoever asks where the columns are before the loop runs again.
TEST_P(ListboxTest, NarrowsItsColumnsForTheScrollBarAsSoonAsTheRowsOverflow) {
  RuntimeObject* list = ShowList();
  RuntimeListAddRow(list, Str("first"));
  const Object column = Own(listColumnGetter(list, 0, IsNewer()));
  // The frame takes 1 point at the left and 2 at the right.
  EXPECT_EQ(listColWidthActualGetter(column, 0), kListWidth - 3);
  EXPECT_EQ(listColFromXY(list, kListWidth - 8, RowY(list, 0)), 0);
  for (int row = 0; row < 40; ++row) RuntimeListAddRow(list, Str("row"));
  EXPECT_EQ(listColWidthActualGetter(column, 0), kListWidth - 3 - 16);
  EXPECT_EQ(listColFromXY(list, kListWidth - 8, RowY(list, 0)), -1);
}

TEST_P(ListboxTest, LaysColumnsOutFromTheirExpressionsAndTheHeaderEdges) {
  RuntimeObject* list = ShowList({{"ColumnCount", 4},
                                  {"HasHeading", true},
                                  {"ColumnsResizable", true},
                                  {"ColumnWidths", "100, 25%, *, 2*"}});
  EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), "100, 25%, *, 2*");
  const auto width = [&](int64_t column) {
    const Object settings = Own(listColumnGetter(list, column, IsNewer()));
    return listColWidthActualGetter(settings.Get(), 0);
  };
  const int64_t rows = width(0) + width(1) + width(2) + width(3);
  EXPECT_EQ(width(0), 100);
  EXPECT_EQ(width(3), 2 * width(2));

  Set(list, {{"Width", kListWidth + 100}});
  EXPECT_EQ(width(0) + width(1) + width(2) + width(3), rows + 100);
  EXPECT_EQ(width(0), 100);
  EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), "100, 25%, *, 2*");
  SaveScreenshot("listbox_columns");

  const int header = static_cast<int>(ListGetHeaderHeight(list, 0) / 2);
  Drag(At(list, 101, header), At(list, 141, header), [&] { return width(0) == 140; });
  EXPECT_EQ(width(0), 140);
}

// A receiver added twice hears each change twice, until it has been removed as often.
TEST_P(ListboxTest, TellsASelectionReceiverOfEachChangeOnceForEachTimeItWasAdded) {
  std::vector<std::string> heard;
  const Object receiver = Own(RuntimeNewObject(
      Define({.name = "SelectionReceiver",
              .interfaces = {{"ListSelectionNotificationReceiver",
                              {Code([&](RuntimeObject*) { heard.push_back("changed"); }),
                               Code([&](RuntimeObject*) { heard.push_back("changing"); })}}}})));
  RuntimeObject* list = ShowList();
  AddRows(list, {{"a"}, {"b"}});
  listAddLSNR(list, receiver.Get());
  listAddLSNR(list, receiver.Get());
  listSelectionSetter(list, 0, 1);
  EXPECT_THAT(heard, ElementsAre("changing", "changing", "changed", "changed"));
  heard.clear();
  listRemoveLSNR(list, receiver.Get());
  listSelectionSetter(list, 0, 0);
  EXPECT_THAT(heard, ElementsAre("changing", "changed"));
  heard.clear();
  listRemoveLSNR(list, receiver.Get());
  listRemoveLSNR(list, receiver.Get());
  listSelectionSetter(list, 0, 1);
  EXPECT_THAT(heard, testing::IsEmpty());
}

// The selection receivers hear that a collapse changes the selection with nothing pending from
// its handler, whose exception is offered first.
TEST_P(ListboxTest, TellsItsSelectionReceiversOfACollapseWithNothingPendingFromIt) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> heard;
  const auto hear = [&](const char* what) {
    return Code([&heard, what](RuntimeObject*) {
      heard.push_back(RuntimeGetCurrentException() ? std::string(what) + " late" : what);
    });
  };
  const Object receiver =
      Own(RuntimeNewObject(Define({.name = "SelectionReceiver",
                                   .interfaces = {{"ListSelectionNotificationReceiver",
                                                   {hear("changed"), hear("changing")}}}})));
  const char* collapsed = Pick("RowCollapsed", "CollapseRow");
  RuntimeObject* list = ShowList(
      {{"Hierarchical", true}},
      {Handler{collapsed, [collapsed](RuntimeObject*, int64_t) { RaiseIOException(collapsed); }}});
  RuntimeListAddParent(list, Str("folder"));
  listSetExpanded(list, 0, true);
  RuntimeListInsertRow(list, 1, Str("child"), 1);
  listSetSelected(list, 1, true);
  listAddLSNR(list, receiver.Get());
  listSetExpanded(list, 0, false);
  EXPECT_THAT(heard, ElementsAre("changing", "changed"));
  EXPECT_THAT(offered, ElementsAre(collapsed));
}

// The selection receivers hear of a row that the user picks with nothing pending from the event,
// whose exception is offered first.
TEST_P(ListboxTest, TellsItsSelectionReceiversWithNothingPendingFromItsEvent) {
  std::vector<std::string> offered;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    offered.push_back(Take(RuntimeExceptionMessageGetter(exception)));
    return true;
  });
  std::vector<std::string> heard;
  const Object receiver =
      Own(RuntimeNewObject(Define({.name = "SelectionReceiver",
                                   .interfaces = {{"ListSelectionNotificationReceiver",
                                                   {Code([&](RuntimeObject*) {
                                                      heard.push_back(RuntimeGetCurrentException()
                                                                          ? "changed late"
                                                                          : "changed");
                                                    }),
                                                    Code([](RuntimeObject*) {})}}}})));
  const Handler raising = {Pick("SelectionChanged", "Change"), [](RuntimeObject*) {
                             const Object exception = New("IOException");
                             RuntimeExceptionMessageSetter(exception, Str("Selected"));
                             RuntimeRaiseException(exception);
                           }};
  RuntimeObject* list = ShowList({}, {raising});
  AddRows(list, {{"a"}, {"b"}});
  listAddLSNR(list, receiver.Get());
  Click(CellSpot(list, 1));
  RunUntil([&] { return !heard.empty(); });
  EXPECT_THAT(heard, ElementsAre("changed"));
  EXPECT_THAT(offered, ElementsAre("Selected"));
}

// The receivers of the focus hear of it with nothing pending from the list's own event, whose
// exception is offered first.
TEST_P(ListboxTest, TellsItsFocusReceiversWithNothingPendingFromItsEvent) {
  std::vector<std::string> offered;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject* exception) {
    offered.push_back(Take(RuntimeExceptionMessageGetter(exception)));
    return true;
  });
  std::vector<std::string> heard;
  const Object receiver = NewActionReceiver([&](RuntimeObject*) {
    heard.push_back(RuntimeGetCurrentException() ? "focused late" : "focused");
  });
  const Handler raising = {Pick("FocusReceived", "GotFocus"), [](RuntimeObject*) {
                             const Object exception = New("IOException");
                             RuntimeExceptionMessageSetter(exception, Str("Focused"));
                             RuntimeRaiseException(exception);
                           }};
  RuntimeObject* list = ShowList({}, {raising});
  AddRows(list, {{"a"}, {"b"}});
  const Object action = Own(listGetBoundPart(list, Str("gotFocusAction")));
  lbaAddActionNotificationReceiver(action.Get(), receiver.Get());
  clearFocus();
  RunPendingEvents();
  offered.clear();
  Click(CellSpot(list, 1));
  RunUntil([&] { return !heard.empty(); });
  EXPECT_THAT(heard, ElementsAre("focused"));
  EXPECT_THAT(offered, ElementsAre("Focused"));
}

// A selection receiver may add a row while a folder's expand handler empties the list, whose rows
// have left it before the receiver hears of the change.
TEST_P(ListboxTest, KeepsTheRowThatASelectionReceiverAddsWhileAnExpandHandlerEmptiesTheList) {
  RuntimeObject* list = nullptr;
  bool armed = false;
  const Object receiver = Own(RuntimeNewObject(
      Define({.name = "SelectionReceiver",
              .interfaces = {{"ListSelectionNotificationReceiver",
                              {Code([](RuntimeObject*) {}), Code([&](RuntimeObject*) {
                                 if (std::exchange(armed, false)) RuntimeListAddRow(list, Str("x"));
                               })}}}})));
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [&](RuntimeObject* self, int64_t) {
                            armed = true;
                            RuntimeListEmpty(self);
                          }};
  list = ShowList({{"Hierarchical", true}}, {expand});
  RuntimeListAddRow(list, Str("a"));
  RuntimeListAddParent(list, Str("folder"));
  listSelectionSetter(list, 0, 0);
  listAddLSNR(list, receiver.Get());
  listSetExpanded(list, 1, true);
  EXPECT_FALSE(armed);
  EXPECT_THAT(Column(list, 0), ElementsAre("x"));
}

TEST_P(ListboxTest, HidesACellsHelpTagWhenThePointerLeavesTheList) {
  RuntimeObject* list = ShowList();
  AddRows(list, {{"tagged"}});
  ListSetCellHelpTag(list, 0, 0, Str("About the cell"));
  MoveMouse(CellSpot(list, 0));
  RunUntil([] { return ShownHelpTag() != nullptr; });
  MoveMouse(At(mWindow, 5, 5));
  RunUntil([] { return ShownHelpTag() == nullptr; });
  EXPECT_EQ(ShownHelpTag(), nullptr);
}

TEST_P(ListboxTest, HidesACellsHelpTagWhenItsWindowGoesInactive) {
  RuntimeObject* list = ShowList();
  AddRows(list, {{"tagged"}});
  ListSetCellHelpTag(list, 0, 0, Str("About the cell"));
  MoveMouse(CellSpot(list, 0));
  RunUntil([] { return ShownHelpTag() != nullptr; });
  const Object other = Show({.name = "Other", .bounds = {500, 100, 200, 100}});
  WaitUntilActive(other);
  RunUntil([] { return ShownHelpTag() == nullptr; });
  EXPECT_EQ(ShownHelpTag(), nullptr);
}

TEST_P(ListboxTest, ShowsACellsHelpTagWhileThePointerIsOverIt) {
  RuntimeObject* list = ShowList({{"ColumnCount", 2}, {"ColumnWidths", "100, *"}});
  AddRows(list, {{"plain", "tagged"}, {"other", "also"}});
  ListSetCellHelpTag(list, 0, 1, Str("About the cell"));
  ListSetCellHelpTag(list, 1, 1, Str("Another"));
  // Upwards, since a tag shows below its cell.
  MoveMouse(CellSpot(list, 1, 1));
  RunUntil([] { return ShownHelpTag() != nullptr; });
  EXPECT_EQ(TextOf(ShownHelpTag()), "Another");
  MoveMouse(CellSpot(list, 0, 1));
  RunUntil([] { return ShownHelpTag() && TextOf(ShownHelpTag()) == "About the cell"; });
  EXPECT_EQ(Take(ListGetCellHelpTag(list, 0, 1)), "About the cell");
  MoveMouse(CellSpot(list, 0, 0));
  RunUntil([] { return ShownHelpTag() == nullptr; });
}

TEST_P(ListboxTest, LetsItsKeyAndPressHandlersTakeWhatTheyAnswerFor) {
  bool takesPresses = false;
  const Handler key = {"KeyDown", [this](RuntimeObject* self, stringStorage* text) {
                         mLog.Note(self, "KeyDown", text);
                         return Bytes(text) == "x";
                       }};
  const Handler press = {"MouseDown", [&](RuntimeObject* self, int64_t x, int64_t y) {
                           mLog.Note(self, "MouseDown", x, y);
                           return takesPresses;
                         }};
  RuntimeObject* list = ShowList({}, {key, press, mLog.Of<int64_t, int64_t>("MouseUp")});
  for (const char* text : {"a", "b", "c"}) RuntimeListAddRow(list, Str(text));
  Click(At(list, 10, RowY(list, 0)));
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  mLog.Take();
  PressKeys("x");
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  PressKeys("Down");
  RunUntil([&] { return listSelectionGetter(list, 0) == 1; });
  EXPECT_THAT(mLog.Take(), testing::Contains("List.KeyDown x"));

  // A press that the handler takes leaves the selection alone, and the release goes to it too.
  takesPresses = true;
  const std::string at = " 10 " + std::to_string(RowY(list, 2));
  Click(At(list, 10, RowY(list, 2)));
  std::vector<std::string> seen;
  RunUntil([&] {
    for (std::string& entry : mLog.Take()) seen.push_back(std::move(entry));
    return seen.size() >= 2;
  });
  EXPECT_THAT(seen, ElementsAre("List.MouseDown" + at, "List.MouseUp" + at));
  EXPECT_EQ(listSelectionGetter(list, 0), 1);
}

// A key beyond Latin-1 reaches the KeyDown handler once, as any other key does.
TEST_P(ListboxTest, OffersAKeyBeyondLatin1ToItsKeyHandlerOnce) {
  std::vector<std::string> keys;
  const Handler key = {"KeyDown", [&](RuntimeObject*, stringStorage* text) {
                         keys.push_back(Bytes(text));
                         return false;
                       }};
  RuntimeObject* list = ShowList({}, {key});
  for (const char* text : {"a", "b"}) RuntimeListAddRow(list, Str(text));
  Click(CellSpot(list, 0));
  Settle();
  PressKeys("Greek_alpha x");
  RunUntil([&] { return !keys.empty() && keys.back() == "x"; });
  EXPECT_THAT(keys, ElementsAre("\xCE\xB1", "x"));
}

// A handler added at run time that removes itself, as the language's RemoveHandler does, is the
// last of it that the sort or the paint under way calls.
struct SelfRemovingHandler {
  static inline int calls = 0;
  static inline uint32_t index = 0;
  static inline RuntimeCode code = nullptr;
  static inline RuntimeObject* delegate = nullptr;

  static void Remove(RuntimeObject* self) {
    ++calls;
    RuntimeRemoveEventHandler(self, index, code, delegate);
  }
  static bool Compare(RuntimeObject* self, int64_t, int64_t, int64_t, int64_t* result) {
    Remove(self);
    *result = 1;
    return true;
  }
  static bool PaintText(RuntimeObject* self, RuntimeObject*, int64_t, int64_t, int64_t, int64_t) {
    Remove(self);
    return false;
  }
};

TEST_P(ListboxTest, CallsNoHandlerAgainThatItsOwnCallRemovedFromTheSortOrPaint) {
  RuntimeObject* list = ShowList({{"ColumnCount", 2}});
  for (const char* text : {"d", "b", "e", "a", "c"}) RuntimeListAddRow(list, Str(text));
  Settle();
  const auto method = RuntimeCode(&SelfRemovingHandler::Remove);
  const Object delegate = Delegate(method, method);
  SelfRemovingHandler::delegate = delegate;
  const struct {
    const char* event;
    RuntimeCode code;
    std::function<void()> run;
  } kCases[] = {
      {Pick("RowComparison", "CompareRows"), RuntimeCode(&SelfRemovingHandler::Compare),
       [&] { listHeadingIndexSetter(list, 0, 0); }},
      {Pick("PaintCellText", "CellTextPaint"), RuntimeCode(&SelfRemovingHandler::PaintText),
       [&] {
         RuntimeListAddRow(list, Str("f"));
         RunUntil([] { return SelfRemovingHandler::calls > 0; });
       }},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.event);
    SelfRemovingHandler::calls = 0;
    SelfRemovingHandler::index = EventIndex(list->classPtr, each.event);
    SelfRemovingHandler::code = each.code;
    RuntimeAddEventHandler(list, SelfRemovingHandler::index, each.code, delegate);
    each.run();
    Settle();
    EXPECT_EQ(SelfRemovingHandler::calls, 1);
  }
}

// Handlers that change the rows while the list walks them leave every row intact once.
TEST_P(ListboxTest, StaysWholeWhenAComparisonHandlerRemovesAndAddsRows) {
  int calls = 0;
  const Handler compare = {
      Pick("RowComparison", "CompareRows"),
      [&](RuntimeObject* self, int64_t row1, int64_t row2, int64_t column, int64_t* result) {
        if (++calls == 5) {
          RuntimeRemoveRow(self, 0);
          RuntimeListAddRow(self, Str("added"));
        }
        *result =
            Take(listGetCell(self, row1, column)) < Take(listGetCell(self, row2, column)) ? -1 : 1;
        return true;
      }};
  RuntimeObject* list = ShowList({}, {compare});
  for (int i = 0; i < 40; ++i) RuntimeListAddRow(list, Str(std::to_string(1000 + (i * 37) % 41)));
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_EQ(listCountGetter(list, 0), 40);
  std::vector<std::string> texts = Column(list, 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "added"), 1);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end());
}

// A comparison handler that closes a folder while the folder's own rows are being sorted takes its
// children away with it.
TEST_P(ListboxTest, ClosesTheFolderThatAComparisonHandlerCollapsesWithItsChildren) {
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [](RuntimeObject* self, int64_t) {
                            for (const char* child : {"c.2", "c.1"}) {
                              RuntimeListAddRow(self, Str(child));
                            }
                          }};
  bool collapsed = false;
  const Handler compare = {
      Pick("RowComparison", "CompareRows"),
      [&](RuntimeObject* self, int64_t row1, int64_t row2, int64_t column, int64_t* result) {
        if (!collapsed && listGetDepth(self, row1) == 0 && listGetDepth(self, row2) == 0) {
          collapsed = true;
          for (int64_t row = 0; row < listCountGetter(self, 0); ++row) {
            if (listGetFolder(self, row)) listSetExpanded(self, row, false);
          }
          return false;
        }
        const std::string a = Take(listGetCell(self, row1, column));
        const std::string b = Take(listGetCell(self, row2, column));
        *result = a < b ? -1 : (a > b ? 1 : 0);
        return true;
      }};
  RuntimeObject* list = ShowList({{"Hierarchical", true}}, {expand, compare});
  RuntimeListAddParent(list, Str("c"));
  for (const char* text : {"b", "d", "a"}) RuntimeListAddRow(list, Str(text));
  listSetExpanded(list, 0, true);
  EXPECT_THAT(Column(list, 0), ElementsAre("c", "c.2", "c.1", "b", "d", "a"));
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_TRUE(collapsed);
  std::vector<std::string> texts = Column(list, 0);
  std::ranges::sort(texts);
  EXPECT_THAT(texts, ElementsAre("a", "b", "c", "d"));
  for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
    EXPECT_EQ(listGetDepth(list, row), 0) << row;
    EXPECT_FALSE(listGetExpanded(list, row)) << row;
  }
}

// A comparison handler that raises ends the sort there: it is not called again with its exception
// pending, the rows stay whole, folders with their children, and the selected rows stay selected
// without a selection event.
TEST_P(ListboxTest, EndsTheSortWhereAComparisonHandlerRaises) {
  const Handler expand = {Pick("RowExpanded", "ExpandRow"), [](RuntimeObject* self, int64_t) {
                            for (const char* child : {"c.3", "c.1", "c.2"}) {
                              RuntimeListAddRow(self, Str(child));
                            }
                          }};
  int calls = 0;
  int raiseAt = 0;
  const Handler compare = {
      Pick("RowComparison", "CompareRows"),
      [&](RuntimeObject* self, int64_t row1, int64_t row2, int64_t column, int64_t* result) {
        if (++calls == raiseAt) {
          RuntimeRaiseException(New("UnsupportedFormatException"));
          return false;
        }
        const std::string a = Take(listGetCell(self, row1, column));
        const std::string b = Take(listGetCell(self, row2, column));
        *result = a < b ? -1 : (a > b ? 1 : 0);
        return true;
      }};
  const std::string changed = Pick("List.SelectionChanged", "List.Change");
  // The first comparison is among the folder's children, the later ones among the top rows.
  for (const int raising : {1, 6}) {
    SCOPED_TRACE(raising);
    RuntimeObject* list = ShowList({{"Hierarchical", true}, {"SelectionType", 1}},
                                   {expand, compare, mLog.Of(Pick("SelectionChanged", "Change"))});
    for (const char* text : {"e", "b", "d", "a", "f"}) RuntimeListAddRow(list, Str(text));
    RuntimeListAddParent(list, Str("c"));
    listSetExpanded(list, 5, true);
    listSetSelected(list, 1, true);
    listSetSelected(list, 7, true);
    mLog.Take();
    calls = 0;
    raiseAt = raising;
    listHeadingIndexSetter(list, 0, 0);
    EXPECT_EQ(calls, raising);
    EXPECT_RAISED("UnsupportedFormatException");
    EXPECT_THAT(mLog.Take(), IsEmpty());
    std::vector<std::string> texts = Column(list, 0);
    std::vector<std::string> selected;
    for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
      if (listGetSelected(list, row)) selected.push_back(texts[static_cast<size_t>(row)]);
      // A child stands below its folder or another child.
      if (listGetDepth(list, row) == 1) {
        EXPECT_TRUE(row > 0 && texts[static_cast<size_t>(row - 1)].starts_with("c")) << row;
      }
    }
    EXPECT_THAT(selected, testing::UnorderedElementsAre("b", "c.1"));
    std::ranges::sort(texts);
    EXPECT_THAT(texts, ElementsAre("a", "b", "c", "c.1", "c.2", "c.3", "d", "e", "f"));
    RuntimeCloseWindow(mWindow.Get());
    mWindow = {};
  }
}

// A sort handler that raises ends the sort: the rows stay where they were, and no comparison or
// selection handler runs with its exception pending.
TEST_P(ListboxTest, SortsNothingWhenTheSortHandlerRaises) {
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"), [this](RuntimeObject* self, int64_t) {
                            mLog.Note(self, "Sorted");
                            RaiseOutOfBoundsException();
                            return false;
                          }};
  RuntimeObject* list = ShowList(
      {{"SelectionType", 1}}, {sorted,
                               mLog.Of(Pick("SelectionChanged", "Change")),
                               {Pick("RowComparison", "CompareRows"),
                                [this](RuntimeObject* self, int64_t, int64_t, int64_t, int64_t*) {
                                  mLog.Note(self, "Compared");
                                  return false;
                                }}});
  for (const char* text : {"c", "a", "b"}) RuntimeListAddRow(list, Str(text));
  listSetSelected(list, 0, true);
  listSetSelected(list, 2, true);
  mLog.Take();
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Sorted"));
  EXPECT_THAT(Column(list, 0), ElementsAre("c", "a", "b"));
  EXPECT_TRUE(listGetSelected(list, 0));
  EXPECT_FALSE(listGetSelected(list, 1));
  EXPECT_TRUE(listGetSelected(list, 2));
}

TEST_P(ListboxTest, RemovesEachRowOnceWhenItsSelectionHandlerRemovesItAgain) {
  bool armed = false;
  const Handler changed = {Pick("SelectionChanged", "Change"), [&](RuntimeObject* self) {
                             if (!std::exchange(armed, false)) return;
                             if (listCountGetter(self, 0) > 0) RuntimeRemoveRow(self, 0);
                             RuntimeListEmpty(self);
                             RuntimeListAddRow(self, Str("kept"));
                           }};
  RuntimeObject* list = ShowList({}, {changed});
  for (const char* text : {"a", "b", "c", "d"}) RuntimeListAddRow(list, Str(text));
  listSelectionSetter(list, 0, 0);
  armed = true;
  RuntimeRemoveRow(list, 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("kept"));
  EXPECT_EQ(listLastIndexGetter(list, 0), 0);

  RuntimeListAddRow(list, Str("more"));
  listSelectionSetter(list, 0, 1);
  armed = true;
  RuntimeListEmpty(list);
  EXPECT_THAT(Column(list, 0), ElementsAre("kept"));
  EXPECT_EQ(listCountGetter(list, 0), 1);
}

// The selection handler that a removal runs sees the rows as they are without the removed one.
TEST_P(ListboxTest, ASelectionHandlerOfARemovalReadsTheRowsThatRemain) {
  std::vector<std::string> seen;
  const Handler changed = {
      Pick("SelectionChanged", "Change"), [&](RuntimeObject* self) {
        const int64_t index = listSelectionGetter(self, 0);
        seen.push_back(index < 0 ? "none" : Take(listGetCell(self, index, 0)));
        seen.push_back(Take(listGetCell(self, listCountGetter(self, 0) - 1, 0)));
      }};
  RuntimeObject* list = ShowList({{"SelectionType", 1}}, {changed});
  AddRows(list, {{"a"}, {"b"}, {"c"}, {"d"}});
  listSetSelected(list, 1, true);
  listSetSelected(list, 2, true);
  seen.clear();
  RuntimeRemoveRow(list, 1);
  EXPECT_THAT(seen, ElementsAre("c", "d"));
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "c", "d"));
}

TEST_P(ListboxTest, ClosesFromItsSortHandlerWithoutTouchingTheRowsAgain) {
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"), [this](RuntimeObject*, int64_t) {
                            RuntimeCloseWindow(mWindow.Get());
                            return false;
                          }};
  RuntimeObject* list = ShowList({}, {sorted});
  const Object keep = Share(list);
  for (const char* text : {"b", "a"}) RuntimeListAddRow(list, Str(text));
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_EQ(listCountGetter(list, 0), 0);
}

// A tag may close the window when the list lets it go, whatever the list was doing.
TEST_P(ListboxTest, ATagThatClosesTheWindowAsItGoesLeavesTheListAlone) {
  RuntimeObject* window = nullptr;
  Define({.name = "ClosingTag", .destructor = [&](RuntimeObject*) {
            if (window) RuntimeCloseWindow(std::exchange(window, nullptr));
          }});
  const std::vector<std::pair<std::string, std::function<void(RuntimeObject*)>>> cases = {
      {"fewer columns",
       [](RuntimeObject* list) {
         ListSetColumnTag(list, 2, New("ClosingTag").Get());
         listColumnCountSetter(list, 0, 1);
       }},
      {"row removed",
       [](RuntimeObject* list) {
         ListSetRowTag(list, 0, New("ClosingTag").Get());
         RuntimeRemoveRow(list, 0);
       }},
      {"cell tag replaced",
       [](RuntimeObject* list) {
         listSetCellTag(list, 1, 2, New("ClosingTag").Get());
         listSetCellTag(list, 1, 2, nullptr);
       }},
      {"folder collapsed",
       [](RuntimeObject* list) {
         listSetExpanded(list, 0, true);
         RuntimeListInsertRow(list, 1, Str("child"), 1);
         listSetCellTag(list, 1, 0, New("ClosingTag").Get());
         listSetExpanded(list, 0, false);
       }},
      {"emptied",
       [](RuntimeObject* list) {
         ListSetRowTag(list, 1, New("ClosingTag").Get());
         RuntimeListEmpty(list);
       }},
  };
  for (const auto& [name, run] : cases) {
    RuntimeObject* list = ShowList({{"ColumnCount", 3}, {"Hierarchical", true}});
    const Object keep = Share(list);
    RuntimeListAddParent(list, Str("folder"));
    RuntimeListAddRow(list, Str("row"));
    window = mWindow.Get();
    run(list);
    EXPECT_EQ(window, nullptr) << name;
    EXPECT_EQ(listCountGetter(list, 0), 0) << name;
    window = nullptr;
  }
  SaveScreenshot("listbox_closed_by_its_tag");
}

// Headings that come back press the sorted column's heading again, whose handler may close the
// window.
TEST_P(ListboxTest, ClosesFromItsHeaderHandlerWhenItsHeadingsComeBack) {
  const Handler pressed = {"HeaderPressed", [this](RuntimeObject* self, int64_t column) {
                             mLog.Note(self, "HeaderPressed", column);
                             RuntimeCloseWindow(mWindow.Get());
                             return true;
                           }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {pressed});
  const Object keep = Share(list);
  for (const char* text : {"b", "a"}) RuntimeListAddRow(list, Str(text));
  listSortedColumnSetter(list, 0, 1);
  listHasHeadingSetter(list, 0, true);
  SaveScreenshot("listbox_closed_by_its_header_handler");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.HeaderPressed 1"));
  EXPECT_EQ(listCountGetter(list, 0), 0);
}

// An edit that a comparison handler opens stays with the row that it opened on, wherever the
// sort puts it, and what is typed there goes into that row.
TEST_P(ListboxEditTest, AnEditThatAComparisonHandlerOpensKeepsToItsRow) {
  std::string opened;
  const Handler compare = {Pick("RowComparison", "CompareRows"),
                           [&](RuntimeObject* self, int64_t row1, int64_t, int64_t, int64_t*) {
                             if (opened.empty()) {
                               opened = Take(listGetCell(self, row1, 0));
                               listEditCell(self, row1, 1);
                             }
                             return false;
                           }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {compare});
  CheckTheEditKeepsToItsRow(list, opened, "listbox_edit_opened_in_a_sort");
}

// So does an edit that the sort's handler opens before the rows are sorted.
TEST_P(ListboxEditTest, AnEditThatTheSortHandlerOpensKeepsToItsRow) {
  std::string opened;
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"), [&](RuntimeObject* self, int64_t) {
                            opened = Take(listGetCell(self, 0, 0));
                            listEditCell(self, 0, 1);
                            return false;
                          }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}}, {sorted});
  CheckTheEditKeepsToItsRow(list, opened, "listbox_edit_opened_before_a_sort");
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b", "c", "d", "e"));
}

// A folder that closes while a cell is edited below it takes its own children away, wherever the
// handlers of the end of the edit have moved it.
TEST_P(ListboxEditTest, AFolderClosedDuringAnEditTakesItsOwnChildrenWhereverTheEndMovesIt) {
  const Handler action = {"CellAction", [this](RuntimeObject* self, int64_t row, int64_t column) {
                            mLog.Note(self, "CellAction", row, column);
                            RuntimeListInsertRow(self, 0, Str("new"), 0);
                          }};
  RuntimeObject* list = ShowList({{"ColumnCount", 2}, {"Hierarchical", true}}, {action});
  RuntimeListAddRow(list, Str("top"));
  for (const char* folder : {"F", "B"}) {
    RuntimeListAddParent(list, Str(folder));
    const int64_t row = listLastIndexGetter(list, 0);
    listSetExpanded(list, row, true);
    RuntimeListInsertRow(list, row + 1, Str(std::string(folder) + ".child"), 1);
  }
  RuntimeListAddRow(list, Str("edited"));
  listColumnTypeSetter(list, 1, 3);
  EXPECT_THAT(Column(list, 0), ElementsAre("top", "F", "F.child", "B", "B.child", "edited"));
  listEditCell(list, 5, 1);
  editTextSetter(Own(listActiveCellGetter(list, 0)).Get(), 0, Str("typed"));
  listSetExpanded(list, 1, false);
  SaveScreenshot("listbox_folder_closed_during_an_edit");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.CellAction 5 1"));
  EXPECT_THAT(Column(list, 0), ElementsAre("new", "top", "F", "B", "B.child", "edited"));
  EXPECT_THAT(Column(list, 1), ElementsAre("", "", "", "", "", "typed"));
  EXPECT_FALSE(listGetExpanded(list, 2));
  EXPECT_TRUE(listGetExpanded(list, 3));
}

// Rows that grow or shrink take the editor along with its cell.
TEST_P(ListboxEditTest, TheEditorFollowsItsCellWhenTheRowsChangeTheirHeight) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 2, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  const auto expectOverItsRow = [&](const char* change) {
    Settle();
    const Area area = AreaOf(editor);
    const int middle = AreaOf(list).top + RowY(list, 2);
    EXPECT_LE(area.top, middle) << change;
    EXPECT_GT(area.top + area.height, middle) << change;
  };
  expectOverItsRow("none");
  listDefaultRowHeightSetter(list, 0, 40);
  expectOverItsRow("a taller default height");
  SaveScreenshot("listbox_editor_in_taller_rows");
  listDefaultRowHeightSetter(list, 0, -1);
  listTextSizeSetter(list, 0, 24);
  expectOverItsRow("a larger text");
  listTextSizeSetter(list, 0, 0);
  listHierarchicalSetter(list, 0, true);
  expectOverItsRow("folders");
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
}

// Headings that come and go, a taller header and the frame move the rows, and the editor with its
// cell.
TEST_P(ListboxEditTest, TheEditorFollowsItsCellWhenHeadingsOrTheFrameMoveTheRows) {
  RuntimeObject* list = ShowEditableList();
  listEditCell(list, 2, 1);
  WaitForEditor(list);
  const Object editor = Own(listActiveCellGetter(list, 0));
  const auto rowUnderTheEditor = [&] {
    Settle();
    const Area area = AreaOf(editor);
    return listRowFromXY(list, area.left - AreaOf(list).left + area.width / 2,
                         area.top - AreaOf(list).top + area.height / 2);
  };
  EXPECT_EQ(rowUnderTheEditor(), 2);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"headings", [&] { listHasHeadingSetter(list, 0, true); }},
      {"a taller header", [&] { ListSetHeaderHeight(list, 0, 50); }},
      {"no frame", [&] { ListBorderSetter(list, 0, false); }},
      {"no headings", [&] { listHasHeadingSetter(list, 0, false); }},
      {"a frame", [&] { ListBorderSetter(list, 0, true); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_EQ(rowUnderTheEditor(), 2) << name;
    if (name == changes[1].first) SaveScreenshot("listbox_editor_under_a_taller_header");
  }
  EXPECT_THAT(mLog.Take(), testing::IsEmpty());
}

void ListboxEditTest::CheckTheEditKeepsToItsRow(RuntimeObject* list, const std::string& opened,
                                                const char* screenshot) {
  AddRows(list, {{"e", "E"}, {"d", "D"}, {"c", "C"}, {"b", "B"}, {"a", "A"}});
  listColumnTypeSetter(list, 1, 3);
  listHeadingIndexSetter(list, 0, 0);
  ASSERT_FALSE(opened.empty());
  const Object editor = Own(listActiveCellGetter(list, 0));
  ASSERT_TRUE(editor);
  EXPECT_TRUE(ControlVisibleGetter(editor.Get(), 0));
  const int64_t row = listSelectionGetter(list, 0);
  EXPECT_EQ(Take(listGetCell(list, row, 0)), opened);
  std::string upper = opened;
  upper[0] = static_cast<char>(std::toupper(upper[0]));
  EXPECT_EQ(Take(editTextGetter(editor.Get(), 0)), upper);
  WaitForEditor(list);
  TypeText("typed");
  PressKeys("Return");
  RunUntil([&] { return Take(listGetCell(list, row, 1)) != upper; });
  SaveScreenshot(screenshot);
  for (int64_t each = 0; each < listCountGetter(list, 0); ++each) {
    const std::string first = Take(listGetCell(list, each, 0));
    std::string second = first;
    second[0] = static_cast<char>(std::toupper(second[0]));
    EXPECT_EQ(Take(listGetCell(list, each, 1)), first == opened ? "typed" : second) << first;
  }
}

// A press on the triangle of a selected folder whose text may be edited opens the folder, and no
// editor, also while the list is scrolled sideways.
TEST_P(ListboxTest, APressOnTheTriangleOfASelectedEditableFolderOpensItAndNoEditor) {
  g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 1, nullptr);
  RuntimeObject* list =
      ShowList({{"Hierarchical", true}, {"ColumnWidths", "400"}, {"ScrollBarHorizontal", true}},
               {mLog.Of<int64_t, int64_t>(Pick("CellFocusReceived", "CellGotFocus")),
                mLog.Of<int64_t>(Pick("RowExpanded", "ExpandRow"))});
  RuntimeListAddParent(list, Str("folder"));
  RuntimeListAddRow(list, Str("plain"));
  listColumnTypeSetter(list, 0, 3);
  listSelectionSetter(list, 0, 0);
  // The triangle, 4 to 16 points into the column, now begins 4 points left of the rows.
  listScrollPositionXSetter(list, 0, 8);
  Settle();
  mLog.Take();
  Click(At(list, 1 + 3, RowY(list, 0)));
  RunUntil([&] { return !mLog.IsEmpty(); });
  Settle();
  EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.RowExpanded 0", "List.ExpandRow 0")));
  EXPECT_TRUE(listGetExpanded(list, 0));
}

// A press on one of several selected rows leaves them all to the drag that may follow; a release
// without a drag selects the pressed row alone.
TEST_P(ListboxTest, DragsEverySelectedRowAndAClickWithoutADragSelectsOneOfThem) {
  bool isDragging = false;
  const Handler dragRow = {"DragRow", [&](RuntimeObject* self, RuntimeObject*, int64_t row) {
                             mLog.Note(self, "DragRow", row, listSelCountGetter(self, 0));
                             isDragging = true;
                             return false;
                           }};
  const char* change = Pick("SelectionChanged", "Change");
  RuntimeObject* list =
      ShowList({{"EnableDragReorder", true}, {"SelectionType", 1}},
               {dragRow, mLog.Of<int64_t, int64_t>("DragReorderRows"), mLog.Of(change)});
  for (const char* text : {"r0", "r1", "r2", "r3", "r4", "r5"}) RuntimeListAddRow(list, Str(text));
  const auto selectOneAndThree = [&] {
    listSelectionSetter(list, 0, 1);
    listSetSelected(list, 3, true);
    Settle();
    mLog.Take();
  };
  selectOneAndThree();
  Click(CellSpot(list, 3));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre(std::string("List.") + change));
  EXPECT_EQ(listSelCountGetter(list, 0), 1);
  EXPECT_TRUE(listGetSelected(list, 3));

  selectOneAndThree();
  DragRowOneBelowRowFour(list, isDragging);
  RunUntil([&] { return Take(listGetCell(list, 4, 0)) != "r4"; });
  Settle();
  SaveScreenshot("listbox_reorder_of_two_selected_rows");
  EXPECT_THAT(Column(list, 0), ElementsAre("r0", "r2", "r4", "r1", "r3", "r5"));
  EXPECT_THAT(mLog.Take(), ElementsAre("List.DragRow 1 2", "List.DragReorderRows 3 -1",
                                       std::string("List.") + change));
  EXPECT_EQ(listSelCountGetter(list, 0), 2);
  EXPECT_TRUE(listGetSelected(list, 3));
  EXPECT_TRUE(listGetSelected(list, 4));
}

// Shift extends the selection from the row that was clicked, and Control-Shift from the row that
// was clicked last, wherever rows put in or taken out above them have moved those rows since.
TEST_P(ListboxTest, ExtendsTheSelectionFromTheClickedRowThatRowsAboveItMoved) {
  struct Case {
    const char* name;
    std::function<void(RuntimeObject*)> change;
    std::vector<int64_t> selected;
  };
  const std::vector<Case> cases = {
      {"inserted",
       [](RuntimeObject* list) { RuntimeListInsertRow(list, 0, Str("new"), 0); },
       {3, 4, 5}},
      {"removed", [](RuntimeObject* list) { RuntimeRemoveRow(list, 0); }, {1, 2, 3, 4, 5}},
  };
  for (const std::vector<const char*>& keys :
       std::vector<std::vector<const char*>>{{"shift"}, {"ctrl", "shift"}}) {
    for (const Case& each : cases) {
      SCOPED_TRACE(std::string(each.name) + " " + keys.front());
      RuntimeObject* list = ShowList({{"SelectionType", 1}});
      for (int row = 0; row < 9; ++row) RuntimeListAddRow(list, Str("r" + std::to_string(row)));
      // r2, which the change moves to row 3 or row 1.
      Click(CellSpot(list, 2));
      Settle();
      each.change(list);
      for (const char* key : keys) HoldKey(key);
      Click(CellSpot(list, 5));
      for (const char* key : keys) ReleaseKey(key);
      Settle();
      std::vector<int64_t> selected;
      for (int64_t row = 0; row < listCountGetter(list, 0); ++row) {
        if (listGetSelected(list, row)) selected.push_back(row);
      }
      EXPECT_EQ(selected, each.selected);
      SaveScreenshot(std::string("listbox-selection-extended-after-a-row-was-") + each.name);
      RuntimeCloseWindow(mWindow.Get());
      mWindow = {};
    }
  }
}

// A press goes on with the row that was pressed when its CellPressed handler puts rows in or takes
// them out above it, and with none when the handler takes that row out.
TEST_P(ListboxTest, SelectsThePressedRowWhereItsPressHandlerMovedIt) {
  struct Case {
    const char* name;
    std::function<void(RuntimeObject*)> change;
    int64_t selected;
  };
  const std::vector<Case> cases = {
      {"inserted-above", [](RuntimeObject* list) { RuntimeListInsertRow(list, 0, Str("new"), 0); },
       3},
      {"removed-above", [](RuntimeObject* list) { RuntimeRemoveRow(list, 0); }, 1},
      {"removed", [](RuntimeObject* list) { RuntimeRemoveRow(list, 2); }, -1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    bool armed = true;
    const Handler pressed = {Pick("CellPressed", "CellClick"),
                             [&](RuntimeObject* self, int64_t, int64_t, int64_t, int64_t) {
                               if (std::exchange(armed, false)) each.change(self);
                               return false;
                             }};
    RuntimeObject* list = ShowList({}, {pressed});
    for (int row = 0; row < 6; ++row) RuntimeListAddRow(list, Str("r" + std::to_string(row)));
    Click(CellSpot(list, 2));
    Settle();
    EXPECT_EQ(listSelectionGetter(list, 0), each.selected);
    if (each.selected >= 0) {
      EXPECT_EQ(Take(listGetCell(list, each.selected, 0)), "r2");
    }
    SaveScreenshot(std::string("listbox-press-whose-handler-moved-its-row-") + each.name);
    RuntimeCloseWindow(mWindow.Get());
    mWindow = {};
  }
}

// Dragged rows land after the row that the drop followed, wherever the reorder handler's new or
// removed rows have moved that row.
TEST_P(ListboxTest, ReordersAfterTheDropRowWhereTheReorderHandlerMovedIt) {
  struct Case {
    const char* name;
    std::function<void(RuntimeObject*)> change;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"inserted",
       [](RuntimeObject* list) { RuntimeListInsertRow(list, 0, Str("new"), 0); },
       {"new", "r0", "r2", "r3", "r4", "r1", "r5"}},
      {"removed",
       [](RuntimeObject* list) { RuntimeRemoveRow(list, 0); },
       {"r2", "r3", "r4", "r1", "r5"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    bool isDragging = false;
    const Handler dragRow = {"DragRow", [&](RuntimeObject*, RuntimeObject*, int64_t) {
                               isDragging = true;
                               return false;
                             }};
    const Handler reorder = {"DragReorderRows", [&](RuntimeObject* self, int64_t, int64_t) {
                               each.change(self);
                               return false;
                             }};
    RuntimeObject* list = ShowList({{"EnableDragReorder", true}}, {dragRow, reorder});
    for (const char* text : {"r0", "r1", "r2", "r3", "r4", "r5"}) {
      RuntimeListAddRow(list, Str(text));
    }
    const int64_t count = listCountGetter(list, 0);
    DragRowOneBelowRowFour(list, isDragging);
    RunUntil([&] { return listCountGetter(list, 0) != count; });
    Settle();
    EXPECT_EQ(Column(list, 0), each.rows);
    EXPECT_EQ(Take(listTextGetter(list, 0)), "r1");
    SaveScreenshot(std::string("listbox-reorder-whose-handler-moved-the-drop-row-") + each.name);
    RuntimeCloseWindow(mWindow.Get());
    mWindow = {};
  }
}

// The rows that the sort handler selects are the ones that stay selected through the sort.
TEST_P(ListboxTest, KeepsTheSelectionThatTheSortHandlerMadeThroughTheSort) {
  const Handler sorted = {Pick("ColumnSorted", "SortColumn"), [](RuntimeObject* self, int64_t) {
                            listSelectionSetter(self, 0, 0);
                            return false;
                          }};
  RuntimeObject* list = ShowList({}, {sorted});
  for (const char* text : {"c", "a", "b"}) RuntimeListAddRow(list, Str(text));
  listSelectionSetter(list, 0, 1);
  listHeadingIndexSetter(list, 0, 0);
  EXPECT_THAT(Column(list, 0), ElementsAre("a", "b", "c"));
  EXPECT_EQ(listSelectionGetter(list, 0), 2);
  EXPECT_EQ(listSelCountGetter(list, 0), 1);
}

// Without a scroll bar the page keys scroll no further than the End key does, as the bar would.
TEST_P(ListboxTest, PagesDownNoFurtherThanTheLastRowsWithoutAScrollBar) {
  RuntimeObject* list = ShowList({{"ScrollBarVertical", false}});
  for (int row = 0; row < 30; ++row) RuntimeListAddRow(list, Str(std::to_string(row)));
  const int64_t shown = (kListHeight - 3) / ListGetRowHeight(list, 0);
  ASSERT_LT(shown, 15);
  Click(CellSpot(list, 0));
  for (int page = 0; page < 4; ++page) PressKeys("Page_Down");
  RunUntil([&] { return listSelectionGetter(list, 0) == 29; });
  Settle();
  SaveScreenshot("listbox-paged-down-to-the-end-without-a-scroll-bar");
  EXPECT_EQ(listScrollPositionGetter(list, 0), 30 - shown);
  PressKeys("Page_Up Page_Up");
  RunUntil([&] {
    return listSelectionGetter(list, 0) != 29 && listSelectionGetter(list, 0) != 30 - shown;
  });
  EXPECT_EQ(listSelectionGetter(list, 0), 30 - 2 * shown + 1);
  EXPECT_EQ(listScrollPositionGetter(list, 0), 30 - 2 * shown + 1);
}

// A list without a vertical scroll bar holds its top row where a bar would hold it, so that the
// rows that remain after a removal stay in sight.
TEST_P(ListboxTest, KeepsItsRowsInSightWithoutAScrollBarWhenTheRowsAtTheTopGo) {
  RuntimeObject* list = ShowList({{"ScrollBarVertical", false}});
  for (int row = 0; row < 30; ++row) RuntimeListAddRow(list, Str(std::to_string(row)));
  const int64_t height = ListGetRowHeight(list, 0);
  const int64_t shown = (kListHeight - 3) / height;
  ASSERT_LT(shown, 20);
  listScrollPositionSetter(list, 0, 1000);
  EXPECT_EQ(listScrollPositionGetter(list, 0), 30 - shown);
  // The top row that is still a row stays, as a bar keeps it.
  RuntimeRemoveRow(list, 29);
  EXPECT_EQ(listScrollPositionGetter(list, 0), 30 - shown);
  while (listCountGetter(list, 0) > 10) RuntimeRemoveRow(list, 10);
  Settle();
  SaveScreenshot("listbox-rows-in-sight-without-a-scroll-bar");
  EXPECT_EQ(listScrollPositionGetter(list, 0), 0);
  Click(At(list, 20, static_cast<int>(1 + height / 2)));
  RunUntil([&] { return listSelectionGetter(list, 0) == 0; });
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
}

// Rows taller than the list show one at a time, in part: the keys and the scroll bar page through
// them one by one, and the last one is as far as they go.
TEST_P(ListboxTest, PagesRowByRowThroughRowsTallerThanTheList) {
  RuntimeObject* list = ShowList({{"DefaultRowHeight", kListHeight + 50}});
  for (int row = 0; row < 10; ++row) RuntimeListAddRow(list, Str(std::to_string(row)));
  Click(At(list, 20, 20));
  RunUntil([&] { return listSelectionGetter(list, 0) == 0; });
  const auto press = [&](const char* key, int64_t selected) {
    PressKeys(key);
    RunUntil([&] { return listSelectionGetter(list, 0) == selected; });
    EXPECT_EQ(listSelectionGetter(list, 0), selected) << key;
    EXPECT_EQ(listScrollPositionGetter(list, 0), selected) << key;
  };
  press("Page_Down", 1);
  press("Page_Down", 2);
  press("Page_Up", 1);
  press("End", 9);
  SaveScreenshot("listbox-paged-through-tall-rows");
  press("Page_Up", 8);
  press("Down", 9);
  listScrollPositionSetter(list, 0, 1000);
  EXPECT_EQ(listScrollPositionGetter(list, 0), 9);
}

}  // namespace
}  // namespace test
