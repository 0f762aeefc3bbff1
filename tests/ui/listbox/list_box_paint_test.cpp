#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "standin/colors.h"
#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/graphics.h"
#include "vell/listbox.h"
#include "vell/picture.h"
#include "vell/theme_colors.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 100;

void FillAll(RuntimeObject* graphics, uint32_t color) {
  graphicsForeColorSetter(graphics, color);
  RuntimeGraphicsFillRect(graphics, 0, 0, graphicsWidthGetter(graphics, 0),
                          graphicsHeightGetter(graphics, 0));
}

// The window that a handler closes.
RuntimeObject* sWindow = nullptr;

// The pixels that are nearly black, as text and the sort triangle are on a heading's gradient.
PixelGrid DarkPixels(const PixelGrid& pixels) {
  PixelGrid dark = pixels;
  for (uint32_t& color : dark.colors) {
    const bool isDark =
        (color >> 16 & 0xFF) < 0x60 && (color >> 8 & 0xFF) < 0x60 && (color & 0xFF) < 0x60;
    color = isDark ? kBlack : kWhite;
  }
  return dark;
}

class ListBoxPaint : public FlavouredTest {
 protected:
  // Two columns 100 points wide, rows 20 points high, and a row "Row n" for each of `rows`.
  // `before` are drawn before the list, to its right.
  RuntimeObject* ShowList(std::vector<Handler> handlers, int rows, Settings more = {},
                          std::vector<ControlDesign> before = {}) {
    Settings properties = {
        {"ColumnCount", 2}, {"ColumnWidths", "100, 100"}, {"DefaultRowHeight", kRowHeight}};
    properties.insert(properties.end(), more.begin(), more.end());
    std::vector<ControlDesign> controls = std::move(before);
    controls.push_back({.type = Pick("VozedadArozEzu", "Listbox"),
                        .name = "List",
                        .bounds = {{10, 10, 240, 200}},
                        .properties = std::move(properties),
                        .handlers = std::move(handlers)});
    mWindow = Show({.bounds = {100, 100, 320, 260}, .controls = std::move(controls)});
    RuntimeObject* list = Member(mWindow, "List");
    for (int row = 0; row < rows; ++row) {
      RuntimeListAddRow(list, Str("Row " + std::to_string(row)));
      listSetCell(list, row, 1, Str("Second"));
    }
    Settle();
    return list;
  }

  // Three columns with headings, the middle one wider than the X server's coordinates reach,
  // scrolled so that it ends 140 points into the list and the last one starts there.
  RuntimeObject* ShowHugeColumnScrolledToItsEnd() {
    RuntimeObject* list = ShowList({}, 1,
                                   {{"ColumnCount", 3},
                                    {"ColumnWidths", "100, 100000, 100"},
                                    {"HasHeading", true},
                                    {"ScrollBarHorizontal", true}});
    listScrollPositionXSetter(list, 0, 100 + 100'000 - 140);
    Settle();
    return list;
  }

  // What a cell shows, less two points at each edge, where lines and the frame may be.
  static PixelGrid Cell(RuntimeObject* list, int64_t row, int64_t column) {
    const int64_t header = ListboxHasHeadingGetter(list, 0) ? ListGetHeaderHeight(list, 0) - 1 : 0;
    const Spot corner = At(list, static_cast<int>(1 + column * kColumnWidth + 2),
                           static_cast<int>(1 + header + row * kRowHeight + 2));
    return ScreenPixels({corner.x, corner.y, kColumnWidth - 4, kRowHeight - 4});
  }

  const char* CellBackgroundEvent() const {
    return Pick("PaintCellBackground", "CellBackgroundPaint");
  }
  const char* CellTextEvent() const { return Pick("PaintCellText", "CellTextPaint"); }

  Object mWindow;
};
TEST_IN_BOTH_FLAVOURS(ListBoxPaint);

TEST_P(ListBoxPaint, HandlersStripeRowsPastTheEndAndRecolourTheText) {
  const auto stripe = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t) -> bool {
    if (row % 2 != 0) return false;
    FillAll(g, kGreen);
    return true;
  };
  const auto recolour = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t, int64_t,
                           int64_t) -> bool {
    graphicsForeColorSetter(g, row == 1 ? kRed : kBlue);
    return false;
  };
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), stripe}, {CellTextEvent(), recolour}}, 3);
  SaveScreenshot("list_paint_stripes");

  for (int64_t row : {0, 2, 4, 6}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell(list, row, 0).At(80, 8), kGreen);
    EXPECT_EQ(Cell(list, row, 1).At(80, 8), kGreen);
  }
  EXPECT_NE(Cell(list, 5, 0).At(80, 8), kGreen);
  // The built-in text is drawn in the colour that the handler left.
  EXPECT_NE(Cell(list, 1, 0).BoxOf(kRed), PixelBox{});
  EXPECT_NE(Cell(list, 2, 1).BoxOf(kBlue), PixelBox{});
  EXPECT_EQ(Cell(list, 1, 0).BoxOf(kBlack), PixelBox{});
}

// Drawn into a picture, the list paints its handlers' cells where the list's cells land there.
TEST_P(ListBoxPaint, HandlersPaintTheirCellsWhereTheListIsDrawnIntoAPicture) {
  const auto second = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t column) -> bool {
    if (row != 1 || column != 1) return false;
    FillAll(g, kGreen);
    return true;
  };
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), second}}, 3);
  const Object picture = Own(newPicture(300, 250, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture.Get(), 0));
  FillAll(graphics.Get(), kWhite);
  RuntimeControlDrawInto(list, graphics.Get(), 30, 20);
  // The cell's corner lies a point in, past the frame, and a column and a row along.
  const int left = 30 + 1 + kColumnWidth;
  const int top = 20 + 1 + kRowHeight;
  EXPECT_EQ(graphicsPixelGetter(graphics.Get(), left + 2, top + 2) & 0xFFFFFF, kGreen);
  EXPECT_EQ(
      graphicsPixelGetter(graphics.Get(), left + kColumnWidth - 3, top + kRowHeight - 3) & 0xFFFFFF,
      kGreen);
  EXPECT_NE(graphicsPixelGetter(graphics.Get(), left - 3, top + 2) & 0xFFFFFF, kGreen);
  EXPECT_NE(graphicsPixelGetter(graphics.Get(), left + 2, top - 3) & 0xFFFFFF, kGreen);
  EXPECT_NE(graphicsPixelGetter(graphics.Get(), left + 2, top + kRowHeight + 2) & 0xFFFFFF, kGreen);
}

