#pragma once

#include <utility>

namespace vell {

// Sets a flag until the end of a scope, and then puts back what it was.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : mFlag(flag), mWasSet(std::exchange(flag, true)) {}
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { mFlag = mWasSet; }

 private:
  bool& mFlag;
  const bool mWasSet;
};

}  // namespace vell
