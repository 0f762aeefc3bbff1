#pragma once

#include "ui/control/runtime_control.h"
#include "ui/window/runtime_view.h"

namespace vell {

// The record of a canvas.
struct CanvasControl : RuntimeControl {
  CanvasControl() {}

  // Stores the picture and has the pane redrawn.
  void SetBackdrop(RuntimeObject* picture);

  ObjectHandle mBackdrop;
  bool mAcceptFocus = false;
  bool mAcceptTabs = false;
  bool mUseFocusRing = false;
  bool mEraseBackground = false;
  bool mDoubleBuffer = false;
};

// The record of the canvas that stands for a container in its host.
struct EmbeddedWindowControl : CanvasControl {
  EmbeddedWindowControl() {}
  ~EmbeddedWindowControl() { ReleaseTemplateWindow(); }

  // Ends the container: it gives up its members and menu handlers, and forgets this control.
  void ReleaseTemplateWindow();

  // From the first embedding on, when the host holds this control, the control holds the container.
  // Before that the container holds the control, and a reference back would keep both for ever.
  RuntimeView* mTemplateWindow = nullptr;
  ViewHandle mTemplateReference;
};

extern ClassDecl<CanvasControl> CanvasClass;
extern ClassDecl<CanvasControl> DesktopCanvasClass;
extern ClassDecl<EmbeddedWindowControl> EmbeddedWindowControlClass;
extern ClassDecl<EmbeddedWindowControl> EmbeddedContainerClass;

// The object as the control that stands for a container; null when it is none.
EmbeddedWindowControl* AsEmbeddedWindowControl(RuntimeObject* object);

// The container that an object stands for; null for any other object.
RuntimeView* TemplateWindowOf(RuntimeObject* object);

}  // namespace vell
