#pragma once

#include <cstdarg>
#include <string>

// Printing and parsing of numbers that ignores the user's locale: the decimal point is always ".".
// Only the calling thread's locale changes, and only during the call.
namespace vell::NoLocale {

// Replaces the contents of `buffer` with the printed characters. False when printing fails.
[[gnu::format(printf, 2, 3)]] bool Printf(std::string& buffer, const char* format, ...);
[[gnu::format(printf, 2, 0)]] bool PrintfV(std::string& buffer, const char* format,
                                           va_list arguments);

// The printed characters, or nothing when printing fails.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// The number at the start of `text`, or 0 when there is none.
double Strtod(const char* text);

}  // namespace vell::NoLocale
