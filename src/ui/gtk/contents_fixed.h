#pragma once

#include "ui/gtk/gtk_types.h"

namespace vell {

class Graphics;
class SubPane;

// A visible GtkFixed for the controls inside a frame or a notebook. It asks for no room and covers
// all of its parent, caption and tabs included, so that positions in it are measured from the
// parent's corner: they hold before the first layout, and whatever the theme and the font.
GtkWidget* NewContentsFixed();

// DrawWidgetInto at the pane's bounds, without what is in its contents. Those panes must be asked
// themselves: through GTK, a canvas or a shape would paint on the screen instead.
void DrawWidgetWithoutContents(SubPane& pane, Graphics& graphics);

}  // namespace vell