// Drawn into a canvas's Graphics, the list paints its handlers' cells where the list's cells land
// in the canvas, also after a handler has drawn the list once more, into a picture.
TEST_P(ListBoxPaint, HandlersPaintTheirCellsWhereTheListIsDrawnIntoACanvas) {
  static RuntimeObject* sList = nullptr;
  static int sDepth = 0;
  static bool sDrawsAgain = false;
  const auto cell = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t column) -> bool {
    if (row == 0 && column == 0 && sDepth == 1 && sDrawsAgain) {
      ++sDepth;
      const Object picture = Own(newPicture(240, 200, 32));
      const Object graphics = Own(pictureGraphicsGetter(picture.Get(), 0));
      RuntimeControlDrawInto(sList, graphics.Get(), 0, 0);
      --sDepth;
    }
    if (row != 1 || column != 1) return false;
    FillAll(g, kGreen);
    return true;
  };
  // The list's second cell of its second row lands 5 points into the canvas.
  const ControlDesign canvas = {
      .type = Pick("DesktopCanvas", "Canvas"),
      .name = "Canvas",
      .bounds = {{260, 10, 50, 50}},
      .handlers = {{"Paint", [](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
                      FillAll(g, kWhite);
                      if (!sList || sDepth != 0) return;
                      ++sDepth;
                      RuntimeControlDrawInto(sList, g, 5 - (1 + kColumnWidth),
                                             5 - (1 + kRowHeight));
                      --sDepth;
                    }}}};
  sList = nullptr;
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), cell}}, 3, {}, {canvas});
  sList = list;
  for (const bool drawsAgain : {false, true}) {
    SCOPED_TRACE(drawsAgain);
    sDrawsAgain = drawsAgain;
    WindowInvalidate(mWindow, true);
    Settle();
    const Spot corner = At(Member(mWindow, "Canvas"), 5, 5);
    const PixelGrid drawn = ScreenPixels({corner.x, corner.y, 40, kRowHeight});
    EXPECT_EQ(drawn.At(2, 2), kGreen);
    EXPECT_EQ(drawn.At(37, kRowHeight - 3), kGreen);
    // Nothing of it lies in the cell to the left of it.
    EXPECT_NE(ScreenPixels({corner.x - 3, corner.y + 2, 1, 1}).At(0, 0), kGreen);
  }
  SaveScreenshot("list_paint_into_a_canvas");
  sList = nullptr;
}

// Drawn into a picture, by itself or with the group box that holds it, the list shows its check
// boxes in their own cells, as on the screen.
TEST_P(ListBoxPaint, DrawsItsCheckBoxesInTheirCellsIntoAPicture) {
  mWindow =
      Show({.bounds = {100, 100, 320, 260},
            .controls = {{.type = Pick("DesktopGroupBox", "GroupBox"),
                          .name = "Group",
                          .bounds = {{5, 5, 300, 240}},
                          .controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                                        .name = "List",
                                        .bounds = {{30, 30, 240, 180}},
                                        .properties = {{"ColumnCount", 2},
                                                       {"ColumnWidths", "100, 100"},
                                                       {"DefaultRowHeight", kRowHeight}}}}}}});
  RuntimeObject* group = Member(mWindow, "Group");
  RuntimeObject* list = Member(mWindow, "List");
  RuntimeListAddRow(list, Str(""));
  listColumnTypeSetter(list, 1, 2);
  listCellCheckSetter(list, 0, 1, true);
  Settle();
  // The insides of the two cells of row 0, from the list's corner, past the frame and the lines.
  const PixelBox first = {3, 3, kColumnWidth - 4, kRowHeight - 4};
  const PixelBox second = {kColumnWidth + 3, 3, kColumnWidth - 4, kRowHeight - 4};
  const auto inkIn = [](const PixelGrid& pixels, int x, int y, PixelBox cell) {
    cell.x += x;
    cell.y += y;
    const PixelGrid part = pixels.Part(cell);
    return part.InkBox(part.At(part.width - 1, part.height - 1));
  };
  const PixelGrid screen = ScreenPixels(AreaOf(list));
  const PixelBox box = inkIn(screen, 0, 0, second);
  ASSERT_NE(box, PixelBox{});
  ASSERT_EQ(inkIn(screen, 0, 0, first), PixelBox{});

  struct Case {
    RuntimeObject* drawn;
    int x;
    int y;
    int listX;  // where the list's corner lands in the picture
    int listY;
  };
  for (const Case& each : {Case{list, 60, 40, 60, 40}, Case{group, 40, 30, 65, 55}}) {
    SCOPED_TRACE(each.drawn == list ? "the list" : "its group box");
    const Object picture = Own(newPicture(350, 300, 32));
    const Object graphics = Own(pictureGraphicsGetter(picture.Get(), 0));
    FillAll(graphics.Get(), kWhite);
    RuntimeControlDrawInto(each.drawn, graphics.Get(), each.x, each.y);
    const PixelGrid pixels = PixelsOf(picture.Get());
    EXPECT_EQ(inkIn(pixels, each.listX, each.listY, second), box);
    EXPECT_EQ(inkIn(pixels, each.listX, each.listY, first), PixelBox{});
  }
}

// A handler paints the part of its cell that the list shows, and nothing of it that lies beyond the
// rows: not the strip under the last row, nor the rest of a wide column, nor what is scrolled away.
TEST_P(ListBoxPaint, HandlersPaintNoPartOfTheirCellsOutsideTheRows) {
  const auto background = [](RuntimeObject*, RuntimeObject* g, int64_t, int64_t) -> bool {
    FillAll(g, kGreen);
    return true;
  };
  const auto text = [](RuntimeObject*, RuntimeObject* g, int64_t, int64_t, int64_t,
                       int64_t) -> bool {
    FillAll(g, kRed);
    return true;
  };
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), background}, {CellTextEvent(), text}}, 3,
                                 {{"ColumnWidths", "150, 150"}});
  listScrollPositionXSetter(list, 0, 20);
  Settle();
  SaveScreenshot("list_paint_handlers_inside_rows");
  // The frame lies on the last column and row of the rows; the list's bounds end two points
  // further on. The tenth row position reaches past the frame, the second column past the list.
  const PixelGrid pixels = ScreenPixels(AreaOf(list));
  EXPECT_EQ(pixels.BoxOf(kGreen), (PixelBox{1, 1, 236, 196}));
  EXPECT_EQ(pixels.Part({237, 0, 3, 200}).BoxOf(kRed), PixelBox{});

  // Drawn into a picture, the cells are cut at the list's rows just the same.
  const Object picture = Own(newPicture(300, 250, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture.Get(), 0));
  FillAll(graphics.Get(), kWhite);
  RuntimeControlDrawInto(list, graphics.Get(), 30, 20);
  const PixelGrid drawn = PixelsOf(picture.Get());
  EXPECT_EQ(drawn.BoxOf(kGreen), (PixelBox{31, 21, 236, 196}));
  EXPECT_EQ(drawn.Part({0, 0, 31, 250}).BoxOf(kRed), PixelBox{});
  EXPECT_EQ(drawn.Part({267, 0, 33, 250}).BoxOf(kRed), PixelBox{});
}

