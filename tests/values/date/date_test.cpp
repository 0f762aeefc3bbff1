/*
 * Tests the modern date with its intervals, time zones and locales, and the DateTime that wraps
 * such a date. A date is a moment plus a zone: its components are the moment read on the zone's
 * clock, while comparisons use the moment. Objects are made in two steps, New and then a
 * constructor call, so a failed constructor leaves an object whose later use raises. The helpers
 * below turn seven numbers into a date or an interval and back, which lets one comparison cover
 * all the parts. Python's zoneinfo supplies the expected seconds around clock changes.
 */
#include "vell/date.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "standin/dates.h"
#include "standin/locales.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

// Years, months, days, hours, minutes, seconds and nanoseconds.
using Seven = std::array<int64_t, 7>;

constexpr double kMarch5At1315 = 1709644509;
constexpr char kInvalidArgument[] = "Vell.Core.InvalidArgumentException";

// Components left out of the braces are 0, so a caller has to give the month and day even when
// they are 1.
Object DateAt(const Seven& c, RuntimeObject* zone) {
  Object date = New("Vell.Core.Date");
  Date_ConstructorFromComponents(date, c[0], c[1], c[2], c[3], c[4], c[5], c[6], zone);
  return date;
}

Object DateAt(const Seven& components, const char* zoneName = "UTC") {
  return DateAt(components, NewTimeZone(zoneName));
}

