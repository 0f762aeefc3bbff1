// Connections in another process: one that runs as another user, one whose terminals have modem
// lines, one whose handlers let go of their connection.

#include <sys/stat.h>

#include "tests/services/serial/serial.h"
#include "tests/support/process.h"

namespace test {
namespace {

// Text and not a number, because it travels as an argument on the peer's command line.
constexpr const char* kNobody = "65534";

// The defaults give a newer connection with no added modem lines, and a null user passes no user
// argument at all.
struct PeerOptions {
  Kind kind = Kind::kNewer;
  bool hasModemLines = false;
  const char* user = nullptr;
};

// tests/programs/serial_peer on the device, which answers each command with a line.
class Peer {
 public:
  Peer(const Pty& pty, PeerOptions options) : mChild(CommandFor(pty, options)) {}

  // One command, one answer: the answer must be read even when nobody wants it, or each later Ask
  // would get the line of the command before. Once it returns, the peer has dealt with the
  // command, so tests need no other waiting.
  std::string Ask(const std::string& command) {
    mChild.Write(command + "\n");
    return mChild.ReadLine();
  }

  // Closing the input comes first because it tells the peer that no more commands follow; waiting
  // while it is open might not end.
  int End() {
    mChild.CloseInput();
    return mChild.Wait();
  }

 private:
  // Static because it runs while mChild is being initialized. The result reads like "env
  // LD_PRELOAD=modem_lines.so serial_peer PATH newer": going through env gives the preload to the
  // peer and leaves the test's own environment alone.
  static Command CommandFor(const Pty& pty, PeerOptions options) {
    Command arguments = {pty.Path(), options.kind == Kind::kClassic ? "classic" : "newer"};
    if (options.user) arguments.push_back(options.user);
    Command command = {"env"};
    if (options.hasModemLines) command.push_back("LD_PRELOAD=" + OurProgramPath("modem_lines.so"));
    const Command program = OurProgram("serial_peer", arguments);
    command.insert(command.end(), program.begin(), program.end());
    return command;
  }

