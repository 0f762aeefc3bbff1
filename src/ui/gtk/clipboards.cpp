#include "ui/gtk/clipboards.h"

#include "ui/gtk/gtk.h"

// GTK keeps one clipboard for each selection for as long as the display lasts.
namespace vell {

GtkClipboard* GetGtkClipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

GtkClipboard* GetPictureClipboard() {
  return gtk_clipboard_get(gdk_atom_intern_static_string("PICTURECLIPBOARD"));
}

GtkClipboard* GetClipboardForType(const string& type, bool create) {
  const GdkAtom selection = gdk_atom_intern(("_" + type.ToStdString()).c_str(), !create);
  return selection == GDK_NONE ? nullptr : gtk_clipboard_get(selection);
}

}  // namespace vell
