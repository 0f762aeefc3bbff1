#include "ui/gtk/log_handlers.h"

#include <cstdio>
#include <cstdlib>
#include <span>

#include "ui/gtk/optional_functions.h"

namespace vell {
namespace {

// A message that GLib ends the process for, as G_DEBUG may ask it to at any level, is never hidden.
bool IsPrinted(GLogLevelFlags level) {
  return (level & (G_LOG_FLAG_RECURSION | G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) ||
         std::getenv("VELL_DISPLAY_LOG");
}

// GLib prints these itself, and honours its own settings for them, such as G_DEBUG.
bool IsLeftToGLib(GLogLevelFlags level) {
  return level == G_LOG_FLAG_RECURSION || level == G_LOG_FLAG_FATAL || level == G_LOG_LEVEL_ERROR ||
         level == G_LOG_LEVEL_CRITICAL;
}

bool IsPrinted(const GLogField& field) {
  const bool isText = field.length == -1;
  return isText && (g_ascii_strcasecmp(field.key, "CODE_FUNC") == 0 ||
                    g_ascii_strcasecmp(field.key, "MESSAGE") == 0);
}

void PrintLine(const char* label, const char* text) {
  std::fprintf(stderr, "[%s] %s\n", label ? label : "(null)", text ? text : "(null)");
}

}  // namespace

void InstallLogHandlers() {
  g_log_set_default_handler(DisplayLogHandler, nullptr);
  const auto setWriter = gOptionalGtk.Get().g_log_set_writer_func;
  if (setWriter) setWriter(DisplayLogWriter, nullptr, nullptr);
}

void DisplayLogHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (IsPrinted(level)) PrintLine(domain, message);
}

GLogWriterOutput DisplayLogWriter(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer data) {
  // GLib ignores what a writer returns and prints nothing else, so its own writer has to be called.
  if (IsLeftToGLib(level)) return g_log_writer_default(level, fields, count, data);
  if (!IsPrinted(level)) return G_LOG_WRITER_HANDLED;
  for (const GLogField& field : std::span(fields, count)) {
    if (IsPrinted(field)) PrintLine(field.key, static_cast<const char*>(field.value));
  }
  return G_LOG_WRITER_HANDLED;
}

}  // namespace vell
