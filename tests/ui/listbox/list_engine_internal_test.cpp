/*
 * Checks the column layout and the row selection of NuListbox through a subclass whose drawing
 * hooks do nothing and whose resize and selection callbacks append to a list of notes. Expressions
 * go in after the column count, one recompute follows, and the tests then read back widths, limits
 * and the total of the shares. Rows exist only as counts told to the engine, so the selection
 * tests compare ranges of row numbers and the notes. The fixture holds one list at a time, which
 * has to be ended with Close.
 */
#include <string>
#include <vector>

#include "tests/support/runtime.h"
#include "ui/listbox/nu_listbox.h"

namespace vell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The engine with rows of nothing: it notes what its delegate hears.
class BareList final : public NuListbox, NuListboxDelegate, NuListboxProvider {
 public:
  // Both pointers lead to bases that are constructed after NuListbox, so its constructor must not
  // call through them.
  BareList(int64_t selectionType, Points width)
      : NuListbox(this, this, nullptr, 0, selectionType, MakeRect(0, 0, 0, 200)) {
    // Without the border the columns share the full width, which keeps the expected numbers whole:
    // 400 points are 400 to lay out.
    SetBorder(false);
    SetBounds(Rect::FromSize(0, 0, width, 200));
  }

  void UpdateHScrollbar() override {}
  void InvalidateCell(int64_t, int64_t) override {}
  void InvalidateRow(int64_t) override {}
  void InvalidateColumn(int64_t) override {}
  void InvalidateRowsFrom(int64_t) override {}
  void ColumnResized(int64_t column, bool) override {
    notes.push_back("resized " + std::to_string(column));
  }
  Points RowHeight() override { return 20; }

  void RouteMouseDown(const MouseEventInfo&) override {}
  bool RowClicked(int64_t, const RowClick&) override { return false; }
  void SelectionChanging(NuListbox&) override { notes.push_back("changing"); }
  void SelectionChanged(NuListbox&) override { notes.push_back("changed"); }

  std::vector<std::string> Widths() {
    std::vector<std::string> widths;
    for (int64_t i = 0; i < ColumnCount(); ++i) {
      // The cast drops any fraction, so 150.5 would read as "150" here.
      widths.push_back(std::to_string(static_cast<int>(GetColumnWidthActual(i))));
    }
    return widths;
  }

  std::vector<std::string> notes;
};

class ListEngine : public testing::Test {
 protected:
  BareList& NewList(int64_t selectionType = 1, Points width = 400) {
    // Replaces the pointer without closing the list before it. TearDown closes just the latest
    // one, so a test that makes several closes each itself.
    mList = new BareList(selectionType, width);
    return *mList;
  }
  void TearDown() override {
    if (mList) mList->Close();
  }

  static string Text(const char* text) { return string(text, kEncodingUTF8); }

  BareList* mList = nullptr;
};

void SetExpressions(BareList& list, const std::vector<const char*>& expressions) {
  list.SetColumnCount(static_cast<int64_t>(expressions.size()));
  for (size_t i = 0; i < expressions.size(); ++i) {
    EXPECT_TRUE(
        list.SetWidthExpression(static_cast<int64_t>(i), string(expressions[i], kEncodingUTF8)));
  }
  // A share depends on what the other columns take, so the widths are settled once all expressions
  // are in.
  list.ComputeColumnWidths();
}

TEST_F(ListEngine, LaysColumnsOutFromTheirExpressions) {
  struct Case {
    Points width;
    std::vector<const char*> expressions;
    std::vector<std::string> widths;
    double starTotal;
  };
  // First case: 400 less 100 leaves 300 for three shares, so 100 and 200. Second: 100 over three
  // gives 33 twice, and the last column takes the remaining 34. In the fourth, 1e12 is held to the
  // largest signed 32-bit number, 12.9 loses its fraction, and the empty expression counts as one
  // share, which gets 0 because nothing is left.
  const Case cases[] = {
      {400, {"100", "*", "2*"}, {"100", "100", "200"}, 3},
      {100, {"*", "*", "*"}, {"33", "33", "34"}, 3},
      {301, {"50%"}, {"150"}, 0},
      {400, {"25%", "1e12", "12.9", "0*", ""}, {"100", "2147483647", "12", "0", "0"}, 1},
      // Val reads these as NaN or as an infinity, which count as 0.
      {400, {"NaN9", "nan%", "NAN*", "Inf*", "1e999", "*"}, {"0", "0", "0", "0", "0", "400"}, 1},
  };
  for (const Case& c : cases) {
    BareList& list = NewList(1, c.width);
    SetExpressions(list, c.expressions);
    EXPECT_EQ(list.Widths(), c.widths);
    EXPECT_EQ(list.StarTotal(), c.starTotal);
    mList->Close();
    // Cleared so that TearDown does not close the same list again.
    mList = nullptr;
  }
}

