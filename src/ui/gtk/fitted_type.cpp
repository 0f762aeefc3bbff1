/*
 * Registers subclasses whose allocation is cut down to the widget's size request, through an
 * override of adjust_size_allocation.
 */
#include "ui/gtk/fitted_type.h"

#include <algorithm>

namespace vell {
namespace {

void KeepRequestedSize(GtkWidget* widget, GtkOrientation orientation, gint* /*minimum*/,
                       gint* /*natural*/, gint* /*position*/, gint* size) {
  gint width = 0;
  gint height = 0;
  // An unset request reads as -1 and is clamped to 0. With 120 allocated, a request of 80 gives 80
  // and one of 200 gives 120.
  gtk_widget_get_size_request(widget, &width, &height);
  *size = std::clamp(orientation == GTK_ORIENTATION_HORIZONTAL ? width : height, 0, *size);
}

void InitializeClass(gpointer type, gpointer) {
  GTK_WIDGET_CLASS(type)->adjust_size_allocation = KeepRequestedSize;
}

}  // namespace

GType RegisterFittedType(GType parent, const char* name) {
  // The subclass adds no fields, so it takes the parent's sizes.
  GTypeQuery sizes;
  g_type_query(parent, &sizes);
  return g_type_register_static_simple(parent, name, sizes.class_size, InitializeClass,
                                       sizes.instance_size, nullptr, GTypeFlags{});
}

}  // namespace vell
