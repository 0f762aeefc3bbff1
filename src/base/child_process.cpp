#include "base/child_process.h"

#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_descriptor.h"

namespace vell {
namespace {

// Points into `command`. The spawning functions take mutable pointers but never write through them.
std::vector<char*> ArgumentVector(const Command& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  return arguments;
}

// Without an `output`, the child writes where this process does.
std::optional<pid_t> Spawn(const Command& command, FileDescriptor output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) {
    posix_spawn_file_actions_adddup2(&actions, output.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Get(), STDERR_FILENO);
  }
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  pid_t child = 0;
  const std::vector<char*> arguments = ArgumentVector(command);
  const int error =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return child;
}

std::optional<int> WaitForExitStatus(pid_t child) {
  int status = 0;
  if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) != child) return std::nullopt;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

ChildResult RunShellCommand(const Command& command, ChildOutput output) {
  ChildResult result{ChildResult::kNotExecuted, {}};
  if (command.empty()) return result;

  FileDescriptor readEnd;
  FileDescriptor writeEnd;
  if (output == ChildOutput::kCapture) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return result;
    readEnd.Reset(ends[0]);
    writeEnd.Reset(ends[1]);
  } else if (output == ChildOutput::kDiscard) {
    writeEnd = FileDescriptor::Open("/dev/null", O_WRONLY);
  }

  const std::optional<pid_t> child = Spawn(command, std::move(writeEnd));
  if (!child) return result;
  if (readEnd) result.output = readEnd.ReadToEnd();
  result.exitStatus = WaitForExitStatus(*child);
  return result;
}

std::string RunProgramCapturingOutput(const std::string& program, const std::string& argument) {
  Command command{program};
  if (!argument.empty()) command.push_back(argument);
  return RunShellCommand(command, ChildOutput::kCapture).output;
}

bool StartProgramInBackground(const Command& command) {
  if (command.empty()) return false;
  // GLib goes through an intermediate child, so the program is never ours to collect.
  return g_spawn_async(nullptr, ArgumentVector(command).data(), nullptr, G_SPAWN_SEARCH_PATH,
                       nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vell
