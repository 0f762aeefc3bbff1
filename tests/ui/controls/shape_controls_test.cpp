/*
 * Shows rectangles, ovals and lines in real windows and checks them by their pixels on screen, by
 * the bounds and ends they report and by the mouse events they note. A test opens its window
 * through Show, changes controls that it looks up by name and reads the result through Screen.
 * Mouse events gather in the fixture's log, and taking the log empties it, so an expectation
 * covers what came since the one before.
 */
#include "vell/shape_controls.h"

#include <cmath>

#include "standin/colors.h"
#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

// The log is a member, so the helpers that build handlers from it, MouseHandlers and through it
// LineDesign, cannot be static like the others.
class ShapeTest : public ApplicationTest {
 protected:
  // The white ground gives the pixel checks something known to compare with. Waiting for the
  // window to be active lets clicks follow at once.
  static Object Show(std::vector<ControlDesign> controls) {
    Object window = OpenWindow({.properties = {{"HasBackColor", true}, {"BackColor", kWhite}},
                                .controls = std::move(controls)});
    WaitUntilActive(window);
    return window;
  }

  // Settles first, since a property set just before may still have to be drawn.
  static PixelGrid Screen(RuntimeObject* window) {
    Settle();
    return ScreenPixels(AreaOf(window));
  }

  ControlDesign LineDesign(int x1, int y1, int x2, int y2, int width) const {
    return {.type = "Line",
            .name = "Line",
            .properties = {{"X1", x1},
                           {"Y1", y1},
                           {"X2", x2},
                           {"Y2", y2},
                           {"BorderWidth", width},
                           {"LineColor", kRed}},
            .handlers = MouseHandlers()};
  }

  // The ends are not sorted: a line that runs from right to left gives its larger X first, as in
  // 150, 50, 110, 50.
  static std::vector<double> EndsOf(RuntimeObject* line) {
    return {LineX1Getter(line, 0), LineY1Getter(line, 0), LineX2Getter(line, 0),
            LineY2Getter(line, 0)};
  }

  // The positions noted count from the control's own bounds, so a release to the left of it or
  // above it gives negative numbers.
  std::vector<Handler> MouseHandlers() const {
    return {mLog.Answering<int64_t, int64_t>(true, "MouseDown"),
            mLog.Of<int64_t, int64_t>("MouseUp")};
  }

  EventLog mLog;
};

TEST_F(ShapeTest, ARectangleHasABevelWhateverTheSignOfItsWidth) {
  const Object window =
      Show({{.type = "Rectangle",
             .name = "Shape",
             .bounds = {{10, 10, 7, 9}},
             .properties = {
                 {"FillColor", kGreen}, {"TopLeftColor", kRed}, {"BottomRightColor", kBlue}}}});
  EXPECT_EQ(Screen(window).BoxOf(kGreen), (PixelBox{10, 10, 7, 9}));

  Set(Member(window, "Shape"), {{"BorderWidth", -2}});
  const PixelGrid screen = Screen(window);
  // This row runs from x 9 to 17 and the shape from 10 to 16: two red, 7 - 2 - 2 = 3 green, two
  // blue, and a blank at either side.
  EXPECT_THAT(screen.Part({9, 14, 9, 1}).Sketch(), ElementsAre(".RRGGGBB."));
  EXPECT_EQ(screen.Part({13, 0, 1, 30}).BoxOf(kGreen), (PixelBox{0, 12, 1, 5}));
  EXPECT_EQ(screen.At(13, 10), kRed);
  EXPECT_EQ(screen.At(13, 18), kBlue);

  Set(Member(window, "Shape"), {{"BorderWidth", 1e300}});
  EXPECT_EQ(Screen(window).InkBox(), (PixelBox{10, 10, 7, 9}));

  // No number is no border.
  Set(Member(window, "Shape"), {{"BorderWidth", std::nan("")}});
  EXPECT_EQ(Screen(window).BoxOf(kGreen), (PixelBox{10, 10, 7, 9}));
  EXPECT_EQ(Screen(window).InkBox(), (PixelBox{10, 10, 7, 9}));
  SaveScreenshot("rectangle of no number of a border");
}

