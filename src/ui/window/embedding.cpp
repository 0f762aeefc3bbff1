#include "ui/window/embedding.h"

#include <optional>

#include "base/check.h"
#include "core/exception/raise.h"
#include "ui/control/control_tree.h"
#include "ui/control/coordinates.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/window/view_events.h"
#include "ui/window/window.h"
#include "vell/container.h"
#include "vell/window.h"

namespace vell {
namespace {

constexpr int64_t kDesignedSize = -1;

constinit const ClassDefinition kPagePanelClass("PagePanel");

// How a container's designed rectangle changes as it is embedded.
struct Placing {
  Point offset;
  std::optional<Points> width;
  std::optional<Points> height;
};

enum class Timing { kWhileHostOpens, kAtRunTime };

std::optional<Points> GivenSize(int64_t size) {
  return size == kDesignedSize ? std::nullopt : std::optional(FromInteger(size));
}

// The open window in which the host lies. Null if there is none, or if it lies in the container.
Window* WindowOfHost(const RuntimeView& container, RuntimeView& host) {
  for (const RuntimeView* view = &host; view; view = view->mHostView) {
    if (view == &container) return nullptr;
  }
  return host.OutermostView().mWindowPane;
}

// One embedding. Any step can run a handler that closes the container or the window.
// Each step that runs handlers starts with nothing pending: what the one before raised is offered
// first, and only what the last raises stays pending for the caller.
class Embedding {
 public:
  Embedding(RuntimeView& container, RuntimeView& host, Window& window)
      : mContainer(&container),
        mHost(&host),
        mControl(container.mEmbeddedControl),
        mWindow(window),
        mScope(window) {}

  void Run(const Placing& placing, Timing timing) {
    const Rect bounds = Place(placing);
    JoinHost();
    if (!HasClosed()) GiveControlItsPane();
    // The parent may be the host's control, which holds this one in turn.
    mControl->mInitialParent = nullptr;
    if (!HasClosed()) ShareKeysAndMenus();
    if (!HasClosed()) CreateMemberPanes();
    HandOverPendingException();
    if (!HasClosed()) FollowParentVisibility();
    if (HasClosed()) return;
    mControl->mBounds = bounds;
    timing == Timing::kAtRunTime ? Open() : LayOut();
  }

 private:
  bool HasClosed() const { return mScope.Closed() || mControl->mWindow != mHost.Get(); }

  // Null unless the host is a container itself.
  RuntimeControl* HostControl() const {
    return mHost->mHostView ? mHost->mEmbeddedControl : nullptr;
  }

  // Moves the control but leaves it its size, so that its controls are laid out from that later.
  // Answers the bounds that it is to have in the end.
  Rect Place(const Placing& placing) {
    Rect& view = mContainer->mBounds;
    OffsetRect(view, placing.offset.x, placing.offset.y);
    if (placing.width) view.right = view.left + *placing.width;
    if (placing.height) view.bottom = view.top + *placing.height;

    const Rect host = HostControl() ? HostControl()->mBounds : Rect{};
    Rect& control = mControl->mBounds;
    OffsetRect(control, host.left + view.left - control.left, host.top + view.top - control.top);
    return Rect::FromSize(control.left, control.top, view.Width(), view.Height());
  }

  void JoinHost() {
    RuntimeView* previousHost = std::exchange(mContainer->mHostView, mHost.Get());
    if (previousHost && previousHost != mHost.Get()) previousHost->mMembers.Remove(mControl.Get());
    const string name = string('_') + string(mContainer->classPtr->name, kEncodingUTF8);
    WindowAddControl(mHost.Get(), name.Get(), mControl.Get());
    // From now on the host holds the control, and the control the container.
    mControl->mTemplateReference = mContainer;
    mContainer->mUnembeddedControl = nullptr;

    ControlInitialParentSetter(mControl.Get(), 0, mContainer->mInitialParentName.Get());
    if (RuntimeControl* hostControl = HostControl()) DefaultParentTo(*mControl, *hostControl);
  }

