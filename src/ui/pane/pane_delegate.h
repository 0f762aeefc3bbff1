#pragma once

#include "core/string/string.h"
#include "graphics/geometry/rect.h"

namespace vell {

class SubPane;
struct DragItemObject;

// What a pane reports to whoever made it. A language control's pane reports to the control's router
// (ui/control/control_router.h), which fires the control's events; a pane that is a piece of
// another, or a button of the library's own dialog, reports to that. Each kind of pane adds the
// calls of its own in a subclass, as PushButtonDelegate adds Action.
//
// Positions are relative to the pane. Every call is made inside an EventScope and none once the
// pane has closed, so none after a language control is gone. The base answers false and does
// nothing.
class PaneDelegate {
 public:
  virtual ~PaneDelegate() = default;

  // Mouse. True from MouseDown takes the press, and only then do drags and a release follow.
  virtual bool MouseDown(SubPane& /*pane*/, Point /*position*/) { return false; }
  virtual void MouseDrag(SubPane& /*pane*/, Point /*position*/) {}
  virtual void MouseUp(SubPane& /*pane*/, Point /*position*/) {}
  virtual void MouseEnter(SubPane& /*pane*/) {}
  virtual void MouseExit(SubPane& /*pane*/) {}
  virtual void MouseMove(SubPane& /*pane*/, Point /*position*/) {}

  // True when the wheel was used.
  virtual bool MouseWheel(SubPane& /*pane*/, Point /*position*/, Points /*deltaX*/,
                          Points /*deltaY*/) {
    return false;
  }

  // Keys, as the text that they type. True when the key was used.
  virtual bool KeyDown(SubPane& /*pane*/, const string& /*key*/) { return false; }
  virtual bool KeyUp(SubPane& /*pane*/, const string& /*key*/) { return false; }

  // Focus.
  virtual void GotFocus(SubPane& /*pane*/) {}
  virtual void LostFocus(SubPane& /*pane*/) {}

  // Drags. True from DragEnter or DragOver refuses the drag.
  virtual bool DragEnter(SubPane& /*pane*/, DragItemObject* /*item*/) { return false; }
  virtual bool DragOver(SubPane& /*pane*/, DragItemObject* /*item*/, Point /*position*/) {
    return false;
  }
  virtual void DragExit(SubPane& /*pane*/, DragItemObject* /*item*/) {}
  virtual void DropObject(SubPane& /*pane*/, DragItemObject* /*item*/) {}
};

}  // namespace vell
