/*
 * Keeps the row selection, focus row and scroll position of a list box and turns mouse presses,
 * drags, wheel turns and keys into changes of them. A press opens a selection batch, drags change
 * rows silently inside it, and the release closes it and tells the delegate. The keys go through
 * the same selection calls with no batch open, so those calls notify by themselves. With a
 * vertical bar, scrolling sets the bar's value and comes back through ScrollerValueChanged;
 * without one, ScrollRowsTo is called directly. Delegate, provider and scrolling calls may run
 * handlers that close the list, so an EventScope is asked whether it has closed before members are
 * used again.
 */
#include "ui/listbox/nu_listbox.h"

#include <algorithm>

#include "base/saturate.h"
#include "core/loop/main_loop.h"
#include "ui/gtk/gtk.h"
#include "ui/input/modifiers.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/pane/weak_pane.h"

namespace vell {
namespace {

// Replaces a row height of 0, so that LastRowThatFits does not divide by zero and the loop in
// ScrollRowIntoView uses up its room.
constexpr Points kRowHeightIfNone = 12;

// The characters that the keys come as.
enum ListKey : uint8_t {
  kHomeKey = 1,
  kEndKey = 4,
  kPageUpKey = 11,
  kPageDownKey = 12,
  kUpKey = 30,
  kDownKey = 31,
};

// MouseDown treats such a press differently in two ways: it keeps a selection that already holds
// the row, and it ends the gesture at once instead of waiting for a release.
bool IsContextualClick(const MouseEventInfo& event) {
  return event.button == MouseButton::kContextual || gInContextualClick;
}

}  // namespace

NuListbox::NuListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent,
                     int32_t panelIndex, int64_t selectionType, const Rect& bounds)
    : ScrollingListbox(parent, panelIndex, bounds),
      mDelegate(delegate),
      mProvider(provider),
      mSelectionType(selectionType) {
  // The provider is called without a null test in MouseDown, whereas the delegate may be null and
  // is tested before use.
  VELL_CHECK(mProvider);
}

NuListbox::~NuListbox() = default;

// Selection.

bool NuListbox::IsRowSelected(int64_t row) const {
  // Ranges are half-open: {3, 2} holds rows 3 and 4. The sum is made in 64 bits so that a range
  // near the int32_t limit does not overflow.
  return std::ranges::any_of(mSelection, [row](const SelectionRange& range) {
    return range.first <= row && row < int64_t{range.first} + range.count;
  });
}

// A plain sum is right only while ranges do not overlap. SelectRow keeps to that by ignoring a row
// that is already selected.
int64_t NuListbox::SelectedRowCount() const {
  int64_t count = 0;
  for (const SelectionRange& range : mSelection) count += range.count;
  return count;
}

int64_t NuListbox::FirstSelectedRow() const {
  int64_t first = -1;
  for (const SelectionRange& range : mSelection) {
    // SelectAll on an empty list leaves the range {0, 0}, whose start equals the row count.
    // Skipping it keeps the answer at -1.
    if (range.first != mRowCount && (first == -1 || range.first < first)) first = range.first;
  }
  return first;
}

// The ranges are unsorted, so all of them are looked at: {7, 1} followed by {2, 3} gives max(7, 4)
// = 7.
int64_t NuListbox::LastSelectedRow() const {
  int64_t last = -1;
  for (const SelectionRange& range : mSelection) {
    last = std::max(last, int64_t{range.first} + range.count - 1);
  }
  return last;
}

// Silent while a batch is open, so a gesture must call this before BeginSelectionBatch. The
// handler may close the list, and callers check their scope straight afterwards.
void NuListbox::NotifyChanging() {
  if (mDelegate && mSelectionBatch == 0) mDelegate->SelectionChanging(*this);
}

void NuListbox::NotifyChanged() {
  if (mDelegate && mSelectionBatch == 0) mDelegate->SelectionChanged(*this);
}

// Forgets the anchor as well, so a caller that still needs it must save it first, as the Shift
// press in MouseDown does.
void NuListbox::ClearSelection() {
  mAnchorRow = -1;
  // The selection is emptied before rows are invalidated, and the old ranges are kept aside to
  // tell which rows to redraw.
  const std::vector<SelectionRange> cleared = std::exchange(mSelection, {});
  if (mSuppressRowRedraw) return;
  for (const SelectionRange& range : cleared) {
    for (int64_t row = range.first; row < int64_t{range.first} + range.count; ++row) {
      if (IsRowInView(row)) InvalidateRow(row);
    }
  }
}

