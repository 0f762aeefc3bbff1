// The painting of a list box's rows, their backgrounds, the drop indicator and the frame, and the
// language Graphics that the paint events receive.

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "graphics/drawing/graphics_object.h"
#include "ui/gtk/pane_widget.h"
#include "ui/gtk/theme_colors.h"
#include "ui/listbox/cell_listbox.h"
#include "ui/listbox/list_box_paint_pass.h"
#include "ui/listbox/listbox_control.h"
#include "ui/pane/weak_pane.h"
#include "vell/graphics.h"

namespace vell {
namespace {

// In a hierarchical list the drop line starts this far in for each level of depth, plus
// kDisclosureSpace once: at depth 2 it starts 2 * 12 + 20 = 44 points right of column 0's left
// edge.
constexpr Points kDepthIndent = 12;
constexpr Points kDisclosureSpace = 20;
// Takes the place of the theme's text colour on the reorder line while IsValidReorderTarget() is
// false.
constexpr RGBAColor kInvalidDropColor{136, 136, 136};

// Puts the fore colour back afterwards, because backgrounds are filled between steps that rely on
// the colour in force, such as the one a handler left for the list's own drawing.
void FillWith(Graphics& graphics, const Rect& rect, RGBAColor color) {
  const RGBAColor saved = graphics.ForeColor();
  graphics.SetForeColor(color);
  graphics.FillRect(rect);
  graphics.SetForeColor(saved);
}

}  // namespace

ListPaintEvents::ListPaintEvents()
    : cellBackground(DesktopListboxClass, "PaintCellBackground", ListboxClass,
                     "CellBackgroundPaint"),
      disclosureWidget(DesktopListboxClass, "PaintDisclosureWidget", ListboxClass,
                       "DisclosureWidgetPaint"),
      cellText(DesktopListboxClass, "PaintCellText", ListboxClass, "CellTextPaint"),
      headerBackground(DesktopListboxClass, "PaintHeaderBackground", ListboxClass,
                       "HeaderBackgroundPaint"),
      headerContent(DesktopListboxClass, "PaintHeaderContent", ListboxClass, "HeaderContentPaint") {
}

// Has external linkage despite being const, because the header that declares it extern comes
// first.
const ListPaintEvents kListPaintEvents;

// Keeps references to the Graphics and the update areas, so both must outlive the pass.
CellListbox::PaintPass::PaintPass(CellListbox& list, const GraphicsRef& graphicsRef,
                                  const std::vector<Rect>& updateAreas)
    : graphics(graphicsRef),
      g(*graphicsRef),
      areas(updateAreas),
      scope(list),
      control(list.GetLanguageObject()) {
  // These three lookups tell the paint which events are handled, and so which backgrounds it must
  // fill itself. Call() looks its handler up afresh each time, since an earlier handler may have
  // removed it.
  background = kListPaintEvents.cellBackground.Find(control);
  disclosure = kListPaintEvents.disclosureWidget.Find(control);
  text = kListPaintEvents.cellText.Find(control);
}

// Answers from the layout snapshot, so only the rows in view count: a border colour object on a
// row scrolled out of sight does not matter.
bool CellListbox::PaintPass::RunsApplicationCode(const Layout& layout) const {
  if (background || disclosure || text) return true;
  return std::ranges::any_of(layout.rows, [](const Layout::Row& row) {
    return std::ranges::any_of(
        row.cells, [](const Layout::Cell& cell) { return cell.borderColor != nullptr; });
  });
}

// Builds a chain of language objects: the parent for the whole Graphics, one for the clip in force
// if there is one, and one for the part itself. If any of them cannot be made, mClipped stays
// null, Object() returns null and the callers treat the event as unhandled.
CellListbox::EventGraphics::EventGraphics(const CellListbox& list, const GraphicsRef& graphics,
                                          const Rect& area, bool extendLeft)
    : mGraphics(*graphics), mParent(NewGraphicsObject(graphics)) {
  if (!mParent) return;
  Rect part = area;
  if (extendLeft) part.left -= list.mInsetLeft;
  // The list lies in the coordinates of the window of the Graphics' owner, whether it paints its
  // own pane or is drawn into a picture or into another control's Graphics.
  const Point corner = graphics->OwnerCorner();
  // Each clip is placed relative to its parent's corner, so the rectangle and the origin must be
  // in the same coordinates.
  const auto clip = [](RuntimeGraphics* parent, const Rect& rect, Point origin) {
    return Handle<RuntimeGraphics>::Adopt(static_cast<RuntimeGraphics*>(RuntimeGraphicsClip(
        parent, rect.left - origin.x, rect.top - origin.y, rect.Width(), rect.Height())));
  };
  // The part may reach past what the list draws on now, such as the row that holds it, or the row
  // area: the handler draws where the list itself may, inside the part.
  RuntimeGraphics* within = mParent.Get();
  // The origin follows whichever object is the parent. With the owner's corner at (100, 50), the
  // clip at (110, 60) and the part at (130, 80), mReach sits at (10, 10) in the parent and
  // mClipped at (20, 20) in mReach, which together make the part's (30, 30) from the corner.
  Point origin = corner;
  if (const std::optional<Rect> reach = graphics->DrawingClipRect()) {
    // Where the clip lies in the coordinates that are drawn in, which follow the origin.
    Rect drawn = *reach;
    MoveRect(drawn, graphics->GetOriginX(), graphics->GetOriginY());
    mReach = clip(mParent.Get(), drawn, corner);
    if (!mReach) return;
    within = mReach.Get();
    origin = {drawn.left, drawn.top};
  }
  mClipped = clip(within, part, origin);
}

// What the handler set stays in force for the list's own drawing that follows.
CellListbox::EventGraphics::~EventGraphics() {
  // Nothing is copied when the clipped object was never made or no longer has its Graphics. The
  // copying must come before the resets below, which take that Graphics away.
  if (mClipped && mClipped->graphics) {
    const Graphics& used = *mClipped->graphics;
    mGraphics.SetTextFont(used.TextFont());
    mGraphics.SetTextSize(used.TextSize());
    mGraphics.SetTextUnit(used.TextUnit());
    mGraphics.SetTextStyle(used.TextStyleFlags());
    mGraphics.SetForeColor(used.ForeColor());
    mGraphics.SetPenSize(used.PenWidth(), used.PenHeight());
    mGraphics.SetCharacterSpacing(used.CharacterSpacing());
  }
  // A handler that kept any of the objects finds it dead from now on.
  if (mClipped) mClipped->graphics.reset();
  if (mReach) mReach->graphics.reset();
  if (mParent) mParent->graphics.reset();
}

CellListbox::CellListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent,
                         int32_t panelIndex, int64_t selectionType, const Rect& bounds)
    : NuListbox(delegate, provider, parent, panelIndex, selectionType, bounds) {}

