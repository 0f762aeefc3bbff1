/*
 * Drives serial connections through the runtime's functions while the test plays the device at the
 * other end. The usual path is to open a Port, send bytes from the Pty, wait until the kernel
 * holds them, and call serialTick, which fires events that the Port notes. TakeEvents empties that
 * list, so a check sees what happened since the last one. Opening a pseudo-terminal notes "Error
 * 25", which has to be expected or taken away before other events are checked. The last tests
 * compare the port list with the machine's own and pass null controls.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <thread>

#include "tests/services/serial/serial.h"
#include "tests/support/application.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"

namespace test {
namespace {

// On Linux this is ENOTTY. It shows up both as the last error code and in the text "Error 25".
constexpr int kNotATerminal = 25;  // What a pseudo-terminal answers when asked for modem lines.

Object Encoding(uint32_t code) { return Own(GetEncodingObjectFromCode(code)); }

TEST(SerialControl, StartsClosedWithItsDefaults) {
  for (const char* className : {"Serial", "SerialConnection"}) {
    const Object control = New(className);
    EXPECT_EQ(SerialBitsGetter(control), kVellSerialDataBits8);
    EXPECT_EQ(SerialBaudGetter(control), kVellSerialBaud57600);
    EXPECT_EQ(SerialStopGetter(control), 0);
    EXPECT_EQ(SerialParityGetter(control), 0);
    EXPECT_EQ(SerialPortGetter(control), 0);
    EXPECT_FALSE(SerialXONGetter(control) || SerialCTSGetter(control) || SerialDTRGetter(control));
    EXPECT_EQ(SerialLastErrorCodeGetter(control), 0);
    EXPECT_FALSE(SerialError(control));
    EXPECT_EQ(SerialConnectionHandle(control), -1);
    EXPECT_FALSE(LineStateGetter(control, kVellSerialLineCTS));
    // Eof speaks of output: it is true while nothing waits to be sent.
    EXPECT_TRUE(SerialEof(control));

    serialWrite(control, Str("abc"));
    EXPECT_FALSE(SerialEof(control));
    EXPECT_EQ(SerialBytesLeftToSend(control), 3);
    // A tick on a closed control neither sends nor discards, so the three bytes stay queued.
    serialTick(control);
    EXPECT_EQ(SerialBytesLeftToSend(control), 3);
  }
}

TEST(SerialConnection, KeepsDeliveringWhatArrivedUntilItIsAllRead) {
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  // A pseudo-terminal has no modem lines, and the reset stops there.
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 25"));
  EXPECT_EQ(SerialLastErrorCodeGetter(port), kNotATerminal);

  pty.Send("abc");
  // Bytes written to the master need not be readable at the other end at once; without this wait
  // the tick might find nothing and fire no event.
  port.WaitForInput(3);
  serialTick(port);
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Data"));
  // Lookahead copies without consuming, so the read below starts again at "a". A null encoding
  // leaves the text without one, and a given encoding labels it.
  EXPECT_EQ(TakeLabelled(serialLookahead(port, nullptr)), (Labelled{"abc", kNoEncoding}));
  EXPECT_EQ(TakeLabelled(serialRead(port, 2, Encoding(kASCII))), (Labelled{"ab", kASCII}));
  // A count of 0 gives null and takes nothing: of "abc" one byte is still there after "ab" was
  // read.
  EXPECT_EQ(serialRead(port, 0, nullptr), nullptr);
  EXPECT_EQ(SerialBytesAvailable(port), 1);

  serialTick(port);
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Data"));
  // Asking for more than there is returns what there is.
  EXPECT_EQ(Take(serialRead(port, 5, nullptr)), "c");
  // One more event comes although the read above emptied the buffer. After the ReadAll that finds
  // nothing, the next tick is silent.
  serialTick(port);
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Data"));
  EXPECT_EQ(serialReadAll(port, nullptr), nullptr);
  serialTick(port);
  EXPECT_THAT(port.TakeEvents(), IsEmpty());

  pty.Send("de");
  port.WaitForInput(2);
  // No tick comes first: a read polls the device itself and so finds "de".
  EXPECT_EQ(Take(serialReadAll(port, nullptr)), "de");
  serialClose(port);
  EXPECT_EQ(SerialConnectionHandle(port), -1);
}

TEST(SerialControl, FiresTheEventsOfThePortItWasGiven) {
  const Pty pty;
  Port classic(Kind::kClassic, pty.Path());
  EXPECT_TRUE(serialOpen(classic));
  pty.Send("x");
  classic.WaitForInput(1);
  serialTick(classic);
  EXPECT_THAT(classic.TakeEvents(), ElementsAre("Error 25", "Data"));
  serialClose(classic);

  // Only a classic port tells of a failure to open.
  const std::string missing = TemporaryPath("missing");
  Port classicAtNothing(Kind::kClassic, missing);
  Port newerAtNothing(Kind::kNewer, missing);
  // With no device set, the port number decides. No machine is expected to have this many ports,
  // so it fails like the missing path.
  Port byNumber(Kind::kNewer, missing);
  SerialDeviceSetter(byNumber, nullptr);
  SerialPortSetter(byNumber, 999999);
  // All three leave the same error state behind; they differ in whether an event is fired.
  for (Port* port : {&classicAtNothing, &newerAtNothing, &byNumber}) {
    EXPECT_FALSE(serialOpen(*port));
    EXPECT_EQ(SerialLastErrorCodeGetter(*port), ENOENT);
    EXPECT_TRUE(SerialError(*port));
    EXPECT_EQ(SerialConnectionHandle(*port), -1);
  }
  // The 2 is ENOENT, the code that the getter returned above.
  EXPECT_THAT(classicAtNothing.TakeEvents(), ElementsAre("Error 2"));
  EXPECT_THAT(newerAtNothing.TakeEvents(), IsEmpty());
  EXPECT_THAT(byNumber.TakeEvents(), IsEmpty());
}

TEST(SerialConnection, SendsWhatWasQueuedWhileClosed) {
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  serialWrite(port, Str("hello"));
  EXPECT_TRUE(serialOpen(port));
  // Opening is followed by a tick before the bytes are expected, since they were queued while
  // there was no device.
  serialTick(port);
  EXPECT_EQ(pty.Receive(5), "hello");
  EXPECT_TRUE(SerialEof(port));
  serialWrite(port, Str(" world\n"));
  // On an open connection a write goes out without a tick. The line end arrives as one byte
  // because output processing is off; otherwise a carriage return could take its place among the
  // seven.
  EXPECT_EQ(pty.Receive(7), " world\n");
  // Writing null queues nothing and is no error.
  serialWrite(port, nullptr);
  EXPECT_TRUE(SerialEof(port));
}

TEST(SerialConnection, TellsThatAClosedConnectionCannotSendWhatWaits) {
  const Pty pty;
  for (const Kind kind : {Kind::kClassic, Kind::kNewer}) {
    Port port(kind, pty.Path());
    // With nothing queued, neither call has anything to fail at, so no error is set even though
    // the connection is closed.
    serialFlush(port);
    serialXmitWait(port);
    EXPECT_EQ(SerialLastErrorCodeGetter(port), 0);

    serialWrite(port, Str("abc"));
    // Waiting keeps the bytes that cannot be sent, but the flush below throws them away. Both
    // report EBADF, which is the 9 in the two events.
    serialXmitWait(port);
    EXPECT_EQ(SerialLastErrorCodeGetter(port), EBADF);
    EXPECT_EQ(SerialBytesLeftToSend(port), 3);
    serialFlush(port);
    EXPECT_EQ(SerialBytesLeftToSend(port), 0);
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 9", "Error 9"));
  }
}

TEST(SerialConnectionThread, FlushesMoreThanTheDeviceHoldsWithoutLoss) {
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  std::string data;
  // Running numbers instead of one repeated character, so that a lost, doubled or misplaced piece
  // changes the text.
  for (int line = 0; data.size() < 1'000'000; ++line) data += std::to_string(line) + " ";
  pty.Send("dropped");
  port.WaitForInput(7);

  std::string received;
  // The reader must run beside the flush: the terminal holds far less than a million bytes, and
  // the rest can leave only as somebody drains it. Its string must not be looked at before the
  // join.
  std::thread reader([&] { received = pty.Receive(data.size()); });
  serialWrite(port, Str(data));
  EXPECT_GT(SerialBytesLeftToSend(port), 0);
  serialFlush(port);
  EXPECT_EQ(SerialBytesLeftToSend(port), 0);
  // Flush also discards input: the seven bytes of "dropped" are gone, though their arrival was
  // still told as "Data".
  EXPECT_EQ(SerialBytesAvailable(port), 0);
  // The reader has what was sent before it learns of the close.
  serialClose(port);
  reader.join();
  EXPECT_EQ(received.size(), data.size());
  // A plain truth check keeps a failure from printing two strings of a million characters.
  EXPECT_TRUE(received == data);
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 25", "Data"));
}

// Flush polls the device, and its handlers must not be called again from inside themselves.
TEST(SerialConnection, FlushesFromItsOwnHandlersWithoutHearingThemAgain) {
  const Pty pty;
  Port port(Kind::kClassic, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  int depth = 0;
  int deepest = 0;
  port.onEvent = [&](const std::string&) {
    deepest = std::max(deepest, ++depth);
    // The limit of 4 stops the test from recursing without end if handlers were nested after all.
    // As it should be, the flush inside the "Data" handler starts no second handler and deepest
    // stays 1.
    if (depth < 4) serialFlush(port);
    --depth;
  };
  pty.Send("junk");
  port.WaitForInput(4);
  serialTick(port);
  EXPECT_EQ(deepest, 1);
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 25", "Data"));
  EXPECT_EQ(SerialBytesAvailable(port), 0);

  // The flush in the handler has already discarded "junk".
  EXPECT_EQ(serialReadAll(port, nullptr), nullptr);

  // Once the other end has gone, every write fails.
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Putting another file in the place of the master closes the terminal's end, yet the number
  // stays valid for the Pty's destructor to close. Destroying the Pty would do too, but it is a
  // local object here.
  ASSERT_EQ(dup2(nothing, pty.Master()), pty.Master());
  close(nothing);
  deepest = 0;
  // The write tries to send at once and fails; its error handler flushes, which meets the dead
  // device again but must not report it again.
  serialWrite(port, Str("lost"));
  EXPECT_EQ(deepest, 1);
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 101"));
  serialClose(port);
}

TEST(SerialConnection, TellsOnceThatTheOtherEndHasGone) {
  for (const Kind kind : {Kind::kClassic, Kind::kNewer}) {
    auto pty = std::make_unique<Pty>();
    Port port(kind, pty->Path());
    EXPECT_TRUE(serialOpen(port));
    port.TakeEvents();
    // A tick with nothing to tell is silent, so the error below is due to the hang-up.
    serialTick(port);
    EXPECT_THAT(port.TakeEvents(), IsEmpty());

    // Destroying the Pty closes the master, which is how the device goes away.
    pty.reset();
    serialTick(port);
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 101"));
    EXPECT_EQ(SerialLastErrorCodeGetter(port), kVellSerialDeviceFailed);
    // The failure has been told, so neither another tick nor a read repeats it.
    serialTick(port);
    EXPECT_EQ(serialReadAll(port, nullptr), nullptr);
    EXPECT_THAT(port.TakeEvents(), IsEmpty());
    serialClose(port);
  }
}

// A read whose poll tells of a failure to a handler that raises takes nothing, since its caller
// unwinds: what came stays for the next read.
TEST(SerialConnection, KeepsWhatCameForTheNextReadWhenTheErrorHandlerOfAReadRaises) {
  const std::function<stringStorage*(RuntimeObject*)> reads[] = {
      [](RuntimeObject* port) { return serialRead(port, 2, nullptr); },
      [](RuntimeObject* port) { return serialReadAll(port, nullptr); }};
  for (const auto& read : reads) {
    auto pty = std::make_unique<Pty>();
    Port port(Kind::kClassic, pty->Path());
    EXPECT_TRUE(serialOpen(port));
    pty->Send("abc");
    port.WaitForInput(3);
    // This tick moves "abc" into the connection's own buffer before the device goes, so the bytes
    // survive the hang-up.
    serialTick(port);
    port.TakeEvents();
    // Set after the open, so that its "Error 25" does not raise.
    port.onEvent = [](const std::string& event) {
      if (event.starts_with("Error")) RaiseIOException("told");
    };
    pty.reset();
    EXPECT_EQ(read(port), nullptr);
    EXPECT_RAISED("IOException", "told");
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 101"));
    EXPECT_EQ(SerialBytesAvailable(port), 3);
    // The error is not repeated, and the data is announced again because the raising read left all
    // three bytes in place.
    serialTick(port);
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Data"));
    EXPECT_EQ(Take(serialReadAll(port, nullptr)), "abc");
    serialClose(port);
  }
}

// A pipe opened as a port holds what it holds, and nobody else reads it.
TEST(SerialConnection, GivesUpSendingToWhatCannotDrain) {
  const std::string pipe = TemporaryPath("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const Kind kind : {Kind::kClassic, Kind::kNewer}) {
    Port port(kind, pipe);
    EXPECT_TRUE(serialOpen(port));
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 25"));
    // A megabyte is more than a pipe holds by default, so part of it must stay queued.
    serialWrite(port, Str(std::string(1 << 20, 'x')));
    // The wait returns instead of blocking forever, and keeps what it could not send. The event is
    // 25 once more, since a pipe is no terminal.
    serialXmitWait(port);
    EXPECT_GT(SerialBytesLeftToSend(port), 0);
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 25"));
    // Flush polls first, and the pipe gives back what went in.
    serialFlush(port);
    EXPECT_EQ(SerialBytesLeftToSend(port), 0);
    EXPECT_THAT(port.TakeEvents(), ElementsAre("Data", "Error 25"));
    serialClose(port);
  }
}

TEST(SerialConnection, GivesTheDeviceItsSpeedAndKeepsTheBaudAsSet) {
  // The numbers 5, -1 and 49 are no known codes and give 57600. The last row matters beyond the
  // loop: it is the speed that the device must still have after the refused baud.
  const std::pair<int64_t, speed_t> cases[] = {
      {kVellSerialBaud9600, B9600},
      {kVellSerialBaud300, B300},
      {5, B57600},
      {-1, B57600},
      {49, B57600},
      {19200, B19200},
      {230400, B230400},
      {B115200, B115200},
  };
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  for (const auto& [baud, speed] : cases) {
    SerialBaudSetter(port, baud);
    serialReset(port);
    EXPECT_EQ(port.DeviceSpeed(), speed) << baud;
    // The property keeps the number as given, so -1 reads back as -1 although the device runs at
    // 57600.
    EXPECT_EQ(SerialBaudGetter(port), baud);
  }
  // Drops the errors that the open and the resets fired for the missing modem lines.
  port.TakeEvents();

  SerialBaudSetter(port, 12345);
  serialReset(port);
  // There is no "Error 25" after it: the reset ends at the speed and does not get as far as the
  // modem lines.
  EXPECT_THAT(port.TakeEvents(), ElementsAre("Error 102"));
  EXPECT_EQ(port.DeviceSpeed(), B115200);
}

TEST(SerialConnection, MakesTheDeviceRawWithTheStopBitsAsked) {
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  SerialStopSetter(port, kVellSerialStopBits2);
  EXPECT_TRUE(serialOpen(port));
  const termios settings = port.DeviceSettings();
  EXPECT_TRUE(settings.c_cflag & CSTOPB);
  EXPECT_TRUE(settings.c_cflag & CREAD && settings.c_cflag & CLOCAL);
  EXPECT_FALSE(settings.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_FALSE(settings.c_iflag & ICRNL);
  EXPECT_FALSE(settings.c_oflag & OPOST);
  // With a minimum of 0, a read may return without any byte instead of blocking until one comes.
  EXPECT_EQ(settings.c_cc[VMIN], 0);

  SerialStopSetter(port, kVellSerialStopBits1);
  serialReset(port);
  EXPECT_FALSE(port.DeviceSettings().c_cflag & CSTOPB);

  // This system has no DTR flow control, and the bit that stands for it elsewhere would give the
  // device an input speed of its own here.
  SerialDTRSetter(port, true);
  serialReset(port);
  // Zero in these bits means that input runs at the output speed.
  EXPECT_EQ(port.DeviceSettings().c_cflag & CIBAUD, 0U);
  EXPECT_EQ(port.DeviceSpeed(), B57600);
  EXPECT_TRUE(SerialDTRGetter(port));
}

TEST(SerialConnection, RefusesAFrameThatNoDeviceHas) {
  const struct {
    // Plain numbers of bits, as opposed to the kVellSerialDataBits codes used after the loop.
    int64_t bits;
    int64_t stop;
    const char* message;
  } cases[] = {
      {5, kVellSerialStopBits2, "You cannot have 5 bits with 2 stop bits."},
      {6, kVellSerialStopBits1AndHalf, "You cannot have 6 bits with 1.5 stop bits."},
      {8, kVellSerialStopBits1AndHalf, "You cannot have 8 bits with 1.5 stop bits."},
  };
  const Pty pty;
  Port port(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(port));
  for (const auto& [bits, stop, message] : cases) {
    SerialBitsSetter(port, bits);
    SerialStopSetter(port, stop);
    serialReset(port);
    EXPECT_RAISED("UnsupportedFormatException",
                  std::string("Illegal combination of properties.  ") + message);
    // The exception comes before the device is changed: even the first row, which asks for two
    // stop bits, leaves the flag clear.
    EXPECT_FALSE(port.DeviceSettings().c_cflag & CSTOPB);
  }
  // The codes themselves are never refused.
  SerialBitsSetter(port, kVellSerialDataBits5);
  SerialStopSetter(port, kVellSerialStopBits2);
  serialReset(port);
  EXPECT_TRUE(port.DeviceSettings().c_cflag & CSTOPB);
}

TEST(SerialConnection, GivesTheDeviceBackAsItFoundIt) {
  const Pty pty;
  const int own = open(pty.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios before = {};
  ASSERT_EQ(tcgetattr(own, &before), 0);
  // Makes sure that the flag is on to begin with, since its loss is what tells the two passes
  // apart.
  before.c_cflag |= HUPCL;
  ASSERT_EQ(tcsetattr(own, TCSANOW, &before), 0);

  // The order matters. The pass with true leaves HUPCL off on the device, so a pass with false
  // after it would find settings that no longer match the ones saved above.
  for (const bool leavesDTR : {false, true}) {
    Port port(Kind::kNewer, pty.Path());
    SerialBaudSetter(port, kVellSerialBaud1200);
    EXPECT_TRUE(serialOpen(port));
    if (leavesDTR) serialLeaveDTROnClose(port);
    EXPECT_EQ(port.DeviceSpeed(), B1200);
    serialClose(port);
    EXPECT_EQ(SerialConnectionHandle(port), -1);

    termios after = {};
    ASSERT_EQ(tcgetattr(own, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    // On Linux c_cflag holds the speed as well, so this also shows that 1200 was undone.
    EXPECT_EQ(after.c_cflag, leavesDTR ? before.c_cflag & ~HUPCL : before.c_cflag);
  }
  close(own);
}

// The nodes of /dev whose names the serial drivers of /proc/tty/drivers begin.
std::vector<std::string> SerialNodes() {
  std::vector<std::string> prefixes;
  std::ifstream drivers("/proc/tty/drivers");
  // Matches a whole line whose last word is "serial" in any case, and captures the path in the
  // second column: "serial /dev/ttyS 4 64-111 serial" gives "/dev/ttyS".
  const std::regex serialDriver(R"(^\S+\s+(/dev/\S+)\s.*\sserial\s*$)", std::regex::icase);
  std::smatch match;
  for (std::string line; std::getline(drivers, line);) {
    if (std::regex_match(line, match, serialDriver)) prefixes.push_back(match[1]);
  }
  std::vector<std::string> nodes;
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    const std::string path = entry.path();
    for (const std::string& prefix : prefixes) {
      if (path.starts_with(prefix)) {
        nodes.push_back(path);
        // Without the break, a node that begins with two of the prefixes would be listed twice.
        break;
      }
    }
  }
  return nodes;
}

std::string Lowered(std::string text) {
  // The inner cast is needed because tolower is undefined for negative values, which a char above
  // 127 can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(SerialPort, ListsTheMachinesSerialNodesWithoutOpeningThem) {
  std::vector<std::string> nodes = SerialNodes();
  // The directory comes in no set order, so the names are sorted without regard to case before
  // positions are compared.
  std::ranges::stable_sort(nodes, {}, Lowered);
  // Stops the test on a mismatch, since the loop below asks for a port at each position. A machine
  // without serial nodes passes with a count of 0.
  ASSERT_EQ(getSerialPortCount(), std::ssize(nodes));
  for (size_t index = 0; index < nodes.size(); ++index) {
    const Object port = Own(GetSerialDevice(true, static_cast<int64_t>(index)));
    EXPECT_TRUE(IsA(port, "SerialPort"));
    EXPECT_EQ(Take(SerialPortNameGetter(port)), nodes[index]);
  }
  // The nearest indexes outside the list on either side; with no nodes these are -1 and 0.
  for (const int64_t index : {int64_t{-1}, std::ssize(nodes)}) {
    EXPECT_EQ(GetSerialDevice(false, index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
  }
}

TEST(SerialPort, NamesItsDeviceAfterThePathGiven) {
  for (const bool classic : {true, false}) {
    // The path is not looked up, so a device object comes back for a node that does not exist. All
    // three names repeat the path, and the two speeds are the same for both kinds.
    const Object port = Own(GetSerialDeviceByPath(classic, Str("/no/such/tty")));
    EXPECT_TRUE(IsA(port, classic ? "SerialPort" : "SerialDevice"));
    EXPECT_EQ(Take(SerialPortNameGetter(port)), "/no/such/tty");
    EXPECT_EQ(Take(SerialPortInputDriverNameGetter(port)), "/no/such/tty");
    EXPECT_EQ(Take(SerialPortOutputDriverNameGetter(port)), "/no/such/tty");
    EXPECT_EQ(SerialPortRatedSpeedGetter(port), 115200);
    EXPECT_EQ(SerialPortMaximumSpeedGetter(port), 230400);
    // A null path gives no object, unlike a path that leads nowhere.
    EXPECT_EQ(GetSerialDeviceByPath(classic, nullptr), nullptr);
  }
}

TEST(SerialControl, ReportsAMissingControl) {
  EXPECT_FALSE(serialOpen(nullptr));
  serialWrite(nullptr, Str("x"));
  EXPECT_EQ(SerialBytesAvailable(nullptr), 0);
  SerialWatchLines(nullptr, nullptr);
  // Four calls but three failed checks: the write is the one that reports on standard error
  // instead.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("ctl", "ctl", "ctl"));
  EXPECT_THAT(TakeStandardError(), HasSubstr("Have no serial control, so cannot write"));
}

}  // namespace
}  // namespace test
