#pragma once

#include "ui/gtk/gtk_types.h"

namespace vell {

// A visible GtkFixed for the controls inside a frame or a notebook. It asks for no room and covers
// all of its parent, caption and tabs included, so that positions in it are measured from the
// parent's corner: they hold before the first layout, and whatever the theme and the font.
GtkWidget* NewContentsFixed();

}  // namespace vell
