/*
 * Defines the classes of the styled text values, makes their objects and holds the comparisons by
 * which runs count as alike. Each maker creates an instance and fills in its record if the lookup
 * finds one, then returns the handle either way, so a failed creation reaches the caller as an
 * empty handle.
 */
#include "ui/textedit/style_run.h"

#include <utility>

#include "base/check.h"
#include "base/saturate.h"
#include "core/string/string_ops.h"

namespace vell {

ClassDecl<StyleRunData> StyleRunClass("StyleRun");
ClassDecl<TextRangeData> RangeClass("Range");
ClassDecl<ParagraphData> ParagraphClass("Paragraph");

bool SameValue(const string& a, const string& b) {
  return GetStringOps().Compare(a, b, CaseRule::kIgnore) == 0;
}

bool CharacterStyle::operator==(const CharacterStyle& other) const {
  // The font comes last because its comparison is the costly one, and `&&` skips it once a cheaper
  // field differs.
  return bold == other.bold && italic == other.italic && underline == other.underline &&
         SameValue(size, other.size) && textColor == other.textColor && SameValue(font, other.font);
}

int64_t CharacterCount(StringRef text) { return Saturate<int64_t>(GetStringOps().Len(text)); }

ObjectHandle NewStyleRun(const CharacterStyle& style, string text) {
  ObjectHandle run = StyleRunClass.NewInstance();
  if (StyleRunData* data = StyleRunClass.GetDataIfInstance(run.Get())) {
    data->style = style;
    data->text = std::move(text);
  }
  return run;
}

ObjectHandle NewTextRange(int64_t start, int64_t length) {
  ObjectHandle range = RangeClass.NewInstance();
  if (TextRangeData* data = RangeClass.GetDataIfInstance(range.Get())) {
    data->startPos = start;
    data->length = length;
    // The sum stops at the largest 64-bit value instead of overflowing; 10 and 5 give 15.
    data->endPos = SaturatingAdd(start, length);
  }
  return range;
}

ObjectHandle NewParagraph(int64_t start, int64_t end, int64_t alignment) {
  ObjectHandle paragraph = ParagraphClass.NewInstance();
  if (ParagraphData* data = ParagraphClass.GetDataIfInstance(paragraph.Get())) {
    data->startPos = start;
    data->endPos = end;
    data->length = end - start;
    data->alignment = alignment;
  }
  return paragraph;
}

TextRangeData* RangeDataOf(RuntimeObject* object) {
  // Paragraph is tried first with the lookup that stays quiet on a mismatch, so that the reporting
  // one sees just what is not a Paragraph.
  if (ParagraphData* paragraph = ParagraphClass.GetDataIfInstance(object)) return paragraph;
  return RangeClass.GetData(object);
}

}  // namespace vell