// Amounts left out are 0: {0, 1} is one month and {0, 0, 0, 24} is 24 hours.
Object Interval(const Seven& a) {
  Object interval = New("Vell.Core.DateInterval");
  DateInterval_Constructor(interval, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
  return interval;
}

Object FixedZone(int64_t seconds) {
  Object zone = New("Vell.Core.TimeZone");
  TimeZone_ConstructorFromGMTOffset(zone, seconds);
  return zone;
}

Seven ComponentsOf(RuntimeObject* d) {
  return {Date_Year(d),   Date_Month(d),  Date_Day(d),       Date_Hour(d),
          Date_Minute(d), Date_Second(d), Date_Nanosecond(d)};
}

Seven AmountsOf(RuntimeObject* i) {
  return {DateInterval_Years(i),      DateInterval_Months(i),  DateInterval_Days(i),
          DateInterval_Hours(i),      DateInterval_Minutes(i), DateInterval_Seconds(i),
          DateInterval_Nanoseconds(i)};
}

Object Plus(RuntimeObject* date, const Seven& amounts) {
  return Own(Date_Add(date, Interval(amounts)));
}

int64_t OffsetOf(RuntimeObject* date) { return TimeZone_SecondsFromGMT(Own(Date_TimeZone(date))); }

// A nil locale stands for the raw one, which writes the SQL form.
std::string RawText(RuntimeObject* date) {
  return Take(Date_ToText(date, nullptr, kVellDateStyleMedium, kVellDateStyleMedium));
}

TEST(Date, CrossesADaylightSavingChangeAsPythonDoes) {
  std::istringstream oracle(RunProgram({"python3", "-c", R"(
from datetime import datetime
from zoneinfo import ZoneInfo
for month in 3, 4:
    d = datetime(2024, month, 15, 12, 30, tzinfo=ZoneInfo('Europe/Berlin'))
    print(d.timestamp(), d.utcoffset().seconds))"})
                                .output);
  double winterSeconds, summerSeconds;
  int64_t winterOffset, summerOffset;
  // Stops here if Python gave no numbers, as the checks below would have nothing to compare with.
  ASSERT_TRUE(oracle >> winterSeconds >> winterOffset >> summerSeconds >> summerOffset);

  const Object winter = Own(
      Date_FromTextWithTimeZone(Txt("2024-03-15 12:30"), nullptr, NewTimeZone("Europe/Berlin")));
  EXPECT_EQ(Date_SecondsFrom1970(winter), winterSeconds);
  EXPECT_EQ(OffsetOf(winter), winterOffset);

  const Object month = Interval({0, 1});
  // One calendar month keeps 12:30 on the clock although Berlin moves from 3,600 to 7,200 seconds
  // ahead. The elapsed time is therefore 31 days less one hour, and subtracting the dates must
  // still give exactly one month.
  const Object summer = Own(Date_Add(winter, month));
  EXPECT_EQ(Date_SecondsFrom1970(summer), summerSeconds);
  EXPECT_EQ(OffsetOf(summer), summerOffset);
  EXPECT_EQ(RawText(summer), "2024-04-15 12:30:00");
  EXPECT_EQ(AmountsOf(Own(Date_SubtractDate(summer, winter))), (Seven{0, 1}));
  EXPECT_EQ(Date_SecondsFrom1970(Own(Date_SubtractInterval(summer, month))), winterSeconds);
}

TEST(Date, ReadsItsMomentInItsZone) {
  // 13:15:09 UTC is 18:45:09 at 5.5 hours ahead. The fraction 0.25 is exact in binary, so the
  // nanoseconds can be compared exactly.
  const Object date = NewDate(kMarch5At1315 + 0.25, "Asia/Kolkata");
  EXPECT_EQ(ComponentsOf(date), (Seven{2024, 3, 5, 18, 45, 9, 250'000'000}));
  EXPECT_EQ(Date_DayOfWeek(date), 3);
  // January has 31 days and February 29, so March 5 is day 65.
  EXPECT_EQ(Date_DayOfYear(date), 65);
  // Moscow was four hours ahead in the summer of 2010. The offset has to come from the rules for
  // the date itself and not from those in force today.
  EXPECT_EQ(OffsetOf(DateAt({2010, 7, 1}, "Europe/Moscow")), 4 * 3600)
      << "a rule that has since ended";
}

TEST(Date, NowIsThePresentInTheCurrentZone) {
  setenv("TZ", "America/St_Johns", true);
  auto now = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The lower bound is cut to the whole second, so a date that keeps less of the fraction than the
  // clock still passes.
  const double before = std::floor(now());
  const Object date = Own(Date_Now());
  EXPECT_GE(Date_SecondsFrom1970(date), before);
  EXPECT_LE(Date_SecondsFrom1970(date), now());
  EXPECT_EQ(Take(TimeZone_Abbreviation(Own(Date_TimeZone(date)))), "America/St_Johns");
  // Newfoundland is 3.5 hours behind in winter and 2.5 in summer, and the test may run in either.
  EXPECT_THAT(TimeZone_SecondsFromGMT(Own(TimeZone_Current())), testing::AnyOf(-12600, -9000));
  EXPECT_EQ(Date_SecondsFrom1970(Own(Date_FromText(Txt("1970-01-01"), nullptr))), 12600);
}

TEST(Date, ReportsComponentsAsTheCalendarRolledThem) {
  // Month 14 of 2023 is February 2024, its day 0 is January 31, and hour 25 leads to 01:00 on
  // February 1. The nanoseconds are cut to a whole millisecond.
  EXPECT_EQ(ComponentsOf(DateAt({2023, 14, 0, 25, 0, 0, 1'999'999})),
            (Seven{2024, 2, 1, 1, 0, 0, 1'000'000}));
  // Three billion seconds do not fit in 32 bits and must not wrap.
  EXPECT_EQ(Date_SecondsFrom1970(DateAt({1970, 1, 1, 0, 0, 3'000'000'000})), 3e9);
  EXPECT_EQ(Date_SecondsFrom1970(DateAt({1970, 1, 1, 0, 0, 0, 3'000'000'000'000'000})), 3e6);
  // A month below 1 is taken as January and does not roll back into the year before, unlike month
  // 14 above.
  EXPECT_EQ(ComponentsOf(DateAt({2024, -3, 9})), (Seven{2024, 1, 9}));
  // Berlin skips the hour from 02:00 to 03:00 that night, so 02:30 becomes 03:30.
  EXPECT_EQ(ComponentsOf(DateAt({2024, 3, 31, 2, 30}, "Europe/Berlin")),
            (Seven{2024, 3, 31, 3, 30}));
}

TEST(Date, PinsComponentsThatLieBeyondTheCalendar) {
  // An absurdly large number of seconds gives the last moment that a date can hold. Components too
  // far ahead end at the same moment, and those too far back at its negative.
  const double last = Date_SecondsFrom1970(NewDate(1e300));
  EXPECT_EQ(Date_SecondsFrom1970(DateAt({10'000'000, 1, 1})), last);
  EXPECT_EQ(Date_SecondsFrom1970(DateAt({2024, INT32_MAX, 1})), last);
  EXPECT_EQ(Date_SecondsFrom1970(DateAt({2024, 1, INT64_MIN})), -last);
}

TEST(Date, AddsCalendarUnitsOnTheClockAndSmallerOnesAsElapsedTime) {
  // February has no day 31, so the result is its last day. The date does not roll on into March.
  EXPECT_EQ(RawText(Plus(DateAt({2024, 1, 31}), {0, 1})), "2024-02-29 00:00:00");
  const Object beforeChange = DateAt({2024, 3, 30, 12}, "Europe/Berlin");
  // The clocks go forward during the night after this date. A day added keeps the hour at 12,
  // while 24 elapsed hours arrive at 13.
  EXPECT_EQ(Date_Hour(Plus(beforeChange, {0, 0, 1})), 12);
  EXPECT_EQ(Date_Hour(Plus(beforeChange, {0, 0, 0, 24})), 13);

  const Seven amounts{1, 2, 3, 4, 5, 6, 7'000'000};
  const Object start = DateAt({2020, 1, 10});
  EXPECT_EQ(ComponentsOf(Plus(start, amounts)), (Seven{2021, 3, 13, 4, 5, 6, 7'000'000}));
  EXPECT_EQ(AmountsOf(Own(Date_SubtractDate(Plus(start, amounts), start))), amounts);
  // When the first date is the earlier one, the amounts carry the minus sign in each part that is
  // not 0.
  EXPECT_EQ(AmountsOf(Own(Date_SubtractDate(start, Plus(start, {0, 0, 2, 3})))),
            (Seven{0, 0, -2, -3}));
}

TEST(Date, AddsAmountsBeyond32Bits) {
  EXPECT_EQ(Date_SecondsFrom1970(Plus(NewDate(0), {0, 0, 0, 0, 0, 3'000'000'000})), 3e9);
  // From 1.5 billion days before 1970, three billion days lead to 1.5 billion days after it. Both
  // ends are within the calendar, though the amount itself exceeds 32 bits.
  EXPECT_EQ(Date_SecondsFrom1970(Plus(NewDate(-1.5e9 * 86400), {0, 0, 3'000'000'000})),
            1.5e9 * 86400);
  EXPECT_GT(Date_Year(Plus(NewDate(0), {INT64_MAX})), 5'000'000);
  // INT64_MIN has no positive counterpart in 64 bits, so subtracting it cannot be done by plain
  // negation. It still has to move the date forward.
  EXPECT_GT(Date_Year(Own(Date_SubtractInterval(NewDate(0), Interval({0, 0, INT64_MIN})))),
            5'000'000);
}

TEST(Date, MeasuresDistancesOfMillionsOfYears) {
  // 1.5e14 seconds are 1,736,111,111 days and 9,600 seconds: counted on the Gregorian calendar,
  // 4,753,310 years, 9 months and 9 days after 1970-01-01, at 02:40.
  const Object start = NewDate(0);
  const Object far = NewDate(1.5e14);
  EXPECT_EQ(AmountsOf(Own(Date_SubtractDate(far, start))), (Seven{4'753'310, 9, 9, 2, 40}));
  EXPECT_EQ(AmountsOf(Own(Date_SubtractDate(start, far))), (Seven{-4'753'310, -9, -9, -2, -40}));
  // Added back, the distance gives the date again, also from a leap day.
  for (const Object& from : {start, DateAt({2024, 2, 29, 12})}) {
    // The largest distance here is about 5.7 million years. All of these are whole numbers below
    // 2^53, so a double holds them exactly and the test can ask for equality.
    for (double seconds : {1.5e14, -1.5e14, 1.8e14, -1.8e14, 1.0e14, -7.5e13}) {
      const Object to = NewDate(seconds);
      EXPECT_EQ(Date_SecondsFrom1970(Own(Date_Add(from, Own(Date_SubtractDate(to, from))))),
                seconds);
    }
  }
}

TEST(Date, NeverLosesAMillisecond) {
  // Near 1.08e9 a double moves in steps of about 0.00000024 seconds, and the nearest one to this
  // moment lies slightly below the full millisecond. Cutting the fraction would give 0, so it has
  // to be rounded.
  const Object date = Plus(NewDate(1'080'000'000), {0, 0, 0, 0, 0, 0, 1'000'000});
  EXPECT_EQ(Date_Nanosecond(Plus(date, {0, 0, 1})), 1'000'000);
  EXPECT_EQ(Date_Nanosecond(NewDate(Date_SecondsFrom1970(date))), 1'000'000);
  EXPECT_EQ(AmountsOf(Own(Date_SubtractDate(date, date))), Seven{});
}

TEST(Date, IsWrittenAndReadInALocale) {
  const Object german = NewLocale("de_DE");
  const Object date = NewDate(kMarch5At1315);
  EXPECT_THAT(Take(Date_ToText(date, german, kVellDateStyleLong, kVellDateStyleNone)),
              HasSubstr("März"));
  // A style number that is not known, such as 99, acts like style 1.
  EXPECT_EQ(Take(Date_ToText(date, german, 99, 99)), Take(Date_ToText(date, german, 1, 1)));
  EXPECT_EQ(Date_ToText(date, german, kVellDateStyleNone, kVellDateStyleNone), nullptr);
  // A longer form of the date alone reads the start of the English medium form.
  for (const Object& locale : {german, NewLocale("en_US"), NewLocale("fr_FR")}) {
    // The short style is left out because it writes no seconds, and the 9 seconds of this moment
    // would be lost on the way back.
    for (int32_t style : {kVellDateStyleMedium, kVellDateStyleLong, kVellDateStyleFull}) {
      const Text text = Own(Date_ToText(date, locale, style, style));
      EXPECT_EQ(Date_SecondsFrom1970(Own(Date_FromText(text, locale))), kMarch5At1315)
          << Bytes(text);
    }
  }
  EXPECT_EQ(Date_FromText(Txt("bald"), german), nullptr);
  EXPECT_RAISED("RuntimeException", "Date is not in an accepted format for parsing");
}

TEST(Date, ReadsATimeTypedWithAPlainSpaceWhereTheLocaleWritesANarrowNoBreakOne) {
  constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
  const Object english = NewLocale("en_US");
  const Object date = NewDate(kMarch5At1315);
  for (int32_t style : {kVellDateStyleShort, kVellDateStyleMedium, kVellDateStyleLong}) {
    const std::string written = Take(Date_ToText(date, english, style, style));
    // If the locale wrote a plain space here, the typed text would equal the written one and the
    // test would prove nothing.
    ASSERT_THAT(written, HasSubstr(kNarrowNoBreakSpace));
    std::string typed = written;
    // Each pass removes one occurrence, and the plain space put in its place is not found again,
    // so the loop ends.
    for (size_t at; (at = typed.find(kNarrowNoBreakSpace)) != std::string::npos;) {
      typed.replace(at, kNarrowNoBreakSpace.size(), " ");
    }
    const double seconds = Date_SecondsFrom1970(Own(Date_FromText(Txt(typed), english)));
    EXPECT_EQ(seconds, Date_SecondsFrom1970(Own(Date_FromText(Txt(written), english)))) << typed;
    // The short style drops the 9 seconds, so the moment read back may be that much earlier.
    EXPECT_GE(seconds, kMarch5At1315 - 9) << typed;
  }
}

TEST(Date, KnowsOnlySQLFormsInTheRawLocale) {
  // The fraction and the offset are accepted, but the clock shown stays at 13:15:09. Applying +01
  // would have shown 12:15:09 in UTC.
  const Object date = Own(Date_FromText(Txt("2024-03-05 13:15:09.5+01"), nullptr));
  // Even Full for the date and None for the time give the whole SQL form, whereas None for both is
  // refused below.
  EXPECT_EQ(Take(Date_ToText(date, NewRawLocale(), kVellDateStyleFull, kVellDateStyleNone)),
            "2024-03-05 13:15:09");
  EXPECT_EQ(Date_ToText(date, nullptr, kVellDateStyleNone, kVellDateStyleNone), nullptr);
  EXPECT_RAISED(kInvalidArgument, "The Raw locale only accepts the Medium Date/Time format styles");
  // February 30 is refused here, where the classic date would roll it into March. A T between date
  // and time is refused as well.
  for (const char* text :
       {"03/05/2024", "2024-02-30", "", "2024-03-05T13:15:09", "2024-03-05t13:15"}) {
    EXPECT_EQ(Date_FromText(Txt(text), nullptr), nullptr);
    EXPECT_RAISED("RuntimeException",
                  "Parse error: date needs to be in the format of YYYY-MM-DD HH:MM or YYYY-MM-DD");
  }
}

TEST(Date, ReadsSQLTextWithItsWholeTimeOnTheClockOfItsZone) {
  // On the night that the clocks go forward, a time that the zone skips reads with the offset of
  // before the change.
  std::istringstream oracle(RunProgram({"python3", "-c", R"(
from datetime import datetime
from zoneinfo import ZoneInfo
print(datetime(2024, 3, 10, 2, 30, tzinfo=ZoneInfo('America/New_York')).timestamp()))"})
                                .output);
  double skipped;
  ASSERT_TRUE(oracle >> skipped);
  const Object zone = NewTimeZone("America/New_York");
  // Both forms, with and without seconds, have to agree: 02:30 at five hours behind UTC is 07:30
  // UTC, which the clock shows as 03:30.
  for (const char* text : {"2024-03-10 02:30:00", "2024-03-10 02:30"}) {
    EXPECT_EQ(Date_SecondsFrom1970(Own(Date_FromTextWithTimeZone(Txt(text), nullptr, zone))),
              skipped)
        << text;
  }
  // A time out of range makes the whole text fail. It is neither rolled over nor dropped to leave
  // the date alone.
  for (const char* text : {"2024-03-10 25:00:00", "2024-03-10 25:00", "2024-03-10 12:30:75"}) {
    EXPECT_EQ(Date_FromTextWithTimeZone(Txt(text), nullptr, zone), nullptr) << text;
    EXPECT_RAISED("RuntimeException",
                  "Parse error: date needs to be in the format of YYYY-MM-DD HH:MM or YYYY-MM-DD");
  }
}

TEST(Date, ReadsATimeThatTheZoneSkipsInALocaleAsSQLTextReadsIt) {
  const Object zone = NewTimeZone("America/New_York");
  const Object english = NewLocale("en_US");
  // The locale's own short form of the hour after the change, moved into the hour that is skipped.
  const Object afterChange = DateAt({2024, 3, 10, 3, 30}, zone);
  std::string text =
      Take(Date_ToText(afterChange, english, kVellDateStyleShort, kVellDateStyleShort));
  ASSERT_THAT(text, HasSubstr("3:30"));
  // Both times have four characters, so the rest of the locale's text, its spaces included, stays
  // as it was written.
  text.replace(text.find("3:30"), 4, "2:30");
  const Object skipped = Own(Date_FromTextWithTimeZone(Txt(text), english, zone));
  const Object sql = Own(Date_FromTextWithTimeZone(Txt("2024-03-10 02:30"), nullptr, zone));
  EXPECT_EQ(Date_SecondsFrom1970(skipped), Date_SecondsFrom1970(sql)) << text;
  // The half hour must survive: moving the time just to the end of the gap would give minute 0.
  EXPECT_EQ(Date_Minute(skipped), 30) << text;

  // A day whose midnight the zone skips starts an hour later.
  const Object brazil = NewTimeZone("America/Sao_Paulo");
  const Object day = Own(Date_FromTextWithTimeZone(Txt("04/11/2018"), NewLocale("pt_BR"), brazil));
  EXPECT_EQ(Take(DateTimeToString(NewDateTime(day), Str("yyyy-MM-dd HH:mm"), nullptr)),
            "2018-11-04 01:00");
}

TEST(Date, RefusesNilArguments) {
  const Object date = NewDate(0);
  EXPECT_EQ(Date_Add(date, nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "Cannot add a Nil DateInterval");
  EXPECT_EQ(Date_SubtractInterval(date, nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "Cannot subtract a Nil DateInterval");
  EXPECT_EQ(Date_SubtractDate(date, nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "Cannot subtract a Nil Date");
  // The text itself is valid, so the nil zone is what gets refused.
  EXPECT_EQ(Date_FromTextWithTimeZone(Txt("2024-03-05"), nullptr, nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "TimeZone param cannot be Nil");
}

TEST(Date, RaisesWhenItsConstructorFailed) {
  const Object broken = New("Vell.Core.Date");
  Date_ConstructorFromSeconds(broken, nullptr, 0);
  EXPECT_RAISED("NilObjectException", "TimeZone param cannot be Nil");
  // This zone was allocated but no constructor ran on it, so it is not nil and still cannot be
  // used.
  Date_ConstructorFromSeconds(broken, New("Vell.Core.TimeZone"), 0);
  EXPECT_RAISED("NilObjectException");
  // The date object exists but holds no value. Reading it gives 0 together with an exception, so 0
  // alone does not tell a failure.
  EXPECT_EQ(Date_Year(broken), 0);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(Date_SubtractDate(NewDate(0), broken), nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(DateInterval, HasSevenSeparateAmounts) {
  const Object interval = New("Vell.Core.DateInterval");
  int64_t amount = 0;
  for (auto* set :
       {DateInterval_SetYears, DateInterval_SetMonths, DateInterval_SetDays, DateInterval_SetHours,
        DateInterval_SetMinutes, DateInterval_SetSeconds, DateInterval_SetNanoseconds}) {
    set(interval, --amount);
  }
  EXPECT_EQ(AmountsOf(interval), (Seven{-1, -2, -3, -4, -5, -6, -7}));
}

TEST(TimeZone, IsNamedCanonically) {
  // An old alias is resolved to the zone's main name.
  EXPECT_EQ(Take(TimeZone_Abbreviation(NewTimeZone("US/Eastern"))), "America/New_York");
  EXPECT_EQ(Take(TimeZone_Abbreviation(FixedZone(-19800))), "GMT-0530");
  // With the hours at 0, the minus sign still has to be written.
  EXPECT_EQ(Take(TimeZone_Abbreviation(FixedZone(-60))), "GMT-0001");
  EXPECT_EQ(TimeZone_SecondsFromGMT(FixedZone(3601)), 3601);
  // The zone reports 3,601 seconds, yet 01:00:00 in it is moment 0, so the date counts with an
  // offset of 3,600.
  EXPECT_EQ(Date_SecondsFrom1970(DateAt({1970, 1, 1, 1}, FixedZone(3601))), 0);
}

TEST(TimeZone, RefusesAnUnknownName) {
  NewTimeZone("");
  EXPECT_RAISED(kInvalidArgument, "Name cannot be empty");
  // The zone object is still returned after the exception, and the failure shows again when it is
  // used.
  const Object broken = NewTimeZone("Mars/Olympus");
  EXPECT_RAISED(kInvalidArgument, "Bad Timezone name: Mars/Olympus");
  EXPECT_EQ(TimeZone_Abbreviation(broken), nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(DateTime, IsFormattedInItsZoneAndComparedByMoment) {
  constexpr double kClocksGoForwardInBerlin = 1711846800;
  auto show = [](RuntimeObject* dateTime) {
    return Take(DateTimeToString(dateTime, Str("yyyy-MM-dd HH:mm:ss Z"), nullptr));
  };
  // One second apart, these two moments lie on either side of the change at 01:00 UTC, so the
  // clock jumps from 01:59:59 to 03:00:00.
  const Object before = NewDateTime(NewDate(kClocksGoForwardInBerlin - 1, "Europe/Berlin"));
  const Object after = NewDateTime(NewDate(kClocksGoForwardInBerlin, "Europe/Berlin"));
  const Object inTokyo = NewDateTime(NewDate(kClocksGoForwardInBerlin, "Asia/Tokyo"));
  EXPECT_EQ(show(before), "2024-03-31 01:59:59 +0100");
  EXPECT_EQ(show(after), "2024-03-31 03:00:00 +0200");
  EXPECT_EQ(show(inTokyo), "2024-03-31 10:00:00 +0900");
  EXPECT_EQ(Take(DateTimeToString(after, Str("MMMM"), NewLocale("de_DE"))), "März");

  EXPECT_FALSE(DateTimeIsDaylightSavingsTime(before));
  EXPECT_TRUE(DateTimeIsDaylightSavingsTime(after));
  // The same moment in Berlin and Tokyo compares as equal although the two clocks differ by seven
  // hours.
  EXPECT_EQ(DateTimeCompare(after, inTokyo), 0);
  EXPECT_EQ(DateTimeCompare(before, inTokyo), -1);
  EXPECT_EQ(DateTimeCompare(before, nullptr), 1);
}

TEST(DateTime, RaisesTheClassicExceptionForOverlongOutput) {
  const Object dateTime = NewDateTime(NewDate(0));
  // 1,024 bytes of output still fit, and one more raises and gives nil.
  EXPECT_EQ(Take(DateTimeToString(dateTime, Str(std::string(1024, '-')), nullptr)).size(), 1024u);
  EXPECT_EQ(DateTimeToString(dateTime, Str(std::string(1025, '-')), nullptr), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "Unable to format date/time");
}

TEST(DateTime, ReportsAMissingDate) {
  // Made without NewDateTime, so it holds no date.
  const Object empty = New("DateTime");
  EXPECT_EQ(DateTimeGetVellCoreDate(empty), nullptr);
  // A comparison with a missing date gives 0, the same as for equal moments, and a failed check is
  // what marks the difference.
  EXPECT_EQ(DateTimeCompare(NewDateTime(NewDate(1)), empty), 0);
  EXPECT_FALSE(DateTimeIsDaylightSavingsTime(empty));
  EXPECT_EQ(DateTimeToString(empty, Str("y"), nullptr), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("obj", "obj", "obj"));
}

}  // namespace
}  // namespace test
