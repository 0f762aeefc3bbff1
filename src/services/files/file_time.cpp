#include "services/files/file_time.h"

#include <ctime>

#include "values/date/calendar.h"

namespace vell {
namespace {

double ClassicSecondsAtPosixEpoch() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return kSecondsFrom1904To1970 + static_cast<double>(local.tm_gmtoff);
}

}  // namespace

double ClassicSecondsFromPosix(double secondsFrom1970) {
  return secondsFrom1970 + ClassicSecondsAtPosixEpoch();
}

double PosixSecondsFromClassic(double totalSeconds) {
  return totalSeconds - ClassicSecondsAtPosixEpoch();
}

}  // namespace vell