// Drawn into a Graphics that the application has clipped, the list draws inside that clip alone,
// its rows, their lines and its handlers' cells included.
TEST_P(ListBoxPaint, DrawsIntoAClippedGraphicsOnlyInsideTheClip) {
  const auto background = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t) -> bool {
    if (row != 2) return false;
    FillAll(g, kGreen);
    return true;
  };
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), background}}, 6);
  listSelectionSetter(list, 0, 1);
  if (IsNewer()) {
    VozedadArozEzu_GridLineStylesSetter(list, 0, 3);
  } else {
    listHGridLinesSetter(list, 0, 4);
    listVGridLinesSetter(list, 0, 3);
  }
  Settle();
  const Object picture = Own(newPicture(300, 250, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture.Get(), 0));
  FillAll(graphics.Get(), kWhite);
  // Across the first column and the first three rows, beside the list's corner.
  Graphics_ClipToRectangle(graphics.Get(), 40, 30, 70, 55);
  RuntimeControlDrawInto(list, graphics.Get(), 30, 20);
  const PixelGrid drawn = PixelsOf(picture.Get());
  EXPECT_EQ(drawn.InkBox(), (PixelBox{40, 30, 70, 55}));
  EXPECT_NE(drawn.Part({40, 30, 70, 55}).BoxOf(kGreen), PixelBox{});
  EXPECT_NE(drawn.Part({40, 30, 70, 55}).BoxOf(getHilightColor() & 0xFFFFFF), PixelBox{});
}

// A check box cell shows the whole box of a check box control, in its theme's size.
TEST_P(ListBoxPaint, CheckBoxCellsShowTheWholeBoxOfACheckBox) {
  mWindow = Show({.bounds = {100, 100, 320, 260},
                  .controls = {{.type = Pick("VozedadArozEzu", "Listbox"),
                                .name = "List",
                                .bounds = {{10, 10, 200, 100}},
                                .properties = {{"ColumnCount", 2},
                                               {"ColumnWidths", "100, 100"},
                                               {"DefaultRowHeight", kRowHeight}}},
                               {.type = Pick("DesktopCheckBox", "CheckBox"),
                                .name = "Box",
                                .bounds = {{10, 130, 100, 24}},
                                .properties = {{"Caption", "Box"}}}}});
  RuntimeObject* list = Member(mWindow, "List");
  RuntimeListAddRow(list, Str("Unchecked"));
  listColumnTypeSetter(list, 1, 2);
  Settle();
  SaveScreenshot("list_paint_check_box");
  const PixelGrid cell = Cell(list, 0, 1).Part({0, 0, 24, kRowHeight - 4});
  const PixelGrid inList = cell.Part(cell.InkBox(cell.At(0, 0)));
  // The control's box casts a shadow under itself, where the list's has the next row.
  const PixelGrid control = ScreenPixels(AreaOf(Member(mWindow, "Box")));
  const PixelGrid left = control.Part({0, 0, 22, control.height});
  PixelBox box = left.InkBox(left.At(0, 0));
  box.height = box.width;
  EXPECT_EQ(inList.width, box.width);
  EXPECT_TRUE(SamePixels(inList, left.Part(box), 1));
}

// Drawn into a part of a picture that Clip gives, the list draws there as into the whole picture:
// its rows, its handlers' cells and the space under its rows stay inside it.
TEST_P(ListBoxPaint, DrawsIntoAPartOfAPictureAsIntoTheWhole) {
  const auto background = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t) -> bool {
    if (row != 9) return false;
    FillAll(g, kGreen);
    return true;
  };
  // The tenth row shows only in part.
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), background}}, 12);
  const Object whole = Own(newPicture(300, 250, 32));
  const Object wholeGraphics = Own(pictureGraphicsGetter(whole.Get(), 0));
  FillAll(wholeGraphics.Get(), kWhite);
  RuntimeControlDrawInto(list, wholeGraphics.Get(), 40, 30);

  const Object picture = Own(newPicture(300, 250, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture.Get(), 0));
  FillAll(graphics.Get(), kWhite);
  const Object part = Own(RuntimeGraphicsClip(graphics.Get(), 20, 10, 280, 240));
  RuntimeControlDrawInto(list, part.Get(), 20, 20);
  EXPECT_TRUE(SamePixels(PixelsOf(picture.Get()), PixelsOf(whole.Get())));
  EXPECT_NE(PixelsOf(picture.Get()).BoxOf(kGreen), PixelBox{});
}

TEST_P(ListBoxPaint, TheSelectionShowsUnlessTheBackgroundHandlerPaintedTheCell) {
  // The first column's handler paints nothing and says that it did; the second's says it did not.
  const auto paintsNothing = [](RuntimeObject*, RuntimeObject*, int64_t, int64_t column) -> bool {
    return column == 0;
  };
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), paintsNothing}}, 3);
  listSelectionSetter(list, 0, 1);
  Settle();
  SaveScreenshot("list_paint_selection");
  const uint32_t selection = getHilightColor() & 0xFFFFFF;
  // The newer class shows the selection cell by cell; the classic one fills the row first.
  EXPECT_EQ(Cell(list, 1, 0).At(80, 8) == selection, !IsNewer());
  EXPECT_EQ(Cell(list, 1, 1).At(80, 8), selection);
  EXPECT_NE(Cell(list, 0, 1).At(80, 8), selection);
}

// A row put in above the rows in view moves them all down, and they are painted again.
TEST_P(ListBoxPaint, PaintsTheRowsInViewAgainWhenARowGoesInAboveThem) {
  static std::vector<int64_t> sPainted;
  const auto note = [](RuntimeObject*, RuntimeObject*, int64_t row, int64_t column, int64_t,
                       int64_t) -> bool {
    if (column == 0) sPainted.push_back(row);
    return false;
  };
  RuntimeObject* list = ShowList({{CellTextEvent(), note}}, 40);
  listScrollPositionSetter(list, 0, 10);
  Settle();
  sPainted.clear();
  RuntimeListInsertRow(list, 0, Str("New"), 0);
  Settle();
  EXPECT_THAT(sPainted, testing::Contains(10));
  EXPECT_EQ(listScrollPositionGetter(list, 0), 10);
}

