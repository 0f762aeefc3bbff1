// Input: drawing calls, each a byte that picks the operation and a byte for each of its numbers.
// Whatever they did, a plain fill must work afterwards.

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "standin/class_builder.h"
#include "standin/pictures.h"
#include "standin/shapes.h"
#include "vell/exception.h"

namespace {

using namespace standin;

// Ordinary coordinates run from -8 to 55, so shapes can cross every edge of a picture this size.
constexpr int kSide = 48;
constexpr size_t kMaxCalls = 24;
constexpr uint32_t kProbeColor = 0x123456;
// NumberFor picks from these by remainder. Besides the values that are not finite, 3e9 is beyond a
// 32-bit signed integer and 4e4 beyond a 16-bit one.
constexpr double kHostileNumbers[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 1e-300, 1e30, 1e-30,
                                      3e9, -3e9,     8e6,       -8e6,  4e4,    -4e4,   1e-3, 0.5};

using Numbers = std::array<double, 8>;

// What the calls work on.
struct Scene {
  // The initializers run in the order of declaration, and the next two members depend on this one.
  Object picture = NewAlphaPicture(kSide, kSide);
  Object root = PictureGraphics(picture);
  // Clipping replaces g with the clipped graphics, while root stays that of the whole picture, for
  // the final check.
  Object g = root;
  Object path = New("GraphicsPath");
  Object stamp = NewPicture(5, 4);
  Object group = NewGroup({});
};

// Maps a number to 0, 1 or 2 without converting it, since casting NaN or 1e300 to an integer is
// undefined. -8 gives 0, 3 gives 1 and 40 gives 2; a positive NaN fails the comparison and gives
// 2.
int64_t Code(double number) { return std::signbit(number) ? 0 : number < 16 ? 1 : 2; }

// Adds a shape with a visible border to the scene's group.
Object AddShape(Scene& scene, Object shape, double borderWidth) {
  Object2DBorderSetter(shape, 100);
  Object2DBorderWidthSetter(shape, borderWidth);
  Group2DAppend(scene.group, shape);
  return shape;
}

// Takes the first five numbers, four for the box and one for the border; callers use those from
// n[5] on.
Object AddBox(Scene& scene, const char* className, const Numbers& n) {
  return AddShape(scene, NewBoxShape(className, n[0], n[1], n[2], n[3]), n[4]);
}

void AddRoundRect(Scene& scene, const Numbers& n) {
  const Object shape = AddBox(scene, "RoundRectShape", n);
  RoundRectShapeCornerWidthSetter(shape, n[5]);
  RoundRectShapeCornerHeightSetter(shape, n[6]);
}

void AddArc(Scene& scene, const Numbers& n) {
  const Object shape = AddBox(scene, "ArcShape", n);
  ArcStartAngleSetter(shape, n[5]);
  ArcShapeArcAngleSetter(shape, n[6]);
}

void AddPixmap(Scene& scene, const Numbers& n) {
  const Object shape = AddBox(scene, "PixmapShape", n);
  PixmapShapeImageSetter(shape, scene.stamp);
  PixmapShapeSourceLeftSetter(shape, n[5]);
  // llround takes NaN and huge values too, giving an unspecified integer where a cast would be
  // undefined.
  PixmapShapeSourceWidthSetter(shape, std::llround(n[6]));
  PixmapShapeSourceHeightSetter(shape, std::llround(n[7]));
}

// Both as a figure and on its own.
void AddCurve(Scene& scene, const Numbers& n) {
  const Object figure = AddShape(scene, New("FigureShape"), n[6]);
  FigureShapeAddQuad(figure, n[0], n[1], n[2], n[3], n[4], n[5]);
  // The curve is fetched back from the figure, so this has to follow FigureShapeAddQuad.
  AddShape(scene, Own(Group2DGetItem(figure, 0)), n[6]);
}

struct Operation {
  // How many input bytes follow the one that picks the operation. Numbers past this count reach
  // run as 0.
  size_t numberCount;
  void (*run)(Scene& s, const Numbers& n);
};

// The variable arguments let a call keep its commas. The lambda captures nothing, as it must to
// convert to the function pointer in Operation, so a call can reach only s and n.
#define CALL(count, ...)                                                                     \
  {                                                                                          \
    count, []([[maybe_unused]] Scene& s, [[maybe_unused]] const Numbers& n) { __VA_ARGS__; } \
  }

// Each count is one more than the highest index of n that its call reads, directly or in a helper
// such as AddCurve. The position in the table decides which bytes pick an entry, so adding or
// moving entries changes what existing inputs do.
const Operation kOperations[] = {
    CALL(4, RuntimeGraphicsDrawLine(s.g, n[0], n[1], n[2], n[3])),
    CALL(4, RuntimeGraphicsDrawRect(s.g, n[0], n[1], n[2], n[3])),
    CALL(4, RuntimeGraphicsFillRect(s.g, n[0], n[1], n[2], n[3])),
    CALL(4, RuntimeGraphicsClearRect(s.g, n[0], n[1], n[2], n[3])),
    CALL(4, RuntimeGraphicsDrawOval(s.g, n[0], n[1], n[2], n[3])),
    CALL(4, RuntimeGraphicsFillOval(s.g, n[0], n[1], n[2], n[3])),
    CALL(6, RuntimeGraphicsDrawRoundRect(s.g, n[0], n[1], n[2], n[3], n[4], n[5])),
    CALL(6, RuntimeGraphicsFillRoundRect(s.g, n[0], n[1], n[2], n[3], n[4], n[5])),
    CALL(4, RuntimeGraphicsDrawFocusRing(s.g, n[0], n[1], n[2], n[3])),
    CALL(6, graphicsDrawPolygon(s.g, Array<double>{0, n[0], n[1], n[2], n[3], n[4], n[5]})),
    CALL(6, graphicsFillPolygon(s.g, Array<double>{0, n[0], n[1], n[2], n[3], n[4], n[5]})),
    CALL(2, graphicsPixelSetter(s.g, n[0], n[1], graphicsPixelGetter(s.g, n[1], n[0]))),
    CALL(8,
         RuntimeGraphicsDrawPicture(s.g, s.stamp, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7])),
    CALL(4, RuntimeGraphicsDrawStringCondensed(s.g, Str("a b"), n[0], n[1], n[2], n[3] > 0)),
    CALL(1, RuntimeGraphicsStringHeight(s.g, Str("a b"), n[0])),
    CALL(1, graphicsTextSizeSetter(s.g, 0, static_cast<float>(n[0]))),
    CALL(1, Graphics_OutlineSetter(s.g, 0, n[0] > 0)),
    CALL(1, GraphicsAntiAliasSetter(s.g, n[0] > 0)),
    CALL(1, GraphicsAntiAliasModeSetter(s.g, Code(n[0]))),
    CALL(1, GraphicsTransparencySetter(s.g, n[0])),
    CALL(1, graphicsPenWidthSetter(s.g, 0, n[0])),
    CALL(1, graphicsPenHeightSetter(s.g, 0, n[0])),
    CALL(1, GraphicsLineCapSetter(s.g, Code(n[0]))),
    CALL(1, GraphicsLineJoinSetter(s.g, Code(n[0]))),
    CALL(1, Graphics_MiterLimitSetter(s.g, n[0])),
    CALL(2, GraphicsLineDashSetter(s.g, Array<double>{n[0], n[1]})),
    CALL(1, GraphicsLineDashOffsetSetter(s.g, n[0])),
    CALL(5, GraphicsLinearGradientBrushSetter(s.g, n[0], n[1], n[2], n[3], Array<double>{0, n[4]},
                                              ColorArray({0, kProbeColor}))),
    CALL(6, GraphicsRadialGradientBrushSetter(s.g, n[0], n[1], n[2], n[3], n[4], n[5],
                                              Array<double>{0, 1}, ColorArray({0, kProbeColor}))),
    CALL(1, GraphicsPictureBrushSetter(s.g, s.stamp, Code(n[0]) + 1)),
    CALL(3, GraphicsShadow(s.g, 0, n[0], n[1], n[2])),
    CALL(4, s.g = Own(RuntimeGraphicsClip(s.g, n[0], n[1], n[2], n[3]))),
    CALL(4, Graphics_ClipToRectangle(s.g, n[0], n[1], n[2], n[3])),
    CALL(0, Graphics_ClipToPath(s.root, s.path)),
    CALL(3, Graphics_Rotate(s.root, n[0], n[1], n[2])),
    CALL(2, Graphics_Scale(s.g, n[0], n[1])),
    CALL(2, Graphics_Translate(s.g, n[0], n[1])),
    CALL(1, GraphicsSetScaleX(s.g, n[0])),
    CALL(1, GraphicsSetScaleY(s.g, n[0])),
    CALL(2, BezierPathMoveToPoint(s.path, n[0], n[1])),
    CALL(2, BezierPathAddLineToPoint(s.path, n[0], n[1])),
    CALL(4, BezierPathAddQuadraticCurveToPoint(s.path, n[0], n[1], n[2], n[3])),
    CALL(6, BezierPathAddCurveToPoint(s.path, n[0], n[1], n[2], n[3], n[4], n[5])),
    CALL(6, BezierPathAddArc(s.path, n[0], n[1], n[2], n[3], n[4], n[5] > 0)),
    CALL(4, BezierPathAddRect(s.path, n[0], n[1], n[2], n[3])),
    CALL(6, BezierPathAddRoundRect(s.path, n[0], n[1], n[2], n[3], n[4], n[5])),
    CALL(2, GraphicsDrawBezier(s.g, s.path, n[0] > 0, n[1] > 0)),
    CALL(2, GraphicsPath_ContainsXY(s.path, s.g, n[0], n[1])),
    CALL(5, AddBox(s, "OvalShape", n)),
    CALL(7, AddRoundRect(s, n)),
    CALL(7, AddArc(s, n)),
    CALL(8, AddPixmap(s, n)),
    CALL(7, AddCurve(s, n)),
    CALL(2, StringShapeTextSetter(AddShape(s, NewShape("TextShape", n[0], n[1]), 1), Str("a b"))),
    CALL(1, Object2DRotationSetter(s.group, n[0])),
    CALL(1, Object2DScaleSetter(s.group, n[0])),
    CALL(2, RuntimeGraphicsDrawObjectXY(s.g, s.group, n[0], n[1])),
};

