#pragma once

#include <string_view>

#include "base/gobject_ref.h"
#include "ui/gtk/gtk_types.h"

namespace vell {

// CSS that overrides the theme for the widgets it is applied to, but not for those inside them.
class StyleSheet {
 public:
  explicit StyleSheet(std::string_view css);

  void ApplyTo(GtkWidget* widget) const;
  void RemoveFrom(GtkWidget* widget) const;

 private:
  GObjectRef<GtkCssProvider> mProvider;
};

}  // namespace vell
