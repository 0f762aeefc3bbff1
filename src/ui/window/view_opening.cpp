#include "ui/window/view_opening.h"

#include <array>
#include <cinttypes>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "ui/control/control_events.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/canvas_control.h"
#include "ui/input/mouse_cursor.h"
#include "ui/pane/event_scope.h"
#include "ui/window/embedding.h"
#include "ui/window/implicit_windows.h"
#include "ui/window/menu_bar.h"
#include "ui/window/placement.h"
#include "ui/window/runtime_view_window.h"
#include "ui/window/view_events.h"
#include "ui/window/view_geometry.h"
#include "vell/container.h"
#include "vell/window.h"

namespace vell {

using namespace view_events;

namespace {

struct FrameStyle {
  FrameType type;
  Placement usualPlacement;
};

// By the language's Frame value.
constexpr std::array<FrameStyle, 12> kFrameStyles = {{
    {FrameType::kDocument, Placement::kStagger},
    {FrameType::kMovableModal, Placement::kMainScreen},
    {FrameType::kModalDialog, Placement::kMainScreen},
    {FrameType::kFloating, Placement::kDefault},
    {FrameType::kPlainBox, Placement::kMainScreen},
    {FrameType::kShadowedBox, Placement::kMainScreen},
    {FrameType::kRounded, Placement::kStagger},
    {FrameType::kGlobalFloating, Placement::kDefault},
    {FrameType::kSheet, Placement::kParentWindow},
    {FrameType::kMetal, Placement::kStagger},
    {FrameType::kDocument, Placement::kDefault},
    {FrameType::kModelessDialog, Placement::kParentWindow},
}};

FrameStyle FrameStyleOf(int64_t frame) {
  if (frame >= 0 && frame < std::ssize(kFrameStyles)) return kFrameStyles[frame];
  VELL_FAIL_FORMAT("0", "Unknown frame type %" PRId64, frame);
  return {FrameType::kDocument, Placement::kDefault};
}

WindowOptions OptionsOf(const RuntimeView& view, FrameType frameType) {
  return {.title = view.mTitle,
          .bounds = view.mBounds,
          .frameType = frameType,
          .hasCloseBox = view.mCloseBox,
          .resizable = view.mGrowIcon,
          .hasMaximizeBox = view.mZoomIcon,
          .hasMinimizeBox = view.mMinimizeButton,
          .hasTitleBar = view.mHasTitleBar,
          .definition = static_cast<int32_t>(view.mMacProcID)};
}

void CreateControlsOnce(RuntimeView& view) {
  if (view.mControlsCreated) return;
  kCreateControls.Fire(&view);
  view.mControlsCreated = true;
}

void CreateMemberPanes(RuntimeView& view, Window& window) {
  for (const ObjectHandle& member : view.mMembers.Snapshot()) {
    if (window.IsClosing()) return;
    HandOverPendingException();
    RuntimeView* container = AsContainer(member.Get());
    if (container && !container->mHostView) EmbedAsDesigned(*container, view);

    RuntimeControl* control = AsControl(member.Get());
    if (!control || control->mPane || control->mWindow != &view) continue;
    control->mWindowPane = &window;
    CreateControlPane(control);
  }
}

void ApplyBackground(const RuntimeView& view, Window& window) {
  if (!view.mHasBackColor) return;
  if (view.mBackgroundColor) {
    window.SetBackgroundColorObject(view.mBackgroundColor.Get());
  } else {
    window.SetBackgroundColor(view.mBackColor);
  }
}

// Leaves only the controls of each panel's current page visible.
void UpdatePanelChildVisibility(Window& window) {
  for (const WeakPane<>& pane : Snapshot(window.GetPaneOrder())) {
    if (pane && (pane->IsTabPanel() || pane->IsPagePanel())) pane->SetShown(pane->GetShown());
  }
}

// Each step can run a handler that closes the window. Each starts with nothing pending: what the
// step before raised is offered first, and only what the last raises stays pending.
void BuildWindow(RuntimeView& view, Window& window) {
  EventScope scope(window);
  ApplySizeLimits(view);
  ApplyMenuBar(view);
  if (view.mMouseCursor) window.SetMouseCursor(CursorOfObject(view.mMouseCursor.Get()));
  if (!view.mVisible) window.Hide();

  HandOverPendingException();
  CreateControlsOnce(view);
  HandOverPendingException();
  if (!scope.Closed()) kAddMenuHandlers.Fire(&view, &view);
  if (!scope.Closed()) CreateMemberPanes(view, window);
  HandOverPendingException();
  if (!scope.Closed()) ApplyBackground(view, window);
  if (!scope.Closed() && view.mFullScreenRequested) windowFullScreenSetter(&view, 0, true);
  HandOverPendingException();
  if (!scope.Closed()) kSetupBindings.Fire(&view);
  if (!scope.Closed()) UpdatePanelChildVisibility(window);

  // Handlers may have gone on adding members after the close.
  if (!view.mWindowPane) view.ReleaseMembers();
}

void CreateEmbeddedControl(RuntimeView& container) {
  const auto& type = DesktopContainerClass.IsInstance(&container) ? EmbeddedContainerClass
                                                                  : EmbeddedWindowControlClass;
  container.mUnembeddedControl = type.NewInstance();
  container.mEmbeddedControl = AsEmbeddedWindowControl(container.mUnembeddedControl.Get());
  if (container.mEmbeddedControl) container.mEmbeddedControl->mTemplateWindow = &container;
}

void MoveToOrigin(Rect& rect) { OffsetRect(rect, -rect.left, -rect.top); }

void CreateContainer(RuntimeView& container) {
  CreateEmbeddedControl(container);
  kLayout.Fire(&container);
  MoveToOrigin(container.mBounds);
  if (container.mEmbeddedControl) MoveToOrigin(container.mEmbeddedControl->mBounds);
  HandOverPendingException();
  CreateControlsOnce(container);
}

void OpenMember(RuntimeObject* member) {
  if (RuntimeControl* control = AsControl(member)) return FireControlOpening(*control);
  RuntimeView* container = AsContainer(member);
  if (!container || container->mOpened) return;
  FireWindowOpenEvents(container);
  HandOverPendingException();
  FireEWindowInitialResizeEvent(container);
}

}  // namespace

void OpenWindowPane(RuntimeView& view, RuntimeView* parent) {
  const ViewHandle keepAlive(&view);
  view.mReceivesWindowKeys = true;
  const FrameStyle style = FrameStyleOf(view.mFrame);
  const Placement placement =
      view.mPlacement != 0 ? Placement{view.mPlacement} : style.usualPlacement;
  // A window that opens again is placed from where it stood before its last placement, which
  // would otherwise add to the place that that gave it. One that is to keep its place keeps it.
  if (MovesWindow(placement)) {
    OffsetRect(view.mBounds, -view.mPlacementOffset.x, -view.mPlacementOffset.y);
  }
  view.mPlacementOffset = PlaceNewWindowBounds(view.mBounds, placement,
                                               parent ? parent->mWindowPane : nullptr, style.type);
  BuildWindow(view, *new RuntimeViewWindow(view, OptionsOf(view, style.type)));
  if (AsContainer(&view) && view.mWindowPane) FireWindowOpenEvents(&view);
}

}  // namespace vell

using namespace vell;

void RuntimeCreateWindow(RuntimeObject* self) {
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  if (!view) return;
  view->mHasTitleBar = true;
  if (AsContainer(self)) return CreateContainer(*view);
  OfferImplicitWindow(*view);
  view_events::kLayout.Fire(self);
  if (!view->mWindowPane) OpenWindowPane(*view, nullptr);
}

void WindowDefaultConstructor(RuntimeObject* self) {
  if (!AsContainer(self)) FireWindowOpenEvents(self);
}

void FireWindowOpenEvents(RuntimeObject* self) {
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  if (!view || std::exchange(view->mOpeningBegun, true)) return;
  // Each member and the view hear of it with nothing pending: what the one before raised is offered
  // first, and what the view's own handler raises stays pending.
  for (const ObjectHandle& member : view->mMembers.Snapshot()) {
    if (view->HasClosed()) return;
    HandOverPendingException();
    OpenMember(member.Get());
  }
  if (view->HasClosed()) return;
  HandOverPendingException();
  view_events::kOpening.Fire(self);
  view->mOpened = true;
}
