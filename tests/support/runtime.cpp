/*
 * Turns what a test leaves behind into failures of that test. The listener swaps stderr for a
 * stream that records and forwards, counts the live objects of each class when a test starts, and
 * at its end reports a pending exception, failed checks and classes that have grown. The Take
 * functions empty the same state, so what a test takes itself is not reported. Printing and taking
 * share one log under its mutex.
 */
#include "tests/support/runtime.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <set>

#include "tests/support/watchdog.h"
#include "vell/exception.h"
#include "vell/variant.h"

namespace test {
namespace {

// The library makes these on first use and keeps them.
std::set<std::string, std::less<>> sSurvivingClasses = {
    "EndOfLine",
    "TextEncoding",
    "Vell.Core.TextEncoding",
};

// The library may print while the statics are being destroyed.
struct ErrorLog {
  std::mutex mutex;
  std::string text;
  std::vector<std::string> failedChecks;
};
auto& sErrorLog = *new ErrorLog;

ssize_t RecordStandardError(void*, const char* bytes, size_t count) {
  constexpr std::string_view kLabel = "\nFailure Condition: ";
  const std::string_view text(bytes, count);
  const std::lock_guard lock(sErrorLog.mutex);
  sErrorLog.text += text;
  // The label and its condition must arrive in one write, of which the first label counts. A write
  // that ends in "Failure Condition: n > 0" and a newline records "n > 0"; without the newline,
  // the rest of the write is taken.
  if (const size_t label = text.find(kLabel); label != text.npos) {
    const std::string_view rest = text.substr(label + kLabel.size());
    sErrorLog.failedChecks.emplace_back(rest.substr(0, rest.find('\n')));
  }
  return write(STDERR_FILENO, bytes, count);
}

std::string Describe(RuntimeObject* exception) {
  return std::string(exception->classPtr->name) + " \"" +
         Take(RuntimeExceptionMessageGetter(exception)) + "\" number " +
         std::to_string(RuntimeExceptionErrorNumberGetter(exception));
}

// The library keeps these boxes once it has made them; every other box can leak.
void MakeSharedBoxes() {
  Own(Int32ToVariant(0));
  Own(Int32ToVariant(1));
  Own(BooleanToVariant(true));
  Own(StringToVariant(nullptr));
}

std::map<std::string, int64_t> CountObjectsByClass() {
  std::map<std::string, int64_t> counts;
  for (int32_t i = 0; i < RuntimeDebugObjectCount(); ++i) {
    ++counts[Take(RuntimeDebugObjectClass(i))];
  }
  return counts;
}

}  // namespace

Watchdog::Watchdog() {
  // The descriptor stays as it is, for the sanitizers and for child programs.
  stderr = fopencookie(nullptr, "w", {.write = RecordStandardError});
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void Watchdog::OnTestStart(const testing::TestInfo&) {
  // The boxes must exist before the count, or the first test to use one would seem to leak it.
  MakeSharedBoxes();
  mObjectsAtStart = CountObjectsByClass();
}

void Watchdog::OnTestEnd(const testing::TestInfo&) {
  // The exception is released when this block ends, before the count below, so it is not reported
  // again as a leaked object.
  if (const Object exception = Own(RuntimeTakeCurrentException())) {
    ADD_FAILURE() << "left pending: " << Describe(exception);
  }
  for (const std::string& condition : TakeFailedChecks()) {
    ADD_FAILURE() << "a check failed: " << condition;
  }
  for (const auto& [className, count] : CountObjectsByClass()) {
    // A class absent at the start reads as 0. With 3 objects then and 5 now, 2 have leaked; a fall
    // in the count is not reported.
    const int64_t leaked = count - mObjectsAtStart[className];
    if (leaked > 0 && !sSurvivingClasses.contains(className)) {
      ADD_FAILURE() << "left alive: " << leaked << " of " << className;
    }
  }
}

testing::AssertionResult TakeRaised(std::string_view className,
                                    std::optional<std::string_view> message,
                                    std::optional<int64_t> errorNumber) {
  // Taking clears the exception even if the comparison then fails, so the test's end does not
  // report it again.
  const Object exception = Own(RuntimeTakeCurrentException());
  if (!exception) return testing::AssertionFailure() << "nothing was raised";
  const bool matches =
      exception->classPtr == ClassNamed(className) &&
      (!message || *message == Take(RuntimeExceptionMessageGetter(exception))) &&
      (!errorNumber || *errorNumber == RuntimeExceptionErrorNumberGetter(exception));
  return testing::AssertionResult(matches) << "raised " << Describe(exception);
}

std::string TakeStandardError() {
  const std::lock_guard lock(sErrorLog.mutex);
  // Nothing else empties the text, so it can still hold what earlier tests printed.
  return std::exchange(sErrorLog.text, {});
}

std::vector<std::string> TakeFailedChecks() {
  const std::lock_guard lock(sErrorLog.mutex);
  return std::exchange(sErrorLog.failedChecks, {});
}

void AllowSurvivors(std::string_view className) { sSurvivingClasses.emplace(className); }

void UseZone(const char* name) {
  setenv("TZ", name, true);
  tzset();
}

}  // namespace test
