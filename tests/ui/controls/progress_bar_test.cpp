/*
 * Shows progress bars in a GTK window, once per flavour, and checks them from outside: by the
 * fraction the GTK widget holds, by pixels read from the screen and by logged mouse events. Tests
 * get their bar from ShowBar, change it through the setters and read the widget again.
 */
#include "vell/progress_bar.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

class ProgressBarTest : public FlavouredTest {
 protected:
  RuntimeObject* ShowBar(Settings properties, std::vector<Handler> handlers = {}) const {
    const Object window = Show({.controls = {{.type = Pick("DesktopProgressBar", "ProgressBar"),
                                              .name = "Bar",
                                              .bounds = {{20, 20, 100, 20}},
                                              .properties = std::move(properties),
                                              .handlers = std::move(handlers)}}});
    return Member(window, "Bar");
  }
};
TEST_IN_BOTH_FLAVOURS(ProgressBarTest);

double FractionOf(RuntimeObject* bar) {
  return gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(Target(bar).Widget()));
}

bool WaitForMovement(RuntimeObject* bar) {
  const PixelGrid before = ScreenPixels(AreaOf(bar));
  // Compares with the single picture taken on entry, so the first differing frame ends the wait.
  return RunUntil([&] { return !SamePixels(ScreenPixels(AreaOf(bar)), before); });
}

TEST_P(ProgressBarTest, ShowsTheWholePartOfItsValueBetweenEmptyAndFull) {
  RuntimeObject* bar = ShowBar({{"Maximum", 200}, {"Value", 50.0}});
  EXPECT_EQ(FractionOf(bar), 0.25);
  // Value is cut to a whole number and clamped for display only: 2.9 of 200 shows 2 / 200 = 0.01
  // and 250 shows full, while the getter still returns 2.9 and 250.
  const std::pair<double, double> cases[] = {{2.9, 0.01}, {250, 1}, {-5, 0}, {1e300, 1}};
  for (const auto& [value, fraction] : cases) {
    progressValueSetter(bar, 0, value);
    EXPECT_EQ(FractionOf(bar), fraction) << value;
    EXPECT_EQ(progressValueGetter(bar, 0), value);
  }

  // A maximum beyond 32 bits stays positive, and the bar determinate.
  progressMaximumSetter(bar, 0, int64_t{3} << 30);
  EXPECT_EQ(progressMaximumGetter(bar, 0), INT32_MAX);
  progressValueSetter(bar, 0, 1 << 30);
  // The maximum was cut to 2^31 - 1, so 2^30 comes out a hair above one half.
  EXPECT_NEAR(FractionOf(bar), 0.5, 1e-6);
}

TEST_P(ProgressBarTest, FillsItsOwnLengthHoweverShortOrUpright) {
  RuntimeObject* bar = ShowBar({{"Maximum", 10}, {"Value", 5.0}, {"Width", 20}, {"Height", 60}});
  // Half of the 60 pixel height is filled, so the edge lies at 30 and the two points fall on
  // either side of it.
  EXPECT_NE(PixelAt(At(bar, 10, 26)), PixelAt(At(bar, 10, 34)));
  EXPECT_EQ(PixelAt(At(bar, 10, 26)), PixelAt(At(bar, 10, 10)));
}

TEST_P(ProgressBarTest, PulsesWhileIndeterminateAlsoFromTheStart) {
  RuntimeObject* bar = ShowBar({{"Maximum", 10}, {"Value", 4.0}, {"Indeterminate", true}});
  EXPECT_TRUE(WaitForMovement(bar));
  ProgressIsIndeterminateSetter(bar, false);
  EXPECT_EQ(FractionOf(bar), 0.4);

  // A value set while pulsing is kept but not shown: the fraction stays 0.4 until the new maximum
  // makes it 2 / 4.
  Set(bar, {{"Indeterminate", true}, {"Value", 2.0}});
  EXPECT_EQ(FractionOf(bar), 0.4);
  progressMaximumSetter(bar, 0, 4);
  EXPECT_EQ(FractionOf(bar), 0.5);
  EXPECT_TRUE(ProgressIsIndeterminateGetter(bar));
}

TEST_P(ProgressBarTest, ReportsTheMouseEvenWhileDisabled) {
  RuntimeObject* bar = ShowBar(
      {{"Maximum", 10}, {"Enabled", false}},
      {mLog.Answering<int64_t, int64_t>(true, "MouseDown"), mLog.Of<int64_t, int64_t>("MouseUp")});
  // The release lies outside the 100 by 20 bar and is still reported in the bar's own coordinates.
  Drag(At(bar, 5, 6), At(bar, 150, 40));
  EXPECT_THAT(mLog.Take(), ElementsAre("Bar.MouseDown 5 6", "Bar.MouseUp 150 40"));
}

}  // namespace
}  // namespace test