void NuListbox::SelectOnly(int64_t row, bool scroll) {
  const EventScope scope(*this);
  NotifyChanging();
  if (scope.Closed()) return;
  // Checked after the notice, because a handler may have changed the number of rows.
  if (row < 0 || row >= mRowCount) row = -1;
  ClearSelection();
  if (row >= 0) {
    mAnchorRow = row;
    mSelection.push_back({static_cast<int32_t>(row), 1});
    if (!mSuppressRowRedraw) {
      InvalidateRow(row);
      if (scroll) ScrollRowIntoView(row);
    }
  }
  NotifyChanged();
}

// A row that is outside the list or already in the wanted state returns before any notice is sent.
void NuListbox::SelectRow(int64_t row, bool select) {
  if (row < 0 || row >= mRowCount || IsRowSelected(row) == select) return;
  const EventScope scope(*this);
  NotifyChanging();
  if (scope.Closed()) return;
  const auto at = static_cast<int32_t>(row);
  if (select) {
    bool isExtended = false;
    if (IsMultipleSelection()) {
      // With {5, 2}, selecting row 4 gives {4, 3} and selecting row 7 gives {5, 3}. The first
      // range that touches the row takes it and the search stops, so a row is never held by two
      // ranges. The anchor stays where it was.
      for (SelectionRange& range : mSelection) {
        if (at == range.first - 1) {
          --range.first;
          ++range.count;
        } else if (at == range.first + range.count) {
          ++range.count;
        } else {
          continue;
        }
        isExtended = true;
        break;
      }
    } else {
      // Also resets the anchor, which is set again below once the new range goes in.
      ClearSelection();
    }
    if (!isExtended) {
      mAnchorRow = row;
      mSelection.insert(mSelection.begin(), {at, 1});
    }
  } else if (IsMultipleSelection()) {
    // With {2, 5}, rows 2 to 6: removing row 2 gives {3, 4}, removing row 6 gives {2, 4}, and
    // removing row 4 gives {2, 2} and {5, 2}.
    for (auto range = mSelection.begin(); range != mSelection.end(); ++range) {
      const int32_t end = range->first + range->count;
      if (at < range->first || at >= end) continue;
      if (at == range->first) {
        ++range->first;
        --range->count;
      } else if (at == end - 1) {
        --range->count;
      } else {
        range->count = at - range->first;
        // The insert may invalidate the iterator, so the shortened count is written before it and
        // the loop is left at once, without reaching the erase below.
        mSelection.insert(range + 1, {at + 1, end - at - 1});
        break;
      }
      // A range of one row has shrunk to nothing and must not stay, since an empty selection is
      // recognised by an empty vector.
      if (range->count <= 0) mSelection.erase(range);
      break;
    }
  } else {
    ClearSelection();
  }
  if (!mSuppressRowRedraw) InvalidateRow(row);
  HideFocusRow();
  ShowFocusRow(row);
  NotifyChanged();
}

void NuListbox::SelectRange(int64_t from, int64_t to) {
  const auto isRow = [this](int64_t row) { return row >= 0 && row < mRowCount; };
  // An end that is not a row, such as an anchor of -1, leaves just the other end to select. If
  // neither is a row, SelectRow ignores the call.
  if (!isRow(from)) return SelectRow(to, true);
  if (!isRow(to)) return SelectRow(from, true);
  const EventScope scope(*this);
  // Runs upwards whichever end came first, so in a multiple selection each row can join the range
  // begun by the one before. The anchor may therefore land on the lower end. Outside a batch, each
  // newly selected row sends its own pair of notices.
  for (int64_t row = std::min(from, to); row <= std::max(from, to) && !scope.Closed(); ++row) {
    SelectRow(row, true);
  }
}

void NuListbox::SelectAll() {
  if (mSelectionType == 0) return;
  // Only a single range over all rows counts as done. Several ranges that together cover the list
  // are replaced by one.
  if (mSelection.size() == 1 && mSelection[0].first == 0 && mSelection[0].count == mRowCount) {
    return;
  }
  const EventScope scope(*this);
  NotifyChanging();
  if (scope.Closed()) return;
  // Leaves the anchor at -1, so a Shift press after this selects the pressed row alone.
  ClearSelection();
  mSelection.push_back({0, mRowCount});
  InvalidateRowArea();
  NotifyChanged();
}

// Must come before ShowFocusRow and before any scrolling: ShowFocusRow does not redraw the row
// that had the focus, and a row's place depends on the top row.
void NuListbox::HideFocusRow() {
  if (mShowFocusRow && mFocusRow >= 0) InvalidateRow(mFocusRow);
  mFocusRow = -1;
}

