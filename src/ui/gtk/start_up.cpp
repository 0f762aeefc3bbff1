#include "ui/gtk/start_up.h"

#include <string>

#include "base/resources_folder.h"
#include "core/loop/application.h"
#include "graphics/drawing/fonts.h"
#include "graphics/picture/pixbuf_decoder.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/log_handlers.h"
#include "ui/gtk/theme_colors.h"
#include "ui/input/modifiers.h"

namespace vell {
namespace {

void OnThemeNameChanged(GObject*, GParamSpec*, gpointer) {
  ForgetThemeColors();
  FireApplicationAppearanceChanged();
}

gboolean SampleThemeColorsWhenIdle(gpointer) {
  IsThemeDark();
  return G_SOURCE_REMOVE;
}

void SetDefaultWindowIcons() {
  const std::string folder = FindResourcesFolder(ExecutableName());
  if (folder.empty()) return;
  GList* icons = nullptr;
  for (const char* name : {"appicon_32.png", "appicon_48.png", "appicon_128.png"}) {
    GObjectRef<GdkPixbuf> icon = DecodePixbufFile((folder + "/" + name).c_str());
    if (icon) icons = g_list_prepend(icons, icon.Release());
  }
  if (icons) gtk_window_set_default_icon_list(icons);
  g_list_free_full(icons, g_object_unref);
}

}  // namespace

void InitGTKHelpers() {
  InstallLogHandlers();
  // The font that "System" stands for is that of the theme at start-up.
  GetThemeFontFamily();
  StartTrackingKeys();
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(OnThemeNameChanged), nullptr);
  }
  SetDefaultWindowIcons();
  // Once the first windows are drawn, so that a preemptive thread, which cannot sample them, finds
  // the theme's colours there.
  g_idle_add_full(G_PRIORITY_LOW, SampleThemeColorsWhenIdle, nullptr, nullptr);
}

}  // namespace vell
