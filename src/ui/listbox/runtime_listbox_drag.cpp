// Dragging rows out of a list box and to another place in it, and drops on its rows.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/listbox/runtime_listbox_internal.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/transfer/application_drag.h"
#include "ui/transfer/drag_item.h"
#include "vell/drag_item.h"

namespace vell {
namespace {

// Turns a press on a row into a drag once the pointer has moved far enough, then tracks where the
// rows would land and carries out the drop. mDragState is the link between the steps:
// TrackDragOverRow stores the target that ComputeDropTarget worked out, and DropObject later acts
// on that stored target, not on the drop point. Dragged rows are kept by index and by serial, so
// that they can be found again after handlers change the list. Handlers may also close the list,
// so an EventScope is checked after they run, before members are touched again.
const Event<bool(RuntimeObject* drag, int64_t row)> kDragRow(DesktopListboxClass, ListboxClass,
                                                             "DragRow");
const Event<bool(int64_t x, int64_t y, RuntimeObject* drag, int64_t action, int64_t* row,
                 int64_t* parentRow, int64_t* position)>
    kDragOverRow(DesktopListboxClass, ListboxClass, "DragOverRow");
const Event<void(int64_t x, int64_t y, RuntimeObject* drag, int64_t action, int64_t row,
                 int64_t parentRow, int64_t position)>
    kDropObjectOnRow(DesktopListboxClass, ListboxClass, "DropObjectOnRow");

// Depth of the band in which a drag scrolls the list, for an edge with no heading or horizontal
// scrollbar to set it.
constexpr Points kEdgeMargin = 5;

}  // namespace

// Clears only the drop target. The reordering flag and the dragged rows stay, so a reorder drag
// that leaves the list can come back and go on; StartRowDrag clears those itself.
void RuntimeListbox::ResetDragState() {
  mDragState.dragOver = false;
  mDragState.dropAccepted = true;
  mDragState.dropDepth = 0;
  mDragState.dropRow = -1;
  mDragState.dropParentRow = -1;
  mDragState.dropPosition = DropPosition::kNowhere;
}

void RuntimeListbox::PressRow(int64_t row, Point windowPoint) {
  const EventScope scope(*this);
  HideFocusRow();
  // A row that is already selected keeps the whole selection, so that several rows can be dragged
  // together.
  if (!IsRowSelected(row)) {
    BeginSelectionBatch();
    SelectOnly(row, true);
    EndSelectionBatch();
    if (scope.Closed()) return;
  }
  // Stored only after the selection handlers have run, since one of them may have closed the list.
  mPressedRow = Saturate<int32_t>(row);
  mPressPoint = windowPoint;
  if (IsRowSelected(row)) ShowFocusRow(row);
}

bool RuntimeListbox::StartRowDragIfMoved(Points x, Points y) {
  if (!(EnablesDrag() || EnablesDragReorder()) || mPressedRow < 0) return false;
  if (!HasMovedPastDragThreshold(mPressPoint, {x, y})) return false;
  // Taking the row out of mPressedRow lets one press start one drag at most: later moves find -1
  // and return false.
  const int64_t row = std::exchange(mPressedRow, -1);
  mPressPoint = {-1, -1};
  StartRowDrag(row, {x, y});
  return true;
}

// Runs the drag from start to end: the state set up here is used by the drag-over and drop methods
// while RunApplicationDrag is working, and is cleared once it returns.
void RuntimeListbox::StartRowDrag(int64_t row, Point pointer) {
  ListboxControl* control = Control();
  if (!control) return;
  const EventScope scope(*this);
  mDragState.reordering = EnablesDragReorder();
  if (mDragState.reordering) {
    ResetDragState();
    mDragState.draggedRows.clear();
    mDraggedSerials.clear();
    for (const SelectionRange& range : SortedSelection()) {
      for (int64_t each = range.first; each < int64_t{range.first} + range.count; ++each) {
        const RowEntry* entry = RowEntryAt(each);
        if (!entry) continue;
        mDragState.draggedRows.push_back(each);
        mDraggedSerials.push_back(entry->serial);
      }
    }
    // Notes the state of the rows that these indexes belong to; FollowDraggedRows looks them up
    // again only when the count differs.
    mDraggedChanges = mRows.Changes();
  }
  Rect rows;
  Rect clipped;
  // The outline starts over the row's visible part, and the drag moves it with the pointer; a
  // reorder drag shows none.
  Rect shown;
  if (GetRowsBounds(row, 1, rows, clipped)) {
    shown = mDragState.reordering ? Rect::FromSize(clipped.left, clipped.top, 0, 0) : clipped;
  }
  const ObjectHandle drag = DragItemClass.NewInstance();
  if (!drag) return;
  // The item takes its rectangle relative to the control, while the row bounds share the
  // coordinates of mBounds, hence the subtraction.
  DragItemConstructorWithRectControl(
      drag.Get(), control, Saturate<int64_t>(shown.left.value - mBounds.left.value),
      Saturate<int64_t>(shown.top.value - mBounds.top.value),
      Saturate<int64_t>(shown.Width().value), Saturate<int64_t>(shown.Height().value), nullptr);
  const bool wanted = kDragRow.Fire(control, drag.Get(), row);
  if (scope.Closed()) return;
  // A reorder drag goes ahead whatever DragRow returns; other drags need true from the handler.
  const bool drags = wanted || mDragState.reordering;
  if (drags) {
    ReleaseMouseCapture();
    if (auto* item = RecordOrRaise<DragItemObject>(drag.Get())) RunApplicationDrag(*item);
    if (scope.Closed()) return;
  }
  ResetDragState();
  mDragState.reordering = false;
  mDragState.draggedRows.clear();
  mDraggedSerials.clear();
  InvalidateCell(-1, -1);
  mDragMoved = true;
  // A declined drag leaves the press going on; a drag took the release of the button, which ends
  // the press as a release would.
  if (!drags) return;
  mMouseIsDown = false;
  mMouseDownHandled = false;
  // A handler of the drag that raised ends the press there too, with no word of its selection.
  if (IsExceptionPending()) return EndSelectionBatch();
  CellListbox::MouseUp(pointer.x, pointer.y);
}

SubPane* RuntimeListbox::FindDropTarget(DragItemObject* item, Points x, Points y) {
  // While reordering, the list itself takes the drag wherever the pointer is, without the usual
  // search for a target.
  if (mDragState.reordering) return this;
  return CellListbox::FindDropTarget(item, x, y);
}

bool RuntimeListbox::DragOver(DragItemObject* item, Points x, Points y) {
  // The point is relative to the pane but GetListRect is not, so the pane's origin is added. A
  // true result from the tracking means refused, or closed, and the base class is then not asked.
  if (PointInRect({x + mBounds.left, y + mBounds.top}, GetListRect()) &&
      TrackDragOverRow(item, x, y)) {
    return true;
  }
  return CellListbox::DragOver(item, x, y);
}

bool RuntimeListbox::TrackDragOverRow(DragItemObject* item, Points x, Points y) {
  const EventScope scope(*this);
  mDragState.dragOver = true;
  DropTarget target = ComputeDropTarget(x, y);
  if (scope.Closed()) return true;
  bool refused = false;
  // The handler gets copies of the computed row, parent and position by address, and what it
  // leaves in them becomes the target.
  if (kDragOverRow.IsHandled(Control())) {
    int64_t row = target.row;
    int64_t parent = target.parentRow;
    auto position = static_cast<int64_t>(target.position);
    refused = kDragOverRow.Fire(Control(), Saturate<int64_t>(x.value), Saturate<int64_t>(y.value),
                                item, item ? item->mAction : 0, &row, &parent, &position);
    if (scope.Closed()) return true;
    // A handler that raised refuses the drop, and the pane's own DragOver is not asked.
    if (IsExceptionPending()) refused = true;
    // A new parent makes the computed depth stale. A folder at depth 2 gives depth 3; a parent
    // that is no folder, or any parent in a flat list, gives 0.
    if (parent != target.parentRow) {
      const RowEntry* folder = RowEntryAt(parent);
      target.depth = mHierarchical && folder && folder->IsFolder() ? folder->depth + 1 : 0;
    }
    target.row = row;
    target.parentRow = parent;
    // Handlers can store any integer, so it is limited before the cast: 7 becomes 3.
    target.position = static_cast<DropPosition>(std::clamp<int64_t>(position, 0, 3));
  }
  mDragState.dropAccepted = !refused;
  if (refused) mDragState.dragOver = false;
  const auto row = Saturate<int32_t>(target.row);
  const auto parent = Saturate<int32_t>(target.parentRow);
  const auto depth = Saturate<int32_t>(target.depth);
  // Redraws only when the target changes, not on every move of the pointer.
  if (row != mDragState.dropRow || parent != mDragState.dropParentRow ||
      depth != mDragState.dropDepth || target.position != mDragState.dropPosition) {
    mDragState.dropRow = row;
    mDragState.dropParentRow = parent;
    mDragState.dropDepth = depth;
    mDragState.dropPosition = target.position;
    Invalidate(true);
  }
  return refused;
}

// Besides finding the target, each call scrolls by one step when the pointer is near the top or
// bottom edge, so the row is looked up after the scroll.
RuntimeListbox::DropTarget RuntimeListbox::ComputeDropTarget(Points x, Points y) {
  DropTarget target;
  const Points topMargin = HasHeading() ? GetHeaderHeight() : kEdgeMargin;
  const Points bottomMargin = IsHScrollbarShown() ? ScrollbarWidth() : kEdgeMargin;
  if (Scroller* bar = GetVScrollbar()) {
    const int64_t value = bar->GetValue();
    if (y < topMargin && value != 0) {
      bar->SetValue(value - 1);
    } else if (y >= mBounds.Height() - bottomMargin && value < bar->GetMaximum()) {
      bar->SetValue(value + 1);
    }
  }
  const RowHit hit = RowAtPoint(x + mBounds.left, y + mBounds.top);
  Points offset = x;
  if (hit.row < 0 || hit.row >= RowCount()) {
    target.position = DropPosition::kAfterAllRows;
    // Below the last row the target is the last row, which is -1 in an empty list.
    target.row = RowCount() - 1;
  } else {
    offset = hit.inRow.x;
    const Points height = RowHeight();
    target.row = hit.row;
    // In a row 20 high, a y of 2 or less means after the row above, 18 or more means after this
    // row, and anything between means on it. Above row 0 the target row is -1.
    if (!mDragState.reordering) {
      target.position = DropPosition::kOnRow;
      if (hit.inRow.y >= height - 2) {
        target.position = DropPosition::kAfterRow;
      } else if (hit.inRow.y <= 2) {
        target.position = DropPosition::kAfterRow;
        --target.row;
      }
    } else {
      // A reorder never lands on a row, so the row is split in half: at height 20, a y of 9 on row
      // 4 gives row 3, and 10 gives row 4.
      target.position = DropPosition::kAfterRow;
      if (hit.inRow.y < height / 2) --target.row;
    }
  }
  if (!mHierarchical || target.row >= RowCount()) return target;
  int64_t maxDepth = 0;
  int64_t minDepth = 0;
  if (const RowEntry* entry = RowEntryAt(target.row)) {
    // The deepest place is inside the row if it is a folder, otherwise beside it. The shallowest
    // is the depth of the next row, since anything less would cut that row off from its parent.
    maxDepth = entry->depth + (entry->IsFolder() ? 1 : 0);
    if (target.position == DropPosition::kAfterRow && target.row < RowCount() - 1) {
      minDepth = RowEntryAt(target.row + 1)->depth;
    }
  }
  if (minDepth < maxDepth) {
    // The pointer's horizontal place picks the depth, to the nearest step. With line edges at 10
    // for depth 0 and 50 for depth 2, the step is 20, and an offset of 20 gives (20 - 10 + 10) /
    // 20 = 1.
    const double x0 = GetDropLineLeft(minDepth) - mBounds.left;
    const double x1 = GetDropLineLeft(maxDepth) - mBounds.left;
    const double step = (x1 - x0) / static_cast<double>(maxDepth - minDepth);
    target.depth =
        step == 0
            ? 0
            : Saturate<int64_t>(static_cast<double>(minDepth) + (offset - x0 + step / 2) / step);
    // A pointer far to the left or right would otherwise give a depth outside the range.
    target.depth = std::clamp(target.depth, minDepth, maxDepth);
  } else {
    target.depth = minDepth;
  }
  // The parent is the nearest folder, from the target row upwards, that is shallower than the
  // chosen depth; -1 means there is none.
  int64_t parent = target.row;
  while (parent >= 0) {
    const RowEntry* entry = RowEntryAt(parent);
    if (entry && entry->depth < target.depth && entry->IsFolder()) break;
    --parent;
  }
  target.parentRow = parent;
  return target;
}

void RuntimeListbox::DragExit(DragItemObject* item) {
  ResetDragState();
  if (mDragState.reordering || ShowsDropIndicator()) Invalidate(true);
  CellListbox::DragExit(item);
}

// Rebuilds the indexes from the serials after the rows have changed. The result is in ascending
// order, which MoveDraggedRows depends on, and rows that have gone are left out.
void RuntimeListbox::FollowDraggedRows() {
  if (mRows.Changes() == mDraggedChanges) return;
  mDraggedChanges = mRows.Changes();
  const std::unordered_set<uint32_t> serials(mDraggedSerials.begin(), mDraggedSerials.end());
  std::vector<int64_t>& rows = mDragState.draggedRows;
  rows.clear();
  for (int64_t row = 0; row < EntryCount() && rows.size() < serials.size(); ++row) {
    const RowEntry* entry = mRows[static_cast<size_t>(row)].get();
    if (entry && serials.contains(entry->serial)) rows.push_back(row);
  }
}

// Refuses a drop whose parent is a dragged row or lies inside one, as a folder cannot go into
// itself.
bool RuntimeListbox::IsValidReorderTarget() {
  FollowDraggedRows();
  const int64_t parent = mDragState.dropParentRow;
  for (const int64_t dragged : mDragState.draggedRows) {
    if (dragged == parent || dragged < 0 || dragged >= RowCount()) return false;
    const RowEntry* entry = RowEntryAt(dragged);
    if (!entry) return false;
    // Everything under a row is the run of deeper rows right after it: with depths 1, 2, 3, 1, the
    // first row holds the next two.
    for (int64_t below = dragged + 1; below < RowCount(); ++below) {
      const RowEntry* child = RowEntryAt(below);
      if (!child || child->depth <= entry->depth) break;
      if (below == parent) return false;
    }
  }
  return true;
}

void RuntimeListbox::DropObject(DragItemObject* item, Points x, Points y) {
  const EventScope scope(*this);
  if (mDragState.reordering && mDragState.dropAccepted) {
    if (!IsValidReorderTarget()) return;
    // Cleared before the move, so that handlers called from it find the reorder over.
    mDragState.reordering = false;
    MoveDraggedRows();
    if (scope.Closed()) return;
  }
  mDragState.dragOver = false;
  // A handler of the drop that raises ends it: none after it runs with the exception pending.
  if (mDragState.dropAccepted && !IsExceptionPending()) {
    // The point as the drop brought it (SubPane::DropObject).
    kDropObjectOnRow.Fire(Control(), Saturate<int64_t>(x.value), Saturate<int64_t>(y.value), item,
                          item ? item->mAction : 0, mDragState.dropRow, mDragState.dropParentRow,
                          static_cast<int64_t>(mDragState.dropPosition));
    if (scope.Closed()) return;
    if (!IsExceptionPending()) CellListbox::DropObject(item, x, y);
    if (scope.Closed()) return;
  }
  ResetDragState();
  Invalidate(true);
}

// Offers the move to the handler first, and moves the rows here only if it did not, and only in a
// flat list.
void RuntimeListbox::MoveDraggedRows() {
  const EventScope scope(*this);
  FollowDraggedRows();
  // Rows that handlers removed are not moved; with none left there is nothing to reorder.
  if (mDragState.draggedRows.empty()) return;
  // A copy, since a later FollowDraggedRows rewrites the member.
  const std::vector<int64_t> dragged = mDragState.draggedRows;
  int64_t target = int64_t{mDragState.dropRow} + 1;
  int64_t parent = mDragState.dropParentRow;
  int64_t above = 0;
  for (const int64_t row : dragged) {
    // The handler is given places as they will be once the dragged rows are out. Rows 1 and 2
    // dropped after row 5 give a target of 6 and two rows above, so it hears 4; a parent at 5
    // becomes 3.
    if (row <= mDragState.dropRow) ++above;
    if (row < mDragState.dropParentRow) --parent;
  }
  // The rows land after the row that the drop followed, wherever the handlers move it.
  const RowEntry* dropEntry = RowEntryAt(mDragState.dropRow);
  const bool followsRow = dropEntry != nullptr;
  const uint32_t dropSerial = dropEntry ? dropEntry->serial : 0;
  const bool handled = DragReorderRows(*this, target - above, parent);
  if (scope.Closed() || handled || IsExceptionPending() || mHierarchical || target < 0) return;
  // The edit knows its cell by the row's index, which the move changes.
  CommitCellEdit();
  if (scope.Closed()) return;
  SelectOnly(-1, true);
  if (scope.Closed()) return;
  // Handlers may have changed the rows: the dragged ones are found again, and the target is kept
  // within the list.
  FollowDraggedRows();
  const std::vector<int64_t> rows = mDragState.draggedRows;
  if (const int64_t now = followsRow ? IndexOfSerial(dropSerial) : -1; now >= 0) target = now + 1;
  target = std::clamp<int64_t>(target, 0, EntryCount());
  AbandonSort();
  std::vector<std::unique_ptr<RowEntry>> taken;
  std::vector<std::unique_ptr<RowEntry>>& all = mRows.Flat();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Each row already taken out shifts the later ones up by one: rows 1 and 2 are both removed at
    // index 1.
    const int64_t at = rows[i] - static_cast<int64_t>(i);
    taken.push_back(std::move(all[static_cast<size_t>(at)]));
    all.erase(all.begin() + at);
    // A removal before the insertion point moves that point up too: for rows 1 and 2 dropped after
    // row 5, 6 becomes 5 and then 4.
    if (at < target) --target;
  }
  target = std::clamp<int64_t>(target, 0, EntryCount());
  all.insert(all.begin() + target, std::make_move_iterator(taken.begin()),
             std::make_move_iterator(taken.end()));
  InvalidateCell(-1, -1);
  // The entries were moved out of taken, but its size still gives the number of rows to select at
  // their new places.
  for (size_t i = 0; i < taken.size(); ++i) {
    SelectRow(target + static_cast<int64_t>(i), true);
    if (scope.Closed()) return;
  }
  ShowFocusRow(target);
}

}  // namespace vell
