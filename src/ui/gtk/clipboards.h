#pragma once

#include "core/string/string.h"
#include "ui/gtk/gtk_types.h"

namespace vell {

GtkClipboard* GetGtkClipboard();

// The private selection that pictures go to.
GtkClipboard* GetPictureClipboard();

// The selection for raw data of one type. Without `create`, null if nobody has used the type.
GtkClipboard* GetClipboardForType(const string& type, bool create);

}  // namespace vell
