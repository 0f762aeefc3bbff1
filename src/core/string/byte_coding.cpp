#include "core/string/byte_coding.h"

#include <algorithm>
#include <array>

#include "base/bytes.h"

namespace vell {
namespace {

constexpr int8_t kNotBase64 = -1;

constexpr std::array<int8_t, 256> MakeBase64Values() {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::array<int8_t, 256> values{};
  values.fill(kNotBase64);
  int8_t next = 0;
  for (const uint8_t letter : kAlphabet) values[letter] = next++;
  return values;
}

constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Values();

char* WriteHexPair(uint8_t byte, char* out) {
  *out++ = kHexDigits[byte >> 4];
  *out++ = kHexDigits[byte & 0xF];
  return out;
}

bool NeedsNoEscape(uint8_t byte) {
  return IsASCIILetter(byte) || IsASCIIDigit(byte) || byte == '-' || byte == '_' || byte == '.';
}

bool BeginsWithEscape(std::string_view text) {
  return text.size() >= 3 && text[0] == '%' && HexDigitValue(text[1]) >= 0 &&
         HexDigitValue(text[2]) >= 0;
}

}  // namespace

string URLPercentEncode(StringRef bytes) {
  const uint64_t escapes = bytes.Length() - std::ranges::count_if(bytes.View(), NeedsNoEscape);
  return WriteString(bytes.Length() + 2 * escapes, kEncodingASCII, [&](char* out) {
    for (const uint8_t byte : bytes.View()) {
      if (NeedsNoEscape(byte)) {
        *out++ = static_cast<char>(byte);
      } else {
        *out++ = '%';
        out = WriteHexPair(byte, out);
      }
    }
    return out;
  });
}

string URLPercentDecode(StringRef text, TextEncodingCode encoding) {
  return WriteString(text.Length(), encoding, [&](char* out) {
    for (std::string_view rest = text.View(); !rest.empty();) {
      if (BeginsWithEscape(rest)) {
        *out++ = static_cast<char>(HexDigitValue(rest[1]) << 4 | HexDigitValue(rest[2]));
        rest.remove_prefix(3);
      } else {
        *out++ = rest.front();
        rest.remove_prefix(1);
      }
    }
    return out;
  });
}

string EncodeHexString(StringRef bytes, bool withSpaces) {
  return WriteString(bytes.Length() * (withSpaces ? 3 : 2), kEncodingUTF8, [&](char* const first) {
    char* out = first;
    for (const uint8_t byte : bytes.View()) {
      if (withSpaces && out != first) *out++ = ' ';
      out = WriteHexPair(byte, out);
    }
    return out;
  });
}

string DecodeHexString(StringRef text) {
  const std::string_view digits = text.View();
  return WriteString(digits.size() / 2, kEncodingUTF8, [&](char* out) {
    for (size_t i = 0; i + 1 < digits.size(); ++i) {
      const int high = HexDigitValue(digits[i]);
      if (high < 0) continue;
      const int low = std::max(HexDigitValue(digits[++i]), 0);
      *out++ = static_cast<char>(high << 4 | low);
    }
    return out;
  });
}

string DecodeBase64String(StringRef text) {
  return WriteString(text.Length() * 3 / 4, kEncodingUnknown, [&](char* out) {
    uint32_t bits = 0;
    int bitCount = 0;
    for (const uint8_t letter : text.View()) {
      if (kBase64Values[letter] == kNotBase64) break;
      bits = bits << 6 | kBase64Values[letter];
      bitCount += 6;
      if (bitCount < 8) continue;
      bitCount -= 8;
      *out++ = static_cast<char>(bits >> bitCount);
    }
    return out;
  });
}

}  // namespace vell
