// Walking GTK's widgets.
#pragma once

#include <glib-object.h>

#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace test {

std::vector<GtkWidget*> TopLevelWindows();
std::vector<GtkWidget*> ChildrenOf(GtkWidget* container);

// Whether the widget, or one inside it, shows that it would take what is dragged over it.
bool IsDropHighlighted(GtkWidget* widget);

// The top-level window of this type that has the keyboard, or null.
GtkWidget* ActiveWindowOfType(GType type);

}  // namespace test
