// Walking a thread's stack from a saved set of registers.
#pragma once

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// Saves the registers of the calling function. The context is good until that function returns.
#define VELL_CAPTURE_CONTEXT(context) static_cast<void>(unw_getcontext(&(context)))

namespace vell {

using MachineContext = unw_context_t;

struct StackBounds {
  uintptr_t top = 0;  // The stack grows down from here.
  size_t size = 0;
};

StackBounds CurrentThreadStackBounds();

// Visits the frames from the innermost outward until the visitor answers true.
using FrameVisitor = std::function<bool(uintptr_t codeAddress, uintptr_t framePointer)>;
void CrawlStackFromContext(const MachineContext& context, const FrameVisitor& visitor);

uintptr_t ContextFramePointer(const MachineContext& context);

}  // namespace vell
