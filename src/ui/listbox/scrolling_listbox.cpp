/*
 * Keeps a list's scroll bars in step with its rows and columns. Each bar takes room from the
 * other, so an update that shows or hides one goes on to place and update the other, and
 * gUpdatingHScrollbar ends that circle. The row height is measured on demand and kept until the
 * text size or unit changes. Steps that can lead back into the list are followed by a test of the
 * EventScope and of the bar's pointer before either is used again.
 */
#include "ui/listbox/scrolling_listbox.h"

#include <algorithm>
#include <cmath>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

constexpr Points kRowHeightIfNone = 12;
constexpr Points kDragScrollMargin = 3;
constexpr int64_t kHorizontalLineStep = 16;
constexpr Points kHorizontalPageMargin = 20;

// Laying the columns out again can come back to the horizontal bar while it is being updated.
bool gUpdatingHScrollbar = false;

}  // namespace

ScrollingListbox::ScrollingListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : CommonListbox(parent, panelIndex, bounds) {
  ComputeColumnEdges();
}

// With automatic hiding off, a wanted bar counts as shown even before it is made; with it on, the
// bar's own visibility decides.
bool ScrollingListbox::IsVScrollbarShown() const {
  return mHasVScrollbar && (!mAutoHideScrollbars || (mVScrollbar && mVScrollbar->GetOwnVisible()));
}

bool ScrollingListbox::IsHScrollbarShown() const {
  return mHasHScrollbar && (!mAutoHideScrollbars || (mHScrollbar && mHScrollbar->GetOwnVisible()));
}

void ScrollingListbox::AdjustRect(Rect& rect, bool insetBorder, bool belowHeader) {
  if (insetBorder) {
    rect.top += mInsetTop;
    rect.left += mInsetLeft;
    rect.bottom -= mInsetBottom;
    rect.right -= mInsetRight;
  }
  // The first row's top line lies on the header's last line.
  if (HasHeading() && belowHeader) rect.top += GetHeaderHeight() - 1;
}

// With bounds from 0 to 200, insets of 1, a header of 20 and a horizontal bar of 16, the rows lie
// from 1 + 19 = 20 to 200 - 1 - 16 = 183.
Rect ScrollingListbox::GetListRect() {
  Rect rect = mBounds;
  AdjustRect(rect, true, true);
  const double bar = std::round(static_cast<double>(ScrollbarWidth()));
  if (IsHScrollbarShown()) rect.bottom -= bar;
  if (IsVScrollbarShown()) rect.right -= bar;
  return rect;
}

Points ScrollingListbox::RowHeight() {
  if (mRowHeightValid) return mRowHeight;
  const GraphicsRef graphics = NewGraphics();
  // Without graphics the last height is returned, 0 if there was none, and stays marked invalid,
  // so the next call measures again.
  if (!graphics) return mRowHeight;
  graphics->SetTextSize(GetTextSize());
  graphics->SetTextUnit(GetTextUnit());
  mRowHeight = std::ceil(static_cast<double>(graphics->TextHeight()));
  mRowHeightValid = true;
  return mRowHeight;
}

Points ScrollingListbox::TotalColumnWidth() {
  double total = 0;
  for (int64_t column = 0; column < std::min<int64_t>(ColumnCount(), kMaxListColumns); ++column) {
    total += GetColumnWidthActual(column);
  }
  return total;
}

int64_t ScrollingListbox::VisibleRowCount() {
  Rect rect = mBounds;
  AdjustRect(rect, true, true);
  Points height = RowHeight();
  // The height is a divisor below, so it must not be 0.
  if (height == 0) height = kRowHeightIfNone;
  if (IsHScrollbarShown()) rect.bottom -= ScrollbarWidth();
  // A row taller than the list still shows, in part: the rows are scrolled no further than to the
  // last one.
  return std::max<int64_t>(Saturate<int64_t>(rect.Height() / height), 1);
}

// In bounds of 200 by 100 with both bars 16 wide and no offset, this one ends at 84 and the
// horizontal one at 184, which leaves the corner free.
Rect ScrollingListbox::VScrollbarRect() {
  Rect rect = mBounds;
  rect.left = rect.right - ScrollbarWidth();
  if (IsHScrollbarShown()) rect.bottom -= ScrollbarWidth();
  rect.bottom -= mScrollbarOffset;
  return rect;
}

