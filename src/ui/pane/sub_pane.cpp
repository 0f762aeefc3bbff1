// A pane's life cycle, its place in the tree and its bounds.
#include "ui/pane/sub_pane.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "ui/control/runtime_control.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/pane/weak_pane.h"
#include "ui/window/window.h"

namespace vell {
namespace {

bool Contains(const std::vector<SubPane*>& panes, const SubPane* pane) {
  return std::find(panes.begin(), panes.end(), pane) != panes.end();
}

// Where a control's bounds go when its parent grows by (dx, dy).
Rect AnchoredBounds(Rect bounds, const RuntimeControl& control, Points dx, Points dy) {
  if (control.mLockRight) {
    bounds.right += dx;
    if (!control.mLockLeft) bounds.left += dx;
  }
  if (control.mLockBottom) {
    bounds.bottom += dy;
    if (!control.mLockTop) bounds.top += dy;
  }
  return bounds;
}

}  // namespace

SubPane::SubPane(const Rect& bounds, int32_t panelIndex, double scaleFactor)
    : Pane(bounds), mPanelIndex(panelIndex), mScaleFactor(scaleFactor) {}

SubPane::SubPane(SubPane* parent, const Rect& bounds, int32_t panelIndex, PaneRole role)
    : SubPane(bounds, panelIndex, parent ? parent->GetScaleFactor() : 1.0) {
  if (parent) JoinParent(*parent, role);
}

SubPane::~SubPane() {
  VELL_CHECK(this != GetFocusPane());
  VELL_CHECK(mLockCount <= 0);
  for (SubPane* child : GetChildren()) child->mLinks.SetParent(nullptr);
  for (SubPane* child : mLeavingChildren) child->mLinks.SetParent(nullptr);
  if (SubPane* parent = GetParent()) std::erase(parent->mLeavingChildren, this);
  EndCairo();
  if (mWidget) DestroyPaneWidget(mWidget.Get(), this);
}

void SubPane::JoinParent(SubPane& parent, PaneRole role) {
  Window* window = GetPaneWindow(&parent);
  parent.AddSubPane(this);
  if (window && (role == PaneRole::kControl || window == GetParent())) {
    window->AppendToPaneOrder(this);
  }
  if (role == PaneRole::kPiece) mShown = GetParent()->mShown;
  // A pane that comes into an active window is active with it, without an event of its own.
  mActive = parent.mActive;
}

void SubPane::LeaveParent() {
  SubPane* parent = GetParent();
  if (!parent || Contains(parent->mLeavingChildren, this)) return;
  parent->RemoveSubPane(this);
  parent->mLeavingChildren.push_back(this);
  if (Window* window = GetPaneWindow(this)) window->RemoveFromPaneOrder(this);
}

void SubPane::BeginClosing() {
  if (mStage == Stage::kOpen) mStage = Stage::kClosing;
}

void SubPane::Close() {
  if (IsClosed()) return;
  Unbind();
  Unlock();
}

// The handlers that run here cannot delete the pane: the owner's hold is still on it. The control
// that it was bound to goes last, and finds the pane closed.
void SubPane::Unbind() {
  const Handle<RuntimeControl> control = mRunControl;
  if (GetMouseCapture() == this) ReleaseMouseCapture();
  mStage = Stage::kClosed;
  DropFocus();
  mDelegate = nullptr;
  mMouseCursor = nullptr;
  if (control && control->mPane == this) control->mWindowPane = nullptr;
  SetRunControl(nullptr);
}

void SubPane::CloseChildren() {
  for (const auto& child : ReverseSnapshot(GetChildren())) {
    if (child) child->Close();
  }
}

bool SubPane::Unlock() {
  if (mStage == Stage::kDeleting) {
    --mLockCount;
    return false;
  }
  // The count drops only afterwards, so that what this runs can lock and unlock the pane safely.
  if (mLockCount == 0) {
    if (!IsClosed()) Unbind();
    CloseChildren();
  }
  --mLockCount;
  if (IsClosing()) LeaveParent();
  if (mLockCount >= 0) return false;
  mStage = Stage::kDeleting;
  delete this;
  return true;
}

// The old control is released last: its destructor may reach back into the pane.
void SubPane::SetRunControl(RuntimeControl* newControl) {
  VELL_CHECK(!mRunControl || !newControl);
  if (mRunControl && mRunControl.Get() != newControl) {
    if (mRunControl->mPane == this) mRunControl->mPane = nullptr;
    if (mDelegate == mRunControl->mRouter.get()) mDelegate = nullptr;
  }
  const Handle<RuntimeControl> old = std::exchange(mRunControl, Handle<RuntimeControl>(newControl));
  if (newControl && !mDelegate) mDelegate = newControl->mRouter.get();
}

RuntimeObject* SubPane::GetLanguageObject() const { return mRunControl.Get(); }

bool SubPane::IsNewAPIControl() const { return DesktopControlClass.IsInstance(mRunControl.Get()); }

void SubPane::SetDelegate(PaneDelegate* delegate) {
  VELL_CHECK_AS(!mDelegate || mDelegate == delegate, "not mDelegate");
  mDelegate = delegate;
}

bool SubPane::IsInClosingPane() const {
  for (const SubPane* pane = this; pane; pane = pane->GetParent()) {
    if (pane->IsClosing()) return true;
  }
  return false;
}

void SubPane::AddSubPane(SubPane* child) {
  mLinks.Append(child);
  child->mLinks.SetParent(this);
}

void SubPane::RemoveSubPane(SubPane* child) { mLinks.Remove(child); }

void SubPane::SetParent(SubPane* newParent) {
  if (!VELL_CHECK(newParent)) return;
  if (newParent == this || newParent == GetParent() || IsClosing()) return;
  if (!VELL_CHECK(!ContainsSubPane(newParent, true))) return;

  Window* oldWindow = GetPaneWindow(this);
  if (SubPane* parent = GetParent()) parent->RemoveSubPane(this);
  mLinks.SetParent(nullptr);
  newParent->AddSubPane(this);
  // Among its new siblings too the Tab key reaches it in the order of its tab index.
  if (GetTabIndex() >= 0) ApplyTabIndex(GetTabIndex());

  Window* newWindow = GetPaneWindow(this);
  ForEachInTree([&](SubPane& pane) {
    if (newWindow != oldWindow) {
      if (oldWindow) oldWindow->RemoveFromPaneOrder(&pane);
      if (newWindow) newWindow->AppendToPaneOrder(&pane);
    }
    // A pane without a container of its own does not carry its children's widgets along.
    pane.RehomeWidget();
  });
  // Its widget now lies over those of the new parent, and so clicks must find it first.
  if (newWindow && newWindow == oldWindow) newWindow->BringInFrontWithin(*this, *newParent);
  SetShown(newParent->mShown);
}

void SubPane::MoveChildrenToParent() {
  const EventScope scope(*this);
  // A pane with a place of its own, as a toolbar has, stands in no pane order.
  if (const Window* window = GetPaneWindow(this); window && !IsClosing() && !HasOwnPlace()) {
    VELL_CHECK_AS(Contains(window->GetPaneOrder(), this), "index != -1");
  }
  for (const auto& child : ReverseSnapshot(GetChildren())) {
    if (child && child->GetRunControl() && GetParent()) child->SetParent(GetParent());
  }
}

bool SubPane::ContainsSubPane(const SubPane* pane, bool deep) const {
  for (; pane; pane = pane->GetParent()) {
    if (pane->GetParent() == this) return !Contains(mLeavingChildren, pane);
    if (!deep) break;
  }
  return false;
}

bool SubPane::IsInTabPanel() const {
  const SubPane* parent = GetParent();
  return parent && (parent->IsTabPanel() || parent->IsInTabPanel());
}

bool SubPane::ForEachLeaf(const std::function<bool(SubPane&)>& visit) {
  if (GetChildren().empty()) return visit(*this);
  for (const auto& child : Snapshot(GetChildren())) {
    if (child && !child->ForEachLeaf(visit)) return false;
  }
  return true;
}

// Parents before children. `visit` must leave the tree as it is.
void SubPane::ForEachInTree(const std::function<void(SubPane&)>& visit) {
  visit(*this);
  for (SubPane* child : GetChildren()) child->ForEachInTree(visit);
}

void SubPane::SetBounds(const Rect& bounds, BoundsOptions options) {
  if (!options.force && bounds == mBounds) return;
  const Points dx = bounds.left - mBounds.left;
  const Points dy = bounds.top - mBounds.top;
  mBounds = bounds;
  if (mRunControl) mRunControl->mBounds = bounds;
  PlacePaneInFixed(*this);
  MoveChildrenBy(dx, dy, options);
}

void SubPane::MoveChildrenBy(Points dx, Points dy, BoundsOptions options) {
  const EventScope scope(*this);
  for (const auto& child : Snapshot(GetChildren())) {
    if (!child || child->GetParent() != this) continue;
    Rect moved = child->GetBounds();
    OffsetRect(moved, dx, dy);
    child->SetBounds(moved, options);
  }
}

void SubPane::SetBoundsAndLayout(const Rect& bounds, bool resizing) {
  const EventScope scope(*this);
  SetBounds(bounds);
  if (!scope.Closed()) LayoutChildren(resizing);
}

void SubPane::LayoutChildren(bool resizing) {
  const Points dx = Width() - mPreviousBounds.Width();
  const Points dy = Height() - mPreviousBounds.Height();
  // Recorded first: a child's handler may resize this pane again.
  mPreviousBounds = mBounds;
  if (dx == 0 && dy == 0) return;

  const EventScope scope(*this);
  for (const auto& child : Snapshot(GetChildren())) {
    if (!child || child->GetParent() != this) continue;
    RuntimeControl* control = child->GetRunControl();
    if (!control || !(control->mLockRight || control->mLockBottom)) continue;
    const Rect bounds = AnchoredBounds(child->GetBounds(), *control, dx, dy);
    control->mBounds = bounds;
    child->SetBoundsAndLayout(bounds, resizing);
  }
}

// A control is never hit outside the panes that enclose it.
Rect SubPane::GetHitRect() {
  Rect rect = mBounds;
  if (SubPane* parent = GetParent(); parent && mRunControl) {
    IntersectRect(parent->GetHitRect(), rect, rect);
  }
  return rect;
}

// The hit rectangle lies inside the bounds, so most panes are ruled out without working it out.
bool SubPane::IsHitBy(const Point& point) {
  return PointInRect(point, mBounds) && IsVisible() && PointInRect(point, GetHitRect());
}

void SubPane::EnableMenuItems() {
  if (SubPane* parent = GetParent()) parent->EnableMenuItems();
}

bool SubPane::MenuAction(RuntimeObject* item) {
  return GetParent() && GetParent()->MenuAction(item);
}

Window* GetPaneWindow(const SubPane* pane) {
  if (!pane) return nullptr;
  while (const SubPane* parent = pane->GetParent()) pane = parent;
  return pane->IsWindow() ? static_cast<Window*>(const_cast<SubPane*>(pane)) : nullptr;
}

}  // namespace vell
