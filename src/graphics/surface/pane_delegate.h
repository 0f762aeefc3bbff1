#pragma once

#include "core/string/string.h"
#include "graphics/geometry/rect.h"

namespace vell {

class Pane;
struct DragItemObject;

// What a pane reports to its owner. A delegate serves one pane, which never deletes it: it removes
// itself when told that the pane is gone.
class PaneDelegate {
 public:
  virtual ~PaneDelegate() = default;

  virtual void PaneGone(Pane& /*pane*/) {}

  // May shrink the rectangle in which the pane is hit by the mouse.
  virtual void AdjustHitRect(Pane& /*pane*/, Rect& /*rect*/) {}

  // True from DragEnter or DragOver rejects the drag.
  virtual bool DragEnter(DragItemObject* /*item*/) { return false; }
  virtual bool DragOver(DragItemObject* /*item*/, Points /*x*/, Points /*y*/) { return false; }
  virtual void DragExit(DragItemObject* /*item*/) {}
  virtual void DropObject(Pane& /*pane*/, DragItemObject* /*item*/, Points /*x*/, Points /*y*/) {}

  // True means handled.
  virtual bool KeyDown(const string& /*key*/) { return false; }
  virtual bool KeyUp(const string& /*key*/) { return false; }
  virtual bool MouseWheel(Points /*x*/, Points /*y*/, Points /*deltaX*/, Points /*deltaY*/) {
    return false;
  }
};

}  // namespace vell
