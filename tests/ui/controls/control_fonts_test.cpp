// Every control that shows text takes the same font properties.

#include <cmath>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

using ControlFonts = ApplicationTest;

TEST_F(ControlFonts, ChangeTheLookAlikeBeforeAndAfterOpening) {
  const Setting caption = {"Caption", "Hamburg"};
  const Setting rows = {"InitialValue", "Hamburg"};
  const Setting text = {"Text", "Hamburg"};
  // Each type is paired with the property that holds its text, so that all of them show the same
  // word and a change of font has something to change.
  const std::pair<const char*, Setting> controls[] = {
      {"CheckBox", caption},       {"RadioButton", caption}, {"Label", caption},
      {"DesktopRadioGroup", rows}, {"PopupMenu", rows},      {"ComboBox", rows},
      {"TextField", text},         {"TextArea", text}};
  const Settings font = {{"TextFont", "DejaVu Serif"},
                         {"TextSize", 7.0},
                         {"TextUnit", 4},
                         {"Bold", true},
                         {"Italic", true}};

  for (const auto& [type, content] : controls) {
    SCOPED_TRACE(type);
    // The early control gets the font together with its text in the design, before the window
    // opens. The late one opens with its text alone and gets the font afterwards.
    Settings early = font;
    early.push_back(content);
    const Object window = OpenWindow(
        {.controls = {
             {.type = "PushButton", .name = "Focused", .bounds = {{0, 150, 80, 30}}},
             {.type = type, .name = "Early", .bounds = {{0, 0, 200, 40}}, .properties = early},
             {.type = type,
              .name = "Late",
              .bounds = {{0, 50, 200, 40}},
              .properties = {content}}}});
    WaitUntilActive(window);
    // The top picks the control: 0 for the early one and 50 for the late one, both 200 by 40.
    const auto lookAt = [&window](int top) {
      return ScreenPixels(AreaOf(window)).Part({0, top, 200, 40});
    };

    // The settings go in one at a time and add up, so each must change the look by itself on top
    // of those before it. After the last one the late control has the whole font and must match
    // the early one.
    for (const Setting& setting : font) {
      // The picture has to be taken before the property is set, or a control that redraws at once
      // would never seem to change.
      const PixelGrid before = lookAt(50);
      Set(Member(window, "Late"), {setting});
      EXPECT_TRUE(RunUntil([&] { return !SamePixels(lookAt(50), before); })) << setting.property;
    }
    EXPECT_TRUE(RunUntil([&]() -> bool { return SamePixels(lookAt(50), lookAt(0), 2); }));
  }
}

// A size that is no number is no size, and the theme's stands in, as for 0.
TEST_F(ControlFonts, TakeTheDefaultSizeForOneThatIsNoNumber) {
  const struct {
    const char* type;
    const char* textProperty;
  } kControls[] = {{"PushButton", "Caption"},    {"CheckBox", "Caption"}, {"Label", "Caption"},
                   {"DesktopButton", "Caption"}, {"TextField", "Text"},   {"TextArea", "Text"}};
  for (const auto& control : kControls) {
    const char* type = control.type;
    const char* textProperty = control.textProperty;
    SCOPED_TRACE(type);
    // The two controls differ only in their position and size value: 0 in the first and NaN in the
    // second.
    const auto design = [type, textProperty](const char* name, int top, double size) {
      return ControlDesign{.type = type,
                           .name = name,
                           .bounds = {{0, top, 200, 40}},
                           .properties = {{textProperty, "Hamburg"}, {"TextSize", size}}};
    };
    const Object window = OpenWindow(
        {.controls = {{.type = "PushButton", .name = "Focused", .bounds = {{0, 150, 80, 30}}},
                      design("Default", 0, 0),
                      design("NoNumber", 50, std::nan(""))}});
    WaitUntilActive(window);
    // There is no change to wait for here, as the size is set in the design, so the drawing is
    // left to settle before the two are compared.
    Settle();
    const auto lookAt = [&window](int top) {
      return ScreenPixels(AreaOf(window)).Part({0, top, 200, 40});
    };
    SaveScreenshot(std::string(type) + " of a size that is no number");
    EXPECT_TRUE(SamePixels(lookAt(50), lookAt(0), 2));
  }
}

}  // namespace
}  // namespace test