TEST_F(ShapeTest, RoundFiguresAreFilledAndBorderedInTheirBounds) {
  for (const char* type : {"Oval", "DesktopOval", "RoundRectangle", "DesktopRectangle"}) {
    SCOPED_TRACE(type);
    const Object window = Show({{.type = type,
                                 .name = "Shape",
                                 .bounds = {{20, 10, 100, 60}},
                                 .properties = {{"FillColor", kGreen}, {"BorderColor", kBlue}}}});
    RuntimeObject* shape = Member(window, "Shape");
    // The rectangles begin with square corners, so the pixel in the very corner is filled until
    // they get a corner size.
    if (std::string_view(type).ends_with("Rectangle")) {
      EXPECT_EQ(Screen(window).At(20, 10), kGreen);
      DesktopRectangle_SetCornerSize(shape, 40);
      EXPECT_EQ(RoundRectangleOvalWidthGetter(shape, 0), 40);
    }
    EXPECT_EQ(Screen(window).BoxOf(kBlue), PixelBox{});

    // The border is 6 wide, from x 20 to 25, so at half height 23 is blue and 27 green. The pixel
    // at 22, 12 is within the bounds but outside the curve.
    Set(shape, {{"BorderWidth", -6}});
    const PixelGrid screen = Screen(window);
    EXPECT_EQ(screen.InkBox(), (PixelBox{20, 10, 100, 60}));
    EXPECT_EQ(screen.At(22, 12), kWhite);
    EXPECT_EQ(screen.At(23, 40), kBlue);
    EXPECT_EQ(screen.At(27, 40), kGreen);
    RuntimeCloseWindow(window);
  }
}

TEST_F(ShapeTest, ColorObjectsTakeThePlaceOfPlainColors) {
  // Both plain colours are green and the object is red, so a red pixel tells that the object was
  // used, and green that the other colour was left alone.
  const Settings plain = {{"FillColor", kGreen}, {"BorderColor", kGreen}, {"BorderWidth", 4}};
  const Object window = Show(
      {{.type = "DesktopOval", .name = "Oval", .bounds = {{0, 0, 60, 60}}, .properties = plain},
       {.type = "DesktopRectangle",
        .name = "Box",
        .bounds = {{100, 0, 60, 60}},
        .properties = plain}});
  const Object red = NewColorGroup(kRed);
  DesktopOval_FillColorSetter(Member(window, "Oval"), red);
  DesktopRectangle_BorderColorSetter(Member(window, "Box"), red);
  EXPECT_EQ(Own(DesktopRectangle_BorderColorGetter(Member(window, "Box"))), red);
  const PixelGrid screen = Screen(window);
  EXPECT_THAT(
      (std::vector{screen.At(2, 30), screen.At(30, 30), screen.At(102, 30), screen.At(130, 30)}),
      ElementsAre(kGreen, kRed, kRed, kGreen));

  DesktopOval_FillColorSetter(Member(window, "Oval"), nullptr);
  EXPECT_EQ(Screen(window).At(30, 30), kGreen);
}

// A figure whose fill colour object raises as it converts itself is not drawn, and its border's
// object is not asked with the exception pending, which the loop hands to the application.
TEST_F(ShapeTest, DrawsNothingOfAFigureWhoseFillColorRaises) {
  std::vector<Object> unhandled;
  CollectUnhandledExceptions(unhandled);
  std::vector<std::string> heard;
  // Notes which object was asked, and adds "late" if an exception was pending by then. Both return
  // red, so red on screen means a conversion was used.
  const auto converter = [&heard](const char* name, bool raises) {
    return [&heard, name, raises](RuntimeObject*) {
      heard.push_back(std::string(name) + (RuntimeGetCurrentException() ? " late" : ""));
      if (raises) RaiseIOException(name);
      return uint32_t{kRed};
    };
  };
  Define(
      {.name = "WaywardFill", .methods = {{"Operator_Convert", "%c%", converter("fill", true)}}});
  Define({.name = "PlainBorder",
          .methods = {{"Operator_Convert", "%c%", converter("border", false)}}});
  const Object window =
      Show({{.type = "DesktopOval",
             .name = "Oval",
             .bounds = {{0, 0, 60, 60}},
             .properties = {{"FillColor", kGreen}, {"BorderColor", kGreen}, {"BorderWidth", 4}}}});
  RuntimeObject* oval = Member(window, "Oval");
  // The border's object is seen to work first, at x 2 within the border of 4. Otherwise its
  // silence later would prove nothing.
  DesktopOval_BorderColorSetter(oval, New("PlainBorder"));
  const PixelGrid before = Screen(window);
  EXPECT_EQ(before.At(2, 30), kRed);
  heard.clear();
  DesktopOval_FillColorSetter(oval, New("WaywardFill"));
  const PixelGrid screen = Screen(window);
  // Each is also true of an empty list, hence this check. Together they rule out both "border" and
  // "fill late".
  EXPECT_FALSE(heard.empty());
  EXPECT_THAT(heard, testing::Each("fill"));
  EXPECT_EQ(screen.At(30, 30), kWhite);
  ASSERT_FALSE(unhandled.empty());
  for (const Object& exception : unhandled) {
    EXPECT_EQ(Take(RuntimeExceptionMessageGetter(exception)), "fill");
  }
}

