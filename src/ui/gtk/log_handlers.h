#pragma once

#include <glib.h>

// GLib's messages reach the standard error stream only when they are errors or end the process,
// or when the environment has VELL_DISPLAY_LOG. Criticals and errors of the structured log go to
// GLib's own writer whatever the setting.
namespace vell {

// GLib allows this once in a process.
void InstallLogHandlers();

void DisplayLogHandler(const gchar* domain, GLogLevelFlags level, const gchar* message,
                       gpointer data);
GLogWriterOutput DisplayLogWriter(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer data);

}  // namespace vell
