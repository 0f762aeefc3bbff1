// The debugger stub against the front end in tests/host/debugger/front_end.py, over both of its
// transports. The socket path and the port are the same for every process of the machine, so each
// test runs in a network and a mount namespace of its own, with a /tmp of its own, and starts its
// X server inside.

#include <X11/keysym.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/desktop.h"
#include "tests/support/display.h"
#include "tests/support/network_peers.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "tests/support/x_client.h"

#if defined(__SANITIZE_THREAD__)
#define HAS_THREAD_CHECKS
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HAS_THREAD_CHECKS
#endif
#endif

namespace test {
namespace {

namespace fs = std::filesystem;

enum class Transport { kLocal, kTCP };

constexpr uid_t kNobody = 65534;

// The folder right below /tmp that holds the path, if it lies in /tmp.
std::optional<fs::path> TopFolderInTmp(const fs::path& path) {
  const fs::path relative = fs::weakly_canonical(path).lexically_relative("/tmp");
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return fs::path("/tmp") / *relative.begin();
}

// A /tmp of this process's own, in which its files stay where they were: its temporary folder, and
// the project and its build if they lie in /tmp. Each is mounted at its own place, none inside
// another, so that removing the temporary folder never reaches the project.
void EnterPrivateTemporaryFolder() {
  std::set<fs::path> kept = {fs::path(TemporaryPath("")).parent_path()};
  for (const fs::path& path : {fs::current_path(), fs::path(VELL_DEBUGGER_FRONT_END),
                               fs::path(OurProgramPath("debuggee"))}) {
    if (const std::optional<fs::path> top = TopFolderInTmp(path)) kept.insert(*top);
  }
  std::vector<std::pair<fs::path, int>> folders;
  for (const fs::path& folder : kept) {
    folders.emplace_back(folder.filename(), open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(folders.back().second, 0) << folder << ": " << std::strerror(errno);
  }
  ASSERT_EQ(mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777"), 0) << std::strerror(errno);
  for (const auto& [name, descriptor] : folders) {
    const fs::path inside = fs::path("/tmp") / name;
    fs::create_directory(inside);
    const std::string source = "/proc/self/fd/" + std::to_string(descriptor);
    ASSERT_EQ(mount(source.c_str(), inside.c_str(), nullptr, MS_BIND | MS_REC, nullptr), 0)
        << inside << ": " << std::strerror(errno);
    close(descriptor);
  }
}

// A network and a /tmp of this test's own, with the display that the debuggee needs inside them. A
// display starts once in a process and stays in its network, so each test needs a process of its
// own, as ctest gives it.
void EnterPrivateDesktop() {
  ASSERT_FALSE(HasStartedDisplay())
      << "each test here needs a process of its own (ctest gives it one; by hand, pick one test "
         "with --gtest_filter)";
  EnterPrivateNetwork("127.0.0.1 localhost\n");
  if (!testing::Test::HasFatalFailure()) EnterPrivateTemporaryFolder();
  if (!testing::Test::HasFatalFailure()) StartDisplay();
}

std::vector<std::string> Fields(const std::string& packet) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t space = packet.find(' ', start);
    fields.push_back(packet.substr(start, space - start));
    if (space == std::string::npos) return fields;
    start = space + 1;
  }
}

std::string Hex(uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// The bytes of an encoded string field: the code, a colon, the digits.
std::string Decoded(const std::string& field) {
  std::string bytes;
  for (size_t digit = field.find(':') + 1; digit + 1 < field.size(); digit += 2) {
    bytes += static_cast<char>(std::stoi(field.substr(digit, 2), nullptr, 16));
  }
  return bytes;
}

// The fields of a packet line as the front end prints it, after "< ".
std::string Packet(ChildProcess& frontEnd) {
  const std::string line = frontEnd.ReadLine();
  return line.starts_with("< ") ? line.substr(2) : line;
}

class Debugging : public testing::TestWithParam<Transport> {
 protected:
  void SetUp() override { EnterPrivateDesktop(); }

  // Starts the program that makes a Maker and gives the Maker's address once the program stops.
  std::string StopWithAMaker(const std::string& mode = "made") {
    Start(mode);
    const std::vector<std::string> line = Fields(mProgram->ReadLine());
    EXPECT_EQ(line.size(), 2u);
    EXPECT_EQ(mFrontEnd->ReadLine(), "attached");
    EXPECT_EQ(Next(), "BREAK");
    return line.size() == 2 ? Hex(std::stoull(line[1], nullptr, 16), 16) : std::string(16, '0');
  }

  // After a run from the stop: the program went on and ended whole.
  void ExpectItWentOnWhole() {
    EXPECT_EQ(mProgram->ReadLine(), "went on");
    EXPECT_EQ(mProgram->Wait(), 0);
  }

  // Starts the front end and, once it listens, the program, which it waits for.
  void Start(const std::string& mode, const Command& frontEndOptions = {}) {
    Command frontEnd = {"python3", VELL_DEBUGGER_FRONT_END, Transport(), "--program",
                        OurProgramPath("debuggee")};
    frontEnd.insert(frontEnd.end(), frontEndOptions.begin(), frontEndOptions.end());
    mFrontEnd.emplace(frontEnd);
    ASSERT_EQ(mFrontEnd->ReadLine(), "listening");
    Command program = {"env"};
#if defined(HAS_THREAD_CHECKS)
    // A crash report serves the environment inside its signal handler, and a race ends the run.
    program.push_back("TSAN_OPTIONS=report_signal_unsafe=0:halt_on_error=1");
#endif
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

  // At a stop: the stack crawl's first frame is the main program's statement.
  void ExpectTheMainStatementOnTop() {
    Tell("send SC 0000000000000000");
    const std::vector<std::string> frame = Fields(Next());
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[1], "0000000000006666");
    EXPECT_NE(Decoded(frame[2]).find("MainStatement"), std::string::npos);
    for (std::string packet = Next(); !packet.starts_with("SC "); packet = Next()) {
    }
  }
  // The program that raises, stopped in its main statement; `gauge` is the address of its gauge,
  // which the program tells first.
  void StartRaisingAndStepIntoItsMainStatement(std::string& gauge) {
    Start("raising");
    const std::vector<std::string> line = Fields(mProgram->ReadLine());
    ASSERT_EQ(line.size(), 2u);
    gauge = Hex(std::stoull(line[1], nullptr, 16), 16);
    ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
    EXPECT_EQ(Next(), "BREAK");
    Tell("step");
    EXPECT_EQ(Next(), "BREAK");
    ExpectTheMainStatementOnTop();
  }
  // The next packet but the log lines of a program that goes on logging.
  std::string NextButLogLines() {
    std::string packet = Next();
    while (packet.starts_with("USERMSG ")) packet = Next();
    return packet;
  }

  // After a crash report: the front end lets the program go on, and the program ends there and
  // then with the crash's signal, so that threads that still ran found no statics destroyed under
  // them.
  void ExpectTheCrashToEndTheProgram() {
    Tell("run");
    EXPECT_EQ(mProgram->Wait(), SIGSEGV);
    EXPECT_EQ(mProgram->ReadToEnd(), "");
  }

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

// A step of a thread that the program does not have is no step of the thread that was stopped.
TEST_P(Debugging, StepsNoThreadButTheOneNamed) {
  Start("loop");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("step 8");
  ASSERT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->ReadLine(), "count 4");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// A bit a few bytes before the statement's call stops it, but only once in a row, and one further
// back not at all.
TEST_P(Debugging, FindsABreakpointJustBeforeAStatementOnceInARow) {
  Start("loop");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("break " + std::to_string(mStatement - 9));
  Tell("break " + std::to_string(mStatement - 5));
  Tell("run");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 4");
  EXPECT_EQ(mProgram->Wait(), 0);
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
}

TEST_P(Debugging, StepsIntoOverAndOutOfNestedCallsAndNamesEachFrame) {
  Start("nested");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  // The innermost frame of the application after each step, by its registered value and name.
  const auto innermost = [&] {
    Tell("send SC 0000000000000000");
    std::vector<std::string> frame;
    for (std::string packet = Next(); packet.starts_with("SFR "); packet = Next()) {
      if (frame.empty()) frame = Fields(packet);
    }
    return frame.size() == 4 ? frame[1] + " " + Decoded(frame[2]) : "no frame";
  };
  const struct {
    const char* command;
    const char* value;
    const char* function;
  } kSteps[] = {
      {"step", "0000000000003333", "Outer"},
      {"step", "0000000000002222", "Middle"},
      {"over", "0000000000002222", "Middle"},
      {"out", "0000000000003333", "Outer"},
  };
  for (const auto& step : kSteps) {
    Tell(step.command);
    EXPECT_EQ(Next(), "BREAK") << step.command;
    const std::string frame = innermost();
    EXPECT_TRUE(frame.starts_with(step.value)) << step.command << ": " << frame;
    EXPECT_NE(frame.find(step.function), std::string::npos) << step.command << ": " << frame;
  }
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 3");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// A step of the main thread stops at the next statement of any thread.
TEST_P(Debugging, StepsFromTheMainThreadIntoAnotherAndListsBoth) {
  Start("threads");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("send LTI");
  const std::vector<std::string> main = Fields(Next());
  ASSERT_EQ(main.size(), 4u);
  EXPECT_EQ(Next(), "LTI " + main[1]);
  Tell("step");
  EXPECT_EQ(Next(), "BREAK");
  Tell("send LTI");
  std::vector<std::vector<std::string>> threads;
  std::string packet = Next();
  for (; packet.starts_with("TIE "); packet = Next()) threads.push_back(Fields(packet));
  ASSERT_EQ(threads.size(), 2u);
  // The newer one is listed first, with its Thread object and the name of its class.
  ASSERT_EQ(threads[0].size(), 5u);
  EXPECT_NE(threads[0][3], "0000000000000000");
  EXPECT_EQ(Decoded(threads[0][4]), "Thread");
  EXPECT_EQ(threads[1], main);
  EXPECT_EQ(packet, "LTI " + threads[0][1]);
  Tell("send SC " + threads[0][1]);
  const std::vector<std::string> frame = Fields(Next());
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[1], "0000000000004444");
  EXPECT_NE(Decoded(frame[2]).find("WorkerStatement"), std::string::npos);
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 1");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// A step over for the main thread, asked while another thread is stopped, goes over the calls of
// the stopped thread's function and stops at its next statement, as a step of any thread would.
TEST_P(Debugging, StepsOverForTheMainThreadFromTheFrameOfAnotherThatIsStopped) {
  Start("nested-thread");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("send LTI");
  const std::vector<std::string> main = Fields(Next());
  ASSERT_EQ(main.size(), 4u);
  EXPECT_EQ(Next(), "LTI " + main[1]);
  const auto innermost = [&] {
    Tell("send SC 0000000000000000");
    std::vector<std::string> frame;
    for (std::string packet = Next(); packet.starts_with("SFR "); packet = Next()) {
      if (frame.empty()) frame = Fields(packet);
    }
    return frame.size() == 4 ? frame[1] + " " + Decoded(frame[2]) : "no frame";
  };
  Tell("step");
  EXPECT_EQ(Next(), "BREAK");
  std::string frame = innermost();
  EXPECT_TRUE(frame.starts_with("0000000000003333 ")) << frame;
  Tell("over 0x" + main[1]);
  EXPECT_EQ(Next(), "BREAK");
  frame = innermost();
  EXPECT_TRUE(frame.starts_with("0000000000003333 ")) << frame;
  EXPECT_NE(frame.find("Outer"), std::string::npos) << frame;
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 3");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// A step over a thread that is not the one stopped, but waits inside a function of its own, stops
// at that thread's next statement in the function.
TEST_P(Debugging, StepsOverInAThreadThatWaitsWhileAnotherIsStopped) {
  Start("yielding");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("send LTI");
  const std::vector<std::string> worker = Fields(Next());
  ASSERT_EQ(worker.size(), 5u);
  for (std::string packet = Next(); !packet.starts_with("LTI "); packet = Next()) {
  }
  Tell("over 0x" + worker[1]);
  EXPECT_EQ(Next(), "BREAK");
  Tell("send SC 0000000000000000");
  const std::vector<std::string> frame = Fields(Next());
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[1], "0000000000008888");
  EXPECT_NE(Decoded(frame[2]).find("WorkerSteps"), std::string::npos);
  for (std::string packet = Next(); !packet.starts_with("SC "); packet = Next()) {
  }
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 1");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// The first stop is a preemptive thread's, which alone serves the environment until it runs on,
// while the main thread goes on turning its loop and logging. A BREAK that the stopped thread takes
// stops the main loop as soon as that thread has run on.
TEST_P(Debugging, APreemptiveThreadAttachesAndServesWhileTheMainThreadRunsItsLoop) {
  const std::string kTick = "USERMSG 000003EF 08000100:7469636B";
  Start("preemptive");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(NextButLogLines(), "BREAK");
  // Nothing else is sent until asked: the main loop logs while the thread is stopped.
  EXPECT_EQ(Next(), kTick);
  Tell("send LTI");
  std::vector<std::vector<std::string>> threads;
  std::string packet = NextButLogLines();
  for (; packet.starts_with("TIE "); packet = NextButLogLines()) threads.push_back(Fields(packet));
  ASSERT_EQ(threads.size(), 2u);
  ASSERT_EQ(threads[0].size(), 5u);
  EXPECT_EQ(Decoded(threads[0][4]), "Thread");
  ASSERT_EQ(threads[1].size(), 4u);
  EXPECT_EQ(packet, "LTI " + threads[0][1]);
  Tell("send SC 0000000000000000");
  const std::vector<std::string> frame = Fields(NextButLogLines());
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[1], "0000000000005555");
  EXPECT_NE(Decoded(frame[2]).find("WorkerBreak"), std::string::npos);
  for (packet = NextButLogLines(); packet.starts_with("SFR "); packet = NextButLogLines()) {
  }
  EXPECT_EQ(packet, "SC " + threads[0][1]);

  Tell("send BREAK");
  EXPECT_EQ(NextButLogLines(), "BREAK");
  Tell("send SC 0000000000000000");
  bool namesMain = false;
  for (packet = NextButLogLines(); packet.starts_with("SFR "); packet = NextButLogLines()) {
    namesMain = namesMain || Decoded(Fields(packet)[2]) == "main";
  }
  EXPECT_TRUE(namesMain);
  EXPECT_EQ(packet, "SC " + threads[1][1]);
  Tell("send QUIT");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 1);
}

TEST_P(Debugging, BringsTheFrontWindowBackOnTheMainThreadWhenAnotherThreadResumes) {
  Start("presenting");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "presented by the main thread");
  Tell("send QUIT");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 1);
}

// A getter that the environment calls during a stop raises, and later the program raises while the
// hook takes the debugger's lock: under the thread checker, which sees the locks taken while a
// preemptive thread exists, any second order of the two fails the run.
TEST_P(Debugging, TakesItsLockAndTheExceptionLockInOneOrderWhileAThreadRuns) {
  std::string gauge;
  ASSERT_NO_FATAL_FAILURE(StartRaisingAndStepIntoItsMainStatement(gauge));
  Tell("send OWLS " + gauge);
  // A call that raises gets no answer; the next command does.
  Tell("send DPVI " + gauge + " Gauge.Levelxxxx%i4%o 00000000");
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 1");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// A getter that the environment calls while the main thread is stopped at a statement waits for a
// preemptive thread to run a statement of its own, with a breakpoint set elsewhere: that thread
// passes its hook, and the call is answered.
TEST_P(Debugging, LetsAThreadPassItsHookForACallThatWaitsForItWhileStoppedAtAStatement) {
  std::string gauge;
  ASSERT_NO_FATAL_FAILURE(StartRaisingAndStepIntoItsMainStatement(gauge));
  // A statement that does not run, so that every hook asks whether it stops.
  Tell("break " + std::to_string(mStatement));
  Tell("send OWLS " + gauge);
  Tell("send DPVI " + gauge + " Gauge.Settledxxxx%i4%o 00000000");
  EXPECT_EQ(Next(), "VALPVI " + gauge + " Gauge.Settledxxxx%i4%o 00000000 00000003");
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 2");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// The main thread, serving the environment while the program runs, calls a getter that waits for
// a preemptive thread to pass a breakpoint, and then runs a statement of its own. The thread stops
// there meanwhile, and once it runs on the call is answered.
TEST_P(Debugging, StopsAThreadThatACallWaitsForAndAnswersTheCallOnceItRunsOn) {
  Start("calling");
  const std::vector<std::string> line = Fields(mProgram->ReadLine());
  ASSERT_EQ(line.size(), 2u);
  const uint64_t probe = std::stoull(line[1], nullptr, 16);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("break " + std::to_string(mStatement));
  Tell("run");
  // The main loop turns.
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:7469636B");
  Tell("call Probe.Valuexxxx%i4%o " + std::to_string(probe));
  EXPECT_EQ(Next(), "BREAK");
  Tell("send SC 0000000000000000");
  bool namesStatement = false;
  std::string packet = Next();
  for (; packet.starts_with("SFR "); packet = Next()) {
    namesStatement =
        namesStatement || Decoded(Fields(packet)[2]).find("LoopStatement") != std::string::npos;
  }
  EXPECT_TRUE(namesStatement);
  Tell("run");
  EXPECT_EQ(Next(), "VALPVI " + Hex(probe, 16) + " Probe.Valuexxxx%i4%o 00000000 00000005");
  Tell("send QUIT");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 1);
}

// A preemptive thread asks for a break while the main thread runs, which stops at its next
// statement. Under the thread checker, a step that the hooks read without the lock that it was
// written under fails the run.
TEST_P(Debugging, StopsTheMainThreadAtItsNextStatementWhenAnotherThreadAsksForABreak) {
  Start("asking");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(Next(), "BREAK");
  ExpectTheMainStatementOnTop();
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "count 1");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// While the main thread is stopped at a statement, a preemptive thread waits at its next statement
// until the main thread runs on, though no breakpoint is set and no step pending.
TEST_P(Debugging, HoldsAnotherThreadAtItsStatementWhileOneIsStoppedAtItsOwn) {
  Start("holding");
  const std::vector<std::string> line = Fields(mProgram->ReadLine());
  ASSERT_EQ(line.size(), 2u);
  const std::string flag = Hex(std::stoull(line[1], nullptr, 16), 16);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("step");
  EXPECT_EQ(Next(), "BREAK");
  ExpectTheMainStatementOnTop();
  Tell("send SB " + flag + " 01");
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:61727269766564");
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");
  Tell("run");
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:706173736564");
  EXPECT_EQ(mProgram->ReadLine(), "count 2");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// The application ends while a preemptive thread is stopped, which the environment need never let
// go: the run ends all the same.
TEST_P(Debugging, EndsTheRunWhileAThreadIsStopped) {
  Start("ending");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  mProgram->Write("end\n");
  EXPECT_EQ(mProgram->ReadLine(), "shut down");
  EXPECT_EQ(mProgram->Wait(), 0);
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
}

TEST_P(Debugging, ReadsAndChangesVariablesAndSurvivesABadAddress) {
  Start("values");
  const std::vector<std::string> addresses = Fields(mProgram->ReadLine());
  ASSERT_EQ(addresses.size(), 25u);
  const uint64_t text = std::stoull(addresses[1], nullptr, 16);
  const uint64_t number = std::stoull(addresses[3], nullptr, 16);
  const std::string characters = Hex(std::stoull(addresses[5], nullptr, 16), 16);
  const std::string array = Hex(std::stoull(addresses[7], nullptr, 16), 16);
  const std::string variant = Hex(std::stoull(addresses[9], nullptr, 16), 16);
  const std::string nowhere = Hex(std::stoull(addresses[11], nullptr, 16), 16);
  const std::string whole = Hex(std::stoull(addresses[13], nullptr, 16), 16);
  const std::string doubles = Hex(std::stoull(addresses[14], nullptr, 16), 16);
  const std::string wrapper = Hex(std::stoull(addresses[16], nullptr, 16), 16);
  const std::string objects = Hex(std::stoull(addresses[17], nullptr, 16), 16);
  const std::string letters = Hex(std::stoull(addresses[19], nullptr, 16), 16);
  const std::string pointers = Hex(std::stoull(addresses[21], nullptr, 16), 16);
  const std::string noText = Hex(std::stoull(addresses[23], nullptr, 16), 16);
  const std::string noString = Hex(std::stoull(addresses[24], nullptr, 16), 16);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");

  Tell("print " + std::to_string(text));
  EXPECT_TRUE(Next().starts_with("VALS " + Hex(text, 16)));
  EXPECT_EQ(mFrontEnd->ReadLine(), "= h\u00e9llo");
  const std::string text16 = Hex(text, 16);
  Tell("send DW " + Hex(number, 16));
  EXPECT_EQ(Next(), "VAL32 " + Hex(number, 16) + " 00000029");
  // A C string, however long, up to its terminator.
  Tell("send DCS " + letters);
  const std::vector<std::string> cString = Fields(Next());
  ASSERT_EQ(cString.size(), 3u);
  EXPECT_EQ(cString[0] + " " + cString[1], "VALCS " + letters);
  EXPECT_TRUE(cString[2].starts_with("0000FFFF:"));
  EXPECT_EQ(Decoded(cString[2]), std::string(5000, 'x'));

  // The records are read from the variables first, then described.
  Tell("send DPTR " + characters);
  const std::string textRecord = Fields(Next())[2];
  Tell("send DT " + characters);
  EXPECT_EQ(Next(), "VALT " + characters + " " + textRecord + " 08000100:616265CC816364");
  // The third character is two code points, the fourth one again.
  Tell("send DTS " + textRecord);
  EXPECT_EQ(Next(), "TS " + textRecord +
                        " 0000000000000002 0000000000000002 0000000000000004 0000000000000001");
  Tell("send DPTR " + array);
  const std::string arrayRecord = Fields(Next())[2];
  Tell("send DABB " + arrayRecord);
  const std::vector<std::string> layout = Fields(Next());
  ASSERT_EQ(layout.size(), 6u);
  EXPECT_EQ(layout[0] + " " + layout[1], "VALABB " + arrayRecord);
  EXPECT_EQ(layout[3] + " " + layout[4] + " " + layout[5],
            "0000000000000002 0000000000000003 0000000000000008");
  // A cast wrapper shows the elements where its array holds them now.
  const auto layoutOf = [&](const std::string& variable) {
    Tell("send DPTR " + variable);
    Tell("send DABB " + Fields(Next())[2]);
    return Fields(Next());
  };
  const std::vector<std::string> wrapped = layoutOf(objects);
  const std::vector<std::string> wrapping = layoutOf(wrapper);
  ASSERT_EQ(wrapped.size(), 5u);
  EXPECT_NE(wrapped[2], "0000000000000000");
  EXPECT_EQ(wrapping.size(), 5u);
  EXPECT_EQ(std::vector(wrapping.begin() + 2, wrapping.end()),
            std::vector(wrapped.begin() + 2, wrapped.end()));
  Tell("send DV " + variant);
  const std::vector<std::string> boxed = Fields(Next());
  ASSERT_EQ(boxed.size(), 4u);
  EXPECT_EQ(boxed[0] + " " + boxed[1], "VALV " + variant);
  EXPECT_EQ(boxed[3], "00000005");  // a Double
  const std::string variantRecord = boxed[2];
  // Autos by their kinds: an Int32, and an array with the type of its elements.
  Tell("send DAU " + whole);
  const std::vector<std::string> small = Fields(Next());
  ASSERT_EQ(small.size(), 4u);
  EXPECT_EQ(small[0] + " " + small[1] + " " + small[3], "VALAU " + whole + " 00000003");
  Tell("send DAU " + doubles);
  const std::vector<std::string> elements = Fields(Next());
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[2], arrayRecord);
  EXPECT_EQ(elements[3] + " " + elements[4], "00000019 Double()");
  // The empty Text and the nil String, which no record holds.
  Tell("send DAU " + noText);
  const std::vector<std::string> emptyText = Fields(Next());
  ASSERT_EQ(emptyText.size(), 4u);
  EXPECT_EQ(emptyText[0] + " " + emptyText[1] + " " + emptyText[3],
            "VALAU " + noText + " 0000000C");
  Tell("send DAU " + noString);
  const std::vector<std::string> nilString = Fields(Next());
  ASSERT_EQ(nilString.size(), 4u);
  EXPECT_EQ(nilString[0] + " " + nilString[1] + " " + nilString[3],
            "VALAU " + noString + " 00000011");
  // The described Auto is watched, so a function may be called for it.
  Tell("send DPVA " + arrayRecord + " GetAutoArrayValue 00000000");
  const std::vector<std::string> called = Fields(Next());
  ASSERT_EQ(called.size(), 9u);
  EXPECT_EQ(called[0] + " " + called[1] + " " + called[4],
            "VALPVA " + arrayRecord + " " + arrayRecord);
  EXPECT_EQ(called[6] + " " + called[7] + " " + called[8],
            "0000000000000002 0000000000000003 0000000000000008");

  // A C string that a getter gives, read up to its terminator.
  Tell("send OWLS " + pointers);
  Tell("send DPVCS " + pointers + " Pointers.Lettersxxxx%p%o 00000000");
  const std::vector<std::string> given = Fields(Next());
  ASSERT_EQ(given.size(), 5u);
  EXPECT_EQ(given[0] + " " + given[1], "VALPVS " + pointers);
  EXPECT_TRUE(given[4].starts_with("0000FFFF:"));
  EXPECT_EQ(Decoded(given[4]), std::string(5000, 'x'));

  // Getters whose strings lie where nothing is mapped get no answer.
  Tell("send DPVCS " + pointers + " Pointers.CGonexxxx%p%o 00000000");
  Tell("send DPVWS " + pointers + " Pointers.WGonexxxx%p%o 00000000");
  Tell("send DPVPS " + pointers + " Pointers.PGonexxxx%p%o 00000000");
  // The letters, turned into what looks like a String's record of the greatest length, whose
  // bytes lie nowhere, and a variable that holds it.
  Tell("send DPTR " + letters);
  const uint64_t fake = std::stoull(Fields(Next())[2], nullptr, 16);
  Tell("send SLW " + Hex(fake + 8, 16) + " " + nowhere);
  Tell("send SW " + Hex(fake + 24, 16) + " FFFFFFFF");
  Tell("send SLW " + Hex(fake + 64, 16) + " " + Hex(fake, 16));
  Tell("send DS " + Hex(fake + 64, 16) + " 00000000");
  // Nothing is mapped there any more.
  for (const std::string& command :
       {"DB " + nowhere, "GAD " + nowhere + " 00000004", "SW " + nowhere + " 00000001",
        "DS " + nowhere + " 00000000", "DO " + nowhere, "DV " + nowhere, "DTS " + nowhere,
        "DTC " + nowhere, "DT " + Hex(number, 16), "DSS " + text16 + " FFFFFFFF"}) {
    Tell("send " + command);
  }
  // An object that is no array has no layout to show.
  Tell("send DABB " + variantRecord);
  // An object is no Text or String, and a String no object: no Variant, picture or property of
  // one.
  Tell("send DT " + array);
  Tell("send DS " + array + " 00000000");
  Tell("send DPTR " + text16);
  const std::string stringRecord = Fields(Next())[2];
  Tell("send DV " + text16);
  Tell("send PMG " + stringRecord);
  Tell("send OWLS " + stringRecord);
  Tell("send DPVI " + stringRecord + " Gauge.Levelxxxx%i4%o 00000000");
  // Nor is a watched address that holds no object one to hand to a function of the table, nor a
  // word that is no Auto an Auto.
  Tell("send OWLS " + nowhere);
  for (const std::string function : {"dictionaryCount", "memoryBlockGetSize", "listCountGetter"}) {
    for (const std::string& address : {stringRecord, nowhere}) {
      Tell("send DPVI " + address + " " + function + " 00000000");
      Tell("send DMVI " + function + " " + address);
    }
  }
  Tell("send DPVA " + nowhere + " GetAutoArrayValue 00000000");
  Tell("send DMVI RuntimeConvertAutoToInt64 " + nowhere);
  // A word whose tag no Auto has is no Auto to describe, and no failed check of the program.
  Tell("send SLW " + whole + " 0000000000000037");
  Tell("send DAU " + whole);
  Tell("send SLW " + whole + " " + small[2]);
  // The first answer after them is to a command that always gets one.
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");

  Tell("send SW " + Hex(number, 16) + " 0000002A");
  Tell("send SS " + Hex(text, 16) + " 08000100:627965");
  Tell("run");
  EXPECT_EQ(mProgram->ReadLine(), "number 42 string bye");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// Taking a reference writes the record, and counting characters may: a String or a Text whose
// record cannot be written is none to describe or replace, and the program goes on.
TEST_P(Debugging, LeavesARecordThatCannotBeWrittenAlone) {
  Start("sealed");
  const std::vector<std::string> line = Fields(mProgram->ReadLine());
  ASSERT_EQ(line.size(), 5u);
  const auto address = [&](size_t field) { return Hex(std::stoull(line[field], nullptr, 16), 16); };
  const std::string text = address(1);
  const std::string characters = address(2);
  const std::string record = address(3);
  const std::string boxed = address(4);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  for (const std::string& command :
       {"DS " + text + " 00000000", "DS " + text + " 00000002", "DT " + characters, "DTS " + record,
        "DTC " + record, "DAU " + boxed, "SS " + text + " 08000100:78"}) {
    Tell("send " + command);
  }
  // The first answer after them is to a command that always gets one.
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");
  Tell("run");
  ExpectItWentOnWhole();
}

TEST_P(Debugging, ReportsExceptionsDestroyedObjectsLogLinesAndChecksAndBreaksWhenIdle) {
  Start("events");
  const std::vector<std::string> line = Fields(mProgram->ReadLine());
  ASSERT_EQ(line.size(), 4u);
  const std::string dictionary = Hex(std::stoull(line[1], nullptr, 16), 16);
  const std::string counter = Hex(std::stoull(line[3], nullptr, 16), 16);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");

  // A function of the table is called only for a watched object.
  Tell("send DPVI " + dictionary + " dictionaryCount 00000000");
  Tell("call dictionaryCount " + std::to_string(std::stoull(dictionary, nullptr, 16)));
  EXPECT_EQ(Next(), "VALPVI " + dictionary + " dictionaryCount 00000000 00000002");
  // Functions that take no object, or a number in its place.
  Tell("send DPVO 0000000000000000 getAppObject 00000000");
  const std::vector<std::string> app = Fields(Next());
  ASSERT_EQ(app.size(), 6u);
  EXPECT_EQ(app[0] + " " + app[2], "VALPVO getAppObject");
  EXPECT_EQ(app[5], "App");
  // An object that is no array has no layout to show.
  Tell("send DPVA 0000000000000000 getAppObject 00000000");
  Tell("send DPVO 0000000000000002 getWindow 00000000");
  EXPECT_EQ(Next(), "VALPVO 0000000000000002 getWindow 00000000 0000000000000000");
  // The main thread is no Thread of the language, and no other runs.
  Tell("send DMVI DebuggerThreadCount 0000000000000000");
  EXPECT_EQ(Next(), "VALMVI DebuggerThreadCount 0000000000000000 0000000000000000");
  // A compiled accessor's name finds the getter of its property, shared or not as it says.
  Tell("send OWLS " + counter);
  Tell("send DPVI " + counter + " Counter.!Countxxxx%i4%o 00000000");
  Tell("send DMVI Counter.Countxxxx%i4%o " + counter);
  Tell("send DPVI " + counter + " Counter.Countxxxx%i4%o 00000000");
  EXPECT_EQ(Next(), "VALPVI " + counter + " Counter.Countxxxx%i4%o 00000000 00000007");
  Tell("send DPVI " + counter + " Counter.!Totalxxxx%i4%o 00000000");
  EXPECT_EQ(Next(), "VALPVI " + counter + " Counter.!Totalxxxx%i4%o 00000000 00000046");
  Tell("send TRAP 01");
  Tell("run");
  const std::vector<std::string> trap = Fields(Next());
  ASSERT_EQ(trap.size(), 3u);
  EXPECT_EQ(trap[0], "TRAP");
  EXPECT_EQ(trap[1], "KeyNotFoundException");
  Tell("run");
  // The thread's own setting passes over the second, and follows the environment's again.
  EXPECT_TRUE(Next().starts_with("TRAP KeyNotFoundException "));
  Tell("run");
  EXPECT_EQ(Next(), "ODN " + dictionary);
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:61206C696E65");
  const std::vector<std::string> check = Fields(Next());
  ASSERT_EQ(check.size(), 5u);
  EXPECT_EQ(check[0], "AF");
  EXPECT_EQ(Decoded(check[1]), "src/core/object/class_decl.cpp");
  EXPECT_EQ(Decoded(check[3]), "obj");
  EXPECT_EQ(Next(), "BREAK");
  // What was the Dictionary is no object any more.
  Tell("send DOC " + dictionary);
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");
  Tell("run");
  EXPECT_EQ(Next(), "ODN " + counter);
  // Now the program waits in its main loop, where no statement runs.
  Tell("send BREAK");
  EXPECT_EQ(Next(), "BREAK");
  Tell("send QUIT");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 1);
}

// The environment may hand any object it watches to any function of the table: one that reads it
// as an object of another class is not called, and the program goes on.
TEST_P(Debugging, CallsNoFunctionOfTheTableWithAnObjectOfAnotherClass) {
  Start("events");
  const std::vector<std::string> line = Fields(mProgram->ReadLine());
  ASSERT_EQ(line.size(), 4u);
  const std::string dictionary = Hex(std::stoull(line[1], nullptr, 16), 16);
  const std::string counter = Hex(std::stoull(line[3], nullptr, 16), 16);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("send OWLS " + dictionary);
  Tell("send OWLS " + counter);
  const struct {
    const char* command;
    const char* function;
  } kCalls[] = {
      {"DPVI", "listCountGetter"},
      {"DPVI", "listSelectionGetter"},
      {"DPVI", "listColumnCountGetter"},
      {"DPVS", "DebuggerCellTextGetter"},
      {"DPVO", "DebuggerCellTagGetter"},
      {"DPVO", "DebuggerRowTagGetter"},
      {"DPVI", "pictureWidthGetter"},
      {"DPVI", "pictureHeightGetter"},
      {"DPVS", "PicturePacker"},
      {"DPVI", "RuntimeComboBoxCountGetter"},
      {"DPVI", "RuntimeComboBoxSelectionGetter"},
      {"DPVS", "RuntimeComboBoxGetRow"},
      {"DPVO", "getPopupRowTag"},
      {"DPVI", "WindowGetObjectCount"},
      {"DPVS", "WindowGetObjectName"},
      {"DPVO", "WindowGetObject"},
      {"DPVS", "WindowGetAscendingOrderedObjectName"},
      {"DPVO", "WindowGetAscendingOrderedObject"},
      {"DPVS", "WindowGetDescendingOrderedObjectName"},
      {"DPVO", "WindowGetDescendingOrderedObject"},
  };
  for (const std::string& object : {dictionary, counter}) {
    for (const auto& call : kCalls) {
      Tell("send " + std::string(call.command) + " " + object + " " + call.function + " 00000001");
    }
  }
  // The first answer after them is to a call that rightly gets one.
  Tell("send DPVI " + dictionary + " dictionaryCount 00000000");
  EXPECT_EQ(Next(), "VALPVI " + dictionary + " dictionaryCount 00000000 00000002");
  Tell("send QUIT");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 1);
}

// A function that gives a number where the command asks for an object, a String or a Text gives
// none: it is neither shown nor kept, and letting go of what the stop kept leaves the program
// whole.
TEST_P(Debugging, KeepsNoObjectThatAFunctionGaveAsANumber) {
  StopWithAMaker();
  // The number of live objects, which is not 0 while the program holds its Maker.
  for (const char* command : {"DPVO", "DPVA", "DPVV", "DPVS", "DPVT"}) {
    Tell("send " + std::string(command) + " 0000000000000000 RuntimeDebugObjectCount 00000000");
  }
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");
  Tell("run");
  ExpectItWentOnWhole();
}

// A function that gives a number where the command asks for an Auto gives none, whatever tag its
// low bits would be as an Auto's: it is neither described nor kept, and letting go of what the
// stop kept leaves the program whole.
TEST_P(Debugging, KeepsNoAutoThatAFunctionGaveAsANumber) {
  const std::string maker = StopWithAMaker();
  Tell("send OWLS " + maker);
  for (const char* getter : {"Maker.Pagexxxx%i8%o", "Maker.Offsetxxxx%i8%o"}) {
    Tell("send DPVAU " + maker + " " + getter + " 00000000");
  }
  Tell("send PID");
  EXPECT_EQ(Next(), "PID " + Hex(static_cast<uint64_t>(mProgram->Id()), 8) + " 40");
  Tell("run");
  ExpectItWentOnWhole();
}

// An object that a function gives where the command asks for a String or a Text is neither shown
// nor kept, and not held either: the program has as many objects afterwards as before.
TEST_P(Debugging, LetsGoOfAnObjectThatAFunctionGaveForAStringOrAText) {
  const std::string maker = StopWithAMaker();
  Tell("send OWLS " + maker);
  const auto countObjects = [this] {
    Tell("send DPVL 0000000000000000 RuntimeDebugObjectCount 00000000");
    return Fields(Next()).back();
  };
  const std::string before = countObjects();
  for (const char* command : {"DPVS", "DPVT"}) {
    Tell("send " + std::string(command) + " " + maker + " Maker.Thingxxxx%o%o 00000000");
  }
  EXPECT_EQ(countObjects(), before);
  Tell("run");
  ExpectItWentOnWhole();
}

// What the replies of a stop named is let go of when the program runs on: the objects first, the
// Autos last, so that the environment learns of what goes in that order.
TEST_P(Debugging, LetsGoOfTheKeptObjectsBeforeTheKeptAutosWhenItRunsOn) {
  const std::string maker = StopWithAMaker();
  Tell("send OWLS " + maker);
  Tell("send DPVAU " + maker + " Maker.Boxedxxxx%a%o 00000000");
  const std::vector<std::string> boxed = Fields(Next());
  ASSERT_EQ(boxed.size(), 7u);
  EXPECT_EQ(boxed[0] + " " + boxed[5] + " " + boxed[6], "VALPVAU 0000000D Dictionary");
  Tell("send DPVO " + maker + " Maker.Thingxxxx%o%o 00000000");
  const std::vector<std::string> thing = Fields(Next());
  ASSERT_EQ(thing.size(), 6u);
  EXPECT_EQ(thing[0] + " " + thing[5], "VALPVO Dictionary");
  Tell("run");
  EXPECT_EQ(Next(), "ODN " + thing[4]);
  EXPECT_EQ(Next(), "ODN " + boxed[4]);
  ExpectItWentOnWhole();
}

// What the program's code raises as the stub lets go of what it was given, at once or when the
// program runs on, is not the program's: the exception that the program had pending as it stopped
// is the only one pending afterwards.
TEST_P(Debugging, DropsWhatADestructorRaisesAsItLetsGoOfWhatACallGave) {
  const std::string maker = StopWithAMaker("made-pending");
  Tell("send OWLS " + maker);
  // Refused, since it is no String, Text or array, and let go of at once.
  for (const char* command : {"DPVS", "DPVT", "DPVA"}) {
    Tell("send " + std::string(command) + " " + maker + " Maker.Fragilexxxx%o%o 00000000");
  }
  // Kept until the program runs on, and let go of then, each with nothing pending.
  for (int fragile = 0; fragile < 2; ++fragile) {
    Tell("send DPVO " + maker + " Maker.Fragilexxxx%o%o 00000000");
    const std::vector<std::string> kept = Fields(Next());
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(kept[0] + " " + kept[5], "VALPVO Fragile");
  }
  Tell("run");
  ExpectItWentOnWhole();
}

// A break that the main loop takes, with no statement running, stops in the application's frame
// that runs the loop: a step over from there goes over the statements of the loop's handlers.
TEST_P(Debugging, StepsOverTheHandlersFromABreakInTheMainLoop) {
  Start("handling");
  const std::vector<std::string> line = Fields(mProgram->ReadLine());
  ASSERT_EQ(line.size(), 2u);
  const std::string flag = Hex(std::stoull(line[1], nullptr, 16), 16);
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  Tell("send BREAK");
  EXPECT_EQ(Next(), "BREAK");
  Tell("over");
  Tell("send SB " + flag + " 01");
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:68616E646C6564");
  Tell("send QUIT");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 1);
}

TEST_P(Debugging, ACrashStopsAndWaitsForTheEnvironmentThenExitsWithTheSignal) {
  Start("crash");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(Next(), "CRASH");
  // Until REFETCH only the threads and their stacks are answered.
  Tell("send DB " + Hex(reinterpret_cast<uintptr_t>(&kNobody), 16));
  Tell("send SC 0000000000000000");
  std::string packet = Next();
  bool namesMain = false;
  for (; packet.starts_with("SFR "); packet = Next()) {
    namesMain = namesMain || Decoded(Fields(packet)[2]) == "main";
  }
  EXPECT_TRUE(namesMain);
  EXPECT_TRUE(packet.starts_with("SC ")) << packet;
  // The main thread, which has no Thread object, is the one that stopped.
  Tell("send LTI");
  const std::vector<std::string> thread = Fields(Next());
  ASSERT_EQ(thread.size(), 4u);
  EXPECT_EQ(thread[0], "TIE");
  EXPECT_EQ(thread[3], "0000000000000000");
  EXPECT_EQ(Next(), "LTI " + thread[1]);
  EXPECT_EQ(packet, "SC " + thread[1]);
  Tell("send REFETCH");
  EXPECT_EQ(Next(), "REFETCHED");
  ExpectTheCrashToEndTheProgram();
}

TEST_P(Debugging, ACrashBeforeTheFirstBreakConnectsAndReports) {
  Start("early");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "CRASH");
  Tell("send REFETCH");
  EXPECT_EQ(Next(), "REFETCHED");
  ExpectTheCrashToEndTheProgram();
}

