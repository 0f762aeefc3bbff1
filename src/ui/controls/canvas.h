#pragma once

#include <vector>

#include "ui/control/control_pane.h"
#include "ui/controls/canvas_control.h"
#include "ui/input/double_click_tester.h"

namespace vell {

class RuntimeCanvas;

// What a canvas reports besides the mouse, keys, focus and drags. Positions are relative to the
// canvas.
class CanvasDelegate : public PaneDelegate {
 public:
  // With the Graphics of the paint, whose owner's corner is the canvas's.
  virtual void Paint(RuntimeCanvas& /*canvas*/, const GraphicsRef& /*graphics*/,
                     const std::vector<Rect>& /*areas*/) {}

  // Whether a second press makes a double click, and the double click itself.
  virtual bool HandlesDoublePress(RuntimeCanvas& /*canvas*/) { return false; }
  virtual void DoublePressed(RuntimeCanvas& /*canvas*/, Point /*position*/) {}

  virtual void MenuBarSelected(RuntimeCanvas& /*canvas*/) {}
  virtual void Activated(RuntimeCanvas& /*canvas*/) {}
  virtual void Deactivated(RuntimeCanvas& /*canvas*/) {}
  virtual void ScaleFactorChanged(RuntimeCanvas& /*canvas*/) {}

  // Only the canvas that shows a container reports these: it was moved, or resized.
  virtual void Moved(RuntimeCanvas& /*canvas*/) {}
  virtual void Resized(RuntimeCanvas& /*canvas*/, bool /*isResizing*/) {}
};

// The pane of a canvas. It reports to its delegate, and draws its backdrop from the record of the
// control that it is bound to.
class RuntimeCanvas : public SubPane {
 public:
  // The canvas's top-left corner is at that of the Graphics' owner, which is usually itself.
  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;
  void DrawContentInto(const GraphicsRef& graphics) override;
  bool GetRedrawBounds(Rect& bounds) override;
  void ScaleFactorChanged(double scale) override;

  bool IsClickThrough() const override { return true; }
  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  bool ContextualClick(const MouseEventInfo& event) override;

  bool AcceptFocus() override;
  void GotFocus() override;
  void LostFocus() override;
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;
  void EnableMenuItems() override;
  void Activate() override;
  void Deactivate() override;

  // The controls inside are never told that a resize is still going on.
  void SetBoundsAndLayout(const Rect& bounds, bool resizing) override;

 protected:
  // The delegate is not owned, and lives at least until the pane closes.
  RuntimeCanvas(const PanePlace& place, CanvasDelegate* delegate);

  // Null once the control is closed.
  CanvasControl* Canvas() const { return static_cast<CanvasControl*>(GetRunControl()); }

  // The delegate while the pane is open and bound: null once it closes.
  CanvasDelegate* Router() const { return static_cast<CanvasDelegate*>(GetDelegate()); }

  virtual void PaintBackground(Graphics& graphics, const Rect& area);
  virtual bool ReportsDoubleClicks() const { return true; }

 private:
  // True when the second press of a double click is used.
  bool HandleSecondPress(Point position);

  DoubleClickTester mClickTester;
};

}  // namespace vell