void NuListbox::ShowFocusRow(int64_t row) {
  mFocusRow = Saturate<int32_t>(row);
  if (mShowFocusRow && row >= 0) InvalidateRow(row);
}

// Rows.

void NuListbox::RowsInserted(int64_t position, int64_t count, bool redraw) {
  mRowCount = Saturate<int32_t>(int64_t{mRowCount} + count);
  const auto at = Saturate<int32_t>(position);
  const auto added = Saturate<int32_t>(count);
  for (size_t i = 0; i < mSelection.size(); ++i) {
    SelectionRange& range = mSelection[i];
    // A range that starts at or after the position moves down whole. One that the position falls
    // inside is split, as the new rows are not selected: {2, 4} with 3 rows put in at 4 becomes
    // {2, 2} and {7, 2}.
    if (range.first >= at) {
      range.first += added;
    } else if (range.first + range.count > at) {
      const SelectionRange after = {at + added, range.first + range.count - at};
      // Shortened before the insert, which may invalidate the reference.
      range.count = at - range.first;
      mSelection.insert(mSelection.begin() + static_cast<ptrdiff_t>(i) + 1, after);
      // Steps over the second half, which is already shifted and would otherwise be shifted again.
      ++i;
    }
  }
  // The rows that clicks started from move with them.
  const auto follow = [at, added](auto& row) {
    // A value of -1 stays as it is, being below any position from 0 up.
    if (row >= at) row += added;
  };
  follow(mAnchorRow);
  follow(mLastClickRow);
  follow(mClickStartSelection);
  follow(mSelectOnRelease);
  follow(mClickedRow);
  // Without a redraw the scroll bar update is not scheduled either.
  if (!redraw) return;
  // Rows put in above the top row move every row in view down.
  if (position < mTopRow + VisibleRowCount()) InvalidateRowsFrom(position);
  if (GetVScrollbar()) ScheduleScrollbarUpdate();
}

// The bar follows a run of inserts once, before the list is next drawn.
void NuListbox::ScheduleScrollbarUpdate() {
  if (mScrollbarUpdatePending) return;
  mScrollbarUpdatePending = true;
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer data) {
        // The list may be gone by the time the loop runs this, so the callback holds a weak
        // reference and tests it.
        const auto* list = static_cast<WeakPane<NuListbox>*>(data);
        // A cleared flag means that someone brought the bar up to date in the meantime, and
        // nothing is left to do.
        if (*list && (*list)->mScrollbarUpdatePending) {
          (*list)->mScrollbarUpdatePending = false;
          (*list)->UpdateVScrollbar();
        }
        // Runs once. Removing the source calls the destroy function, which frees the weak
        // reference.
        return G_SOURCE_REMOVE;
      },
      new WeakPane<NuListbox>(this),
      [](gpointer data) { delete static_cast<WeakPane<NuListbox>*>(data); });
}

void NuListbox::UpdateScrollbarForInsertedRows() {
  // The flag is cleared before the update runs, so a nested call finds nothing pending.
  if (std::exchange(mScrollbarUpdatePending, false)) UpdateVScrollbar();
}

// The delegate hears SelectionChanging before any range changes, should one of them lose a row.
void NuListbox::RowsRemoved(int64_t position, int64_t count) {
  if (count == 0) return;
  const EventScope scope(*this);
  const auto at = Saturate<int32_t>(position);
  const auto removed = Saturate<int32_t>(count);
  const int32_t removedEnd = at + removed;
  const bool isSelectionHit = std::ranges::any_of(mSelection, [&](const SelectionRange& range) {
    return range.first < removedEnd && range.first + range.count > at;
  });
  if (isSelectionHit && mDelegate) {
    mDelegate->SelectionChanging(*this);
    if (scope.Closed()) return;
  }
  std::vector<SelectionRange> kept;
  // As ranges do not overlap, at most one can have rows on both sides of the removed block and
  // become two, hence the one extra place.
  kept.reserve(mSelection.size() + 1);
  // Taking out rows 4 to 6 (at 4, removedEnd 7) turns {2, 8} into {2, 2} and {4, 3}, {5, 4} into
  // {4, 2} and {8, 1} into {5, 1}, while {4, 2} goes altogether. The order of the ranges is kept.
  for (const SelectionRange& range : mSelection) {
    const int32_t end = range.first + range.count;
    if (end <= at) {
      kept.push_back(range);
    } else if (range.first >= removedEnd) {
      kept.push_back({range.first - removed, range.count});
    } else if (range.first < at) {
      kept.push_back({range.first, at - range.first});
      if (end > removedEnd) kept.push_back({at, end - removedEnd});
    } else if (end > removedEnd) {
      kept.push_back({at, end - removedEnd});
    }
  }
  mSelection = std::move(kept);
  // The rows that clicks started from move with them, and are forgotten when they go.
  const auto follow = [at, removed, removedEnd](auto& row) {
    if (row >= removedEnd) {
      row -= removed;
    } else if (row >= at) {
      row = -1;
    }
  };
  follow(mAnchorRow);
  follow(mLastClickRow);
  follow(mClickStartSelection);
  follow(mSelectOnRelease);
  follow(mClickedRow);
  mRowCount = std::max(mRowCount - removed, 0);
  // Sent after the ranges, the remembered rows and the row count have all been changed, so that a
  // handler sees them agree.
  if (isSelectionHit && mSelectionBatch == 0 && mDelegate) {
    mDelegate->SelectionChanged(*this);
    if (scope.Closed()) return;
  }
  InvalidateRowsFrom(position);
  if (GetVScrollbar()) return UpdateScrollbars();
  // Without a bar, a top row that has gone would leave the rows that remain out of sight.
  if (mTopRow > LastTopRow()) ScrollRowsTo(mTopRow, LastTopRow());
}

