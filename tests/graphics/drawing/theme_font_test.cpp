/*
 * Checks that the font named System follows GTK's font setting, by writing a settings file for
 * each case and comparing a word drawn in System with the same word in the expected family and
 * size.
 */
#include <glib.h>

#include <filesystem>

#include "tests/support/application.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

struct ThemeFontCase {
  const char* setting;
  const char* family;
  float size;  // in the default unit, of which four make three points
};

// Without this, GoogleTest would print a failing case as raw bytes.
void PrintTo(const ThemeFontCase& c, std::ostream* stream) { *stream << c.setting; }

class ThemeFont : public ApplicationTest, public testing::WithParamInterface<ThemeFontCase> {
  void SetUp() override {
    const std::string folder = std::string(g_get_user_config_dir()) + "/gtk-3.0";
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/settings.ini",
              std::string("[Settings]\ngtk-font-name=") + GetParam().setting + "\n");
    // Comes after the file is written, because GTK reads its settings when the application starts.
    ApplicationTest::SetUp();
  }
};

INSTANTIATE_TEST_SUITE_P(
    Settings, ThemeFont,
    testing::Values(ThemeFontCase{"DejaVu Sans Mono 15", "DejaVu Sans Mono", 20},
                    ThemeFontCase{"UBUNTU Mono 22.5", "Sans", 30},
                    // A size that is no positive number is none.
                    ThemeFontCase{"DejaVu Sans Mono nan", "DejaVu Sans Mono", 40 / 3.0f},
                    ThemeFontCase{"DejaVu Sans Mono -12", "DejaVu Sans Mono", 40 / 3.0f},
                    ThemeFontCase{"DejaVu Sans Mono inf", "DejaVu Sans Mono", 40 / 3.0f}));

TEST_P(ThemeFont, IsWhatSystemStandsFor) {
  const auto sample = [](const char* font, float size) {
    const Sheet sheet(120, 40);
    graphicsTextFontSetter(sheet.g, 0, Str(font));
    graphicsTextSizeSetter(sheet.g, 0, size);
    RuntimeGraphicsDrawString(sheet.g, Str("Willow"), 2, 30, 0);
    return sheet.Pixels();
  };
  // Size 0 asks for the theme's own size: 15 points become 15 * 4 / 3 = 20 units. Where the
  // setting has no usable size, 10 points are expected, which are 13.33 units.
  EXPECT_TRUE(SamePixels(sample("System", 0), sample(GetParam().family, GetParam().size)));
}

}  // namespace
}  // namespace test
