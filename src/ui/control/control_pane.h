#pragma once

#include <cstdint>

#include "ui/pane/sub_pane.h"

namespace vell {

// Where a new pane goes.
struct PanePlace {
  SubPane* parent = nullptr;
  Rect bounds;
  int32_t panelIndex = 0;
  PaneRole role = PaneRole::kControl;
};

// The ways in which controls differ about the mouse.
struct MouseRules {
  bool reportsDrags = false;
  bool reportsWhileDisabled = false;
  bool capturesRefusedPress = false;
};

// The base of the standard controls' panes. It reports presses, drags and releases to its delegate,
// which may be null, by the rules of its kind of control, and draws itself by drawing its widget.
class ControlPane : public SubPane {
 public:
  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  void DrawContentInto(const GraphicsRef& graphics) override;

 protected:
  ControlPane(const PanePlace& place, PaneDelegate* delegate, MouseRules rules = {});

 private:
  const MouseRules mMouseRules;
  bool mPressAccepted = false;
};

}  // namespace vell