// Scrolling.

void NuListbox::SetTopRow(int64_t row) {
  // Without a bar nothing else limits the row, so it is clamped here and the rows are moved
  // directly.
  if (!GetVScrollbar()) return ScrollRowsTo(mScrollY, std::clamp<int64_t>(row, 0, LastTopRow()));
  const EventScope scope(*this);
  // The update below does the pending work, and the idle callback then finds the flag clear.
  mScrollbarUpdatePending = false;
  UpdateScrollbars();
  // The bar is fetched again because the update may have closed the list or changed its bars.
  // Setting the value moves the rows by way of ScrollerValueChanged.
  if (!scope.Closed() && GetVScrollbar()) GetVScrollbar()->SetValue(row);
}

int64_t NuListbox::LastTopRow() {
  int64_t last = int64_t{mRowCount} - VisibleRowCount();
  // Keeps a list that is scrolled further than needed where it is: with 100 rows, 10 visible and
  // the top at 95, the answer is 95 and not 90.
  if (mTopRow < mRowCount) last = std::max(last, mTopRow);
  return std::max<int64_t>(last, 0);
}

bool NuListbox::IsRowInView(int64_t row) {
  return mTopRow <= row && row < mTopRow + VisibleRowCount();
}

// Worked out from heights alone, so it can lie past the last row, and callers limit it: top 5, a
// height of 120 and rows of 20 give 5 + 6 - 1 = 10.
int64_t NuListbox::LastRowThatFits() {
  Points height = RowHeight();
  if (height == 0) height = kRowHeightIfNone;
  return TopRow() + Saturate<int64_t>(GetListRect().Height() / height) - 1;
}

void NuListbox::ScrollRowIntoView(int64_t row) {
  const EventScope scope(*this);
  mScrollbarUpdatePending = false;
  // Inserted rows may still be waiting for their bar update, and the top row and list area used
  // below must be current.
  UpdateVScrollbar();
  if (scope.Closed()) return;
  if (row < mTopRow) return SetTopRow(row);
  Points height = RowHeight();
  if (height == 0) height = kRowHeightIfNone;
  double room = GetListRect().Height();
  int64_t fitting = 0;
  // Counts back from the row how many whole rows fit, so the list scrolls no further than it must.
  // With a height of 100, rows of 24 and row 20, four fit and the top becomes 17.
  for (int64_t r = row; r >= 0 && room >= height; --r) {
    room -= height;
    ++fitting;
  }
  // A row taller than the list comes to the top, where it shows in part.
  const int64_t top = row + 1 - std::max<int64_t>(fitting, 1);
  if (top > mTopRow) SetTopRow(top);
}

void NuListbox::ScrollRowsTo(int64_t oldTop, int64_t newTop) {
  const EventScope scope(*this);
  // Both are set together: TopRow() reads mScrollY, while hit testing and IsRowInView read
  // mTopRow.
  mScrollY = newTop;
  mTopRow = newTop;
  InvalidateRowArea();
  if (mDelegate) {
    // Going from top 5 to top 8 with rows of 20 reports -60, as the rows moved up.
    mDelegate->Scrolled(*this,
                        Saturate<int32_t>(static_cast<double>(oldTop - newTop) * RowHeight()));
  }
  if (!scope.Closed() && GetVScrollbar()) UpdateScrollbars();
}

