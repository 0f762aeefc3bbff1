#include "values/number/number_format.h"

#include <langinfo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/bytes.h"
#include "base/saturate.h"
#include "core/encoding/unicode.h"
#include "values/number/digits.h"

namespace vell {
namespace {

constexpr auto npos = std::string_view::npos;

// The value with that many decimals, rounded as printf rounds. An exponent has a sign and no
// leading zeros, so that the exponent 0 has no digit at all.
std::string FormatDigits(std::chars_format format, int decimals, double value) {
  if (std::isnan(value)) return "NaN";

  constexpr size_t kRoomBesideDecimals = std::numeric_limits<double>::max_exponent10 + 4;
  std::string digits(kRoomBesideDecimals + static_cast<size_t>(decimals), '\0');
  char* first = digits.data();
  const char* last = std::to_chars(first, first + digits.size(), value, format, decimals).ptr;
  digits.resize(static_cast<size_t>(last - first));

  // A number that has been rounded to zero has no sign.
  if (digits[0] == '-' && (value == 0 || digits.find_first_not_of("0.", 1) == npos)) {
    digits.erase(0, 1);
  }
  if (const size_t letter = digits.find('e'); letter != npos) {
    const size_t exponent = letter + 2;
    digits.erase(exponent, digits.find_first_not_of('0', exponent) - exponent);
  }
  return digits;
}

// Where a double keeps more digits than a rounding to `decimals` shows, the shortest text that
// reads back as the value lies nearer to it than half a step of that rounding. Such a text that
// needs no more decimals than that is then what the rounding gives, without its trailing zeros.
constexpr int kDigitsThatADoubleKeeps = 15;

bool ShortestFixed(double value, int decimals, std::string& text) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return false;
  const std::string_view shortest(buffer, static_cast<size_t>(end - buffer));
  const size_t point = shortest.find('.');
  if (point != npos && shortest.size() - point - 1 > static_cast<size_t>(decimals)) return false;
  text = shortest;
  return true;
}

void TrimTrailingZeros(std::string& digits) { digits.erase(digits.find_last_not_of('0') + 1); }

int CountIntegerDigits(double value) {
  if (!std::isfinite(value)) return 0;
  int count = 0;
  for (value = std::fabs(value); value >= 1; value /= 10) ++count;
  return count;
}

bool ReadsWellInFixedNotation(double value) {
  const double magnitude = std::fabs(value);
  return value == 0 || (magnitude >= 1e-5 && magnitude <= 1e6);
}

// The offset of the first ";" that no backslash hides.
size_t FindSectionEnd(std::string_view picture) {
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == ';') return i;
    if (picture[i] == '\\') ++i;
  }
  return npos;
}

std::string_view SelectFormatSection(std::string_view picture, double value) {
  if (EqualsIgnoringCase(picture, "Scientific")) return "-#.000000E+";

  const size_t firstEnd = FindSectionEnd(picture);
  const std::string_view positive = picture.substr(0, firstEnd);
  if (value > 0 || firstEnd == npos) return positive;

  const std::string_view rest = picture.substr(firstEnd + 1);
  const size_t secondEnd = FindSectionEnd(rest);
  if (value < 0) return rest.substr(0, secondEnd);
  return secondEnd == npos ? positive : rest.substr(secondEnd + 1);
}

// What a section of a picture asks for.
struct SectionSummary {
  int64_t integerPlaceholders = 0;
  int64_t fractionPlaceholders = 0;
  bool hasPercent = false;
  bool hasGrouping = false;
  bool hasExponent = false;
};

SectionSummary Summarize(std::string_view section) {
  SectionSummary summary;
  int64_t* placeholders = &summary.integerPlaceholders;
  for (size_t i = 0; i < section.size(); ++i) {
    switch (section[i]) {
      case '\\': ++i; break;
      case '#':
      case '0':
        if (!summary.hasExponent) ++*placeholders;
        break;
      case '.': placeholders = &summary.fractionPlaceholders; break;
      case '%': summary.hasPercent = true; break;
      case ',': summary.hasGrouping = true; break;
      case 'e':
      case 'E': summary.hasExponent = true; break;
    }
  }
  return summary;
}

// Lays the digits of one number out along one section of a picture.
class SectionWriter {
 public:
  SectionWriter(std::string_view section, NumberSeparators separators, double value)
      : mRest(section), mSummary(Summarize(section)), mSeparators(separators), mValue(value) {
    MakeDigits();
  }

  std::string Write() && {
    while (!mRest.empty()) {
      const char symbol = mRest.front();
      mRest.remove_prefix(1);
      WriteSymbol(symbol);
    }
    return std::move(mResult);
  }

 private:
  static constexpr int64_t kGroupSize = 3;

  void MakeDigits() {
    const double magnitude = std::fabs(mValue) * (mSummary.hasPercent ? 100.0 : 1.0);
    mMantissa = FormatDigits(
        mSummary.hasExponent ? std::chars_format::scientific : std::chars_format::fixed,
        Saturate<int>(mSummary.fractionPlaceholders), magnitude);
    if (const size_t letter = mMantissa.find('e'); letter != npos) {
      mExponent = mMantissa.substr(letter + 1);
      if (mExponent.size() == 1) mExponent += '0';
      mMantissa.erase(letter);
    }
    if (mSummary.fractionPlaceholders > 0) TrimTrailingZeros(mMantissa);
    mIntegerDigits = static_cast<int64_t>(std::min(mMantissa.find('.'), mMantissa.size()));
  }

