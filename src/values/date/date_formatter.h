#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/exception/error_or.h"
#include "core/text/text.h"
#include "values/date/vell_date_imp.h"

namespace vell {

// How fully a date or a time is written. Any other number counts as kMedium.
enum class FormatStyle : int32_t { kShort = 0, kMedium = 1, kLong = 2, kFull = 3, kNone = 4 };

// Writes and reads the newer API's dates in one ICU locale. The raw locale, "en_POSIX_US", ignores
// styles and knows only the SQL forms.
class DateFormatterImp {
 public:
  explicit DateFormatterImp(std::string localeName) : mLocaleName(std::move(localeName)) {}

  // Dates are written in their own time zone. The pattern has ICU's syntax.
  ErrorOr<TextHandle> FormatPattern(const VellDateImp& date, const TextHandle& pattern) const;
  TextHandle FormatStyles(const VellDateImp& date, FormatStyle dateStyle,
                          FormatStyle timeStyle) const;

  // Text after the date is ignored, unless a time there cannot be read. Parse reads in the current
  // time zone.
  ErrorOr<VellDateImp> Parse(const TextHandle& text) const;
  ErrorOr<VellDateImp> ParseInTimeZone(const TextHandle& text, const TimeZoneImp& zone) const;

 private:
  bool IsRaw() const;

  std::string mLocaleName;
};

// The formatter of a Vell.Core.Locale, or of the raw locale for Nil. Nothing, with an exception
// pending, for a Locale whose constructor never ran.
std::optional<DateFormatterImp> DateFormatterFor(RuntimeObject* locale);

}  // namespace vell
