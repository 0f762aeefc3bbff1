#include "tests/support/display.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/process.h"

namespace test {
namespace {

// The system ends each with this process. Its error output goes to `errors`, else nowhere.
ChildProcess& StartQuietly(const Command& command, int errors = -1) {
  static auto& sServers = *new std::vector<ChildProcess*>;
  static const int sSilence = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return *sServers.emplace_back(new ChildProcess(command, errors >= 0 ? errors : sSilence));
}

// Each server prints a line when it is ready. One that does not tells why, from what it wrote.
std::string StartServer(const Command& command) {
  const int errors = memfd_create("server errors", MFD_CLOEXEC);
  ChildProcess& server = StartQuietly(command, errors);
  const std::string line = server.ReadLine();
  if (!line.empty()) {
    close(errors);
    return line;
  }
  const int status = server.Wait();
  std::string written(4096, '\0');
  written.resize(std::max<ssize_t>(0, pread(errors, written.data(), written.size(), 0)));
  std::fprintf(stderr, "%s did not start (status %d):\n%s\n", command.front().c_str(), status,
               written.c_str());
  std::abort();
}

// The window manager can sit on a request that reached it during its own start-up until another one
// arrives, so ask it something until it answers.
void AwaitWindowManager() {
  constexpr int kPatienceInMilliseconds = 50;
  Display* display = XOpenDisplay(nullptr);
  if (!display) std::abort();
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, probe, PropertyChangeMask);
  XEvent question = {
      .xclient = {.type = ClientMessage,
                  .window = probe,
                  .message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False),
                  .format = 32}};
  pollfd answer = {.fd = ConnectionNumber(display), .events = POLLIN};
  do {
    XSendEvent(display, root, False, SubstructureRedirectMask, &question);
    XFlush(display);
    poll(&answer, 1, kPatienceInMilliseconds);
  } while (!XPending(display));
  XCloseDisplay(display);
}

constinit bool sIsDisplayStarted = false;

}  // namespace

void StartDisplay(const std::string& screenSize) {
  if (std::exchange(sIsDisplayStarted, true)) return;
  const std::string number =
      StartServer({"Xvfb", "-displayfd", "1", "-screen", "0", screenSize + "x24", "-dpi", "96",
                   "-noreset", "-nolisten", "tcp", "-extension", "GLX"});
  setenv("DISPLAY", (":" + number).c_str(), true);
  StartServer({"openbox", "--sm-disable", "--startup", "echo ready"});
  AwaitWindowManager();
}

bool HasStartedDisplay() { return sIsDisplayStarted; }

void StartTray() {
  static bool sIsStarted = false;
  if (sIsStarted) return;
  sIsStarted = true;
  Display* display = XOpenDisplay(nullptr);
  if (!display) std::abort();
  const Window root = DefaultRootWindow(display);
  const Atom tray = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
  XFixesSelectSelectionInput(display, root, tray, XFixesSetSelectionOwnerNotifyMask);
  // What the tray says as it fails is kept with the test's output.
  StartQuietly({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                "--heighttype", "pixel", "--height", "24", "--SetDockType", "true"},
               STDERR_FILENO);
  // The tray is ready once it owns the selection through which icons find it.
  while (XGetSelectionOwner(display, tray) == None) {
    XEvent event;
    XNextEvent(display, &event);
  }
  XCloseDisplay(display);
}

bool IsTrayRunning() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom tray = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
  const bool owned = XGetSelectionOwner(display, tray) != None;
  XCloseDisplay(display);
  return owned;
}

}  // namespace test
