#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vell {

// A Currency is an int64_t that holds the amount times this.
inline constexpr int64_t kCurrencyScale = 10000;

struct ParsedCurrency {
  // As much as could be read, clamped to the range of Currency.
  int64_t value = 0;
  // Whether the whole text was an amount that Currency can hold exactly.
  bool ok = false;
};

// Reads leading blanks, an optional "-", digits and up to four decimals.
ParsedCurrency ParseCurrency(std::string_view text);

// The amount with "." as the point and no trailing zeros.
std::string FormatCurrencyNoLocale(int64_t value);

}  // namespace vell
