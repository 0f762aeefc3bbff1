/*
 * Converts a string to UTF-8, lets GLib repair it, and copies the result before GLib's buffer is
 * freed.
 */
#include "ui/gtk/gtk_text.h"

#include <glib.h>

#include "base/c_handle.h"

namespace vell {

std::string ToGtkText(StringRef text) {
  const CHandle<gchar, g_free> valid(g_utf8_make_valid(string(text).ToUTF8().CString(), -1));
  return valid.get();
}

}  // namespace vell
