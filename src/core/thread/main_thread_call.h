#pragma once

#include <functional>

namespace vell {

// Has the main thread do `work` and waits for it, while the other threads go on. The main thread
// gets to it when it next turns a loop, so it must not be waiting for the caller in any other way.
//
// False when the wait was cut short by a kill or a deadlock. Work that has begun then goes on
// without the caller, so it must own all that it uses.
[[nodiscard]] bool CallOnMainThread(std::function<void()> work);

// Has the main thread do `work` when it next turns a loop, at GLib's `priority`, and returns at
// once. From any thread; `work` must own all that it uses.
void PostToMainThread(std::function<void()> work, int priority);

}  // namespace vell