void NuListbox::ScrollerValueChanged(Scroller& scroller, int64_t oldValue, int64_t newValue) {
  if (oldValue == newValue) return;
  const EventScope scope(*this);
  // The focus row is hidden at its old place and shown again at its new one, so that both places
  // are redrawn.
  const int64_t focus = mFocusRow;
  HideFocusRow();
  if (&scroller == GetVScrollbar()) {
    ScrollRowsTo(oldValue, newValue);
  } else if (&scroller == GetHScrollbar()) {
    SetScrollX(static_cast<double>(newValue));
  }
  if (!scope.Closed()) ShowFocusRow(focus);
}

NuListbox::RowHit NuListbox::RowAtPoint(Points x, Points y) {
  const Rect area = GetListRect();
  const Points height = RowHeight();
  Points top = area.top;
  // The row cut off by the bottom edge counts in full: with an area from 0 to 100 and rows of 24,
  // the fifth row spans 96 to 120, and a y of 110 still hits it.
  for (int64_t row = mTopRow; row < mRowCount && top < area.bottom; ++row) {
    const Points bottom = top + height;
    if (top <= y && y < bottom) {
      if (x < area.left || x >= area.right) return {};
      return {row, {x - area.left, y - top}};
    }
    // Rows without height would never reach the bottom, and the loop would walk the whole list.
    if (height <= 0) break;
    top = bottom;
  }
  return {};
}

bool NuListbox::GetRowsBounds(int64_t first, int64_t count, Rect& rows, Rect& clipped) {
  // A first row above the top row fails even if later rows of the run are in view, so callers must
  // start from a row that is shown.
  if (!IsVisible() || first < mTopRow) return false;
  const Rect area = GetListRect();
  const Points height = RowHeight();
  if (height <= 0) return false;
  const Points firstTop = area.top + static_cast<double>(first - mTopRow) * height;
  if (firstTop >= mBounds.bottom || first >= mRowCount) return false;
  // Rows past the end are cut off. With the top at 3, the area starting at 30 and rows of 20, rows
  // 5 and 6 span 70 to 110.
  const int64_t last = std::min(first + count, int64_t{mRowCount});
  const Points bottom =
      std::min<double>(area.top + static_cast<double>(last - mTopRow) * height, mBounds.bottom);
  rows = Rect::FromEdges(area.left, firstTop, area.right, bottom);
  return IntersectRect(rows, area, clipped);
}

void NuListbox::InvalidateRowArea() {
  const Rect area = GetListRect();
  InvalidateRect(&area, false);
}

// The mouse.

