/*
 * Hit tests, paints and tracks the mouse for the row of headings above a list's columns. Geometry,
 * text settings, alignment and sort directions are read from the list each time, so what is kept
 * here is the sorted, hot and pressed column and the two flags of a press. ColumnRect is the base
 * for both painting and hit testing. A press runs from MouseDown, which takes the mouse capture,
 * through MouseDrag to MouseUp, and counts as held only while that capture lasts. The list and the
 * paint delegate run handlers that can change the columns or close the pane, so column counts are
 * read again after such calls.
 */
#include "ui/listbox/list_box_header.h"

#include <array>
#include <utility>

#include "base/saturate.h"
#include "ui/gtk/pane_widget.h"
#include "ui/gtk/theme_colors.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/pane/weak_pane.h"
#include "ui/window/window.h"
#include "vell/theme_colors.h"

namespace vell {
namespace {

// The room that the sort indicator takes at a right-aligned heading's end.
constexpr Points kSortIndicatorRoom = 3 * kColumnTextInset;
// Half the triangle's base and also its height, so it is 10 points wide and 5 high.
constexpr Points kSortIndicatorSide = 5;

// The cursors that NewStockCursor makes for a column edge that moves both ways, and one that is
// held at its minimum or maximum.
constexpr int32_t kResizeCursor = 6601;
constexpr int32_t kResizeAtMaximumCursor = 6602;
constexpr int32_t kResizeAtMinimumCursor = 6603;

// Values of ColumnInfo::alignment; 0 and 1 have no name here and fall to the left-aligned default.
enum Alignment : int32_t { kAlignCenter = 2, kAlignRight = 3, kAlignDecimal = 4 };

}  // namespace

// The list is both the parent pane and the source of all column data. A null delegate is allowed
// and leaves every cell to the header.
ListBoxHeader::ListBoxHeader(CommonListbox& list, int32_t panelIndex, const Rect& bounds,
                             HeaderPaintDelegate* delegate)
    : SubPane(&list, bounds, panelIndex, PaneRole::kPiece), mList(list), mPaintDelegate(delegate) {}

// Redraws the whole header, since the triangle leaves one cell and appears in another. With -1 no
// column shows it.
void ListBoxHeader::SetSortColumn(int32_t column) {
  mSortColumn = column;
  Invalidate(false);
}

Rect ListBoxHeader::ColumnRect(int32_t column) {
  const auto count = static_cast<int32_t>(mList.ColumnCount());
  if (column < count) {
    Rect cell = Rect::FromEdges(mList.GetColumnLeft(column), mBounds.top,
                                mList.GetColumnRight(column), mBounds.bottom);
    // Column edges already include the scroll, so taking away the first column's left edge gives a
    // pure distance, from which the scroll is then subtracted once. With a scroll of 30, edges at
    // -18 and 82 and a header starting at 10, column 1 begins at 82 + 10 + 18 - 30 = 80.
    OffsetRect(cell, mBounds.left - mList.GetColumnLeft(0) - mList.ScrollX(), 0);
    return cell;
  }
  if (!VELL_CHECK(count > 0)) return {};
  // The rest begins where the last column ends, scrolled with it.
  const Points left =
      mList.GetColumnRight(count - 1) - mList.GetColumnLeft(0) + mBounds.left - mList.ScrollX();
  return Rect::FromEdges(left, mBounds.top, mBounds.right, mBounds.bottom);
}

// Finds the heading and the resizable edge at a point independently; both can be set, and
// MouseDown then prefers the edge. A disabled header hits nothing.
ListBoxHeader::Hit ListBoxHeader::HitTest(Points x, Points y) {
  Hit hit;
  if (!IsEnabled()) return hit;
  const auto count = static_cast<int32_t>(mList.ColumnCount());
  const Rect rest = ColumnRect(count);
  const Point point{x, y};
  for (int32_t column = 0; column < count; ++column) {
    const Rect cell = ColumnRect(column);
    const Rect grip = Rect::FromEdges(cell.right - kResizeGripHalfWidth, cell.top,
                                      cell.right + kResizeGripHalfWidth, cell.bottom);
    // A grip reaches into the next cell, so this is tested before the cell and the loop goes on.
    // Just right of the edge between columns 0 and 1 the result is column 1 with edge 0. A later
    // grip overrides an earlier one, so a column dragged to zero width can be pulled open again
    // from the right of its edge.
    if (mList.IsColumnResizable(column) && PointInRect(point, grip)) hit.resizeColumn = column;
    if (PointInRect(point, cell) && !PointInRect(point, rest)) {
      hit.column = column;
      break;
    }
  }
  return hit;
}

int32_t ListBoxHeader::ColumnAt(Points x, Points y) { return HitTest(x, y).column; }

// Only the part that shows: the cell of a huge column reaches past the coordinates of the X server.
void ListBoxHeader::InvalidateHeaderColumn(int32_t column) {
  // Callers pass -1 for no column, or a column that a handler has since removed.
  if (column < 0 || column >= mList.ColumnCount()) return;
  Rect shown;
  if (IntersectRect(ColumnRect(column), mBounds, shown)) InvalidateRect(&shown, false);
}

bool ListBoxHeader::HoldsPress() const { return GetMouseCapture() == this; }

bool ListBoxHeader::IsResizing() const { return mResizing && HoldsPress(); }

bool ListBoxHeader::ShowsPressed(int32_t column) const {
  return mPressed && column == mPressedColumn && HoldsPress();
}

// The sorted column looks the same as a pressed one, and both take precedence over the hot look.
ListBoxHeader::CellState ListBoxHeader::StateOf(int32_t column) const {
  if (ShowsPressed(column) || column == mSortColumn) return CellState::kActive;
  return column == mHotColumn ? CellState::kHot : CellState::kNormal;
}

std::vector<Rect> ListBoxHeader::ColumnRects() {
  std::vector<Rect> cells;
  const auto count = static_cast<int32_t>(mList.ColumnCount());
  for (int32_t column = 0; column < count; ++column) cells.push_back(ColumnRect(column));
  if (count > 0) cells.push_back(ColumnRect(count));
  return cells;
}

// The handlers may change the columns; the header then shows them only in part, and it hears no
// redraw request of its own while it is painted, so it is drawn again afterwards.
void ListBoxHeader::Paint(const GraphicsRef& graphics, const std::vector<Rect>&) {
  if (mPaintDelegate) mPaintDelegate->BeginHeaderPaint();
  const std::vector<Rect> cells = ColumnRects();
  PaintColumns(*graphics);
  if (ColumnRects() == cells) return;
  // The redraw runs later, when the header may already be gone, hence the weak reference.
  WhenNotDrawing([header = WeakPane<ListBoxHeader>(this)] {
    if (header) header->Invalidate(false);
  });
}

void ListBoxHeader::PaintColumns(Graphics& g) {
  // Only the columns that are left after each handler are drawn.
  const auto exists = [this](int32_t column) { return column < mList.ColumnCount(); };
  for (int32_t column = 0; exists(column); ++column) {
    const Rect cell = ColumnRect(column);
    if (cell.Width() <= 0 || cell.Height() <= 0) continue;
    // The delegate's true means that the cell is painted. After each call the column is checked
    // again, because drawing a column that the handler removed would read stale data.
    if (!mPaintDelegate || !mPaintDelegate->PaintHeaderBackground(g, cell, column)) {
      if (!exists(column)) break;
      DrawColumnBackground(g, cell, column);
    }
    if (!exists(column)) break;
    // Set for each cell and before the delegate's turn, so that it starts from the list's font and
    // nothing it changed carries over to the next heading.
    SetupHeaderText(g);
    if ((!mPaintDelegate || !mPaintDelegate->PaintHeaderContent(g, cell, column)) &&
        exists(column)) {
      DrawColumnContent(g, cell, column);
    }
  }
  const auto count = static_cast<int32_t>(mList.ColumnCount());
  if (count == 0) return;
  const Rect rest = ColumnRect(count);
  if (rest.Width() <= 0 || rest.Height() <= 0) return;
  if (!mPaintDelegate || !mPaintDelegate->PaintHeaderBackground(g, rest, count)) {
    DrawColumnBackground(g, rest, count);
  }
}

void ListBoxHeader::DrawContentInto(const GraphicsRef& graphics) {
  Paint(graphics, {});
  DrawChildrenInto(graphics);
}

void ListBoxHeader::SetupHeaderText(Graphics& graphics) {
  graphics.SetTextStyle(mList.GetTextStyle());
  graphics.SetTextUnit(mList.GetTextUnit());
  graphics.SetTextSize(mList.GetTextSize());
  graphics.SetTextFont(mList.GetTextFont());
}

void ListBoxHeader::DrawColumnContent(Graphics& graphics, const Rect& cell, int32_t column) {
  if (!VELL_CHECK(column < mList.ColumnCount())) return;
  DrawSortIndicator(graphics, cell, column);
  const string heading = mList.GetHeading(column);
  const RGBAColor foreColor = graphics.ForeColor();
  const Points textWidth = graphics.StringWidth(heading);

  RGBAColor color = GetThemeColor(IsEnabled() ? ThemeColor::kText : ThemeColor::kDisabledText);
  if (ShowsPressed(column)) color = GetWhiteColor();
  graphics.SetForeColor(color);

  const Points y = cell.top + (graphics.TextAscent() + Height()) / 2 - 2;
  const Points width = cell.Width();
  Points offset = mList.GetColumnAlignmentOffset(column);
  const Points inset = kColumnTextInset;
  const Points room = column == mSortColumn ? kSortIndicatorRoom : Points(0);
  Points x = cell.left + offset + inset;
  // Text too wide for its cell keeps the left-aligned position set above and is condensed. Beside
  // the triangle, right-aligned text moves left by at least the indicator's room. If the inset
  // were 4, the room would be 12: text 40 wide in a cell of 100 starts at 100 - 40 - 12 - 4 = 44
  // and ends at 84, clear of the triangle between 86 and 96.
  switch (mList.GetColumnAlignment(column)) {
    case kAlignCenter:
      if (textWidth < width - 2 * inset) x = cell.left + offset + (width - textWidth) / 2;
      break;
    case kAlignDecimal:
      offset = 0;
      x = cell.left + inset;
      [[fallthrough]];
    case kAlignRight:
      if (textWidth < width - 2 * inset - room) {
        if (room != 0 && offset > -room) offset = -room;
        x = cell.left + width - textWidth + offset - inset;
      }
      break;
    default: break;
  }
  // A negative alignment offset cannot push the text out over the cell's left edge.
  x = std::max<double>(x, cell.left + 1);
  graphics.DrawCondensedString(heading, string("...", kEncodingASCII), x, y, width - 10);
  graphics.SetForeColor(foreColor);
}

void ListBoxHeader::DrawSortIndicator(Graphics& graphics, const Rect& cell, int32_t column) {
  if (column != mSortColumn) return;
  const Points width = cell.Width();
  // The triangle gives way to a heading that leaves it no room.
  if (graphics.StringWidth(mList.GetHeading(column)) >= width - kSortIndicatorRoom) return;

  // Polygons are relative to the top-left of the pane that is drawn on, and are not moved by the
  // origin, as the heading is when the window is drawn elsewhere.
  const Point corner = graphics.OwnerCorner();
  const double x0 = cell.left - corner.x - graphics.GetOriginX();
  const double right = x0 + width - kColumnTextInset;
  const double middle = right - kSortIndicatorSide;
  const double left = middle - kSortIndicatorSide;
  double top =
      cell.top - corner.y - graphics.GetOriginY() + (cell.Height() - kSortIndicatorSide) / 2;
  double bottom = top + kSortIndicatorSide;
  // The apex is at the top unless the direction is -1, which turns the triangle upside down.
  if (mList.GetColumnSortDirection(column) == -1) std::swap(top, bottom);
  const GraphicsStateSaver saver(graphics);
  const std::array<double, 8> triangle = {left, bottom, middle, top, right, bottom, left, bottom};
  graphics.DrawPolygon(triangle, PaintMode::kFill);
}

bool ListBoxHeader::MouseDown(const MouseEventInfo& event) {
  const Hit hit = HitTest(event.position.x, event.position.y);
  // The last press may have ended without a release, taken over by a dialog or a menu.
  mResizing = hit.resizeColumn != -1;
  // Only headings of type 0 can be pressed. A press on another type, or beside the columns,
  // returns false without taking the capture.
  mPressed = !mResizing && hit.column != -1 && mList.GetHeaderType(hit.column) == 0;
  if (mResizing) {
    mPressedColumn = hit.resizeColumn;
  } else if (mPressed) {
    mPressedColumn = hit.column;
  } else {
    mPressedColumn = -1;
    return false;
  }
  InvalidateHeaderColumn(mPressedColumn);
  SetMouseCapture(this);
  return true;
}

void ListBoxHeader::MouseDrag(Points x, Points y) {
  if (!mResizing) {
    // Leaving the heading releases its pressed look and coming back restores it; the press itself
    // stays with the same column.
    const bool isOver = ColumnAt(x, y) == mPressedColumn;
    if (isOver == mPressed) return;
    mPressed = isOver;
    InvalidateHeaderColumn(mPressedColumn);
    return;
  }
  const int32_t column = mPressedColumn;
  if (column < 0 || column >= mList.ColumnCount()) return;
  const EventScope scope(*this);
  const Points before = mList.GetColumnWidthActual(column);
  // Puts the right edge under the pointer: a column 100 wide whose edge is at 150 becomes 120 wide
  // with the mouse at 170. ConstrainColumnWidth then adjusts the width in place.
  Points width = before - (mList.GetColumnRight(column) - x);
  mList.ConstrainColumnWidth(column, width, x);
  if (width == before) return;
  // No notification here, because ColumnResized is called below with the user flag, once layout
  // and cursor are up to date.
  mList.SetColumnWidthActual(column, width, false);
  if (!mList.IsInShareMode()) mList.ComputeColumnWidths();
  Invalidate(false);
  UpdateCursor(x, y);
  mList.ColumnResized(column, true);
}

void ListBoxHeader::MouseUp(Points x, Points y) {
  const EventScope scope(*this);
  // MouseDrag follows the pointer only on the capture's timer, which may not have seen it come
  // back over the heading; where the button comes up decides.
  const bool wasResizing = std::exchange(mResizing, false);
  int32_t previous = -1;
  const int32_t pressed = mPressedColumn;
  const bool isPress = !wasResizing && pressed != -1 && ColumnAt(x, y) == pressed;
  // The press is cleared before the list is told, so a handler finds no press under way.
  mPressedColumn = -1;
  mPressed = false;
  if (isPress) {
    const int32_t direction = mList.GetColumnSortDirection(pressed);
    // Only a second press on the sorted column reverses it, 1 to -1 and back; a first press keeps
    // the column's direction, and 0 is never changed.
    if (pressed == mSortColumn && direction != 0) {
      mList.SetColumnSortDirection(pressed, direction == 1 ? -1 : 1, false);
    }
    previous = std::exchange(mSortColumn, pressed);
    mList.HeaderPressed(pressed);
    // A handler may have closed the pane, after which no member may be touched.
    if (scope.Closed()) return;
  }
  UpdateCursor(x, y);
  InvalidateHeaderColumn(previous);
  InvalidateHeaderColumn(pressed);
}

void ListBoxHeader::MouseMove(Points x, Points y) {
  const Points windowX = x + mBounds.left;
  const Points windowY = y + mBounds.top;
  const int32_t column = ColumnAt(windowX, windowY);
  if (column != mHotColumn) {
    InvalidateHeaderColumn(mHotColumn);
    mHotColumn = column;
    InvalidateHeaderColumn(column);
  }
  UpdateCursor(windowX, windowY);
}

void ListBoxHeader::MouseExit() {
  // Comes before the test for a hot column, since the grip past the last column shows a cursor
  // while no heading is hot.
  ShowCursor(nullptr);
  if (mHotColumn == -1) return;
  const int32_t previous = std::exchange(mHotColumn, -1);
  if (IsEnabled()) InvalidateHeaderColumn(previous);
}

// The window shows the header's cursor unless the application or the list has one of its own;
// without one it shows the list's, or its own.
void ListBoxHeader::ShowCursor(std::unique_ptr<MouseCursor> cursor) {
  SetCurrentCursor(cursor.get());
  UpdateWindowCursor(GetPaneWindow(this));
}

void ListBoxHeader::UpdateCursor(Points x, Points y) { ShowCursor(CursorFor(x, y)); }

std::unique_ptr<MouseCursor> ListBoxHeader::CursorFor(Points x, Points y) {
  // During a resize the dragged column decides, even when the pointer has run past its grip at a
  // limit.
  const int32_t column = IsResizing() ? mPressedColumn : HitTest(x, y).resizeColumn;
  if (column < 0 || column >= mList.ColumnCount()) return nullptr;
  // A local copy: only the returned limit matters here, and the column's width stays as it is.
  Points width = mList.GetColumnWidthActual(column);
  switch (mList.ConstrainColumnWidth(column, width, x)) {
    case WidthLimit::kFree: return NewStockCursor(kResizeCursor);
    case WidthLimit::kAtMinimum: return NewStockCursor(kResizeAtMinimumCursor);
    case WidthLimit::kAtMaximum: return NewStockCursor(kResizeAtMaximumCursor);
  }
  return nullptr;
}

}  // namespace vell