// Half of all bytes are ordinary coordinates.
double NumberFor(uint8_t byte) {
  // Bytes 0 to 127 give whole numbers from -8 to 55, two bytes for each: 20 and 21 both give 2.
  // The others index the table: 128 gives NaN, 255 gives 0.5.
  return byte < 128 ? byte / 2 - 8 : kHostileNumbers[byte % std::size(kHostileNumbers)];
}

void RunCalls(Scene& scene, std::span<const uint8_t> input) {
  // The limit bounds the time spent on one input, however long it is.
  for (size_t calls = 0; calls < kMaxCalls && !input.empty(); ++calls) {
    const Operation& operation = kOperations[input[0] % std::size(kOperations)];
    // The size still includes the operation's own byte, so an operation of 4 numbers needs 5
    // bytes; with 4 left the run ends.
    if (input.size() <= operation.numberCount) return;
    Numbers numbers{};
    for (size_t i = 0; i < operation.numberCount; ++i) numbers[i] = NumberFor(input[1 + i]);
    operation.run(scene, numbers);
    // Even an operation without numbers moves on by one byte, so the loop ends.
    input = input.subspan(1 + operation.numberCount);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  Scene scene;
  // Clips and transforms applied to root during the calls would otherwise keep the final fill from
  // reaching the probed pixel.
  Graphics_SaveState(scene.root);
  RunCalls(scene, {data, size});
  Graphics_RestoreState(scene.root);

  // The color is set after the restore, which could otherwise undo it.
  graphicsForeColorSetter(scene.root, kProbeColor);
  RuntimeGraphicsFillRect(scene.root, 0, 0, kSide, kSide);
  // No exception is taken during the calls, so one still pending from them fails the input just as
  // a wrong pixel does.
  if (RuntimeGetCurrentException() || graphicsPixelGetter(scene.root, 1, 1) != kProbeColor) {
    std::abort();
  }
  return 0;
}
