#pragma once

#include <locale.h>

#include <cstdarg>
#include <string>

// Printing and parsing of numbers that ignores the user's locale: the decimal point is always ".".
// Only the calling thread's locale changes, and only during the call.
namespace vell::NoLocale {

// Puts the calling thread into the "C" locale for as long as it lives.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  locale_t mPrevious;
};

// Replaces the contents of `buffer` with the printed characters. False when printing fails.
[[gnu::format(printf, 2, 0)]] bool PrintfV(std::string& buffer, const char* format,
                                           va_list arguments);

// The printed characters, or nothing when printing fails.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// The number at the start of `text`, or 0 when there is none.
double Strtod(const char* text);

}  // namespace vell::NoLocale