// The crash report attaches on the thread that crashed, which serves the environment while the
// main thread goes on logging.
TEST_P(Debugging, ACrashOfAPreemptiveThreadAttachesThereWhileTheMainLoopGoesOn) {
  Start("worker-crash");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(NextButLogLines(), "CRASH");
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:7469636B");
  Tell("send SC 0000000000000000");
  const std::vector<std::string> frame = Fields(NextButLogLines());
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[1], "0000000000007777");
  EXPECT_NE(Decoded(frame[2]).find("WorkerCrash"), std::string::npos) << Decoded(frame[2]);
  std::string packet = NextButLogLines();
  for (; packet.starts_with("SFR "); packet = NextButLogLines()) {
  }
  Tell("send LTI");
  const std::vector<std::string> worker = Fields(NextButLogLines());
  ASSERT_EQ(worker.size(), 5u);
  EXPECT_EQ(packet, "SC " + worker[1]);
  Tell("send REFETCH");
  for (packet = NextButLogLines(); packet != "REFETCHED"; packet = NextButLogLines()) {
    EXPECT_TRUE(packet.starts_with("TIE ") || packet.starts_with("LTI ")) << packet;
  }
  ExpectTheCrashToEndTheProgram();
}

// A preemptive thread crashes while the main thread asks for a break. Under the thread checker, a
// stopped thread written without the lock that the request writes it under fails the run.
TEST_P(Debugging, ReportsACrashOfAThreadWhileAnotherAsksForABreak) {
  Start("asking-crash");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(Next(), "CRASH");
  Tell("send REFETCH");
  EXPECT_EQ(Next(), "REFETCHED");
  ExpectTheCrashToEndTheProgram();
}

