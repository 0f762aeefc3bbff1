// The life of a language window's pane, and its events other than input.

#include "ui/window/runtime_view_window.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "graphics/drawing/graphics.h"
#include "ui/control/control_events.h"
#include "ui/control/paint_event.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/window/implicit_windows.h"
#include "ui/window/menu_bar.h"
#include "ui/window/view_closing.h"
#include "ui/window/view_events.h"

namespace vell {

using namespace view_events;

namespace {

string ViewDataName() { return string("RuntimeViewWindow", kEncodingASCII); }

}  // namespace

RuntimeViewWindow::RuntimeViewWindow(RuntimeView& view, const WindowOptions& options)
    : RuntimeWindow(options), mView(&view) {
  view.mWindowPane = this;
  SetNamedData(ViewDataName(), &view);
}

RuntimeViewWindow::~RuntimeViewWindow() {
  if (mView) ReleaseView();
}

void RuntimeViewWindow::Close() {
  if (IsClosing()) return;
  EventScope scope(*this);
  BeginClosing();
  FireCloseEvents();
  if (GetPaneWindow(GetFocusPane()) == this) SetFocusPane(nullptr);
  ReleaseView();
  Window::Close();
}

// Each hears of the close with nothing pending: what the one before raised is offered first, and
// what the last raises stays pending for whoever closed the window.
void RuntimeViewWindow::FireCloseEvents() {
  for (const ControlHandle& control : GatherViewControls(*mView)) {
    if (control->mPane && control->mPane == GetFocusPane()) ClearKeyboardFocus();
    HandOverPendingException();
    FireControlClosing(*control);
  }
  HandOverPendingException();
  kClosing.Fire(mView.Get());
}

// Destructors run last, and find the window closed.
void RuntimeViewWindow::ReleaseView() {
  const ViewHandle view = std::move(mView);
  RemoveMenuBar(*view);
  SetNamedData(ViewDataName(), nullptr);
  SetMouseCursor(nullptr);
  view->mWindowPane = nullptr;
  // Opened again, the window fills the screen from its own place and size.
  if (std::exchange(view->mFullScreen, false)) {
    view->mBounds = view->mWindowedBounds;
  } else if (IsMaximized()) {
    // It opens again as it was before the window manager made it fill the screen.
    view->mBounds = GetNormalBounds();
  }
  for (const ViewHandle& each : GatherEmbeddedViews(*view)) {
    for (RuntimeControl* control : each->mOwnedControls) control->mWindowPane = nullptr;
  }
  view->mMenuHandlers.reset();
  ForgetImplicitWindow(*view);
  view->ReleaseMembers();
}

// The focus events come first, and their handlers may open a dialog, which deactivates the window
// meanwhile and activates it again later: only the last change of the two is reported.
void RuntimeViewWindow::Activate() {
  if (IsClosing()) return;
  EventScope scope(*this);
  const uint32_t change = ++mActivationChanges;
  Window::Activate();
  if (scope.Closed() || change != mActivationChanges) return;
  // The window hears of it with nothing pending from its controls.
  HandOverPendingException();
  FireWindowActivateEvent(*mView);
}

void RuntimeViewWindow::Deactivate() {
  if (IsClosing()) return;
  EventScope scope(*this);
  const uint32_t change = ++mActivationChanges;
  Window::Deactivate();
  if (scope.Closed() || change != mActivationChanges) return;
  HandOverPendingException();
  FireWindowDeactivateEvent(*mView);
}

bool RuntimeViewWindow::CloseRequest() {
  return OpenView() && CloseRunView(*mView, CloseReason::kRequested);
}

void RuntimeViewWindow::Moved() {
  if (!OpenView()) return;
  mView->mBounds = GetScreenBounds();
  kMoved.Fire(mView.Get());
}

void RuntimeViewWindow::Resizing(const Rect& bounds) {
  if (!OpenView()) return;
  EventScope scope(*this);
  Window::Resizing(bounds);
  mView->mBounds = bounds;
  LayoutChildren(true);
  kResizing.Fire(OpenView());
}

void RuntimeViewWindow::Resized() {
  if (!OpenView()) return;
  EventScope scope(*this);
  Window::Resized();
  mView->mBounds = GetScreenBounds();
  LayoutChildren(false);
  if (scope.Closed() || !mView->mControlsCreated) return;
  // The controls that the layout moved may have raised: the window hears of it with nothing
  // pending.
  HandOverPendingException();
  kResized.Fire(mView.Get());
}

void RuntimeViewWindow::Minimized() {
  Window::Minimized();
  kMinimized.Fire(OpenView());
}

void RuntimeViewWindow::Maximized() {
  Window::Maximized();
  kMaximized.Fire(OpenView());
}

void RuntimeViewWindow::Restored() {
  Window::Restored();
  kRestored.Fire(OpenView());
}

void RuntimeViewWindow::ScaleFactorChanged(double scale) {
  Window::ScaleFactorChanged(scale);
  kScaleFactorChanged.Fire(OpenView());
}

SizeLimits RuntimeViewWindow::GetSizeLimits() const {
  SizeLimits limits = Window::GetSizeLimits();
  limits.maxWidth = std::min<double>(limits.maxWidth, kMaxCoordinate);
  limits.maxHeight = std::min<double>(limits.maxHeight, kMaxCoordinate);
  return limits;
}

void RuntimeViewWindow::Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) {
  Window::Paint(graphics, areas);
  const Pane* thePane = graphics->GetDrawable();
  if (!OpenView() || !VELL_CHECK(thePane)) return;
  DrawBackdrop(*graphics, mView->mBackdrop.Get(),
               {thePane->GetBounds().left, thePane->GetBounds().top});
  FirePaint(kPaint, mView.Get(), graphics, areas);
}

}  // namespace vell
