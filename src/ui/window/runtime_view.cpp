#include "ui/window/runtime_view.h"
#include "ui/menus/menu_bar_copy.h"

#include <algorithm>

#include "ui/controls/canvas_control.h"
#include "ui/window/window.h"
#include "vell/window.h"

namespace vell {

ClassDecl<RuntimeView> WindowClass("Window");
ClassDecl<RuntimeView> DesktopWindowClass("DesktopWindow");
ClassDecl<RuntimeView> ContainerControlClass("ContainerControl", &WindowClass);
ClassDecl<RuntimeView> DesktopContainerClass("DesktopContainer", &DesktopWindowClass);

namespace {

using Listing = ViewMembers::Listing;

// Leaves no control that points at the view. A container that was never embedded still holds its
// control, which would point at it otherwise.
void Disown(RuntimeView& view) {
  const ObjectHandle unembedded = std::move(view.mUnembeddedControl);
  if (EmbeddedWindowControl* control = AsEmbeddedWindowControl(unembedded.Get())) {
    control->ReleaseTemplateWindow();
  }
  view.mMembers.ReleaseAll(nullptr);
  while (!view.mOwnedControls.empty()) (*view.mOwnedControls.begin())->SetWindow(nullptr);
}

bool IsViewVisible(const RuntimeView& view) {
  return view.mWindowPane ? view.mWindowPane->IsShown() : view.mVisible;
}

// Appends the view and, depth first, the containers in it that `descendInto` accepts.
template <typename Predicate>
void AppendViews(RuntimeView& view, Predicate descendInto, std::vector<ViewHandle>& views) {
  // A container that was embedded twice is a member twice.
  const ViewHandle handle(&view);
  if (std::find(views.begin(), views.end(), handle) != views.end()) return;
  views.push_back(handle);
  for (const auto& member : view.mMembers.List(Listing::kEmbeddedControls)) {
    RuntimeView* container = TemplateWindowOf(member.object);
    if (container && descendInto(*container)) AppendViews(*container, descendInto, views);
  }
}

}  // namespace

RuntimeView::RuntimeView() {}
RuntimeView::~RuntimeView() { Disown(*this); }

RuntimeView& RuntimeView::OutermostView() {
  RuntimeView* view = this;
  while (view->mHostView) view = view->mHostView;
  return *view;
}

bool RuntimeView::HasClosed() const {
  if (mWindowPane) return mWindowPane->IsClosing();
  return !mEmbeddedControl || mEmbeddedControl->mClosingFired;
}

bool RuntimeView::LiesInClosedView() const {
  for (const RuntimeView* view = this; view; view = view->mHostView) {
    if (view->HasClosed()) return true;
  }
  return false;
}

void RuntimeView::ReleaseMembers() {
  // A control that never got its pane may still hold the one that it was to go into.
  for (const ControlHandle& control :
       std::vector<ControlHandle>(mOwnedControls.begin(), mOwnedControls.end())) {
    control->mWindowPane = nullptr;
    control->mInitialParent = nullptr;
  }
  // A container that was never embedded ends with the window that it was designed into.
  for (const ObjectHandle& member : mMembers.Snapshot()) {
    if (RuntimeView* container = AsContainer(member.Get())) container->mUnembeddedControl = nullptr;
  }
  mMembers.ReleaseAll(this);
}

RuntimeView* AsView(RuntimeObject* object) {
  RuntimeView* newer = DesktopWindowClass.GetDataIfInstance(object);
  return newer ? newer : WindowClass.GetDataIfInstance(object);
}

RuntimeView* AsContainer(RuntimeObject* object) {
  RuntimeView* newer = DesktopContainerClass.GetDataIfInstance(object);
  return newer ? newer : ContainerControlClass.GetDataIfInstance(object);
}

RuntimeView* ViewOfWindow(const Window* window) {
  return window ? AsView(window->GetLanguageObject()) : nullptr;
}

Window* GetViewWindowPane(const RuntimeView& view) {
  if (view.mWindowPane) return view.mWindowPane;
  return view.mEmbeddedControl ? view.mEmbeddedControl->mWindowPane : nullptr;
}

SubPane* GetViewPane(const RuntimeView& view) {
  if (view.mWindowPane) return view.mWindowPane;
  return view.mEmbeddedControl ? view.mEmbeddedControl->mPane : nullptr;
}

std::vector<ViewHandle> GatherEmbeddedViews(RuntimeView& view) {
  std::vector<ViewHandle> views;
  AppendViews(
      view, [](const RuntimeView&) { return true; }, views);
  return views;
}

std::vector<ViewHandle> GatherViewHierarchy(RuntimeView& view) {
  std::vector<ViewHandle> views;
  AppendViews(
      view, [](const RuntimeView& container) { return container.mReceivesWindowKeys; }, views);
  // The view itself stays, hidden or not: a window shown as a popover hides its pane.
  std::erase_if(
      views, [&](const ViewHandle& each) { return each.Get() != &view && !IsViewVisible(*each); });
  return views;
}

std::vector<ControlHandle> GatherViewControls(RuntimeView& view) {
  std::vector<ControlHandle> controls;
  const std::vector<ViewHandle> views = GatherEmbeddedViews(view);
  for (auto each = views.rbegin(); each != views.rend(); ++each) {
    for (const auto& member : (*each)->mMembers.List(Listing::kControls)) {
      controls.emplace_back(RecordOrRaise<RuntimeControl>(member.object));
    }
  }
  return controls;
}

}  // namespace vell

using namespace vell;

void RuntimeViewDestructor(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  Disown(*view);
  view->mMenuHandlers.reset();
  view->mTitle = {};
  view->mBackdrop = nullptr;
  view->mMouseCursor = nullptr;
  view->mInitialParentName = {};
  view->mMenuBar = nullptr;
}
