// From a connection's properties to the settings of its terminal device. Nothing here touches a
// device.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>

#include "vell/serial.h"

namespace vell {

// The properties that shape the device's settings, in the codes of vell/serial.h.
struct SerialSettings {
  int64_t bits = kVellSerialDataBits8;
  int64_t stop = kVellSerialStopBits1;
  int64_t parity = kVellSerialParityNone;
  int64_t baud = kVellSerialBaud57600;
  bool softwareFlow = false;
  bool hardwareFlow = false;
  bool leaveDTROnClose = false;
};

// The message of the UnsupportedFormatException for a frame that no device can have, or nothing.
std::optional<std::string> IllegalCombination(const SerialSettings& settings);

// The speed value of termios for a Baud, or nothing for one that the system does not know.
std::optional<speed_t> SpeedForBaud(int64_t baud);

// `saved`, the settings that the device had when it was opened, with the properties applied: raw
// bytes in both directions, reads that return at once, the frame, the flow control and `speed`.
termios TerminalSettingsFor(const termios& saved, const SerialSettings& settings, speed_t speed);

// Whether closing the device lowers the modem lines, set in `saved` as well.
void SetHangUpOnClose(termios& settings, bool hangUp);

}  // namespace vell
