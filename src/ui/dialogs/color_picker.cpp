/*
 * Shows GTK's colour selection dialog and writes the user's choice back through a pointer.
 * selectColor copies the starting colour and the prompt into a closure that AskUser runs. A null
 * pointer, a cancel or no answer gives false, and *value is then left as it was.
 */
#include <optional>

#include "base/c_handle.h"
#include "ui/dialogs/ask_user.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "values/color/color.h"
#include "vell/color.h"

namespace vell {
namespace {

// None if the user cancels.
std::optional<uint32_t> RunColorPicker(uint32_t initial, const string& prompt) {
  const CHandle<GtkWidget, gtk_widget_destroy> dialog(
      gtk_color_selection_dialog_new(ToGtkText(prompt).c_str()));
  GtkColorSelection* selection = GTK_COLOR_SELECTION(
      gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog.get())));

  GdkColor color = RGBAColor(initial).ToGdkColor();
  gtk_color_selection_set_current_color(selection, &color);
  if (gtk_dialog_run(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_OK) return std::nullopt;

  gtk_color_selection_get_current_color(selection, &color);
  return RGBAColor::FromGdkColor(color).ToColor();
}

}  // namespace
}  // namespace vell

using namespace vell;

bool selectColor(uint32_t* value, stringStorage* prompt) {
  if (!value) return false;
  const auto ask = [initial = *value, title = string(prompt)] {
    return RunColorPicker(initial, title);
  };
  // The outer optional is empty if AskUser brings no answer and the inner one if the user cancels;
  // value_or turns both into one empty result.
  const std::optional<uint32_t> chosen = AskUser(ask).value_or(std::nullopt);
  if (chosen) *value = *chosen;
  return chosen.has_value();
}
