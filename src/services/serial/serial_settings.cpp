#include "services/serial/serial_settings.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "vell/serial.h"

namespace vell {
namespace {

// By code; the gaps mean 57600.
constexpr speed_t kSpeedsByCode[] = {B300,   B600,   B1200,   B1800,  B2400,  B57600,
                                     B4800,  B57600, B9600,   B57600, B19200, B57600,
                                     B38400, B57600, B115200, B230400};

constexpr std::pair<int64_t, speed_t> kStandardRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

constexpr int64_t kFirstRate = 50;

void SetFlags(tcflag_t& flags, tcflag_t bits, bool set) {
  flags = set ? flags | bits : flags & ~bits;
}

tcflag_t CharacterSize(int64_t bits) {
  switch (bits) {
    case kVellSerialDataBits5: return CS5;
    case kVellSerialDataBits6: return CS6;
    case kVellSerialDataBits7: return CS7;
    default: return CS8;
  }
}

void SetParity(termios& settings, int64_t parity) {
  if (parity == kVellSerialParityNone) return SetFlags(settings.c_cflag, PARENB, false);
  const bool isMarkOrSpace = parity == kVellSerialParitySpace || parity == kVellSerialParityMark;
  const bool isOddOrMark = parity == kVellSerialParityOdd || parity == kVellSerialParityMark;
  SetFlags(settings.c_cflag, PARENB, true);
  SetFlags(settings.c_cflag, CMSPAR, isMarkOrSpace);
  SetFlags(settings.c_cflag, PARODD, isOddOrMark);
  if (!isMarkOrSpace) SetFlags(settings.c_iflag, INPCK, true);
}

}  // namespace

std::optional<std::string> IllegalCombination(const SerialSettings& settings) {
  const bool isRefused =
      (settings.bits == 5 && settings.stop == kVellSerialStopBits2) ||
      (settings.bits >= 6 && settings.bits <= 8 && settings.stop == kVellSerialStopBits1AndHalf);
  if (!isRefused) return {};
  return "Illegal combination of properties.  You cannot have " + std::to_string(settings.bits) +
         " bits with " + (settings.stop == kVellSerialStopBits2 ? "2" : "1.5") + " stop bits.";
}

std::optional<speed_t> SpeedForBaud(int64_t baud) {
  if (baud < kFirstRate) {
    return baud >= 0 && baud < std::ssize(kSpeedsByCode) ? kSpeedsByCode[baud] : B57600;
  }
  const auto* rate = std::ranges::find(kStandardRates, baud, &std::pair<int64_t, speed_t>::first);
  if (rate != std::end(kStandardRates)) return rate->second;
  // What remains may be a speed value of termios itself.
  termios probe = {};
  const auto speed = static_cast<speed_t>(baud);
  if (speed == baud && cfsetospeed(&probe, speed) == 0) return speed;
  return {};
}

termios TerminalSettingsFor(const termios& saved, const SerialSettings& settings, speed_t speed) {
  termios result = saved;
  SetFlags(result.c_iflag, ICRNL, false);
  SetFlags(result.c_cflag, CREAD | CLOCAL, true);
  SetHangUpOnClose(result, !settings.leaveDTROnClose);

  result.c_cflag = (result.c_cflag & ~CSIZE) | CharacterSize(settings.bits);
  SetFlags(result.c_cflag, CSTOPB, settings.stop == kVellSerialStopBits2);
  SetParity(result, settings.parity);

  SetFlags(result.c_lflag, ISIG | ICANON | ECHO | ECHOE, false);
  SetFlags(result.c_oflag, OPOST, false);
  result.c_cc[VMIN] = 0;
  result.c_cc[VTIME] = 0;
  result.c_cc[VSTART] = 0x11;
  result.c_cc[VSTOP] = 0x13;

  // Software flow control wins when both are asked for.
  SetFlags(result.c_iflag, IXON | IXOFF, settings.softwareFlow);
  SetFlags(result.c_cflag, CRTSCTS, settings.hardwareFlow && !settings.softwareFlow);

  cfsetispeed(&result, speed);
  cfsetospeed(&result, speed);
  return result;
}

void SetHangUpOnClose(termios& settings, bool hangUp) { SetFlags(settings.c_cflag, HUPCL, hangUp); }

}  // namespace vell
