#include "ui/gtk/style_sheet.h"

#include "ui/gtk/gtk.h"

namespace vell {

StyleSheet::StyleSheet(std::string_view css)
    : mProvider(GObjectRef<GtkCssProvider>::Adopt(gtk_css_provider_new())) {
  gtk_css_provider_load_from_data(mProvider.Get(), css.data(), css.size(), nullptr);
}

void StyleSheet::ApplyTo(GtkWidget* widget) const {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                 GTK_STYLE_PROVIDER(mProvider.Get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void StyleSheet::RemoveFrom(GtkWidget* widget) const {
  gtk_style_context_remove_provider(gtk_widget_get_style_context(widget),
                                    GTK_STYLE_PROVIDER(mProvider.Get()));
}

}  // namespace vell
