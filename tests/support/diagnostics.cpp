/*
 * Watches the dialogs and log messages by which the library reports trouble. Two emission hooks on
 * the "show" signal of GtkWidget see each widget as it is shown: one records and answers "Runtime
 * Error" dialogs, the other turns an unexpected shut-down report into a test failure. Flags set by
 * the Await functions leave the answer to the test, so they must be set before the dialog shows.
 */
#include "tests/support/diagnostics.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <utility>

#include "vell/types.h"

namespace test {
namespace {

std::vector<std::string> sErrorDialogs;
bool sIsErrorDialogAwaited = false;
bool sIsReportAwaited = false;
bool sHasShownUnawaitedReport = false;

gboolean AnswerOK(gpointer dialog) {
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  return G_SOURCE_REMOVE;
}

std::string TextOf(gpointer dialog, const char* property) {
  gchar* value = nullptr;
  g_object_get(dialog, property, &value, nullptr);
  std::string text = value ? value : "";
  g_free(value);
  return text;
}

// Returning TRUE keeps the hook installed, whatever the widget was. The hook runs while the dialog
// is still being shown, so the answer is put off to an idle call, which holds a reference to the
// dialog until it is done.
gboolean NoticeErrorDialog(GSignalInvocationHint*, guint, const GValue* arguments, gpointer) {
  gpointer widget = g_value_get_object(arguments);
  if (!GTK_IS_MESSAGE_DIALOG(widget)) return TRUE;
  gchar* text = nullptr;
  g_object_get(widget, "text", &text, nullptr);
  if (text && g_str_has_prefix(text, "Runtime Error\n")) {
    sErrorDialogs.push_back(text);
    // The exchange uses up the flag, so one AwaitErrorDialog covers one dialog and the next is
    // answered again.
    if (!std::exchange(sIsErrorDialogAwaited, false))
      g_idle_add_full(G_PRIORITY_HIGH, AnswerOK, g_object_ref(widget), g_object_unref);
  }
  g_free(text);
  return TRUE;
}

// The library shows it when an exception went unhandled, and waits for the user's answer.
bool IsShutDownReport(std::string_view text) {
  return text.starts_with("An exception of class ") &&
         text.ends_with(" was not handled.  The application must shut down.");
}

gboolean NoticeShutDownReport(GSignalInvocationHint*, guint, const GValue* arguments, gpointer) {
  gpointer widget = g_value_get_object(arguments);
  // Unlike the flag for error dialogs, this one is not used up: it holds until
  // FailOnShutDownReports resets it.
  if (sIsReportAwaited || !GTK_IS_MESSAGE_DIALOG(widget)) return TRUE;
  const std::string text = TextOf(widget, "text");
  if (!IsShutDownReport(text)) return TRUE;
  std::string explanation = TextOf(widget, "secondary-text");
  // Drops trailing carriage returns, so "a\rb\r\r" ends up as "a\nb". If there is nothing else in
  // the text, find_last_not_of returns npos, and adding 1 wraps to 0, which erases it all.
  explanation.erase(explanation.find_last_not_of('\r') + 1);
  std::replace(explanation.begin(), explanation.end(), '\r', '\n');
  ADD_FAILURE() << "The application showed its shut-down report:\n" << text << "\n" << explanation;
  sHasShownUnawaitedReport = true;
  g_idle_add_full(G_PRIORITY_HIGH, AnswerOK, g_object_ref(widget), g_object_unref);
  return TRUE;
}

// To the standard output, which leaves the standard error stream to the library.
void PrintMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (!(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) return;
  std::printf("%s: %s\n", domain ? domain : "GLib", message);
  std::fflush(stdout);
}

}  // namespace

std::vector<std::string> TakeErrorDialogs() { return std::exchange(sErrorDialogs, {}); }

void AnswerErrorDialogs() {
  sIsErrorDialogAwaited = false;
  // The signal is registered when the class is initialized; before that the lookup would find
  // nothing.
  g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, NoticeErrorDialog,
                             nullptr, nullptr);
}

void FailOnShutDownReports() {
  sIsReportAwaited = false;
  sHasShownUnawaitedReport = false;
  g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, NoticeShutDownReport,
                             nullptr, nullptr);
}

void AwaitErrorDialog() { sIsErrorDialogAwaited = true; }

void AwaitShutDownReport() { sIsReportAwaited = true; }

bool HasShownUnawaitedReport() { return sHasShownUnawaitedReport; }

void ExposeGLibMessages() { g_log_set_default_handler(PrintMessage, nullptr); }

}  // namespace test

// GTK's own warnings and criticals go through this function to the library's log writer, which
// cannot be replaced. A test program takes the function's place and sends them the older way.
extern "C" VELL_API void g_log_structured_standard(const gchar* domain, GLogLevelFlags level,
                                                   const gchar*, const gchar*, const gchar*,
                                                   const gchar* format, ...) {
  va_list arguments;
  // Only what follows `format` is passed on; the three unnamed strings before it are dropped.
  va_start(arguments, format);
  g_logv(domain, level, format, arguments);
  va_end(arguments);
}
