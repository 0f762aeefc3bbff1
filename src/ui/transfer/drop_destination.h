// Drops from other programs. A pane gets DragEnter and DragExit with an empty item, no DragOver,
// and DropObject after DragExit: the data is fetched only when it is dropped.
#pragma once

#include "ui/gtk/gtk_types.h"

namespace vell {

class SubPane;

// Offers the pane's widget as a destination for files, text or both, by the types that the pane
// accepts now.
void RegisterDropDestination(SubPane& pane);

// The same for a widget that stands for the pane, such as a piece of a pane that has no widget.
void RegisterDropDestination(SubPane& pane, GtkWidget* widget);

}  // namespace vell