// Takes a snapshot of the layout, paints the rows with the application's handlers, and then draws
// the cell editor, the drop line and the frame over them. Any handler may close the list, so
// Stopped() is asked after each step that can run application code and before the list is touched
// again.
void CellListbox::Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) {
  if (!graphics || !IsVisible()) return;
  const Rect listRect = GetListRect();
  if (listRect.IsEmpty()) return;

  Graphics& g = *graphics;
  // The text settings start from the list's own, since the Graphics may still carry those of a
  // pane painted before it. They come before the pass because the handlers' settings are carried
  // on from there.
  g.SetTextFont(GetTextFont());
  g.SetTextSize(GetTextSize());
  g.SetTextUnit(GetTextUnit());
  g.SetTextStyle(GetTextStyle());

  PaintPass pass(*this, graphics, areas);
  Layout painted = CurrentLayout();
  // One drawing paints many panes: the list's handlers and its borders' colour objects start with
  // nothing pending from one drawn before it.
  if (IsExceptionPending() && pass.RunsApplicationCode(painted)) {
    HandOverPendingException();
    if (pass.Stopped()) return;
    // The snapshot is taken again so that a change made during the hand-over is not mistaken for
    // one made under the paint.
    painted = CurrentLayout();
  }
  PaintRows(pass);
  if (pass.Stopped()) return;
  // A handler changed the rows, their cells or the columns under the paint, or how the list draws
  // them: the whole list is painted again afterwards.
  if (CurrentLayout() != painted) {
    // The request waits until drawing is over, as it would go unheard now. The list may be gone by
    // then, hence the weak reference.
    WhenNotDrawing([list = WeakPane<CellListbox>(this)] {
      if (list) list->Invalidate(true);
    });
  }

  // The editor is drawn after the rows so that it lies over its cell, and its clip is confined to
  // this block so that the drop line and the frame are not held to the list rectangle.
  if (IsEditing() && !mEndingEdit && mCellEditor) {
    const GraphicsClipSaver clip(g);
    g.NarrowDrawingClipTo(listRect);
    mCellEditor->StateChanged(PaneState::kShown);
  }
  if (IsDropLineShown()) {
    if (mDragState.reordering) {
      PaintReorderDropLine(g);
    } else {
      DrawDropLine(g, mDragState.dropRow, mDragState.dropDepth);
    }
  }
  // The frame comes last because its right and bottom lines lie inside the list rectangle, where
  // rows painted later would cover them.
  if (HasBorder()) PaintBorder(g);
}

