/*
 * Checks a label by the pixels it leaves on the screen, and by the events, selection and focus
 * around it. LabelDesign gives a label at 20, 20; Shown grabs the screen from that corner after
 * settling, and Ink reduces the grab to the box around the text, so positions are relative to the
 * label. A test changes a property with Set and takes the ink again. The tests with colour objects
 * return early in the classic flavour.
 */
#include "vell/label.h"

#include <gtk/gtk.h>

#include "standin/colors.h"
#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

// The alignment tests compare ink with these sizes directly, since the grabbed grid starts at the
// label's corner.
constexpr int kWidth = 200;
constexpr int kHeight = 80;

class LabelTest : public FlavouredTest {
 protected:
  ControlDesign LabelDesign(Settings properties, std::vector<Handler> handlers = {}) const {
    return {.type = Pick("DesktopLabel", "Label"),
            .name = "Text",
            .bounds = {{20, 20, kWidth, kHeight}},
            .properties = std::move(properties),
            .handlers = std::move(handlers)};
  }
};
TEST_IN_BOTH_FLAVOURS(LabelTest);

// What the window shows from the label's corner on, which includes whatever spills over.
PixelGrid Shown(RuntimeObject* window) {
  Settle();
  const Spot corner = At(window, 20, 20);
  // The grab reaches 70 past the label's right edge and 90 past its bottom, so text that spills
  // over enlarges the ink box.
  return ScreenPixels({corner.x, corner.y, 270, 170});
}

// The background is sampled at 5, 5, outside the label; whatever differs from it counts as ink.
PixelBox Ink(RuntimeObject* window) { return Shown(window).InkBox(PixelAt(At(window, 5, 5))); }

TEST_P(LabelTest, AlignsItsText) {
  const Object window = Show({.controls = {LabelDesign({{"Caption", "HHH"}, {"TextAlign", 2}})}});
  RuntimeObject* label = Member(window, "Text");
  const PixelBox right = Ink(window);
  EXPECT_NEAR(right.x + right.width, kWidth, 3);
  EXPECT_NEAR(right.y + right.height / 2, kHeight / 2, 3);

  // The 7 comes last and is no known alignment: the text stays centred as 1 left it, yet the
  // getter gives back 7. A single line sits at half the height, while multiline text starts at the
  // top.
  Set(label, {{"TextAlign", 1}, {"Multiline", true}, {"TextAlign", 7}});
  EXPECT_NEAR(Ink(window).x + right.width / 2, kWidth / 2, 3);
  EXPECT_LT(Ink(window).y, 8);
  EXPECT_EQ(LabelTextAlignGetter(label, 0), 7);

  Set(label, {{"TextAlign", 0}});
  EXPECT_LT(Ink(window).x, 3);
}

TEST_P(LabelTest, WrapsOnlyWhenMultilineAndStaysInsideItsBounds) {
  const Object window =
      Show({.controls = {
                LabelDesign({{"Caption", "Hop along, gentle grey goose, hop"}, {"Width", 120}})}});
  RuntimeObject* label = Member(window, "Text");
  const PixelBox oneLine = Ink(window);
  EXPECT_LE(oneLine.x + oneLine.width, 120);

  Set(label, {{"Multiline", true}});
  EXPECT_GT(Ink(window).height, 2 * oneLine.height);
  EXPECT_LE(Ink(window).width, 120);

  // At 265 the caption fits one line again, and the grab of 270 is still wide enough to show all
  // of it.
  Set(label, {{"Width", 265}});
  EXPECT_EQ(Ink(window).height, oneLine.height);
}

TEST_P(LabelTest, ShowsItsColourAndForPlainBlackTheThemes) {
  const Object window =
      Show({.controls = {LabelDesign(
                {{"Caption", "H"}, {"TextSize", 48.0}, {"Bold", true}, {"TextColor", kRed}})}});
  RuntimeObject* label = Member(window, "Text");
  // Asking for more than 10 columns keeps a few stray pixels of a colour from counting as the big
  // bold H.
  const auto shows = [&](uint32_t color) { return Shown(window).BoxOf(color).width > 10; };
  EXPECT_TRUE(shows(kRed));
  Set(label, {{"TextColor", kBlue}});
  EXPECT_TRUE(shows(kBlue));
  // Plain black stands for the theme's text colour, so neither the old blue nor true black may
  // appear, though there must still be ink.
  Set(label, {{"TextColor", kBlack}});
  EXPECT_FALSE(shows(kBlue) || shows(kBlack));
  EXPECT_GT(Ink(window).width, 10);

  if (!IsNewer()) return;
  // Black inside a colour object is taken literally, unlike the plain value, and the getter
  // returns the very same object.
  const Object twoModes = NewColorGroup(kBlack, ColorGroupMode::kDual);
  DesktopLabel_TextColorSetter(label, twoModes);
  EXPECT_TRUE(shows(kBlack));
  EXPECT_EQ(Own(DesktopLabel_TextColorGetter(label)), twoModes);
}

