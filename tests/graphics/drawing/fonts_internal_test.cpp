#include <gtest/gtest.h>

#include <string>

#include "graphics/drawing/fonts.h"

namespace test {
namespace {

using vell::CreatePangoFontDescription;
using vell::FontStyle;

vell::string Utf8(const char* text) { return {text, vell::kEncodingUTF8}; }

// Family, weight and size in points.
std::string Describe(const FontStyle& style) {
  const vell::FontDescription font = CreatePangoFontDescription(style, 1);
  return std::string(pango_font_description_get_family(font.get())) + "/" +
         std::to_string(pango_font_description_get_weight(font.get())) + "/" +
         std::to_string(pango_font_description_get_size(font.get()) / PANGO_SCALE);
}

// Each name is asked for twice, so that the second answer comes from what the first one kept.
TEST(FontDescriptions, FindAnInstalledFamilyInAnyCaseAndKeepNoStyleOfAnEarlierOne) {
  const struct {
    const char* name;
    bool bold;
    float size;
    const char* expected;
  } cases[] = {
      {"DejaVu Serif", true, 16, "DejaVu Serif/700/12"},
      {"dejavu serif", false, 8, "DejaVu Serif/400/6"},
      {"DEJAVU SERIF", false, 20, "DejaVu Serif/400/15"},
      {"No Such Family 4", true, 12, "No Such Family 4/700/9"},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(Describe({.name = Utf8(c.name), .bold = c.bold, .size = c.size}), c.expected)
          << c.name;
    }
  }
}

}  // namespace
}  // namespace test
