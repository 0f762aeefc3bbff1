// Another program, which puts a red picture of 2 by 2 pixels on the clipboard that pictures go to
// and keeps it there while it runs. It prints "copied" once it owns that clipboard.

#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 2, 2);
  gdk_pixbuf_fill(picture, 0xFF0000FF);
  GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern_static_string("PICTURECLIPBOARD"));
  gtk_clipboard_set_image(clipboard, picture);
  g_object_unref(picture);
  gdk_display_sync(gdk_display_get_default());
  std::puts("copied");
  std::fflush(stdout);
  gtk_main();
}
