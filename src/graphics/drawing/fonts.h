#pragma once

#include <pango/pango.h>

#include <cstdint>

#include "base/c_handle.h"
#include "base/gobject_ref.h"
#include "core/string/string.h"
#include "graphics/geometry/font_style.h"

namespace vell {

using FontDescription = CHandle<PangoFontDescription, pango_font_description_free>;

inline constexpr double kPointsPerInch = 72;

// No font is made larger than this: a size that FreeType refuses spoils the face for the whole
// process.
inline constexpr double kMaxFontPixels = 16384;

// The desktop's font, read once. Without a display it is "Sans", 10. "System" and "SmallSystem"
// stand for this family.
string GetThemeFontFamily();
double GetThemeFontSize();

// The number of entries in the font list: "System", then the installed families. Read once.
int32_t LoadFontFamilies();

// Empty for an index outside the list.
string FontNameAt(int64_t index);

// In typographic points.
float DefaultFontSize(const string& name);

enum class FontNameMapping { kToGtk, kFromGtk };

// Translates between the language's "System" (also "SmallSystem" and "") and the theme's family.
string MapSystemFontName(const string& name, FontNameMapping mapping);

// The size in typographic points. Only a size in pixels depends on the scale factor.
double FontSizeInPoints(const FontStyle& style, double scale);

// Underlining is no part of a description.
FontDescription CreatePangoFontDescription(const FontStyle& style, double scale);

// A context with the screen's font options and resolution, or Pango's own without a display.
GObjectRef<PangoContext> NewPangoContext();

}  // namespace vell
