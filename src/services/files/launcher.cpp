#include "services/files/launcher.h"

#include <glib.h>

#include <cstdlib>

#include "base/c_handle.h"
#include "base/child_process.h"
#include "core/exception/raise.h"
#include "vell/global.h"

namespace vell {
namespace {

constexpr const char* kDesktopLaunchers[] = {"xdg-open", "gnome-open", "kde-open", "firefox",
                                             "nautilus", "konqueror",  "mozilla",  "opera"};

// The value that BROWSER had at the first launch.
const std::string& BrowserSetting() {
  static const auto& sBrowser = *new std::string(getenv("BROWSER") ? getenv("BROWSER") : "");
  return sBrowser;
}

// An absolute path; empty when there is no launcher.
std::string FindLauncher() {
  if (BrowserSetting().starts_with('/')) return BrowserSetting();
  for (const char* name : kDesktopLaunchers) {
    const CHandle<gchar, g_free> path(g_find_program_in_path(name));
    if (path && g_path_is_absolute(path.get())) return path.get();
  }
  return {};
}

void RaiseNotSupported(const std::string& message) {
  RaiseExceptionWithMessage(PlatformNotSupportedExceptionClass, message.c_str());
}

// The launcher must not take the target for an option.
Command LaunchCommand(const std::string& launcher, const std::string& target) {
  return {launcher, target.starts_with('-') ? "./" + target : target};
}

}  // namespace

void LaunchURLOrFile(const std::string& target) {
  if (target.empty()) return;
  const std::string launcher = FindLauncher();
  if (launcher.empty()) return RaiseNotSupported("Could not find an application to open " + target);
  const ChildResult result =
      RunShellCommand(LaunchCommand(launcher, target), ChildOutput::kInherit);
  if (result.exitStatus == ChildResult::kNotExecuted) {
    RaiseNotSupported(launcher + " failed to open " + target);
  }
}

bool LaunchURLOrFileInBackground(const std::string& target, const std::string& parameters) {
  const std::string launcher = FindLauncher();
  if (target.empty() || launcher.empty()) return false;
  Command command = LaunchCommand(launcher, target);
  if (!parameters.empty()) command.push_back(parameters);
  return StartProgramInBackground(command);
}

}  // namespace vell

using namespace vell;

void GlobalShowURL(stringStorage* url) { LaunchURLOrFile(string(url).ToStdString()); }
