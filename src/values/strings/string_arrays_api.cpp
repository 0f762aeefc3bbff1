// The String functions that take or give arrays.
#include <algorithm>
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

// The array of the fields that `split` delivers. It takes over their references instead of
// counting each anew.
template <typename Split>
ArrayHandle SplitIntoArray(Split split, StringRef source, StringRef delimiter) {
  return RaisingIfOutOfMemory([&] {
    std::vector<string> fields;
    (GetStringOps().*split)(source, delimiter,
                            [&](string field) { fields.push_back(std::move(field)); });
    const int32_t bound = Saturate<int32_t>(std::ssize(fields) - 1);
    ArrayHandle array = ArrayHandle::Adopt(CreateArray(1, kArrayOfString, bound));
    if (!array || ElementCountOf(array.Get()) != std::ssize(fields)) {
      RaiseFrameworkException(OutOfMemoryExceptionClass);
      return array;
    }
    std::ranges::transform(fields, ElementsOf(array.Get()), &string::Release);
    return array;
  });
}

}  // namespace

RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter) {
  return SplitIntoArray(&StringOpsClassic::Split, source, delimiter).Release();
}

RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter) {
  return SplitIntoArray(&StringOpsClassic::SplitB, source, delimiter).Release();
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
