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

// The array of the fields that `split` delivers into its room, which takes over their references.
template <typename Split>
ArrayHandle SplitIntoArray(Split split) {
  return RaisingIfOutOfMemory([&] {
    ArrayHandle array;
    split([&](size_t count) -> stringStorage** {
      array = NewStringArray(static_cast<int64_t>(count));
      return array ? ElementsOf(array.Get()) : nullptr;
    });
    return array;
  });
}

}  // namespace

RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter) {
  return SplitIntoArray(
             [=](const FieldRoom& room) { GetStringOps().Split(source, delimiter, room); })
      .Release();
}

RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter) {
  return SplitIntoArray(
             [=](const FieldRoom& room) { GetStringOps().SplitB(source, delimiter, room); })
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
