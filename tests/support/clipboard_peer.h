// xclip, as another program on the desktop's clipboard.
#pragma once

#include <string>

#include "tests/support/process.h"

namespace test {

// What the other program reads from the clipboard. The application's loop turns while it asks.
std::string PasteInAnotherProgram();

// The other program owns the clipboard with this text for as long as the object lives, and the
// application has seen the text by the time it is made.
class Copier : ChildProcess {
 public:
  explicit Copier(const std::string& text);

  using ChildProcess::Id;
};

}  // namespace test
