// The lines around a list box's cells: per-side borders and grid lines in the classic list, grid
// lines and coloured frames in the newer one.

#include <cmath>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/gtk/theme_colors.h"
#include "ui/listbox/cell_listbox.h"
#include "values/color/color_object.h"

namespace vell {
namespace {

constexpr CellSide kFacingSide[] = {CellSide::kBottom, CellSide::kRight, CellSide::kTop,
                                    CellSide::kLeft};

bool IsVerticalSide(CellSide side) { return side == CellSide::kLeft || side == CellSide::kRight; }

Points ThicknessOf(int32_t style) {
  switch (style) {
    case kBorderDotted:
    case kBorderThin: return 1;
    case kBorderThick: return 2;
    case kBorderDouble: return 3;
    default: return 0;
  }
}

struct Neighbour {
  int64_t row;
  int64_t column;
};

Neighbour NeighbourAcross(CellSide side, int64_t row, int64_t column) {
  switch (side) {
    case CellSide::kTop: return {row - 1, column};
    case CellSide::kLeft: return {row, column - 1};
    case CellSide::kBottom: return {row + 1, column};
    case CellSide::kRight: return {row, column + 1};
  }
  return {row, column};
}

bool IsOdd(Points coordinate) { return (Saturate<int64_t>(std::floor(coordinate.value)) & 1) != 0; }

}  // namespace

int32_t CellListbox::GetCellBorder(CellSide side, int64_t row, int64_t column, bool combine) {
  int32_t own = 0;
  int32_t other = 0;
  if (row >= 0 && column >= 0 && row < RowCount() && column < kMaxListColumns) {
    if (const CellEntry* cell = FindCell(row, column, false)) {
      own = cell->Border(side);
      if (combine) {
        const Neighbour next = NeighbourAcross(side, row, column);
        other = GetCellBorder(kFacingSide[static_cast<size_t>(side)], next.row, next.column, false);
      }
    }
  }
  if (!combine) return own;
  const int32_t style = std::max(own, other);
  if (style != 0) return style;
  return IsVerticalSide(side) ? mGridLinesVertical : mGridLinesHorizontal;
}

Points CellListbox::GetBorderThickness(CellSide side, int64_t row, int64_t column) {
  return ThicknessOf(GetCellBorder(side, row, column, true));
}

// Each line lies one inset above or left of its edge, so that the lines of two cells that share
// an edge fall on the same coordinate.
Rect CellListbox::GetCellBorderRect(const Rect& cell, int64_t row, int64_t column) {
  const auto inset = [&](CellSide side) {
    return std::max(1.0, std::trunc(GetBorderThickness(side, row, column) / 2 + 0.5));
  };
  return Rect::FromEdges(cell.left - inset(CellSide::kLeft), cell.top - inset(CellSide::kTop),
                         cell.right - inset(CellSide::kRight),
                         cell.bottom - inset(CellSide::kBottom));
}

// A line in black in one of the border styles. The pen hangs below and to the right of it, and
// dots fall on even coordinates, so that the dotted lines of neighbouring cells keep in step.
void CellListbox::DrawBorderLine(Graphics& graphics, bool vertical, int32_t style, Point from,
                                 Point to) {
  graphics.SetForeColor(GetBlackColor());
  const auto fill = [&](Points across, Points thickness) {
    const Points offset = across;
    if (vertical) {
      graphics.FillRect(
          Rect::FromEdges(from.x + offset, from.y, from.x + offset + thickness, to.y + thickness));
    } else {
      graphics.FillRect(
          Rect::FromEdges(from.x, from.y + offset, to.x + thickness, from.y + offset + thickness));
    }
  };
  switch (style) {
    case kBorderThin: return fill(0, 1);
    case kBorderThick: return fill(0, 2);
    case kBorderDouble: fill(0, 1); return fill(2, 1);
    case kBorderDotted: {
      const GraphicsStateSaver saved(graphics);
      graphics.SetPenSize(1, 1);
      graphics.SetLineCap(LineCap::kButt);
      graphics.SetLineDash({1, 1});
      graphics.SetLineDashOffset(IsOdd(vertical ? from.y : from.x) ? 1 : 0);
      if (vertical) {
        graphics.MoveTo(from.x, from.y - 0.5);
        graphics.LineTo(to.x, to.y + 0.5);
      } else {
        graphics.MoveTo(from.x - 0.5, from.y);
        graphics.LineTo(to.x + 0.5, to.y);
      }
      return;
    }
    default: return;
  }
}

void CellListbox::PaintCellBorders(Graphics& graphics, const Rect& cell, int64_t row,
                                   int64_t column) {
  const RGBAColor savedColor = graphics.ForeColor();
  const Points savedWidth = graphics.PenWidth();
  const Points savedHeight = graphics.PenHeight();
  const Rect lines = GetCellBorderRect(cell, row, column);
  const bool skipLeft = column == 0 && mScrollX >= 0;
  const bool skipTop = row == 0;

  if (!IsNewAPIControl()) {
    const int32_t left = GetCellBorder(CellSide::kLeft, row, column, true);
    const int32_t right = GetCellBorder(CellSide::kRight, row, column, true);
    const int32_t top = GetCellBorder(CellSide::kTop, row, column, true);
    const int32_t bottom = GetCellBorder(CellSide::kBottom, row, column, true);
    if (!skipLeft && left > kBorderNone) {
      DrawBorderLine(graphics, true, left, {lines.left, lines.top}, {lines.left, lines.bottom});
    }
    if (right > kBorderNone) {
      DrawBorderLine(graphics, true, right, {lines.right, lines.top}, {lines.right, lines.bottom});
    }
    if (!skipTop && top > kBorderNone) {
      DrawBorderLine(graphics, false, top, {lines.left, lines.top}, {lines.right, lines.top});
    }
    if (bottom > kBorderNone) {
      DrawBorderLine(graphics, false, bottom, {lines.left, lines.bottom},
                     {lines.right, lines.bottom});
    }
  } else {
    const bool vertical =
        mGridLinesVertical == kGridLinesVertical || mGridLinesVertical == kGridLinesBoth;
    const bool horizontal =
        mGridLinesHorizontal == kGridLinesHorizontal || mGridLinesHorizontal == kGridLinesBoth;
    if (vertical || mGridLinesHorizontal == kGridLinesHorizontal) {
      graphics.SetForeColor(GetThemeColor(ThemeColor::kListAccent));
      const auto line = [&graphics](Points x1, Points y1, Points x2, Points y2) {
        graphics.MoveTo(x1, y1);
        graphics.LineTo(x2, y2);
      };
      // The last column and the filler draw no vertical lines of their own.
      if (vertical && column < ColumnCount() - 1) {
        if (!skipLeft) line(lines.left, lines.top, lines.left, lines.bottom);
        line(lines.right, lines.top, lines.right, lines.bottom);
      }
      if (horizontal) {
        if (!skipTop) line(lines.left, lines.top, lines.right, lines.top);
        line(lines.left, lines.bottom, lines.right, lines.bottom);
      }
    }
    if (row >= 0 && column >= 0 && row < RowCount() && column < kMaxListColumns) {
      const CellEntry* entry = FindCell(row, column, false);
      // The object converts itself in the application's code, which may raise, and then there is
      // no frame, or let go of the object, which is held meanwhile. As the paint's handlers, it
      // is not asked while an earlier one's exception is pending, which its own calls would seem
      // to raise.
      const ObjectHandle color(entry && !IsExceptionPending() ? entry->BorderColor() : nullptr);
      const Color converted = color ? ConvertObjectToColor(color.Get()) : 0;
      if (color && !IsExceptionPending()) {
        graphics.SetForeColor(RGBAColor::FromColor(converted));
        Rect frame = lines;
        if (row == 0) frame.top += 1;
        if (column == 0) frame.left += 1;
        FrameRect(graphics, frame);
      }
    }
  }
  graphics.SetForeColor(savedColor);
  graphics.SetPenSize(savedWidth, savedHeight);
  graphics.SetPenPattern(PenPattern::kSolid);
}

ObjectHandle CellListbox::GetCellBorderColor(int64_t row, int64_t column) {
  if (row < 0 || column < 0 || row >= RowCount() || column >= kMaxListColumns) return nullptr;
  const CellEntry* cell = FindCell(row, column, false);
  return cell ? ObjectHandle(cell->BorderColor()) : nullptr;
}

void CellListbox::SetCellBorderColor(int64_t row, int64_t column, RuntimeObject* color) {
  if (IsDataBound() || row < 0 || column < 0 || row >= RowCount() || column >= kMaxListColumns) {
    return;
  }
  if (CellEntry* cell = FindCell(row, column, true)) {
    cell->MutableExtras().borderColor = ObjectHandle(color);
    // The frame's top and left lines lie on the last lines of the cells above and to the left.
    if (row > 0) InvalidateCell(row - 1, column);
    if (column > 0) InvalidateCell(row, column - 1);
    InvalidateCell(row, column);
  }
}

void CellListbox::SetCellBorder(CellSide side, int64_t row, int64_t column, int32_t style) {
  if (IsDataBound() || row < 0 || column < 0) return;
  if (CellEntry* cell = FindCell(row, column, true)) {
    cell->MutableExtras().borders[static_cast<size_t>(side)] = style;
    const Neighbour next = NeighbourAcross(side, row, column);
    if (next.row >= 0 && next.column >= 0) InvalidateCell(next.row, next.column);
  }
  InvalidateCell(row, column);
}

void CellListbox::SetCellCheckState(int64_t row, int64_t column, int32_t state) {
  if (CellEntry* cell = FindCell(row, column, true)) {
    cell->checkState = state;
    InvalidateCell(row, column);
  }
}

void CellListbox::SetGridLines(int32_t horizontal, int32_t vertical) {
  mGridLinesHorizontal = horizontal;
  mGridLinesVertical = vertical;
  InvalidateRowArea();
}

}  // namespace vell
