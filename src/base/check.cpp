#include "base/check.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "base/c_handle.h"
#include "base/failed_check.h"

namespace vell {
namespace {

// The compiler names our own sources from where it runs, which may be a build folder below the top
// of the tree, as the path of this file shows. A plug-in's path is shown without a leading
// "../../../", whose sources were built three folders down.
const char* PathShown(const char* file) {
  constexpr std::string_view kThisFile = __FILE__;
  constexpr std::string_view kInTree = "src/base/check.cpp";
  static_assert(kThisFile.ends_with(kInTree));
  constexpr std::string_view kOwnPrefix = kThisFile.substr(0, kThisFile.size() - kInTree.size());
  constexpr std::string_view kBuildFolder = "../../../";

  const std::string_view path = file;
  if (path.starts_with(kOwnPrefix) && path.substr(kOwnPrefix.size()).starts_with("src/")) {
    return file + kOwnPrefix.size();
  }
  if (path.size() > kBuildFolder.size() && path.starts_with(kBuildFolder)) {
    return file + kBuildFolder.size();
  }
  return file;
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
  file = PathShown(file);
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
