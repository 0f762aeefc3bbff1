#include "values/number/val.h"

#include <algorithm>
#include <array>

#include "base/c_locale.h"
#include "core/encoding/conversion.h"
#include "core/string/number_strings.h"
#include "core/string/string_functions.h"
#include "values/number/digits.h"
#include "values/number/number_format.h"
#include "vell/number.h"

namespace vell {
namespace {

// The part of a String that Val looks at: its first 127 bytes in UTF-8, less leading blanks.
class ValWindow {
 public:
  explicit ValWindow(StringRef text) {
    const int64_t count =
        GetStringOps().GetBytes(text, mBytes.data(), std::ssize(mBytes), kEncodingUTF8);
    mBytes.back() = '\0';
    mText = {mBytes.data(), static_cast<size_t>(count)};
    SkipBlanks(mText);
  }
  ValWindow(const ValWindow&) = delete;
  ValWindow& operator=(const ValWindow&) = delete;

  std::string_view View() const { return mText; }
  const char* CString() const { return mText.data(); }

 private:
  std::array<char, 128> mBytes = {};
  std::string_view mText;
};

// Unlike ReadDigits, this passes over what is no digit.
uint64_t ReadAllDigits(std::string_view digits, Radix radix, bool* error = nullptr) {
  if (radix == kHexadecimal) return parseHexDigits(digits, error);
  return radix == kOctal ? parseOctalDigits(digits, error) : parseBinaryDigits(digits, error);
}

bool TakeOneOf(std::string_view& text, std::string_view characters) {
  if (text.empty() || characters.find(text.front()) == characters.npos) return false;
  text.remove_prefix(1);
  return true;
}

bool IsDecimalNumber(std::string_view text) {
  if (text.starts_with(',') || text == ".") return false;
  TakeOneOf(text, "+-");
  if (text.empty()) return false;

  bool hasDigit = false;
  do {
    hasDigit |= !TakeDecimalDigits(text).empty();
  } while (Take(text, ','));
  const bool hasPoint = Take(text, '.');
  TakeDecimalDigits(text);
  if (text.empty()) return true;

  if (!(hasDigit || hasPoint) || !TakeOneOf(text, "eEdD") || text.empty()) return false;
  TakeOneOf(text, "+-");
  return std::all_of(text.begin(), text.end(), [](char character) {
    return IsASCIIDigit(static_cast<uint8_t>(character)) || kBlanks.find(character) != kBlanks.npos;
  });
}

string InASCIICompatibleEncoding(stringStorage* text) {
  const string value(text);
  return value.Encoding() == kEncodingUTF8 ? value : ConvertStringEncoding(value, kEncodingASCII);
}

// Reads the digits of an exponent. Any that is larger than a String is long acts like the largest.
int64_t ReadExponent(std::string_view& text) {
  constexpr int64_t kLargestExponent = int64_t{1} << 40;
  if (!TakeOneOf(text, "eE")) return 0;
  const bool negative = text.starts_with('-');
  TakeOneOf(text, "+-");
  int64_t exponent = 0;
  for (const char digit : TakeDecimalDigits(text)) {
    exponent = std::min(exponent * 10 + (digit - '0'), kLargestExponent);
  }
  return negative ? -exponent : exponent;
}

// Moves the point `exponent` places to the right and drops what is then behind it.
uint64_t MovePoint(uint64_t value, std::string_view decimals, int64_t exponent) {
  for (; exponent < 0 && value != 0; ++exponent) {
    value = static_cast<uint64_t>(static_cast<int64_t>(value) / 10);
  }
  for (; exponent > 0 && (value != 0 || !decimals.empty()); --exponent) {
    value *= 10;
    if (decimals.empty()) continue;
    value += static_cast<uint64_t>(decimals.front() - '0');
    decimals.remove_prefix(1);
  }
  return value;
}

}  // namespace

bool IsNumericString(const string& text) {
  const ValWindow window(text);
  std::string_view rest = window.View();
  const std::optional<Radix> radix = ReadRadixPrefix(rest);
  if (!radix) return IsDecimalNumber(window.CString());
  bool error = false;
  ReadAllDigits(rest, *radix, &error);
  return !error;
}

}  // namespace vell

using namespace vell;

double StringVal(stringStorage* text) {
  const ValWindow window(text);
  std::string_view rest = window.View();
  const std::optional<Radix> radix = ReadRadixPrefix(rest);
  if (!radix) return NoLocale::Strtod(window.CString());
  return static_cast<double>(static_cast<int64_t>(ReadAllDigits(rest, *radix)));
}

double runCDbl(stringStorage* text) {
  const NumberSeparators separators = GetLocaleSeparators();
  const string ungrouped = replaceAll(text, string(separators.thousands, kEncodingUTF8), {});
  const string number =
      replaceAll(ungrouped, string(separators.decimal, kEncodingUTF8), string('.'));
  return StringVal(number.Get());
}

int64_t runCLong(stringStorage* text) {
  const string bytes = InASCIICompatibleEncoding(text);
  return static_cast<int64_t>(ReadInteger(bytes.View(), /*allowSign=*/true));
}

int64_t StringToInt64(stringStorage* text) {
  const string bytes = InASCIICompatibleEncoding(text);
  std::string_view rest = bytes.View();
  SkipBlanks(rest);
  if (const auto radix = ReadRadixPrefix(rest)) {
    return static_cast<int64_t>(ReadAllDigits(rest, *radix));
  }

  const bool negative = rest.starts_with('-');
  TakeOneOf(rest, "+-");
  const uint64_t whole = ReadDigits(rest, kDecimal);
  const std::string_view decimals = Take(rest, '.') ? TakeDecimalDigits(rest) : "";
  const uint64_t value = MovePoint(whole, decimals, ReadExponent(rest));
  return static_cast<int64_t>(negative ? 0 - value : value);
}
