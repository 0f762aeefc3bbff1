// A pane's visibility, enabling, activation and focus.
#include <algorithm>

#include "base/check.h"
#include "ui/control/runtime_control.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/sub_pane.h"
#include "ui/pane/weak_pane.h"
#include "ui/window/window.h"

namespace vell {
namespace {

// The children that are pieces of the pane rather than controls of their own.
std::vector<WeakPane<>> PiecesOf(const SubPane& pane) {
  // The references are weak because callers run handlers between one piece and the next, and these
  // may destroy the rest.
  std::vector<WeakPane<>> pieces;
  for (SubPane* child : pane.GetChildren()) {
    if (!child->GetRunControl()) pieces.emplace_back(child);
  }
  return pieces;
}

bool IsPanel(const SubPane& pane) { return pane.IsPagePanel() || pane.IsTabPanel(); }

// FindDefaultButton and FindCancelButton pass themselves as `find`, which makes the search go
// depth first through the tree. A button that is hidden or disabled does not end it; the next
// child is tried.
SubPane* FindButton(const SubPane& container, SubPane* (SubPane::*find)()) {
  for (SubPane* child : container.GetChildren()) {
    SubPane* button = (child->*find)();
    if (button && button->IsVisible() && button->GetOwnEnabled()) return button;
  }
  return nullptr;
}

}  // namespace

bool SubPane::IsVisible() const {
  // mVisible is what was asked for the pane itself, and mShown whether its page is turned up. Both
  // must hold here and in every ancestor.
  return mVisible && mShown && (!GetParent() || GetParent()->IsVisible());
}

bool SubPane::IsEnabled() const { return mEnabled && (!GetParent() || GetParent()->IsEnabled()); }

void SubPane::DropFocus() {
  if (GetFocusPane() == this) ClearKeyboardFocus();
}

void SubPane::SetVisible(bool visible) {
  const EventScope scope(*this);
  const SubPane* parent = GetParent();
  if (visible == mVisible) {
    // Makes good a showing that was put off. When a hidden parent is shown, it calls
    // SetVisible(true) on its pieces; one that was asked to show earlier has mVisible set already,
    // so it arrives here and its widget appears now.
    if (mShowPending && (!parent || (visible && parent->IsVisible()))) {
      mShowPending = false;
      // A pane on a page that is not the current one is shown with its page.
      if (mShown || mPanelIndex <= 0) ShowWidget(visible);
    }
    return;
  }

  // Stored before the pieces are told, because they ask this pane's IsVisible to decide whether to
  // show or to wait.
  mVisible = visible;
  if (visible && parent && !parent->IsVisible()) {
    mShowPending = true;
    return;
  }
  if (!mShown) {
    // The pane is on a page that is not turned up, so only the wish is kept. SetOwnShown reads
    // mVisible when the page comes up and shows the widget then.
    if (mPanelIndex > 0) return;
    mShown = visible;
  }
  if (!visible) DropFocus();
  for (const auto& piece : PiecesOf(*this)) {
    if (piece) piece->SetVisible(visible);
  }
  // Handlers of the lost focus or of a piece may have reversed the change; the widget is then left
  // to that later call.
  if (mVisible == visible) ShowWidget(visible);
}

// The flag is stored first: a handler of the lost focus may turn the page back, and then shows
// the pane again itself.
void SubPane::SetOwnShown(bool shown) {
  // Repeating the same value must not touch the widget or the focus.
  if (shown == mShown) return;
  const EventScope scope(*this);
  mShown = shown;
  if (mVisible && !shown) DropFocus();
  if (mVisible && mShown == shown) ShowWidget(shown);
}

// Each child follows the flag as it is then, which a handler may have changed meanwhile, unless a
// handler has taken it elsewhere.
void SubPane::SetShown(bool shown) {
  const EventScope scope(*this);
  SetOwnShown(shown);
  for (const auto& child : Snapshot(GetChildren())) {
    if (child && child->GetParent() == this) child->SetShown(mShown);
  }
}

void SubPane::ShowWidget(bool show) {
  const EventScope scope(*this);
  // Has an effect only when showing: the callers above store their flag first, so a pane being
  // hidden is no longer visible and Invalidate returns at once.
  Invalidate(true);
  // The callers have dropped the focus already, but a handler may have given it back since.
  // Without the focus this does nothing.
  if (!show) DropFocus();
  if (mWidget) gtk_widget_set_visible(mWidget.Get(), show);
}

void SubPane::SetEnabled(bool enabled, bool invalidate) {
  if (enabled == mEnabled) return;
  // Under a disabled parent the request is dropped, not remembered as a pending showing is.
  // Enabling the parent later enables its pieces anyway.
  if (enabled && GetParent() && !GetParent()->mEnabled) return;

  const EventScope scope(*this);
  // Must precede the loop, since a piece refuses to be enabled while its parent's mEnabled is
  // false.
  mEnabled = enabled;
  for (const auto& piece : PiecesOf(*this)) {
    if (piece) piece->SetEnabled(enabled, invalidate);
  }
  // Reads the member rather than the argument, so that a change made by a handler during the loop
  // wins.
  if (mWidget) gtk_widget_set_sensitive(mWidget.Get(), mEnabled);
  if (invalidate) Invalidate(true);
  if (enabled) return;
  // A window that keeps the pane for its next activation forgets it as well, and chooses another.
  const bool hasFocus = GetFocusPane() == this;
  Window* window = GetPaneWindow(this);
  if (window && (hasFocus || window->GetRememberedFocusPane() == this)) {
    window->RememberFocusPane(nullptr);
  }
  if (hasFocus) ClearKeyboardFocus();
}

void SubPane::StateChanged(PaneState state) {
  const EventScope scope(*this);
  switch (state) {
    case PaneState::kEnabled:
    case PaneState::kDisabled: SetEnabled(state == PaneState::kEnabled, true); break;
    case PaneState::kShown:
    case PaneState::kHidden: SetVisible(state == PaneState::kShown); break;
  }
  // SetEnabled and SetVisible usually have reached the pieces already, and the repeated value then
  // changes little. If SetVisible only noted a showing under a hidden parent, it returned before
  // its pieces, and they learn of it here.
  for (const auto& piece : PiecesOf(*this)) {
    if (piece) piece->StateChanged(state);
  }
}

void SubPane::Activate() {
  if (IsClosing() || mActive) return;
  // Set before the children are told, so that a handler that activates the pane again ends at the
  // test above.
  mActive = true;
  const EventScope scope(*this);
  for (const auto& child : Snapshot(GetChildren())) {
    if (scope.Closed()) return;
    if (child) child->Activate();
  }
}

// Resets the flags of the whole tree without the tests of Deactivate, so closing or inactive panes
// do not stop it. A later Activate then takes effect on each of them again.
void SubPane::ForgetActivation() {
  mActive = false;
  for (SubPane* child : GetChildren()) child->ForgetActivation();
}

void SubPane::Deactivate() {
  if (IsClosing() || !mActive) return;
  mActive = false;
  const EventScope scope(*this);
  for (const auto& child : Snapshot(GetChildren())) {
    if (scope.Closed()) return;
    if (child) child->Deactivate();
  }
}

void SubPane::SetPanelIndex(int32_t index) {
  const EventScope scope(*this);
  mPanelIndex = index;
  if (IsInTabPanel()) RehomeWidget();
  // A nested panel takes the index for itself only. Its children keep theirs, which count the
  // pages of that panel and not of the outer one.
  if (!IsPanel(*this)) {
    for (const auto& child : ReverseSnapshot(GetChildren())) {
      // A handler may have moved the child to another parent meanwhile, where this index would be
      // wrong.
      if (child && child->GetParent() == this) child->SetPanelIndex(index);
    }
  }

  const SubPane* panel = GetParent();
  while (panel && !IsPanel(*panel)) panel = panel->GetParent();
  // Only the nearest panel above decides: with index 2 the pane is shown if that panel's current
  // page is 2, and hidden if it is 1. Without a panel mShown stays as it was.
  if (panel) SetShown(panel->CurrentPanel() == index);
}

bool SubPane::AcceptFocus() {
  // Enabling is tested on the pane alone, while IsVisible looks at all ancestors too.
  return mWidget && mEnabled && IsVisible() && gtk_widget_get_can_focus(mWidget.Get());
}

void SubPane::SetFocus() {
  Window* window = GetPaneWindow(this);
  if (!window) return;
  const EventScope scope(*this);
  window->ClearShowWithinParent();
  if (!AcceptFocus()) return;
  // In a window that is not active the pane is only remembered and the keyboard focus stays where
  // it is.
  window->RememberFocusPane(this);
  if (window->IsActive()) SetFocusPane(this);
}

void SubPane::GotFocus() {
  PaneDelegate* delegate = LiveDelegate();
  if (!delegate) return;
  const EventScope scope(*this);
  delegate->GotFocus(*this);
}

// A control that still has the focus when its window closes is told that it loses it.
void SubPane::LostFocus() {
  if (!mDelegate || IsClosing()) return;
  const EventScope scope(*this);
  mDelegate->LostFocus(*this);
}

int64_t SubPane::GetTabIndex() const { return mRunControl ? mRunControl->mTabIndex : kNoTabIndex; }

// Order among siblings is the tab order, so a new index means a new place in the parent's list.
void SubPane::ApplyTabIndex(int64_t index) {
  SubPane* parent = GetParent();
  if (!parent || IsClosing()) return;
  const std::vector<SubPane*>& siblings = parent->GetChildren();
  const bool found = std::find(siblings.rbegin(), siblings.rend(), this) != siblings.rend();
  VELL_CHECK(found);
  // Taken out before the search, so that the pane is not compared with itself and the position
  // counts the list without it.
  parent->mLinks.Remove(this);

  const auto next = std::find_if(siblings.begin(), siblings.end(), [index](const SubPane* sibling) {
    const int64_t other = sibling->GetTabIndex();
    // Compared as unsigned, which puts negative indices behind all others. Among siblings 0, 2 and
    // 5, index 3 goes before 5, index 2 before the sibling that has 2 already, and -1 to the end.
    // Siblings without an index are passed over.
    return other != kNoTabIndex && static_cast<uint64_t>(other) >= static_cast<uint64_t>(index);
  });
  parent->mLinks.Insert(next - siblings.begin(), this);
}

// Depth first, a child before its own children in either direction; going backward reverses only
// the order of siblings.
SubPane* SubPane::FindFocusableChild(TabDirection direction) {
  const bool forward = direction == TabDirection::kForward;
  for (const auto& child : forward ? Snapshot(GetChildren()) : ReverseSnapshot(GetChildren())) {
    if (child && child->GetTabStop() && child->AcceptFocus()) return child.Get();
    if (SubPane* inner = child ? child->FindFocusableChild(direction) : nullptr) return inner;
  }
  return nullptr;
}

bool SubPane::ContainsFocusable(const SubPane* excluded) {
  const EventScope scope(*this);
  // Only the excluded pane itself is passed over; its children still count. Unlike
  // FindFocusableChild, this does not ask for a tab stop.
  if (this != excluded && AcceptFocus()) return true;
  for (const auto& child : Snapshot(GetChildren())) {
    if (child && child->ContainsFocusable(excluded)) return true;
  }
  return false;
}

SubPane* SubPane::FindDefaultButton() { return FindButton(*this, &SubPane::FindDefaultButton); }

SubPane* SubPane::FindCancelButton() { return FindButton(*this, &SubPane::FindCancelButton); }

}  // namespace vell
