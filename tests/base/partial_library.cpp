// A library that stands in for each library that the run time loads or looks up at run time: it
// has one function of each one's table, under its real name and type, and lacks all the others.

#include <gtk/gtk.h>
#include <unicode/ucal.h>
#include <unicode/utypes.h>

struct tiff;

extern "C" int TIFFReadDirectory(tiff* file) { return file ? 2 : 1; }

const char* u_errorName(UErrorCode code) { return code == U_ZERO_ERROR ? "partial" : "?"; }

UDate ucal_getNow() { return 1234.5; }

gint gtk_widget_get_scale_factor(GtkWidget* widget) { return widget ? 4 : 3; }

gint gdk_screen_get_monitor_scale_factor(GdkScreen* screen, gint monitor) {
  return screen ? 0 : monitor + 1;
}

struct _SoupSession;
struct Soup3Message;

extern "C" void soup_session_abort(_SoupSession* session) {
  if (session) *reinterpret_cast<int*>(session) = 24;
}

extern "C" unsigned soup_message_get_status(Soup3Message* message) { return message ? 300 : 3; }
