#include "ui/window/view_closing.h"

#include <algorithm>

#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/window/menu_bar.h"
#include "ui/window/view_events.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"
#include "vell/window.h"

namespace vell {
namespace {

bool IsOpenRunWindow(const Window* window) {
  return window->IsRuntimeWindow() && !window->IsClosing();
}

Window* NewestOpenRunWindow() {
  const std::vector<Window*>& windows = GetRunWindows();
  const auto found = std::find_if(windows.rbegin(), windows.rend(), IsOpenRunWindow);
  return found == windows.rend() ? nullptr : *found;
}

// A window that is being closed is asked no second time. Its "CancelClosing" handler may close or
// quit, which would otherwise ask it again without end.
bool AgreesToQuit(Window& window) {
  const ViewHandle view(IsOpenRunWindow(&window) ? ViewOfWindow(&window) : nullptr);
  if (!view || view->mBeingClosed) return true;
  const ScopedFlag asking(view->mBeingClosed);
  const bool refuses = FireCancelClosing(view.Get(), true);
  // The next window is asked with nothing pending.
  HandOverPendingException();
  return !refuses;
}

// Only views with a window of their own are asked, which an embedded container never is.
bool RefusesToClose(RuntimeView& view) {
  const std::vector<ViewHandle> views = GatherEmbeddedViews(view);
  return std::any_of(views.rbegin(), views.rend(), [](const ViewHandle& each) {
    return each->mWindowPane && !each->HasClosed() && FireCancelClosing(each.Get(), false);
  });
}

void RestoreMenuBar() {
  const RuntimeView* newest = ViewOfWindow(NewestOpenRunWindow());
  SetMenuBarShown(!newest || newest->mMenusVisible);
}

void CloseContainer(RuntimeView& container) {
  const ControlHandle control(container.mEmbeddedControl);
  ControlClose(control.Get());
  container.mEmbeddedControl = nullptr;
}

}  // namespace

bool CloseRunView(RuntimeView& view, CloseReason reason) {
  SubPane* pane = GetViewPane(view);
  if (!pane || pane->IsClosing()) return false;

  const ViewHandle keepAlive(&view);
  // Asked again before it has answered, as by a second click on its close box: the first answer
  // decides, and until then the window stays (see AgreesToQuit).
  if (reason == CloseReason::kRequested && view.mBeingClosed) return true;
  const ScopedFlag closing(view.mBeingClosed);
  EventScope scope(*pane);
  if (reason == CloseReason::kRequested && RefusesToClose(view)) return true;
  if (pane == view.mWindowPane) {
    RestoreMenuBar();
    pane->Close();
  } else if (!pane->IsWindow()) {
    CloseContainer(view);
  }
  PopdownActivePopover();
  return false;
}

bool CloseWindowsForQuit() {
  if (!IterateWindows(AgreesToQuit)) return false;
  IterateWindows([](Window& window) {
    if (RuntimeView* view = ViewOfWindow(&window)) CloseRunView(*view, CloseReason::kQuitting);
    HandOverPendingException();
    return true;
  });
  return true;
}

void CloseAllWindows() {
  while (Window* window = NewestOpenRunWindow()) {
    window->Close();
    HandOverPendingException();
  }
}

bool HasRunWindows() {
  const std::vector<Window*>& windows = GetRunWindows();
  return std::any_of(windows.begin(), windows.end(), std::mem_fn(&Window::IsRuntimeWindow));
}

}  // namespace vell

using namespace vell;

void RuntimeCloseWindow(RuntimeObject* self) {
  if (self) CloseRunView(*RecordOrRaise<RuntimeView>(self), CloseReason::kRequested);
}

int32_t getWindowCount() {
  const std::vector<Window*>& windows = GetRunWindows();
  return static_cast<int32_t>(std::count_if(windows.begin(), windows.end(), IsOpenRunWindow));
}

RuntimeObject* getWindow(int64_t index) {
  int64_t openWindows = 0;
  for (size_t place = 0; place < GetWindowCount(); ++place) {
    const Window* window = GetWindowAt(place);
    if (IsOpenRunWindow(window) && openWindows++ == index)
      return RuntimeLockObject(ViewOfWindow(window));
  }
  return nullptr;
}