  void GiveControlItsPane() {
    if (!mControl->mPane) return CreatePane(*mControl, *mHost);
    // Embedded once more: the pane and all in it move to the new place.
    const ObjectHandle parent = std::move(mControl->mInitialParent);
    const Rect bounds = mControl->mBounds;
    ControlParentSetter(mControl.Get(), 0, parent.Get());
    ControlTabPanelIndexSetter(mControl.Get(), 0, mControl->mTabPanelIndex);
    if (mControl->mPane) mControl->mPane->SetBounds(bounds);
  }

  // A container that takes the focus itself handles its menus only while it has it.
  void ShareKeysAndMenus() {
    if (!mControl->mAcceptFocus) mContainer->mReceivesWindowKeys = true;
    view_events::kAddMenuHandlers.Fire(mContainer.Get(), mContainer.Get());
    if (mContainer->mReceivesWindowKeys || !mContainer->mMenuHandlers) return;
    for (const auto& [name, handler] : *mContainer->mMenuHandlers) {
      AddMenuHandler(mControl->mMenuHandlers, name, handler);
    }
  }

  void CreateMemberPanes() {
    for (const ObjectHandle& member : mContainer->mMembers.Snapshot()) {
      if (HasClosed()) return;
      HandOverPendingException();
      RuntimeView* inner = AsContainer(member.Get());
      if (inner && !inner->mHostView) EmbedAsDesigned(*inner, *mContainer);

      RuntimeControl* control = AsControl(member.Get());
      if (!control || control->mPane || control->mWindow != mContainer.Get()) continue;
      DefaultParentTo(*control, *mControl);
      OffsetRect(control->mBounds, mControl->mBounds.left, mControl->mBounds.top);
      CreatePane(*control, *mContainer);
    }
  }

  static void DefaultParentTo(RuntimeControl& control, RuntimeControl& parent) {
    if (control.mInitialParent) return;
    control.mInitialParent = ObjectHandle(&parent);
    control.mTabPanelIndex = parent.mTabPanelIndex;
  }

  // While it makes its pane a control sees the outermost window as its own, and so finds a data
  // control there.
  void CreatePane(RuntimeControl& control, RuntimeView& owner) {
    RuntimeView& outermost = mHost->OutermostView();
    control.SetWindow(&outermost);
    control.mWindowPane = &mWindow;
    CreateControlPane(&control);
    if (control.mWindow == &outermost) control.SetWindow(&owner);
  }

  void FollowParentVisibility() {
    SubPane* pane = mControl->mPane;
    if (!pane) return;
    EventScope scope(*pane);
    if (SubPane* parent = pane->GetParent()) parent->SetShown(parent->GetShown());
    if (!scope.Closed()) pane->SetShown(pane->GetShown());
  }

  void LayOut() {
    SubPane* pane = mControl->mPane;
    if (!pane) return;
    EventScope scope(*pane);
    pane->SetBoundsAndLayout(Rect(mControl->mBounds), false);
  }

  // A container that has opened, or is opening, and is embedded once more only moves.
  void Open() {
    const bool isFirst = !mContainer->mOpeningBegun;
    FireWindowOpenEvents(mContainer.Get());
    SubPane* pane = mControl->mPane;
    if (!pane) return;
    EventScope scope(*pane);
    if (isFirst) {
      HandOverPendingException();
      // The container's panes took their host's active state quietly as they were made; its
      // opening is where they hear of it.
      if (!scope.Closed() && pane->IsActive()) pane->ForgetActivation();
      if (!scope.Closed()) pane->Activate();
    }
    HandOverPendingException();
    if (!scope.Closed()) FireEWindowInitialResizeEvent(mContainer.Get());
    if (!scope.Closed()) pane->Invalidate(true);
  }

