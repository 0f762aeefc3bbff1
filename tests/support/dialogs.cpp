/*
 * Waits for message dialogs, reads them through their GTK properties and clicks their buttons with
 * the real mouse. The waiting functions build on When, so call them before the step that opens the
 * dialog, which may not return until it is answered.
 */
#include "tests/support/dialogs.h"

#include <gtk/gtk.h>

#include "tests/support/diagnostics.h"
#include "tests/support/widgets.h"

namespace test {
namespace {

GtkWidget* ActiveMessageDialog() { return ActiveWindowOfType(GTK_TYPE_MESSAGE_DIALOG); }

std::string TextProperty(GtkWidget* widget, const char* name) {
  gchar* value = nullptr;
  g_object_get(widget, name, &value, nullptr);
  const std::string text = value ? value : "";
  g_free(value);
  return text;
}

std::string KindOf(GtkWidget* dialog) {
  constexpr const char* kKinds[] = {"info", "warning", "question", "error", "other"};
  GtkMessageType type = GTK_MESSAGE_OTHER;
  g_object_get(dialog, "message-type", &type, nullptr);
  // The names follow the order of GtkMessageType, whose value is the index: GTK_MESSAGE_WARNING is
  // 1, hence "warning".
  return kKinds[type];
}

std::vector<GtkWidget*> ButtonsOf(GtkWidget* dialog) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return ChildrenOf(gtk_dialog_get_action_area(GTK_DIALOG(dialog)));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace

void WhenDialogShows(std::function<void(GtkWidget*)> act) {
  // The same function serves as the condition, where null means not yet, and then fetches the
  // dialog for the action.
  When(ActiveMessageDialog, [act = std::move(act)] { act(ActiveMessageDialog()); });
}

void WhenErrorDialogShows(std::function<void(GtkWidget*)> act) {
  // The flag comes first because the hook reads it at the moment the dialog is shown.
  AwaitErrorDialog();
  WhenDialogShows(std::move(act));
}

void WhenShutDownReportShows(std::function<void(GtkWidget*)> act) {
  AwaitShutDownReport();
  WhenDialogShows(std::move(act));
}

ShownDialog ReadDialog(GtkWidget* dialog) {
  ShownDialog shown = {TextProperty(dialog, "title"), TextProperty(dialog, "text"),
                       TextProperty(dialog, "secondary-text"), KindOf(dialog)};
  for (GtkWidget* button : ButtonsOf(dialog)) {
    shown.buttons.push_back(TextProperty(button, "label"));
    if (button == gtk_window_get_default_widget(GTK_WINDOW(dialog)))
      shown.defaultButton = shown.buttons.back();
  }
  return shown;
}

void ClickDialogButton(GtkWidget* dialog, std::string_view label) {
  for (GtkWidget* button : ButtonsOf(dialog)) {
    if (TextProperty(button, "label") == label) return Click(CenterOf(button));
  }
  ADD_FAILURE() << "The dialog has no button " << label;
  // Closing the dialog lets its loop end; otherwise the test would hang on a wrong label instead
  // of reporting it.
  ClickCloseBox(dialog);
}

}  // namespace test
