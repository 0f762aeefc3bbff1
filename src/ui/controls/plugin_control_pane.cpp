/*
 * Passes what happens to the pane on to its delegate, and turns the delegate's answers into the
 * pane's own: whether a press takes the mouse, a key was used or the focus is wanted. A call to
 * the delegate or the base can run handlers that close the pane, so an EventScope is opened first
 * and scope.Closed() is asked before the pane is used again. For presses, wheel notches and key
 * presses, an exception left pending counts as use, so that nobody else is offered the input.
 */
#include "ui/controls/plugin_control_pane.h"

#include <utility>

#include "core/exception/raise.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/pane/mouse_event_info.h"
#include "vell/plugin.h"

namespace vell {

// Calls the delegate's Idle for as long as the pane holds the task. It has a plain reference to
// the pane, so it must not outlive it; the pane owns it and drops it in Close.
class PluginControlPane::IdleTask final : public BackgroundTask {
 public:
  static constexpr int32_t kPeriodMilliseconds = 10;

  explicit IdleTask(PluginControlPane& pane) : BackgroundTask(kPeriodMilliseconds), mPane(pane) {}

  void Run() override {
    const EventScope scope(mPane);
    // Idle may close the pane, which resets mIdleTask and with it this object, so nothing after
    // the call may use a member.
    if (PluginControlDelegate* router = mPane.Router()) router->Idle(mPane);
  }

 private:
  PluginControlPane& mPane;
};

PluginControlPane::PluginControlPane(const PanePlace& place, PluginControlDelegate* delegate,
                                     PluginControlOptions options)
    : SubPane(place.parent, place.bounds, place.panelIndex), mOptions(options) {
  SetDelegate(delegate);
  if (options.wantsIdle) mIdleTask = std::make_unique<IdleTask>(*this);
}

PluginControlPane::~PluginControlPane() = default;

void PluginControlPane::Close() {
  // Goes before the check for a closed pane and before Closing, so that the plug-in gets no Idle
  // once its close has begun.
  mIdleTask.reset();
  if (IsClosed()) return;
  const EventScope scope(*this);
  // Also when the window around it is closing already: the plug-in hears of it once.
  if (!std::exchange(mCloseReported, true)) {
    if (auto* router = static_cast<PluginControlDelegate*>(GetDelegate())) router->Closing(*this);
  }
  SubPane::Close();
}

// Unbound, the pane no longer reaches the router by the time it closes, so the plug-in hears of
// the close here.
void PluginControlPane::ControlClosing() {
  // The flag is shared with Close, which then skips its own report. If the pane is closing
  // already, this returns before the exchange, so the flag stays as it was and the report is left
  // to Close.
  if (IsClosing() || std::exchange(mCloseReported, true)) return;
  const EventScope scope(*this);
  if (auto* router = static_cast<PluginControlDelegate*>(GetDelegate())) router->Closing(*this);
}

void PluginControlPane::Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) {
  const EventScope scope(*this);
  PluginControlDelegate* router = Router();
  if (router && router->WantsPaint(*this)) router->Paint(*this, graphics, areas);
}

void PluginControlPane::DrawContentInto(const GraphicsRef& graphics) {
  const EventScope scope(*this);
  const GraphicsRef inside = GraphicsInside(*graphics);
  PluginControlDelegate* router = Router();
  // Paint is the fallback when DrawInto answers false, and gets an empty list of areas. A pane
  // that DrawInto closed is not painted, and one closed by either call draws no children. The
  // children draw into the outer graphics, not into `inside`.
  if (router && !router->DrawInto(*this, inside) && !scope.Closed()) Paint(inside, {});
  if (!scope.Closed()) DrawChildrenInto(graphics);
}

void PluginControlPane::ScaleFactorChanged(double scale) {
  const EventScope scope(*this);
  SubPane::ScaleFactorChanged(scale);
  if (scope.Closed()) return;
  // The factor is read from the widget after the base has handled the change, not taken from the
  // argument.
  if (PluginControlDelegate* router = Router()) router->ScaleChanged(*this, GetWidgetScaleFactor());
}

bool PluginControlPane::MouseDown(const MouseEventInfo& event) {
  const EventScope scope(*this);
  PluginControlDelegate* router = Router();
  if (!router) return false;
  // There are three answers. Nothing means that presses are not taken, and the pane returns false
  // without touching the focus. False may still bring the focus here, but leaves the mouse alone
  // and returns false. True can take the focus and captures the mouse as well.
  const std::optional<bool> pressed = router->Press(*this, event.position, event.modifiers);
  // A press whose handler raised ends there: it takes neither the focus nor the mouse, and goes to
  // none of the panes behind.
  if (scope.Closed() || IsExceptionPending()) return true;
  if (!pressed) return false;
  const bool captures = *pressed;
  if (AcceptFocus() && GetFocusPane() != this) SetFocusPane(this);
  // AcceptFocus may ask the delegate, and a change of focus runs handlers. Either can close the
  // pane, and a closed one must not capture the mouse.
  if (scope.Closed()) return true;
  if (captures) SetMouseCapture(this);
  return captures;
}

void PluginControlPane::MouseDrag(Points x, Points y) {
  const EventScope scope(*this);
  if (PluginControlDelegate* router = Router()) router->Drag(*this, {x, y});
}

void PluginControlPane::MouseUp(Points x, Points y) {
  const EventScope scope(*this);
  if (PluginControlDelegate* router = Router()) router->Release(*this, {x, y});
}

