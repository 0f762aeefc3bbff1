/*
 * Shows tooltips at screen coordinates through ShowTooltip and HideTooltip and checks their place,
 * text, colour and size on a real display. The popup is found anew among the top-level windows by
 * ShownTooltip, which gives null once it is hidden, so the same helper serves to wait for its
 * going. The last argument of ShowTooltip decides whether a pointer move hides the tooltip.
 */
#include "vell/tooltip.h"

#include <gtk/gtk.h>

#include <string>

#include "tests/support/desktop.h"
#include "tests/support/pixels.h"
#include "tests/support/widgets.h"

namespace test {
namespace {

class TooltipTest : public ApplicationTest {
 protected:
  // Hides first, while the application still runs, since a failed ASSERT may leave a test with its
  // tooltip up.
  void TearDown() override {
    HideTooltip();
    ApplicationTest::TearDown();
  }
};

// The popup of a tooltip that is on the screen, or null.
GtkWidget* ShownTooltip() {
  for (GtkWidget* window : TopLevelWindows()) {
    // The type hint tells a tooltip from other popup windows, such as menus.
    if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP &&
        gtk_window_get_type_hint(GTK_WINDOW(window)) == GDK_WINDOW_TYPE_HINT_TOOLTIP &&
        gtk_widget_get_visible(window)) {
      return window;
    }
  }
  return nullptr;
}

// Its label sits in a box in an alignment.
std::string TextOf(GtkWidget* tooltip) {
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(tooltip))));
  return gtk_label_get_text(GTK_LABEL(ChildrenOf(box).at(0)));
}

// Settles before measuring, so that a move just asked for has reached the screen.
Spot CornerOf(GtkWidget* tooltip) {
  Settle();
  const Area area = AreaOf(tooltip);
  return {area.left, area.top};
}

TEST_F(TooltipTest, StaysWhereItIsPutUntilItIsHidden) {
  MoveMouse({10, 10});
  ShowTooltip(Str("First"), 300, 200, false);
  GtkWidget* tooltip = ShownTooltip();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(CornerOf(tooltip), (Spot{300, 200}));
  EXPECT_EQ(TextOf(tooltip), "First");

  // With false as the last argument, neither moving far off nor moving on to the popup hides it.
  MoveMouse({600, 500});
  MoveMouse(CenterOf(tooltip));
  Settle();
  EXPECT_EQ(ShownTooltip(), tooltip);

  ShowTooltip(Str("Second"), 400, 250, false);
  // Measured through the widget of the first call: the second call must move and refill that
  // popup, not leave it behind for another.
  EXPECT_EQ(CornerOf(tooltip), (Spot{400, 250}));
  EXPECT_EQ(TextOf(tooltip), "Second");
  SaveScreenshot("tooltip");

  HideTooltip();
  EXPECT_EQ(ShownTooltip(), nullptr);
  // Hiding again with nothing up must do no harm.
  HideTooltip();
}

TEST_F(TooltipTest, HidesItselfWhenThePointerMovesAway) {
  MoveMouse({10, 10});
  ShowTooltip(Str("Going"), 300, 200, true);
  ASSERT_NE(ShownTooltip(), nullptr);
  // A move from (10, 10) to (20, 30), far from the tooltip, is enough to hide it.
  MoveMouse({20, 30});
  EXPECT_TRUE(RunUntil([] { return !ShownTooltip(); }));

  ShowTooltip(Str("Touched"), 300, 200, true);
  GtkWidget* tooltip = ShownTooltip();
  ASSERT_NE(tooltip, nullptr);
  Settle();
  // Touching the tooltip itself is a pointer move too and hides it just the same.
  MoveMouse(CenterOf(tooltip));
  EXPECT_TRUE(RunUntil([] { return !ShownTooltip(); }));
}

// Decided once in a process, at the first tooltip drawn.
TEST_F(TooltipTest, IsPaleYellowUnderAThemeThatDrawsNoBackgroundAndDarkText) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      css, ".tooltip { background-image: none; background-color: transparent; color: #202020; }",
      -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_USER);
  // The screen keeps its own reference, so the style stays in force after this one is given up.
  g_object_unref(css);
  MoveMouse({10, 10});
  ShowTooltip(Str("Pale"), 300, 200, false);
  ASSERT_NE(ShownTooltip(), nullptr);
  Settle();
  // In the padding around the label.
  EXPECT_TRUE(SameColor(PixelAt({302, 202}), 0xFBEAA0));
}

TEST_F(TooltipTest, WrapsATextWiderThanTheScreen) {
  std::string text;
  // 120 times 35 characters make a text of 4200, far more than fits in one line of a screen.
  for (int word = 0; word < 120; ++word) text += "Wrapped words make a long tooltip. ";
  ShowTooltip(Str(text), 0, 100, false);
  GtkWidget* tooltip = ShownTooltip();
  ASSERT_NE(tooltip, nullptr);
  Settle();
  SaveScreenshot("long_tooltip");
  const Area area = AreaOf(tooltip);
  GdkRectangle screen{};
  gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
  EXPECT_LE(area.width, screen.width);
  // A height over 60 pixels shows that the text was broken into lines and not just cut off at the
  // screen's width.
  EXPECT_GT(area.height, 3 * 20);
}

}  // namespace
}  // namespace test
