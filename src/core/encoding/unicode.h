// The Unicode primitives of classic Strings: UTF-8 steps, surrogates, white space and a simple
// one-to-one case mapping. Malformed text is walked safely but not detected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vell {

constexpr bool IsUTF8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The bytes that a lead byte announces. A stray continuation byte announces four.
constexpr size_t UTF8SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  return (lead & 0xF0) == 0xE0 ? 3 : 4;
}

// The first code point of a text that is not empty. Missing bytes read as zero.
constexpr char32_t DecodeUTF8(std::string_view text) {
  const uint8_t lead = text.front();
  if (lead < 0x80) return lead;
  const size_t length = UTF8SequenceLength(lead);
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) code = code << 6 | (i < text.size() ? text[i] & 0x3F : 0);
  return code;
}

// The bytes in the first character of a text that is not empty: one, and the continuation bytes
// after it.
constexpr size_t UTF8CharLength(std::string_view text) {
  size_t length = 1;
  while (length < text.size() && IsUTF8Continuation(text[length])) ++length;
  return length;
}

// The bytes that the first `count` characters take, or all there are.
size_t AdvanceUTF8(std::string_view text, uint64_t count);
// The bytes that the last `count` characters take, or all there are.
size_t RetreatUTF8(std::string_view text, uint64_t count);
// The number of bytes that are not continuation bytes.
size_t CountUTF8Characters(std::string_view text);

// The bytes in the first sequence of a text that is not empty; 0 when that sequence is cut short,
// overlong or without a lead byte.
size_t WellFormedUTF8Length(std::string_view text);

// The bytes that EncodeUTF8 writes.
size_t EncodedUTF8Length(uint64_t codePoint);
// Writes one to four bytes, for surrogates too, and returns their end; nothing from 0x200000 up.
char* EncodeUTF8(uint64_t codePoint, char* out);

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr bool IsASCIIWhitespace(char32_t code) { return code == ' ' || (code >= 9 && code <= 13); }
bool IsWhitespace(char32_t code);

// These follow the simple case folding of Unicode 3.2 below 0x10000, so that results do not change
// with the system's libraries or locale. A code without a partner stays as it is.
char32_t UnicodeToUpper(char32_t code);
char32_t UnicodeToLower(char32_t code);
// The one other code that UnicodeToUpper makes equal to this one, or else the code itself.
char32_t UnicodeCasePartner(char32_t code);

}  // namespace vell