// A move arrives relative to the pane.
void PluginControlPane::MouseMove(Points x, Points y) {
  const EventScope scope(*this);
  if (PluginControlDelegate* router = Router()) {
    // With mBounds.left at 20 and mBounds.top at 30, a move to (5, 5) is passed on as (25, 35).
    router->Hover(*this, {x + mBounds.left, y + mBounds.top});
  }
}

void PluginControlPane::MouseEnter() {
  const EventScope scope(*this);
  if (PluginControlDelegate* router = Router()) router->Enter(*this);
}

void PluginControlPane::MouseExit() {
  const EventScope scope(*this);
  if (PluginControlDelegate* router = Router()) router->Exit(*this);
}

// A notch that closed the control, or whose handler raised, is used up, whatever the plug-in
// answered.
bool PluginControlPane::MouseWheel(Points x, Points y, Points, Points deltaY) {
  const EventScope scope(*this);
  PluginControlDelegate* router = Router();
  const bool used = router && router->Wheel(*this, {x, y}, deltaY);
  return used || scope.Closed() || IsExceptionPending();
}

// A hidden or disabled pane refuses first, then the flag accepts without asking the plug-in.
// TakesFocus is called only when neither has decided, and no answer counts as a refusal.
bool PluginControlPane::AcceptFocus() {
  if (!IsVisible() || !GetOwnEnabled()) return false;
  if (Has(kPluginControlAcceptFocus)) return true;
  const EventScope scope(*this);
  PluginControlDelegate* router = Router();
  if (!router) return false;
  const std::optional<bool> answer = router->TakesFocus(*this);
  return !scope.Closed() && answer.value_or(false);
}

bool PluginControlPane::AcceptsTabKey(TabDirection) { return Has(kPluginControlAcceptsTab); }

bool PluginControlPane::GetFocusRingBounds(Rect& bounds) {
  if (!Has(kPluginControlFocusRingBounds)) return false;
  bounds = mBounds;
  return true;
}

void PluginControlPane::GotFocus() {
  const EventScope scope(*this);
  SubPane::GotFocus();
  if (scope.Closed()) return;
  if (PluginControlDelegate* router = Router()) router->FocusGained(*this);
}

void PluginControlPane::LostFocus() {
  const EventScope scope(*this);
  SubPane::LostFocus();
  if (scope.Closed()) return;
  if (PluginControlDelegate* router = Router()) router->FocusLost(*this);
}

// A key whose handler raised goes no further: neither the window nor its menus are offered it.
bool PluginControlPane::KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) {
  const EventScope scope(*this);
  // The base goes first, so the plug-in sees only the keys it left over. A pane that closed
  // meanwhile counts as having used the key.
  if (SubPane::KeyDown(character, keyCode, modifiers) || scope.Closed()) return true;
  PluginControlDelegate* router = Router();
  return router && (router->Key(*this, character, keyCode, modifiers) || scope.Closed() ||
                    IsExceptionPending());
}

bool PluginControlPane::KeyUp(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) {
  const EventScope scope(*this);
  if (SubPane::KeyUp(codePoint, keyCode, modifiers) || scope.Closed()) return true;
  PluginControlDelegate* router = Router();
  return router && router->KeyReleased(*this, codePoint, keyCode, modifiers);
}

bool PluginControlPane::UnfilteredKeyDown(uint32_t keyCode, uint32_t modifiers) {
  const EventScope scope(*this);
  PluginControlDelegate* router = Router();
  // RawKey has to stand first in the expression, as the two checks after it look at what its
  // handler did.
  return router &&
         (router->RawKey(*this, keyCode, modifiers) || scope.Closed() || IsExceptionPending());
}

// A slot that raises ends the enabling: none around is asked with its exception pending.
void PluginControlPane::EnableMenuItems() {
  const EventScope scope(*this);
  if (PluginControlDelegate* router = Router()) router->EnableMenuItems(*this);
  if (!scope.Closed() && !IsExceptionPending()) SubPane::EnableMenuItems();
}

bool PluginControlPane::MenuAction(RuntimeObject* item) {
  const EventScope scope(*this);
  PluginControlDelegate* router = Router();
  // True or false from the plug-in is final; nothing, also for want of a router, leaves the item
  // to the base. If the handler closed the pane, the item counts as handled and the base is not
  // called.
  const std::optional<bool> answer = router ? router->MenuAction(*this, item) : std::nullopt;
  if (scope.Closed()) return true;
  return answer ? *answer : SubPane::MenuAction(item);
}

void PluginControlPane::SetBounds(const Rect& bounds, BoundsOptions options) {
  const EventScope scope(*this);
  SubPane::SetBounds(bounds, options);
  if (scope.Closed()) return;
  // Sent after the base has taken the new bounds, and on every call that leaves the pane open,
  // even if the bounds are the same as before.
  if (PluginControlDelegate* router = Router()) router->StateNotification(*this, 8);
}

void PluginControlPane::ShowWidget(bool show) {
  const EventScope scope(*this);
  SubPane::ShowWidget(show);
  if (scope.Closed()) return;
  if (PluginControlDelegate* router = Router()) router->StateNotification(*this, 4);
}

void PluginControlPane::StateChanged(PaneState state) {
  const EventScope scope(*this);
  SubPane::StateChanged(state);
  // Other states reach the base only. Showing and moving are reported by ShowWidget and SetBounds,
  // with 4 and 8.
  if (scope.Closed() || (state != PaneState::kEnabled && state != PaneState::kDisabled)) return;
  if (PluginControlDelegate* router = Router()) router->StateNotification(*this, 2);
}

}  // namespace vell
