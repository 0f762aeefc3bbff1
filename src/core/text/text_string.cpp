// Text to and from the other kinds of string.

#include "core/text/text_string.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <cstdlib>

#include "base/saturate.h"
#include "core/encoding/conversion.h"
#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/string/foreign_strings.h"
#include "core/text/icu.h"
#include "core/text/text_iterators.h"

namespace vell {
namespace {

// Room for `length` characters and a terminator, all zero; null after raising.
template <typename Char>
Char* AllocateForeignString(size_t length) {
  // calloc zeroes the buffer, so callers that write at most `length` characters need not add the
  // terminator.
  auto* buffer = static_cast<Char*>(std::calloc(length + 1, sizeof(Char)));
  if (!buffer) RaiseFrameworkException(OutOfMemoryExceptionClass);
  return buffer;
}

const TextEncodingImp* EncodingOrRaise(RuntimeObject* encoding) {
  if (encoding) return GetTextEncodingImp(encoding);
  RaiseFrameworkException(NilObjectExceptionClass, "The 'encoding' parameter cannot be Nil.");
  return nullptr;
}

}  // namespace

TextHandle TextFromString(const string& value) {
  // The converted string is a temporary; its view holds until TextFromUTF8 has returned.
  return TextFromUTF8(WithBytesIn(kEncodingUTF8, value).View());
}

string StringFromUTF16(std::u16string_view units) {
  // One unit needs at most 3 bytes, as the euro sign does; a surrogate pair needs 4 for its 2
  // units.
  constexpr size_t kMostBytesPerUnit = 3;
  const auto capacity = Saturate<int32_t>(units.size() * kMostBytesPerUnit);
  return WriteString(capacity, kEncodingUTF8, [&](char* out) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out, capacity, &length, units.data(), Saturate<int32_t>(units.size()), &status);
    // A lone surrogate or an overflow is an error and yields the empty String, whatever was
    // already written. Output that fills `capacity` exactly, such as 3 bytes for one euro sign,
    // only draws a warning about the missing terminator, which U_SUCCESS accepts.
    return U_SUCCESS(status) ? out + length : out;
  });
}

}  // namespace vell

using namespace vell;

stringStorage* RuntimeStringFromText(RuntimeText* text) { return StringFromText(text).Release(); }

RuntimeText* RuntimeTextFromOldString(stringStorage* value) {
  return TextFromString(string(value)).Release();
}

RuntimeText* RuntimeTextFromWString(const wchar_t* value) {
  return TextFromWString(value).Release();
}

wchar_t* RuntimeTextToWString(RuntimeText* text) {
  // The handle is gone after this line, so the units rely on the caller's reference to `text`. A
  // null `text` gives an empty view, and so a string with just the terminator.
  const std::u16string_view units = TextHandle(text).Units();
  wchar_t* const buffer = AllocateForeignString<wchar_t>(units.size());
  wchar_t* next = buffer;
  for (size_t offset = 0; buffer && offset < units.size(); ++next) {
    // Each step reads one or two units and writes one wchar_t, so units.size() places are enough:
    // "a" and a two-unit emoji are 3 units and fill 2 places. A lone surrogate becomes U+FFFD.
    U16_NEXT_OR_FFFD(units, offset, units.size(), *next);
  }
  return RegisterNewWString(buffer);
}

RuntimeText* RuntimeTextFromCString(const char* value, RuntimeObject* encoding) {
  if (!value) {
    RaiseFrameworkException(NilObjectExceptionClass, "The 'str' parameter cannot be Nil.");
    return nullptr;
  }
  const TextEncodingImp* imp = EncodingOrRaise(encoding);
  return imp ? imp->ConvertDataToText(value, Lossy::kYes).ValueOrRaise().Release() : nullptr;
}

char* RuntimeTextToCString(RuntimeText* text, RuntimeObject* encoding) {
  const TextEncodingImp* imp = EncodingOrRaise(encoding);
  if (!imp) return nullptr;
  ErrorOr<std::string> bytes = imp->ConvertTextToData(text, Lossy::kYes);
  if (bytes.RaiseIfError()) return nullptr;

  char* buffer = AllocateForeignString<char>(bytes.Value().size());
  if (!buffer) return nullptr;
  std::copy(bytes.Value().begin(), bytes.Value().end(), buffer);
  return RegisterNewCString(buffer);
}

RuntimeText* RuntimeTextFromUnicodePoint(uint32_t codePoint) {
  TextHandle text = TextFromCodePoint(codePoint);
  if (!text) RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, "Invalid codepoint");
  return text.Release();
}

uint32_t RuntimeGetUnicodePoint(RuntimeText* text) {
  const uint32_t codePoint = TextCodepointIterator(text).Current();
  // A lone surrogate is no character and gives 0, which is also the answer for U+0000.
  return U_IS_SURROGATE(codePoint) ? 0 : codePoint;
}
