// Walking GTK's widgets.
#pragma once

#include <glib-object.h>

#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace test {

std::vector<GtkWidget*> TopLevelWindows();
std::vector<GtkWidget*> ChildrenOf(GtkWidget* container);

// The top-level window of this type that has the keyboard, or null.
GtkWidget* ActiveWindowOfType(GType type);

}  // namespace test
