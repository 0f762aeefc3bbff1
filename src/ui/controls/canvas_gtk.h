#pragma once

#include "ui/controls/canvas.h"

namespace vell {

// A canvas on an event box, with a GtkFixed in it for the controls inside.
class CanvasGTK : public RuntimeCanvas {
 public:
  // The delegate is not owned, and lives at least until the pane closes.
  CanvasGTK(const PanePlace& place, CanvasDelegate* delegate);

  // A transparent canvas has no GdkWindow, and draws on that of the pane around it.
  void SetTransparent(bool transparent) override;
  ChildContainer GetChildContainer(SubPane*) override { return {mContents}; }

 private:
  GtkWidget* const mContents;
};

}  // namespace vell