  ChildProcess mChild;
};

std::string Number(int value) { return std::to_string(value); }

TEST(SerialPeer, CannotOpenADeviceThatAnotherProcessHasOpen) {
  const Pty pty;
  // With the node open to all users, a refusal below comes from the connection that holds the
  // device and not from file permissions.
  ASSERT_EQ(chmod(pty.Path().c_str(), 0666), 0);
  Port mine(Kind::kNewer, pty.Path());
  EXPECT_TRUE(serialOpen(mine));

  // Classic, since a newer connection fires no event when it fails to open.
  Peer other(pty, {.kind = Kind::kClassic, .user = kNobody});
  EXPECT_EQ(other.Ask("open"), "0");
  EXPECT_EQ(other.Ask("get LastErrorCode"), Number(kVellSerialNoAccess));
  EXPECT_EQ(other.Ask("events"), "Error 100");

  serialClose(mine);
  // The same peer succeeds once the device is free, so the failed attempt left nothing behind that
  // blocks it.
  EXPECT_EQ(other.Ask("open"), "1");
  EXPECT_EQ(other.Ask("events"), "Error 25");
  EXPECT_EQ(other.End(), 0);
}

TEST(SerialPeer, KeepsItsSpeedAndSetsTheModemLinesOfADeviceThatHasThem) {
  const Pty pty;
  Peer peer(pty, {.hasModemLines = true});
  peer.Ask("set Baud 8");
  EXPECT_EQ(peer.Ask("open"), "1");
  // The checks come before each reset, so they see the state after the open, after the first reset
  // and after the second.
  for (int reset = 0; reset < 3; ++reset) {
    EXPECT_EQ(peer.Ask("get LastErrorCode"), "0");
    EXPECT_EQ(peer.Ask("get Baud"), Number(kVellSerialBaud9600));
    EXPECT_EQ(peer.Ask("get Speed"), Number(B9600));
    peer.Ask("reset");
  }
  EXPECT_EQ(peer.Ask("get Written"), Number(TIOCM_RTS));
  EXPECT_EQ(peer.Ask("get Line 2"), "1");

  peer.Ask("line 1 1");
  peer.Ask("line 2 0");
  EXPECT_EQ(peer.Ask("get Written"), Number(TIOCM_RTS));
  peer.Ask("reset");
  EXPECT_EQ(peer.Ask("get Written"), Number(TIOCM_DTR));
  EXPECT_EQ(peer.Ask("get Line 1"), "1");
  EXPECT_EQ(peer.Ask("get Line 2"), "0");
  EXPECT_EQ(peer.Ask("get Line 3"), "0");
  EXPECT_EQ(peer.Ask("events"), "");
  EXPECT_EQ(peer.End(), 0);
}

TEST(SerialPeer, TellsOfChangesOfTheLinesThatItWatches) {
  const Pty pty;
  for (const Kind kind : {Kind::kClassic, Kind::kNewer}) {
    Peer peer(pty, {.kind = kind, .hasModemLines = true});
    EXPECT_EQ(peer.Ask("open"), "1");
    peer.Ask("watch 4 32");
    // Each row gives the whole input state, and the events follow from the difference to the row
    // before. In the third row CTS stays up, the unwatched CAR falls and DSR rises, so just 32 is
    // told; in the last both watched lines fall.
    const std::pair<int, const char*> changes[] = {
        {TIOCM_CTS, "LineStateChanged 4"},
        {TIOCM_CTS | TIOCM_CAR, ""},
        {TIOCM_CTS | TIOCM_DSR, "LineStateChanged 32"},
        {0, "LineStateChanged 4 32"},
    };
    for (const auto& [inputs, events] : changes) {
      peer.Ask("inputs " + Number(inputs));
      peer.Ask("tick");
      EXPECT_EQ(peer.Ask("events"), events) << inputs;
    }
    peer.Ask("watch -1 4");
    peer.Ask("inputs " + Number(TIOCM_CTS));
    peer.Ask("tick");
    EXPECT_EQ(peer.Ask("events"), "");
    EXPECT_EQ(peer.Ask("get Line 4"), "1");
    EXPECT_EQ(peer.End(), 0);
  }
}

TEST(SerialPeer, LivesThroughAHandlerThatClosesOrLetsGoOfItsConnection) {
  const struct {
    const char* event;
    std::vector<std::string> cause;
    // The 32 given to "inputs" is the TIOCM bit of CTS, whereas in a watch list 32 means DSR.
    const char* heard;
  } cases[] = {
      {"Error", {"set Baud 12345", "reset"}, "Error 102"},
      {"Data", {"wait", "tick"}, "Data"},
      {"LineStateChanged", {"watch 4", "inputs 32", "tick"}, "LineStateChanged 4"},
  };
  for (const Kind kind : {Kind::kClassic, Kind::kNewer}) {
    for (const bool drops : {false, true}) {
      for (const auto& [event, cause, heard] : cases) {
        const Pty pty;
        // Modem lines keep the open from firing "Error 25", which would otherwise stand before the
        // expected event.
        Peer peer(pty, {.kind = kind, .hasModemLines = true});
        EXPECT_EQ(peer.Ask("open"), "1");
        peer.Ask((drops ? "drop-in " : "close-in ") + std::string(event));
        // The string_view makes this a comparison of text; two plain pointers would be compared by
        // address. The byte must be sent before the peer is told to wait for it.
        if (heard == std::string_view("Data")) pty.Send("x");
        for (const std::string& command : cause) EXPECT_EQ(peer.Ask(command), "done");
        EXPECT_EQ(peer.Ask("events"), heard);
        // A closed connection still exists and accepts a tick, while a dropped one is gone for
        // good. Neither may fire again.
        EXPECT_EQ(peer.Ask("get Handle"), drops ? "gone" : "-1");
        EXPECT_EQ(peer.Ask("tick"), drops ? "gone" : "done");
        EXPECT_EQ(peer.Ask("events"), "");
        EXPECT_EQ(peer.End(), 0) << event;
      }
    }
  }
}

TEST(SerialPeer, GivesItsDevicesBackAtExit) {
  const Pty pty;
  // A second descriptor on the same terminal lets the test read the settings before the peer
  // changes them and after it gives them back.
  const int own = open(pty.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios before = {};
  ASSERT_EQ(tcgetattr(own, &before), 0);

  Peer peer(pty, {.hasModemLines = true});
  EXPECT_EQ(peer.Ask("open"), "1");
  EXPECT_NE(peer.Ask("get Handle"), "-1");
  // The peer still answers after this command, so the settings are compared before its process
  // ends and the result cannot be due to that end.
  peer.Ask("exit");
  EXPECT_EQ(peer.Ask("get Handle"), "-1");

  termios after = {};
  ASSERT_EQ(tcgetattr(own, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(peer.End(), 0);
  close(own);
}

}  // namespace
}  // namespace test