  // Whatever has no meaning here is dropped: literal text needs a backslash.
  void WriteSymbol(char symbol) {
    switch (symbol) {
      case '\\': WriteEscaped(); break;
      case '#':
      case '0': WritePlaceholder(symbol); break;
      case '.': WritePoint(); break;
      case '+':
      case '-': WriteSign(symbol); break;
      case '%':
      case '(':
      case ')': mResult += symbol; break;
      case 'e':
      case 'E': WriteExponent(symbol); break;
    }
  }

  void WriteEscaped() {
    if (mRest.empty()) return;
    const size_t length = UTF8CharLength(mRest);
    mResult += mRest.substr(0, length);
    mRest.remove_prefix(length);
  }

  void WritePlaceholder(char placeholder) {
    if (mExponentDone) return;
    const int64_t position = mPosition++;
    if (mPointSeen) {
      WriteDigit(mIntegerDigits + 1 + position, placeholder);
      return;
    }
    const int64_t index = mIntegerDigits - mSummary.integerPlaceholders + position;
    // The first placeholder also takes the digits that have none of their own, and pads nothing:
    // with no integer placeholder counted, as for "inf" before an exponent, it asks for one more.
    if (position == 0 && index > 0) {
      for (int64_t taken = 0; taken <= index; ++taken) WriteDigit(taken, '#');
      return;
    }
    WriteDigit(index, placeholder);
  }

  void WriteDigit(int64_t index, char placeholder) {
    const bool exists = index >= 0 && index < std::ssize(mMantissa);
    if (!exists && placeholder == '#') return;

    const bool startsGroup = !mPointSeen && (mIntegerDigits - index) % kGroupSize == 0;
    if (mSummary.hasGrouping && mDigitWritten && startsGroup) mResult += mSeparators.thousands;
    mResult += exists ? mMantissa[static_cast<size_t>(index)] : '0';
    mDigitWritten = true;
  }

  void WritePoint() {
    if (mPointSeen) return;
    mResult += mSeparators.decimal;
    mPointSeen = true;
    mPosition = 0;
  }

  void WriteSign(char symbol) {
    if (mValue < 0) mResult += '-';
    if (mValue > 0 && symbol == '+') mResult += '+';
  }

  void WriteExponent(char letter) {
    if (mExponent.empty()) return;
    std::string_view exponent = mExponent;
    if (!Take(mRest, '+') && Take(mRest, '-')) Take(exponent, '+');
    mResult += letter;
    mResult += exponent;
    mExponentDone = true;
  }

  std::string_view mRest;
  const SectionSummary mSummary;
  const NumberSeparators mSeparators;
  const double mValue;

  // Digits with at most one point; "NaN" and "inf" are placed as if they were integer digits.
  std::string mMantissa;
  int64_t mIntegerDigits = 0;
  // A sign and digits, or nothing.
  std::string mExponent;

  std::string mResult;
  // The placeholders met so far on this side of the point.
  int64_t mPosition = 0;
  bool mPointSeen = false;
  bool mDigitWritten = false;
  bool mExponentDone = false;
};

}  // namespace

NumberSeparators GetLocaleSeparators() {
  NumberSeparators separators;
  if (const char* decimal = nl_langinfo(MON_DECIMAL_POINT); *decimal) separators.decimal = decimal;
  if (const char* thousands = nl_langinfo(MON_THOUSANDS_SEP); *thousands) {
    separators.thousands = thousands;
  } else if (separators.decimal == separators.thousands) {
    // A locale that marks decimals with a comma and names no grouping groups by points, so that
    // grouped numbers still read back.
    separators.thousands = ".";
  }
  return separators;
}

string FormatNumberWithSpec(const string& picture, bool useLocaleSeparators, double value) {
  const string utf8 = picture.ToUTF8();
  const NumberSeparators separators =
      useLocaleSeparators ? GetLocaleSeparators() : NumberSeparators();
  return {SectionWriter(SelectFormatSection(utf8.View(), value), separators, value).Write(),
          kEncodingUTF8};
}

string FormatDoubleSignificant(Notation notation, int digits, double value) {
  const bool fixed = notation == Notation::kAutomatic ? ReadsWellInFixedNotation(value)
                                                      : notation == Notation::kFixed;
  if (!fixed) {
    return {FormatDigits(std::chars_format::scientific, std::max(digits - 1, 0), value),
            kEncodingUTF8};
  }

  const int integerDigits = CountIntegerDigits(value);
  const int decimals = std::max(digits - integerDigits, 0);
  std::string text;
  if (std::isfinite(value) && std::max(digits, integerDigits) <= kDigitsThatADoubleKeeps &&
      ShortestFixed(value, decimals, text)) {
    // A zero has no sign.
    return {value == 0 ? "0" : text, kEncodingUTF8};
  }
  text = FormatDigits(std::chars_format::fixed, decimals, value);
  if (decimals > 0) TrimTrailingZeros(text);
  if (text.ends_with('.')) text.pop_back();
  return {text, kEncodingUTF8};
}

string DoubleToString(double value) {
  constexpr int kSignificantDigits = 7;
  return FormatDoubleSignificant(Notation::kAutomatic, kSignificantDigits, value);
}

}  // namespace vell
