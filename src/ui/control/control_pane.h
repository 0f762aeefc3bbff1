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

// What the standard controls' panes report alike; each kind of control adds its own calls.
// Positions are relative to the pane. Every call is made inside an EventScope, and none once the
// pane closes.
class ControlDelegate {
 public:
  virtual ~ControlDelegate() = default;

  // True accepts the press, and only then is it followed by drags and a release.
  virtual bool MouseDown(SubPane& /*pane*/, Point /*position*/) { return false; }
  virtual void MouseDrag(SubPane& /*pane*/, Point /*position*/) {}
  virtual void MouseUp(SubPane& /*pane*/, Point /*position*/) {}

  virtual void GotFocus(SubPane& /*pane*/) {}
  virtual void LostFocus(SubPane& /*pane*/) {}
};

// The ways in which controls differ about the mouse.
struct MouseRules {
  bool reportsDrags = false;
  bool reportsWhileDisabled = false;
  bool capturesRefusedPress = false;
};

// The base of the standard controls' panes. It reports the mouse and the focus to its delegate,
// which it does not own and which may be null, and draws itself by drawing its widget.
class ControlPane : public SubPane {
 public:
  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  void GotFocus() override;
  void LostFocus() override;
  void DrawContentInto(const GraphicsRef& graphics) override;

 protected:
  ControlPane(const PanePlace& place, ControlDelegate* delegate, MouseRules rules = {});

  // The delegate, as the kind that the subclass was given. Null once the pane or one around it is
  // closing, since the delegate may be gone by then.
  template <typename Delegate = ControlDelegate>
  Delegate* LiveDelegate() const {
    return IsAnyClosing() ? nullptr : static_cast<Delegate*>(mControlDelegate);
  }

 private:
  bool IsAnyClosing() const;

  ControlDelegate* const mControlDelegate;
  const MouseRules mMouseRules;
  bool mPressAccepted = false;
};

}  // namespace vell