TEST_F(ListEngine, TakesAWidthThatIsNoFiniteNumberAsNone) {
  BareList& list = NewList();
  SetExpressions(list, {"100", "50"});
  // Out of share mode the width is set at once, not recomputed.
  EXPECT_TRUE(list.SetWidthExpression(0, Text("NaN9")));
  EXPECT_EQ(list.GetColumnWidthActual(0), 0);
  EXPECT_EQ(list.StarTotal(), 0);
  // A share of Val's infinity, taken off again when the column gets another width.
  EXPECT_TRUE(list.SetWidthExpression(1, Text("infinity*")));
  EXPECT_TRUE(list.SetWidthExpression(1, Text("2*")));
  // Had the infinity gone into the total, taking it off again would leave NaN instead of 2.
  EXPECT_EQ(list.StarTotal(), 2);
}

TEST_F(ListEngine, RefusesExpressionsThatItCannotReadAndKeepsTheColumn) {
  BareList& list = NewList();
  SetExpressions(list, {"100", "*"});
  EXPECT_FALSE(list.SetWidthExpression(0, Text("12px")));
  EXPECT_RAISED("UnsupportedFormatException", "Unrecognized expression '12px'");
  // An empty text is refused with the asterisk's message, since it stands for a share.
  EXPECT_FALSE(list.SetMinWidthExpression(0, Text("")));
  EXPECT_RAISED("UnsupportedFormatException",
                "MinWidthExpression doesn't support the Asterisk ('*') format.");
  EXPECT_FALSE(list.SetMaxWidthExpression(0, Text("*")));
  EXPECT_RAISED("UnsupportedFormatException",
                "MaxWidthExpression doesn't support the Asterisk ('*') format.");
  EXPECT_EQ(list.GetWidthExpression(0).ToStdString(), "100");
  EXPECT_EQ(list.StarTotal(), 1);

  EXPECT_TRUE(list.SetMaxWidthExpression(0, Text("-1")));
  EXPECT_EQ(list.GetColumnMaxWidthActual(0), -1);
  EXPECT_TRUE(list.SetMinWidthExpression(1, Text("10%")));
  // 10% of the list's 400 points.
  EXPECT_EQ(list.GetColumnMinWidthActual(1), 40);
}

TEST_F(ListEngine, WritesExpressionsBackFromWidthsSetDirectly) {
  BareList& list = NewList();
  SetExpressions(list, {"100", "50%"});
  // Each column keeps its kind of expression: 120.7 is written as "120", and 100 of 400 points as
  // "25%". Only the call that passes true is noted as a resize.
  list.SetColumnWidthActual(0, 120.7, true);
  list.SetColumnWidthActual(1, 100, false);
  EXPECT_EQ(list.GetWidthExpression(0).ToStdString(), "120");
  EXPECT_EQ(list.GetWidthExpression(1).ToStdString(), "25%");
  EXPECT_THAT(list.notes, ElementsAre("resized 0"));

  // In share mode the right neighbour gives the room, the shares become ratios, and the last
  // column stays as it is.
  SetExpressions(list, {"*", "*", "100"});
  EXPECT_EQ(list.Widths(), (std::vector<std::string>{"150", "150", "100"}));
  // Column 0 gives up 50 points and column 1 grows from 150 to 200, so their sum stays 300 and the
  // shares read 1 to 2.
  list.SetColumnWidthActual(0, 100, false);
  EXPECT_EQ(list.Widths(), (std::vector<std::string>{"100", "200", "100"}));
  EXPECT_EQ(list.GetWidthExpression(0).ToStdString(), "1*");
  EXPECT_EQ(list.GetWidthExpression(1).ToStdString(), "2*");
  list.SetColumnWidthActual(2, 50, false);
  EXPECT_EQ(list.Widths(), (std::vector<std::string>{"100", "200", "100"}));
}

