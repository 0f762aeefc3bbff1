// What the tests of serial ports share: a pseudo-terminal stands for the device, and the test holds
// its other end, the master. No test opens a port of the machine.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/runtime.h"
#include "vell/exception.h"
#include "vell/serial.h"

namespace test {

class Pty {
 public:
  Pty() : mMaster(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    EXPECT_GE(mMaster, 0);
    EXPECT_EQ(grantpt(mMaster), 0);
    EXPECT_EQ(unlockpt(mMaster), 0);
    mPath = ptsname(mMaster);
  }
  Pty(const Pty&) = delete;
  ~Pty() { close(mMaster); }

  const std::string& Path() const { return mPath; }
  int Master() const { return mMaster; }

  // What the device receives.
  void Send(std::string_view bytes) const {
    EXPECT_EQ(write(mMaster, bytes.data(), bytes.size()), std::ssize(bytes));
  }

  // What the device sent: exactly `count` bytes, waiting for them.
  std::string Receive(size_t count) const {
    std::string bytes(count, '\0');
    for (size_t done = 0; done < count;) {
      const ssize_t got = read(mMaster, bytes.data() + done, count - done);
      if (got <= 0) return bytes.substr(0, done);
      done += static_cast<size_t>(got);
    }
    return bytes;
  }

 private:
  int mMaster;
  std::string mPath;
};

// A connection of either kind on a device, with the events that it has fired, in the form "Data",
// "Error 25" or "LineStateChanged 4 32".
enum class Kind { kClassic, kNewer };

class Port {
 public:
  Port(Kind kind, const std::string& path) : mIsClassic(kind == Kind::kClassic) {
    object = New(mIsClassic ? "Serial" : "SerialConnection");
    const Object port = Own(GetSerialDeviceByPath(mIsClassic, Str(path)));
    (mIsClassic ? SerialSerialPortSetter : SerialDeviceSetter)(object, port);
    Listen();
  }
  Port(const Port&) = delete;

  operator RuntimeObject*() const { return object; }
  int Descriptor() const { return static_cast<int>(SerialConnectionHandle(object)); }

  // The events since the last call.
  std::vector<std::string> TakeEvents() { return std::exchange(mEvents, {}); }

  // Waits until the device holds `count` bytes for reading.
  void WaitForInput(int count) const {
    for (int waiting = 0; waiting < count;) {
      pollfd device = {.fd = Descriptor(), .events = POLLIN, .revents = 0};
      ASSERT_EQ(poll(&device, 1, -1), 1);
      ASSERT_EQ(ioctl(Descriptor(), FIONREAD, &waiting), 0);
    }
  }

  termios DeviceSettings() const {
    termios settings = {};
    EXPECT_EQ(tcgetattr(Descriptor(), &settings), 0);
    return settings;
  }

  // Both ways, or B0 when they differ.
  speed_t DeviceSpeed() const {
    const termios settings = DeviceSettings();
    const speed_t output = cfgetospeed(&settings);
    return cfgetispeed(&settings) == output ? output : B0;
  }

  // The test's reference, which a handler may drop.
  Object object;
  // Runs in each handler, after the event is written down.
  std::function<void(const std::string& event)> onEvent = [](const std::string&) {};

 private:
  void Heard(std::string event) {
    mEvents.push_back(event);
    onEvent(event);
  }

  void Listen() {
    if (mIsClassic) {
      AddHandler(object, "Error", [this](RuntimeObject* self) {
        Heard("Error " + std::to_string(SerialLastErrorCodeGetter(self)));
      });
    } else {
      AddHandler(object, "Error", [this](RuntimeObject*, RuntimeObject* exception) {
        Heard("Error " + std::to_string(RuntimeExceptionErrorNumberGetter(exception)));
      });
    }
    AddHandler(object, mIsClassic ? "DataAvailable" : "DataReceived",
               [this](RuntimeObject*) { Heard("Data"); });
  }

  bool mIsClassic;
  std::vector<std::string> mEvents;
};

}  // namespace test
