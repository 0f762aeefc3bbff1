/*
 * Checks how a window looks by reading pixels, areas and window properties: background colours
 * given as a value or through a colour object, the theme, the scale and a program's icon. The
 * Appearance tests set any environment variable first and then call StartWithWindow, which starts
 * the application and opens the one window they look at. After a change, the colour tests call
 * Settle before they read a pixel, so that the screen has caught up. The icon test runs a copied
 * program as a process of its own instead.
 */
#include <cstdlib>
#include <filesystem>

#include "standin/colors.h"
#include "standin/window_builder.h"
#include "tests/support/application.h"
#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr uint32_t kLightBackground = 0xF6F5F4;
constexpr uint32_t kDarkBackground = 0x353535;

// Its tests change the environment before they start the application.
class Appearance : public ApplicationTest {
 protected:
  // Empty, so that nothing starts before the test body runs; StartWithWindow calls the base
  // version once the environment is set.
  void SetUp() override {}

  Object StartWithWindow() {
    ApplicationTest::SetUp();
    Object window = OpenWindow({
        .properties = {{"Title", "Appearance"}},
        .controls = {{.type = "DesktopButton",
                      .name = "Go",
                      .bounds = Bounds{20, 30, 120, 34},
                      .properties = {{"Caption", "&Go"}},
                      .handlers = {{"MouseDown",
                                    [this](RuntimeObject*, int64_t x, int64_t y) {
                                      mPress = {static_cast<int>(x), static_cast<int>(y)};
                                      return false;
                                    }}}}},
    });
    WaitUntilActive(window);
    return window;
  }

  Spot mPress;
};

TEST_F(Appearance, ABackgroundColorComesAndGoes) {
  const Object window = StartWithWindow();
  // The button covers x 20 to 140 and y 30 to 64 of the window, so this spot shows plain
  // background.
  const Spot bare = At(window, 200, 150);
  Set(window, {{"BackColor", 0x3366CC}, {"HasBackColor", true}});
  Settle();
  SaveScreenshot("window_background");
  EXPECT_EQ(PixelAt(bare), 0x3366CC);

  Set(window, {{"HasBackColor", false}});
  Settle();
  EXPECT_EQ(PixelAt(bare), kLightBackground);
}

// Whichever of the two properties is set first, the window takes its colour from the object, now
// and when the theme changes.
TEST_F(Appearance, ABackgroundColorObjectIsFollowedWhenTheColorIsTurnedOnAfterIt) {
  const Object window = StartWithWindow();
  // Static, so that the conversion can read it without a capture and gives the new colour once it
  // is changed below.
  static uint32_t sColor = 0x3366CC;
  standin::Define(
      {.name = "ThemedColor",
       .methods = {{"Operator_Convert", "%c%", [](RuntimeObject*) { return sColor; }}}});
  // The object is set while HasBackColor is still off; the next test turns the colour on first.
  DesktopWindow_BackgroundColorSetter(window, standin::New("ThemedColor"));
  windowHasBackColorSetter(window, 0, true);
  Settle();
  const Spot bare = At(window, 200, 150);
  EXPECT_EQ(PixelAt(bare), 0x3366CC);

  sColor = 0xCC6633;
  DesktopWindow_ThemeChanged(window);
  Settle();
  EXPECT_EQ(PixelAt(bare), 0xCC6633);
}

