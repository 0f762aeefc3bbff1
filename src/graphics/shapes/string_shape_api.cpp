#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

void StringShapeConstructor(RuntimeObject* self) {
  StringShape& shape = AsShape<StringShape>(self);
  shape.kind = ShapeKind::kString;
  shape.textFont = string("System", kEncodingUTF8);
  shape.textSize = StringShape::kDefaultTextSize;
  shape.horizontalAlignment = kShapeAlignCenter;
  shape.verticalAlignment = kShapeAlignBaseline;
}

void StringShapeDestructor(RuntimeObject* self) {
  StringShape& shape = AsShape<StringShape>(self);
  shape.text = {};
  shape.textFont = {};
}

stringStorage* StringShapeTextGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).text.Retain();
}

void StringShapeTextSetter(RuntimeObject* self, stringStorage* text) {
  AsShape<StringShape>(self).text = string(text);
}

stringStorage* StringShapeTextFontGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).textFont.Retain();
}

void StringShapeTextFontSetter(RuntimeObject* self, stringStorage* name) {
  AsShape<StringShape>(self).textFont = string(name);
}

double StringShapeTextSizeGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).textSize;
}

void StringShapeTextSizeSetter(RuntimeObject* self, double size) {
  AsShape<StringShape>(self).textSize = size;
}

uint8_t StringShapeTextUnitGetter(RuntimeObject* self, uint32_t) {
  return static_cast<uint8_t>(AsShape<StringShape>(self).textUnit);
}

void StringShapeTextUnitSetter(RuntimeObject* self, uint8_t unit) {
  AsShape<StringShape>(self).textUnit = FontUnit{unit};
}

bool StringShapeBoldGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).bold;
}

void StringShapeBoldSetter(RuntimeObject* self, bool value) {
  AsShape<StringShape>(self).bold = value;
}

bool StringShapeItalicGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).italic;
}

void StringShapeItalicSetter(RuntimeObject* self, bool value) {
  AsShape<StringShape>(self).italic = value;
}

bool StringShapeUnderlineGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).underline;
}

void StringShapeUnderlineSetter(RuntimeObject* self, bool value) {
  AsShape<StringShape>(self).underline = value;
}

int64_t StringShapeHorizontalAlignmentGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).horizontalAlignment;
}

void StringShapeHorizontalAlignmentSetter(RuntimeObject* self, int64_t alignment) {
  AsShape<StringShape>(self).horizontalAlignment = alignment;
}

int64_t StringShapeVerticalAlignmentGetter(RuntimeObject* self, uint32_t) {
  return AsShape<StringShape>(self).verticalAlignment;
}

void StringShapeVerticalAlignmentSetter(RuntimeObject* self, int64_t alignment) {
  AsShape<StringShape>(self).verticalAlignment = alignment;
}
