#include "base/c_locale.h"

#include <cstdio>
#include <cstdlib>

namespace vell::NoLocale {
namespace {

locale_t CLocale() {
  static const locale_t sLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return sLocale;
}

[[gnu::format(printf, 3, 0)]] int PrintInto(char* destination, size_t capacity, const char* format,
                                            va_list arguments) {
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(destination, capacity, format, copy);
  va_end(copy);
  return length;
}

}  // namespace

Scope::Scope() : mPrevious(uselocale(CLocale())) {}

Scope::~Scope() { uselocale(mPrevious); }

bool PrintfV(std::string& buffer, const char* format, va_list arguments) {
  const Scope scope;
  char small[128];
  const int printed = PrintInto(small, sizeof small, format, arguments);
  if (printed < 0) return false;

  const auto length = static_cast<size_t>(printed);
  if (length < sizeof small) {
    buffer.assign(small, length);
    return true;
  }
  buffer.resize(length);
  return PrintInto(buffer.data(), length + 1, format, arguments) == printed;
}

std::string Format(const char* format, ...) {
  std::string buffer;
  va_list arguments;
  va_start(arguments, format);
  if (!PrintfV(buffer, format, arguments)) buffer.clear();
  va_end(arguments);
  return buffer;
}

double Strtod(const char* text) {
  const Scope scope;
  return std::strtod(text, nullptr);
}

}  // namespace vell::NoLocale
