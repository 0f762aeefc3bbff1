#pragma once

#include <unicode/utypes.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/text/text.h"

namespace vell {

// What ICU read, which is 0 when it could read nothing.
template <typename T>
struct ParsedNumber {
  T value = 0;
  UErrorCode status = U_ZERO_ERROR;

  // After a failure: 0, with a RuntimeException pending whose message is ICU's name for it.
  T ValueOrRaise() const;
};

// Formats and parses numbers by the rules of one ICU locale. Parsing is lenient and ignores what
// follows the number. Where ICU has no formatter, formatting gives the empty Text.
class NumberFormatterImp {
 public:
  // The formatter of a Vell.Core.Locale. Nothing, with an exception pending, for an object whose
  // constructor never ran.
  static std::optional<NumberFormatterImp> For(RuntimeObject* locale);

  TextHandle FormatInt64(int64_t value) const;
  TextHandle FormatDouble(double value) const;
  TextHandle FormatCurrency(int64_t value) const;

  // Nothing when ICU refuses the pattern.
  std::optional<TextHandle> FormatInt64WithPattern(int64_t value, const TextHandle& pattern) const;
  std::optional<TextHandle> FormatDoubleWithPattern(double value, const TextHandle& pattern) const;

  ParsedNumber<int64_t> ParseInt64(const TextHandle& text) const;
  // A negative number gives the bits of its Int64.
  ParsedNumber<uint64_t> ParseUInt64(const TextHandle& text) const;
  ParsedNumber<double> ParseDouble(const TextHandle& text) const;
  ParsedNumber<int64_t> ParseCurrency(const TextHandle& text) const;

 private:
  explicit NumberFormatterImp(std::string localeName) : mLocaleName(std::move(localeName)) {}

  std::string mLocaleName;
};

}  // namespace vell