Rect ScrollingListbox::HScrollbarRect() {
  Rect rect = mBounds;
  rect.top = rect.bottom - ScrollbarWidth();
  if (IsVScrollbarShown()) rect.right -= ScrollbarWidth();
  rect.right -= mScrollbarOffset;
  return rect;
}

Scroller* ScrollingListbox::NewScrollbar(const Rect& rect) {
  // Both bars share one delegate; ScrollerValueChanged tells them apart by the scroller it is
  // given.
  auto* bar = new Scroller({this, rect, GetPanelIndex(), PaneRole::kPiece}, &mScrollbarDelegate,
                           Scroller::Kind::kScrollBar);
  bar->SetTabStop(false);
  gtk_widget_set_can_focus(bar->GetWidget(), FALSE);
  bar->SetBounds(rect);
  bar->SetEnabled(GetOwnEnabled(), false);
  bar->SetVisible(GetOwnVisible());
  return bar;
}

void ScrollingListbox::CreateVScrollbar() {
  // Set before the bar is made, since IsVScrollbarShown reads it during the updates below.
  mHasVScrollbar = true;
  if (mVScrollbar) return;
  const EventScope scope(*this);
  mVScrollbar = NewScrollbar(VScrollbarRect());
  UpdateVScrollbar();
  UpdateHScrollbar();
  if (scope.Closed()) return;
  PlaceScrollbars();
  if (!mVScrollbar) return;
  // The scroll position outlives a removed bar. If it no longer fits, the list returns to the top
  // instead of the nearest row: 35 against a maximum of 20 becomes 0. Both fields change together
  // because they must stay equal.
  if (mVScrollbar->GetMaximum() < mScrollY) {
    mScrollY = 0;
    mTopRow = 0;
  } else {
    mVScrollbar->SetValue(mScrollY);
  }
}

void ScrollingListbox::CreateHScrollbar() {
  mHasHScrollbar = true;
  if (mHScrollbar) return;
  const EventScope scope(*this);
  mHScrollbar = NewScrollbar(HScrollbarRect());
  mHScrollbar->SetLineStep(kHorizontalLineStep);
  UpdateHScrollbar();
  UpdateVScrollbar();
  if (scope.Closed()) return;
  PlaceScrollbars();
  if (mHScrollbar) mHScrollbar->SetValue(Saturate<int64_t>(static_cast<double>(mScrollX)));
}

void ScrollingListbox::RemoveVScrollbar() {
  mHasVScrollbar = false;
  if (!mVScrollbar) return;
  // The pointer is cleared first, so whatever runs during Close finds no bar.
  std::exchange(mVScrollbar, nullptr)->Close();
  UpdateHScrollbar();
  PlaceScrollbars();
}

void ScrollingListbox::RemoveHScrollbar() {
  mHasHScrollbar = false;
  if (!mHScrollbar) return;
  std::exchange(mHScrollbar, nullptr)->Close();
  PlaceScrollbars();
}

// A scroll bar that comes or goes changes the other's length: the two meet at the corner, and
// neither runs over it.
void ScrollingListbox::PlaceScrollbars() {
  if (mVScrollbar) mVScrollbar->SetBounds(VScrollbarRect());
  if (mHScrollbar) mHScrollbar->SetBounds(HScrollbarRect());
}

void ScrollingListbox::SetScrollbarVisible(Scroller& bar, bool visible) { bar.SetVisible(visible); }

void ScrollingListbox::Relayout() {
  ComputeColumnWidths();
  InvalidateCell(-1, -1);
  LayoutChanged();
  if (!mHScrollbar) return;
  mHScrollbar->SetBounds(HScrollbarRect());
  UpdateHScrollbar();
}