// A colour object whose conversion raises leaves the label's colour as it was, and is asked
// nothing more. One whose conversion gives the label another colour object leaves that one shown.
TEST_P(LabelTest, TakesNoColourFromAnObjectWhoseConversionRaisesOrReplacesIt) {
  if (!IsNewer()) return;
  const Object window =
      Show({.controls = {LabelDesign({{"Caption", "H"}, {"TextSize", 48.0}, {"Bold", true}})}});
  RuntimeObject* label = Member(window, "Text");
  const auto shows = [&](uint32_t color) { return Shown(window).BoxOf(color).width > 10; };
  DesktopLabel_TextColorSetter(label, NewColorGroup(kRed));
  EXPECT_TRUE(shows(kRed));

  std::vector<std::string> heard;
  DefineWaywardColor(heard, kBlack);
  DesktopLabel_TextColorSetter(label, New("Wayward"));
  // The raised exception reaches the caller of the setter, and the red set before is still there.
  EXPECT_RAISED("IOException", "Wayward");
  EXPECT_THAT(heard, ElementsAre("converted"));
  EXPECT_TRUE(shows(kRed));

  Define({.name = "Overruling", .methods = {{"Operator_Convert", "%c%", [label](RuntimeObject*) {
                                               DesktopLabel_TextColorSetter(label,
                                                                            NewColorGroup(kBlue));
                                               return uint32_t{kGreen};
                                             }}}});
  // The conversion sets blue and then returns green. The nested setter call wins: the green result
  // must not overwrite it.
  DesktopLabel_TextColorSetter(label, New("Overruling"));
  EXPECT_TRUE(shows(kBlue));
  EXPECT_FALSE(shows(kGreen));
  SaveScreenshot("label_colour_that_its_conversion_set");
}

TEST_P(LabelTest, KeepsAnAcceptedPressAndPassesOnAnyOther) {
  bool accepts = false;
  const Object window =
      Show({.handlers = {mLog.Answering<int64_t, int64_t>(false, "MouseDown")},
            .controls = {LabelDesign(
                {}, {{"MouseDown", [&](RuntimeObject*, int64_t, int64_t) { return accepts; }},
                     mLog.Of<int64_t, int64_t>("MouseDrag"),
                     mLog.Of<int64_t, int64_t>("MouseUp")})}});
  // 25, 27 in the window is 5, 7 in the label. The refused press goes on to the window, and the
  // label hears of no drag or release.
  Click(At(window, 25, 27));
  EXPECT_THAT(mLog.Take(), ElementsAre("DesignedWindow.MouseDown 25 27"));

  accepts = true;
  PressButton();
  // The pointer has not moved since the click, yet a held button brings MouseDrag. How many come
  // depends on timing, so just the first and last events are compared.
  RunUntil([&] { return !mLog.IsEmpty(); });
  ReleaseButton();
  const std::vector<std::string> events = mLog.Take();
  EXPECT_EQ(events.front(), "Text.MouseDrag 5 7");
  EXPECT_EQ(events.back(), "Text.MouseUp 5 7");
}

TEST_P(LabelTest, CanBeSelectedButNotFocused) {
  const Object window = Show(
      {.controls = {LabelDesign({{"Selectable", true}}), ButtonDesign("OK", {20, 120, 80, 30})}});
  RuntimeObject* label = Member(window, "Text");
  StaticTextSetString(label, Str("Some words"));
  Settle();
  Drag(At(label, 1, kHeight / 2), At(label, 150, kHeight / 2));

  // GTK puts selected text in the primary selection. The string returned is the caller's to free.
  gchar* selected = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY));
  EXPECT_STREQ(selected, "Some words");
  g_free(selected);
  EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "OK"));
}

}  // namespace
}  // namespace test
