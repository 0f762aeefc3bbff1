#pragma once

#include "ui/gtk/gtk.h"

namespace vell {

// Registers a widget type that is never allocated more than its size request, which is its pane's
// size, whatever the theme or its children ask for.
GType RegisterFittedType(GType parent, const char* name);

}  // namespace vell
