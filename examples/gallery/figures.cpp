// The controls that are there to be looked at: shapes and a canvas.

#include "examples/gallery/exhibits.h"
#include "standin/pictures.h"
#include "vell/control.h"

namespace gallery {
namespace {

constexpr uint32_t kHaze = 0xB0D0F8;
constexpr uint32_t kSky = 0x62A0EA;
constexpr uint32_t kNight = 0x1A5FB4;
constexpr uint32_t kDusk = 0xFFBE6F;
constexpr uint32_t kSun = 0xF6D32D;
constexpr uint32_t kEmber = 0xE66100;
constexpr uint32_t kGrass = 0x57E389;
constexpr uint32_t kForest = 0x26A269;
constexpr uint32_t kWhite = 0xFFFFFF;

constexpr int64_t kSunSize = 44;

// Paints from back to front, the sky, then two hills, then the text, and takes the size from the
// graphics each time.
void PaintLandscape(RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
  const double width = graphicsWidthGetter(g, 0);
  const double height = graphicsHeightGetter(g, 0);
  // The line from the top to the bottom makes the gradient vertical, night above and dusk at the
  // horizon.
  GraphicsLinearGradientBrushSetter(g, 0, 0, 0, height, Array<double>{0, 1},
                                    ColorArray({kNight, kDusk}));
  RuntimeGraphicsFillRect(g, 0, 0, width, height);
  // The hills are to be filled with the fore colour, so the brush has to go first.
  GraphicsRemoveBrush(g);

  graphicsForeColorSetter(g, kForest);
  // The ovals reach past the edges, so only their tops show as hills. On a canvas 202 high this
  // one starts at 142 and would end at 302.
  RuntimeGraphicsFillOval(g, -width / 3, height - 60, width, 160);
  RuntimeGraphicsFillOval(g, width / 3, height - 44, width, 160);

  graphicsForeColorSetter(g, kWhite);
  graphicsTextSizeSetter(g, 0, 0);
  RuntimeGraphicsDrawString(g, Str("Drag the sun about"), 12, height - 12, 0);
}

// The position counts from the canvas's corner, but the sun's bounds count from the window's, so
// the canvas's own corner is added. Half the sun's size is taken off to centre it under the
// pointer. With the canvas at 286, 348, a press at 100, 50 puts the sun at 364, 376.
void MoveSun(RuntimeObject* canvas, int64_t x, int64_t y) {
  const Bounds sky = BoundsOf(canvas);
  RuntimeControlMove(Sibling(canvas, "Sun"), sky.left + x - kSunSize / 2,
                     sky.top + y - kSunSize / 2, kSunSize, kSunSize);
}

// Brings the sun to the pointer at once. Returning true claims the press, so that the drags after
// it go to MoveSun.
bool GrabSun(RuntimeObject* canvas, int64_t x, int64_t y) {
  MoveSun(canvas, x, y);
  return true;
}

}  // namespace

ControlDesign Shapes(Cell cell) {
  // The line has no bounds, only two end points. This box supplies them in window coordinates, and
  // the line rises from its bottom left to its top right.
  const Bounds slope = cell.At(134, 150, 86, 76);
  std::vector<ControlDesign> controls = {
      {.type = "DesktopOval",
       .name = "Oval",
       .bounds = cell.At(Cell::kPadding, 38, 98, 88),
       .properties = {{"FillColor", kDusk}, {"BorderColor", kEmber}, {"BorderWidth", 3}}},
      {.type = "DesktopRectangle",
       .name = "Rounded",
       .bounds = cell.At(128, 38, 98, 88),
       .properties = {{"FillColor", kGrass},
                      {"BorderColor", kForest},
                      {"BorderWidth", 3},
                      {"CornerSize", 32}}},
      {.type = "Rectangle",
       .name = "Bevelled",
       .bounds = cell.At(Cell::kPadding, 144, 98, 88),
       .properties = {{"FillColor", kSky},
                      {"TopLeftColor", kHaze},
                      {"BottomRightColor", kNight},
                      {"BorderWidth", 5}}},
      {.type = "Line",
       .name = "Line",
       .properties = {{"LineColor", kEmber},
                      {"BorderWidth", 6},
                      {"X1", slope.left},
                      {"Y1", slope.top + slope.height},
                      {"X2", slope.left + slope.width},
                      {"Y2", slope.top}}},
  };
  return Group(cell, "Shapes", std::move(controls));
}

ControlDesign Drawing(Cell cell) {
  // MoveSun finds this oval by its name, so the two have to agree. It is a control inside the
  // canvas, so moving it needs no drawing code in the Paint handler.
  const ControlDesign sun = {.type = "DesktopOval",
                             .name = "Sun",
                             .bounds = cell.At(150, 70, kSunSize, kSunSize),
                             .properties = {{"FillColor", kSun}}};
  const ControlDesign canvas = {
      .type = "DesktopCanvas",
      .name = "Landscape",
      .bounds = cell.Row(34, 202),
      .handlers = {{"Paint", PaintLandscape}, {"MouseDown", GrabSun}, {"MouseDrag", MoveSun}},
      .controls = {sun}};
  return Group(cell, "Canvas", {canvas});
}

}  // namespace gallery
