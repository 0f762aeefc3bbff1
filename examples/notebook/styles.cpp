/*
 * Turns the bold and italic runs of a StyledText into JSON text and sets them on a text again.
 * StylesOf leaves out plain runs, and ApplyStyles only adds styles, so text outside the stored
 * runs stays as it was.
 */
#include "examples/notebook/styles.h"

#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "vell/exception.h"
#include "vell/json.h"
#include "vell/styled_text.h"
#include "vell/variant.h"

using namespace standin;

namespace notebook {
namespace {

// A JSON list is an array of Variants; anything else gives none.
std::vector<Object> ListOf(RuntimeObject* value) {
  if (!value || !VariantIsArray(value)) return {};
  return Elements<Object>(Own(VariantArrayAssignmentWithTypeCheck(kArrayOfObject, value)));
}

int64_t CharacterCount(const std::string& utf8) {
  int64_t count = 0;
  // In UTF-8 the bytes after a character's first have 10 as their top bits, so they are not
  // counted: "é" is C3 A9 and counts as 1.
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

bool IsWholeNumber(RuntimeObject* value) {
  return VarType(value) == kVarTypeInt32 || VarType(value) == kVarTypeInt64;
}

}  // namespace

std::string StylesOf(RuntimeObject* styled) {
  const Array<Object> runs;
  const int64_t count = StyledTextRunCountGetter(styled);
  for (int64_t index = 0; index < count; ++index) {
    const Object run = Own(StyledTextRunGetter(styled, index));
    // A run that is both bold and italic gets 1 | 2 = 3.
    const int style =
        (StyleRunBoldGetter(run) ? kBold : 0) | (StyleRunItalicGetter(run) ? kItalic : 0);
    if (style == 0) continue;
    const Object range = Own(TextRangeGetter(styled, index));
    runs.Append(Box(
        Array<Object>{Box(RangeStartPosGetter(range)), Box(RangeLengthGetter(range)), Box(style)}));
  }
  return Take(GenerateJSONString(Box(runs), /*format=*/nullptr, /*expanded=*/false));
}

void ApplyStyles(RuntimeObject* styled, const std::string& styles) {
  const Object root = Own(ParseJSONString(Str(styles)));
  // Text that is not JSON leaves an exception pending. It is taken here, so that no later check
  // finds it, and the text stays unstyled.
  if (const Object exception = Own(RuntimeTakeCurrentException())) return;
  const int64_t length = CharacterCount(Take(StyledTextGetter(styled)));
  for (const Object& run : ListOf(root)) {
    const std::vector<Object> fields = ListOf(run);
    if (fields.size() != 3 || !IsWholeNumber(fields[0]) || !IsWholeNumber(fields[1]) ||
        !IsWholeNumber(fields[2])) {
      continue;
    }
    const int64_t start = VariantToInt64(fields[0]);
    const int64_t count = VariantToInt64(fields[1]);
    const int64_t style = VariantToInt64(fields[2]);
    // Comparing with length - start avoids the overflow that start + count could have with huge
    // stored numbers. With 10 characters, a run of 5 from 8 is passed over, since 5 > 2.
    if (start < 0 || count <= 0 || start > length || count > length - start) continue;
    if (style & kBold) StyledTextSetBold(styled, start, count, true);
    if (style & kItalic) StyledTextSetItalic(styled, start, count, true);
  }
}

}  // namespace notebook
