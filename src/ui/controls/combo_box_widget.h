// GTK's combo boxes ask for more room than a design often gives them. These take exactly their
// pane's bounds.
#pragma once

#include "ui/gtk/gtk_types.h"

namespace vell {

class SubPane;

// A "VellComboBoxText", and a "VellComboBox" with an entry. The model of either is a GtkListStore
// with the text in column 0. The widget must not be allocated once the pane is gone.
GtkWidget* NewPopupWidget(SubPane& pane);
GtkWidget* NewComboBoxWidget(SubPane& pane);

}  // namespace vell
