#pragma once

#include <memory>

#include "base/gobject_ref.h"
#include "graphics/surface/drawable.h"
#include "ui/gtk/gtk_types.h"
#include "ui/pane/weak_pane.h"

namespace vell {

class Window;

// The mark that shows where a dragged item is, in front of all the controls of one window. It may
// outlive the window.
class DragIndicator {
 public:
  // The picture at the rectangle's corner or, without one, the rectangle's outline.
  static std::unique_ptr<DragIndicator> Create(Window& window, const DrawableRef& picture,
                                               const Rect& rect);
  DragIndicator(const DragIndicator&) = delete;
  DragIndicator& operator=(const DragIndicator&) = delete;
  virtual ~DragIndicator();

  // Goes to the rectangle's corner; the size stays.
  void Move(const Rect& rect);

 protected:
  DragIndicator(Window& window, Points width, Points height);

 private:
  // The context's origin is at the mark's corner.
  virtual void Draw(cairo_t* context, double width, double height) = 0;

  static gboolean OnDraw(GtkWidget* widget, cairo_t* context, DragIndicator* self);

  WeakPane<> mWindow;
  GObjectRef<GtkWidget> mWidget;
};

}  // namespace vell
