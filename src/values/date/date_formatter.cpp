#include "values/date/date_formatter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/text/icu_handles.h"
#include "core/text/text_buffer.h"
#include "values/locale/locale.h"

namespace vell {
namespace {

constexpr std::u16string_view kSQLDateTimePattern = u"yyyy-MM-dd HH:mm:ss";
constexpr std::u16string_view kSQLDateTimeMinutesPattern = u"yyyy-MM-dd HH:mm";
constexpr std::u16string_view kSQLDatePattern = u"yyyy-MM-dd";

constexpr UDateFormatStyle kParseStyles[] = {UDAT_FULL, UDAT_LONG, UDAT_MEDIUM, UDAT_SHORT,
                                             UDAT_NONE};

// In UTF-16 units.
constexpr int32_t kLongestPatternResult = 1024;
constexpr size_t kUsualResultLength = 256;

// What an ICU format writes and reads: a pattern, or a pair of styles.
struct Layout {
  std::u16string_view pattern;
  UDateFormatStyle dateStyle = UDAT_PATTERN;
  UDateFormatStyle timeStyle = UDAT_PATTERN;
};

UDateFormatStyle MapFormatStyle(FormatStyle style) {
  switch (style) {
    case FormatStyle::kShort: return UDAT_SHORT;
    case FormatStyle::kLong: return UDAT_LONG;
    case FormatStyle::kFull: return UDAT_FULL;
    case FormatStyle::kNone: return UDAT_NONE;
    default: return UDAT_MEDIUM;
  }
}

// Null when ICU refuses.
DateFormatHandle OpenFormat(const std::string& locale, const TimeZoneImp& zone,
                            const Layout& layout) {
  UErrorCode status = U_ZERO_ERROR;
  return DateFormatHandle(udat_open(layout.timeStyle, layout.dateStyle, locale.c_str(),
                                    zone.name.UTF16Buffer(), zone.name.UnitCount(),
                                    layout.pattern.data(),
                                    static_cast<int32_t>(layout.pattern.size()), &status));
}

std::optional<TextHandle> Format(const DateFormatHandle& format, const VellDateImp& date) {
  std::u16string units(kUsualResultLength, u'\0');
  UErrorCode status;
  do {
    status = U_ZERO_ERROR;
    const int32_t length = udat_format(format.get(), date.Milliseconds(), units.data(),
                                       static_cast<int32_t>(units.size()), nullptr, &status);
    if (length >= 0) units.resize(static_cast<size_t>(length));
  } while (status == U_BUFFER_OVERFLOW_ERROR);
  if (U_FAILURE(status)) return std::nullopt;
  return CreateTextFromUTF16(units);
}

// A parse that ICU accepted, and how far into the text it read.
struct Parsed {
  VellDateImp date;
  int32_t end = 0;
};

bool IsNoBreakSpace(char16_t unit) { return unit == u'\u00A0' || unit == u'\u202F'; }

std::u16string WithPlainSpaces(std::u16string_view units) {
  std::u16string plain(units);
  std::ranges::replace_if(plain, IsNoBreakSpace, u' ');
  return plain;
}

// Many locales write a no-break space in their times, as before the "PM" of "1:15 PM", where a
// plain one is typed, and a strict parse does not take the one for the other. Such a format, and
// the text read with it, then take plain spaces in their place; each space keeps its place in the
// text. False when the format has none.
bool ReadNoBreakSpacesAsPlainOnes(const DateFormatHandle& format) {
  const TextHandle pattern = TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return udat_toPattern(format.get(), false, units, capacity, status);
  });
  if (std::ranges::none_of(pattern.Units(), IsNoBreakSpace)) return false;
  const std::u16string plain = WithPlainSpaces(pattern.Units());
  udat_applyPattern(format.get(), false, plain.data(), static_cast<int32_t>(plain.size()));
  return true;
}