// Records what the painted look depends on, so that two snapshots compare equal when nothing
// visible has changed. A value that newly affects the painting has to be added here and to Layout,
// or a handler's change to it will not cause a repaint.
CellListbox::Layout CellListbox::CurrentLayout() {
  Layout layout{.listRect = GetListRect(),
                .rowCount = RowCount(),
                .topRow = mTopRow,
                .rowHeight = RowHeight(),
                .scrollX = mScrollX,
                .hierarchical = mHierarchical,
                .enabled = IsEnabled(),
                .font = GetTextFont(),
                .textSize = GetTextSize(),
                .textStyle = GetTextStyle(),
                .textUnit = GetTextUnit(),
                .gridLinesHorizontal = mGridLinesHorizontal,
                .gridLinesVertical = mGridLinesVertical,
                .editRow = mEditRow,
                .editColumn = mEditColumn};
  // A row height of zero or less would make the division below meaningless, and such rows show
  // nothing, so none are recorded.
  if (layout.rowHeight > 0) {
    // Rounds up to include a row that is cut off at the bottom: 100 points at 18 a row give 5.56,
    // so 6 rows. Saturate keeps the huge quotient of a tiny row height within 64 bits.
    const int64_t inView =
        Saturate<int64_t>(std::ceil(layout.listRect.Height() / layout.rowHeight));
    for (int64_t row = mTopRow; row < RowCount() && row - mTopRow < inView; ++row) {
      Layout::Row& shown = layout.rows.emplace_back();
      shown.selected = IsRowSelected(row);
      // A row without an entry keeps the defaults, among them serial 0, while the serials of made
      // rows count up from 1.
      const RowEntry* entry = RowEntryAt(row);
      if (!entry) continue;
      shown.serial = entry->serial;
      shown.depth = entry->depth;
      shown.folderState = entry->folderState;
      for (const CellEntry* cell = entry->firstCell.get(); cell; cell = cell->next.get()) {
        // Texts are compared by content, but pictures and border colours by the address of their
        // object.
        Layout::Cell& look =
            shown.cells.emplace_back(Layout::Cell{.text = cell->text,
                                                  .picture = cell->Picture(),
                                                  .borderColor = cell->BorderColor(),
                                                  .alignmentOffset = cell->AlignmentOffset(),
                                                  .checkState = cell->checkState,
                                                  .alignment = cell->alignment,
                                                  .textSize = cell->textSize,
                                                  .column = cell->column,
                                                  .styleBits = cell->styleBits,
                                                  .cellType = cell->cellType});
        // A cell without extras keeps zero borders, the same as freshly made extras hold, so
        // merely creating them does not count as a change.
        if (const CellExtras* extras = cell->Extras()) look.borders = extras->borders;
      }
    }
  }
  // Includes the blank column after the last one, as the paint does.
  for (int64_t column = 0; column < PaintedColumnCount(); ++column) {
    const ColumnInfo& info = Column(column);
    layout.columns.push_back({.left = info.left,
                              .right = info.right,
                              .alignmentOffset = info.alignmentOffset,
                              .alignment = info.alignment,
                              .type = ColumnType(column)});
  }
  return layout;
}

