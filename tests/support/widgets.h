// Walking GTK's widgets.
#pragma once

#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace test {

std::vector<GtkWidget*> TopLevelWindows();
std::vector<GtkWidget*> ChildrenOf(GtkWidget* container);

}  // namespace test
