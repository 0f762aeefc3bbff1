/*
 * Writes the application's log lines, each passed to gForwardLogLine first. Debug messages then go
 * to standard error, and levelled ones to the system log. A null message is dropped before either
 * step.
 */
#include "ui/desktop/system_log.h"

#include <syslog.h>

#include <cstdio>

#include "core/loop/command_line.h"
#include "core/string/string.h"
#include "vell/system.h"

namespace vell {
namespace {

// The language's levels count up from here in the order of the system log's priorities.
constexpr int64_t kFirstLevel = 1000;
constexpr int64_t kDebugLevel = kFirstLevel + LOG_DEBUG;

// Level 1003 gives priority 3, LOG_ERR; 999 and 1008 lie outside the range and give LOG_INFO.
int PriorityOf(int64_t level) {
  return level >= kFirstLevel && level <= kDebugLevel ? static_cast<int>(level - kFirstLevel)
                                                      : LOG_INFO;
}

}  // namespace
}  // namespace vell

using namespace vell;

void Drov_System_DebugLog(stringStorage* message) {
  if (!message) return;
  gForwardLogLine(static_cast<int32_t>(kDebugLevel), message);
  std::fprintf(stderr, "%s\n", StringRef(message).CString());
  std::fflush(stderr);
}

void SystemDebugLogger(RuntimeObject*, stringStorage* message) { Drov_System_DebugLog(message); }

void SystemLogger(RuntimeObject*, int64_t level, stringStorage* message) {
  if (!message) return;
  gForwardLogLine(static_cast<int32_t>(level), message);
  openlog(gArgc > 0 ? gArgv[0] : nullptr, LOG_PID, LOG_USER);
  // The "%s" keeps percent signs in the message as plain text.
  syslog(PriorityOf(level), "%s", StringRef(message).CString());
  closelog();
}
