#pragma once

#include <memory>
#include <utility>

#include "ui/control/control_pane.h"
#include "ui/control/runtime_control.h"
#include "ui/pane/pane_delegate.h"

namespace vell {

// Fires "CreatePane" and gives the new pane what every control has: its tab order, page,
// visibility, enabled state, help tag, cursor, and a router if the handler gave it none, which
// fires the events that every control has. The pane keeps the control alive until it closes.
void CreateControlPane(RuntimeControl* control);

// For "CreatePane" handlers: inside the initial parent if that has a pane, else in the window.
PanePlace PlaceOfControl(const RuntimeControl& control);

// For "CreatePane" handlers: the control's router, to give the new pane as its delegate. It is made
// on first use, and serves the control's later panes too.
template <typename Router, typename... Arguments>
Router& RouterOf(RuntimeControl& control, Arguments&&... arguments) {
  if (auto* router = dynamic_cast<Router*>(control.mRouter.get())) return *router;
  auto router = std::make_unique<Router>(control, std::forward<Arguments>(arguments)...);
  Router& made = *router;
  control.mRouter = std::move(router);
  return made;
}

// For "CreatePane" handlers: makes a new pane the control's. From then on an EventScope is due
// around whatever can fire an event.
void AdoptPane(RuntimeControl& control, SubPane& pane);

}  // namespace vell