bool NuListbox::MouseDown(const MouseEventInfo& event) {
  const EventScope scope(*this);
  const Rect area = GetListRect();
  if (!IsEnabled()) return true;
  const PixelsPoint pixel = PointToDevicePixels(event.position);
  const bool isDouble = mClickTester.IsDoubleClick(event.modifiers, pixel.x, pixel.y);
  mDragDeselects = false;
  mSelectOnRelease = -1;

  const Points x = event.position.x;
  const Points y = event.position.y;
  if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) {
    // A press above the rows goes to the provider. One beside or below the area, or above it but
    // past its right edge, is not handled here.
    if (y >= area.top || x >= area.right) return false;
    mProvider->RouteMouseDown(event);
    return true;
  }
  if (AcceptFocus() && TakesFocusOnClick()) SetFocus();
  if (scope.Closed()) return true;

  const bool isContextual = IsContextualClick(event);
  const RowHit hit = RowAtPoint(x, y);
  int64_t row = hit.row;
  if (row < 0) {
    // Below the rows there is nothing to double-click: the release tells of the selection.
    if (isDouble) mClickTester.Reset();
    if (!mRequiresSelection) {
      mLastClickRow = -1;
      // Told before the batch opens, which then silences the notices of SelectOnly. The release
      // sends SelectionChanged.
      NotifyChanging();
      if (scope.Closed()) return true;
      BeginSelectionBatch();
      SelectOnly(-1, true);
      if (scope.Closed()) return true;
    }
  } else {
    mClickStartSelection = Saturate<int32_t>(FirstSelectedRow());
    mClickedRow = Saturate<int32_t>(row);
    const RowClick click = {hit.inRow, isDouble ? 2 : 1, event.modifiers, event.button};
    if (mProvider->RowClicked(row, click) || scope.Closed()) return true;
    // The press goes on with the pressed row, wherever its handlers have moved it.
    row = mClickedRow;
    if (row < 0) return true;

    // A second press on the same row. One branch captures the mouse and leaves DoubleClick to
    // MouseUp; the other reports it now and resets the tester first, so that the release does not
    // report it again.
    if (isDouble && row == mLastClickRow && !mDragMoved) {
      if (IsNewAPIControl()) {
        SetMouseCapture(this);
      } else if (mDelegate) {
        mClickTester.Reset();
        mDelegate->DoubleClick(*this);
      }
      return true;
    }
    // A second press on another row, or after the first one dragged, is a click of its own, and
    // so is its release.
    if (isDouble) mClickTester.Reset();

    // A contextual press on a selected row leaves the selection alone, so that it applies to all
    // the selected rows.
    if (!(IsRowSelected(row) && isContextual)) {
      NotifyChanging();
      if (scope.Closed()) return true;
      BeginSelectionBatch();
      // Shift and Control count only when there is a selection to extend; otherwise the press is a
      // plain one.
      const bool extends = mSelectionType != 0 && !mSelection.empty();
      const bool shift = extends && (event.modifiers & kShiftModifier);
      const bool control = extends && (event.modifiers & kControlModifier);
      if (shift && control) {
        SelectRange(mLastClickRow, row);
      } else if (control) {
        HideFocusRow();
        bool select = !IsRowSelected(row);
        // The last selected row of a list that requires a selection cannot be toggled off.
        if (mRequiresSelection && SelectedRowCount() <= 1) select = true;
        // The drag that follows goes on selecting or deselecting, as this press began.
        mDragDeselects = !select;
        SelectRow(row, select);
        ShowFocusRow(row);
      } else if (shift) {
        HideFocusRow();
        // ClearSelection forgets the anchor and SelectRange may move it. With anchor 8, a Shift
        // press on row 5 selects 5 to 8 in a multiple selection, and with 8 put back a next one on
        // row 10 selects 8 to 10.
        const int64_t anchor = mAnchorRow;
        ClearSelection();
        SelectRange(anchor, row);
        mAnchorRow = anchor;
        ShowFocusRow(row);
      } else if ((mEnableDrag || mEnableDragReorder) && IsRowSelected(row) &&
                 SelectedRowCount() > 1) {
        HideFocusRow();
        mSelectOnRelease = Saturate<int32_t>(row);
        ShowFocusRow(row);
      } else {
        HideFocusRow();
        SelectOnly(row, false);
        ShowFocusRow(row);
      }
      if (scope.Closed()) return true;
    }
    // Set after the selection, since Shift with Control ranges from the previous clicked row.
    mLastClickRow = Saturate<int32_t>(row);
  }

  // A handler may have kept control until the button was up, and then the gesture is ended here.
  // Otherwise the batch stays open until MouseUp.
  if (!IsMouseButtonDown(*this) || isContextual) {
    EndGesture();
  } else {
    SetMouseCapture(this);
  }
  // Cleared last, because the double-click test above needs to know whether the previous press was
  // dragged.
  mDragMoved = false;
  return true;
}

void NuListbox::EndGesture() {
  EndSelectionBatch();
  if (mSelectionBatch == 0 && mDelegate) mDelegate->SelectionChanged(*this);
}

void NuListbox::MouseDrag(Points x, Points y) {
  const EventScope scope(*this);
  Rect area = mBounds;
  AdjustRect(area, true, true);
  if (IsHScrollbarShown()) area.bottom -= ScrollbarWidth();

  int64_t row = -1;
  bool hasRow = false;
  if (Scroller* bar = GetVScrollbar()) {
    if (y < area.top) {
      if (bar->GetValue() == 0) {
        if (IsMultipleSelection()) return;
        if (mRequiresSelection) return SelectOnly(0, true);
        if (mFocusRow == 0 && mSelection.empty()) return;
        HideFocusRow();
        SelectOnly(-1, false);
        return ShowFocusRow(0);
      }
      // Each drag event above the list scrolls by one row and takes the new top row as the one
      // under the pointer.
      bar->SetValue(bar->GetValue() - 1);
      if (scope.Closed() || FirstSelectedRow() == mTopRow) return;
      row = mTopRow;
      hasRow = true;
    } else if (y >= area.bottom && bar->GetValue() < bar->GetMaximum()) {
      bar->SetValue(bar->GetValue() + 1);
      if (scope.Closed()) return;
    }
  }
  if (!hasRow) row = RowAtPoint(x, y).row;

  if (row < 0) {
    if (IsMultipleSelection()) return;
    const int64_t lastRow = mRowCount - 1;
    if (mRequiresSelection) {
      const int64_t target = std::min(lastRow, LastRowThatFits());
      if (!IsRowSelected(target)) SelectOnly(target, true);
      return;
    }
    if (mSelection.empty()) return;
    HideFocusRow();
    // Selects the first row past those that fit and scrolls it in. Once there is none, the
    // selection is cleared and the last row gets the focus.
    const int64_t next = LastRowThatFits() + 1;
    SelectOnly(next <= lastRow ? next : -1, true);
    return ShowFocusRow(std::max<int64_t>(lastRow, 0));
  }

  // Leaving the row stops the release from selecting it alone, and the next press from counting as
  // a double click.
  if (row != mLastClickRow) mDragMoved = true;
  if (!IsMultipleSelection()) {
    if (row == FirstSelectedRow()) return;
    HideFocusRow();
    SelectOnly(row, false);
    return ShowFocusRow(row);
  }
  const bool target = !mDragDeselects;
  if (row == mLastClickRow && IsRowSelected(row) == target) return;
  HideFocusRow();
  // The pointer may skip rows between two events, so all rows from the last one handled are set:
  // from 4 to 7 it takes 4, 5, 6 and 7.
  const int64_t step = row >= mLastClickRow ? 1 : -1;
  for (int64_t r = mLastClickRow; !scope.Closed(); r += step) {
    SelectRow(r, target);
    if (r == row) break;
  }
  if (scope.Closed()) return;
  mLastClickRow = Saturate<int32_t>(row);
  ShowFocusRow(row);
}

