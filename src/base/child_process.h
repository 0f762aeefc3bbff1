#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vell {

// A program followed by its arguments. A program without a "/" is searched on PATH. No shell reads
// any of it, so no character has a special meaning.
using Command = std::vector<std::string>;

// Where a child's standard output and standard error go, together.
enum class ChildOutput { kCapture, kDiscard, kInherit };

struct ChildResult {
  // The status that stands for a program that could not be executed.
  static constexpr int kNotExecuted = 127;

  // None when a signal ended the child, or when someone else collected it.
  std::optional<int> exitStatus;
  std::string output;
};

// Runs the command and waits for it. The child inherits no descriptor above standard error.
ChildResult RunShellCommand(const Command& command, ChildOutput output);

// What the program prints; empty when it cannot be run. An empty argument is left out.
std::string RunProgramCapturingOutput(const std::string& program, const std::string& argument);

// Starts the command and forgets it: it leaves no zombie. False when it could not be executed.
bool StartProgramInBackground(const Command& command);

}  // namespace vell
