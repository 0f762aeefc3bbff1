#include "ui/gtk/report_dialog.h"

#include <cstdlib>

#include "base/c_handle.h"
#include "base/gobject_ref.h"
#include "ui/gtk/dialog_permit.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

// A check that fails in a handler which the dialog's own loop runs would stack dialogs without end.
bool gIsDialogOpen = false;

gint RunDialog(const char* file, int line, const char* condition, const char* message) {
  const CHandle<gchar, g_free> printable(g_utf8_make_valid(message, -1));
  const auto dialog = GObjectRef<GtkWidget>::Retain(gtk_message_dialog_new(
      nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK_CANCEL,
      "Runtime Error\nPress OK to Continue\nPress Cancel to Quit.\n\nPlease report what caused "
      "this error\nalong with the information below.\n\n%s: %d\nFailure Condition: %s\n%s",
      file, line, condition, printable.get()));
  gIsDialogOpen = true;
  const gint answer = gtk_dialog_run(GTK_DIALOG(dialog.Get()));
  gIsDialogOpen = false;
  gtk_widget_destroy(dialog.Get());
  return answer;
}

class GUIAssert : public AssertDelegate {
 public:
  bool AssertionFailed(const char* extra, const char* file, int line, const char* condition,
                       const char* message) override;
};

bool GUIAssert::AssertionFailed(const char*, const char* file, int line, const char* condition,
                                const char* message) {
  if (!CanRunDialog() || gIsDialogOpen) return true;
  if (RunDialog(file, line, condition, message) == GTK_RESPONSE_CANCEL) std::exit(EXIT_SUCCESS);
  return true;
}

}  // namespace

AssertDelegate& ReportDialog() {
  static auto& dialog = *new GUIAssert;
  return dialog;
}

}  // namespace vell
