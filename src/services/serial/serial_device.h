// A terminal device opened as a serial port: its descriptor, the settings to give back when it
// closes, and the modem lines. Failures are errno values; 0 is success. Main thread only.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/file_descriptor.h"
#include "core/loop/loop_wake.h"

namespace vell {

class SerialDevice {
 public:
  SerialDevice() = default;
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;
  ~SerialDevice() { Close(); }

  bool IsOpen() const { return static_cast<bool>(mDescriptor); }
  // -1 while closed.
  int Descriptor() const { return mDescriptor.Get(); }

  // Opens the device without waiting, for this process alone, and remembers its settings.
  int Open(const std::string& path);
  // Gives the device back with the settings that it had.
  void Close();

  // The settings that closing gives back; those of an open device only.
  termios& SavedSettings() { return *mSaved; }
  int Apply(const termios& settings);

  // The TIOCM bits of the modem lines.
  int ReadModemLines(int& lines) const;
  int WriteModemLines(int lines);

  // What the device holds for reading. A device that cannot tell, such as one that has hung up,
  // fails once, and then holds nothing until it can tell again.
  int BytesWaiting(size_t& count);
  // Reads up to `capacity` bytes into `buffer`; `count` is what came.
  int Read(char* buffer, size_t capacity, size_t& count);
  // Writes what the device takes now: `count` is 0 when it takes nothing, which is no failure.
  int Write(const char* bytes, size_t size, size_t& count);

  void SendBreak();
  // Waits until the device has sent everything written.
  int Drain();
  // Waits until the device takes more, or cannot.
  int WaitUntilWritable() const;

  // Ends the main loop's next wait when the device has bytes to read, or takes bytes while
  // `hasOutput`. A device that has hung up, and whatever is no terminal (a file, /dev/null), is
  // left to the polling task: either may stay ready with nothing for the step, and keep the loop
  // awake.
  void ArmWatch(bool hasOutput);

 private:
  FileDescriptor mDescriptor;
  std::optional<termios> mSaved;
  DescriptorWatch mWatch;
  bool mCannotTellWaiting = false;
  bool mIsTerminal = false;
};

// The code for LastErrorCode of an errno value.
int64_t SerialErrorCode(int error);

}  // namespace vell
