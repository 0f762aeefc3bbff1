// Ends the wait of a pass's GTK iteration as soon as there is work for a step that follows it:
// sockets, serial ports, anything served from a descriptor. Nothing here does that work; the step
// does, once per pass, and then says what its next turn will act on.
//
//   watch.Arm(descriptor, WaitFor::kReadable);   // at the end of the step
//   watch.Disarm();                              // before the descriptor is closed
//   SkipNextWait();                              // work that needs no descriptor to be ready
//
// A nested loop (a modal dialog, a pop-up menu) iterates GTK without running passes. So a watch
// fires once and stays disarmed until the step arms it again: it never spins there, and what it
// watched waits, unread, for the step. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

struct _GSource;

namespace vell {

enum class WaitFor : uint8_t { kNothing = 0, kReadable = 1, kWritable = 2, kEither = 3 };

constexpr WaitFor operator|(WaitFor left, WaitFor right) {
  return WaitFor(uint8_t(left) | uint8_t(right));
}

class DescriptorWatch {
 public:
  DescriptorWatch() = default;
  DescriptorWatch(const DescriptorWatch&) = delete;
  DescriptorWatch& operator=(const DescriptorWatch&) = delete;
  ~DescriptorWatch();

  // Ends the next wait once the descriptor is ready for what is asked. Arming it again for the same
  // costs nothing; kNothing disarms.
  void Arm(int descriptor, WaitFor conditions);
  void Disarm();

  bool IsArmed() const;
  // Armed for these, and not yet fired: the descriptor was not ready when GTK last looked.
  bool IsArmedFor(WaitFor conditions) const { return IsArmed() && mConditions == conditions; }

  // What GTK's wait saw of the descriptor when the watch fired, as poll(2) reports it, if the
  // watch was armed for at least these conditions. Once: a step that takes it need not ask again.
  std::optional<short> TakeReadiness(WaitFor conditions);

 private:
  _GSource* mSource = nullptr;  // Made on the first Arm, attached until destruction.
  int mDescriptor = -1;
  WaitFor mConditions = WaitFor::kNothing;
};

// The next GTK iteration does not wait, once, for work that is already there.
void SkipNextWait();

}  // namespace vell
