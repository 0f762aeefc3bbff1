// The keyboard focus as a window's code sees it.

#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/window/menu_bar.h"
#include "ui/window/menu_enabling.h"
#include "ui/window/window.h"
#include "vell/window.h"

using namespace vell;

namespace {

void MoveFocus(RuntimeObject* self, SubPane* (Window::*neighbourOf)(SubPane*)) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  Window* window = view->mWindowPane;
  if (!window) return;
  EventScope scope(*window);
  SubPane* focus = GetFocusPane();
  SubPane* target = (window->*neighbourOf)(GetPaneWindow(focus) == window ? focus : nullptr);
  if (!target) target = window->NextFocusPane(nullptr);
  if (target && target != focus) target->SetFocus();
}

}  // namespace

RuntimeObject* WindowFocusGetter(RuntimeObject* self, uint32_t) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return nullptr;
  const SubPane* pane = GetFocusPane();
  Window* window = view->mWindowPane;
  if (!pane && window && IsEnablingMenuItems() && WindowMenuBarHidden(*window)) {
    pane = window->GetFocusedPane();
  }
  return pane ? RuntimeLockObject(pane->GetRunControl()) : nullptr;
}

void WindowFocusSetter(RuntimeObject* self, uint32_t, RuntimeObject* control) {
  if (!control) return formSetFocus(self, 0, 0);
  const RuntimeControl* record = AsControl(control);
  if (record && record->mPane) SetFocusPane(record->mPane);
}

void WindowFocusNext(RuntimeObject* self) { MoveFocus(self, &Window::NextFocusPane); }
void WindowFocusPrevious(RuntimeObject* self) { MoveFocus(self, &Window::PreviousFocusPane); }

void formSetFocus(RuntimeObject* self, uintptr_t, uintptr_t) {
  SubPane* pane = self ? GetViewPane(*RecordOrRaise<RuntimeView>(self)) : nullptr;
  if (!pane) return;
  EventScope scope(*pane);
  pane->SetFocus();
}

void clearFocus() { ClearKeyboardFocus(); }
