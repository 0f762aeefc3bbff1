// Child programs: oracles, peers and servers.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace test {

// A program, found through PATH, and its arguments. Start with "env" to change its environment.
using Command = std::vector<std::string>;

// The path of an example, or of a program from tests/programs.
std::string OurProgramPath(std::string_view name);

// The command that runs a program of this build, through the emulator if it needs one.
Command OurProgram(std::string_view name, const Command& arguments = {});

// Whether this build runs under an emulator, which a process cannot start again by itself.
bool RunsEmulated();

// A program that runs beside the test. It never outlives this object, nor the test's process.
class ChildProcess {
 public:
  // Its standard error stream goes to the given descriptor, or else where the test's does.
  explicit ChildProcess(const Command& command, int errorDescriptor = -1);
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t Id() const { return mId; }

  void Write(std::string_view input);
  void CloseInput();

  // Waits for a line of its output and gives it without the line feed; empty at the end.
  std::string ReadLine();
  std::string ReadToEnd();

  // Whether it has printed something that no read has given yet.
  bool HasOutput() const;

  // Its exit status, or 128 plus the signal that ended it.
  int Wait();
  int Kill(int signal);

 private:
  pid_t mId = -1;
  int mStatus = 0;
  int mInput = -1;
  int mOutput = -1;
  std::string mUnread;  // what a read took beyond the line that it gave
};

struct Finished {
  int status;
  std::string output;
  std::string errors;
};

Finished RunProgram(const Command& command, std::string_view input = {});

// The reading end of a pipe that holds the bytes and whose writing end is closed: a stream without
// a length or a position.
int PipeHolding(std::string_view bytes);

// A local socket connected to the test's own end, which it returns in `peer`, and which has sent it
// the bytes: a stream without a position that is both read and written.
int SocketHolding(std::string_view bytes, int* peer);

}  // namespace test
