/*
 * Runs the scroll bar and the slider through the same checks in both flavours: how values are kept
 * within the limits, when a change is reported, and when the control is greyed. Input comes from
 * code, keys, wheel and mouse, and results are read from properties, the event log, GTK's style
 * nodes and drawn pixels. Several tests let a handler grey the control or open a modal window in
 * the middle of a press, after which the press must have no further effect. The change event
 * carries the old value, so the logged numbers are those from before each change.
 */
#include "vell/scroller.h"

#include <gtk/gtk.h>

#include <functional>
#include <limits>
#include <utility>

#include "standin/menu_builder.h"
#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/menus.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/menu.h"
#include "vell/progress_bar.h"
#include "vell/window.h"

namespace test {
namespace {

// A scroll bar or a slider.
struct Kind {
  const char* newer;
  const char* classic;
  // Reads a property by its selector. Holding the function here lets one loop test both controls,
  // which have separate getters.
  int64_t (*get)(RuntimeObject*, uint32_t);
};

constexpr Kind kScrollBar = {"DesktopScrollBar", "ScrollBar", scrollerPropGetter};
constexpr Kind kSlider = {"DesktopSlider", "Slider", SliderPropGetter};

class ScrollerTest : public FlavouredTest {
 protected:
  ControlDesign Design(const Kind& kind, Settings properties, std::vector<Handler> handlers) const {
    return {.type = Pick(kind.newer, kind.classic),
            .name = "Range",
            .bounds = {{20, 20, 224, 30}},
            .properties = std::move(properties),
            .handlers = std::move(handlers)};
  }

  RuntimeObject* ShowOne(const Kind& kind, Settings properties,
                         std::vector<Handler> handlers = {}) const {
    // The logging handler goes first so that a test's own ValueChanged handler, coming later,
    // takes its place. A test that passes one therefore finds no Range.ValueChanged in the log.
    handlers.insert(handlers.begin(), mLog.Of<int64_t>("ValueChanged"));
    return Member(Show({.controls = {Design(kind, std::move(properties), std::move(handlers))}}),
                  "Range");
  }

  // A modal window, in which the user lets go of the button that is down and then clicks OK.
  void LetGoInAModalWindow(RuntimeObject* control) {
    // The dialog is made once, hidden, and used again by later calls in the same test. Its button
    // hides it rather than closing it, which ends the modal state and keeps the window.
    if (!mDialog) {
      const auto dismiss = [](RuntimeObject* self) {
        RuntimeHideWindow(Own(controlWindowGetter(self, 0)));
      };
      mDialog = OpenWindow({.name = "Dialog",
                            .base = Pick("DesktopWindow", "Window"),
                            .bounds = {500, 300, 200, 100},
                            .properties = {{"Visible", false}, {"Frame", 1}},
                            .controls = {ButtonDesign("OK", {20, 20, 160, 60},
                                                      {{Pick("Pressed", "Action"), dismiss}})}});
    }
    // This must be set up before the modal call below, which does not return until the dialog is
    // dismissed. The button is let go while the dialog is active, so the control beneath does not
    // get the release.
    When([this] { return IsActive(mDialog); },
         [this] {
           ReleaseButton();
           Click(CenterOf(Member(mDialog, "OK")));
         });
    RuntimeShowModalWithinWindow(mDialog, Own(controlWindowGetter(control, 0)));
  }