  const ViewHandle mContainer;
  const ViewHandle mHost;
  const Handle<EmbeddedWindowControl> mControl;
  Window& mWindow;
  const EventScope mScope;
};

void Embed(RuntimeView& container, RuntimeView& host, const Placing& placing, Timing timing) {
  if (!container.mEmbeddedControl) return;
  Window* window = WindowOfHost(container, host);
  if (!window) {
    return RaiseExceptionWithMessage(
        UnsupportedOperationExceptionClass,
        "Cannot embed within a ContainerControl that has not yet been embedded on the Window");
  }
  if (host.LiesInClosedView()) return;
  const SubPane* pane = container.mEmbeddedControl->mPane;
  if (pane && GetPaneWindow(pane) != window)
    return RaiseFrameworkException(InvalidParentExceptionClass);
  Embedding(container, host, *window).Run(placing, timing);
}

// Null, after a report or with an exception pending, for Nil and for a closed container.
RuntimeView* OpenContainerOrRaise(RuntimeObject* self) {
  if (!VELL_CHECK_AS(self, "templateWindow")) return nullptr;
  RuntimeView* container = RecordOrRaise<RuntimeView>(self);
  if (container->mEmbeddedControl) return container;
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                            "Cannot embed a closed ContainerControl");
  return nullptr;
}

}  // namespace

void EmbedAsDesigned(RuntimeView& container, RuntimeView& host) {
  Embed(container, host, {}, Timing::kWhileHostOpens);
}

}  // namespace vell

using namespace vell;

void EmbedWithinInternal(RuntimeObject* self, RuntimeObject* host, int64_t left, int64_t top,
                         int64_t width, int64_t height, bool whileHostOpens) {
  if (!VELL_CHECK_AS(self, "templateWindow")) return;
  if (!host) return RaiseNilObjectException();
  const Placing placing{{FromInteger(left), FromInteger(top)}, GivenSize(width), GivenSize(height)};
  Embed(*RecordOrRaise<RuntimeView>(self), *RecordOrRaise<RuntimeView>(host), placing,
        whileHostOpens ? Timing::kWhileHostOpens : Timing::kAtRunTime);
}

void EmbedWithin(RuntimeObject* self, RuntimeObject* host, int64_t left, int64_t top, int64_t width,
                 int64_t height) {
  EmbedWithinInternal(self, host, left, top, width, height, false);
}

void EmbedWithinControl(RuntimeObject* self, RuntimeObject* control, int64_t left, int64_t top,
                        int64_t width, int64_t height) {
  RuntimeView* container = OpenContainerOrRaise(self);
  if (!container) return;
  if (!control) return RaiseNilObjectException();
  const RuntimeControl& parent = *RecordOrRaise<RuntimeControl>(control);
  if (!parent.mWindow) return RaiseFrameworkException(InvalidParentExceptionClass);

  int64_t& page = container->mEmbeddedControl->mTabPanelIndex;
  if (page == 0 && parent.mPane && kPagePanelClass.IsInstance(control))
    page = parent.mPane->CurrentPanel();

  // A member of a control set goes by its key, not by the name that all of them share.
  container->mInitialParentName =
      ViewMembers::KeyOf(parent.mName, static_cast<int32_t>(parent.mIndex));
  EmbedWithin(self, parent.mWindow, SaturatingAdd(left, ctlPosGetter(control, kVellLeft)),
              SaturatingAdd(top, ctlPosGetter(control, kVellTop)), width, height);
}

void EmbedWithinPanel(RuntimeObject* self, RuntimeObject* panel, int64_t page, int64_t left,
                      int64_t top, int64_t width, int64_t height) {
  RuntimeView* container = OpenContainerOrRaise(self);
  if (!container) return;
  container->mEmbeddedControl->mTabPanelIndex = SaturatingAdd<int64_t>(page, 1);
  EmbedWithinControl(self, panel, left, top, width, height);
}

void FireEWindowInitialResizeEvent(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  const ControlHandle control(view->mEmbeddedControl);
  if (!control || !control->mPane) return;
  SubPane& pane = *control->mPane;
  EventScope scope(pane);
  controlEnabledSetter(control.Get(), 0, control->mEnabled);
  ControlVisibleSetter(control.Get(), 0, control->mVisible);
  if (!scope.Closed()) pane.SetBoundsAndLayout(Rect(control->mBounds), false);
}
