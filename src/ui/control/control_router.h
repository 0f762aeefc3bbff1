#pragma once

#include "core/object/event.h"
#include "ui/control/control_pane.h"
#include "ui/control/coordinates.h"
#include "ui/control/runtime_control.h"

namespace vell {

// The delegate of a language control's pane: it fires the control's mouse and focus events, and a
// subclass adds those of its kind of control. It is a member of the control's record.
//
// The newer classes inherit these events from "DesktopUIControl"; each classic class declares those
// that it has, and the others are not fired.
template <typename Delegate = ControlDelegate>
class ControlRouter : public Delegate {
 public:
  ControlRouter(RuntimeControl& control, const ClassDeclBase& classicClass)
      : mControl(control), mClassicClass(classicClass) {}

  bool MouseDown(SubPane&, Point position) override { return FireAt<bool>("MouseDown", position); }
  void MouseDrag(SubPane&, Point position) override { FireAt<void>("MouseDrag", position); }
  void MouseUp(SubPane&, Point position) override { FireAt<void>("MouseUp", position); }
  void GotFocus(SubPane&) override { Fire("FocusReceived", "GotFocus"); }
  void LostFocus(SubPane&) override { Fire("FocusLost", "LostFocus"); }

 protected:
  template <typename Record>
  Record& Control() const {
    return static_cast<Record&>(mControl);
  }

 private:
  template <typename Result>
  Result FireAt(std::string_view name, Point position) const {
    return EventByName<Result(int64_t, int64_t)>(DesktopUIControlClass, mClassicClass, name)
        .Fire(&mControl, ToInteger(position.x), ToInteger(position.y));
  }

  void Fire(std::string_view newerName, std::string_view classicName) const {
    EventByName<void()>(DesktopUIControlClass, newerName, mClassicClass, classicName)
        .Fire(&mControl);
  }

  RuntimeControl& mControl;
  const ClassDeclBase& mClassicClass;
};

}  // namespace vell
