#pragma once

#include "graphics/surface/pane_delegate.h"
#include "ui/control/runtime_control.h"

namespace vell {

// Turns what any control's pane reports into the control's events, and keeps the control alive
// while the pane is open. It deletes itself with the pane.
class RuntimePaneDelegate final : public PaneDelegate {
 public:
  explicit RuntimePaneDelegate(RuntimeControl& control) : mControl(&control) {}

  void PaneGone(Pane& pane) override;

  // A control is never hit outside the panes that enclose it.
  void AdjustHitRect(Pane& pane, Rect& rect) override;

  bool DragEnter(DragItemObject* item) override;
  bool DragOver(DragItemObject* item, Points x, Points y) override;
  void DragExit(DragItemObject* item) override;
  void DropObject(Pane& pane, DragItemObject* item, Points x, Points y) override;

  bool KeyDown(const string& key) override;
  bool KeyUp(const string& key) override;

  // Takes a position relative to the pane.
  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;

 private:
  ControlHandle mControl;
};

}  // namespace vell
