/*
 * Turns an enum value into a newly scaled copy of one of the theme's dialog icons. The originals
 * sit in a static cache at a single size, and an icon whose load gave null is tried again on the
 * next request.
 */
#include "graphics/drawing/stock_icons.h"

#include <gtk/gtk.h>

#include <array>

namespace vell {
namespace {

constexpr int kDialogIconSize = 48;
// Indexed by the numeric value of StockIcon, so the order has to follow that enum.
constexpr std::array kIconNames{"dialog-error", "dialog-information", "dialog-warning",
                                "dialog-question"};

GObjectRef<GtkIconTheme> IconTheme() {
  if (gdk_screen_get_default())
    return GObjectRef<GtkIconTheme>::Retain(gtk_icon_theme_get_default());
  // Without a default screen there is no default theme to share, so a private one is made and told
  // which theme to read.
  auto theme = GObjectRef<GtkIconTheme>::Adopt(gtk_icon_theme_new());
  gtk_icon_theme_set_custom_theme(theme.Get(), "Adwaita");
  return theme;
}

// Each icon is loaded once and kept for good.
GdkPixbuf* DialogIcon(size_t index) {
  static std::array<GdkPixbuf*, kIconNames.size()> sIcons{};
  if (!sIcons[index]) {
    sIcons[index] = gtk_icon_theme_load_icon(IconTheme().Get(), kIconNames[index], kDialogIconSize,
                                             GTK_ICON_LOOKUP_USE_BUILTIN, nullptr);
  }
  return sIcons[index];
}

}  // namespace

GObjectRef<GdkPixbuf> ScaledStockIcon(StockIcon icon, int width, int height) {
  const auto index = static_cast<size_t>(icon);
  if (index >= kIconNames.size() || width < 1 || height < 1) return {};
  GdkPixbuf* original = DialogIcon(index);
  if (!original) return {};
  return GObjectRef<GdkPixbuf>::Adopt(
      gdk_pixbuf_scale_simple(original, width, height, GDK_INTERP_BILINEAR));
}

}  // namespace vell
