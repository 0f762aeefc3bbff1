/*
 * Shows a window with a group box in it and checks where its children stand, what its frame paints
 * and who gets a mouse press on it, in both flavours of the classes. GroupDesign gives the box and
 * a button inside; a test adds properties and handlers, opens the design, finds controls by name
 * with Member and compares mLog.Take() with the expected events. Bounds are in the window's
 * coordinates even for a child, and screen areas come out 100 further both ways.
 */
#include "vell/group_box.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "vell/control.h"
#include "vell/window.h"

namespace test {
namespace {

class GroupBoxTest : public FlavouredTest {
 protected:
  // The button inside touches the bottom-right corner.
  ControlDesign GroupDesign(Settings properties, std::vector<Handler> handlers = {}) const {
    // Taking only the code of mLog.Of lets the event's real name differ by flavour while the log
    // says "Pressed" in both.
    return {.type = Pick("DesktopGroupBox", "GroupBox"),
            .name = "Group",
            .bounds = {{20, 10, 200, 120}},
            .properties = std::move(properties),
            .handlers = std::move(handlers),
            .controls = {ButtonDesign("Inside", {120, 96, 100, 34},
                                      {{Pick("Pressed", "Action"), mLog.Of("Pressed").code}})}};
  }
};
TEST_IN_BOTH_FLAVOURS(GroupBoxTest);

TEST_P(GroupBoxTest, KeepsItsControlsInPlaceWhateverItsCaption) {
  const Object window = Show({.controls = {GroupDesign({{"Caption", "&Sizes && more"}}),
                                           ButtonDesign("Late", {30, 50, 80, 34})}});
  RuntimeObject* group = Member(window, "Group");
  GtkFrame* frame = GTK_FRAME(Target(group).Widget());
  EXPECT_STREQ(gtk_frame_get_label(frame), "Sizes & more");
  EXPECT_EQ(AreaOf(Member(window, "Inside")), (Area{220, 196, 100, 34}));
  const int smallCaption = AreaOf(gtk_frame_get_label_widget(frame)).height;

  Set(group, {{"Caption", "Large"}, {"TextSize", 28}});
  // The move into the box leaves Late at 30, 50 in the window; the box's step from 20 to 30 then
  // carries it to 40, which is 140 on the screen.
  ControlParentSetter(Member(window, "Late"), 0, group);
  Set(group, {{"Left", 30}});
  Settle();
  SaveScreenshot("group_box");
  EXPECT_EQ(Take(groupCaptionGetter(group, 0)), "Large");
  EXPECT_GT(AreaOf(gtk_frame_get_label_widget(frame)).height, smallCaption);
  // The button went along from 220 to 230, but stays at 196 although the caption above it has
  // grown.
  EXPECT_EQ(AreaOf(Member(window, "Inside")), (Area{230, 196, 100, 34}));
  EXPECT_EQ(AreaOf(Member(window, "Late")), (Area{140, 150, 80, 34}));
  // Column 199 and row 119 are the last of the 200 by 120 box, at spots clear of both buttons.
  EXPECT_EQ(PixelAt(At(group, 199, 60)), PixelAt(At(group, 50, 119))) << "the frame's edges";
  EXPECT_NE(PixelAt(At(group, 199, 60)), PixelAt(At(group, 190, 60)));

  Click(CenterOf(Member(window, "Inside")));
  EXPECT_THAT(mLog.Take(), ElementsAre("Inside.Pressed"));
}

// The button's widget lies over the group box once it is moved there, and so takes the click.
TEST_P(GroupBoxTest, LeavesTheClicksToAControlMadeBeforeItAndMovedIntoIt) {
  const ControlDesign early = ButtonDesign("Early", {300, 150, 80, 34},
                                           {{Pick("Pressed", "Action"), mLog.Of("Pressed").code}});
  // The box accepts presses, so one that reached it would be logged as Group.MouseDown.
  const Object window =
      Show({.controls = {early,
                         GroupDesign({}, {mLog.Answering<int64_t, int64_t>(true, "MouseDown")})}});
  RuntimeObject* button = Member(window, "Early");
  ControlParentSetter(button, 0, Member(window, "Group"));
  Set(button, {{"Left", 40}, {"Top", 40}});
  Settle();
  Click(CenterOf(button));
  EXPECT_THAT(mLog.Take(), ElementsAre("Early.Pressed"));
}

TEST_P(GroupBoxTest, IsGreyedButStillReportsTheMouseWhenItOpensDisabled) {
  const Object window =
      Show({.controls = {GroupDesign({{"Enabled", false}},
                                     {mLog.Answering<int64_t, int64_t>(true, "MouseDown"),
                                      mLog.Of<int64_t, int64_t>("MouseUp")})}});
  RuntimeObject* group = Member(window, "Group");
  EXPECT_FALSE(gtk_widget_is_sensitive(Target(group).Widget()));
  // The release at 250 is beyond the box's width of 200 and is still the box's to report.
  Drag(At(group, 10, 40), At(group, 250, 50));
  EXPECT_THAT(mLog.Take(), ElementsAre("Group.MouseDown 10 40", "Group.MouseUp 250 50"));
}

TEST_P(GroupBoxTest, LeavesAnUnusedPressToWhatIsBehindIt) {
  const Object window = Show({.name = "Main",
                              .handlers = {mLog.Answering<int64_t, int64_t>(false, "MouseDown")},
                              .controls = {GroupDesign({})}});
  // The spot is inside the box, which has no MouseDown handler here; the window reports it in its
  // own coordinates.
  Click(At(window, 40, 60));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseDown 40 60"));
}

TEST_P(GroupBoxTest, GoesWithAWindowThatWasNeverShown) {
  RuntimeCloseWindow(OpenWindow({.controls = {GroupDesign({})}}));
  EXPECT_EQ(getWindowCount(), 0);
}

}  // namespace
}  // namespace test
