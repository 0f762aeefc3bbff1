// The String functions that take or give arrays.
#include <algorithm>
#include <span>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/string/string_ops.h"
#include "core/text/text_string.h"
#include "values/array/array.h"
#include "vell/string_functions.h"

using namespace vell;

namespace {

stringStorage** ElementsOf(RuntimeArray* strings) {
  return static_cast<stringStorage**>(strings->buffer);
}

// A String array of `count` Nil elements, or Nil with OutOfMemoryException pending.
ArrayHandle NewStringArray(int64_t count) {
  ArrayHandle array =
      ArrayHandle::Adopt(CreateArray(1, kArrayOfString, Saturate<int32_t>(count - 1)));
  if (array && ElementCountOf(array.Get()) == count) return array;
  RaiseFrameworkException(OutOfMemoryExceptionClass);
  return nullptr;
}

// The array of the fields that `split` delivers, as many as `countFields` says. It takes over
// their references instead of counting each anew.
template <auto split, auto countFields>
ArrayHandle SplitIntoArray(StringRef source, StringRef delimiter) {
  return RaisingIfOutOfMemory([&] {
    const StringOpsClassic& ops = GetStringOps();
    if (delimiter.IsEmpty()) {
      std::vector<string> characters;
      (ops.*split)(source, delimiter,
                   [&](string field) { characters.push_back(std::move(field)); });
      ArrayHandle array = NewStringArray(std::ssize(characters));
      if (array) std::ranges::transform(characters, ElementsOf(array.Get()), &string::Release);
      return array;
    }
    // Counted first, the fields go straight into their array. Gathered in a list that grows, they
    // would be copied again and again, and then once more.
    ArrayHandle array = NewStringArray((ops.*countFields)(source, delimiter));
    if (!array) return array;
    const std::span elements(ElementsOf(array.Get()),
                             static_cast<size_t>(ElementCountOf(array.Get())));
    size_t filled = 0;
    (ops.*split)(source, delimiter, [&](string field) {
      if (VELL_CHECK(filled < elements.size())) elements[filled++] = field.Release();
    });
    return array;
  });
}

}  // namespace

RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter) {
  return SplitIntoArray<&StringOpsClassic::Split, &StringOpsClassic::CountFields>(source, delimiter)
      .Release();
}

RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter) {
  return SplitIntoArray<&StringOpsClassic::SplitB, &StringOpsClassic::CountFieldsB>(source,
                                                                                    delimiter)
      .Release();
}

stringStorage* StringJoin(RuntimeArray* fields, stringStorage* delimiter) {
  if (!fields || !VELL_CHECK(ElementTypeOf(fields) == kArrayOfString)) return nullptr;
  // No application code runs during the join, so the elements need no references of their own.
  const std::span items(ElementsOf(fields), static_cast<size_t>(ElementCountOf(fields)));
  return GetStringOps().Join(items, delimiter).Release();
}

RuntimeArray* RuntimeStringArrayFromTextArray(RuntimeArray* texts) {
  VELL_CHECK_AS(texts, "arr");
  // For Nil this also raises NilObjectException.
  const bool isList = RuntimeUBound2Param(texts, -1) == 1;
  if (!VELL_CHECK_AS(isList, "RuntimeUBound2Param(arr, -1) == 1")) texts = nullptr;
  return RaisingIfOutOfMemory([texts] {
    std::vector<string> strings;
    for (const TextHandle& text : ArrayToVector<TextHandle>(texts)) {
      strings.push_back(StringFromText(text));
    }
    return MakeArray(strings).Release();
  });
}
