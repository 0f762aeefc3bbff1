/*
 * Exercises push buttons with simulated clicks, drags and keys as well as direct calls, in both
 * flavours. Handlers and action receivers write to the shared mLog, and a test reads it back with
 * Take, so the expected lists check the order of events as well as their presence. Focus, fonts
 * and layout are read from the GTK widgets or the screen instead.
 */
#include "vell/push_button.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "tests/support/handlers.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/data_binding.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

class PushButtonTest : public FlavouredTest {
 protected:
  // The same press event has a different name in each flavour, so expected log entries are built
  // with PressOf rather than spelled out.
  const char* Pressed() const { return Pick("Pressed", "Action"); }
  std::string PressOf(const std::string& name) const { return name + '.' + Pressed(); }

  // Buttons are stacked by `row`.
  ControlDesign ButtonAt(int row, const char* name, Settings properties = {},
                         std::vector<Handler> handlers = {}) const {
    // Every button made here logs its presses, which is what lets an empty log prove that nothing
    // was pushed. Rows are 40 apart and buttons 34 high, so row 1 covers 50 to 84 and neighbours
    // never overlap.
    handlers.insert(handlers.begin(), mLog.Of(Pressed()));
    return {.type = Pick("DesktopButton", "PushButton"),
            .name = name,
            .bounds = {{20, 10 + 40 * row, 160, 34}},
            .properties = std::move(properties),
            .handlers = std::move(handlers)};
  }
};
TEST_IN_BOTH_FLAVOURS(PushButtonTest);

// Relies on the label being the button's direct child; a box or image in between would break the
// cast.
GtkLabel* LabelOf(RuntimeObject* button) {
  return GTK_LABEL(gtk_bin_get_child(GTK_BIN(Target(button).Widget())));
}

// Asks the label's Pango context, so the answer is the font in effect on the widget and not the
// one stored by the setters.
const PangoFontDescription* FontOf(RuntimeObject* button) {
  return pango_context_get_font_description(
      gtk_widget_get_pango_context(GTK_WIDGET(LabelOf(button))));
}

TEST_P(PushButtonTest, IsPressedByAClickTheSpaceBarAndItsMnemonic) {
  // In a caption, & marks the next letter as the mnemonic and && stands for one plain ampersand.
  // The button above takes the focus on opening, so Save does not have it yet.
  const Object window = Show(
      {.controls = {ButtonAt(0, "First"), ButtonAt(1, "Save", {{"Caption", "&Save && quit"}})}});
  RuntimeObject* button = Member(window, "Save");
  EXPECT_STREQ(gtk_label_get_text(LabelOf(button)), "Save & quit");

  // Has to come before the keys: the click moves the focus to Save, and the space bar pushes the
  // focused button.
  Click(CenterOf(button));
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Save")));
  for (const char* keys : {"space", "alt+s"}) {
    PressKeys(keys);
    // The press may arrive some time after the key, so wait for the log to fill before reading it.
    RunUntil([&] { return !mLog.IsEmpty(); });
    EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Save"))) << keys;
  }

  // Row 1 ends at 180 across and 84 down, so this release is outside the button and cancels the
  // press.
  Drag(CenterOf(button), At(window, 280, 180));
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(PushButtonTest, ReportsTheReleaseOnlyAfterAnAcceptedPress) {
  const auto mouseHandlers = [&](bool accepts) {
    return std::vector{mLog.Answering<int64_t, int64_t>(accepts, "MouseDown"),
                       mLog.Of<int64_t, int64_t>("MouseUp")};
  };
  const Object window = Show({.controls = {ButtonAt(0, "Refusing", {}, mouseHandlers(false)),
                                           ButtonAt(1, "Accepting", {}, mouseHandlers(true))}});

  // A MouseDown that answers false leaves the click to the button: it is pushed as usual, and
  // MouseUp stays silent.
  Click(At(Member(window, "Refusing"), 7, 9));
  EXPECT_THAT(mLog.Take(), ElementsAre("Refusing.MouseDown 7 9", PressOf("Refusing")));

  RuntimeObject* accepting = Member(window, "Accepting");
  // An accepted MouseDown takes the whole gesture over. MouseUp follows even outside the 160 by 34
  // button, with coordinates relative to it.
  Drag(At(accepting, 7, 9), At(accepting, 200, 60));
  EXPECT_THAT(mLog.Take(), ElementsAre("Accepting.MouseDown 7 9", "Accepting.MouseUp 200 60"));
}

TEST_P(PushButtonTest, IgnoresTheUserWhileDisabledButNotPush) {
  const Object window =
      Show({.controls = {ButtonAt(0, "Off", {{"Enabled", false}, {"Default", true}},
                                  {mLog.Answering<int64_t, int64_t>(true, "MouseDown")})}});
  // Two routes are tried, the mouse and the default button's key. The MouseDown handler must stay
  // silent too, or the log would not be empty.
  Click(CenterOf(Member(window, "Off")));
  PressKeys("Return");
  EXPECT_THAT(mLog.Take(), IsEmpty());

  pushButtonPush(Member(window, "Off"));
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Off")));
}

TEST_P(PushButtonTest, ReturnAndEscapePushTheFirstUsableDefaultAndCancelButtons) {
  // Hidden comes first and claims both roles, so it would win if visibility were not checked.
  // Later is a second default that must wait while OK holds the role.
  const Object window =
      Show({.controls = {
                ButtonAt(0, "Hidden", {{"Default", true}, {"Cancel", true}, {"Visible", false}}),
                ButtonAt(1, "Cancel", {{"Cancel", true}}), ButtonAt(2, "OK", {{"Default", true}}),
                ButtonAt(3, "Later", {{"Default", true}})}});
  PressKeys("Return Escape KP_Enter");
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("OK"), PressOf("Cancel"), PressOf("OK")));

  // With both roles cleared, Escape finds only the hidden button and does nothing, while Return
  // moves on to the next visible default, Later.
  pushButtonDefaultSetter(Member(window, "OK"), 0, false);
  pushButtonCancelSetter(Member(window, "Cancel"), 0, false);
  PressKeys("Escape Return");
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Later")));
}

