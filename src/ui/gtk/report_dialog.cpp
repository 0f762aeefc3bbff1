#include "ui/gtk/report_dialog.h"

#include <cstdlib>

#include "base/c_handle.h"
#include "base/gobject_ref.h"
#include "core/loop/main_loop.h"
#include "ui/gtk/dialog_permit.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

// A check that fails in a handler which the dialog's own loop runs would stack dialogs without end.
bool gIsDialogOpen = false;

gint RunDialog(const FailedCheck& check) {
  const CHandle<gchar, g_free> printable(g_utf8_make_valid(check.message, -1));
  const auto dialog = GObjectRef<GtkWidget>::Retain(gtk_message_dialog_new(
      nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK_CANCEL,
      "Runtime Error\nPress OK to Continue\nPress Cancel to Quit.\n\nPlease report what caused "
      "this error\nalong with the information below.\n\n%s: %d\nFailure Condition: %s\n%s",
      check.file, check.line, check.condition, printable.get()));
  gIsDialogOpen = true;
  const gint answer = gtk_dialog_run(GTK_DIALOG(dialog.Get()));
  gIsDialogOpen = false;
  gtk_widget_destroy(dialog.Get());
  return answer;
}

}  // namespace

void ShowFailedCheckDialog(const FailedCheck& check) {
  if (!CanRunDialog() || gIsDialogOpen) return;
  // The code whose check failed goes on after OK with nothing pending that it did not raise.
  gint answer = GTK_RESPONSE_NONE;
  RunStandingDialog([&] { answer = RunDialog(check); });
  if (answer == GTK_RESPONSE_CANCEL) std::exit(EXIT_SUCCESS);
}

}  // namespace vell