void ScrollingListbox::UpdateVScrollbar() {
  if (!mVScrollbar) return;
  const EventScope scope(*this);
  const auto visibleRows = Saturate<int32_t>(VisibleRowCount());
  const auto rows = Saturate<int32_t>(RowCount());
  int32_t maximum = rows - visibleRows;
  const auto value = Saturate<int32_t>(mVScrollbar->GetValue());
  // A position past the usual maximum is kept while it is still a row. With 50 rows and 10 visible
  // the maximum is 40; a value of 45 raises it to 45, while one of 60 leaves it at 40.
  if (value < rows && maximum < value) maximum = value;

  Scroller& bar = *mVScrollbar;
  if (maximum < 1) {
    // Equal means wrong either way: visible though it should hide, or hidden though bars stay in
    // view.
    if (mAutoHideScrollbars == bar.GetOwnVisible()) {
      SetScrollbarVisible(bar, !mAutoHideScrollbars);
      Relayout();
      if (scope.Closed() || !mVScrollbar) return;
    }
    mVScrollbar->SetMaximum(0);
  } else {
    mVScrollbar->SetMaximum(maximum);
    if (mAutoHideScrollbars && !bar.GetOwnVisible()) {
      SetScrollbarVisible(bar, true);
      Relayout();
    }
  }
  if (scope.Closed() || !mVScrollbar) return;
  // With room for less than two rows the bar keeps the page step that it had.
  if (visibleRows >= 2) mVScrollbar->SetPageStep(visibleRows - 1);
}

void ScrollingListbox::UpdateHScrollbar() {
  // Showing or hiding the vertical bar from here runs Relayout, which calls this method again; the
  // nested call returns at once.
  if (!mHScrollbar || gUpdatingHScrollbar) return;
  const ScopedFlag updating(gUpdatingHScrollbar);
  const EventScope scope(*this);
  mHScrollbar->SetMinimum(0);
  Points available = mBounds.Width() - (mInsetLeft + mInsetRight);
  if (IsVScrollbarShown()) available -= ScrollbarWidth();
  mHScrollbar->SetPageStep(Saturate<int64_t>(available - kHorizontalPageMargin));
  // At a width of 300 with insets of 1 and a vertical bar of 16, 282 points are available; columns
  // of 400 give a maximum of 118.
  int64_t excess = Saturate<int64_t>(TotalColumnWidth() - available);

  Scroller& bar = *mHScrollbar;
  bool isChanged = false;
  if (excess < 1) {
    excess = 0;
    if (mAutoHideScrollbars == bar.GetOwnVisible()) {
      SetScrollbarVisible(bar, !mAutoHideScrollbars);
      isChanged = true;
    }
  } else if (!bar.GetOwnVisible()) {
    SetScrollbarVisible(bar, true);
    isChanged = true;
  }
  // This bar's coming or going changes how many rows fit, and with that the vertical bar's length
  // and maximum.
  if (isChanged && mVScrollbar) {
    mVScrollbar->SetBounds(VScrollbarRect());
    UpdateVScrollbar();
  }
  if (!scope.Closed() && mHScrollbar) mHScrollbar->SetMaximum(excess);
}

void ScrollingListbox::UpdateScrollbars() {
  UpdateVScrollbar();
  UpdateHScrollbar();
}

void ScrollingListbox::ComputeColumnWidths() {
  CommonListbox::ComputeColumnWidths();
  if (mHScrollbar) UpdateHScrollbar();
}

void ScrollingListbox::UpdateHeader() {
  CommonListbox::UpdateHeader();
  if (mHScrollbar) UpdateHScrollbar();
}

void ScrollingListbox::SetTextSize(float size) {
  // The height is only marked stale here; the next RowHeight measures it with the new size.
  CommonListbox::SetTextSize(size);
  InvalidateRowHeight();
}

void ScrollingListbox::SetTextUnit(FontUnit unit) {
  CommonListbox::SetTextUnit(unit);
  InvalidateRowHeight();
}

bool ScrollingListbox::MouseWheel(Points x, Points y, Points deltaX, Points deltaY) {
  // A bar that is hidden but exists still gets the wheel.
  return mVScrollbar && mVScrollbar->MouseWheel(x, y, deltaX, deltaY);
}

bool ScrollingListbox::DragOver(DragItemObject* item, Points x, Points y) {
  if (mVScrollbar) {
    const int64_t step = mVScrollbar->GetLineStep();
    const int64_t value = mVScrollbar->GetValue();
    // In a list 200 high, y up to 3 scrolls back and y from 197 scrolls on, one line step per
    // call. The scrolling comes first, so the base class handles the drag after the value has been
    // set.
    if (y <= kDragScrollMargin) {
      mVScrollbar->SetValue(value - step);
    } else if (y >= Height() - kDragScrollMargin) {
      mVScrollbar->SetValue(value + step);
    }
  }
  return CommonListbox::DragOver(item, x, y);
}

}  // namespace vell