// A list that has come to allow one selected row clears its whole selection when a row leaves it,
// and paints the other rows that were selected again.
TEST_P(ListBoxPaint, PaintsEveryRowThatADeselectionClearsInSingleSelection) {
  static std::vector<int64_t> sPainted;
  const auto note = [](RuntimeObject*, RuntimeObject*, int64_t row, int64_t column, int64_t,
                       int64_t) -> bool {
    if (column == 0) sPainted.push_back(row);
    return false;
  };
  RuntimeObject* list = ShowList({{CellTextEvent(), note}}, 6, {{"SelectionType", 1}});
  listSetSelected(list, 4, true);
  listSetSelected(list, 1, true);
  listSelectionTypeSetter(list, 0, 0);
  Settle();
  sPainted.clear();
  listSetSelected(list, 1, false);
  Settle();
  SaveScreenshot("list_single_deselection");
  EXPECT_EQ(listSelCountGetter(list, 0), 0);
  EXPECT_THAT(sPainted, testing::Contains(4));
}

TEST_P(ListBoxPaint, AHandlerThatDrawsTheTextItselfReplacesTheBuiltInText) {
  const auto ownText = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t column, int64_t,
                          int64_t) -> bool {
    if (row != 0 || column != 0) return false;
    FillAll(g, kRed);
    return true;
  };
  RuntimeObject* list = ShowList({{CellTextEvent(), ownText}}, 2);
  const PixelGrid handled = Cell(list, 0, 0);
  EXPECT_EQ(handled.BoxOf(kBlack), PixelBox{});
  EXPECT_NE(handled.BoxOf(kRed), PixelBox{});
  EXPECT_NE(Cell(list, 1, 0).BoxOf(kBlack), PixelBox{});
}

// What a handler does once, from the first background or text event that may, after the rows are
// in. Painting must go on with what is left, or stop.
void (*sInterference)(RuntimeObject* list) = nullptr;
bool sHasInterfered = true;

bool InterfereWithBackground(RuntimeObject* list, RuntimeObject* g, int64_t row, int64_t) {
  FillAll(g, kGreen);
  if (row == 1 && !std::exchange(sHasInterfered, true)) sInterference(list);
  return true;
}

bool InterfereWithText(RuntimeObject* list, RuntimeObject*, int64_t row, int64_t, int64_t,
                       int64_t) {
  if (row == 2 && !std::exchange(sHasInterfered, true)) sInterference(list);
  return false;
}

TEST_P(ListBoxPaint, AHandlerMayEmptyTheListWhilePainting) {
  sInterference = [](RuntimeObject* list) { RuntimeListEmpty(list); };
  sHasInterfered = true;
  RuntimeObject* list = ShowList(
      {{CellBackgroundEvent(), InterfereWithBackground}, {CellTextEvent(), InterfereWithText}}, 5);
  sHasInterfered = false;
  listInvalidateCell(list, -1, -1);
  Settle();
  EXPECT_TRUE(sHasInterfered);
  EXPECT_EQ(listCountGetter(list, 0), 0);
  EXPECT_EQ(Take(listGetCell(list, -1, -1)), "");
  // The rows that are gone are painted as rows past the end.
  EXPECT_EQ(Cell(list, 3, 0).At(80, 8), kGreen);
}

// The calls of the handlers below, and those of them made while an exception was pending.
int sPaintCalls = 0;
int sPaintCallsWhilePending = 0;

bool PaintAndRaise() {
  ++sPaintCalls;
  if (RuntimeGetCurrentException()) ++sPaintCallsWhilePending;
  RuntimeRaiseException(New("UnsupportedFormatException"));
  return true;
}

// A paint handler that raises is not called again while its exception is pending, which would
// make whatever the handler calls seem to raise it; the list paints the rest itself.
TEST_P(ListBoxPaint, CallsNoPaintHandlerOnceOneHasRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  // The header is drawn after the rows, with what they raised offered first.
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto cell = [](RuntimeObject*, RuntimeObject*, int64_t, int64_t) -> bool {
    return PaintAndRaise();
  };
  const auto text = [](RuntimeObject*, RuntimeObject*, int64_t, int64_t, int64_t, int64_t) {
    return PaintAndRaise();
  };
  const auto heading = [](RuntimeObject*, RuntimeObject*, int64_t) { return PaintAndRaise(); };
  sPaintCalls = sPaintCallsWhilePending = 0;
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), cell},
                                  {CellTextEvent(), text},
                                  {Pick("PaintHeaderBackground", "HeaderBackgroundPaint"), heading},
                                  {Pick("PaintHeaderContent", "HeaderContentPaint"), heading}},
                                 3, {{"HasHeading", true}});
  listInvalidateCell(list, -1, -1);
  Settle();
  SaveScreenshot("list_paint_raised");
  EXPECT_GT(sPaintCalls, 0);
  EXPECT_EQ(sPaintCallsWhilePending, 0);
  EXPECT_FALSE(raised.empty());
  // The cells are painted as if their handlers were not there.
  const PixelGrid lastRow = Cell(list, 2, 0);
  EXPECT_NE(lastRow.InkBox(lastRow.At(80, 8)), PixelBox{});
}

// One drawing paints a canvas before the list, and the list's rows before its header: what one of
// them raised is offered before the next one's handlers run, and they run with nothing pending.
TEST_P(ListBoxPaint, PaintsWithNothingPendingFromAPaneDrawnBeforeIt) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  static bool sRaising = false;
  static std::vector<std::string> sHeard;
  const auto note = [](const char* what) {
    sHeard.push_back(std::string(what) + (RuntimeGetCurrentException() ? " late" : ""));
  };
  const ControlDesign canvas = {
      .type = Pick("DesktopCanvas", "Canvas"),
      .name = "Canvas",
      .bounds = {{260, 10, 50, 50}},
      .handlers = {{"Paint", [](RuntimeObject*, RuntimeObject*, RuntimeArray*) {
                      if (sRaising) RaiseIOException("Canvas");
                    }}}};
  const auto cell = [note](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t column) {
    FillAll(g, kGreen);
    if (row != 0 || column != 0) return true;
    note("cell");
    if (sRaising) RaiseIOException("List");
    return true;
  };
  const auto heading = [note](RuntimeObject*, RuntimeObject*, int64_t column) {
    if (column == 0) note("heading");
    return false;
  };
  RuntimeObject* list =
      ShowList({{CellBackgroundEvent(), cell},
                {Pick("PaintHeaderBackground", "HeaderBackgroundPaint"), heading}},
               3, {{"HasHeading", true}}, {canvas});
  sHeard.clear();
  sRaising = true;
  formRefresh(mWindow, true);
  sRaising = false;
  EXPECT_THAT(sHeard, testing::ElementsAre("cell", "heading"));
  EXPECT_THAT(offered, testing::ElementsAre("Canvas", "List"));
  Settle();
  EXPECT_EQ(Cell(list, 0, 0).At(80, 8), kGreen);
}

