/*
 * Shows a message dialog with GTK's own alert and holds the questions about buttons that both ways
 * of showing share. RunModal chooses between RunNative here and RunCustom, which lays out a window
 * itself. In the native case each button's code serves as its GTK response id, so the response of
 * gtk_dialog_run can be turned straight back into a button.
 */
#include "ui/dialogs/message_dialog.h"

#include "base/gobject_ref.h"
#include "ui/gtk/control_font.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/window/window.h"

namespace vell {
namespace {

struct NativeButton {
  DialogButton code;
  const char* usualLabel;
};

constexpr NativeButton kNativeButtons[] = {
    {DialogButton::kAction, "gtk-ok"},
    {DialogButton::kCancel, "gtk-cancel"},
    {DialogButton::kAlternate, "Alternate Action"},
};

GtkMessageType MessageTypeOf(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::kWarning: return GTK_MESSAGE_WARNING;
    case DialogIcon::kError: return GTK_MESSAGE_ERROR;
    case DialogIcon::kQuestion: return GTK_MESSAGE_QUESTION;
    // kNone has no type of its own here and is shown as information.
    default: return GTK_MESSAGE_INFO;
  }
}

void AddButtons(GtkDialog* widget, MessageDialog& dialog) {
  for (const NativeButton& button : kNativeButtons) {
    if (!dialog.IsShown(button.code)) continue;
    const std::string caption = ToGtkText(ConvertMnemonics(dialog.CaptionOf(button.code)));
    // An empty caption falls back to the usual label; the first two of those are GTK stock ids.
    gtk_dialog_add_button(widget, caption.empty() ? button.usualLabel : caption.c_str(),
                          static_cast<gint>(button.code));
  }
  // With kNone this is -1, which matches none of the added buttons.
  gtk_dialog_set_default_response(widget, static_cast<gint>(dialog.defaultButton));
}

// Says which button counts as pressed when the dialog ends without one. With action and alternate
// shown it is the alternate; with the action button alone it is still kCancel, though no such
// button is visible.
DialogButton ButtonForClosing(const MessageDialog& dialog) {
  return dialog.isAlternateShown && !dialog.isCancelShown ? DialogButton::kAlternate
                                                          : DialogButton::kCancel;
}

}  // namespace

// The result is a reference into the dialog, so callers can write the caption through it. A code
// other than kAction and kCancel leads to the alternate caption.
string& MessageDialog::CaptionOf(DialogButton button) {
  if (button == DialogButton::kAction) return actionCaption;
  return button == DialogButton::kCancel ? cancelCaption : alternateCaption;
}

bool MessageDialog::IsShown(DialogButton button) const {
  if (button == DialogButton::kCancel) return isCancelShown;
  if (button == DialogButton::kAlternate) return isAlternateShown;
  // The action button cannot be hidden, so a dialog has at least one button.
  return button == DialogButton::kAction;
}

DialogButton MessageDialog::RunModal(Window* parent) {
  return isNative ? RunNative(parent) : RunCustom(parent);
}

DialogButton MessageDialog::RunNative(Window* parent) {
  // The reference outlasts a parent that is closed meanwhile and destroys the dialog with it.
  const auto widget = GObjectRef<GtkWidget>::Retain(gtk_message_dialog_new(
      parent ? parent->GetGtkWindow() : nullptr,
      GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), MessageTypeOf(icon),
      GTK_BUTTONS_NONE, "%s", ToGtkText(message).c_str()));
  gtk_window_set_title(GTK_WINDOW(widget.Get()), ToGtkText(title).c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(widget.Get()), "%s",
                                           ToGtkText(explanation).c_str());
  AddButtons(GTK_DIALOG(widget.Get()), *this);

  // If the widget is destroyed while it runs, GTK answers with GTK_RESPONSE_NONE, which is
  // negative and so counts as closing.
  const gint response = gtk_dialog_run(GTK_DIALOG(widget.Get()));
  gtk_widget_destroy(widget.Get());
  // GTK's own responses are negative.
  return response >= 0 ? DialogButton{response} : ButtonForClosing(*this);
}

}  // namespace vell
