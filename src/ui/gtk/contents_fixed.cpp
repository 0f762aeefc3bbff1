#include "ui/gtk/contents_fixed.h"

#include "ui/gtk/gtk.h"

namespace vell {
namespace {

void AskForNoRoom(GtkWidget*, gint* minimum, gint* natural) { *minimum = *natural = 0; }

void CoverParent(GtkWidget* fixed, GtkAllocation*) {
  GtkAllocation whole;
  gtk_widget_get_allocation(gtk_widget_get_parent(fixed), &whole);
  GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_FIXED))->size_allocate(fixed, &whole);
}

void InitializeClass(gpointer type, gpointer) {
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(type);
  widgetClass->get_preferred_width = AskForNoRoom;
  widgetClass->get_preferred_height = AskForNoRoom;
  widgetClass->size_allocate = CoverParent;
}

}  // namespace

GtkWidget* NewContentsFixed() {
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_FIXED, "VellContentsFixed", sizeof(GtkFixedClass),
                                    InitializeClass, sizeof(GtkFixed), nullptr, GTypeFlags{});
  return gtk_widget_new(type, "visible", TRUE, nullptr);
}

}  // namespace vell
