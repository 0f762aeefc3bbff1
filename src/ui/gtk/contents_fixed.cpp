/*
 * Derives a widget type from GtkFixed that requests zero size, takes over its parent's allocation
 * and can skip its drawing. The overrides go in through InitializeClass and hand the real work to
 * GtkFixed's own class.
 */
#include "ui/gtk/contents_fixed.h"

#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_widget.h"

namespace vell {
namespace {

// Shared by all widgets of this type, so while it is set, nested ones leave out their contents
// too.
bool gLeavesOutContents = false;

// Peeking needs a class that is already loaded; the callers run on an instance of a derived type,
// which keeps it so.
GtkWidgetClass* FixedClass() { return GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_FIXED)); }

gboolean Draw(GtkWidget* fixed, cairo_t* context) {
  return !gLeavesOutContents && FixedClass()->draw(fixed, context);
}

void AskForNoRoom(GtkWidget*, gint* minimum, gint* natural) { *minimum = *natural = 0; }

void CoverParent(GtkWidget* fixed, GtkAllocation*) {
  GtkAllocation whole;
  gtk_widget_get_allocation(gtk_widget_get_parent(fixed), &whole);
  FixedClass()->size_allocate(fixed, &whole);
}

void InitializeClass(gpointer type, gpointer) {
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(type);
  widgetClass->get_preferred_width = AskForNoRoom;
  widgetClass->get_preferred_height = AskForNoRoom;
  widgetClass->size_allocate = CoverParent;
  widgetClass->draw = Draw;
}

}  // namespace

GtkWidget* NewContentsFixed() {
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_FIXED, "VellContentsFixed", sizeof(GtkFixedClass),
                                    InitializeClass, sizeof(GtkFixed), nullptr, GTypeFlags{});
  return gtk_widget_new(type, "visible", TRUE, nullptr);
}

void DrawWidgetWithoutContents(SubPane& pane, Graphics& graphics) {
  gLeavesOutContents = true;
  DrawWidgetInto(pane, graphics, pane.GetBounds().left, pane.GetBounds().top);
  gLeavesOutContents = false;
}

}  // namespace vell
