/*
 * Starts child programs with their input and output connected to the test, and makes descriptors
 * that already hold data. ChildProcess forks, reads output through a buffer of its own and reaps
 * the child in Wait, which Kill and the destructor also go through. RunProgram builds on it to
 * feed a program, collect all that it prints and return its status.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

namespace test {
namespace {

// These follow the shell: 127 for a command that could not be run, and 128 plus the signal, so
// SIGKILL (9) gives 137.
constexpr int kCannotRun = 127;
constexpr int kSignalled = 128;

constexpr size_t kReadSize = 4096;

// The delimiter is consumed but not returned. With EOF as the delimiter, the whole rest is read.
// `c` is an int so that the byte 0xFF stays distinct from EOF.
std::string ReadUntil(std::FILE* stream, int delimiter) {
  std::string text;
  for (int c; (c = std::getc(stream)) != EOF && c != delimiter;) text += static_cast<char>(c);
  return text;
}

// Adds to `unread` what the descriptor has; false at its end.
bool ReadMore(int descriptor, std::string& unread) {
  // Blocks until there is something to read. An error counts as the end.
  char chunk[kReadSize];
  const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, chunk, sizeof chunk));
  if (count <= 0) return false;
  unread.append(chunk, count);
  return true;
}

}  // namespace

std::string OurProgramPath(std::string_view name) {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

bool RunsEmulated() { return !std::string_view(VELL_EMULATOR).empty(); }

Command OurProgram(std::string_view name, const Command& arguments) {
  Command command;
  if (const std::string emulator = VELL_EMULATOR; !emulator.empty()) command.push_back(emulator);
  command.push_back(OurProgramPath(name));
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

ChildProcess::ChildProcess(const Command& command, int errorDescriptor) {
  std::vector<char*> arguments;
  // The pointers borrow from `command`, which outlives the exec. The list is built before the
  // fork, so the child has no memory to allocate.
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  // Input is a socket, so that writing to a child that has ended raises no signal.
  int input[2];
  int output[2];
  // Close-on-exec keeps these ends out of other children, where a stray copy of a writing end
  // would delay the end of the stream. The copies that dup2 makes lack the flag, so the child
  // keeps its standard streams.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) || pipe2(output, O_CLOEXEC)) {
    std::abort();
  }
  mId = fork();
  if (mId < 0) std::abort();
  if (mId == 0) {
    // The signal comes when the thread that forked ends, not only the whole process, so that
    // thread must live as long as the child is needed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    if (errorDescriptor >= 0) dup2(errorDescriptor, STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    // _exit skips the exit handlers and stream buffers that were copied from the test.
    _exit(kCannotRun);
  }
  // Were the writing end of the output left open here, reading would never reach the end.
  close(input[0]);
  close(output[1]);
  mInput = input[1];
  mOutput = output[0];
}

ChildProcess::~ChildProcess() {
  Kill(SIGKILL);
  close(mOutput);
  close(mInput);
}

void ChildProcess::Write(std::string_view input) {
  // send may take only part of the input, so the rest goes round again. Errors other than an
  // interruption, such as a child that has ended, drop the remainder silently.
  while (!input.empty()) {
    const ssize_t written = send(mInput, input.data(), input.size(), MSG_NOSIGNAL);
    if (written < 0 && errno != EINTR) return;
    if (written > 0) input.remove_prefix(written);
  }
}

void ChildProcess::CloseInput() { shutdown(mInput, SHUT_WR); }

std::string ChildProcess::ReadLine() {
  size_t end;
  while ((end = mUnread.find('\n')) == std::string::npos && ReadMore(mOutput, mUnread)) {
  }
  std::string line = mUnread.substr(0, end);
  // For "ab\ncd", `end` is 2 and three characters go, leaving "cd". At the end of the output, a
  // last line without a line feed is returned and the buffer emptied.
  mUnread.erase(0, end == std::string::npos ? end : end + 1);
  return line;
}

std::string ChildProcess::ReadToEnd() {
  while (ReadMore(mOutput, mUnread)) {
  }
  return std::exchange(mUnread, {});
}

bool ChildProcess::HasOutput() const {
  pollfd output = {.fd = mOutput, .events = POLLIN};
  return !mUnread.empty() || poll(&output, 1, 0) > 0;
}

// Waits once and remembers the status. Clearing mId keeps a later Kill from hitting another
// process that was given the same number. Read the output first if it may be long: a child blocked
// on a full pipe never ends.
int ChildProcess::Wait() {
  if (mId < 0) return mStatus;
  int status = 0;
  TEMP_FAILURE_RETRY(waitpid(mId, &status, 0));
  mId = -1;
  return mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status);
}

int ChildProcess::Kill(int signal) {
  if (mId > 0) kill(mId, signal);
  return Wait();
}

Finished RunProgram(const Command& command, std::string_view input) {
  std::FILE* errors = std::tmpfile();
  ChildProcess child(command, fileno(errors));
  // Input is written from a thread while this one reads, or both sides could block on full
  // buffers. Errors go to a file, which needs no reader.
  const std::jthread writer([&] {
    child.Write(input);
    child.CloseInput();
  });
  Finished finished = {.output = child.ReadToEnd()};
  finished.status = child.Wait();
  // The child shares the file position, which its writing has moved to the end.
  std::rewind(errors);
  finished.errors = ReadUntil(errors, EOF);
  std::fclose(errors);
  return finished;
}

int PipeHolding(std::string_view bytes) {
  int ends[2];
  if (pipe(ends) != 0) std::abort();
  // A pipe holds at least a page; the tests' texts are shorter.
  if (write(ends[1], bytes.data(), bytes.size()) != std::ssize(bytes)) std::abort();
  close(ends[1]);
  return ends[0];
}

// The caller owns both ends. While `peer` stays open, a read past the bytes waits instead of
// finding the end.
int SocketHolding(std::string_view bytes, int* peer) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
  if (write(ends[1], bytes.data(), bytes.size()) != std::ssize(bytes)) std::abort();
  *peer = ends[1];
  return ends[0];
}

}  // namespace test