// Walks down from the top row until the list rectangle is filled, going on past the last row so
// that the empty space is painted in row-sized strips too.
void CellListbox::PaintRows(PaintPass& pass) {
  Graphics& g = pass.g;
  const Points height = RowHeight();
  const Rect listRect = GetListRect();
  Rect rowRect = listRect;
  // Each part is clipped within what the Graphics came with, such as the clip of an application
  // that draws the list into a Graphics of its own.
  const GraphicsClipSaver clip(g);
  // An empty set of areas means a full paint. The background is then filled once here, and the row
  // methods skip their own plain fill unless a handler or a selection calls for it.
  if (pass.areas.empty()) FillBackground(g, listRect);
  g.NarrowDrawingClipTo(listRect);
  // Saves the clip after it was narrowed to the list. Going back to it gives each row the full row
  // area to start from, and lets border lines reach past their cell.
  const GraphicsClipSaver rowArea(g);
  pass.rowArea = &rowArea;

  // RowCount() is read again for each row, because a handler may add or delete rows while the loop
  // runs.
  for (int64_t row = mTopRow; rowRect.top < listRect.bottom && !pass.Stopped(); ++row) {
    const bool pastEnd = row >= RowCount();
    rowRect.bottom = rowRect.top + height;
    // Without this, a list whose rows have no height would never advance and the loop would not
    // end.
    if (pastEnd && rowRect.bottom <= rowRect.top) rowRect.bottom = listRect.bottom;
    // With 10 rows, row becomes 9 and the loop's increment makes it 10, the first position past
    // the end, which then takes all the space that is left.
    if (!pastEnd && height <= 0) {
      // Rows of no height show nothing; the first position past the end takes the rest.
      row = RowCount() - 1;
      continue;
    }
    Rect visible;
    if (IntersectRect(listRect, rowRect, visible) && RectNeedsPaint(visible, pass.areas)) {
      // Narrowing can only shrink a clip, so the previous row's must be undone first, or nothing
      // of this row would show.
      rowArea.Restore();
      // Clips to the visible part: in a list 100 points high with rows of 18, the sixth row spans
      // 90 to 108 but draws only as far as 100.
      g.NarrowDrawingClipTo(visible);
      if (pastEnd) {
        PaintRowPastEnd(pass, row, rowRect);
      } else {
        // The row that a drag would drop onto is shown as if it were selected.
        const bool selected =
            IsRowSelected(row) || (IsDropOnRowShown() && mDragState.dropRow == row);
        PaintRow(pass, row, rowRect, selected);
      }
    }
    rowRect.top = rowRect.bottom;
  }
  // rowArea is local to this method, so the pass must not keep pointing at it.
  pass.rowArea = nullptr;
}

// The areas are relative to the pane while the rectangle is in window coordinates, so each area is
// shifted by the pane's corner first. The lambda takes its area by value, which leaves the
// caller's list unchanged.
bool CellListbox::RectNeedsPaint(const Rect& rect, const std::vector<Rect>& areas) const {
  if (areas.empty()) return true;
  return std::ranges::any_of(areas, [&](Rect area) {
    OffsetRect(area, mBounds.left, mBounds.top);
    Rect overlap;
    return IntersectRect(area, rect, overlap);
  });
}

// One more than the real columns, for the blank space to their right, but never past the records
// that exist: 3 columns give 4, and 256 stay 256.
int64_t CellListbox::PaintedColumnCount() const {
  return std::min<int64_t>(ColumnCount() + 1, kMaxListColumns);
}

void CellListbox::PaintRow(PaintPass& pass, int64_t row, const Rect& rowRect, bool selected) {
  if (!pass.background) {
    // After a full paint's FillBackground, an unselected row already has its background.
    if (!pass.areas.empty() || selected) PaintRowBackground(pass.g, rowRect, selected);
  } else {
    // The newer class shows the selection cell by cell, under whatever a handler leaves.
    PaintRowBackground(pass.g, rowRect, selected && !IsNewAPIControl());
  }

  const Rect listRect = GetListRect();
  Rect cell = rowRect;
  // Starts left of the list by the scroll offset and adds up the widths. With the list at 0, a
  // scroll of 60 and widths of 50 and 80, column 0 spans -60 to -10 and is skipped, while column 1
  // spans -10 to 70 and is painted.
  cell.left = rowRect.left - mScrollX;
  const int64_t columns = PaintedColumnCount();
  for (int64_t column = 0; column < columns && !pass.Stopped(); ++column) {
    cell.right = cell.left + Column(column).widthActual;
    // Columns of no width and those outside the list are skipped, but their width still moves the
    // next cell along.
    if (cell.right != cell.left && cell.left < listRect.right && cell.right > listRect.left &&
        RectNeedsPaint(cell, pass.areas)) {
      // The extra column has no cell content, so it gets only a background and borders.
      if (column < ColumnCount()) {
        PaintCell(pass, cell, row, column, selected);
      } else {
        PaintBlankCell(pass, cell, row, column, selected);
      }
    }
    cell.left = cell.right;
  }
}