// A colour object is converted once. One whose conversion raises leaves the window's colour as it
// was; one whose conversion gives the window another colour object leaves that one shown.
TEST_F(Appearance, TakesNoBackgroundFromAColorObjectWhoseConversionRaisesOrReplacesIt) {
  const Object window = StartWithWindow();
  const Spot bare = At(window, 200, 150);
  windowHasBackColorSetter(window, 0, true);
  DesktopWindow_BackgroundColorSetter(window, standin::NewColorGroup(0x3366CC));
  Settle();
  EXPECT_EQ(PixelAt(bare), 0x3366CC);

  std::vector<std::string> heard;
  standin::Define({.name = "Wayward",
                   .methods = {{"Operator_Convert", "%c%", [&heard](RuntimeObject*) {
                                  // A second conversion, made after the raise below, would add
                                  // another entry, so the single "converted" expected later proves
                                  // that there was one call with nothing pending.
                                  heard.emplace_back(RuntimeGetCurrentException() ? "converted late"
                                                                                  : "converted");
                                  RaiseIOException("Wayward");
                                  return uint32_t{0x00CC00};
                                }}}});
  DesktopWindow_BackgroundColorSetter(window, standin::New("Wayward"));
  EXPECT_RAISED("IOException", "Wayward");
  EXPECT_THAT(heard, ElementsAre("converted"));
  Settle();
  EXPECT_EQ(PixelAt(bare), 0x3366CC);

  const Object replacement = standin::NewColorGroup(0xCC6633);
  standin::Define({.name = "Overruling",
                   .methods = {{"Operator_Convert", "%c%", [&](RuntimeObject*) {
                                  // This enters the setter again while the outer call still waits
                                  // for the conversion. The 0x00CC00 that the outer call then
                                  // receives must not replace the colour that the inner call has
                                  // set.
                                  DesktopWindow_BackgroundColorSetter(window, replacement);
                                  return uint32_t{0x00CC00};
                                }}}});
  DesktopWindow_BackgroundColorSetter(window, standin::New("Overruling"));
  Settle();
  EXPECT_EQ(PixelAt(bare), 0xCC6633);
  EXPECT_EQ(windowBackColorGetter(window), 0xCC6633u);
  EXPECT_EQ(Own(DesktopWindow_BackgroundColorGetter(window)), replacement);
  DesktopWindow_ThemeChanged(window);
  Settle();
  EXPECT_EQ(PixelAt(bare), 0xCC6633);
}

TEST_F(Appearance, AtScaleTwoEverythingIsStillMeasuredInPoints) {
  // GTK reads GDK_SCALE when it opens the display, so it must be set before the application
  // starts.
  setenv("GDK_SCALE", "2", true);
  const Object window = StartWithWindow();
  SaveScreenshot("window_scale_two");
  EXPECT_EQ(WindowGetScaleFactor(window), 2);
  EXPECT_EQ(AreaOf(window), (Area{200, 200, 600, 400}));
  // The button is at 20, 30 in a window at 100, 100, so in pixels it starts at 2 * 120 = 240 and 2
  // * 130 = 260, and its 120 by 34 points become 240 by 68.
  EXPECT_EQ(AreaOf(Member(window, "Go")), (Area{240, 260, 240, 68}));

  Click(At(window, 50, 40));
  EXPECT_EQ(mPress, (Spot{30, 10}));
  // ResizeWindow counts in pixels: 700 by 500 of them are 350 by 250 points.
  ResizeWindow(window, 700, 500);
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 350, 250}));
}

TEST_F(Appearance, ADarkThemeDarkensTheWindow) {
  setenv("GTK_THEME", "Adwaita:dark", true);
  const Object window = StartWithWindow();
  SaveScreenshot("window_dark");
  EXPECT_EQ(PixelAt(At(window, 200, 150)), kDarkBackground);
}

using WindowIcons = ApplicationTest;

TEST_F(WindowIcons, ComeFromTheResourcesFolder) {
  const std::string folder = TemporaryPath("hello Resources");
  std::filesystem::create_directory(folder);
  RunProgram({"convert", "-size", "48x48", "xc:red", folder + "/appicon_48.png"});
  // A file that cannot be read as a picture must not keep the good one beside it from being used.
  WriteFile(folder + "/appicon_32.png", "not a picture");
  Command command = OurProgram("hello");
  // The copy goes next to the folder, whose name is the program's name followed by " Resources".
  command.back() = TemporaryPath("hello");
  std::filesystem::copy_file(OurProgramPath("hello"), command.back());

  const ChildProcess program(command);
  const std::string id = RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                     std::to_string(program.Id())})
                             .output;
  // The property starts with the width and height of its first icon, and the length limit cuts off
  // nearly all of the pixels that follow.
  EXPECT_THAT(RunProgram({"xprop", "-id", id, "-len", "16", "32c", "_NET_WM_ICON"}).output,
              HasSubstr("= 48, 48"));
}

}  // namespace
}  // namespace test
