#pragma once

#include <cstdint>
#include <functional>

namespace vell {

// Owns one repeating timeout of the default GLib context. The callback may stop or restart the
// timeout, and may destroy it. It runs as the next handler of its turn (CallAsNextHandler).
class Timeout {
 public:
  Timeout() = default;
  Timeout(const Timeout&) = delete;
  Timeout& operator=(const Timeout&) = delete;
  ~Timeout() { Stop(); }

  // Replaces the running timeout, if any. A period beyond GLib's 32 bits counts as the longest.
  void Start(uint64_t milliseconds, std::function<void()> callback);
  void Stop();
  bool IsRunning() const { return mSource != 0; }

 private:
  uint32_t mSource = 0;
};

}  // namespace vell
