/*
 * Exercises the classic date, which keeps calendar fields and a GMT offset and counts its total
 * seconds from 1904 on its own clock, not in UTC. Most tests build a date from SQL text, change a
 * field, the seconds or the offset, and compare the SQL text that comes back. Days and months roll
 * over into their neighbours, while hours, minutes and seconds stay as they were set. Python's
 * calendar is the reference from 1583 on, and worked day counts cover the Julian years before.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "standin/dates.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/date.h"

namespace test {
namespace {

// 66 years with 17 leap days are 24,107 days of 86,400 seconds.
constexpr double kSecondsFrom1904To1970 = 2082844800;
constexpr double kDay = 86400;

std::string SQL(RuntimeObject* date) { return Take(dateSQLDateTimeGetter(date, 0)); }

std::vector<std::string> FiveStrings(RuntimeObject* date) {
  std::vector<std::string> strings;
  // Relies on the five kinds being consecutive numbers, from the short date to the long time.
  for (uint32_t kind = kVellDateShortDate; kind <= kVellDateLongTime; ++kind) {
    strings.push_back(Take(dateStringGetter(date, kind)));
  }
  return strings;
}

// Nil when the text is not a date.
Object Parse(std::string_view text) {
  // Starts as nil so that a failed parse can be told from a successful one by the variable alone,
  // which has to agree with the returned flag.
  RuntimeObject* variable = nullptr;
  const bool parsed = parseDate(Str(text), &variable);
  EXPECT_EQ(parsed, variable != nullptr);
  return Own(variable);
}

TEST(ClassicDate, IsParsedMovedShownStoredAndReadBack) {
  const Object date = Parse("Jan 20, 2024");
  // Day 20 + 45 is January 65, which is February 34 after 31 days and March 5 after the 29 days of
  // February 2024.
  dateFieldSetter(date, kVellDateDay, dateFieldGetter(date, kVellDateDay) + 45);
  dateFieldSetter(date, kVellDateHour, 13);
  dateFieldSetter(date, kVellDateMinute, 15);
  dateFieldSetter(date, kVellDateSecond, 9);
  EXPECT_THAT(FiveStrings(date), ElementsAre("03/05/2024", "Tuesday, March 05, 2024",
                                             "Tue, Mar 05, 2024", "01:15 PM", "01:15:09 PM"));
  EXPECT_EQ(SQL(date), "2024-03-05 13:15:09");
  EXPECT_EQ(dateTotalSecondsGetter(date, 0), kSecondsFrom1904To1970 + 1709644509);

  const Object restored = New("Date");
  dateTotalSecondsSetter(restored, 0, dateTotalSecondsGetter(date, 0));
  EXPECT_EQ(DateCompare(restored, date), 0);
  EXPECT_EQ(DateCompare(NewClassicDate(SQL(date)), date), 0);
}

TEST(ClassicDate, StartsAtLocalTimeAndShowsUTCAtOffsetZero) {
  // The zone has to be set before the date is made, because a new date takes its offset from it.
  UseZone("Asia/Kolkata");
  const auto before = static_cast<double>(std::time(nullptr));
  const Object date = New("Date");
  const auto after = static_cast<double>(std::time(nullptr));
  EXPECT_EQ(dateGMTOffsetGetter(date, 0), 5.5);

  // Changing the offset keeps the moment and moves the clock, here back by 5.5 hours. The total
  // seconds then count UTC and can be held against time().
  dateGMTOffsetSetter(date, 0, 0);
  EXPECT_GE(dateTotalSecondsGetter(date, 0) - kSecondsFrom1904To1970, before);
  EXPECT_LE(dateTotalSecondsGetter(date, 0) - kSecondsFrom1904To1970, after);
}

TEST(ClassicDate, ComparesItsFieldsWhateverTheOffset) {
  const Object moved = NewClassicDate("2024-01-01 00:30:00");
  // The date starts at offset 0, so 00:30 moves back 90 minutes to 23:00 on the day before. The
  // comparison then sees those fields and ignores that the offsets differ.
  dateGMTOffsetSetter(moved, 0, -1.5);
  EXPECT_EQ(DateCompare(moved, NewClassicDate("2023-12-31 23:00:00")), 0);
  EXPECT_EQ(DateCompare(moved, NewClassicDate("2023-12-31 23:00:01")), -1);
  EXPECT_EQ(DateCompare(moved, nullptr), 1);
  EXPECT_EQ(DateCompare(nullptr, moved), -1);
  EXPECT_EQ(DateCompare(nullptr, nullptr), 0);
}

TEST(ClassicDate, AgreesWithPythonsCalendar) {
  // A step of 997 days shares no factor with 7, so the weekday changes from row to row. Python's
  // %U calls the days before the first Sunday week 0; adding 1 unless January 1 is a Sunday makes
  // the week of January 1 week 1. Weekdays run from 1 for Sunday to 7 for Saturday.
  std::istringstream rows(RunProgram({"python3", "-c", R"(
from datetime import date
for ordinal in range(date(1583, 1, 1).toordinal(), date.max.toordinal(), 997):
    d = date.fromordinal(ordinal)
    week = int(d.strftime('%U')) + (date(d.year, 1, 1).weekday() != 6)
    print((d - date(1904, 1, 1)).days, d, d.isoweekday() % 7 + 1, d.timetuple().tm_yday, week))"})
                              .output);
  const Object date = New("Date");
  double days;
  std::string text;
  int64_t dayOfWeek, dayOfYear, week, count = 0;
  for (; rows >> days >> text >> dayOfWeek >> dayOfYear >> week; ++count) {
    dateTotalSecondsSetter(date, 0, days * kDay);
    ASSERT_EQ(Take(dateSQLDateGetter(date, 0)), text);
    ASSERT_EQ(dateTotalSecondsGetter(date, 0), days * kDay) << text;
    ASSERT_EQ(dateFieldGetter(date, kVellDateDayOfWeek), dayOfWeek) << text;
    ASSERT_EQ(dateFieldGetter(date, kVellDateDayOfYear), dayOfYear) << text;
    ASSERT_EQ(dateFieldGetter(date, kVellDateWeekOfYear), week) << text;
  }
  // Guards against a run in which Python printed little or nothing.
  EXPECT_GT(count, 3000);
}

TEST(ClassicDate, IsJulianBeforeTheReform) {
  const Object date = NewClassicDate("1582-10-04");
  // The day after October 4, 1582 is October 15.
  dateTotalSecondsSetter(date, 0, dateTotalSecondsGetter(date, 0) + kDay);
  EXPECT_EQ(SQL(date), "1582-10-15 00:00:00");
  // A date inside the gap is taken as Gregorian, and Gregorian October 14 is the same day as
  // Julian October 4.
  EXPECT_EQ(DateCompare(NewClassicDate("1582-10-14"), NewClassicDate("1582-10-04")), 0);
  EXPECT_EQ(SQL(NewClassicDate("1500-02-29")), "1500-02-29 00:00:00");
  // January 1 of year 1 on the Julian calendar lies 695,057 days before 1904-01-01, two days more
  // than the Gregorian count gives.
  EXPECT_EQ(dateTotalSecondsGetter(NewClassicDate("0001-01-01"), 0), (1 - 695058) * kDay);
  EXPECT_EQ(dateFieldGetter(NewClassicDate("0001-01-01"), kVellDateDayOfWeek), 7);
}

TEST(ClassicDate, GivesEveryDayBeforeTheYearOneItsOwnSeconds) {
  // The Julian calendar runs on backwards, and its year 0 is a leap year.
  const double newYearOfYearZero = (1 - 366 - 695058) * kDay;
  const Object date = New("Date");
  dateTotalSecondsSetter(date, 0, newYearOfYearZero);
  EXPECT_EQ(SQL(date), "0000-01-01 00:00:00");
  EXPECT_EQ(dateTotalSecondsGetter(date, 0), newYearOfYearZero);
  // The month goes first while the day is still 1. January 1 plus 59 days is February 29: 31 days
  // of January and 28 more.
  dateFieldSetter(date, kVellDateMonth, 2);
  dateFieldSetter(date, kVellDateDay, 29);
  EXPECT_EQ(dateTotalSecondsGetter(date, 0), newYearOfYearZero + 59 * kDay);
  dateFieldSetter(date, kVellDateMonth, 1);
  dateFieldSetter(date, kVellDateDay, 1);

  dateGMTOffsetSetter(date, 0, dateGMTOffsetGetter(date, 0) + 1);
  EXPECT_EQ(SQL(date), "0000-01-01 01:00:00");
  EXPECT_EQ(DateCompare(NewClassicDate("0000-01-01"), NewClassicDate("0000-06-01")), -1);
}

TEST(ClassicDate, RollsMonthsAndDaysButNeverTheTime) {
  // Month -10 of 2023 is February 2022, whose day 31 becomes March 3. 146,097 days are 400
  // Gregorian years, so 14,000 such cycles add 5,600,000 years. Of 2^32 + 5 just the low 32 bits
  // count, leaving 5. Day 40 of September 1582 lands on October 10 without skipping the reform's
  // gap. Setting the day of the year changes nothing.
  const std::tuple<const char*, uint32_t, int64_t, const char*> cases[] = {
      {"2023-05-10", kVellDateMonth, 13, "2024-01-10 00:00:00"},
      {"2023-05-31", kVellDateMonth, -10, "2022-03-03 00:00:00"},
      {"2024-03-10", kVellDateDay, 0, "2024-02-29 00:00:00"},
      {"2023-03-10", kVellDateDay, -1, "2023-02-27 00:00:00"},
      {"1700-02-01", kVellDateDay, 29, "1700-03-01 00:00:00"},
      {"1582-09-01", kVellDateDay, 40, "1582-10-10 00:00:00"},
      {"2000-01-01", kVellDateDay, 146097 * 14000 + 1, "5602000-01-01 00:00:00"},
      {"2024-03-10", kVellDateDay, (int64_t{1} << 32) + 5, "2024-03-05 00:00:00"},
      {"2024-03-10", kVellDateHour, 25, "2024-03-10 25:00:00"},
      {"2024-03-10", kVellDateDayOfYear, 1, "2024-03-10 00:00:00"},
  };
  for (const auto& [start, field, value, expected] : cases) {
    const Object date = NewClassicDate(start);
    dateFieldSetter(date, field, value);
    EXPECT_EQ(SQL(date), expected);
  }
  // An hour of 25 stays in the field, but the comparison carries it into the next day.
  EXPECT_EQ(
      DateCompare(NewClassicDate("2024-03-10 25:00:00"), NewClassicDate("2024-03-11 01:00:00")), 0);
}

TEST(ClassicDate, RollsBackThroughTheYearsBelowOne) {
  const Object date = NewClassicDate("0001-01-01");
  // 1,461 days are four Julian years, so this goes back 4,000 years from year 1 to -3999. The long
  // form has no weekday name there.
  dateFieldSetter(date, kVellDateDay, 1 - 1461 * 1000);
  EXPECT_EQ(dateFieldGetter(date, kVellDateYear), -3999);
  EXPECT_EQ(dateFieldGetter(date, kVellDateDay), 1);
  EXPECT_EQ(Take(dateStringGetter(date, kVellDateLongDate)), ", January 01, -3999");
}

TEST(ClassicDate, TakesWholeSecondsAndIgnoresImpossibleOnes) {
  const Object date = New("Date");
  dateTotalSecondsSetter(date, 0, 86399.9);
  EXPECT_EQ(SQL(date), "1904-01-01 23:59:59");
  // Fractions are cut toward zero, so -1.9 is one second before 1904, not two.
  dateTotalSecondsSetter(date, 0, -1.9);
  // 7e16 seconds are about 2.2 billion years. Each of these values leaves both the seconds and the
  // offset untouched.
  for (double impossible : {double{NAN}, double{INFINITY}, -1e300, 7e16}) {
    dateTotalSecondsSetter(date, 0, impossible);
    dateGMTOffsetSetter(date, 0, impossible);
  }
  EXPECT_EQ(SQL(date), "1903-12-31 23:59:59");
  EXPECT_EQ(dateGMTOffsetGetter(date, 0), 0);
}

TEST(ClassicDate, ParsesMonthFirstForms) {
  // Numbers alone are read month first, while a month's name may follow the day. A time or other
  // text after the year is ignored, so the clock stays at midnight.
  for (const char* text : {"12/25/2023", "12/25/23", "12/25/23 10:30", "12-25-2023", "12.25.23",
                           "25Dec2023", "25 december 23", "25.Dec.2023", "Dec 25, 2023",
                           "Dec 25 23", "Mon, Dec 25, 2023", "Monday Dec 25 2023 junk"}) {
    EXPECT_EQ(SQL(Parse(text)), "2023-12-25 00:00:00") << text;
  }
  EXPECT_EQ(SQL(Parse("1/2/69")), "1969-01-02 00:00:00");
  EXPECT_EQ(SQL(Parse("2/31/2024")), "2024-03-02 00:00:00");
  // 25.12.2023 fails because 25 would have to be a month.
  for (const char* text : {"", "2023-12-25", "25.12.2023", "12/25/"})
    EXPECT_EQ(Parse(text), nullptr) << text;
}

TEST(ClassicDate, ParsingReplacesTheVariableOnlyOnSuccess) {
  // Release hands the reference to the raw pointer that parseDate may replace, and Own takes back
  // whatever it holds at the end.
  RuntimeObject* variable = NewClassicDate("2000-01-01").Release();
  EXPECT_FALSE(parseDate(Str("soon"), &variable));
  EXPECT_EQ(SQL(variable), "2000-01-01 00:00:00");
  EXPECT_TRUE(parseDate(Str("1/2/2003"), &variable));
  EXPECT_EQ(SQL(Own(variable)), "2003-01-02 00:00:00");
}

TEST(ClassicDate, ReadsSQLTextLoosely) {
  // Day 123 counted from January 1, 2024 is May 2, as January to April have 121 days.
  const Object date = NewClassicDate("2024-01-123 10:20:30");
  EXPECT_EQ(SQL(date), "2024-05-02 10:20:30");
  // The date setter uses two digits of the day, 12, and leaves the time alone. The date-and-time
  // setter below reads xx as month 0, which is December of the year before, and resets the time.
  dateSQLDateSetter(date, 0, Str("2024-1-123"));
  EXPECT_EQ(SQL(date), "2024-01-12 10:20:30");
  dateSQLDateTimeSetter(date, 0, Str("2024-xx-05"));
  EXPECT_EQ(SQL(date), "2023-12-05 00:00:00");
}

TEST(ClassicDate, WritesATimeBelowZeroAsSQLTextThatReadsBackAsTheSameMoment) {
  const Object date = NewClassicDate("2024-03-10 00:00:00");
  dateFieldSetter(date, kVellDateHour, -5);
  dateFieldSetter(date, kVellDateSecond, -1);
  EXPECT_EQ(SQL(date), "2024-03-10 -05:00:-01");
  // Five hours and one second before midnight on March 10 is 18:59:59 on March 9.
  EXPECT_EQ(DateCompare(NewClassicDate(SQL(date)), NewClassicDate("2024-03-09 18:59:59")), 0);
}

TEST(ClassicDate, StaysAsItWasAfterMalformedSQLText) {
  const Object date = NewClassicDate("2024-01-05");
  dateSQLDateSetter(date, 0, nullptr);
  EXPECT_RAISED("UnsupportedFormatException", "");
  dateSQLDateTimeSetter(date, 0, Str("2025/01/05"));
  EXPECT_RAISED("UnsupportedFormatException", "Invalid Date format");
  // The date part is valid, yet the missing seconds must keep it from being stored.
  dateSQLDateTimeSetter(date, 0, Str("2025-01-05 10:30"));
  EXPECT_RAISED("UnsupportedFormatException", "Invalid Date/Time format");
  EXPECT_EQ(SQL(date), "2024-01-05 00:00:00");
}

TEST(ClassicDate, ToleratesNilAndReportsUnknownSelectors) {
  dateFieldSetter(nullptr, kVellDateYear, 1);
  EXPECT_EQ(SQL(nullptr), "0000-00-00 00:00:00");
  EXPECT_EQ(dateStringGetter(nullptr, kVellDateLongDate), nullptr);

  const Object date = New("Date");
  EXPECT_EQ(Take(dateStringGetter(date, 5)), "");
  EXPECT_EQ(dateFieldGetter(date, 9), 0);
  dateFieldSetter(date, kVellDateWeekOfYear, 1);
  // The three calls above leave two failed checks between them.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0", "0"));
}

TEST(ClassicDate, ShowsATwelveHourClock) {
  auto longTime = [](const char* text) {
    return Take(dateStringGetter(NewClassicDate(text), kVellDateLongTime));
  };
  EXPECT_EQ(longTime("2024-03-05 00:15:00"), "12:15:00 AM");
  EXPECT_EQ(longTime("2024-03-05 12:15:00"), "12:15:00 PM");
  // The text shows the fields as they stand: 150 minutes are not carried, and AM follows from the
  // hour field alone.
  EXPECT_EQ(longTime("2024-03-05 01:150:-5"), "01:150:-5 AM");
}

TEST(ClassicDate, UsesTheLocalesNamesAndSeparator) {
  UseLocale("de_DE");
  const Object date = NewClassicDate("2024-03-05");
  EXPECT_EQ(Take(dateStringGetter(date, kVellDateShortDate)), "05.03.2024");
  // The names are the locale's, but the order and commas stay as in English.
  EXPECT_EQ(Take(dateStringGetter(date, kVellDateLongDate)), "Dienstag, März 05, 2024");
  EXPECT_EQ(SQL(Parse("5 März 2024")), "2024-03-05 00:00:00");
}

TEST(ClassicDate, SpeaksEnglishWithoutADateProgram) {
  UseLocale("de_DE");
  // With the search path pointing at the temporary directory, the names cannot come from a date
  // program, and English is used despite the German locale.
  setenv("PATH", TemporaryPath().c_str(), true);
  EXPECT_THAT(FiveStrings(NewClassicDate("2024-03-05")),
              ElementsAre("03/05/2024", "Tuesday, March 05, 2024", "Tue, Mar 05, 2024", "12:00 AM",
                          "12:00:00 AM"));
}

}  // namespace
}  // namespace test