void NuListbox::SelectPressedRowAlone() {
  // Taken and cleared at once, so that one press is settled by one release at most.
  const int64_t row = std::exchange(mSelectOnRelease, -1);
  if (row < 0 || mDragMoved) return;
  const EventScope scope(*this);
  // Told as part of the press, whose gesture may have ended already when the release came.
  if (mSelectionBatch == 0) NotifyChanging();
  if (scope.Closed()) return;
  // Holds back the notices of SelectOnly, as MouseUp sends one SelectionChanged after this
  // returns.
  BeginSelectionBatch();
  HideFocusRow();
  SelectOnly(row, false);
  ShowFocusRow(row);
  EndSelectionBatch();
}

void NuListbox::MouseUp(Points, Points) {
  const EventScope scope(*this);
  SelectPressedRowAlone();
  if (scope.Closed()) return;
  EndSelectionBatch();
  if (!mDelegate) return;
  // The release of a double click reports DoubleClick in place of SelectionChanged.
  if (mClickTester.WithinDoubleClickTime()) {
    mClickTester.Reset();
    return mDelegate->DoubleClick(*this);
  }
  if (mSelectionBatch == 0) mDelegate->SelectionChanged(*this);
}

// Keys.

void NuListbox::MoveSelectionTo(int64_t row) {
  const EventScope scope(*this);
  HideFocusRow();
  ScrollRowIntoView(row);
  if (scope.Closed()) return;
  SelectOnly(row, true);
  if (!scope.Closed()) ShowFocusRow(row);
}

bool NuListbox::KeyUpOrDown(bool isUp, bool extends) {
  const EventScope scope(*this);
  const int64_t lastRow = mRowCount - 1;
  if (extends && IsMultipleSelection()) {
    if (mSelection.empty()) return true;
    // Shift only ever adds a row: with rows 4 to 6 selected, Up adds 3 and Down adds 7.
    const int64_t next = isUp ? FirstSelectedRow() - 1 : LastSelectedRow() + 1;
    if (next < 0 || next > lastRow) return true;
    HideFocusRow();
    ScrollRowIntoView(next);
    if (scope.Closed()) return true;
    SelectRow(next, true);
    if (!scope.Closed()) ShowFocusRow(next);
    return true;
  }
  const int64_t selected = SelectedRowCount();
  // Several selected rows first shrink to the one at the end the key points to, without moving
  // past it.
  if (selected >= 2) {
    MoveSelectionTo(isUp ? FirstSelectedRow() : LastSelectedRow());
  } else if (selected == 1) {
    const int64_t next = isUp ? FirstSelectedRow() - 1 : FirstSelectedRow() + 1;
    if (next >= 0 && next <= lastRow) MoveSelectionTo(next);
  } else if (mRowCount > 0) {
    int64_t next = 0;
    // Rows removed since may have left the focus row past the last one.
    if (mFocusRow >= 0) next = std::clamp<int64_t>(mFocusRow + (isUp ? -1 : 1), 0, lastRow);
    MoveSelectionTo(next);
  }
  return true;
}

