#pragma once

#include "core/string/string.h"

namespace vell {

// Whether a String spells a number, as the language's IsNumeric understands it. This allows more
// than Val reads: "," between digits and "d" as the exponent letter.
bool IsNumericString(const string& text);

}  // namespace vell
