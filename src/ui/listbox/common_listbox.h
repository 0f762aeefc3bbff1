#pragma once

#include <array>
#include <cstdint>

#include "core/string/string.h"
#include "graphics/drawing/graphics.h"
#include "ui/listbox/list_metrics.h"
#include "ui/listbox/width_expression.h"
#include "ui/pane/sub_pane.h"

namespace vell {

class ListBoxHeader;

// Whoever may paint a header cell in place of the header. True means that it painted the part, and
// the header leaves it alone. `column` is the column count for the rest of the header after the
// last column, which has a background but no content.
class HeaderPaintDelegate {
 public:
  virtual ~HeaderPaintDelegate() = default;
  // Before the header paints its headings.
  virtual void BeginHeaderPaint() {}
  virtual bool PaintHeaderBackground(Graphics& graphics, const Rect& cell, int32_t column) = 0;
  virtual bool PaintHeaderContent(Graphics& graphics, const Rect& cell, int32_t column) = 0;
};

// One column of a list box. Widths are in points, edges in the window's coordinates.
struct ColumnInfo {
  // The actual value was set directly: the expression is written anew from it when next read.
  bool widthStale = false;
  bool minWidthStale = false;
  bool maxWidthStale = false;
  bool userResizable = false;
  string widthExpression;  // Nil reads as the empty text, one share
  string minWidthExpression;
  string maxWidthExpression;
  Points widthActual = 0;
  Points minWidthActual = 0;
  Points maxWidthActual = -1;  // -1: no maximum
  Points left = 0;             // already moved by the horizontal scroll
  Points right = 0;
  int32_t alignment = 0;  // 0 and 1 left, 2 centre, 3 right, 4 decimal
  Points alignmentOffset = 0;
  int32_t headerType = 0;  // 0: the heading can be pressed
};

// How a width that the user drags is held within a column's limits.
enum class WidthLimit : int32_t { kFree = 0, kAtMinimum = 1, kAtMaximum = 2 };

// The base of the list box pane: its columns, their headings, widths and sort directions, the
// border and the header. It lays the columns out from their width expressions, writes expressions
// back from widths that were set directly, and holds a dragged column edge within its limits. It
// draws nothing: the rows, the scroll bars and the painting come from the classes above it.
//
// Column indexes run from 0 to kMaxListColumns - 1. Functions that say so accept -1 for every
// column; the others rely on their callers, whose entry points check against the column count.
class CommonListbox : public SubPane, public HeaderPaintDelegate {
 public:
  ~CommonListbox() override;

  // Hides the header, then closes the pane.
  void Close() override;
  void SetBounds(const Rect& bounds, BoundsOptions options = {}) override;
  // The pointer that leaves the list straight from the header leaves the header too.
  void MouseExit() override;

  // Hooks for the classes above. The row area lies inside the border, below the header and beside
  // the scroll bars.
  virtual void LayoutChanged() {}
  virtual void SetColumnCount(int64_t count) { mColumnCount = count; }
  virtual Rect GetListRect() = 0;
  virtual void UpdateHScrollbar() = 0;
  virtual bool IsVScrollbarShown() const = 0;
  virtual Points ScrollbarWidth() const = 0;
  // Redraw requests; -1 stands for every row or column.
  virtual void InvalidateCell(int64_t row, int64_t column) = 0;
  virtual void InvalidateRow(int64_t row) = 0;
  virtual void InvalidateColumn(int64_t column) = 0;
  // The rows from this one down changed, as when a folder opens or closes.
  virtual void InvalidateRowsFrom(int64_t row) = 0;
  // `byUser` when the user dragged the column's edge in the header.
  virtual void ColumnResized(int64_t column, bool byUser) = 0;
  virtual void SortByColumn(int64_t /*column*/) {}
  // The user released the mouse over a heading that can be pressed, or PressHeader was called.
  virtual void HeaderPressed(int64_t /*column*/) {}
  // Creates, places and shows the header, or hides it when there are no columns.
  virtual void UpdateHeader();
  virtual void ComputeColumnWidths();

  bool PaintHeaderBackground(Graphics&, const Rect&, int32_t) override { return false; }
  bool PaintHeaderContent(Graphics&, const Rect&, int32_t) override { return false; }

  int64_t ColumnCount() const { return mColumnCount; }
  const ColumnInfo& Column(int64_t column) const { return mColumns[Index(column)]; }

  void SetColumnsResizable(bool resizable);
  bool IsColumnResizable(int64_t column) const { return Column(column).userResizable; }
  void SetColumnResizable(int64_t column, bool resizable);

  // Border and header.

  bool HasBorder() const { return mHasBorder; }
  void SetBorder(bool hasBorder);
  bool HasHeading() const { return mHasHeading; }
  // False hides the header; true leaves it to the next UpdateHeader.
  void SetHasHeading(bool hasHeading) {
    mHasHeading = hasHeading;
    if (!hasHeading) HideHeader();
  }
  ListBoxHeader* GetHeader() const { return mHeader; }

