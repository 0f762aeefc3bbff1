/*
 * Turns a drawing into JSON text and back. To write, it builds a tree of Dictionaries and arrays
 * and has the library generate the text. To read, it has the library parse the text, then walks
 * the tree with the Read functions, which check the type and range of a value before they convert
 * it. The first unsound value throws from Require, so FromJson gives a whole drawing or none.
 */
#include "examples/sketchpad/drawing_json.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "vell/dictionary.h"
#include "vell/exception.h"
#include "vell/json.h"

using namespace standin;

namespace sketchpad {
namespace {

// Written to each file and demanded exactly when reading, so a new number here makes FromJson
// refuse the files written before.
constexpr int kFormatVersion = 1;

// In the order of Tool.
constexpr std::array<std::string_view, 5> kToolNames = {"pen", "line", "rectangle", "oval",
                                                        "eraser"};

// To the library a JSON value is a Variant: a map is a Dictionary, and a list an array of Variants.
Object NewMap(std::initializer_list<std::pair<const char*, Object>> fields) {
  Object map = New("Dictionary");
  for (const auto& [key, value] : fields) dictionaryValueSetter(map, Box(key), value);
  return map;
}

Object ColorToJson(uint32_t color) {
  // The sizeof includes the terminating zero, so there is room for 7 characters and the zero. The
  // mask below keeps the number to six digits: 0x1C7ED6 becomes "#1C7ED6".
  char text[sizeof "#RRGGBB"];
  std::snprintf(text, sizeof text, "#%06X", color & 0xFFFFFF);
  return Box(text);
}

Object StrokeToJson(const Stroke& stroke) {
  const Array<Object> coordinates;
  for (const Point point : stroke.points) {
    coordinates.Append(Box(point.x));
    coordinates.Append(Box(point.y));
  }
  return NewMap({{"tool", Box(kToolNames[static_cast<size_t>(stroke.style.tool)])},
                 {"color", ColorToJson(stroke.style.color)},
                 {"width", Box(stroke.style.width)},
                 {"filled", Box(stroke.style.isFilled)},
                 {"points", Box(coordinates)}});
}

// A file can hold anything, so every value is checked before it is used.
void Require(bool isSound, const std::string& what) {
  if (!isSound) throw std::runtime_error("The file is damaged: it has no valid " + what + ".");
}

// Nil unless `map` is a map and has that key.
Object Field(RuntimeObject* map, const char* key) {
  // A missing key and a value that is no map give the same nil. Callers pass it straight to a Read
  // function, whose type check reports it.
  return IsA(map, "Dictionary") ? Own(DictionaryLookup(map, Box(key), nullptr)) : nullptr;
}

// Checks only that the value is a list. The elements can still be of any type, so the caller has
// to check each one.
std::vector<Object> ReadList(RuntimeObject* value, const char* what) {
  Require(VariantIsArray(value), what);
  return Elements<Object>(Own(VariantArrayAssignmentWithTypeCheck(kArrayOfObject, value)));
}

std::string ReadString(RuntimeObject* value, const char* what) {
  Require(VarType(value) == kVarTypeString, what);
  return Take(VariantToString(value));
}

int ReadInteger(RuntimeObject* value, int lowest, int highest, const char* what) {
  // The type decides, not the value: a number that the library holds as a double is refused, even
  // a whole one.
  Require(VarType(value) == kVarTypeInt32 || VarType(value) == kVarTypeInt64, what);
  // The range is tested before narrowing to int, so a huge Int64 is refused instead of wrapping
  // into the range. A double holds every int exactly, so the limits stay precise.
  const double number = VariantToDouble(value);
  Require(lowest <= number && number <= highest, what);
  return static_cast<int>(number);
}

bool ReadBoolean(RuntimeObject* value, const char* what) {
  Require(VarType(value) == kVarTypeBoolean, what);
  return VariantToBoolean(value);
}

Tool ReadTool(RuntimeObject* value) {
  // The position in kToolNames is the value of the Tool: "rectangle" is found at 2, which is
  // Tool::kRectangle.
  const auto name = std::ranges::find(kToolNames, ReadString(value, "tool"));
  Require(name != kToolNames.end(), "tool");
  return static_cast<Tool>(name - kToolNames.begin());
}

uint32_t ReadColor(RuntimeObject* value) {
  const std::string text = ReadString(value, "colour");
  // These checks leave a '#' and exactly six hexadecimal digits. Without them std::stoi would take
  // a sign, stop silently at a stray character or throw an exception of its own. The largest
  // result, 0xFFFFFF, fits an int.
  Require(text.size() == sizeof "#RRGGBB" - 1 && text.starts_with('#'), "colour");
  Require(text.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos, "colour");
  return std::stoi(text.substr(1), nullptr, 16);
}

std::vector<Point> ReadPoints(RuntimeObject* value) {
  const std::vector<Object> coordinates = ReadList(value, "list of points");
  // An odd count would leave an x without its y. An empty list would make a stroke without points,
  // and Paint calls front() and back() without asking.
  Require(!coordinates.empty() && coordinates.size() % 2 == 0, "list of points");
  const auto coordinate = [&](size_t index) {
    return ReadInteger(coordinates[index], -kMaxCoordinate, kMaxCoordinate, "list of points");
  };
  std::vector<Point> points;
  for (size_t index = 0; index < coordinates.size(); index += 2) {
    points.push_back({coordinate(index), coordinate(index + 1)});
  }
  return points;
}

Stroke ReadStroke(RuntimeObject* map) {
  const Style style = {
      .tool = ReadTool(Field(map, "tool")),
      .color = ReadColor(Field(map, "color")),
      .width = ReadInteger(Field(map, "width"), kMinPenWidth, kMaxPenWidth, "pen width"),
      .isFilled = ReadBoolean(Field(map, "filled"), "fill")};
  return {style, ReadPoints(Field(map, "points"))};
}

}  // namespace

std::string ToJson(const Drawing& drawing) {
  const Array<Object> strokes;
  for (const Stroke& stroke : drawing) strokes.Append(StrokeToJson(stroke));
  const Object root = NewMap({{"sketchpad", Box(kFormatVersion)}, {"strokes", Box(strokes)}});
  return Take(GenerateJSONString(root, /*format=*/nullptr, /*expanded=*/false)) + '\n';
}

Drawing FromJson(const std::string& text) {
  const Object root = Own(ParseJSONString(Str(text)));
  // The library raises by leaving an exception pending. Taking it is the language's Catch.
  if (const Object exception = Own(RuntimeTakeCurrentException())) {
    throw std::runtime_error("The file is damaged, or is no drawing: it does not hold JSON.");
  }
  // Called for its check alone. It comes before the strokes, so JSON of another kind, such as a
  // bare list, is reported as having no valid Sketchpad version.
  ReadInteger(Field(root, "sketchpad"), kFormatVersion, kFormatVersion, "Sketchpad version");

  // An empty list of strokes is sound and gives an empty drawing, but a missing list throws.
  Drawing drawing;
  for (const Object& stroke : ReadList(Field(root, "strokes"), "list of strokes")) {
    drawing.push_back(ReadStroke(stroke));
  }
  return drawing;
}

}  // namespace sketchpad
