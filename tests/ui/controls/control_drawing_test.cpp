// What a control shows of itself: on the screen, and in a Graphics of the application.

#include "tests/support/desktop.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/graphics.h"
#include "vell/window.h"

namespace test {
namespace {

using ControlDrawing = FlavouredTest;
TEST_IN_BOTH_FLAVOURS(ControlDrawing);

// Each of the ways in which controls draw: through their widget, through a widget that is not on
// the screen, and with the theme's painting functions.
TEST_P(ControlDrawing, KeepsInsideTheClipOfTheGraphics) {
  // The isShown flag is false in one row only, which takes the window through OpenWindow instead
  // of Show. Every row must draw something on its own, and then the same pixels when clipped.
  const struct {
    const char* newer;
    const char* classic;
    Settings properties;
    bool isShown = true;
  } controls[] = {{"DesktopButton", "PushButton", {{"Caption", "Wide button"}}},
                  {"DesktopButton", "PushButton", {{"Caption", "Not yet shown"}}, false},
                  {"DesktopScrollBar", "ScrollBar", {{"Maximum", 100}}},
                  {"DesktopSlider", "Slider", {{"Maximum", 100}}},
                  {"DesktopPopupMenu", "PopupMenu", {{"InitialValue", "First row"}}}};
  for (const auto& control : controls) {
    SCOPED_TRACE(Pick(control.newer, control.classic));
    const WindowDesign design = {.base = Pick("DesktopWindow", "Window"),
                                 .controls = {{.type = Pick(control.newer, control.classic),
                                               .name = "Drawn",
                                               .bounds = {{20, 20, 160, 30}},
                                               .properties = control.properties}}};
    const Object window = control.isShown ? Show(design) : OpenWindow(design);
    // The unclipped drawing is the reference. The control is 160 by 30 and drawn at 10, 10, so it
    // covers x 10 to 170 and y 10 to 40 of the sheet.
    const Sheet whole(200, 50);
    RuntimeControlDrawInto(Member(window, "Drawn"), whole.g, 10, 10);
    // Without this check a control that draws nothing would pass all the comparisons below, as
    // blank sheets are alike.
    ASSERT_NE(whole.Pixels().InkBox(), PixelBox()) << "the control draws nothing at all";

    const Sheet sheet(200, 50);
    // The clipped part has its own origin at 20, 5 of the sheet, so drawing at -10, 5 in it lands
    // at 10, 10 of the sheet, just where the reference lies. Only x 20 to 80 may take ink.
    const Object part = Own(RuntimeGraphicsClip(sheet.g, 20, 5, 60, 40));
    RuntimeControlDrawInto(Member(window, "Drawn"), part, -10, 5);
    // This clips the sheet itself and leaves its origin alone, so the control is drawn at 10, 10
    // again. It has to come after the drawing into the part, which lies wholly outside x 100 to
    // 130.
    Graphics_ClipToRectangle(sheet.g, 100, 0, 30, 50);
    RuntimeControlDrawInto(Member(window, "Drawn"), sheet.g, 10, 10);
    const PixelGrid pixels = sheet.Pixels();
    EXPECT_TRUE(SamePixels(pixels.Part({20, 10, 60, 30}), whole.Pixels().Part({20, 10, 60, 30})));
    EXPECT_TRUE(SamePixels(pixels.Part({100, 10, 30, 30}), whole.Pixels().Part({100, 10, 30, 30})));
    // The three strips are what neither clip covers: x 0 to 20, 80 to 100 and 130 to 200. The
    // control reaches into each of them, so a clip that is ignored leaves ink there.
    EXPECT_EQ(pixels.Part({0, 0, 20, 50}).InkBox(), PixelBox());
    EXPECT_EQ(pixels.Part({80, 0, 20, 50}).InkBox(), PixelBox());
    EXPECT_EQ(pixels.Part({130, 0, 70, 50}).InkBox(), PixelBox());
    RuntimeCloseWindow(window);
  }
}

// Designed for other desktops, where such controls need less room than here.
TEST_P(ControlDrawing, ShowsALowControlWholeAroundItsMiddle) {
  const struct {
    const char* newer;
    const char* classic;
    Settings properties;
  } controls[] = {{"DesktopCheckBox", "CheckBox", {{"Caption", "Gly"}, {"Value", true}}},
                  {"DesktopRadioButton", "RadioButton", {{"Caption", "Gly"}, {"Value", true}}},
                  {"DesktopSlider", "Slider", {{"Maximum", 100}}}};
  for (const auto& control : controls) {
    SCOPED_TRACE(Pick(control.newer, control.classic));
    const auto design = [&](const char* name, int top, int height) {
      return ControlDesign{.type = Pick(control.newer, control.classic),
                           .name = name,
                           .bounds = {{20, top, 120, height}},
                           .properties = control.properties};
    };
    // The low control spans y 20 to 32 and the tall one y 60 to 96, which puts their middles at 26
    // and 78, the values given to inkAround below.
    const Object window = Show({.controls = {design("Low", 20, 12), design("Tall", 60, 36)}});
    const uint32_t background = PixelAt(At(window, 5, 5));
    // Where the ink lies in a strip of the window, from the middle of the control's bounds.
    const auto inkAround = [&](int middle) {
      // The strip starts 20 above the middle and is 40 high, so taking 20 off ink.y makes it
      // relative to the middle. The strips span y 6 to 46 and 58 to 98, so neither takes in ink of
      // the other control.
      const Spot corner = At(window, 10, middle - 20);
      PixelBox ink = ScreenPixels({corner.x, corner.y, At(window, 150, 0).x - corner.x, 40})
                         .InkBox(background);
      ink.y -= 20;
      return ink;
    };
    const PixelBox low = inkAround(26);
    const PixelBox tall = inkAround(78);
    // Equal heights show that 12 pixels of bounds cut nothing off that 36 leave room for. The
    // centre may be off by one, as ink of an odd height cannot lie evenly around a whole pixel: 15
    // rows from -7 have their centre at 0.5.
    EXPECT_EQ(low.height, tall.height);
    EXPECT_NEAR(low.y + low.height / 2.0, 0, 1);
    EXPECT_NEAR(tall.y + tall.height / 2.0, 0, 1);
    RuntimeCloseWindow(window);
  }
}

// The caption needs more than the 40 pixels of width, so here drawing beyond the bounds would also
// run out at the side. Height may still overflow, width may not.
TEST_P(ControlDrawing, CutsALowControlOffAtItsSideWhenItIsNarrowToo) {
  for (const auto& [newer, classic] :
       {std::pair("DesktopCheckBox", "CheckBox"), std::pair("DesktopRadioButton", "RadioButton")}) {
    SCOPED_TRACE(Pick(newer, classic));
    const Object window =
        Show({.controls = {{.type = Pick(newer, classic),
                            .name = "Narrow",
                            .bounds = {{20, 20, 40, 12}},
                            .properties = {{"Caption", "Gly, and a long way"}}}}});
    const uint32_t background = PixelAt(At(window, 5, 5));
    // The strip starts at 10, 6 in the window, so the control's right edge at 60 is 50 in the
    // strip. It runs on to 110, where a caption that is not cut off would show.
    const Spot corner = At(window, 10, 6);
    const PixelBox ink = ScreenPixels({corner.x, corner.y, 100, 40}).InkBox(background);
    EXPECT_GT(ink.height, 12);
    EXPECT_LE(ink.x + ink.width, 50);
    RuntimeCloseWindow(window);
  }
}

// The theme draws the ring of these around their bounds, where the window must redraw it away.
TEST_P(ControlDrawing, LeavesNoFocusRingBehindWhenTheFocusMovesOn) {
  constexpr int kMargin = 6;
  const struct {
    const char* newer;
    const char* classic;
    int height;
    // The Tab key reaches a radio button only when it is the one selected.
    bool isSelected = false;
  } controls[] = {{"DesktopCheckBox", "CheckBox", 24},
                  {"DesktopCheckBox", "CheckBox", 12},
                  {"DesktopRadioButton", "RadioButton", 24, true}};
  for (const auto& control : controls) {
    // The height is part of the trace because the check box comes twice, differing in nothing
    // else.
    SCOPED_TRACE(testing::Message() << Pick(control.newer, control.classic) << control.height);
    // The tab order holds just these two controls, with the button first. One Tab therefore moves
    // the focus to the ringed control and a second one wraps around to the button.
    const Object window = Show(
        {.controls = {{.type = Pick("DesktopButton", "PushButton"),
                       .name = "Other",
                       .bounds = {{20, 150, 100, 30}},
                       .properties = {{"TabIndex", 0}}},
                      {.type = Pick(control.newer, control.classic),
                       .name = "Ringed",
                       .bounds = {{40, 40, 120, control.height}},
                       .properties = {
                           {"Caption", "Gly"}, {"TabIndex", 1}, {"Value", control.isSelected}}}}});
    const Spot corner = At(window, 40 - kMargin, 40 - kMargin);
    // The area reaches 6 pixels beyond the bounds on each side: 132 by 36 for a height of 24. Its
    // top 6 rows lie wholly outside the control, so a change there can only be the ring.
    const Area around = {corner.x, corner.y, 120 + 2 * kMargin, control.height + 2 * kMargin};
    const PixelBox above = {0, 0, around.width, kMargin};
    const PixelGrid unfocused = ScreenPixels(around);

    PressKeys("Tab");
    ASSERT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "Ringed"));
    SaveScreenshot("focus_ring_" + std::to_string(control.height));
    // This proves that there is a ring outside the bounds to begin with. Otherwise the last
    // comparison would hold even if nothing were ever redrawn.
    EXPECT_FALSE(SamePixels(ScreenPixels(around).Part(above), unfocused.Part(above)))
        << "no ring above the bounds";

    PressKeys("Tab");
    ASSERT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "Other"));
    EXPECT_TRUE(SamePixels(ScreenPixels(around), unfocused));
    RuntimeCloseWindow(window);
  }
}

}  // namespace
}  // namespace test
