/*
 * Sets up and clears the record of a text shape and gives access to its fields. Each getter and
 * setter names one field as a template argument and leaves the work to GetField or SetField. The
 * values set here take effect when ShapePlotter draws the shape, which is also where unusual sizes
 * and alignments get their meaning.
 */
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

void StringShapeConstructor(RuntimeObject* self) {
  StringShape* shape = RecordOrRaise<StringShape>(self);
  if (!shape) return;
  // ShapePlotter::DrawObject chooses the cast and the drawing method by this value.
  shape->kind = ShapeKind::kString;
  shape->textFont = string("System", kEncodingUTF8);
  shape->textSize = StringShape::kDefaultTextSize;
  shape->horizontalAlignment = kShapeAlignCenter;
  shape->verticalAlignment = kShapeAlignBaseline;
}

void StringShapeDestructor(RuntimeObject* self) {
  StringShape* shape = RecordOrRaise<StringShape>(self);
  if (!shape) return;
  // Assigning empty strings gives up the record's hold on the old ones.
  shape->text = {};
  shape->textFont = {};
}

stringStorage* StringShapeTextGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::text>(self);
}

void StringShapeTextSetter(RuntimeObject* self, stringStorage* text) {
  SetField<&StringShape::text>(self, text);
}

stringStorage* StringShapeTextFontGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::textFont>(self);
}

void StringShapeTextFontSetter(RuntimeObject* self, stringStorage* name) {
  SetField<&StringShape::textFont>(self, name);
}

double StringShapeTextSizeGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::textSize>(self);
}

void StringShapeTextSizeSetter(RuntimeObject* self, double size) {
  // Not checked here: for 0 or less, ApplyTextStyle uses the default size and the default unit.
  SetField<&StringShape::textSize>(self, size);
}

uint8_t StringShapeTextUnitGetter(RuntimeObject* self, uint32_t) {
  return static_cast<uint8_t>(GetField<&StringShape::textUnit>(self));
}

void StringShapeTextUnitSetter(RuntimeObject* self, uint8_t unit) {
  // The number becomes a FontUnit without a check that a named unit has that value.
  SetField<&StringShape::textUnit>(self, FontUnit{unit});
}

bool StringShapeBoldGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::bold>(self);
}

void StringShapeBoldSetter(RuntimeObject* self, bool value) {
  SetField<&StringShape::bold>(self, value);
}

bool StringShapeItalicGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::italic>(self);
}

void StringShapeItalicSetter(RuntimeObject* self, bool value) {
  SetField<&StringShape::italic>(self, value);
}

bool StringShapeUnderlineGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::underline>(self);
}

void StringShapeUnderlineSetter(RuntimeObject* self, bool value) {
  SetField<&StringShape::underline>(self, value);
}

int64_t StringShapeHorizontalAlignmentGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::horizontalAlignment>(self);
}

void StringShapeHorizontalAlignmentSetter(RuntimeObject* self, int64_t alignment) {
  // A value that ShareBeforeAnchor does not know is drawn as centred.
  SetField<&StringShape::horizontalAlignment>(self, alignment);
}

int64_t StringShapeVerticalAlignmentGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StringShape::verticalAlignment>(self);
}

void StringShapeVerticalAlignmentSetter(RuntimeObject* self, int64_t alignment) {
  // A value that BaselineOffset does not know puts the baseline on the anchor.
  SetField<&StringShape::verticalAlignment>(self, alignment);
}
