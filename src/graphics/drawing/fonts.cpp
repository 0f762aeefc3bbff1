#include "graphics/drawing/fonts.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "base/check.h"
#include "base/saturate.h"

namespace vell {
namespace {

constexpr const char* kSystemFont = "System";
constexpr const char* kSmallSystemFont = "SmallSystem";
constexpr std::string_view kReplacedFamilyPrefix = "ubuntu";
constexpr double kSmallSystemRatio = 0.8;
constexpr double kPixelsPerPoint = 1.3333333333333333;
constexpr double kMillimetersPerInch = 25.4;

struct ThemeFont {
  std::string family = "Sans";
  double size = 10;
};

// From a family, a blank and a size.
ThemeFont ParseThemeFont(const std::string& setting) {
  ThemeFont font;
  const size_t blank = setting.rfind(' ');
  if (blank == std::string::npos) return font;
  const std::string family = setting.substr(0, blank);
  const bool replaced =
      EqualsIgnoringCase(family.substr(0, kReplacedFamilyPrefix.size()), kReplacedFamilyPrefix);
  if (!family.empty() && !replaced) font.family = family;
  // A size that is no positive number, which GTK too takes for none, would leave every "System"
  // text invisible.
  const double size = g_ascii_strtod(setting.c_str() + blank + 1, nullptr);
  if (size > 0 && std::isfinite(size)) font.size = size;
  return font;
}

ThemeFont ReadThemeFont() {
  GtkSettings* settings = gdk_screen_get_default() ? gtk_settings_get_default() : nullptr;
  if (!settings) return {};
  gchar* value = nullptr;
  g_object_get(settings, "gtk-font-name", &value, nullptr);
  const CHandle<gchar, g_free> setting(value);
  return setting ? ParseThemeFont(setting.get()) : ThemeFont{};
}

const ThemeFont& GetThemeFont() {
  static const auto& sFont = *new ThemeFont(ReadThemeFont());
  return sFont;
}

using FontFamilies = std::vector<GObjectRef<PangoFontFamily>>;

FontFamilies ListFamilies() {
  PangoFontFamily** array = nullptr;
  int count = 0;
  pango_context_list_families(NewPangoContext().Get(), &array, &count);
  const CHandle<PangoFontFamily*, g_free> owner(array);
  FontFamilies families;
  for (int i = 0; i < count; ++i) families.push_back(GObjectRef<PangoFontFamily>::Retain(array[i]));
  return families;
}

const FontFamilies& InstalledFamilies() {
  static const auto& sFamilies = *new FontFamilies(ListFamilies());
  return sFamilies;
}

// The first face of normal width: a family may list its condensed ones first.
FontDescription DescribeFirstFace(PangoFontFamily* family) {
  PangoFontFace** array = nullptr;
  int count = 0;
  pango_font_family_list_faces(family, &array, &count);
  const CHandle<PangoFontFace*, g_free> owner(array);
  for (int i = 0; i < count; ++i) {
    FontDescription face(pango_font_face_describe(array[i]));
    if (pango_font_description_get_stretch(face.get()) == PANGO_STRETCH_NORMAL) return face;
  }
  return FontDescription(count > 0 ? pango_font_face_describe(array[0]) : nullptr);
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](char c) { return static_cast<char>(ASCIIToLower(static_cast<uint8_t>(c))); });
  return folded;
}

// The installed families of each name, ignoring ASCII case, in the order that Pango lists them.
using FamilyIndex = std::unordered_map<std::string, std::vector<PangoFontFamily*>>;

const FamilyIndex& InstalledFamiliesByName() {
  static const auto& sIndex = *[] {
    auto* index = new FamilyIndex;
    for (const auto& family : InstalledFamilies()) {
      (*index)[FoldedName(pango_font_family_get_name(family.Get()))].push_back(family.Get());
    }
    return index;
  }();
  return sIndex;
}

// Listing a family's faces is slow, and text is drawn with one family again and again.
FontDescription DescribeInstalledFamily(PangoFontFamily* family) {
  static std::mutex sMutex;
  static auto& sDescriptions = *new std::unordered_map<PangoFontFamily*, FontDescription>;
  const std::lock_guard lock(sMutex);
  const auto [entry, isNew] = sDescriptions.try_emplace(family);
  if (isNew) entry->second = DescribeFirstFace(family);
  const PangoFontDescription* description = entry->second.get();
  return FontDescription(description ? pango_font_description_copy(description) : nullptr);
}