TEST_P(Debugging, NeitherStopsNorConnectsAgainAfterShuttingDown) {
  Start("late");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  ExpectItWentOnWhole();
}

TEST_P(Debugging, ALostConnectionEndsTheProgramWithStatus1) {
  Start("idle");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  // A log line from a handler of the running program.
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:7469636B");
  Tell("close");
  EXPECT_EQ(mProgram->Wait(), 1);
}

// What the program sends just before it ends reaches the environment before the connection
// closes.
TEST_P(Debugging, SendsTheLastLogLineBeforeShuttingDown) {
  Start("parting");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  EXPECT_EQ(Next(), "USERMSG 000003EF 08000100:627965");
  EXPECT_EQ(mFrontEnd->ReadLine(), "ended");
  EXPECT_EQ(mProgram->Wait(), 0);
}

// A hook outside the application's code is a failed check, which it tells, and otherwise a hook
// as any other, which finds no breakpoint: the program goes on.
TEST_P(Debugging, ReportsAHookOutsideTheCodeWithoutStoppingThere) {
  Start("outside");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("break " + std::to_string(mStatement));
  Tell("run");
  const std::vector<std::string> check = Fields(Next());
  ASSERT_EQ(check.size(), 5u);
  EXPECT_EQ(check[0], "AF");
  EXPECT_EQ(Decoded(check[3]),
            "sCodeSectionBaseAddr <= returnAddress && returnAddress < (sCodeSectionBaseAddr + "
            "sCodeSectionLength)");
  EXPECT_TRUE(Decoded(check[4]).starts_with("Return address ")) << Decoded(check[4]);
  ASSERT_EQ(Next(), "USERMSG 000003EF 08000100:6166746572");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  ExpectItWentOnWhole();
}