// A list without paint handlers converts its borders' colour objects with nothing pending from a
// canvas drawn before it, and shows their frames.
TEST_P(ListBoxPaint, ConvertsItsBorderColoursWithNothingPendingFromAPaneDrawnBeforeIt) {
  if (!IsNewer()) return;
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  static bool sRaising = false;
  const ControlDesign canvas = {
      .type = "DesktopCanvas",
      .name = "Canvas",
      .bounds = {{260, 10, 50, 50}},
      .handlers = {{"Paint", [](RuntimeObject*, RuntimeObject*, RuntimeArray*) {
                      if (sRaising) RaiseIOException("Canvas");
                    }}}};
  RuntimeObject* list = ShowList({}, 3, {}, {canvas});
  std::vector<std::string> heard;
  DefineWatchfulColor("CalmBorder", heard, "converted", kRed);
  VozedadArozEzu_CellBorderColorAtSetter(list, 1, 1, New("CalmBorder"));
  Settle();
  heard.clear();
  sRaising = true;
  formRefresh(mWindow, true);
  sRaising = false;
  EXPECT_FALSE(heard.empty());
  EXPECT_THAT(heard, testing::Each("converted"));
  EXPECT_THAT(offered, testing::ElementsAre("Canvas"));
  const Spot corner = At(list, 1, 1);
  EXPECT_NE(ScreenPixels({corner.x, corner.y, 2 * kColumnWidth, 3 * kRowHeight}).BoxOf(kRed),
            PixelBox{});
}

// The rows that the list painted before the handler ran are painted again as they are now.
TEST_P(ListBoxPaint, RowsThatAHandlerMovesWhilePaintingAreShownWhereTheyAre) {
  sInterference = [](RuntimeObject* list) { RuntimeRemoveRow(list, 0); };
  sHasInterfered = true;
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), InterfereWithBackground}}, 4);
  std::vector<PixelGrid> before;
  for (int64_t row = 0; row < 4; ++row) before.push_back(Cell(list, row, 0));
  sHasInterfered = false;
  listInvalidateCell(list, -1, -1);
  Settle();
  SaveScreenshot("list_paint_rows_moved");
  EXPECT_TRUE(sHasInterfered);
  ASSERT_EQ(listCountGetter(list, 0), 3);
  for (int64_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(SamePixels(Cell(list, row, 0), before[static_cast<size_t>(row + 1)]));
  }
}

// Whatever a handler changes of what the rows show, the rows painted before it show it too once
// the paint is over, as they do when they are painted afresh.
TEST_P(ListBoxPaint, RowsPaintedBeforeAHandlerChangedTheirLookShowTheChange) {
  using Change = void (*)(RuntimeObject * list);
  const Change changes[] = {
      [](RuntimeObject* list) { listSetCell(list, 0, 1, Str("Changed")); },
      [](RuntimeObject* list) { listSetCellBold(list, 0, 0, true); },
      [](RuntimeObject* list) { listBoldSetter(list, 0, true); },
      [](RuntimeObject* list) { listColumnAlignmentSetter(list, 1, 3); },
      [](RuntimeObject* list) { listColumnTypeSetter(list, 0, 2); },
      [](RuntimeObject* list) { ListBorderSetter(list, 0, false); },
  };
  for (const Change change : changes) {
    sInterference = change;
    sHasInterfered = true;
    RuntimeObject* list = ShowList({{CellBackgroundEvent(), InterfereWithBackground}}, 4);
    sHasInterfered = false;
    listInvalidateCell(list, -1, -1);
    Settle();
    ASSERT_TRUE(sHasInterfered);
    const PixelGrid changed = ScreenPixels(AreaOf(list));
    listInvalidateCell(list, -1, -1);
    Settle();
    EXPECT_TRUE(SamePixels(changed, ScreenPixels(AreaOf(list))));
    RuntimeCloseWindow(mWindow.Get());
  }
}

TEST_P(ListBoxPaint, AHandlerMayCloseTheWindowWhilePainting) {
  sInterference = [](RuntimeObject*) { RuntimeCloseWindow(sWindow); };
  sHasInterfered = true;
  const Object list = Share(ShowList(
      {{CellBackgroundEvent(), InterfereWithBackground}, {CellTextEvent(), InterfereWithText}}, 5));
  sWindow = mWindow.Get();
  sHasInterfered = false;
  listInvalidateCell(list, -1, -1);
  Settle();
  EXPECT_TRUE(sHasInterfered);
  mWindow = nullptr;
}

TEST_P(ListBoxPaint, HeaderHandlersPaintTheHeadingsInsteadOfTheHeader) {
  const auto background = [](RuntimeObject*, RuntimeObject* g, int64_t column) -> bool {
    if (column != 0) return false;
    FillAll(g, kGreen);
    return true;
  };
  const auto content = [](RuntimeObject*, RuntimeObject*, int64_t column) -> bool {
    return column == 0;
  };
  RuntimeObject* list =
      ShowList({{Pick("PaintHeaderBackground", "HeaderBackgroundPaint"), background},
                {Pick("PaintHeaderContent", "HeaderContentPaint"), content}},
               1, {{"HasHeading", true}, {"InitialValue", "First\tSecond"}});
  SaveScreenshot("list_paint_header");
  const int height = static_cast<int>(ListGetHeaderHeight(list, 0));
  const Spot corner = At(list, 3, 3);
  const PixelGrid first = ScreenPixels({corner.x, corner.y, kColumnWidth - 6, height - 6});
  const PixelGrid second =
      ScreenPixels({corner.x + kColumnWidth, corner.y, kColumnWidth - 6, height - 6});
  // The first heading is all green, its text suppressed; the second keeps the header's look.
  EXPECT_EQ(first.InkBox(kGreen), PixelBox{});
  EXPECT_EQ(second.BoxOf(kGreen), PixelBox{});
  EXPECT_NE(second.InkBox(second.At(1, 1)), PixelBox{});
}

// The rest of the header begins where the last column ends, also when the columns are scrolled
// further than they are wider than the list.
TEST_P(ListBoxPaint, PaintsTheRestOfTheHeaderFromTheEndOfTheScrolledColumns) {
  const auto rest = [](RuntimeObject* list, RuntimeObject* g, int64_t column) -> bool {
    if (column != listColumnCountGetter(list, 0)) return false;
    FillAll(g, kGreen);
    return true;
  };
  RuntimeObject* list = ShowList({{Pick("PaintHeaderBackground", "HeaderBackgroundPaint"), rest}},
                                 1, {{"HasHeading", true}, {"ScrollPositionX", 40}});
  SaveScreenshot("list_paint_header_scrolled");
  const int height = static_cast<int>(ListGetHeaderHeight(list, 0));
  // The two columns of 100 points, scrolled by 40, end 161 points into the list.
  const Spot corner = At(list, 1 + 2 * kColumnWidth - 40 + 2, 3);
  const PixelGrid after = ScreenPixels({corner.x, corner.y, 60, height - 6});
  EXPECT_EQ(after.InkBox(kGreen), PixelBox{});
}