FontDescription DescribeFamily(const std::string& name) {
  const FamilyIndex& families = InstalledFamiliesByName();
  if (const auto found = families.find(FoldedName(name)); found != families.end()) {
    for (PangoFontFamily* family : found->second) {
      if (FontDescription description = DescribeInstalledFamily(family)) return description;
    }
  }
  // Pango reads the words at the end of a name that is not installed as what they say, and finds
  // the nearest face: "DejaVu Sans Condensed" is the narrow face of DejaVu Sans. The size, which is
  // replaced later, keeps a number at the end of the name from being read as one. Only the face
  // is taken from the name: words such as "Rotated-Left" or "Small-Caps" would turn the letters or
  // draw others in their place.
  const CHandle<gchar, g_free> validName(g_utf8_make_valid(name.c_str(), -1));
  FontDescription description(
      pango_font_description_from_string((std::string(validName.get()) + " 10").c_str()));
  pango_font_description_unset_fields(
      description.get(),
      static_cast<PangoFontMask>(PANGO_FONT_MASK_VARIANT | PANGO_FONT_MASK_GRAVITY |
                                 PANGO_FONT_MASK_VARIATIONS));
  return description;
}

}  // namespace

string GetThemeFontFamily() { return {GetThemeFont().family, kEncodingUTF8}; }

double GetThemeFontSize() { return GetThemeFont().size; }

int32_t LoadFontFamilies() { return static_cast<int32_t>(InstalledFamilies().size()) + 1; }

string FontNameAt(int64_t index) {
  if (index == 0) return {kSystemFont, kEncodingUTF8};
  if (index < 0 || index >= LoadFontFamilies()) return {};
  return {pango_font_family_get_name(InstalledFamilies()[index - 1].Get()), kEncodingUTF8};
}

float DefaultFontSize(const string& name) {
  const auto size = static_cast<float>(GetThemeFontSize());
  return name == kSmallSystemFont ? static_cast<float>(size * kSmallSystemRatio) : size;
}

string MapSystemFontName(const string& name, FontNameMapping mapping) {
  if (mapping == FontNameMapping::kFromGtk) {
    return name == GetThemeFontFamily() ? string(kSystemFont, kEncodingUTF8) : name;
  }
  const bool isSystem = name.IsEmpty() || name == kSystemFont || name == kSmallSystemFont;
  return isSystem ? GetThemeFontFamily() : name;
}

double FontSizeInPoints(const FontStyle& style, double scale) {
  // A size that is no number is none, like 0, rather than a font that shows nothing.
  if (!(style.size > 0)) return DefaultFontSize(style.name);
  switch (style.unit) {
    case FontUnit::kDefault:
    case FontUnit::kPoints: return style.size / kPixelsPerPoint;
    case FontUnit::kPixels: return style.size / kPixelsPerPoint / scale;
    case FontUnit::kInches: return style.size * kPointsPerInch;
    case FontUnit::kMillimeters: return style.size * kPointsPerInch / kMillimetersPerInch;
  }
  VELL_FAIL_FORMAT("false", "Unexpected font unit: %d", static_cast<int>(style.unit));
  return style.size;
}

FontDescription CreatePangoFontDescription(const FontStyle& style, double scale) {
  FontDescription description =
      DescribeFamily(MapSystemFontName(style.name, FontNameMapping::kToGtk).ToStdString());
  const double size = std::min(FontSizeInPoints(style, scale), kMaxFontPixels / kPixelsPerPoint);
  pango_font_description_set_size(description.get(),
                                  std::max(Saturate<int32_t>(size * PANGO_SCALE), 0));
  pango_font_description_set_style(description.get(),
                                   style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_weight(description.get(),
                                    style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return description;
}

GObjectRef<PangoContext> NewPangoContext() {
  return GObjectRef<PangoContext>::Adopt(
      gdk_screen_get_default() ? gdk_pango_context_get()
                               : pango_font_map_create_context(pango_cairo_font_map_get_default()));
}

}  // namespace vell