// A canvas drawn before a figure raises in its Paint: that is offered before the figure's colour
// objects convert themselves, which they do with nothing pending.
TEST_F(ShapeTest, ConvertsItsColorsWithNothingPendingFromAPaneDrawnBeforeIt) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // Static, so that the Paint handler can read it without a capture. It is true just around the
  // refresh, so the window opens and settles without an exception.
  static bool sRaising = false;
  std::vector<std::string> heard;
  DefineWatchfulColor("CalmFill", heard, "fill", kRed);
  DefineWatchfulColor("CalmBorder", heard, "border", kRed);
  const Object window = Show({{.type = "DesktopCanvas",
                               .name = "Canvas",
                               .bounds = {{100, 0, 40, 40}},
                               .handlers = {{"Paint",
                                             [](RuntimeObject*, RuntimeObject*, RuntimeArray*) {
                                               if (sRaising) RaiseIOException("Canvas");
                                             }}}},
                              {.type = "DesktopOval",
                               .name = "Oval",
                               .bounds = {{0, 0, 60, 60}},
                               .properties = {{"BorderWidth", 4}}}});
  RuntimeObject* oval = Member(window, "Oval");
  DesktopOval_FillColorSetter(oval, New("CalmFill"));
  DesktopOval_BorderColorSetter(oval, New("CalmBorder"));
  // Drawing that the new colour objects still have to cause is done before the list is cleared, or
  // it would count towards the refresh.
  Settle();
  heard.clear();
  sRaising = true;
  formRefresh(window, true);
  sRaising = false;
  EXPECT_THAT(heard, testing::ElementsAre("fill", "border"));
  EXPECT_THAT(offered, testing::ElementsAre("Canvas"));
  EXPECT_EQ(Screen(window).At(30, 30), kRed);
}

TEST_F(ShapeTest, AFigureKeepsTheMouseAndPassesItOnWhileDisabled) {
  const Object window = Show({{.type = "Rectangle",
                               .name = "Back",
                               .bounds = {{10, 10, 100, 100}},
                               .handlers = MouseHandlers()},
                              {.type = "DesktopOval",
                               .name = "Front",
                               .bounds = {{30, 30, 60, 60}},
                               .handlers = MouseHandlers()}});
  // The release lies outside both figures, yet Front gets it, at 5 - 30 = -25 and 150 - 30 = 120.
  Drag(At(window, 50, 55), At(window, 5, 150));
  EXPECT_THAT(mLog.Take(), ElementsAre("Front.MouseDown 20 25", "Front.MouseUp -25 120"));

  Set(Member(window, "Front"), {{"Enabled", false}});
  // The same point now reaches the figure behind, where it is 50 - 10 = 40 and 55 - 10 = 45.
  Click(At(window, 50, 55));
  EXPECT_THAT(mLog.Take(), ElementsAre("Back.MouseDown 40 45", "Back.MouseUp 40 45"));
}

