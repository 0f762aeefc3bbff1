#include "core/string/byte_coding.h"

#include <algorithm>
#include <array>
#include <string>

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

void AppendHexPair(uint8_t byte, std::string& out) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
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
  std::string result;
  for (const uint8_t byte : bytes.View()) {
    if (NeedsNoEscape(byte)) {
      result += static_cast<char>(byte);
    } else {
      result += '%';
      AppendHexPair(byte, result);
    }
  }
  return string(result, kEncodingASCII);
}

string URLPercentDecode(StringRef text, TextEncodingCode encoding) {
  std::string result;
  for (std::string_view rest = text.View(); !rest.empty();) {
    if (BeginsWithEscape(rest)) {
      result += static_cast<char>(HexDigitValue(rest[1]) << 4 | HexDigitValue(rest[2]));
      rest.remove_prefix(3);
    } else {
      result += rest.front();
      rest.remove_prefix(1);
    }
  }
  return string(result, encoding);
}

string EncodeHexString(StringRef bytes, bool withSpaces) {
  std::string result;
  result.reserve(bytes.Length() * (withSpaces ? 3 : 2));
  for (const uint8_t byte : bytes.View()) {
    if (withSpaces && !result.empty()) result += ' ';
    AppendHexPair(byte, result);
  }
  return string(result, kEncodingUTF8);
}

string DecodeHexString(StringRef text) {
  const std::string_view digits = text.View();
  std::string result;
  for (size_t i = 0; i + 1 < digits.size(); ++i) {
    const int high = HexDigitValue(digits[i]);
    if (high < 0) continue;
    const int low = std::max(HexDigitValue(digits[++i]), 0);
    result += static_cast<char>(high << 4 | low);
  }
  return string(result, kEncodingUTF8);
}

string DecodeBase64String(StringRef text) {
  std::string result;
  uint32_t bits = 0;
  int bitCount = 0;
  for (const uint8_t letter : text.View()) {
    if (kBase64Values[letter] == kNotBase64) break;
    bits = bits << 6 | kBase64Values[letter];
    bitCount += 6;
    if (bitCount < 8) continue;
    bitCount -= 8;
    result += static_cast<char>(bits >> bitCount);
  }
  return string(result, kEncodingUnknown);
}

}  // namespace vell