// Uses the same column walk as PaintRow, with blank cells throughout. A background handler is
// therefore also called with row numbers at or above the row count.
void CellListbox::PaintRowPastEnd(PaintPass& pass, int64_t row, const Rect& rowRect) {
  if (pass.background || !pass.areas.empty()) PaintRowBackground(pass.g, rowRect, false);
  const Rect listRect = GetListRect();
  Rect cell = rowRect;
  cell.left = rowRect.left - mScrollX;
  const int64_t columns = PaintedColumnCount();
  for (int64_t column = 0; column < columns && !pass.Stopped(); ++column) {
    cell.right = cell.left + Column(column).widthActual;
    if (cell.right != cell.left && cell.left < listRect.right && cell.right > listRect.left &&
        RectNeedsPaint(cell, pass.areas)) {
      PaintBlankCell(pass, cell, row, column, false);
    }
    cell.left = cell.right;
  }
}

// Unselected rows use the same theme colour as FillBackground, so that a partial paint matches a
// full one.
void CellListbox::PaintRowBackground(Graphics& graphics, const Rect& rect, bool selected) {
  FillWith(graphics, rect,
           GetThemeColor(selected ? ThemeColor::kSelection : ThemeColor::kInactiveSelection));
}

void CellListbox::FillBackground(Graphics& graphics, const Rect& rect) {
  FillWith(graphics, rect, GetThemeColor(ThemeColor::kInactiveSelection));
}

void CellListbox::PaintBlankCell(PaintPass& pass, const Rect& cell, int64_t row, int64_t column,
                                 bool selected) {
  FireCellBackgroundPaint(pass, cell, row, column, selected);
  if (pass.Stopped()) return;
  // The borders need the wider clip of the row area. The saver puts the row's own clip back for
  // the next cell.
  const GraphicsClipSaver clip(pass.g);
  pass.ClipToRowArea(*this);
  PaintCellBorders(pass.g, cell, row, column);
}

// Returns true only if a handler ran and returned true, which also keeps the selection from being
// filled in.
bool CellListbox::FireCellBackgroundPaint(PaintPass& pass, const Rect& cell, int64_t row,
                                          int64_t column, bool selected) {
  // Set even when there is no handler, so that each cell starts from black and not from the colour
  // that the previous cell's handler left.
  pass.g.SetForeColor(GetBlackColor());
  if (!pass.background) return false;
  bool handled = false;
  {
    // The handler's drawing state is copied back when this block ends, so it is in force for what
    // the caller draws next.
    const EventGraphics scope(*this, pass.graphics, cell, false);
    if (RuntimeObject* object = scope.Object()) {
      handled = pass.Call(kListPaintEvents.cellBackground, object, row, column);
    }
    // For a list of the newer class, this is where a selected cell gets its selection colour,
    // since PaintRow filled the row as unselected. The fill follows the call, so it goes over what
    // a handler that returned false has drawn.
    if (!handled && selected && !pass.Stopped()) PaintRowBackground(pass.g, cell, true);
  }
  return handled;
}

bool CellListbox::IsDropOnRowShown() const {
  return mDragState.dragOver && mDragState.dropAccepted && !mDragState.reordering &&
         ShowsDropIndicator() && mDragState.dropPosition == DropPosition::kOnRow;
}

// A reorder shows its line even when the drop indicator is turned off; other drags need it on.
bool CellListbox::IsDropLineShown() const {
  const DropPosition position = mDragState.dropPosition;
  return mDragState.dragOver && mDragState.dropAccepted &&
         (position == DropPosition::kAfterRow || position == DropPosition::kAfterAllRows) &&
         (mDragState.reordering || ShowsDropIndicator());
}