// A heading wider than the X server's coordinates reach shows the header's look wherever it is
// scrolled to, as a narrow one does.
TEST_P(ListBoxPaint, AHeadingOfAHugeColumnShowsWhereverItIsScrolledTo) {
  RuntimeObject* list = ShowHugeColumnScrolledToItsEnd();
  SaveScreenshot("list_paint_header_huge_column");
  const int height = static_cast<int>(ListGetHeaderHeight(list, 0));
  const auto strip = [&](int x) {
    const Spot top = At(list, x, 1);
    return ScreenPixels({top.x, top.y, 1, height - 1});
  };
  EXPECT_TRUE(SamePixels(strip(70), strip(200)));
}

// The heading of a huge column lights up under the pointer and shows the press, as a narrow one
// does.
TEST_P(ListBoxPaint, AHugeColumnsHeadingShowsThePointerOverItAndThePress) {
  RuntimeObject* list = ShowHugeColumnScrolledToItsEnd();
  const int height = static_cast<int>(ListGetHeaderHeight(list, 0));
  const auto heading = [&] {
    const Spot top = At(list, 70, 1);
    return ScreenPixels({top.x, top.y, 1, height - 1});
  };
  const PixelGrid normal = heading();
  MoveMouse(At(list, 60, height / 2));
  Settle();
  const PixelGrid hot = heading();
  EXPECT_FALSE(SamePixels(hot, normal));
  PressButton();
  Settle();
  SaveScreenshot("list_paint_header_huge_column_pressed");
  EXPECT_FALSE(SamePixels(heading(), hot));
  ReleaseButton();
  Settle();
}

// A list too short for its header shows as much of the header as fits, and nothing below itself.
TEST_P(ListBoxPaint, AHeaderTallerThanItsListStaysInsideTheList) {
  RuntimeObject* list = ShowList({}, 1, {{"HasHeading", true}});
  ASSERT_GT(ListGetHeaderHeight(list, 0), 16);
  Set(list, {{"Height", 14}});
  Settle();
  SaveScreenshot("list_paint_header_in_a_short_list");
  const uint32_t window = PixelAt(At(list, 50, 60));
  EXPECT_NE(PixelAt(At(list, 50, 7)), window);
  EXPECT_EQ(PixelAt(At(list, 50, 15)), window);
}

// Each call as (column, the columns there were then).
std::vector<std::pair<int64_t, int64_t>> sHeaderCalls;

bool KeepOneColumn(RuntimeObject* list, RuntimeObject*, int64_t column) {
  sHeaderCalls.emplace_back(column, listColumnCountGetter(list, 0));
  if (!std::exchange(sHasInterfered, true)) listColumnCountSetter(list, 0, 1);
  return false;
}

TEST_P(ListBoxPaint, AHeaderHandlerMayTakeColumnsAwayWhileTheHeaderIsPainted) {
  for (const char* event : {Pick("PaintHeaderBackground", "HeaderBackgroundPaint"),
                            Pick("PaintHeaderContent", "HeaderContentPaint")}) {
    SCOPED_TRACE(event);
    sHasInterfered = true;
    RuntimeObject* list =
        ShowList({{event, KeepOneColumn}}, 2,
                 {{"ColumnCount", 3}, {"ColumnWidths", "60, 60, 60"}, {"HasHeading", true}});
    sHeaderCalls.clear();
    sHasInterfered = false;
    listHasHeadingSetter(list, 0, true);
    RuntimeControlRefresh(list, true);
    Settle();
    SaveScreenshot("list_paint_header_columns");
    EXPECT_TRUE(sHasInterfered);
    EXPECT_EQ(listColumnCountGetter(list, 0), 1);
    // The handlers hear of the columns that there are, and of the rest of the header after them.
    for (const auto& [column, count] : sHeaderCalls) EXPECT_LE(column, count);
    RuntimeCloseWindow(mWindow.Get());
  }
}

bool InterfereWithHeader(RuntimeObject* list, RuntimeObject*, int64_t column) {
  if (column == 1 && !std::exchange(sHasInterfered, true)) sInterference(list);
  return false;
}

// The headings that the header drew before the handler ran are drawn again where they are now.
TEST_P(ListBoxPaint, AHeaderThatAHandlerResizesWhilePaintingShowsTheNewWidths) {
  sInterference = [](RuntimeObject* list) { listColumnWidthsSetter(list, 0, Str("30, 30, 30")); };
  sHasInterfered = true;
  RuntimeObject* list =
      ShowList({{Pick("PaintHeaderBackground", "HeaderBackgroundPaint"), InterfereWithHeader}}, 1,
               {{"ColumnCount", 3}, {"ColumnWidths", "30, 30, 30"}, {"HasHeading", true}});
  const int height = static_cast<int>(ListGetHeaderHeight(list, 0));
  const auto header = [&] {
    const Spot corner = At(list, 1, 1);
    return ScreenPixels({corner.x, corner.y, 200, height - 2});
  };
  const PixelGrid narrow = header();
  listColumnWidthsSetter(list, 0, Str("60, 60, 60"));
  Settle();
  ASSERT_FALSE(SamePixels(header(), narrow));

  sHasInterfered = false;
  listHasHeadingSetter(list, 0, true);
  RuntimeControlRefresh(list, true);
  Settle();
  SaveScreenshot("list_paint_header_resized");
  EXPECT_TRUE(sHasInterfered);
  EXPECT_TRUE(SamePixels(header(), narrow));
}

TEST_P(ListBoxPaint, ATextHandlerThatTurnsBoldOnMakesTheBuiltInTextBold) {
  const auto bold = [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t, int64_t,
                       int64_t) -> bool {
    graphicsBoldSetter(g, 0, row == 0);
    return false;
  };
  RuntimeObject* list = ShowList({{CellTextEvent(), bold}}, 2);
  const uint32_t background = Cell(list, 0, 0).At(90, 1);
  EXPECT_GT(Cell(list, 0, 1).InkBox(background).width, Cell(list, 1, 1).InkBox(background).width);
}

