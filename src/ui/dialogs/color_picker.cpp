#include "base/c_handle.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "values/color/color.h"
#include "vell/color.h"

using namespace vell;

bool selectColor(uint32_t* value, stringStorage* prompt) {
  const CHandle<GtkWidget, gtk_widget_destroy> dialog(
      gtk_color_selection_dialog_new(ToGtkText(prompt).c_str()));
  GtkColorSelection* selection = GTK_COLOR_SELECTION(
      gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog.get())));

  GdkColor color = RGBAColor(*value).ToGdkColor();
  gtk_color_selection_set_current_color(selection, &color);
  if (gtk_dialog_run(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_OK) return false;

  gtk_color_selection_get_current_color(selection, &color);
  *value = RGBAColor::FromGdkColor(color).ToColor();
  return true;
}