void CellListbox::PaintReorderDropLine(Graphics& graphics) {
  if (!mDragState.reordering) return;
  graphics.SetForeColor(IsValidReorderTarget() ? GetThemeColor(ThemeColor::kText)
                                               : kInvalidDropColor);
  DrawDropLine(graphics, mDragState.dropRow, mDragState.dropDepth);
}

// In a flat list the line starts at 5 - 1 = 4 points from the column's edge, one point before the
// text inset.
Points CellListbox::GetDropLineLeft(int64_t depth) {
  const Points left = GetColumnLeft(0);
  if (!mHierarchical) return left + (kColumnTextInset - 1);
  return left + static_cast<double>(depth) * kDepthIndent + kDisclosureSpace;
}

// A line along the lower edge of the row, with a small bracket at each end.
void CellListbox::DrawDropLine(Graphics& graphics, int64_t row, int64_t depth) {
  // The lower edge of a row is the top of the next one, so a row of -1 puts the line at the upper
  // edge of row 0.
  const Points y = GetCellRect(row + 1, 0).top;
  // GetCellRect does not limit the row, so a row scrolled far out of view gives a position outside
  // these bounds and no line is drawn.
  if (y < 0 || y > mBounds.bottom) return;
  const Points x1 = GetDropLineLeft(depth);
  Points x2 = mBounds.right - 2;
  // A visible vertical scrollbar takes its width and the right inset off the line's right end.
  if (GetVScrollbar() && IsVScrollbarShown()) {
    x2 = mBounds.right - ScrollbarWidth() - mInsetRight - 2;
  }
  const auto line = [&graphics](Points fromX, Points fromY, Points toX, Points toY) {
    graphics.MoveTo(fromX, fromY);
    graphics.LineTo(toX, toY);
  };
  // Each bracket is a tall stroke, a shorter one beside it and a stub along the line, mirrored at
  // the right end. With x1 at 24 and x2 at 200, the middle line runs from 28 to 196 between the
  // stubs.
  line(x1, y - 2, x1, y + 3);
  line(x1 + 1, y - 1, x1 + 1, y + 2);
  line(x1, y, x1 + 3, y);
  line(x1 + 4, y, x2 - 4, y);
  line(x2, y - 2, x2, y + 3);
  line(x2 - 1, y - 1, x2 - 1, y + 2);
  line(x2, y, x2 - 3, y);
}

void CellListbox::PaintBorder(Graphics& graphics) {
  const Rect listRect = GetListRect();
  // The frame takes its left and top from the pane but its right and bottom from the list
  // rectangle, so whatever lies beyond those two edges stays outside it.
  const Rect frame = Rect::FromEdges(mBounds.left, mBounds.top, listRect.right, listRect.bottom);
  const RGBAColor saved = graphics.ForeColor();
  graphics.SetForeColor(GetThemeColor(ThemeColor::kSecondaryTone));
  FrameRect(graphics, frame);
  graphics.SetForeColor(saved);
}

void CellListbox::FrameRect(Graphics& graphics, const Rect& rect) {
  if (rect.IsEmpty()) return;
  graphics.FillRect(Rect::FromEdges(rect.left, rect.top, rect.right, rect.top + 1));
  graphics.FillRect(Rect::FromEdges(rect.left, rect.bottom - 1, rect.right, rect.bottom));
  // The sides start one point below the top line and stop one above the bottom line, so no corner
  // is filled twice.
  graphics.FillRect(Rect::FromEdges(rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1));
  graphics.FillRect(Rect::FromEdges(rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1));
}

// Works for rows outside the view as well, which yield positions above or below the list. The
// vertical scroll is counted in rows: with the list's top at 20, a scroll of 3 and rows of 18, row
// 5 starts at 20 + 2 * 18 = 56.
Rect CellListbox::GetCellRect(int64_t row, int64_t column) {
  const Points height = RowHeight();
  const Rect listRect = GetListRect();
  // Clamped to 0 through 255, the columns for which a record is kept.
  const ColumnInfo& info = Column(std::clamp<int64_t>(column, 0, kMaxListColumns - 1));
  const Points top = listRect.top + static_cast<double>(row - mScrollY) * height;
  return Rect::FromEdges(info.left, top, info.right, top + height);
}

}  // namespace vell