TEST_F(ShapeTest, ALineIsHitNearItselfEvenWhileDisabled) {
  const Object window = Show({LineDesign(10, 20, 110, 20, 16)});
  RuntimeObject* line = Member(window, "Line");
  // Half the width is added around the ends: 10 - 8 = 2, 20 - 8 = 12, 100 + 16 = 116 and 0 + 16 =
  // 16.
  EXPECT_EQ(BoundsOf(line), (Bounds{2, 12, 116, 16}));
  EXPECT_EQ(Screen(window).Part({60, 0, 1, 50}).BoxOf(kRed), (PixelBox{0, 12, 1, 16}));

  Set(line, {{"Enabled", false}});
  // The reach of a click is not the drawn thickness. The stroke goes down to y 27, but a click 6
  // below the line's own y of 20 is not heard, and one 5 below is.
  Click(At(window, 60, 26));
  EXPECT_THAT(mLog.Take(), IsEmpty());
  Click(At(window, 60, 25));
  EXPECT_THAT(mLog.Take(), ElementsAre("Line.MouseDown 58 13", "Line.MouseUp 58 13"));

  // Both ends are now at 10, 20, and a line without length is not hit even there.
  Set(line, {{"X2", 10}});
  Click(At(window, 10, 20));
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(ShapeTest, ALineIsAsThickWhateverTheSignOfItsWidth) {
  const Object window = Show({LineDesign(10, 20, 110, 20, -16)});
  RuntimeObject* line = Member(window, "Line");
  // The property keeps its sign, while bounds, pixels and clicks are those of a width of 16.
  EXPECT_EQ(LineBorderWidthGetter(line, 0), -16);
  EXPECT_EQ(BoundsOf(line), (Bounds{2, 12, 116, 16}));
  EXPECT_EQ(Screen(window).Part({60, 0, 1, 50}).BoxOf(kRed), (PixelBox{0, 12, 1, 16}));
  SaveScreenshot("line of a negative width");
  Click(At(window, 60, 25));
  EXPECT_THAT(mLog.Take(), ElementsAre("Line.MouseDown 58 13", "Line.MouseUp 58 13"));

  // No number is no thickness.
  Set(line, {{"BorderWidth", std::nan("")}});
  // Without a thickness the bounds are the bare span of the ends. The width of -4 set next adds 2
  // on each side again, so 100 by 40 becomes 104 by 44.
  EXPECT_EQ(BoundsOf(line), (Bounds{10, 20, 100, 0}));
  Set(line, {{"BorderWidth", -4}, {"Y2", 60}});
  EXPECT_EQ(BoundsOf(line), (Bounds{8, 18, 104, 44}));
}

TEST_F(ShapeTest, ALinesEndsAndBoundsFollowEachOther) {
  const Object window = Show({LineDesign(10, 20, 110, 20, 4)});
  RuntimeObject* line = Member(window, "Line");
  Set(line, {{"X1", 150}, {"BorderWidth", 8}});
  EXPECT_EQ(BoundsOf(line), (Bounds{106, 16, 48, 8}));
  EXPECT_EQ(Screen(window).InkBox(), (PixelBox{106, 16, 48, 8}));

  Set(line, {{"Top", 46}});
  // A move alone keeps the room for the thickness: 46 + 8 / 2 = 50.
  EXPECT_THAT(EndsOf(line), ElementsAre(150, 50, 110, 50));
  RuntimeControlMove(line, 20, 30, 60, 0);
  // Given a new size, the ends go to the very edges, 20 and 20 + 60 = 80, and X1 stays the right
  // one. The height of 0 reads back as 1.
  EXPECT_THAT(EndsOf(line), ElementsAre(80, 30, 20, 30));
  EXPECT_EQ(BoundsOf(line), (Bounds{20, 30, 60, 1}));
}

TEST_F(ShapeTest, ALevelOrUprightLineStaysSoWhenItIsSized) {
  ControlDesign uprightDesign = LineDesign(150, 10, 150, 60, 4);
  uprightDesign.name = "Upright";
  const Object window = Show({LineDesign(10, 20, 110, 20, 4), uprightDesign});
  RuntimeObject* level = Member(window, "Line");
  RuntimeObject* upright = Member(window, "Upright");
  // The ends go to the edges of the new length, 8 and 8 + 204 = 212, and y stays 20. The upright
  // line does the same downwards, 8 + 104 = 112.
  Set(level, {{"Width", 204}});
  EXPECT_THAT(EndsOf(level), ElementsAre(8, 20, 212, 20));
  Set(upright, {{"Height", 104}});
  EXPECT_THAT(EndsOf(upright), ElementsAre(150, 8, 150, 112));
  // Height does not make the line slant; both ends go to the middle, 18 + 10 / 2 = 23.
  Set(level, {{"Height", 10}});
  EXPECT_THAT(EndsOf(level), ElementsAre(8, 23, 212, 23));
}

TEST_F(ShapeTest, ALineGoesAlongWithItsParentAndItsContainer) {
  const Object part =
      NewWindow(DefineWindow({.base = "DesktopContainer",
                              .bounds = {0, 0, 200, 100},
                              .controls = {{.type = "DesktopGroupBox",
                                            .name = "Group",
                                            .bounds = {{0, 0, 150, 80}},
                                            .controls = {LineDesign(10, 40, 110, 40, 4)}}}}));
  const Object window = Show({});
  EmbedWithin(part, window, 30, 20, -1, -1);
  RuntimeObject* line = Member(part, "Line");
  // The column at x 100 cuts the line, which runs on screen from 30 + 10 = 40 to 140. Its stroke
  // starts at 20 + 40 - 2 = 58.
  const auto stroke = [&] { return Screen(window).Part({100, 0, 1, 200}).BoxOf(kRed); };
  EXPECT_EQ(stroke(), (PixelBox{0, 58, 1, 4}));

  Set(part, {{"Top", 50}});
  Set(Member(part, "Group"), {{"Top", 5}});
  // The ends count from the container, not from the group: the group's move by 5 shows in them and
  // the container's does not. On screen both do, 50 + 45 - 2 = 93.
  EXPECT_THAT(EndsOf(line), ElementsAre(10, 45, 110, 45));
  EXPECT_EQ(stroke(), (PixelBox{0, 93, 1, 4}));

  const Sheet sheet(150, 50);
  // The position given is that of the line's left end, not of its bounds, so a stroke of 4 starts
  // at 18, 8.
  RuntimeControlDrawInto(line, sheet.g, 20, 10);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{18, 8, 104, 4}));
}

}  // namespace
}  // namespace test