  Object mDialog;
};
TEST_IN_BOTH_FLAVOURS(ScrollerTest);

// GTK's answer here also counts the parents: a widget inside an insensitive one is greyed too.
bool IsGreyed(RuntimeObject* control) { return !gtk_widget_is_sensitive(Target(control).Widget()); }

// While GTK holds a press on the trough it pages on, and marks the bar.
bool IsPaging(RuntimeObject* bar) {
  return gtk_style_context_has_class(gtk_widget_get_style_context(Target(bar).Widget()),
                                     "dragging");
}

// The tick marks are nodes of the widget's style.
int CountMarks(RuntimeObject* slider, const std::string& side) {
  gchar* text = gtk_style_context_to_string(gtk_widget_get_style_context(Target(slider).Widget()),
                                            GTK_STYLE_CONTEXT_PRINT_RECURSE);
  const std::string nodes = text;
  g_free(text);
  int count = 0;
  // Counts the indicators from the marks node of that side to the end of the text. If there is no
  // such node, the search starts at npos, finds nothing and the count is 0. The tests show marks
  // on one side at a time, so no others follow.
  for (size_t at = nodes.find("marks." + side);
       (at = nodes.find("indicator", at)) != std::string::npos; ++at)
    ++count;
  return count;
}

TEST_P(ScrollerTest, ADraggedSliderDrivesAProgressBar) {
  const auto drive = [](RuntimeObject* self, int64_t) {
    progressValueSetter(Member(Own(controlWindowGetter(self, 0)), "Bar"), 0,
                        SliderPropGetter(self, kVellScrollValue));
  };
  const Object window =
      Show({.controls = {Design(kSlider, {{"Maximum", 200}}, {{"ValueChanged", drive}}),
                         {.type = Pick("DesktopProgressBar", "ProgressBar"),
                          .name = "Bar",
                          .bounds = {{20, 70, 224, 20}},
                          .properties = {{"Maximum", 200}}}}});
  RuntimeObject* slider = Member(window, "Range");
  GtkProgressBar* bar = GTK_PROGRESS_BAR(Target(Member(window, "Bar")).Widget());

  // At value 0 the thumb is at the left end, so this press takes hold of it.
  MoveMouse(At(slider, 12, 15));
  PressButton();
  MoveMouse(CenterOf(slider));
  RunUntil([&] { return gtk_progress_bar_get_fraction(bar) > 0; });
  // The middle of the track is only near half the range, hence the tolerance.
  EXPECT_NEAR(gtk_progress_bar_get_fraction(bar), 0.5, 0.05);
  // This point is outside the slider, which is 224 by 30. The drag must go on there and stop at
  // the maximum, which makes the fraction exactly 1.
  MoveMouse(At(slider, 260, 90));
  ReleaseButton();
  EXPECT_EQ(gtk_progress_bar_get_fraction(bar), 1);
}

TEST_P(ScrollerTest, ReportsTheOldValueOnceForEachChange) {
  for (const Kind& kind : {kScrollBar, kSlider}) {
    // 999 is brought down to the maximum of 300 on opening, and nothing is logged for it.
    RuntimeObject* range = ShowOne(kind, {{"Minimum", 200}, {"Maximum", 300}, {"Value", 999}});
    EXPECT_EQ(kind.get(range, kVellScrollValue), 300);
    // Setting 250 reports 300, and setting it again reports nothing. -3 becomes the minimum of 200
    // and reports 250. Raising the minimum to 210 takes the value along and reports 200, so the
    // final 210 is no change.
    Set(range, {{"Value", 250}, {"Value", 250}, {"Value", -3}, {"Minimum", 210}, {"Value", 210}});
    EXPECT_THAT(mLog.Take(), ElementsAre("Range.ValueChanged 300", "Range.ValueChanged 250",
                                         "Range.ValueChanged 200"));
  }
}

TEST_P(ScrollerTest, DoesNotReportAValueThatItsHandlerSets) {
  const auto snap = [&](RuntimeObject* self, int64_t oldValue) {
    mLog.Note(self, "Snaps", oldValue);
    // Rounds down to a multiple of ten from inside the handler, which must not call the handler
    // again. 57 becomes 50; the Left key then takes off a line step of 3, and 47 becomes 40. The
    // second report gives 50 as the old value, the one that was set here.
    Set(self, {{"Value", SliderPropGetter(self, kVellScrollValue) / 10 * 10}});
  };
  RuntimeObject* slider =
      ShowOne(kSlider, {{"Maximum", 100}, {"LineStep", 3}}, {{"ValueChanged", snap}});
  Set(slider, {{"Value", 57}});
  PressKeys("Left");
  EXPECT_THAT(mLog.Take(), ElementsAre("Range.Snaps 0", "Range.Snaps 50"));
  EXPECT_EQ(SliderPropGetter(slider, kVellScrollValue), 40);
}

// A slider that an empty range greys loses the focus, and then its value. What its focus event
// raised is offered before the value is reported, and what that report raises goes back to the
// code that set the range.
TEST_P(ScrollerTest, ReportsAValueThatAnEmptyRangeLowersWithNothingPendingFromTheLostFocus) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const std::vector<Handler> handlers = {
      {Pick("FocusLost", "LostFocus"), [](RuntimeObject*) { RaiseIOException("Lost"); }},
      {"ValueChanged", [&](RuntimeObject* self, int64_t oldValue) {
         mLog.Note(self, RuntimeGetCurrentException() ? "Changed late" : "Changed", oldValue);
         RaiseIOException("Changed");
       }}};
  const Object window =
      Show({.controls = {Design(kSlider, {{"Maximum", 100}, {"Value", 60}}, handlers)}});
  RuntimeObject* slider = Member(window, "Range");
  // The slider needs the focus first, or greying it would raise no focus event.
  RuntimeSetFocus(slider);
  Settle();
  // The minimum is 0, so a maximum of -5 leaves no range, and the value drops from 60 to 0.
  SliderPropSetter(slider, kVellScrollMaximum, -5);
  EXPECT_RAISED("IOException", "Changed");
  EXPECT_THAT(mLog.Take(), ElementsAre("Range.Changed 60"));
  EXPECT_THAT(offered, ElementsAre("Lost"));
  EXPECT_EQ(SliderPropGetter(slider, kVellScrollValue), 0);
}

TEST_P(ScrollerTest, IsGreyedWhileItsRangeIsEmptyOrTheApplicationSaysSo) {
  for (const Kind& kind : {kScrollBar, kSlider}) {
    RuntimeObject* range = ShowOne(kind, {});
    EXPECT_TRUE(IsGreyed(range));
    EXPECT_EQ(kind.get(range, kVellScrollMaximum), 0);

    // The last maximum is below the minimum, which empties the range, yet it is kept as 5 and not
    // corrected. Lowering the minimum to 0 mends the range, and the value ends at its new maximum
    // of 5.
    Set(range, {{"Maximum", 50}, {"Minimum", 10}, {"Maximum", 5}});
    EXPECT_TRUE(IsGreyed(range));
    EXPECT_EQ(kind.get(range, kVellScrollMaximum), 5);
    Set(range, {{"Minimum", 0}});
    EXPECT_FALSE(IsGreyed(range));
    EXPECT_EQ(kind.get(range, kVellScrollValue), 5);

    // A usable range does not lift the greying that the application asked for.
    Set(range, {{"Enabled", false}, {"Maximum", 80}});
    EXPECT_TRUE(IsGreyed(range));
  }
}

TEST_P(ScrollerTest, StaysGreyedWhileItsRangeIsEmptyAlsoWhenTheApplicationEnablesIt) {
  for (const Kind& kind : {kScrollBar, kSlider}) {
    RuntimeObject* range = ShowOne(kind, {{"Maximum", 100}, {"Value", 50}});
    // The minimum of 60 raises the value from 50, and the maximum of 40 then empties the range.
    // Enabling the control cannot make up for that.
    Set(range, {{"Minimum", 60}, {"Maximum", 40}, {"Enabled", true}});
    EXPECT_TRUE(IsGreyed(range));
    // Drops the reports of the settings above, so that the log shows only what the click and the
    // key do.
    mLog.Take();
    Click(At(range, 220, 15));
    PressKeys("End");
    EXPECT_THAT(mLog.Take(), IsEmpty());
    EXPECT_EQ(kind.get(range, kVellScrollValue), 60);

    // The earlier request to enable still counts, so mending the range is enough to make the
    // control usable.
    Set(range, {{"Maximum", 90}});
    EXPECT_FALSE(IsGreyed(range));
    Click(At(range, 220, 15));
    PressKeys("End");
    EXPECT_EQ(kind.get(range, kVellScrollValue), 90);
    SaveScreenshot(std::string(kind.classic) + "_mended_range");
    // The window of one kind is closed before the next opens, so keys and clicks go to the control
    // under test.
    RuntimeCloseWindow(Own(controlWindowGetter(range, 0)));
    Settle();
  }
}

TEST_P(ScrollerTest, FollowsTheWheelOnlyWhileEnabled) {
  RuntimeObject* bar = ShowOne(
      kScrollBar,
      {{"Width", 16}, {"Height", 150}, {"Maximum", 100}, {"LineStep", 2}, {"Enabled", false}});
  Click(CenterOf(bar), Button::kWheelDown);
  EXPECT_EQ(scrollerPropGetter(bar, kVellScrollValue), 0);
  Set(bar, {{"Enabled", true}});
  // The bar is taller than wide and so is vertical: the notch down moves it by three lines of 2,
  // and the notch to the right adds nothing.
  Click(At(bar, 8, 70), Button::kWheelDown);
  Click(At(bar, 8, 70), Button::kWheelRight);
  EXPECT_EQ(scrollerPropGetter(bar, kVellScrollValue), 6) << "three lines for a notch";

  RuntimeObject* slider =
      ShowOne(kSlider, {{"Maximum", 100}, {"LineStep", (int64_t{1} << 32) + 1}});
  Click(CenterOf(slider), Button::kWheelRight);
  EXPECT_EQ(SliderPropGetter(slider, kVellScrollValue), 100);
}

TEST_P(ScrollerTest, HasATickMarkAtEachPageStep) {
  RuntimeObject* slider = ShowOne(kSlider, {{"Maximum", 100}, {"TickStyle", 1}});
  EXPECT_EQ(CountMarks(slider, "top"), 0);
  // The marks include both ends where the step meets them: 0, 25, 50, 75 and 100 make five. With a
  // maximum of 60 there are three, at 0, 25 and 50, and none at 60 itself.
  Set(slider, {{"PageStep", 25}});
  EXPECT_EQ(CountMarks(slider, "top"), 5);
  Set(slider, {{"TickStyle", 2}, {"Maximum", 60}});
  EXPECT_EQ(CountMarks(slider, "bottom"), 3);
  // A step below zero gives no marks, and the loop that places them must still end.
  Set(slider, {{"PageStep", -1}});
  EXPECT_EQ(CountMarks(slider, "bottom"), 0);

  using Limits = std::numeric_limits<int64_t>;
  // The span between these limits does not fit in an int64_t, and a mark at every step of 1 would
  // never be done. The slider must still finish, with more than a hundred marks.
  Set(slider, {{"PageStep", 1}, {"Minimum", Limits::min()}, {"Maximum", Limits::max()}});
  EXPECT_GT(CountMarks(slider, "bottom"), 100);
}

TEST_P(ScrollerTest, ReportsEachAcceptedPressOnceAndThenItsDrag) {
  bool hasDragged = false;
  RuntimeObject* bar =
      ShowOne(kScrollBar, {{"Maximum", 100}},
              {mLog.Answering<int64_t, int64_t>(true, "MouseDown"),
               mLog.Of<int64_t, int64_t>("MouseUp"),
               {"MouseDrag", [&](RuntimeObject*, int64_t x, int64_t) { hasDragged |= x == 190; }}});
  // GDK sends an extra event for a double click besides the two presses. The handlers must see two
  // of each, not three.
  DoubleClick(At(bar, 150, 9));
  EXPECT_THAT(mLog.Take(), ElementsAre("Range.MouseDown 150 9", "Range.MouseUp 150 9",
                                       "Range.MouseDown 150 9", "Range.MouseUp 150 9"));

  // The pointer is still at 150, so the press starts there and the drag has to report the new
  // place, 190.
  PressButton();
  MoveMouse(At(bar, 190, 9));
  EXPECT_TRUE(RunUntil([&] { return hasDragged; }));
  ReleaseButton();
  EXPECT_EQ(scrollerPropGetter(bar, kVellScrollValue), 0);
}

TEST_P(ScrollerTest, StopsPagingWhenItsHandlerGreysItOrOpensAModalWindow) {
  // Three ways to cut paging short from within the change it caused: disabling the bar, emptying
  // its range, and having the button let go in another window.
  const std::function<void(RuntimeObject*)> strikes[] = {
      [](RuntimeObject* self) {
        Set(self, {{"Enabled", false}});
      },
      [](RuntimeObject* self) { scrollerPropSetter(self, kVellScrollMinimum, 5000); },
      [this](RuntimeObject* self) { LetGoInAModalWindow(self); },
  };
  for (const auto& strike : strikes) {
    bool hasStruck = false;
    const auto onChange = [&](RuntimeObject* self, int64_t) {
      // Strikes at the first change only, so that a later one does not open the dialog again.
      if (!std::exchange(hasStruck, true)) strike(self);
    };
    RuntimeObject* bar =
        ShowOne(kScrollBar, {{"Maximum", 1000}, {"PageStep", 10}}, {{"ValueChanged", onChange}});
    MoveMouse(At(bar, 200, 9));
    // Shift swaps what a primary press on the trough does in GTK, between jumping to the pointer
    // and moving by pages. This test needs the pages.
    HoldKey("Shift_L");
    PressButton();
    ReleaseButton();
    ReleaseKey("Shift_L");
    RunPendingEvents();
    EXPECT_TRUE(hasStruck);
    EXPECT_FALSE(IsPaging(bar));
    // One page of 10 from 0 is all that the press may give; paging that went on would show 20 or
    // more.
    EXPECT_EQ(scrollerPropGetter(bar, kVellScrollValue), 10);
    RuntimeCloseWindow(Own(controlWindowGetter(bar, 0)));
  }
}

TEST_P(ScrollerTest, TakesNoPressThatAModalWindowOfItsHandlerHasEnded) {
  // Either answer could go wrong: false would hand the slider a press whose button is already up,
  // and true would have it wait for a drag and a release.
  for (const bool accepts : {false, true}) {
    const auto onDown = [&](RuntimeObject* self, int64_t, int64_t) {
      mLog.Note(self, "MouseDown");
      LetGoInAModalWindow(self);
      return accepts;
    };
    RuntimeObject* slider = ShowOne(kSlider, {{"Maximum", 100}},
                                    {{"MouseDown", onDown},
                                     mLog.Of<int64_t, int64_t>("MouseDrag"),
                                     mLog.Of<int64_t, int64_t>("MouseUp")});
    MoveMouse(At(slider, 100, 15));
    PressButton();
    // This click is outside the slider. It would log a drag or a release, or move the thumb, if
    // the slider still took the button to be down.
    Click(At(slider, 250, 60));
    EXPECT_THAT(mLog.Take(), ElementsAre("Range.MouseDown"));
    EXPECT_EQ(SliderPropGetter(slider, kVellScrollValue), 0);
    RuntimeCloseWindow(Own(controlWindowGetter(slider, 0)));
  }
}

TEST_P(ScrollerTest, TakesNoPressOnceItsHandlerHasGreyedIt) {
  const auto grey = [](RuntimeObject* self, int64_t, int64_t) {
    Set(self, {{"Enabled", false}});
    // False lets the press go on to the control, so it is the greying alone that must stop it.
    return false;
  };
  for (const Kind& kind : {kScrollBar, kSlider}) {
    RuntimeObject* range = ShowOne(kind, {{"Maximum", 100}}, {{"MouseDown", grey}});
    Click(At(range, 200, 9));
    EXPECT_EQ(kind.get(range, kVellScrollValue), 0);
    EXPECT_THAT(mLog.Take(), IsEmpty());
  }
}

TEST_P(ScrollerTest, OffersAContextualMenuAfterThePress) {
  const auto offer = [this](RuntimeObject* self, RuntimeObject* menu, int64_t x, int64_t y) {
    mLog.Note(self, "Offers", x, y);
    RuntimeMenuItemAppend(menu, NewMenu({.text = "Reset"}, GetParam()));
    return true;
  };
  const auto choose = [this](RuntimeObject* self, RuntimeObject* item) {
    mLog.Note(self, "Chose " + Take(RuntimeMenuItemTextGetter(item, 0)));
    return true;
  };
  for (const Kind& kind : {kScrollBar, kSlider}) {
    RuntimeObject* range =
        ShowOne(kind, {{"Maximum", 100}},
                {mLog.Answering<int64_t, int64_t>(false, "MouseDown"),
                 {"ConstructContextualMenu", offer},
                 {Pick("ContextualMenuItemSelected", "ContextualMenuAction"), choose}});
    // The choice is arranged before the click, as the menu opens while the click is being handled.
    WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Reset"}))); });
    Click(At(range, 150, 9), Button::kRight);
    // The press and the offer give the same point, and the press comes first. Its handler answers
    // false, which leaves the way open for the menu.
    EXPECT_THAT(mLog.Take(),
                ElementsAre("Range.MouseDown 150 9", "Range.Offers 150 9", "Range.Chose Reset"));
  }
}

TEST_P(ScrollerTest, KeepsItsPropertiesBeforeOpening) {
  // Cut to 32 bits this is 7. The scroll bar is expected to keep its range properties in that way,
  // while the slider keeps the whole number.
  constexpr int64_t kWide = (int64_t{1} << 32) + 7;
  const Object bar = New(Pick(kScrollBar.newer, kScrollBar.classic));
  const Object slider = New(Pick(kSlider.newer, kSlider.classic));
  // Goes one past the last selector, where both controls must answer 0. The flag itself reads as 1
  // on the scroll bar, whatever nonzero number was set, and as 0 on the slider. Neither control is
  // ever put in a window.
  for (uint32_t which = kVellScrollMinimum; which <= kVellScrollExtraFlag + 1; ++which) {
    scrollerPropSetter(bar, which, kWide);
    SliderPropSetter(slider, which, kWide);
    const bool isRange = which < kVellScrollExtraFlag;
    EXPECT_EQ(scrollerPropGetter(bar, which), isRange ? 7 : which == kVellScrollExtraFlag);
    EXPECT_EQ(SliderPropGetter(slider, which), isRange ? kWide : 0);
  }
}

TEST_P(ScrollerTest, DrawsAScrollBarIntoAPictureWithTheThumbAtItsValue) {
  RuntimeObject* bar = ShowOne(kScrollBar, {{"Maximum", 100}});
  const auto drawAt = [bar](int64_t value) {
    scrollerPropSetter(bar, kVellScrollValue, value);
    const Sheet sheet(260, 60);
    RuntimeControlDrawInto(bar, sheet.g, 10, 10);
    return sheet.Pixels();
  };
  // The control is 224 by 30 and drawn at 10, 10. The bar is 16 high and centred, so its ink
  // starts at 10 + (30 - 16) / 2 = 17.
  EXPECT_EQ(drawAt(0).InkBox(), (PixelBox{10, 17, 224, 16}));
  EXPECT_FALSE(SamePixels(drawAt(0), drawAt(50)));
}

TEST_P(ScrollerTest, DrawsTheThumbOfAScrollBarByItsPlaceBetweenTheLimits) {
  RuntimeObject* bar = ShowOne(kScrollBar, {});
  const auto drawAt = [bar](int64_t minimum, int64_t maximum, int64_t value) {
    // The new minimum can pass the old maximum for a moment, as when -100 to -50 gives way to 1000
    // to 1200. The value is set last, when both limits are in place, so that it is not held to the
    // former ones.
    scrollerPropSetter(bar, kVellScrollMinimum, minimum);
    scrollerPropSetter(bar, kVellScrollMaximum, maximum);
    scrollerPropSetter(bar, kVellScrollMinimum, minimum);
    scrollerPropSetter(bar, kVellScrollValue, value);
    const Sheet sheet(260, 60);
    RuntimeControlDrawInto(bar, sheet.g, 10, 10);
    return sheet.Pixels();
  };
  const PixelGrid atStart = drawAt(0, 100, 0);
  const PixelGrid atEnd = drawAt(0, 100, 100);
  // The thumb is placed by the value's distance from the minimum as a share of the range, not by
  // the number itself: 50 in 50 to 100 looks like 0 in 0 to 100. Spans of 50, 100 and 200 give the
  // same pixels, so the length of the thumb does not follow the span either.
  EXPECT_TRUE(SamePixels(drawAt(50, 100, 50), atStart));
  EXPECT_TRUE(SamePixels(drawAt(-100, -50, -100), atStart));
  EXPECT_TRUE(SamePixels(drawAt(-100, -50, -50), atEnd));
  EXPECT_TRUE(SamePixels(drawAt(1000, 1200, 1200), atEnd));
}

}  // namespace
}  // namespace test
