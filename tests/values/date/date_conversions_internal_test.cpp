/*
 * Tests the internal helpers behind the classic date: the TimeSprintf formatter and the
 * conversions from fields, SQL text and locale text. A DateRecord lists year, month, day, hour,
 * minute and second, and fields left out of the braces are 0.
 */
#include "tests/support/runtime.h"
#include "values/date/classic_date.h"
#include "values/date/date.h"
#include "values/date/time_sprintf.h"

namespace test {
namespace {

std::string SQL(const vell::ObjectHandle& date) {
  return vell::DateToSQLDateTimeString(date.Get()).ToStdString();
}

TEST(TimeSprintf, KnowsEveryConversion) {
  // January 6, 2024 comes before the first Sunday and so has %U 0, while the 14th is the second
  // Sunday and has 2. An unknown conversion and a lone trailing percent sign each yield the error
  // text.
  const std::tuple<vell::DateRecord, const char*, const char*> cases[] = {
      {{2024, 3, 5, 7, 8, 9}, "%c|%x|%X", "Mar 05 07:08:09 2024|Tue, Mar 05, 2024|07:08:09"},
      {{2024, 1, 6}, "%j %w %U %W %y %%", "6 6 0 0 24 %"},
      {{2024, 1, 14}, "%j %w %U %W", "14 0 2 1"},
      {{2023, 1, 1}, "%U", "1"},
      {{987}, "%Y", "987"},
      {{-5}, "%Y %y", "-05 -05"},
      {{2024, 13, 1}, "[%A%B]", "[]"},
      {{}, "%q%", "Error in TimeSprintf() Error in TimeSprintf() "},
  };
  for (const auto& [date, format, text] : cases) EXPECT_EQ(TimeSprintf(format, date), text);
}

TEST(DateConversions, MakeClassicDatesFromFields) {
  EXPECT_EQ(SQL(vell::NewDateFromFields({2024, 2, 30, 10})), "2024-03-01 10:00:00");

  // With year, month and day all 0, the date comes from the present and the time from the fields.
  const vell::ObjectHandle timeOnly = vell::NewDateFromFields({0, 0, 0, 8, 30});
  EXPECT_THAT(SQL(timeOnly), testing::EndsWith(" 08:30:00"));
  EXPECT_GE(dateFieldGetter(timeOnly.Get(), kVellDateYear), 2024);
}

TEST(DateConversions, GiveADateEvenForMalformedSQLText) {
  // The caller gets a date object as well as the exception.
  EXPECT_TRUE(vell::DateFromSQLDateTimeString(vell::string("soon", vell::kEncodingASCII)));
  EXPECT_RAISED("UnsupportedFormatException", "Invalid Date format");
}

TEST(DateConversions, ParseWithoutRaising) {
  EXPECT_EQ(Date_SecondsFrom1970(vell::ParseDateWithLocale("1970-01-02", nullptr).Get()), 86400);
  EXPECT_FALSE(vell::ParseDateWithLocale("soon", nullptr));
}

}  // namespace
}  // namespace test
