#pragma once

#include "ui/controls/canvas.h"

namespace vell {

// A canvas on an event box, with a GtkFixed in it for the controls inside.
class CanvasGTK : public RuntimeCanvas {
 public:
  explicit CanvasGTK(const PanePlace& place);

  // A transparent canvas has no GdkWindow, and draws on that of the pane around it.
  void SetTransparent(bool transparent) override;
  ChildContainer GetChildContainer(SubPane*) override { return {mContents}; }

 private:
  GtkWidget* const mContents;
};

}  // namespace vell
