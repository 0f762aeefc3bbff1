#include <memory>
#include <string>
#include <vector>

#include "tests/support/pixels.h"
#include "tests/ui/pane/probe_internal_test.h"
#include "ui/gtk/theme_colors.h"
#include "ui/listbox/cell_listbox.h"

namespace vell {
namespace {

using namespace test;

constexpr int kColumnWidth = 100;

// A list box of cells on a window of plain panes, with rows kept as the run time keeps them but
// without a language control: what the list paints of itself, without the application.
class CellList final : public CellListbox, NuListboxDelegate, NuListboxProvider {
 public:
  CellList(SubPane* parent, const Rect& bounds) : CellListbox(this, this, parent, 0, 1, bounds) {
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_has_window(fixed, TRUE);
    InstallWidget(fixed);
    ConnectDrawSignal(fixed, *this);
  }

  void AddRow(const std::vector<std::string>& texts, int16_t depth = 0, int16_t folder = -1) {
    auto row = std::make_unique<RowEntry>(std::make_unique<CellEntry>(0), depth, folder);
    for (size_t column = 0; column < texts.size(); ++column) {
      CellEntry* cell =
          column == 0 ? row->firstCell.get() : &row->AppendCell(static_cast<uint8_t>(column));
      cell->text = texts[column];
    }
    mRows.push_back(std::move(row));
    RowsInserted(RowCount(), 1, true);
  }

  void SetHierarchical(bool hierarchical) {
    mHierarchical = hierarchical;
    InvalidateRowArea();
  }

  uint8_t columnTypes[kMaxListColumns] = {};
  bool showsDropIndicator = false;

  // A drag over the rows, as the drag code leaves it for painting.
  void ShowDrag(DropPosition position, int32_t row, bool reordering) {
    mDragState.dragOver = true;
    mDragState.dropAccepted = true;
    mDragState.dropPosition = position;
    mDragState.dropRow = row;
    mDragState.reordering = reordering;
    InvalidateRowArea();
  }

  void InvalidateCell(int64_t, int64_t) override { InvalidateRowArea(); }
  void InvalidateRow(int64_t) override { InvalidateRowArea(); }
  void InvalidateColumn(int64_t) override { InvalidateRowArea(); }
  void InvalidateRowsFrom(int64_t) override { InvalidateRowArea(); }
  void ColumnResized(int64_t, bool) override { InvalidateRowArea(); }
  void RouteMouseDown(const MouseEventInfo&) override {}
  bool RowClicked(int64_t, const RowClick&) override { return false; }

 protected:
  RowEntry* RowEntryAt(int64_t row) override {
    return row >= 0 && row < static_cast<int64_t>(mRows.size()) ? mRows[row].get() : nullptr;
  }
  bool IsDataBound() const override { return false; }
  uint8_t ColumnType(int64_t column) const override { return columnTypes[column]; }
  bool ShowsDropIndicator() const override { return showsDropIndicator; }
  bool IsValidReorderTarget() override { return true; }
  void RecalculateColumns() override {}

 private:
  std::vector<std::unique_ptr<RowEntry>> mRows;
};

class CellPaint : public ProbeWindowTest {
 protected:
  CellList* NewList(int columns) {
    Window* window = NewWindow();
    auto* list = new CellList(window, MakeRect(20, 20, 20 + kColumnWidth * columns + 40, 220));
    list->SetColumnCount(columns);
    for (int64_t column = 0; column < columns; ++column) {
      EXPECT_TRUE(list->SetWidthExpression(column, string("100", kEncodingASCII)));
    }
    list->ComputeColumnWidths();
    mWindow = window;
    return list;
  }

  // The list as the screen shows it, once it has been drawn.
  PixelGrid Show(CellList* list, const char* name) {
    list->Invalidate(true);
    WaitUntilActive(Frame(mWindow));
    Settle();
    SaveScreenshot(name);
    const Area area = AreaOf(list->GetWidget());
    return ScreenPixels(area);
  }

  // Where a cell is in the list's pixels.
  static PixelBox CellArea(CellList* list, int64_t row, int64_t column) {
    const Rect cell = list->GetCellRect(row, column);
    const Rect bounds = list->GetBounds();
    return {static_cast<int>(cell.left - bounds.left), static_cast<int>(cell.top - bounds.top),
            static_cast<int>(cell.Width()), static_cast<int>(cell.Height())};
  }

  // The same less its edges, where the frame and lines may be.
  static PixelBox CellBox(CellList* list, int64_t row, int64_t column) {
    const PixelBox area = CellArea(list, row, column);
    return {area.x + 2, area.y + 1, area.width - 4, area.height - 2};
  }

  static int RowTop(CellList* list, int64_t row) { return CellArea(list, row, 0).y; }
  static int ColumnLeft(CellList* list, int64_t column) { return CellArea(list, 0, column).x; }

  static uint32_t Theme(ThemeColor color) { return GetThemeColor(color).ToColor() & 0xFFFFFF; }

