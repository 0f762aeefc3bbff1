/*
 * Lets callers that pass whole numbers use drawing functions that take doubles. Small adapters
 * widen the arguments, call the ordinary function and, for measurements, turn the result back into
 * an integer. GetLegacyGraphicsMethods lists the adapters with a name and a signature, and a
 * caller picks one by those. The polygon functions differ in that they convert a whole array, and
 * they are also reachable outside this namespace.
 */
#include "graphics/drawing/legacy_graphics.h"

#include <array>
#include <vector>

#include "base/saturate.h"
#include "values/array/array.h"
#include "vell/graphics.h"
#include "vell/shapes.h"

namespace vell {
namespace {

// Exact up to 2 to the power 53 in size; beyond that the nearest double is used, so
// 9007199254740993 becomes 9007199254740992.
double D(int64_t value) { return static_cast<double>(value); }
// Goes through Saturate because a plain cast of a double that int64_t cannot hold is undefined.
int64_t Truncated(double value) { return Saturate<int64_t>(value); }

using Rectangle = void(RuntimeObject*, double, double, double, double);
using Point = void(RuntimeObject*, double, double);

// The target is a template argument, not a parameter, so each use is a separate plain function
// whose address can stand in the method table. Rectangle here names a function type, not a shape.
template <Rectangle* kDraw>
void FourIntegers(RuntimeObject* self, int64_t a, int64_t b, int64_t c, int64_t d) {
  kDraw(self, D(a), D(b), D(c), D(d));
}

template <void (*kDraw)(RuntimeObject*, double, double, double, double, double, double)>
void SixIntegers(RuntimeObject* self, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e,
                 int64_t f) {
  kDraw(self, D(a), D(b), D(c), D(d), D(e), D(f));
}

template <Point* kDraw>
void TwoIntegers(RuntimeObject* self, int64_t x, int64_t y) {
  kDraw(self, D(x), D(y));
}

// Fits functions in the form of a property getter; the 0 fills their extra number.
template <double (*kMeasure)(RuntimeObject*, uint32_t)>
int64_t Measure(RuntimeObject* self) {
  return Truncated(kMeasure(self, 0));
}

template <void (*kSet)(RuntimeObject*, uint32_t, double)>
void SetMeasure(RuntimeObject* self, int64_t value) {
  kSet(self, 0, D(value));
}

void DrawPicture(RuntimeObject* self, RuntimeObject* picture, int64_t x, int64_t y, int64_t width,
                 int64_t height, int64_t sourceX, int64_t sourceY, int64_t sourceWidth,
                 int64_t sourceHeight) {
  RuntimeGraphicsDrawPicture(self, picture, D(x), D(y), D(width), D(height), D(sourceX), D(sourceY),
                             D(sourceWidth), D(sourceHeight));
}

// Calls the variant with a condense flag, so the flag and the rule that a width of 0 means no
// limit hold here as well.
void DrawString(RuntimeObject* self, stringStorage* text, int64_t x, int64_t y, int64_t width,
                bool condense) {
  RuntimeGraphicsDrawStringCondensed(self, text, D(x), D(y), D(width), condense);
}

void DrawObject(RuntimeObject* self, RuntimeObject* shape, int64_t x, int64_t y) {
  RuntimeGraphicsDrawObjectXY(self, shape, D(x), D(y));
}

// The width is widened on the way in and the height made whole on the way out, so a fraction of
// the height is not reported.
int64_t StringHeight(RuntimeObject* self, stringStorage* text, int64_t width) {
  return Truncated(RuntimeGraphicsStringHeight(self, text, D(width)));
}

RuntimeObject* Clip(RuntimeObject* self, int64_t x, int64_t y, int64_t width, int64_t height) {
  return RuntimeGraphicsClip(self, D(x), D(y), D(width), D(height));
}

uint32_t Pixel(RuntimeObject* self, int64_t x, int64_t y) {
  return graphicsPixelGetter(self, D(x), D(y));
}

void SetPixel(RuntimeObject* self, int64_t x, int64_t y, uint32_t color) {
  graphicsPixelSetter(self, D(x), D(y), color);
}

// The cast drops the function's type, so the compiler cannot check it against the signature text.
// Whoever changes an adapter's parameters must change its text too, or callers will pass the wrong
// arguments.
RuntimeMethod Entry(const char* name, const char* signature, auto* function) {
  return {.name = name, .signature = signature, .code = reinterpret_cast<RuntimeCode>(function)};
}

// Paints from a converted copy, so the caller's array is not changed.
void LegacyDrawOrFillPolygon(RuntimeObject* self, RuntimeArray* points,
                             void (*paint)(RuntimeObject*, RuntimeArray*)) {
  // A missing array is the polygon's to report, after the Graphics has been checked.
  if (!points) return paint(self, nullptr);
  const std::vector<int64_t> integers = ArrayToVector<int64_t>(points);
  std::vector<double> doubles(integers.size());
  // Element 0 is not carried over and stays 0; coordinates count from element 1. The integers 7,
  // 10, 20 become 0, 10, 20.
  for (size_t i = 1; i < integers.size(); ++i) doubles[i] = D(integers[i]);
  const ArrayHandle converted = MakeArray(doubles);
  // The handle holds the converted array until paint has returned; paint gets only a borrowed
  // pointer.
  paint(self, converted.Get());
}

}  // namespace

std::span<const RuntimeMethod> GetLegacyGraphicsMethods() {
  // Built at the first call and kept until the program ends, so the span returned stays valid.
  // Pixel, PenHeight and PenWidth appear twice, once to read and once to set, and only their
  // signatures tell the two apart: a search by name alone would find the wrong one.
  static const std::array kMethods = {
      Entry("ClearRect", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsClearRect>),
      Entry("DrawLine", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsDrawLine>),
      Entry("DrawFocusRing", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsDrawFocusRing>),
      Entry("DrawOval", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsDrawOval>),
      Entry("DrawRect", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsDrawRect>),
      Entry("DrawRoundRect", "%%i8i8i8i8i8i8", SixIntegers<RuntimeGraphicsDrawRoundRect>),
      Entry("FillOval", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsFillOval>),
      Entry("FillRect", "%%i8i8i8i8", FourIntegers<RuntimeGraphicsFillRect>),
      Entry("FillRoundRect", "%%i8i8i8i8i8i8", SixIntegers<RuntimeGraphicsFillRoundRect>),
      Entry("DrawPicture", "%%o<Picture>i8i8i8i8i8i8i8i8", DrawPicture),
      Entry("DrawString", "%%si8i8i8b", DrawString),
      Entry("DrawObject", "%%o<Object2D>i8i8", DrawObject),
      Entry("StringHeight", "%i8%si8", StringHeight),
      Entry("Clip", "%o<Graphics>%i8i8i8i8", Clip),
      Entry("DrawPolygon", "%%A1i8", LegacyGraphicsDrawPolygon),
      Entry("FillPolygon", "%%A1i8", LegacyGraphicsFillPolygon),
      Entry("DrawStopIcon", "%%i8i8", TwoIntegers<graphicsDrawStopIcon>),
      Entry("DrawNoteIcon", "%%i8i8", TwoIntegers<graphicsDrawNoteIcon>),
      Entry("DrawCautionIcon", "%%i8i8", TwoIntegers<graphicsDrawCautionIcon>),
      Entry("Pixel", "%c%i8i8", Pixel),
      Entry("Pixel", "%%i8i8c", SetPixel),
      Entry("TextAscent", "%i8", Measure<RuntimeGraphicsTextAscent>),
      Entry("TextHeight", "%i8", Measure<RuntimeGraphicsTextHeight>),
      Entry("PenHeight", "%i8", Measure<graphicsPenHeightGetter>),
      Entry("PenWidth", "%i8", Measure<graphicsPenWidthGetter>),
      Entry("PenHeight", "%%i8", SetMeasure<graphicsPenHeightSetter>),
      Entry("PenWidth", "%%i8", SetMeasure<graphicsPenWidthSetter>),
  };
  return kMethods;
}

}  // namespace vell

using namespace vell;

// The shared helper does the conversion; this only chooses which painter gets the result.
void LegacyGraphicsDrawPolygon(RuntimeObject* self, RuntimeArray* points) {
  LegacyDrawOrFillPolygon(self, points, graphicsDrawPolygon);
}

void LegacyGraphicsFillPolygon(RuntimeObject* self, RuntimeArray* points) {
  LegacyDrawOrFillPolygon(self, points, graphicsFillPolygon);
}
