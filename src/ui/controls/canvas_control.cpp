#include "ui/controls/canvas_control.h"

#include <utility>

#include "ui/pane/sub_pane.h"

namespace vell {

// The control router fires these by name; the rest are declared by the events that fire them.
ClassDecl<CanvasControl> CanvasClass("Canvas", &RectControlClass,
                                     {"GotFocus", "LostFocus", "MouseDown", "MouseDrag",
                                      "MouseUp"});
ClassDecl<EmbeddedWindowControl> EmbeddedWindowControlClass("EmbeddedWindowControl", &CanvasClass);
ClassDecl<CanvasControl> DesktopCanvasClass("DesktopCanvas", &DesktopUIControlClass);
ClassDecl<EmbeddedWindowControl> EmbeddedContainerClass("EmbeddedContainer", &DesktopCanvasClass);

void CanvasControl::SetBackdrop(RuntimeObject* picture) {
  mBackdrop = ObjectHandle(picture);
  if (mPane) mPane->Invalidate(true);
}

void EmbeddedWindowControl::ReleaseTemplateWindow() {
  RuntimeView* container = std::exchange(mTemplateWindow, nullptr);
  if (!container) return;
  // Released last, if this control holds it at all: the container's destructor may reach back.
  const ViewHandle reference = std::move(mTemplateReference);
  container->mEmbeddedControl = nullptr;
  container->mHostView = nullptr;
  container->mMenuHandlers.reset();
  container->ReleaseMembers();
}

EmbeddedWindowControl* AsEmbeddedWindowControl(RuntimeObject* object) {
  EmbeddedWindowControl* newer = EmbeddedContainerClass.GetDataIfInstance(object);
  return newer ? newer : EmbeddedWindowControlClass.GetDataIfInstance(object);
}

RuntimeView* TemplateWindowOf(RuntimeObject* object) {
  const EmbeddedWindowControl* control = AsEmbeddedWindowControl(object);
  return control ? control->mTemplateWindow : nullptr;
}

}  // namespace vell
