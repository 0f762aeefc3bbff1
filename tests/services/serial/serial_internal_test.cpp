/*
 * Compares the plain functions behind serial ports with tables of expected results: a driver table
 * becomes name prefixes, the prefixes select nodes, properties become termios settings, and a baud
 * becomes a speed. These work on values made up here, so no device is touched. The last test
 * differs: it creates controls, leaves them closed, and finds them again through functions looked
 * up by name in the debugger's map.
 */
#include "host/debugger/platform.h"
#include "services/serial/serial_ports.h"
#include "services/serial/serial_settings.h"
#include "tests/support/runtime.h"
#include "vell/serial.h"

namespace test {
namespace {

using vell::PortOrder;
using vell::SerialSettings;

TEST(SerialPorts, AreTheNodesOfTheDriversCalledSerial) {
  // Two of these lines count, the third and the fifth. The type in the last column is compared
  // without regard to case, and blanks around a line do no harm. The final "serial" has one field
  // and no line end, and must yield no prefix.
  constexpr std::string_view kDrivers =
      "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
      "serial               /dev/ttyS       4 64-111 serial\n"
      "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
      "unknown              /dev/tty        4 1-63 console\n"
      "  usbserial  /dev/ttyUSB 188 0-511 Serial  \n"
      "serial";
  const std::vector<std::string> prefixes = vell::SerialDevicePrefixes(kDrivers);
  EXPECT_THAT(prefixes, ElementsAre("/dev/ttyS", "/dev/ttyUSB"));

  // "/dev/ttys1" and "/dev/TTYS0" drop out because a prefix, unlike the driver type, is matched by
  // case. "/dev/ttyS1x" stays, since what follows the prefix is not looked at.
  const std::vector<std::string> nodes = {"/dev/ttyS2",   "/dev/tty1", "/dev/ttyS10", "/dev/ttys1",
                                          "/dev/ttyUSB0", "/dev/pts",  "/dev/ttyS1x", "/dev/TTYS0"};
  EXPECT_THAT(vell::SelectSerialPorts(nodes, prefixes, PortOrder::kAsListed),
              ElementsAre("/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyS1x"));
  // The order is by character and not by number: "ttyS10" comes before "ttyS2" because '1' is less
  // than '2'.
  EXPECT_THAT(vell::SelectSerialPorts(nodes, prefixes, PortOrder::kSorted),
              ElementsAre("/dev/ttyS10", "/dev/ttyS1x", "/dev/ttyS2", "/dev/ttyUSB0"));
  // Without prefixes nothing matches, rather than everything.
  EXPECT_THAT(vell::SelectSerialPorts(nodes, {}, PortOrder::kSorted), IsEmpty());
}

TEST(SerialSettings, FrameParityAndFlowFollowTheProperties) {
  // The size must equal the CSIZE bits exactly, the set columns must be wholly present and the
  // clear columns wholly absent; a 0 in one of those asks for nothing. Values out of range fall
  // back: 99 bits give CS8, and parity 7 gives the flags of even parity.
  const struct {
    SerialSettings settings;
    tcflag_t size;
    tcflag_t set;
    tcflag_t clear;
    tcflag_t inputSet;
    tcflag_t inputClear;
  } cases[] = {
      {{.bits = kVellSerialDataBits5, .stop = kVellSerialStopBits2}, CS5, CSTOPB, PARENB, 0, 0},
      {{.bits = kVellSerialDataBits7, .parity = kVellSerialParityOdd},
       CS7,
       PARENB | PARODD,
       CSTOPB | CMSPAR,
       INPCK,
       0},
      {{.bits = 99, .parity = kVellSerialParityEven}, CS8, PARENB, PARODD | CMSPAR, INPCK, 0},
      {{.parity = 7}, CS8, PARENB, PARODD | CMSPAR, INPCK, 0},
      {{.parity = kVellSerialParitySpace}, CS8, PARENB | CMSPAR, PARODD, 0, 0},
      {{.parity = kVellSerialParityMark}, CS8, PARENB | CMSPAR | PARODD, 0, 0, 0},
      {{.softwareFlow = true, .hardwareFlow = true}, CS8, HUPCL, CRTSCTS, IXON | IXOFF, 0},
      {{.hardwareFlow = true}, CS8, CRTSCTS, 0, 0, IXON | IXOFF},
      {{.leaveDTROnClose = true}, CS8, 0, HUPCL | CRTSCTS, 0, IXON | IXOFF},
  };
  // What a device might have had: every flag that the settings decide, and a few that they keep.
  termios saved = {};
  // The flags start mostly opposite to what the cases expect, so that a flag left alone shows up
  // as a failure. No case expects CS6, for example.
  saved.c_iflag = IXON | IXOFF | ICRNL | INPCK | IGNBRK;
  saved.c_cflag = CS6 | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;
  saved.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
  saved.c_oflag = OPOST | ONLCR;
  for (const auto& [settings, size, set, clear, inputSet, inputClear] : cases) {
    const termios result = vell::TerminalSettingsFor(saved, settings, B4800);
    EXPECT_EQ(result.c_cflag & CSIZE, size);
    EXPECT_EQ(result.c_cflag & set, set);
    EXPECT_EQ(result.c_cflag & clear, 0u);
    EXPECT_EQ(result.c_iflag & inputSet, inputSet);
    EXPECT_EQ(result.c_iflag & (inputClear | ICRNL), 0u);
    EXPECT_EQ(result.c_iflag & IGNBRK, tcflag_t{IGNBRK});
    EXPECT_EQ(result.c_lflag, tcflag_t{IEXTEN});
    EXPECT_EQ(result.c_oflag, tcflag_t{ONLCR});
    EXPECT_EQ(cfgetospeed(&result), speed_t{B4800});
    // The saved settings held zero for both characters, so the function fills them in, even in
    // cases without software flow.
    EXPECT_EQ(result.c_cc[VSTART], 0x11);
    EXPECT_EQ(result.c_cc[VSTOP], 0x13);
  }
}

TEST(SerialSettings, SpeedIsACodeARateOrASpeedOfTermios) {
  // Numbers that are no known code but lie below 50 give 57600. From 50 on, a number must be a
  // known rate or a termios constant, so 51 gives nothing. The last row has zeros in its low 32
  // bits and would pass for 0 if it were narrowed before the lookup.
  const std::pair<int64_t, std::optional<speed_t>> cases[] = {
      {kVellSerialBaud300, B300},
      {kVellSerialBaud230400, B230400},
      {7, B57600},
      {16, B57600},
      {INT64_MIN, B57600},
      {50, B50},
      {9600, B9600},
      {921600, B921600},
      {B460800, B460800},
      {B4000000, B4000000},
      {51, std::nullopt},
      {B4000000 + 1, std::nullopt},
      {int64_t{B9600} << 32, std::nullopt},
  };
  for (const auto& [baud, speed] : cases) EXPECT_EQ(vell::SpeedForBaud(baud), speed) << baud;
}

TEST(SerialControls, ReachTheDebuggerNewestFirst) {
  vell::DebuggerFunctionMap functions;
  vell::FillDebuggerFunctions(functions);
  // The map holds bare addresses, so these signatures must be kept equal to the real ones by hand;
  // the compiler cannot check them.
  const auto count = reinterpret_cast<int64_t (*)()>(functions.at("DebuggerSerialCount").address);
  const auto lookup = reinterpret_cast<RuntimeObject* (*)(uint64_t, int64_t)>(
      functions.at("DebuggerSerialLookup").address);
  const Object older = New("Serial");
  const Object newer = New("SerialConnection");
  // Both classes share one list, and a control is on it without having been opened. The count of 2
  // holds as long as nothing else in the process keeps a control alive.
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(Own(lookup(0, 0)), newer);
  EXPECT_EQ(Own(lookup(0, 1)), older);
  EXPECT_EQ(lookup(0, 2), nullptr);
}

}  // namespace
}  // namespace test
