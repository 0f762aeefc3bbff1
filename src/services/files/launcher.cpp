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

// `run` says whether the launcher could be executed.
void Launch(const std::string& target, const std::string& parameters, bool (*run)(const Command&)) {
  if (target.empty()) return;
  const std::string launcher = FindLauncher();
  if (launcher.empty()) return RaiseNotSupported("Could not find an application to open " + target);

  // The launcher must not take the target for an option.
  Command command{launcher, target.starts_with('-') ? "./" + target : target};
  if (!parameters.empty()) command.push_back(parameters);
  if (!run(command)) RaiseNotSupported(launcher + " failed to open " + target);
}

}  // namespace

void LaunchURLOrFile(const std::string& target) {
  Launch(target, {}, [](const Command& command) {
    return RunShellCommand(command, ChildOutput::kInherit).exitStatus != ChildResult::kNotExecuted;
  });
}

void LaunchURLOrFileInBackground(const std::string& target, const std::string& parameters) {
  Launch(target, parameters, StartProgramInBackground);
}

}  // namespace vell

using namespace vell;

void GlobalShowURL(stringStorage* url) { LaunchURLOrFile(string(url).ToStdString()); }