std::optional<Parsed> ParseStrictly(const std::string& locale, const TextHandle& text,
                                    const TimeZoneImp& zone, const Layout& layout) {
  const DateFormatHandle format = OpenFormat(locale, zone, layout);
  if (!format) return std::nullopt;
  udat_setLenient(format.get(), false);
  std::u16string units(text.Units());
  if (ReadNoBreakSpacesAsPlainOnes(format)) units = WithPlainSpaces(units);
  UErrorCode status = U_ZERO_ERROR;
  int32_t end = 0;
  const UDate moment =
      udat_parse(format.get(), units.data(), static_cast<int32_t>(units.size()), &end, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return Parsed{VellDateImp::FromMilliseconds(zone, moment), end};
}

// A strict parse in the zone refuses a time that the zone skips, as on the night that the clocks go
// forward, and a shorter form would then read the date alone and give midnight. Such a text is read
// as SQL text is: on a clock that daylight saving never moves, and then set on the zone's clock. A
// text that names its own zone is refused on both clocks alike.
std::optional<Parsed> ParseStyles(const std::string& locale, const TextHandle& text,
                                  const TimeZoneImp& zone, const Layout& layout) {
  if (std::optional<Parsed> parsed = ParseStrictly(locale, text, zone, layout)) return parsed;
  std::optional<Parsed> parsed = ParseStrictly(locale, text, TimeZoneImp::FromGMTOffset(0), layout);
  if (parsed) parsed->date = VellDateImp::FromComponents(zone, parsed->date.Components());
  return parsed;
}

// The fields are read on a clock that daylight saving never moves, where every time of day exists,
// and then set on the zone's clock, as a Date made of them is: a time that the zone skips is not
// refused. A shorter form does not take a text whose time it leaves unread, as in "25:00" or in the
// "T13:15" of ISO 8601, which would otherwise come out as the start of its day.
ErrorOr<VellDateImp> ParseSQL(const std::string& locale, const TextHandle& text,
                              const TimeZoneImp& zone) {
  struct Form {
    std::u16string_view pattern;
    std::u16string_view longerFormGoesOn;
  };
  static constexpr Form kForms[] = {
      {kSQLDateTimePattern, u""}, {kSQLDateTimeMinutesPattern, u":"}, {kSQLDatePattern, u" Tt"}};
  const TimeZoneImp steadyClock = TimeZoneImp::FromGMTOffset(0);
  const std::u16string_view units = text.Units();
  for (const Form& form : kForms) {
    const std::optional<Parsed> parsed =
        ParseStrictly(locale, text, steadyClock, {.pattern = form.pattern});
    if (!parsed) continue;
    const std::u16string_view rest = units.substr(static_cast<size_t>(parsed->end));
    if (rest.size() > 1 && form.longerFormGoesOn.find(rest[0]) != std::u16string_view::npos &&
        rest[1] >= u'0' && rest[1] <= u'9') {
      continue;
    }
    return VellDateImp::FromComponents(zone, parsed->date.Components());
  }
  return Failure{MakeFrameworkException(
      RuntimeExceptionClass,
      "Parse error: date needs to be in the format of YYYY-MM-DD HH:MM or YYYY-MM-DD")};
}

// The first pair of styles that reads the whole text, else the first of those that read the most
// of it. A longer date form can read the date of a shorter one and stop there, as "MMMM d, y" does
// with "Mar 5, 2024, 1:15 PM", which would otherwise lose its time and come out as midnight.
ErrorOr<VellDateImp> ParseAnyStyle(const std::string& locale, const TextHandle& text,
                                   const TimeZoneImp& zone) {
  std::optional<Parsed> best;
  for (UDateFormatStyle dateStyle : kParseStyles) {
    for (UDateFormatStyle timeStyle : kParseStyles) {
      std::optional<Parsed> parsed = ParseStyles(locale, text, zone, {{}, dateStyle, timeStyle});
      if (!parsed || (best && parsed->end <= best->end)) continue;
      if (parsed->end >= text.UnitCount()) return parsed->date;
      best = std::move(parsed);
    }
  }
  if (best) return best->date;
  return Failure{MakeFrameworkException(RuntimeExceptionClass,
                                        "Date is not in an accepted format for parsing")};
}

}  // namespace

ErrorOr<TextHandle> DateFormatterImp::FormatPattern(const VellDateImp& date,
                                                    const TextHandle& pattern) const {
  const DateFormatHandle format =
      OpenFormat(mLocaleName, date.TimeZone(), {.pattern = pattern.Units()});
  if (!format) {
    return Failure{MakeFrameworkException(FrameworkInvalidArgumentExceptionClass, "Bad format")};
  }
  const std::optional<TextHandle> text = Format(format, date);
  if (text && text->UnitCount() <= kLongestPatternResult) return *text;
  return Failure{
      MakeFrameworkException(FrameworkInvalidArgumentExceptionClass, "Unable to format date/time")};
}

TextHandle DateFormatterImp::FormatStyles(const VellDateImp& date, FormatStyle dateStyle,
                                          FormatStyle timeStyle) const {
  const Layout layout = IsRaw() ? Layout{.pattern = kSQLDateTimePattern}
                                : Layout{{}, MapFormatStyle(dateStyle), MapFormatStyle(timeStyle)};
  const DateFormatHandle format = OpenFormat(mLocaleName, date.TimeZone(), layout);
  const std::optional<TextHandle> text = format ? Format(format, date) : std::nullopt;
  return VELL_CHECK_AS(text, "U_SUCCESS(status)") ? *text : TextHandle();
}

ErrorOr<VellDateImp> DateFormatterImp::Parse(const TextHandle& text) const {
  return ParseInTimeZone(text, TimeZoneImp::Current());
}

ErrorOr<VellDateImp> DateFormatterImp::ParseInTimeZone(const TextHandle& text,
                                                       const TimeZoneImp& zone) const {
  return IsRaw() ? ParseSQL(mLocaleName, text, zone) : ParseAnyStyle(mLocaleName, text, zone);
}

bool DateFormatterImp::IsRaw() const { return mLocaleName == kRawLocaleICUName; }

std::optional<DateFormatterImp> DateFormatterFor(RuntimeObject* locale) {
  const VellLocaleImp* imp = GetLocaleImp(locale);
  if (!imp) return std::nullopt;
  return DateFormatterImp(imp->ICUName());
}

}  // namespace vell
