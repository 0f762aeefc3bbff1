// The String functions that take or give arrays.
#include <algorithm>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/string/string_functions.h"
#include "core/string/string_ops.h"
#include "core/text/text_string.h"
#include "values/array/array.h"
#include "vell/string_functions.h"

using namespace vell;

namespace {

stringStorage** ElementsOf(RuntimeArray* strings) {
  return static_cast<stringStorage**>(strings->buffer);
}

// A String array that takes over the handles' references instead of counting each anew.
ArrayHandle MoveIntoArray(std::vector<string> strings) {
  const int32_t bound = Saturate<int32_t>(std::ssize(strings) - 1);
  ArrayHandle array = ArrayHandle::Adopt(CreateArray(1, kArrayOfString, bound));
  if (!array || ElementCountOf(array.Get()) != std::ssize(strings)) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return array;
  }
  std::ranges::transform(strings, ElementsOf(array.Get()), &string::Release);
  return array;
}

}  // namespace

RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter) {
  return MoveIntoArray(splitToVector(source, delimiter)).Release();
}

RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter) {
  std::vector<string> fields;
  GetStringOps().SplitB(source, delimiter,
                        [&](string field) { fields.push_back(std::move(field)); });
  return MoveIntoArray(std::move(fields)).Release();
}

stringStorage* StringJoin(RuntimeArray* fields, stringStorage* delimiter) {
  if (!fields || !VELL_CHECK(ElementTypeOf(fields) == kArrayOfString)) return nullptr;
  // No application code runs during the join, so the elements need no references of their own.
  stringStorage** elements = ElementsOf(fields);
  const std::vector<StringRef> items(elements, elements + ElementCountOf(fields));
  return GetStringOps().Join(items, delimiter).Release();
}

RuntimeArray* RuntimeStringArrayFromTextArray(RuntimeArray* texts) {
  VELL_CHECK_AS(texts, "arr");
  // For Nil this also raises NilObjectException.
  const bool isList = RuntimeUBound2Param(texts, -1) == 1;
  std::vector<string> strings;
  if (VELL_CHECK_AS(isList, "RuntimeUBound2Param(arr, -1) == 1")) {
    for (const TextHandle& text : ArrayToVector<TextHandle>(texts)) {
      strings.push_back(StringFromText(text));
    }
  }
  return MakeArray(strings).Release();
}