  // Negative for the height that the text size calls for.
  Points GetHeaderHeight();
  void SetHeaderHeight(Points height);
  // Hides the header without changing HasHeading.
  void HideHeader();

  // "" outside -1 to 255; -1 joins the headings of the columns in use with tabs.
  string GetHeading(int64_t column) const;
  // -1 takes the tab-separated fields of the text's first line. An empty heading reads as the
  // column's number.
  void SetHeading(int64_t column, const string& text);
  int32_t GetHeaderType(int64_t column) const;
  // -1 sets every column in use.
  void SetHeaderType(int64_t column, int32_t type);

  // Alignment.

  int32_t GetColumnAlignment(int64_t column) const { return Column(column).alignment; }
  Points GetColumnAlignmentOffset(int64_t column) const { return Column(column).alignmentOffset; }
  void SetColumnAlignment(int64_t column, int32_t alignment, Points offset);
  void SetColumnAlignment(int64_t column, int32_t alignment);
  void SetColumnAlignmentOffset(int64_t column, Points offset);

  // Sorting. A column whose direction is 0 cannot become the sorted column by a press.

  int64_t SortedColumn() const { return mSortedColumn; }
  void SetSortedColumn(int64_t column) { mSortedColumn = column; }
  // Makes the column the sorted one and calls HeaderPressed; -1 leaves none.
  void PressHeader(int64_t column);
  int32_t GetColumnSortDirection(int64_t column) const { return mSortDirections[Index(column)]; }
  void SetColumnSortDirection(int64_t column, int32_t direction, bool force);

  // Widths.

  Points GetColumnWidthActual(int64_t column) const { return Column(column).widthActual; }
  Points GetColumnMinWidthActual(int64_t column) const { return Column(column).minWidthActual; }
  Points GetColumnMaxWidthActual(int64_t column) const { return Column(column).maxWidthActual; }
  // In share mode the right neighbour gives or takes the difference, and the last column cannot be
  // resized. `notify` calls ColumnResized.
  void SetColumnWidthActual(int64_t column, Points width, bool notify);
  void SetColumnMinWidthActual(int64_t column, Points width);
  void SetColumnMaxWidthActual(int64_t column, Points width);

  // The expressions as the actual widths now stand.
  string GetWidthExpression(int64_t column);
  string GetMinWidthExpression(int64_t column);
  string GetMaxWidthExpression(int64_t column);
  // False when the text is refused; UnsupportedFormatException is then pending.
  bool SetWidthExpression(int64_t column, const string& text);
  bool SetMinWidthExpression(int64_t column, const string& text);
  bool SetMaxWidthExpression(int64_t column, const string& text);

  // Share mode: some width expression is a share, and the shares divide what the others leave.
  bool IsInShareMode() const { return mStarTotal > 0; }
  double StarTotal() const { return mStarTotal; }
  Points LastStarWidth() const { return mLastStarWidth; }

  // Sets every column's edges from the widths and the horizontal scroll.
  void ComputeColumnEdges();
  Points GetColumnLeft(int64_t column) const { return Column(column).left; }
  Points GetColumnRight(int64_t column) const { return Column(column).right; }
  Points ScrollX() const { return mScrollX; }

  // Holds a width that the user drags to at the mouse's x within the column's limits and, in share
  // mode, its right neighbour's and the row area's.
  WidthLimit ConstrainColumnWidth(int64_t column, Points& width, Points mouseX);

 protected:
  CommonListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds);

  // Where the header goes, from the bounds now in force.
  Rect HeaderRect();

  static size_t Index(int64_t column) { return static_cast<size_t>(column); }
  ColumnInfo& MutableColumn(int64_t column) { return mColumns[Index(column)]; }

  // The header took the press under way, and follows the mouse until it is released.
  bool mHeaderTracking = false;

  Points mInsetTop = 0;
  Points mInsetLeft = 0;
  Points mInsetBottom = 0;
  Points mInsetRight = 0;
  Points mScrollX = 0;

 private:
  // The width of the row area, for percentages.
  Points ListWidth() { return GetListRect().Width(); }
  string RebuildExpression(int64_t column, string ColumnInfo::*text, bool ColumnInfo::*stale,
                           Points ColumnInfo::*actual, const char* shareText);
  bool SetLimitExpression(int64_t column, const string& text, bool isMaximum);
  void RewriteShareExpressions();

  std::array<ColumnInfo, kMaxListColumns> mColumns;
  std::array<string, kMaxListColumns> mHeadings;
  std::array<int32_t, kMaxListColumns> mSortDirections;
  bool mHasBorder = false;
  bool mHasHeading = false;
  ListBoxHeader* mHeader = nullptr;  // a child pane, which goes with the others
  Points mHeaderHeight = -1;
  int64_t mColumnCount = 1;
  Points mLastStarWidth = 0;
  int64_t mSortedColumn = 0;
  double mStarTotal = 0;
};

}  // namespace vell
