// The debugger stub against the front end in tests/host/debugger/front_end.py, over both of its
// transports. The socket path and the port are the same for every process of the machine, so each
// test runs in a network and a mount namespace of its own, with a /tmp of its own, and starts its
// X server inside.

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/display.h"
#include "tests/support/network_peers.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

namespace fs = std::filesystem;

enum class Transport { kLocal, kTCP };

constexpr uid_t kNobody = 65534;

// This process's files stay where they were, in the new /tmp as in the old.
void EnterPrivateTemporaryFolder() {
  const fs::path root = fs::path(TemporaryPath("")).parent_path();
  const fs::path temporary = root / "tmp";
  fs::create_directories(temporary / root.filename());
  chmod(temporary.c_str(), 01777);
  ASSERT_EQ(mount(root.c_str(), (temporary / root.filename()).c_str(), nullptr, MS_BIND, nullptr),
            0)
      << std::strerror(errno);
  ASSERT_EQ(mount(temporary.c_str(), "/tmp", nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
}

// The fields of a packet line as the front end prints it, after "< ".
std::string Packet(ChildProcess& frontEnd) {
  const std::string line = frontEnd.ReadLine();
  return line.starts_with("< ") ? line.substr(2) : line;
}

class Debugging : public testing::TestWithParam<Transport> {
 protected:
  void SetUp() override {
    EnterPrivateNetwork("127.0.0.1 localhost\n");
    if (!HasFatalFailure()) EnterPrivateTemporaryFolder();
    if (!HasFatalFailure()) StartDisplay();
  }

  // Starts the front end and, once it listens, the program, which it waits for.
  void Start(const std::string& mode, const Command& frontEndOptions = {}) {
    Command frontEnd = {"python3", VELL_DEBUGGER_FRONT_END, Transport(), "--program",
                        OurProgramPath("debuggee")};
    frontEnd.insert(frontEnd.end(), frontEndOptions.begin(), frontEndOptions.end());
    mFrontEnd.emplace(frontEnd);
    ASSERT_EQ(mFrontEnd->ReadLine(), "listening");
    Command program = {"env"};
    if (GetParam() == Transport::kTCP) program.push_back("VELL_DEBUG_ADDRESS=localhost");
    const Command debuggee = OurProgram("debuggee", {mode});
    program.insert(program.end(), debuggee.begin(), debuggee.end());
    mProgram.emplace(program);
    const std::string statement = mProgram->ReadLine();
    ASSERT_TRUE(statement.starts_with("statement ")) << statement;
    mStatement = std::stoull(statement.substr(10));
  }

  std::string Transport() const { return GetParam() == Transport::kLocal ? "local" : "tcp"; }

  void Tell(const std::string& command) { mFrontEnd->Write(command + "\n"); }
  std::string Next() { return Packet(*mFrontEnd); }

  std::optional<ChildProcess> mFrontEnd;
  std::optional<ChildProcess> mProgram;
  uint64_t mStatement = 0;
};

TEST_P(Debugging, StopsAtABreakpointOnEveryPassOfALoopUntilItIsCleared) {
  Start("loop");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("break " + std::to_string(mStatement));
  Tell("run");
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(Next(), "BREAK") << "pass " << pass;
    Tell("run");
  }
  EXPECT_EQ(Next(), "BREAK");
  Tell("clear " + std::to_string(mStatement));
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 4");
  EXPECT_EQ(mProgram->Wait(), 0);
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
}

INSTANTIATE_TEST_SUITE_P(Over, Debugging, testing::Values(Transport::kLocal, Transport::kTCP),
                         [](const auto& info) {
                           return info.param == Transport::kLocal ? "LocalSocket" : "TCP";
                         });

}  // namespace
}  // namespace test