// Bold widens the text, underline reaches below it, and italic slants it.
TEST_P(ListBoxPaint, TheListsOwnTextStyleReachesEveryRow) {
  using Setter = void (*)(RuntimeObject*, uint32_t, bool);
  for (const Setter setter : {listBoldSetter, listItalicSetter, listUnderlineSetter}) {
    RuntimeObject* list = ShowList({}, 2);
    listSetCellBold(list, 1, 1, true);
    const uint32_t background = Cell(list, 0, 0).At(90, 1);
    const PixelGrid plain = Cell(list, 0, 1);
    const PixelBox plainInk = plain.InkBox(background);
    setter(list, 0, true);
    Settle();
    const PixelGrid styled = Cell(list, 0, 1);
    const PixelBox ink = styled.InkBox(background);
    EXPECT_NE(styled.colors, plain.colors);
    if (setter == listBoldSetter) {
      EXPECT_GT(ink.width, plainInk.width);
      // A cell's own bold adds to the list's: the same as the list's alone.
      EXPECT_EQ(Cell(list, 1, 1).InkBox(background).width, ink.width);
    }
    if (setter == listUnderlineSetter) {
      EXPECT_GT(ink.y + ink.height, plainInk.y + plainInk.height);
    }
    if (setter == listItalicSetter) {
      EXPECT_EQ(ink.height, plainInk.height);
    }
    SaveScreenshot("listbox_text_style");
    RuntimeCloseWindow(mWindow.Get());
  }
}

TEST_P(ListBoxPaint, ADisclosureHandlerMovesTheTriangleAndTheTextAndWhereItIsPressed) {
  const auto moved = [](RuntimeObject*, RuntimeObject*, int64_t, int64_t* x, int64_t*, int64_t*,
                        int64_t*) -> bool {
    *x += 10;
    return true;
  };
  RuntimeObject* list = ShowList({{Pick("PaintDisclosureWidget", "DisclosureWidgetPaint"), moved}},
                                 0, {{"Hierarchical", true}});
  RuntimeListAddParent(list, Str("Folder"));
  Settle();
  // The handler drew no triangle, and the text starts 10 points further in than the usual 20.
  const PixelGrid cell = Cell(list, 0, 0);
  const PixelBox text = cell.InkBox(cell.At(1, 1));
  EXPECT_GE(text.x + 3, 28);
  EXPECT_LE(text.x + 3, 32);

  // A press where the triangle would be does nothing; one where the handler put it opens the
  // folder.
  const int middle = kRowHeight / 2 + 1;
  Click(At(list, 8, middle));
  EXPECT_FALSE(listGetExpanded(list, 0));
  Click(At(list, 20, middle));
  EXPECT_TRUE(listGetExpanded(list, 0));
}

TEST_P(ListBoxPaint, GridLinesAndCellBordersFollowTheClass) {
  RuntimeObject* list = ShowList({}, 2);
  const auto blank = [&](int64_t row, int x) {
    return ScreenPixels({At(list, x, static_cast<int>(1 + row * kRowHeight + 8)).x,
                         At(list, x, static_cast<int>(1 + row * kRowHeight + 8)).y, 1, 1})
        .At(0, 0);
  };
  const uint32_t background = blank(0, 60);
  if (IsNewer()) {
    // Vertical lines between the columns but not after the last one, and a frame in the cell's
    // own colour.
    VozedadArozEzu_GridLineStylesSetter(list, 0, 2);
    VozedadArozEzu_CellBorderColorAtSetter(list, 1, 0, NewColorGroup(kRed));
    Settle();
    SaveScreenshot("list_paint_grid_newer");
    EXPECT_NE(blank(0, kColumnWidth), background);
    EXPECT_EQ(blank(0, 2 * kColumnWidth), background);
    // The frame's lower line lies on the cell's last line but one, as the grid lines do.
    const Spot corner = At(list, 1, 1);
    const PixelGrid rows = ScreenPixels({corner.x, corner.y, 2 * kColumnWidth, 3 * kRowHeight});
    EXPECT_EQ(rows.At(50, 2 * kRowHeight - 2), kRed);
    EXPECT_EQ(rows.At(0, kRowHeight + 8), kRed);
    EXPECT_EQ(rows.Part({kColumnWidth + 1, 0, kColumnWidth - 2, 3 * kRowHeight}).BoxOf(kRed),
              PixelBox{});
  } else {
    // Lines in black: a thin one under every row, a thick one where a cell asks for it.
    listHGridLinesSetter(list, 0, 3);
    listSetCellBorderRight(list, 0, 0, 4);
    Settle();
    SaveScreenshot("list_paint_grid_classic");
    const Spot corner = At(list, 1, 1);
    const PixelGrid rows = ScreenPixels({corner.x, corner.y, 2 * kColumnWidth, 3 * kRowHeight});
    for (int row = 0; row < 3; ++row) EXPECT_EQ(rows.At(60, (row + 1) * kRowHeight - 1), kBlack);
    EXPECT_EQ(rows.At(kColumnWidth - 1, 8), kBlack);
    EXPECT_EQ(rows.At(kColumnWidth, 8), kBlack);
    EXPECT_NE(rows.At(kColumnWidth - 1, kRowHeight + 8), kBlack);
  }
}

// A cell's border colour shows as soon as it is set, whole, also where its frame reaches into the
// cells above and to the left.
TEST_P(ListBoxPaint, ACellsBorderColourShowsOnceItIsSet) {
  if (!IsNewer()) return;
  RuntimeObject* list = ShowList({}, 3);
  VozedadArozEzu_CellBorderColorAtSetter(list, 1, 1, NewColorGroup(kRed));
  Settle();
  SaveScreenshot("list_paint_cell_border_colour");
  const Spot corner = At(list, 1, 1);
  const PixelGrid rows = ScreenPixels({corner.x, corner.y, 2 * kColumnWidth, 3 * kRowHeight});
  EXPECT_EQ(rows.BoxOf(kRed),
            (PixelBox{kColumnWidth - 1, kRowHeight - 1, kColumnWidth, kRowHeight}));
}

// A border's colour object converts itself in the application's code as the list paints. One that
// raises draws no frame, and one that lets go of itself as it converts is held until it returns.
TEST_P(ListBoxPaint, DrawsNoBorderWhoseColourObjectRaisesAndHoldsOneThatLetsGoOfItself) {
  if (!IsNewer()) return;
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  RuntimeObject* list = ShowList({}, 3);
  Define({.name = "WaywardBorder", .methods = {{"Operator_Convert", "%c%", [](RuntimeObject*) {
                                                  RaiseIOException("WaywardBorder");
                                                  return uint32_t{kRed};
                                                }}}});
  VozedadArozEzu_CellBorderColorAtSetter(list, 1, 1, New("WaywardBorder"));
  Settle();
  const Spot corner = At(list, 1, 1);
  const auto rows = [&] {
    return ScreenPixels({corner.x, corner.y, 2 * kColumnWidth, 3 * kRowHeight});
  };
  EXPECT_EQ(rows().BoxOf(kRed), PixelBox{});
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(raised.front())), "WaywardBorder");

  int lettingGo = 0;
  Define({.name = "FleetingBorder",
          .methods = {{"Operator_Convert", "%c%", [list, &lettingGo](RuntimeObject* self) {
                         VozedadArozEzu_CellBorderColorAtSetter(list, 1, 1, nullptr);
                         // The object is still there to answer.
                         lettingGo += self->classPtr == nullptr ? 0 : 1;
                         return uint32_t{kRed};
                       }}}});
  VozedadArozEzu_CellBorderColorAtSetter(list, 1, 1, New("FleetingBorder"));
  Settle();
  EXPECT_GT(lettingGo, 0);
  SaveScreenshot("list_paint_border_colour_that_raises");
}