// The same with no breakpoint set and no step pending: the hook still tells.
TEST_P(Debugging, ReportsAHookOutsideTheCodeWhenNothingIsPending) {
  Start("outside");
  ASSERT_EQ(mFrontEnd->ReadLine(), "attached");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  const std::vector<std::string> check = Fields(Next());
  ASSERT_EQ(check.size(), 5u);
  EXPECT_EQ(check[0], "AF");
  EXPECT_TRUE(Decoded(check[4]).starts_with("Return address ")) << Decoded(check[4]);
  ASSERT_EQ(Next(), "USERMSG 000003EF 08000100:6166746572");
  EXPECT_EQ(Next(), "BREAK");
  Tell("run");
  ExpectItWentOnWhole();
}

// Anybody may listen at the socket path in /tmp, or at the port on this machine, and the stub talks
// to this user or root alone.
void ExpectARefusedListenerOfAnotherUserAndAMessageUntilTheUserAnswers(Transport transport) {
  ASSERT_NO_FATAL_FAILURE(EnterPrivateDesktop());
  ChildProcess frontEnd({"python3", VELL_DEBUGGER_FRONT_END,
                         transport == Transport::kLocal ? "local" : "tcp", "--as-user",
                         std::to_string(kNobody)});
  ASSERT_EQ(frontEnd.ReadLine(), "listening");
  Command command = {"env"};
  if (transport == Transport::kTCP) command.push_back("VELL_DEBUG_ADDRESS=localhost");
  const Command debuggee = OurProgram("debuggee", {"loop"});
  command.insert(command.end(), debuggee.begin(), debuggee.end());
  ChildProcess program(command);
  EXPECT_TRUE(program.ReadLine().starts_with("statement "));
  EXPECT_EQ(frontEnd.ReadLine(), "attached");
  EXPECT_EQ(frontEnd.ReadLine(), "ended");
  // The program gives up on the connection and tells the user, who dismisses the message.
  const unsigned long before = x::FocusedWindow();
  unsigned long dialog = 0;
  while ((dialog = x::FocusedWindow()) == before || dialog <= 1) x::WaitForWindowManager();
  x::WaitForOwner(dialog);
  x::SetKey(XK_Return, true);
  x::SetKey(XK_Return, false);
  EXPECT_EQ(program.Wait(), 1);
  EXPECT_EQ(program.ReadToEnd(), "");
}

TEST(LocalDebugging, RefusesAListenerOfAnotherUserAndSaysSoUntilTheUserAnswers) {
  ExpectARefusedListenerOfAnotherUserAndAMessageUntilTheUserAnswers(Transport::kLocal);
}

TEST(TCPDebugging, RefusesAListenerOfAnotherUserOnThisMachineAndSaysSoUntilTheUserAnswers) {
  ExpectARefusedListenerOfAnotherUserAndAMessageUntilTheUserAnswers(Transport::kTCP);
}

INSTANTIATE_TEST_SUITE_P(Over, Debugging, testing::Values(Transport::kLocal, Transport::kTCP),
                         [](const auto& info) {
                           return info.param == Transport::kLocal ? "LocalSocket" : "TCP";
                         });

}  // namespace
}  // namespace test
