#pragma once

#include "ui/control/control_pane.h"
#include "ui/controls/canvas_control.h"
#include "ui/input/double_click_tester.h"

namespace vell {

// The pane of a canvas. It has no delegate: it fires the events of the control that it is bound to.
class RuntimeCanvas : public SubPane {
 public:
  bool WantsPaint() override;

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
  explicit RuntimeCanvas(const PanePlace& place);

  // Null once the control is closed; an event fired on null does nothing.
  CanvasControl* Canvas() const { return static_cast<CanvasControl*>(GetRunControl()); }

  virtual void PaintBackground(Graphics& graphics, const Rect& area);
  virtual bool ReportsDoubleClicks() const { return true; }
  virtual void FireActivated();
  virtual void FireDeactivated();

 private:
  // True when the second press of a double click is used.
  bool HandleSecondPress(int64_t x, int64_t y);

  // A Graphics that draws where the canvas's bounds are in `target`.
  GraphicsRef GraphicsInside(Graphics& target) const;

  DoubleClickTester mClickTester;
};

}  // namespace vell
