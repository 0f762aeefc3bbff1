/*
 * Checks the bounds, work area, depth and scale that a screen object reports. The tests change the
 * work area by setting the root window's _NET_WORKAREA property with xprop, then fetch a new
 * screen object, as one that already exists keeps its values. A second fixture runs the same at a
 * scale of two.
 */
#include "vell/screen.h"

#include <cstdlib>

#include "tests/support/desktop.h"
#include "tests/support/process.h"

namespace test {
namespace {

using Screens = ApplicationTest;

class ScreensAtScaleTwo : public ApplicationTest {
  void SetUp() override {
    // Must come before the base SetUp, since GDK reads the variable when it opens the display.
    setenv("GDK_SCALE", "2", true);
    ApplicationTest::SetUp();
  }
};

std::vector<int64_t> Bounds(RuntimeObject* screen) {
  return {screenLeftGetter(screen), screenTopGetter(screen), screenWidthGetter(screen),
          screenHeightGetter(screen)};
}

std::vector<int64_t> Available(RuntimeObject* screen) {
  return {ScreenAvailableLeftGetter(screen), ScreenAvailableTopGetter(screen),
          ScreenAvailableWidthGetter(screen), ScreenAvailableHeightGetter(screen)};
}

// The values are left, top, width and height in pixels; the format tells xprop the size of each
// item.
void SetWorkArea(const char* format, const char* values) {
  Settle();
  RunProgram({"xprop", "-root", "-f", "_NET_WORKAREA", format, "-set", "_NET_WORKAREA", values});
}

TEST_F(Screens, ThereIsOneAndOnlyTheClassicIndexIsChecked) {
  EXPECT_EQ(getScreenCount(), 1);
  const Object screen = Own(getScreen(0));
  EXPECT_TRUE(IsA(screen, "Screen"));
  EXPECT_THAT(Bounds(screen), ElementsAre(0, 0, 1280, 1024));
  EXPECT_EQ(screenDepthGetter(screen), 24);
  EXPECT_EQ(ScreenScaleFactorGetter(screen), 1);

  for (const int64_t index : {-1, 1}) {
    EXPECT_EQ(getScreen(index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
    // Unlike getScreen, this raises nothing for -1 or 1 and gives a display with the bounds of the
    // only screen.
    const Object display = Own(DesktopDisplay_DisplayAt(index));
    EXPECT_TRUE(IsA(display, "DesktopDisplay"));
    EXPECT_EQ(Bounds(display), Bounds(screen));
  }
}

TEST_F(Screens, AnObjectKeepsTheWorkAreaOfItsTime) {
  const Object before = Own(getScreen(0));
  SetWorkArea("32c", "0,30,1280,994");
  EXPECT_THAT(Available(Own(getScreen(0))), ElementsAre(0, 30, 1280, 994));
  EXPECT_THAT(Available(before), ElementsAre(0, 0, 1280, 1024));
}

TEST_F(Screens, AMalformedWorkAreaIsReportedAndIgnored) {
  // Two values instead of four fail the check of the length; the four 8-bit values further down
  // fail that of the format. Both times the whole screen counts as available.
  SetWorkArea("32c", "0,30");
  EXPECT_THAT(Available(Own(getScreen(0))), ElementsAre(0, 0, 1280, 1024));
  SetWorkArea("8c", "0,30,10,10");
  EXPECT_THAT(Available(Own(getScreen(0))), ElementsAre(0, 0, 1280, 1024));
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("lengthReturned >= 4 * sizeof(long)", "formatReturned == 32"));
}

TEST_F(ScreensAtScaleTwo, MeasureInPointsAndRoundHalvesUp) {
  // The top is 31 / 2 = 15.5, rounded up to 16; the height is 992 / 2 = 496.
  SetWorkArea("32c", "0,31,1280,992");
  const Object screen = Own(getScreen(0));
  EXPECT_EQ(ScreenScaleFactorGetter(screen), 2);
  EXPECT_THAT(Bounds(screen), ElementsAre(0, 0, 640, 512));
  EXPECT_THAT(Available(screen), ElementsAre(0, 16, 640, 496));
}

}  // namespace
}  // namespace test
