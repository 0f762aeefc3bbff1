/*
 * Checks the times that file items report and accept against what stat() says of the same file.
 * Classic dates are read as wall-clock time in the zone that UseZone sets, while date-times stand
 * for a moment and are compared as seconds since 1970. One test runs a separate program under a
 * fixed clock, because the season of the present day must not shift the times of older files.
 */
#include "standin/dates.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "vell/date.h"

namespace test {
namespace {

constexpr int64_t kNoonInJanuary = 1579089600;
constexpr int64_t kNoonInJuly = 1594814400;
// This is 01:00 UTC on 25 October 2020. Berlin's clock then goes from 02:59:59 back to 02:00:00,
// so that hour occurs there twice.
constexpr int64_t kEndOfEuropeanSummer = 1603587600;

struct stat StatusOf(RuntimeObject* item) {
  struct stat status = {};
  EXPECT_EQ(stat(PathOf(item).c_str(), &status), 0);
  return status;
}

double Moment(RuntimeObject* dateTime) {
  return Date_SecondsFrom1970(Own(DateTimeGetVellCoreDate(Own(dateTime))));
}

TEST(FileDates, ADateShowsTheLocalClock) {
  UseZone("Asia/Kolkata");
  const Object file = NewFile("a");
  const time_t accessed = StatusOf(file).st_atime;
  folderSetModified(file, NewClassicDate("2020-01-15 17:30:00"));
  // A null date leaves the file as it is: the time set just before must still be there.
  folderSetModified(file, nullptr);
  EXPECT_EQ(StatusOf(file).st_mtime, kNoonInJanuary);
  EXPECT_EQ(StatusOf(file).st_atime, accessed);
  EXPECT_EQ(Take(dateSQLDateTimeGetter(Own(folderGetModified(file)), 0)), "2020-01-15 17:30:00");
  // The creation date is taken from st_ctime, the last change of the inode, which the calls above
  // have moved on.
  EXPECT_EQ(Moment(FolderItemCreationDateTimeGetter(file)), StatusOf(file).st_ctime);

  const Object missing = Item("missing");
  // An item made at a missing path already carries ENOENT, so it is cleared to prove that the
  // setter reports it anew.
  FolderItemSetLastError(missing, 0);
  folderSetModified(missing, NewClassicDate("2020-01-15"));
  EXPECT_EQ(FolderItemGetLastError(missing), ENOENT);
}

// On any day, it is winter in one of the two zones and summer in the other, or nearly so.
class FileDateTime : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Zones, FileDateTime, testing::Values("Europe/Berlin", "Australia/Sydney"));

TEST_P(FileDateTime, IsTheTrueMomentInEitherSeason) {
  UseZone(GetParam());
  const Object file = NewFile("a");
  // The last two moments are one second apart, yet Berlin's clock shows 02:59:59 and then
  // 02:00:00. A conversion through local time without the offset would confuse them with moments
  // an hour away.
  for (const int64_t moment :
       {kNoonInJanuary, kNoonInJuly, kEndOfEuropeanSummer - 1, kEndOfEuropeanSummer}) {
    const auto seconds = static_cast<double>(moment);
    FolderItemModificationDateTimeSetter(file, NewDateTime(NewDate(seconds, GetParam())));
    EXPECT_EQ(StatusOf(file).st_mtime, moment);
    EXPECT_EQ(Moment(FolderItemModificationDateTimeGetter(file)), seconds);
  }
}

// A file keeps the moments of its last changes, however far the clock has moved on since: a
// process whose clock reads a day in the other season sees them all the same.
TEST(FileDates, ADateTimeIsTheTrueMomentWhateverTheSeasonOfTheClock) {
  NewFile("a");
  RunProgram({"touch", "--date=@" + std::to_string(kNoonInJuly), TemporaryPath("a")});
  const struct stat status = StatusOf(Item("a"));
  const std::string expected =
      std::to_string(status.st_ctime) + "\n" + std::to_string(status.st_mtime) + "\n";
  for (const int64_t now : {kNoonInJanuary, kNoonInJuly}) {
    SCOPED_TRACE(now);
    // The variables are given to env, so the fixed clock is loaded into the program under test and
    // not into this process.
    Command command = {"env", "TZ=Europe/Berlin", "VELL_FIXED_TIME=" + std::to_string(now),
                       "LD_PRELOAD=" + OurProgramPath("fixed_clock.so")};
    const Command program = OurProgram("file_dates", {TemporaryPath("a")});
    command.insert(command.end(), program.begin(), program.end());
    EXPECT_EQ(RunProgram(command).output, expected);
  }
}

TEST(FileDates, TheCreationDateCannotBeSet) {
  const Object file = NewFile("a");
  folderSetCreation(file, nullptr);
  FolderItemCreationDateTimeSetter(file, nullptr);
  // Even the date that the item itself reports is refused, so the refusal does not depend on a
  // changed value.
  folderSetCreation(file, Own(folderGetCreation(file)));
  EXPECT_RAISED("UnsupportedOperationException", "Changing the creation date is not supported");
  FolderItemCreationDateTimeSetter(file, NewDateTime(NewDate(0)));
  EXPECT_RAISED("UnsupportedOperationException", "Changing the creation date is not supported");
}

}  // namespace
}  // namespace test
