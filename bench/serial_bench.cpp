/*
 * Times 2,000 round trips of one byte over a pseudo-terminal, first with a separate echo program
 * on the far end, then with a bare poll loop on a thread of this process. Both use the same Pty
 * and the same timing loop, so they differ only in who echoes. Each starts its echo before timing
 * and ends it with a 'q'.
 */
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

constexpr int kRoundTrips = 2000;

// A pseudo-terminal: this process holds the master, and the echo the other end.
struct Pty {
  // O_CLOEXEC keeps the master out of the echo program, and O_NOCTTY keeps the terminal from
  // becoming this process's controlling one.
  Pty() : master(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    grantpt(master);
    unlockpt(master);
    path = ptsname(master);
  }
  ~Pty() { close(master); }

  // Seconds for one byte to go out and come back, each time.
  double TimeRoundTrips() const {
    const auto start = std::chrono::steady_clock::now();
    for (int trip = 0; trip < kRoundTrips; ++trip) {
      char byte = 'a';
      // The master blocks, so the read waits for the echo, and only one byte is ever under way.
      if (write(master, &byte, 1) != 1 || read(master, &byte, 1) != 1) return 0;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  int master;
  std::string path;
};

double ThroughTheMainLoop() {
  test::StartDisplay();
  const Pty pty;
  test::ChildProcess echo(test::OurProgram("serial_echo", {pty.path}));
  echo.ReadLine();
  const double seconds = pty.TimeRoundTrips();
  const char quit = 'q';
  (void)!write(pty.master, &quit, 1);
  echo.Wait();
  return seconds;
}

double ThroughAPollLoop() {
  const Pty pty;
  const int device = open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  termios settings = {};
  tcgetattr(device, &settings);
  // Without raw mode the terminal would hold bytes back until a line ends, and echo them by
  // itself.
  cfmakeraw(&settings);
  tcsetattr(device, TCSANOW, &settings);
  std::thread echo([device] {
    for (pollfd ready = {.fd = device, .events = POLLIN}; poll(&ready, 1, -1) == 1;) {
      char bytes[64];
      const ssize_t count = read(device, bytes, sizeof bytes);
      // The trips send only 'a', so a 'q' at the end can only mean quit.
      if (count <= 0 || bytes[count - 1] == 'q') return;
      (void)!write(device, bytes, static_cast<size_t>(count));
    }
  });
  const double seconds = pty.TimeRoundTrips();
  const char quit = 'q';
  (void)!write(pty.master, &quit, 1);
  // The thread still polls the device until it sees the 'q', so it has to end before the
  // descriptor is closed.
  echo.join();
  close(device);
  return seconds;
}

const Measurement kRoundTripsOfOneByte("serial: 2,000 round trips of a byte through the main loop",
                                       Unit::kSeconds, ThroughTheMainLoop, "a poll loop",
                                       ThroughAPollLoop, 1.5);

}  // namespace
}  // namespace bench
