#pragma once

#include <vector>

#include "ui/control/control_router.h"
#include "ui/controls/canvas.h"

namespace vell {

// Fires the events of a canvas.
class CanvasRouter : public ControlRouter<CanvasDelegate> {
 public:
  explicit CanvasRouter(RuntimeControl& control);

  void Paint(RuntimeCanvas& canvas, const GraphicsRef& graphics,
             const std::vector<Rect>& areas) override;
  bool HandlesDoublePress(RuntimeCanvas& canvas) override;
  void DoublePressed(RuntimeCanvas& canvas, Point position) override;
  void MenuBarSelected(RuntimeCanvas& canvas) override;
  void Activated(RuntimeCanvas& canvas) override;
  void Deactivated(RuntimeCanvas& canvas) override;
  void ScaleFactorChanged(RuntimeCanvas& canvas) override;
};

// Fires those of the canvas that shows a container, and gives the container its window's events
// that no canvas has.
class EmbeddedWindowRouter final : public CanvasRouter {
 public:
  using CanvasRouter::CanvasRouter;

  void Activated(RuntimeCanvas& canvas) override;
  void Deactivated(RuntimeCanvas& canvas) override;
  void Moved(RuntimeCanvas& canvas) override;
  void Resized(RuntimeCanvas& canvas, bool isResizing) override;

 private:
  RuntimeView* Container() const;
};

}  // namespace vell
