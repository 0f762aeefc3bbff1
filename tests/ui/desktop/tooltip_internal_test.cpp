/*
 * Puts a tooltip up for the pane of a button inside a shown window and checks where its popup
 * lands and how long it stays. The popup is looked up among the process's top-level windows and
 * measured on the screen, so the expected places are worked out from the window's frame and
 * content area. Both tests run in each flavour.
 */
#include "ui/desktop/tooltip.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "tests/support/widgets.h"
#include "ui/control/runtime_control.h"
#include "ui/window/window.h"
#include "vell/window.h"

namespace test {
namespace {

class PaneTooltip : public FlavouredTest {};
TEST_IN_BOTH_FLAVOURS(PaneTooltip);

// Gives the first visible popup window whatever its kind, or null, so a test can use it both to
// find the popup and to see that it has gone.
GtkWidget* ShownPopup() {
  for (GtkWidget* window : TopLevelWindows()) {
    if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP &&
        gtk_widget_get_visible(window)) {
      return window;
    }
  }
  return nullptr;
}

TEST_P(PaneTooltip, ShowsBelowAPointOfItsPaneUntilItsOwnerHidesIt) {
  const Object window = Show({.controls = {ButtonDesign("Cell", {40, 30, 100, 30})}});
  vell::SubPane& pane = *vell::RecordOrRaise<vell::RuntimeControl>(Member(window, "Cell"))->mPane;
  const std::unique_ptr<vell::TooltipImp> tooltip = vell::TooltipImp::Create(pane);
  tooltip->SetText(vell::string(Str("Cell tip")));
  tooltip->Show(vell::Points(10.0), vell::Points(5.0));
  GtkWidget* popup = ShownPopup();
  ASSERT_NE(popup, nullptr);
  Settle();

  vell::Rect frame;
  ASSERT_TRUE(vell::GetPaneWindow(&pane)->GetFrameExtents(frame));
  const Area content = AreaOf(window);
  const Area shown = AreaOf(popup);
  // Across, the place counts from the window's frame: a control at 40 and a point at 10 in it put
  // the popup 50 right of the frame's left edge.
  EXPECT_EQ(shown.left, static_cast<int>(frame.left.value) + 40 + 10);
  // Down, it counts from the content area: 30 + 5 reaches the point, and 20 more puts the popup
  // below it.
  EXPECT_EQ(shown.top, content.top + 30 + 5 + 20);

  // Moving on to the popup and back to the control must not hide it.
  MoveMouse(CenterOf(popup));
  MoveMouse(CenterOf(Member(window, "Cell")));
  Settle();
  EXPECT_TRUE(tooltip->IsShown());
  tooltip->Hide();
  EXPECT_EQ(ShownPopup(), nullptr);
}

TEST_P(PaneTooltip, ShowsNothingOnceItsPaneHasClosed) {
  const Object window = Show({.controls = {ButtonDesign("Cell", {40, 30, 100, 30})}});
  const std::unique_ptr<vell::TooltipImp> tooltip = vell::TooltipImp::Create(
      *vell::RecordOrRaise<vell::RuntimeControl>(Member(window, "Cell"))->mPane);
  // The tooltip is still held when its pane closes, so Show is called for a pane that is no longer
  // there.
  RuntimeCloseWindow(window);
  tooltip->Show(vell::Points(10.0), vell::Points(5.0));
  EXPECT_FALSE(tooltip->IsShown());
}

}  // namespace
}  // namespace test
