#include "tests/support/display.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/process.h"

namespace test {
namespace {

// Each server prints a line when it is ready. The system ends it together with this process.
std::string StartServer(const Command& command) {
  static auto& sServers = *new std::vector<ChildProcess*>;
  static const int sSilence = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const std::string line = sServers.emplace_back(new ChildProcess(command, sSilence))->ReadLine();
  if (!line.empty()) return line;
  std::fprintf(stderr, "%s did not start\n", command.front().c_str());
  std::abort();
}

}  // namespace

void StartDisplay() {
  static bool sIsStarted = false;
  if (sIsStarted) return;
  sIsStarted = true;
  const std::string number =
      StartServer({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-dpi", "96",
                   "-noreset", "-nolisten", "tcp", "-extension", "GLX"});
  setenv("DISPLAY", (":" + number).c_str(), true);
  StartServer({"openbox", "--sm-disable", "--startup", "echo ready"});
}

}  // namespace test