bool NuListbox::KeyDown(uint8_t character, uint32_t, uint32_t modifiers) {
  if (modifiers & kSuperModifier) return false;
  const EventScope scope(*this);
  const int64_t visible = VisibleRowCount();
  const int64_t lastRow = mRowCount - 1;
  // -1 scrolls to the end.
  const auto scrollTo = [&](int64_t top) {
    if (GetVScrollbar()) {
      // The bar must know of rows just inserted before its maximum is used as the end.
      mScrollbarUpdatePending = false;
      UpdateVScrollbar();
      if (Scroller* bar = scope.Closed() ? nullptr : GetVScrollbar()) {
        bar->SetValue(top < 0 ? bar->GetMaximum() : top);
      }
    } else {
      SetTopRow(top < 0 ? std::max<int64_t>(mRowCount - visible, 0) : top);
    }
  };
  const auto selectShown = [&](int64_t row, bool scroll) {
    HideFocusRow();
    SelectOnly(row, scroll);
    if (!scope.Closed()) ShowFocusRow(row);
  };
  switch (character) {
    case kHomeKey:
      scrollTo(0);
      if (!scope.Closed()) selectShown(0, false);
      return true;
    case kEndKey:
      scrollTo(-1);
      if (!scope.Closed()) selectShown(lastRow, false);
      return true;
    case kPageUpKey: {
      const int64_t top = TopRow();
      // The first press goes to the top row without scrolling, and the next one turns the page.
      if (top < mFocusRow) {
        selectShown(top, false);
        return true;
      }
      // A page is the rows shown but one, and at least one row.
      const int64_t newTop = std::max<int64_t>(std::min(top - visible + 1, top - 1), 0);
      SetTopRow(newTop);
      if (!scope.Closed()) selectShown(newTop, true);
      return true;
    }
    case kPageDownKey: {
      const int64_t bottom = TopRow() + visible - 1;
      if (mFocusRow < bottom) {
        selectShown(std::min(bottom, lastRow), false);
        return true;
      }
      // Without a bar the rows stop where a bar would stop them, with the last row at the bottom.
      int64_t newTop = std::min(std::max(bottom, TopRow() + 1), lastRow);
      if (!GetVScrollbar()) newTop = std::min(newTop, std::max<int64_t>(mRowCount - visible, 0));
      SetTopRow(newTop);
      if (!scope.Closed()) selectShown(std::min(newTop + visible, int64_t{mRowCount}) - 1, true);
      return true;
    }
    case kUpKey: return KeyUpOrDown(true, modifiers & kShiftModifier);
    case kDownKey: return KeyUpOrDown(false, modifiers & kShiftModifier);
    default: return false;
  }
}

bool NuListbox::MouseWheel(Points, Points, Points deltaX, Points deltaY) {
  Scroller* horizontal = GetHScrollbar();
  // A horizontal movement that is used here drops the vertical part of the same event.
  if (horizontal && horizontal->IsEnabled() && deltaX != 0) {
    SetHorizontalScroll(mScrollX + deltaX);
  } else if (IsEnabled()) {
    // The vertical delta counts in rows. With 100 rows, 10 visible and the top at 88, a delta of 5
    // stops at 90.
    const int64_t top = std::min(TopRow() + Saturate<int64_t>(static_cast<double>(deltaY)),
                                 int64_t{mRowCount} - VisibleRowCount());
    SetTopRow(std::max<int64_t>(top, 0));
  }
  return true;
}

// Focus and the pane.

void NuListbox::GotFocus() {
  mHasFocus = true;
  if (mFocusRow >= 0 && mFocusRow < mRowCount) InvalidateRow(mFocusRow);
}

void NuListbox::LostFocus() {
  mHasFocus = false;
  if (mFocusRow >= 0 && mFocusRow < mRowCount) InvalidateRow(mFocusRow);
}

bool NuListbox::AcceptFocus() { return IsEnabled() && IsVisible(); }

bool NuListbox::GetFocusRingBounds(Rect& bounds) {
  bounds = mBounds;
  return true;
}

void NuListbox::SetBounds(const Rect& bounds, BoundsOptions options) {
  const EventScope scope(*this);
  // The base class goes first, so that the bars are placed by the new bounds.
  ScrollingListbox::SetBounds(bounds, options);
  if (scope.Closed()) return;
  if (Scroller* bar = GetVScrollbar()) {
    bar->SetBounds(VScrollbarRect(), options);
    UpdateVScrollbar();
  }
  if (scope.Closed()) return;
  if (Scroller* bar = GetHScrollbar()) {
    bar->SetBounds(HScrollbarRect(), options);
    UpdateHScrollbar();
  }
}

void NuListbox::StateChanged(PaneState state) {
  const EventScope scope(*this);
  if (state == PaneState::kEnabled || state == PaneState::kDisabled) InvalidateCell(-1, -1);
  ScrollingListbox::StateChanged(state);
  if (!scope.Closed() && AutoHidesScrollbars() && IsVisible()) UpdateScrollbars();
}

}  // namespace vell