// Once a paint handler has raised, a border's colour object, which converts itself in the
// application's code, is not asked with that exception pending: its frame is left out of the
// paint, as the handlers are.
TEST_P(ListBoxPaint, ConvertsNoBorderColourWhileAPaintHandlersExceptionIsPending) {
  if (!IsNewer()) return;
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  static bool sRaising = false;
  const auto background = [](RuntimeObject*, RuntimeObject*, int64_t row, int64_t column) {
    if (sRaising && row == 0 && column == 0) RaiseIOException("Background");
    return false;
  };
  RuntimeObject* list = ShowList({{CellBackgroundEvent(), background}}, 3);
  int whilePending = 0;
  Define({.name = "WatchfulBorder",
          .methods = {{"Operator_Convert", "%c%", [&whilePending](RuntimeObject*) {
                         if (RuntimeGetCurrentException()) ++whilePending;
                         return uint32_t{kRed};
                       }}}});
  VozedadArozEzu_CellBorderColorAtSetter(list, 1, 1, New("WatchfulBorder"));
  sRaising = true;
  listInvalidateCell(list, -1, -1);
  Settle();
  sRaising = false;
  EXPECT_EQ(whilePending, 0);
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(raised.front())), "Background");

  // With nothing pending the frame shows again.
  listInvalidateCell(list, -1, -1);
  Settle();
  const Spot corner = At(list, 1, 1);
  EXPECT_NE(ScreenPixels({corner.x, corner.y, 2 * kColumnWidth, 3 * kRowHeight}).BoxOf(kRed),
            PixelBox{});
  SaveScreenshot("list_paint_border_colour_while_pending");
}

TEST_P(ListBoxPaint, TheSortedHeadingShowsItsDirection) {
  RuntimeObject* list = ShowList({}, 2, {{"HasHeading", true}, {"InitialValue", "First\tSecond"}});
  const int height = static_cast<int>(ListGetHeaderHeight(list, 0));
  // The right end of each heading, inside its frame.
  const auto end = [&](int64_t column) {
    const Spot corner = At(list, static_cast<int>((column + 1) * kColumnWidth) - 22, 4);
    return DarkPixels(ScreenPixels({corner.x, corner.y, 20, height - 8}));
  };
  EXPECT_EQ(end(1).InkBox(), PixelBox{});
  listHeadingIndexSetter(list, 0, 1);
  Settle();
  SaveScreenshot("list_paint_sort_arrow");
  const PixelGrid ascending = end(1);
  EXPECT_NE(ascending.InkBox(), PixelBox{});
  EXPECT_EQ(end(0).InkBox(), PixelBox{});

  // Pressed again, the heading turns its triangle round.
  Click(At(list, kColumnWidth + 30, height / 2));
  const PixelGrid descending = end(1);
  EXPECT_EQ(descending.InkBox(), ascending.InkBox());
  EXPECT_FALSE(SamePixels(descending, ascending));
}

TEST_P(ListBoxPaint, TheTextHandlerLearnsWhereTheTextWouldStartAndItsBaseline) {
  static std::vector<std::array<int64_t, 4>> sCalls;
  sCalls.clear();
  const auto note = [](RuntimeObject*, RuntimeObject*, int64_t row, int64_t column, int64_t x,
                       int64_t y) -> bool {
    sCalls.push_back({row, column, x, y});
    return false;
  };
  RuntimeObject* list = ShowList({{CellTextEvent(), note}}, 1);
  listColumnAlignmentSetter(list, 1, 3);
  sCalls.clear();
  listInvalidateCell(list, -1, -1);
  Settle();
  ASSERT_FALSE(sCalls.empty());
  for (const auto& [row, column, x, y] : sCalls) {
    SCOPED_TRACE(column);
    EXPECT_EQ(row, 0);
    EXPECT_GT(y, kRowHeight / 2);
    EXPECT_LT(y, kRowHeight);
    if (column == 0) {
      EXPECT_EQ(x, 0);
    } else {
      EXPECT_GT(x, kColumnWidth / 3);
      EXPECT_LT(x, kColumnWidth - 20);
    }
  }
}

// Only a text's first line shows, and only that line is aligned: what follows it changes nothing.
TEST_P(ListBoxPaint, AlignsTheFirstLineOfATextAsItIsShown) {
  RuntimeObject* list = ShowList({}, 2);
  const char* const lastLines[] = {"\rA second line that is far wider than the cell",
                                   "\n1234567890.1234567890"};
  for (const int64_t alignment : {2, 3, 4}) {
    for (const char* last : lastLines) {
      SCOPED_TRACE(testing::Message() << alignment << " " << last);
      listColumnAlignmentSetter(list, 1, alignment);
      listSetCell(list, 0, 1, Str("125"));
      listSetCell(list, 1, 1, Str(std::string("125") + last));
      Settle();
      SaveScreenshot("list_paint_first_line_aligned");
      const uint32_t background = Cell(list, 0, 1).At(1, 1);
      const PixelBox alone = Cell(list, 0, 1).InkBox(background);
      EXPECT_GT(alone.x, 10);
      EXPECT_EQ(Cell(list, 1, 1).InkBox(background), alone);
    }
  }
}

// The brightest pixel, which in text on a darker background is the text's own colour.
uint32_t Brightest(const PixelGrid& pixels) {
  const auto brightness = [](uint32_t color) {
    return (color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF);
  };
  return *std::ranges::max_element(pixels.colors, {}, brightness);
}

class ListBoxDarkPaint : public ListBoxPaint {
 protected:
  void SetUp() override {
    setenv("GTK_THEME", "Adwaita:dark", true);
    ListBoxPaint::SetUp();
  }
  void TearDown() override {
    ListBoxPaint::TearDown();
    unsetenv("GTK_THEME");
  }
};
TEST_IN_BOTH_FLAVOURS(ListBoxDarkPaint);

TEST_P(ListBoxDarkPaint, SelectedAndOtherTextLookTheSameInADarkTheme) {
  RuntimeObject* list = ShowList({}, 2);
  listSelectionSetter(list, 0, 1);
  Settle();
  SaveScreenshot("list_paint_dark");
  ASSERT_TRUE(IsDarkMode());
  EXPECT_EQ(Brightest(Cell(list, 0, 0)), Brightest(Cell(list, 1, 0)));
  EXPECT_NE(Cell(list, 0, 0).At(80, 8), Cell(list, 1, 0).At(80, 8));
}

}  // namespace
}  // namespace test