// GTK pushes the button that was last its window's default for a Return that none of ours takes,
// and shows it pressed until then.
TEST_P(PushButtonTest, ReturnLeavesAButtonThatIsNoLongerTheDefault) {
  const Object window = Show({.controls = {ButtonAt(0, "OK", {{"Default", true}})}});
  RuntimeObject* button = Member(window, "OK");
  pushButtonDefaultSetter(button, 0, false);
  // Without this the button could still be pushed through the keyboard focus, and the test would
  // say nothing about the default.
  WindowFocusSetter(window, 0, nullptr);
  SaveScreenshot("push_button_no_longer_default");
  PressKeys("Return KP_Enter");
  // A push by key would be reported only when the pressed look ends, so reading the log earlier
  // could miss it.
  RunUntil([&] {
    return !(gtk_widget_get_state_flags(Target(button).Widget()) & GTK_STATE_FLAG_ACTIVE);
  });
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(PushButtonTest, ReportsTheFocus) {
  const std::string gained = Pick("FocusReceived", "GotFocus");
  const std::string lost = Pick("FocusLost", "LostFocus");
  const std::vector handlers = {mLog.Of(Pick("FocusReceived", "GotFocus")),
                                mLog.Of(Pick("FocusLost", "LostFocus"))};
  const Object window =
      Show({.controls = {ButtonAt(0, "A", {}, handlers), ButtonAt(1, "B", {}, handlers)}});
  // Opening the window focuses the first button. Taking that entry here keeps it out of the next
  // list.
  EXPECT_THAT(mLog.Take(), ElementsAre("A." + gained));

  Click(CenterOf(Member(window, "B")));
  // The focus moves on the way down and the push comes with the release, hence this order.
  EXPECT_THAT(mLog.Take(), ElementsAre("A." + lost, "B." + gained, PressOf("B")));
  EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "B"));
}

TEST_P(PushButtonTest, ShowsItsFontWhetherSetBeforeOrAfterOpening) {
  // Early gets these settings in its design and Late gets them once the window is open; both must
  // end up alike.
  const Settings font = {{"Caption", "Styled"}, {"TextFont", "DejaVu Serif"},
                         {"TextSize", 16.0},    {"Bold", true},
                         {"Italic", true},      {"Underline", true}};
  const Object window =
      Show({.controls = {ButtonAt(0, "Early", font), ButtonAt(1, "Late"),
                         ButtonAt(2, "Plain", {{"Caption", "Plain"}, {"Default", true}})}});
  Set(Member(window, "Late"), font);
  Settle();
  SaveScreenshot("push_buttons");

  for (const char* name : {"Early", "Late"}) {
    RuntimeObject* button = Member(window, name);
    EXPECT_EQ(Take(pushButtonTextFontGetter(button, 0)), "DejaVu Serif");
    EXPECT_EQ(pushButtonTextSizeGetter(button, 0), 16);
    // A Pango font description holds no underline, so that setting can only be seen in the
    // screenshot.
    EXPECT_STREQ(pango_font_description_get_family(FontOf(button)), "DejaVu Serif");
    EXPECT_EQ(pango_font_description_get_weight(FontOf(button)), PANGO_WEIGHT_BOLD);
    EXPECT_EQ(pango_font_description_get_style(FontOf(button)), PANGO_STYLE_ITALIC);
  }
  // Fonts set on the other two buttons must not spread to this one.
  EXPECT_EQ(pango_font_description_get_weight(FontOf(Member(window, "Plain"))),
            PANGO_WEIGHT_NORMAL);
}

TEST_P(PushButtonTest, CentresItsCaptionInLessRoomThanTheThemeWants) {
  // Tiny and Empty have no expectations of their own; they only have to get through being shown at
  // 6 by 4 and with no bounds at all.
  const Object window =
      Show({.controls = {ButtonDesign("Cancel", {20, 20, 64, 20}),
                         ButtonDesign("Tiny", {20, 60, 6, 4}), ButtonDesign("Empty", {})}});
  SaveScreenshot("small_push_button");
  const Area button = AreaOf(Member(window, "Cancel"));
  const Area label = AreaOf(GTK_WIDGET(LabelOf(Member(window, "Cancel"))));
  // The centres may differ by one pixel to allow for rounding when the spare room is odd.
  EXPECT_NEAR(label.left + label.width / 2, button.left + button.width / 2, 1);
  EXPECT_NEAR(label.top + label.height / 2, button.top + button.height / 2, 1);
}

