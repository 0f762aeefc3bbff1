/*
 * Implements the exported colour functions over plain 32-bit Color words. Constructors and
 * component readers go through RGBAColor, ColorFromHSV or ColorFromUnitRGB and keep no state. The
 * theme colours, the dark-mode test, text parsing and the colour dialog are instead forwarded by
 * CallColorModule to methods written in the language, which are looked up by their declaration
 * text. Forms without an alpha argument pass 0, which is opaque.
 */
#include "base/saturate.h"
#include "core/object/class_decl.h"
#include "core/reflection/member_lookup.h"
#include "values/color/color.h"
#include "vell/color.h"

namespace vell {
namespace {

// Part of the Color module is written in the language, as the methods of this class.
ClassDecl<> ColorModuleClass("Color._ColorClass");

// A fresh instance is made for each call, and its handle holds the object until the method
// returns. When the lookup finds no method the result is Result{}: false, or for a Color 0, which
// is opaque black.
template <typename Result, typename... Args>
Result CallColorModule(std::string_view declaration, Args... arguments) {
  const ObjectHandle instance = ColorModuleClass.NewInstance();
  auto* method = LoadObjectMethod<Result(RuntimeObject*, Args...)>(instance.Get(), declaration);
  return method ? method(instance.Get(), arguments...) : Result{};
}

HSV HSVOf(Color color) {
  const UnitColor unit = RGBAColor(color).ToDoubles();
  return RGBToHSV(unit.red, unit.green, unit.blue);
}

// A channel of 51 gives 204 / 255 = 0.8.
double Complement(uint8_t channel) { return (255 - channel) / 255.0; }

}  // namespace
}  // namespace vell

using namespace vell;

uint32_t RuntimeRGB(int64_t red, int64_t green, int64_t blue) {
  return RuntimeRGBA(red, green, blue, 0);
}

uint32_t RuntimeRGBA(int64_t red, int64_t green, int64_t blue, int64_t alpha) {
  // The RGBAColor constructor takes bytes, and a plain conversion would keep just the low eight
  // bits, turning 256 into 0, so each component goes through Saturate first.
  return RGBAColor(Saturate<uint8_t>(red), Saturate<uint8_t>(green), Saturate<uint8_t>(blue),
                   Saturate<uint8_t>(alpha))
      .ToColor();
}

uint32_t RuntimeHSV(double hue, double saturation, double value) {
  return RuntimeHSVA(hue, saturation, value, 0);
}

uint32_t RuntimeHSVA(double hue, double saturation, double value, int64_t alpha) {
  return ColorFromHSV(alpha, {hue, saturation, value});
}

uint32_t RuntimeCMY(double cyan, double magenta, double yellow) {
  return RuntimeCMYA(cyan, magenta, yellow, 0);
}

uint32_t RuntimeCMYA(double cyan, double magenta, double yellow, int64_t alpha) {
  // Amounts outside 0..1 need no check here, since ColorFromUnitRGB clamps: a cyan of 1.2 gives a
  // red of -0.2, which ends as 0.
  return ColorFromUnitRGB(alpha, 1 - cyan, 1 - magenta, 1 - yellow);
}

int64_t readColorRed(uint32_t color) { return RGBAColor(color).red; }
int64_t readColorGreen(uint32_t color) { return RGBAColor(color).green; }
int64_t readColorBlue(uint32_t color) { return RGBAColor(color).blue; }

double readColorHue(uint32_t color) { return HSVOf(color).hue; }
double readColorSaturation(uint32_t color) { return HSVOf(color).saturation; }
double readColorValue(uint32_t color) { return HSVOf(color).value; }

double readColorCyan(uint32_t color) { return Complement(RGBAColor(color).red); }
double readColorMagenta(uint32_t color) { return Complement(RGBAColor(color).green); }
double readColorYellow(uint32_t color) { return Complement(RGBAColor(color).blue); }

uint32_t Color_AccentThemeColor() { return CallColorModule<Color>("AccentThemeColor() As Color"); }
uint32_t Color_FillColor() { return CallColorModule<Color>("FillColor() As Color"); }
uint32_t Color_FrameColor() { return CallColorModule<Color>("FrameColor() As Color"); }
bool Color_IsDarkMode() { return CallColorModule<bool>("IsDarkMode() As Boolean"); }

uint32_t Color_FromString(stringStorage* hexColor) {
  return CallColorModule<Color>("FromString(hexColor As String) As Color", hexColor);
}

bool Color_SelectedFromDialog(uint32_t* selectedColor, stringStorage* prompt, bool showAlpha) {
  // The pointer matches the ByRef parameter, and what it points to stays untouched when the method
  // is not found.
  return CallColorModule<bool>(
      "SelectedFromDialog(ByRef selectedColor as Color, prompt as String, "
      "showAlpha as Boolean = False) As Boolean",
      selectedColor, prompt, showAlpha);
}
