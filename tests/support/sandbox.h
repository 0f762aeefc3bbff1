#pragma once

namespace test {

// Cuts the process off from the user's files, settings and desktop, for the length of a run.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  ~Sandbox();
};

}  // namespace test