// The rest of the caption is cut off at the button's edges, not drawn over what lies beside it.
TEST_P(PushButtonTest, KeepsACaptionTooLongForItWithinItsBounds) {
  const Object window =
      Show({.controls = {ButtonDesign("A caption far too long for its button", {60, 20, 80, 24})}});
  SaveScreenshot("push_button_with_a_long_caption");
  const Area content = AreaOf(window);
  const Area button = AreaOf(Member(window, "A caption far too long for its button"));
  const PixelGrid pixels = ScreenPixels(content);
  // The pixel near the bottom left corner, well away from the button, supplies the background
  // colour, and the box encloses what differs from it.
  const PixelBox ink = pixels.InkBox(pixels.At(2, content.height - 3));
  // Both edges are taken relative to the window's content. With the button at 60 and 80 wide, ink
  // may reach from 59 to 141.
  EXPECT_GE(ink.x, button.left - content.left - 1) << ink;
  EXPECT_LE(ink.x + ink.width, button.left - content.left + button.width + 1) << ink;
}

TEST_P(PushButtonTest, KeepsACaptionThatIsAssignedToItself) {
  const Object button = New(Pick("DesktopButton", "PushButton"));
  // A button that never had a caption returns null, not an empty string.
  EXPECT_EQ(pushButtonTitleGetter(button, 0), nullptr);
  pushButtonTitleSetter(button, 0, Str("Only here"));
  stringStorage* borrowed = Own(pushButtonTitleGetter(button, 0));
  // Works only if the setter keeps the new string before it releases the old one. With the button
  // as sole holder, the other order would free the very string being assigned.
  pushButtonTitleSetter(button, 0, borrowed);
  EXPECT_EQ(Take(pushButtonTitleGetter(button, 0)), "Only here");
}

TEST_P(PushButtonTest, TellsItsReceiversFirst) {
  const Object window = Show({.controls = {ButtonAt(0, "OK")}});
  RuntimeObject* button = Member(window, "OK");
  // Removes itself while the button is still going through its receivers; those after it must be
  // told all the same, and only the second push leaves it out.
  const Object leaving = NewActionReceiver([&](RuntimeObject* self) {
    mLog.Note(self, "Leaves");
    pbRemoveActionNotificationReceiver(button, self);
  });
  const Object staying = NewActionReceiver([&](RuntimeObject* self) { mLog.Note(self, "Stays"); });
  EXPECT_TRUE(actionBinderBind(nullptr, button, leaving));
  pbAddActionNotificationReceiver(button, App());
  pbAddActionNotificationReceiver(button, staying);
  // A window is no source of actions, so binding to it is refused.
  EXPECT_FALSE(actionBinderBind(nullptr, window, staying));

  pushButtonPush(button);
  pushButtonPush(button);
  // Receivers run in the order they were added, and the button's own event comes last on both
  // pushes.
  EXPECT_THAT(mLog.Take(), ElementsAre("Receiver.Leaves", "Receiver.Stays", PressOf("OK"),
                                       "Receiver.Stays", PressOf("OK")));
}

TEST_P(PushButtonTest, CallsNothingMoreOnceAReceiverHasRaised) {
  const Object window = Show({.controls = {ButtonAt(0, "OK")}});
  RuntimeObject* button = Member(window, "OK");
  const Object raising = NewActionReceiver([&](RuntimeObject* self) {
    mLog.Note(self, "Raises");
    RaiseOutOfBoundsException();
  });
  const Object later = NewActionReceiver([&](RuntimeObject* self) { mLog.Note(self, "Later"); });
  pbAddActionNotificationReceiver(button, raising);
  pbAddActionNotificationReceiver(button, later);
  pushButtonPush(button);
  EXPECT_RAISED("OutOfBoundsException");
  // Neither the second receiver nor the button's own press handler runs after the exception.
  EXPECT_THAT(mLog.Take(), ElementsAre("Receiver.Raises"));
}

TEST_P(PushButtonTest, FiresNothingAfterAReceiverHasClosedTheWindow) {
  const Object window = Show({.controls = {ButtonAt(0, "OK")}});
  // The receiver is a temporary, so it must be kept alive by the binding until the click comes.
  actionBinderBind(nullptr, Member(window, "OK"),
                   NewActionReceiver([&](RuntimeObject*) { RuntimeCloseWindow(window); }));
  Click(CenterOf(Member(window, "OK")));
  EXPECT_THAT(mLog.Take(), IsEmpty());
  // Proves that the receiver did run; an empty log alone would also fit a click that missed.
  EXPECT_EQ(getWindowCount(), 0);
}

}  // namespace
}  // namespace test
