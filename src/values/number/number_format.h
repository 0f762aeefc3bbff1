#pragma once

#include <cstdint>
#include <string_view>

#include "core/string/string.h"

namespace vell {

// The separators of numbers, in UTF-8.
struct NumberSeparators {
  std::string_view thousands = ",";
  std::string_view decimal = ".";
};

// The separators that the process locale uses for money, or the defaults where it has none. Valid
// until the process locale changes.
NumberSeparators GetLocaleSeparators();

// The language's Format: `picture` has up to three sections, for positive, negative and zero.
string FormatNumberWithSpec(const string& picture, bool useLocaleSeparators, double value);

enum class Notation { kAutomatic = -1, kScientific = 0, kFixed = 1 };

// The value to `digits` significant digits, always with "." as the point. Automatic notation is
// fixed from 1e-5 to 1e6.
string FormatDoubleSignificant(Notation notation, int digits, double value);

// The language's Str: seven significant digits.
string DoubleToString(double value);

}  // namespace vell
