#pragma once

#include "core/object/class_decl.h"
#include "ui/control/control_events.h"
#include "ui/control/runtime_control.h"
#include "ui/pane/pane_delegate.h"

namespace vell {

// The router of a language control: the delegate of its panes, through which they reach the
// control. The control's record owns it and ends it (RouterOf, ui/control/pane_creation.h), and a
// pane stops reporting to it once it closes or loses its control, so an event that comes after the
// control is gone finds no router and does nothing. It fires the events that every control has;
// a subclass adds those of its kind of pane:
//
//   class RuntimeButtonRouter final : public ControlRouter<PushButtonDelegate> {
//     void Action(PushButton& pane) override;
//   };
//
// The newer classes inherit the mouse and focus events from "DesktopUIControl". A classic class
// declares those that it has itself, and names itself to its router; for one that does not, as for
// a control that has no classic class, the router looks on "RectControl", which declares none.
template <typename Delegate = PaneDelegate>
class ControlRouter : public Delegate {
 public:
  explicit ControlRouter(RuntimeControl& control,
                         const ClassDeclBase& classicClass = RectControlClass)
      : mControl(control), mClassicClass(classicClass) {}

  bool MouseDown(SubPane&, Point position) override {
    return FireControlMouseDown(mControl, mClassicClass, position);
  }
  void MouseDrag(SubPane&, Point position) override {
    FireControlMouseDrag(mControl, mClassicClass, position);
  }
  void MouseUp(SubPane&, Point position) override {
    FireControlMouseUp(mControl, mClassicClass, position);
  }
  void MouseEnter(SubPane&) override { FireControlMouseEnter(mControl); }
  void MouseExit(SubPane&) override { FireControlMouseExit(mControl); }
  void MouseMove(SubPane&, Point position) override { FireControlMouseMove(mControl, position); }
  bool MouseWheel(SubPane&, Point position, Points deltaX, Points deltaY) override {
    return FireControlMouseWheel(mControl, position, deltaX, deltaY);
  }

  bool KeyDown(SubPane&, const string& key) override { return FireControlKeyDown(mControl, key); }
  bool KeyUp(SubPane&, const string& key) override {
    FireControlKeyUp(mControl, key);
    return false;
  }

  void GotFocus(SubPane&) override { FireControlFocusReceived(mControl, mClassicClass); }
  void LostFocus(SubPane&) override { FireControlFocusLost(mControl, mClassicClass); }

  bool DragEnter(SubPane&, DragItemObject* item) override {
    return FireControlDragEnter(mControl, item);
  }
  bool DragOver(SubPane&, DragItemObject* item, Point position) override {
    return FireControlDragOver(mControl, item, position);
  }
  void DragExit(SubPane&, DragItemObject* item) override { FireControlDragExit(mControl, item); }
  void DropObject(SubPane&, DragItemObject* item) override {
    FireControlDropObject(mControl, item);
  }

 protected:
  template <typename Record>
  Record& Control() const {
    return static_cast<Record&>(mControl);
  }

 private:
  RuntimeControl& mControl;
  const ClassDeclBase& mClassicClass;
};

}  // namespace vell
