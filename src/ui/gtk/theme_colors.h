#pragma once

#include <cstdint>

#include "base/gobject_ref.h"
#include "ui/gtk/gtk_types.h"
#include "values/color/color.h"

namespace vell {

enum class ThemeColor : int32_t {
  kSelection = 0,
  kFrame = 1,
  kWindowBackground = 2,
  kText = 3,
  kLightTinge = 4,
  kDarkTinge = 5,
  kDisabledText = 6,
  kInactiveSelection = 7,
  kSecondaryTone = 8,
  kListAccent = 9,
};

// The theme has changed: its colours are sampled again when they are next asked for.
void ForgetThemeColors();

// Sampled from the GTK theme when first asked for, except on a preemptive thread. Opaque black for
// an unknown colour, and for all until the theme has been sampled.
RGBAColor GetThemeColor(ThemeColor color);
bool IsThemeDark();

// A style of the theme for a plain widget of that style class, which no widget holds, for drawing
// as the theme would draw such a widget.
GObjectRef<GtkStyleContext> NewDetachedStyle(const char* styleClass);

}  // namespace vell
