/*
 * Measures, counts, encodes and checks UTF-8 at the level of bytes. The walking and counting
 * functions take each byte that is no continuation byte as the start of a character, so damaged
 * text yields a result too. Long stretches are counted eight bytes at a time.
 */
#include "core/encoding/unicode.h"

#include "base/bytes.h"

namespace vell {
namespace {

constexpr size_t kWordSize = sizeof(uint64_t);

// How many of eight bytes are no continuation bytes.
size_t CountLeadsInWord(const char* bytes) {
  constexpr uint64_t kLowBits = 0x0101010101010101;
  const auto word = LoadUnaligned<uint64_t>(bytes);
  // A continuation byte is 10xxxxxx, so bit 7 clear or bit 6 set marks a lead. Each byte keeps
  // that answer in its lowest bit.
  const uint64_t leads = (~word >> 7 | word >> 6) & kLowBits;
  // The multiplication adds up all eight bits in the top byte; the sum is at most 8 and cannot
  // overflow it.
  return leads * kLowBits >> 56;
}

}  // namespace

size_t AdvanceUTF8(std::string_view text, uint64_t count) {
  if (count == 0 || text.empty()) return 0;
  // The first byte begins a character whatever it is, so the `count`th lead after it is sought.
  size_t offset = 1;
  // A word holds at most eight leads, so while `count` exceeds 8 the sought one cannot be skipped.
  for (; count > kWordSize && offset + kWordSize <= text.size(); offset += kWordSize) {
    count -= CountLeadsInWord(&text[offset]);
  }
  for (; offset < text.size(); ++offset) {
    if (!IsUTF8Continuation(text[offset]) && --count == 0) break;
  }
  return offset;
}

size_t RetreatUTF8(std::string_view text, uint64_t count) {
  size_t offset = text.size();
  for (; count > 0 && offset > 0; --count) {
    do {
      --offset;
    } while (offset > 0 && IsUTF8Continuation(text[offset]));
  }
  // The bytes stepped over, counted from the end, not an offset from the start.
  return text.size() - offset;
}

size_t CountUTF8Characters(std::string_view text) {
  size_t count = 0;
  for (; text.size() >= kWordSize; text.remove_prefix(kWordSize)) {
    count += CountLeadsInWord(text.data());
  }
  for (const uint8_t byte : text) count += !IsUTF8Continuation(byte);
  return count;
}

size_t EncodedUTF8Length(uint64_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return codePoint < 0x200000 ? 4 : 0;
}

// U+20AC has length 3 and becomes E2 82 AC. From 0x200000 upwards the length is 0 and nothing is
// written.
char* EncodeUTF8(uint64_t codePoint, char* out) {
  constexpr uint8_t kLeadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  const size_t length = EncodedUTF8Length(codePoint);
  for (size_t i = 0; i < length; ++i) {
    const uint64_t bits = codePoint >> (6 * (length - 1 - i));
    *out++ = static_cast<char>(i == 0 ? kLeadMarks[length] | bits : 0x80 | (bits & 0x3F));
  }
  return out;
}

// The text must not be empty.
size_t WellFormedUTF8Length(std::string_view text) {
  const uint8_t lead = text.front();
  if (lead < 0x80) return 1;
  const size_t length = UTF8SequenceLength(lead);
  const bool complete = UTF8CharLength(text.substr(0, length)) == length;
  if (!complete || IsUTF8Continuation(lead) || lead >= 0xF8) return 0;
  // Rejects overlong forms: C0 80 decodes to 0, which needs one byte, not two.
  return EncodedUTF8Length(DecodeUTF8(text)) == length ? length : 0;
}

bool IsWhitespace(char32_t code) {
  constexpr std::u32string_view kScattered =
      U"\u0085\u00A0\u1680\u180E\u2028\u2029\u202F\u205F\u3000";
  if (code < 0x80) return IsASCIIWhitespace(code);
  return (code >= 0x2000 && code <= 0x200A) || kScattered.find(code) != kScattered.npos;
}

}  // namespace vell