TEST_F(ListEngine, HoldsADraggedEdgeWithinTheLimits) {
  BareList& list = NewList();
  SetExpressions(list, {"100", "100"});
  ASSERT_TRUE(list.SetMinWidthExpression(0, Text("50")));
  ASSERT_TRUE(list.SetMaxWidthExpression(0, Text("150")));
  struct Case {
    Points wanted;
    WidthLimit limit;
    Points width;
  };
  for (const Case& c : {Case{20, WidthLimit::kAtMinimum, 50}, Case{120, WidthLimit::kFree, 120},
                        Case{300, WidthLimit::kAtMaximum, 150}}) {
    // The call reports the limit that it met and also rewrites the width passed in, so each case
    // works on its own copy: 20 comes back as 50, and 300 as 150.
    Points width = c.wanted;
    EXPECT_EQ(list.ConstrainColumnWidth(0, width, 0), c.limit);
    EXPECT_EQ(width, c.width);
  }
}

TEST_F(ListEngine, SplitsAndJoinsHeadings) {
  BareList& list = NewList();
  list.SetColumnCount(3);
  list.SetHeading(-1, Text("A\tB\rC\tD"));
  // The text ends at the carriage return, so C and D are lost, and the third column falls back to
  // its index as heading.
  EXPECT_EQ(list.GetHeading(-1).ToStdString(), "A\tB\t2");
  EXPECT_EQ(list.GetHeading(300).ToStdString(), "");
}

TEST_F(ListEngine, KeepsTheSelectionAsRangesThatFollowInsertsAndRemovals) {
  const auto ranges = [](const BareList& list) {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (const SelectionRange& range : list.SelectionRanges()) {
      result.emplace_back(range.first, range.count);
    }
    return result;
  };
  using Ranges = std::vector<std::pair<int32_t, int32_t>>;
  BareList& list = NewList();
  list.RowsInserted(0, 10, false);
  for (const int64_t row : {3, 5, 4}) list.SelectRow(row, true);
  // Row 4 joins the range that begins at 5, but not the one that ends at 3. Ranges may touch and
  // need not be in row order, so the first selected row is not simply the start of the first
  // range.
  EXPECT_EQ(ranges(list), (Ranges{{4, 2}, {3, 1}}));
  EXPECT_EQ(list.SelectedRowCount(), 3);
  EXPECT_EQ(list.FirstSelectedRow(), 3);

  list.ClearSelection();
  for (int64_t row = 2; row < 7; ++row) list.SelectRow(row, true);
  list.SelectRow(4, false);
  EXPECT_EQ(ranges(list), (Ranges{{2, 2}, {5, 2}}));

  list.ClearSelection();
  for (int64_t row = 2; row < 8; ++row) list.SelectRow(row, true);
  list.notes.clear();
  list.RowsRemoved(4, 2);
  // Rows 6 and 7 move up to 4 and 5 and stay a range of their own beside 2 and 3.
  EXPECT_EQ(ranges(list), (Ranges{{2, 2}, {4, 2}}));
  EXPECT_EQ(list.RowCount(), 8);
  EXPECT_THAT(list.notes, ElementsAre("changing", "changed"));

  list.ClearSelection();
  for (int64_t row = 2; row < 7; ++row) list.SelectRow(row, true);
  list.RowsInserted(4, 2, false);
  // The new rows 4 and 5 are not selected, so they split the range: 2 and 3 stay, and 4 to 6
  // become 6 to 8.
  EXPECT_EQ(ranges(list), (Ranges{{2, 2}, {6, 3}}));
  list.RowsInserted(1, 1, false);
  EXPECT_EQ(ranges(list), (Ranges{{3, 2}, {7, 3}}));

  list.notes.clear();
  // The row count is one past the last row; selecting it clears the selection and still tells of
  // the change.
  list.SelectOnly(list.RowCount(), true);
  EXPECT_THAT(ranges(list), IsEmpty());
  EXPECT_EQ(list.FirstSelectedRow(), -1);
  EXPECT_THAT(list.notes, ElementsAre("changing", "changed"));
}

TEST_F(ListEngine, SelectsOneRowAtATimeInSingleSelection) {
  BareList& list = NewList(0);
  list.RowsInserted(0, 5, false);
  list.SelectRow(1, true);
  list.SelectRow(3, true);
  EXPECT_EQ(list.SelectedRowCount(), 1);
  EXPECT_EQ(list.FirstSelectedRow(), 3);
  list.SelectAll();
  // Selecting all leaves a single-selection list with its one row.
  EXPECT_EQ(list.SelectedRowCount(), 1);
}

}  // namespace
}  // namespace vell
