/*
 * Gives the runtime its plain functions for style runs, ranges, paragraphs and the printer class.
 * An accessor first turns the object into its record through one of the helpers, then reads or
 * writes a field. Raising returns here with the exception pending, so the helpers answer null and
 * the accessors must still return a neutral value or do nothing. A Nil object raises in most
 * accessors, but is reported by a check in those for the font, the text and the end of a range.
 */
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/textedit/style_run.h"
#include "vell/styled_text.h"

namespace vell {
namespace {

// This platform has no styled-text printer; the class exists for its declaration.
struct StyledPrinterObject : RuntimeObject {
  int64_t reserved = 0;
  int64_t width = 0;
  int64_t reserved2 = 0;
};

ClassDecl<StyledPrinterObject> StyledTextPrinterClass("StyledTextPrinter");

// Serves the classes whose record is looked up by exactly one declaration; ranges need their own
// helper below.
template <typename Data>
Data* RecordOrRaise(const ClassDecl<Data>& decl, RuntimeObject* self) {
  if (self) return decl.GetData(self);
  RaiseNilObjectException();
  return nullptr;
}

StyleRunData* StyleRunOrRaise(RuntimeObject* run) { return RecordOrRaise(StyleRunClass, run); }

// Goes through RangeDataOf so that a Paragraph is accepted wherever a Range is.
TextRangeData* RangeOrRaise(RuntimeObject* range) {
  if (range) return RangeDataOf(range);
  RaiseNilObjectException();
  return nullptr;
}

template <auto kField>
auto GetStyle(RuntimeObject* run) {
  using Value = std::remove_cvref_t<decltype(std::declval<CharacterStyle&>().*kField)>;
  // The field is a template argument, so one body serves the five plain attributes. Without a
  // record the answer is the field type's zero value, such as false or 0.
  const StyleRunData* data = StyleRunOrRaise(run);
  return data ? data->style.*kField : Value{};
}

template <auto kField, typename Value>
void SetStyle(RuntimeObject* run, Value value) {
  // The value converts to the field's own type in this assignment, as a uint32_t does for the
  // colour.
  if (StyleRunData* data = StyleRunOrRaise(run)) data->style.*kField = value;
}

// The font and the text report a Nil run instead of raising.
StyleRunData* StyleRunOrReport(RuntimeObject* run) {
  return VELL_CHECK_AS(run, "srd") ? StyleRunClass.GetData(run) : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

void StyleRunDrovConstructor(RuntimeObject* run, stringStorage* text) {
  // Just the text is set; the style keeps the defaults of a new record, with a size of 0 and no
  // flags.
  if (StyleRunData* data = StyleRunOrReport(run)) data->text = string(text);
}

// Frees the font and text at once, should the object outlive this hook.
void StyleRunDrovDestructor(RuntimeObject* run) {
  // The quiet lookup is used, so an object without such a record is passed over instead of
  // reported.
  if (StyleRunData* data = StyleRunClass.GetDataIfInstance(run)) {
    data->style.font = {};
    data->text = {};
  }
}

bool StyleRunBoldGetter(RuntimeObject* run) { return GetStyle<&CharacterStyle::bold>(run); }
void StyleRunBoldSetter(RuntimeObject* run, bool value) {
  SetStyle<&CharacterStyle::bold>(run, value);
}
bool StyleRunItalicGetter(RuntimeObject* run) { return GetStyle<&CharacterStyle::italic>(run); }
void StyleRunItalicSetter(RuntimeObject* run, bool value) {
  SetStyle<&CharacterStyle::italic>(run, value);
}
bool StyleRunUnderlineGetter(RuntimeObject* run) {
  return GetStyle<&CharacterStyle::underline>(run);
}
void StyleRunUnderlineSetter(RuntimeObject* run, bool value) {
  SetStyle<&CharacterStyle::underline>(run, value);
}
uint32_t StyleRunTextColorGetter(RuntimeObject* run) {
  return GetStyle<&CharacterStyle::textColor>(run);
}
void StyleRunTextColorSetter(RuntimeObject* run, uint32_t color) {
  SetStyle<&CharacterStyle::textColor>(run, color);
}
float StyleRunSizeGetter(RuntimeObject* run) { return GetStyle<&CharacterStyle::size>(run); }
void StyleRunSizeSetter(RuntimeObject* run, float size) {
  SetStyle<&CharacterStyle::size>(run, size);
}

stringStorage* StyleRunGetFont(RuntimeObject* run) {
  StyleRunData* data = StyleRunOrReport(run);
  // Retain gives the caller a reference beside the record's own, so the string stays valid if the
  // font is changed later.
  return data ? data->style.font.Retain() : nullptr;
}
void StyleRunSetFont(RuntimeObject* run, stringStorage* name) {
  if (StyleRunData* data = StyleRunOrReport(run)) data->style.font = string(name);
}
stringStorage* StyleRunGetText(RuntimeObject* run) {
  StyleRunData* data = StyleRunOrReport(run);
  return data ? data->text.Retain() : nullptr;
}
void StyleRunSetText(RuntimeObject* run, stringStorage* text) {
  if (StyleRunData* data = StyleRunOrReport(run)) data->text = string(text);
}

int64_t RangeStartPosGetter(RuntimeObject* range) {
  const TextRangeData* data = RangeOrRaise(range);
  return data ? data->startPos : 0;
}
void RangeStartPosSetter(RuntimeObject* range, int64_t start) {
  // The stored endPos is not touched; RangeEndPosGetter works the end out from the start and the
  // length.
  if (TextRangeData* data = RangeOrRaise(range)) data->startPos = start;
}
int64_t RangeLengthGetter(RuntimeObject* range) {
  const TextRangeData* data = RangeOrRaise(range);
  return data ? data->length : 0;
}
void RangeLengthSetter(RuntimeObject* range, int64_t length) {
  if (TextRangeData* data = RangeOrRaise(range)) data->length = length;
}
int64_t RangeEndPosGetter(RuntimeObject* range) {
  const TextRangeData* data = VELL_CHECK_AS(range, "data") ? RangeDataOf(range) : nullptr;
  // With a start of 10 and a length of 5 this gives 15, and 18 once the length is set to 8.
  // Reading endPos instead would miss such changes.
  return data ? SaturatingAdd(data->startPos, data->length) : 0;
}

int64_t ParagraphAlignmentGetter(RuntimeObject* paragraph) {
  // Looks for the Paragraph record itself, because a plain Range has no alignment to read.
  const ParagraphData* data = RecordOrRaise(ParagraphClass, paragraph);
  return data ? data->alignment : 0;
}
void ParagraphAlignmentSetter(RuntimeObject* paragraph, int64_t alignment) {
  if (ParagraphData* data = RecordOrRaise(ParagraphClass, paragraph)) {
    data->alignment = alignment;
  }
}

int64_t StyledTextPrinterWidthGetter(RuntimeObject* printer) {
  const StyledPrinterObject* data = RecordOrRaise(StyledTextPrinterClass, printer);
  return data ? data->width : 0;
}
// The value is dropped, so the width getter goes on reading what the record was created with.
void styledPrinterWidthSetter(RuntimeObject*, int64_t) {}
void styledPrinterDrawBlock(RuntimeObject*, int64_t, int64_t, int64_t) {}
bool styledPrinterEOF(RuntimeObject*) { return false; }