  Window* mWindow = nullptr;
};

TEST_F(CellPaint, RowsShowTheFirstLineOfTheirTextAndTheSelectionInItsColours) {
  CellList* list = NewList(2);
  list->AddRow({"Plain", "Wide text"});
  list->AddRow({"Chosen", "Wide text\rsecond line"});
  list->AddRow({"", "Wide text\nsecond line"});
  list->SelectOnly(1, false);
  const PixelGrid pixels = Show(list, "cells_text");
  const auto rowPart = [&](int64_t row, int column) {
    return pixels.Part(CellBox(list, row, column));
  };

  const uint32_t background = Theme(ThemeColor::kInactiveSelection);
  const uint32_t selection = Theme(ThemeColor::kSelection);
  EXPECT_TRUE(SameColor(rowPart(0, 0).At(kColumnWidth - 4, 1), background));
  EXPECT_TRUE(SameColor(rowPart(1, 0).At(kColumnWidth - 4, 1), selection));
  EXPECT_TRUE(SameColor(pixels.Part(CellBox(list, 5, 0)).At(10, 2), background));

  // Black text on the plain row, white text on the selected one, starting 4 points in.
  const PixelBox plain = rowPart(0, 0).InkBox(background);
  EXPECT_NE(plain, PixelBox{});
  EXPECT_GE(plain.x, 2);
  EXPECT_NE(rowPart(0, 0).BoxOf(kBlack), PixelBox{});
  EXPECT_NE(rowPart(1, 0).BoxOf(kWhite), PixelBox{});

  // Only the first line shows, whatever ends it.
  const PixelBox oneLine = rowPart(0, 1).InkBox(background);
  EXPECT_EQ(rowPart(2, 1).InkBox(background), oneLine);
  EXPECT_EQ(rowPart(1, 1).InkBox(selection).width, oneLine.width);
  EXPECT_EQ(rowPart(2, 0).InkBox(background), PixelBox{});
}

TEST_F(CellPaint, TextTooWideForItsCellIsCutWithAnEllipsis) {
  CellList* list = NewList(2);
  list->SetColumnAlignment(1, 3);
  list->AddRow({"An extraordinarily long text for this column", "x"});
  list->AddRow({"An extraordinarily long", "Right-aligned but far too wide"});
  const PixelGrid pixels = Show(list, "cells_condensed");
  const uint32_t background = Theme(ThemeColor::kInactiveSelection);
  const PixelBox cut = pixels.Part(CellBox(list, 0, 0)).InkBox(background);
  const PixelBox shorter = pixels.Part(CellBox(list, 1, 0)).InkBox(background);
  EXPECT_GT(cut.width, kColumnWidth / 2);
  EXPECT_LE(cut.x + cut.width, kColumnWidth - 4);
  EXPECT_EQ(cut.x, shorter.x);

  // Right-aligned text stands at the right, unless it is too wide: then it starts 4 points left of
  // where left-aligned text would.
  const PixelBox right = pixels.Part(CellBox(list, 0, 1)).InkBox(background);
  const PixelBox tooWide = pixels.Part(CellBox(list, 1, 1)).InkBox(background);
  EXPECT_GT(right.x, kColumnWidth - 20);
  EXPECT_EQ(tooWide.x, 0);
  EXPECT_GE(shorter.x, 2);
}

TEST_F(CellPaint, DecimalAlignmentLinesTheSeparatorsUp) {
  CellList* list = NewList(1);
  // As an application does, it moves the separators left to leave room for the fractions.
  list->SetColumnAlignment(0, 4, -30);
  list->AddRow({"1.5"});
  list->AddRow({"2222.5"});
  list->AddRow({"7"});
  const PixelGrid pixels = Show(list, "cells_decimal");
  const uint32_t background = Theme(ThemeColor::kInactiveSelection);
  const auto ink = [&](int64_t row) {
    return pixels.Part(CellBox(list, row, 0)).InkBox(background);
  };
  // The same fraction after the separator ends at the same place.
  EXPECT_EQ(ink(0).x + ink(0).width, ink(1).x + ink(1).width);
  EXPECT_LT(ink(1).x, ink(0).x);
  // A number without a separator stands at the right, left of where the separators are.
  EXPECT_LT(ink(2).x + ink(2).width, ink(0).x + ink(0).width);
  EXPECT_GT(ink(2).x, kColumnWidth / 2);
}

TEST_F(CellPaint, ClassicGridLinesAndBordersShareTheLineBetweenCells) {
  CellList* list = NewList(2);
  for (int i = 0; i < 3; ++i) list->AddRow({"a", "b"});
  list->SetGridLines(kBorderThin, kBorderNone);
  list->SetCellBorder(CellSide::kBottom, 1, 1, kBorderThick);
  list->SetCellBorder(CellSide::kTop, 2, 1, kBorderThin);
  const PixelGrid pixels = Show(list, "cells_grid_lines");
  const auto isBlack = [&](int x, int y) { return SameColor(pixels.At(x, y), kBlack); };
  const int height = static_cast<int>(list->RowHeight());
  const int second = ColumnLeft(list, 1);

  // A thin line on the last pixel row of every row, rows past the end too, and none above the
  // first.
  for (int64_t row : {0, 1, 3, 5}) {
    SCOPED_TRACE(row);
    const int bottom = RowTop(list, row) + height - 1;
    EXPECT_TRUE(isBlack(50, bottom));
    EXPECT_FALSE(isBlack(50, bottom - 1));
  }
  EXPECT_FALSE(isBlack(50, RowTop(list, 0)));

  // Between rows 1 and 2 of the second column: the thick line wins, and both cells draw it on the
  // same two pixel rows.
  const int shared = RowTop(list, 2) - 1;
  EXPECT_TRUE(isBlack(second + 50, shared));
  EXPECT_TRUE(isBlack(second + 50, shared + 1));
  EXPECT_FALSE(isBlack(second + 50, shared + 2));
  EXPECT_FALSE(isBlack(50, shared + 1));
}

TEST_F(CellPaint, CheckBoxesAndDisclosureTrianglesShowTheirStates) {
  CellList* list = NewList(2);
  list->SetHierarchical(true);
  list->columnTypes[1] = kCellTypeCheckBox;
  list->AddRow({"Folder", ""}, 0, 0);
  list->AddRow({"Open", ""}, 0, 1);
  list->AddRow({"Child", ""}, 1, -1);
  list->SetCellCheckState(1, 1, 1);
  list->SetCellCheckState(2, 1, 2);
  const PixelGrid pixels = Show(list, "cells_checks_triangles");
  const uint32_t background = Theme(ThemeColor::kInactiveSelection);
  const auto part = [&](int64_t row, int x, int width) {
    PixelBox box = CellBox(list, row, 0);
    box.x = ColumnLeft(list, 0) + 1 + x;
    box.width = width;
    return pixels.Part(box);
  };

  // A triangle in the first 20 points of a folder row, turned for the open one; none in a plain
  // row, whose text starts one level further in.
  const PixelGrid closed = part(0, 0, 20);
  const PixelGrid open = part(1, 0, 20);
  EXPECT_NE(closed.InkBox(background), PixelBox{});
  EXPECT_NE(open.InkBox(background), PixelBox{});
  EXPECT_FALSE(SamePixels(closed, open));
  EXPECT_EQ(part(2, 0, 30).InkBox(background), PixelBox{});
  EXPECT_GE(part(2, 0, kColumnWidth - 2).InkBox(background).x, 30);

  // Unchecked, checked and indeterminate boxes all differ.
  const PixelGrid unchecked = part(0, kColumnWidth, 24);
  const PixelGrid checked = part(1, kColumnWidth, 24);
  const PixelGrid mixed = part(2, kColumnWidth, 24);
  EXPECT_NE(unchecked.InkBox(background), PixelBox{});
  EXPECT_FALSE(SamePixels(unchecked, checked, 8));
  EXPECT_FALSE(SamePixels(checked, mixed, 8));
  EXPECT_FALSE(SamePixels(unchecked, mixed, 8));

  // A disabled list draws its boxes, and its text, as insensitive.
  list->SetEnabled(false, true);
  const PixelGrid disabled = Show(list, "cells_checks_disabled");
  EXPECT_FALSE(SamePixels(disabled.Part(CellBox(list, 1, 1)), pixels.Part(CellBox(list, 1, 1)), 8));
  EXPECT_FALSE(SamePixels(disabled.Part(CellBox(list, 2, 0)), pixels.Part(CellBox(list, 2, 0)), 8));
}

TEST_F(CellPaint, DragsShowWhereTheDropWouldLand) {
  CellList* list = NewList(2);
  for (int i = 0; i < 4; ++i) list->AddRow({"", ""});
  const uint32_t background = Theme(ThemeColor::kInactiveSelection);
  const uint32_t selection = Theme(ThemeColor::kSelection);

  // Reordering draws a line in the text colour along the lower edge of the drop row, with a
  // bracket at each end.
  list->ShowDrag(DropPosition::kAfterRow, 1, true);
  PixelGrid pixels = Show(list, "cells_drop_line");
  const int edge = RowTop(list, 2);
  const int left = ColumnLeft(list, 0) + 4;
  const uint32_t text = Theme(ThemeColor::kText);
  EXPECT_TRUE(SameColor(pixels.At(left + 40, edge), text));
  EXPECT_TRUE(SameColor(pixels.At(left + 40, edge - 2), background));
  EXPECT_TRUE(SameColor(pixels.At(left, edge - 1), text));
  EXPECT_TRUE(SameColor(pixels.At(left, edge + 1), text));

  // A drop onto a row shows it as selected, if the list shows drop indicators at all.
  list->ShowDrag(DropPosition::kOnRow, 2, false);
  pixels = Show(list, "cells_drop_on_row");
  EXPECT_TRUE(SameColor(pixels.Part(CellBox(list, 2, 1)).At(40, 5), background));
  list->showsDropIndicator = true;
  list->InvalidateRowArea();
  pixels = Show(list, "cells_drop_on_row_shown");
  EXPECT_TRUE(SameColor(pixels.Part(CellBox(list, 2, 1)).At(40, 5), selection));
  EXPECT_TRUE(SameColor(pixels.Part(CellBox(list, 1, 1)).At(40, 5), background));
}

}  // namespace
}  // namespace vell
