/*
 * Turns UTF-8, wide strings and single code points into Texts, and Texts back into UTF-8. The
 * inputs meet in ConvertToText, which fits ICU's converters to TextFromICU. Literals and printf
 * output pass through TextFromUTF8 and so share its treatment of malformed bytes.
 */
#include <cstdarg>
#include <string_view>
#include <type_traits>

#include "base/c_locale.h"
#include "base/check.h"
#include "core/text/icu.h"
#include "core/text/text.h"
#include "core/text/text_buffer.h"
#include "core/text/text_string.h"

namespace vell {
namespace {

static_assert(sizeof(wchar_t) == sizeof(UChar32), "wide strings hold UTF-32");

template <typename Source>
using Conversion = UChar* (*)(UChar*, int32_t, int32_t*, const Source*, int32_t, UErrorCode*);

// The source type comes from the source alone, since ICU's functions only convert to pointers.
template <typename Source>
TextHandle ConvertToText(std::type_identity_t<Conversion<Source>> convert, const Source* source,
                         size_t sourceLength) {
  // ICU counts in int32_t, so a source of more than 2147483647 elements gives the empty Text
  // instead of a truncated length.
  if (sourceLength == 0 || !std::in_range<int32_t>(sourceLength)) return {};
  return TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    // These converters report the length through a pointer, even when the buffer overflows, and
    // TextFromICU needs it returned to size its second attempt.
    int32_t length = 0;
    convert(units, capacity, &length, source, static_cast<int32_t>(sourceLength), status);
    return length;
  });
}

}  // namespace

TextHandle TextHandle::FromLiteral(const char* literal) { return TextFromUTF8(literal); }

TextHandle TextFromUTF8(std::string_view bytes) {
  return ConvertToText(u_strFromUTF8, bytes.data(), bytes.size());
}

TextHandle TextFromWString(const wchar_t* characters) {
  if (!characters) return {};
  return ConvertToText(u_strFromUTF32, reinterpret_cast<const UChar32*>(characters),
                       std::wstring_view(characters).size());
}

TextHandle TextFromCodePoint(uint32_t codePoint) {
  const auto character = static_cast<UChar32>(codePoint);
  // The explicit length lets code point 0 through as a character. A surrogate such as 0xD800, or a
  // value above 0x10FFFF, makes ICU fail and gives the empty Text.
  return ConvertToText(u_strFromUTF32, &character, 1);
}

std::string TextToUTF8(const TextHandle& text) { return std::string(StringFromText(text).View()); }

TextHandle FormatText(const char* format, ...) {
  std::string bytes;
  va_list arguments;
  va_start(arguments, format);
  const bool printed = NoLocale::PrintfV(bytes, format, arguments);
  va_end(arguments);
  if (!VELL_CHECK_FORMAT(printed, "NoLocale::PrintfV(buf, format, argptr)", "%s", format))
    return {};
  return TextFromUTF8(bytes);
}

}  // namespace vell
