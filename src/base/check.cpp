#include "base/check.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "base/c_handle.h"
#include "base/failed_check.h"

namespace vell {
namespace {

// The compiler's path may climb out of the build folder first.
const char* PathInSourceTree(const char* file) {
  constexpr std::string_view kUp = "../";
  std::string_view path = file;
  while (path.starts_with(kUp)) path.remove_prefix(kUp.size());
  return path.empty() ? file : path.data();
}

void ReportOnConsole(const char* file, int line, const char* condition, const char* message) {
  char report[1024] = {};
  std::snprintf(report, sizeof report,
                "Runtime Error\nPlease report what caused this error along with the information "
                "below.\n%s: %d\nFailure Condition: %s\n%s",
                file, line, condition, message);
  std::fprintf(stderr, "%s\n", report);
  std::fflush(stderr);
}

}  // namespace

bool RuntimeAssertionFailed(const char* file, int line, const char* condition, const char* message,
                            const char* extra) {
  file = PathInSourceTree(file);
  ReportOnConsole(file, line, condition, message);
  gShowFailedCheck({file, line, condition, message, extra});
  return true;
}

bool RuntimeAssertionFailedFormat(const char* file, int line, const char* condition,
                                  const char* extra, const char* format, ...) {
  char* formatted = nullptr;
  va_list arguments;
  va_start(arguments, format);
  const bool didFormat = vasprintf(&formatted, format, arguments) >= 0;
  va_end(arguments);
  const MallocHandle<char> message(didFormat ? formatted : nullptr);
  return RuntimeAssertionFailed(file, line, condition, message ? message.get() : "", extra);
}

}  // namespace vell
