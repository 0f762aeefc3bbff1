// Walking a thread's stack from a saved set of registers. The walk is libunwind's, which is loaded
// when a stack is first walked: a program that never walks one never relocates it, nor tries it in
// its symbol look-ups. Saving the registers takes only libunwind's header.
#pragma once

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// Saves the registers of the calling function. The context is good until that function returns.
#if defined(__aarch64__)
// libunwind's header saves them in place.
#define VELL_CAPTURE_CONTEXT(context) static_cast<void>(unw_getcontext(&(context)))
#else
#define VELL_CAPTURE_CONTEXT(context) ::vell::CaptureMachineContext(&(context))
#endif

namespace vell {

using MachineContext = unw_context_t;

#if !defined(__aarch64__)
// The registers as they are once it has returned to its caller, as libunwind's own function for
// this processor, which lives in the library, leaves them.
void CaptureMachineContext(MachineContext* context) asm("vell_capture_machine_context");
#endif

// Loads the unwinder now, for walks from a signal handler, where loading it is not safe. Otherwise
// the first walk loads it.
void PrepareStackCrawls();

struct StackBounds {
  uintptr_t top = 0;  // The stack grows down from here.
  size_t size = 0;
};

StackBounds CurrentThreadStackBounds();

// Where the walk of a saved context begins. Registers that a signal handler saved are walked from
// the code that the signal interrupted: the frames of the handler, and of whatever handed it the
// signal (a sanitizer's wrapper, say), are none of the program's. Where no signal's frame is found,
// the walk begins at the innermost frame.
enum class WalkFrom : uint8_t { kInnermost, kInterrupted };

// Visits the frames from the first outward until the visitor answers true.
using FrameVisitor = std::function<bool(uintptr_t codeAddress, uintptr_t framePointer)>;
void CrawlStackFromContext(const MachineContext& context, const FrameVisitor& visitor,
                           WalkFrom from = WalkFrom::kInnermost);

// The frame pointer of the walk's first frame.
uintptr_t ContextFramePointer(const MachineContext& context, WalkFrom from = WalkFrom::kInnermost);

}  // namespace vell
