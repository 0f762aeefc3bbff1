#include "core/exception/stack_crawl.h"

#include <pthread.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>

#include "base/check.h"
#include "base/runtime_library.h"

// The dynamic linker's record of the stack pointer that the program started with.
extern "C" void* __libc_stack_end;

namespace vell {
namespace {

// Up to this limit nothing that the kernel places itself lies within the limit below the main
// thread's stack: it keeps the limit, a guard gap and the stack's random offset free there, and
// 128 MiB at the least. A process that raised its limit after it started is not covered.
constexpr rlim_t kLargestPlainStackLimit = rlim_t{64} << 20;

#if defined(__aarch64__)
constexpr unw_regnum_t kFramePointerRegister = UNW_AARCH64_X29;
#else
constexpr unw_regnum_t kFramePointerRegister = UNW_X86_64_RBP;
#endif

struct UnwinderFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;
  VELL_DECLARED_FUNCTION(unw_init_local)
  VELL_DECLARED_FUNCTION(unw_step)
  VELL_DECLARED_FUNCTION(unw_get_reg)
  VELL_DECLARED_FUNCTION(unw_is_signal_frame)
};

constinit RuntimeLibrary<UnwinderFunctions> gUnwinder("libunwind.so.8", "libunwind.so");

uintptr_t ReadRegister(const UnwinderFunctions& unwinder, unw_cursor_t& cursor,
                       unw_regnum_t which) {
  unw_word_t value = 0;
  return unwinder.unw_get_reg(&cursor, which, &value) == 0 ? value : 0;
}

bool IsMapped(uintptr_t page, uintptr_t pageSize) {
  unsigned char isResident = 0;
  return mincore(reinterpret_cast<void*>(page), pageSize, &isResident) == 0;
}

// The main thread's stack as pthread_getattr_np gives it, without its walk over /proc/self/maps,
// which in a process with GTK's libraries takes most of a millisecond. The top is the page after
// the one that holds the start-up stack pointer, and the stack may grow to the limit from the end
// of its mapping: one word after the program's path, which the kernel copies there first.
std::optional<StackBounds> InitialThreadStackBounds() {
  rlimit limit = {};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur > kLargestPlainStackLimit) {
    return std::nullopt;
  }
  const auto* path = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!path) return std::nullopt;
  const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t top = (reinterpret_cast<uintptr_t>(__libc_stack_end) & -pageSize) + pageSize;
  const uintptr_t mappingEnd =
      reinterpret_cast<uintptr_t>(path) + std::strlen(path) + 1 + sizeof(void*);
  const bool isMappingEnd = mappingEnd % pageSize == 0 && mappingEnd >= top &&
                            IsMapped(mappingEnd - pageSize, pageSize) &&
                            !IsMapped(mappingEnd, pageSize);
  if (!isMappingEnd || mappingEnd - top > limit.rlim_cur) return std::nullopt;
  return StackBounds{top, (limit.rlim_cur - (mappingEnd - top)) & -pageSize};
}

}  // namespace

#if !defined(__aarch64__)
// The layout of the registers in the context, which the function below writes by offset.
static_assert(offsetof(MachineContext, uc_mcontext.gregs) == 40);
static_assert(REG_R8 == 0 && REG_R15 == 7 && REG_RDI == 8 && REG_RBX == 11 && REG_RCX == 14 &&
              REG_RSP == 15 && REG_RIP == 16);
static_assert(offsetof(MachineContext, uc_mcontext.fpregs) == 224);
static_assert(offsetof(MachineContext, __fpregs_mem) == 424);

// The stack pointer and the instruction pointer are those after the return; the floating-point
// state is not saved, but the pointer to it leads into the context, as the kernel's does.
asm(R"(
  .pushsection .text.vell_capture_machine_context, "ax", @progbits
  .globl vell_capture_machine_context
  .hidden vell_capture_machine_context
  .type vell_capture_machine_context, @function
  .p2align 4
vell_capture_machine_context:
  .cfi_startproc
  movq %r8, 40(%rdi)
  movq %r9, 48(%rdi)
  movq %r10, 56(%rdi)
  movq %r11, 64(%rdi)
  movq %r12, 72(%rdi)
  movq %r13, 80(%rdi)
  movq %r14, 88(%rdi)
  movq %r15, 96(%rdi)
  movq %rdi, 104(%rdi)
  movq %rsi, 112(%rdi)
  movq %rbp, 120(%rdi)
  movq %rbx, 128(%rdi)
  movq %rdx, 136(%rdi)
  movq %rax, 144(%rdi)
  movq %rcx, 152(%rdi)
  leaq 8(%rsp), %rax
  movq %rax, 160(%rdi)
  movq (%rsp), %rax
  movq %rax, 168(%rdi)
  leaq 424(%rdi), %rax
  movq %rax, 224(%rdi)
  ret
  .cfi_endproc
  .size vell_capture_machine_context, . - vell_capture_machine_context
  .popsection
)");
#endif

StackBounds CurrentThreadStackBounds() {
  if (gettid() == getpid()) {
    if (const std::optional<StackBounds> bounds = InitialThreadStackBounds()) return *bounds;
  }
  pthread_attr_t attributes;
  int rc = pthread_getattr_np(pthread_self(), &attributes);
  if (!VELL_CHECK_FORMAT(rc == 0, "rc == 0", "pthread_getattr_np: %i", rc)) return {};
  void* bottom = nullptr;
  size_t size = 0;
  rc = pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  if (!VELL_CHECK_FORMAT(rc == 0, "rc == 0", "pthread_attr_getstack: %i", rc)) return {};
  return {reinterpret_cast<uintptr_t>(bottom) + size, size};
}

void PrepareStackCrawls() { gUnwinder.Get(); }

namespace {

// Moves the cursor to the frame that a signal interrupted. False, with the cursor unusable, where
// it meets no signal's frame.
bool StepToInterruptedFrame(const UnwinderFunctions& unwinder, unw_cursor_t& cursor) {
  do {
    if (unwinder.unw_is_signal_frame(&cursor) > 0) {
#if defined(__aarch64__)
      // Here libunwind marks the frame of the trampoline that returns from the signal, which the
      // kernel made to look called by the interrupted code.
      return unwinder.unw_step(&cursor) > 0;
#else
      // Here it marks the frame whose registers it took from the signal's context.
      return true;
#endif
    }
  } while (unwinder.unw_step(&cursor) > 0);
  return false;
}

}  // namespace

void CrawlStackFromContext(const MachineContext& context, const FrameVisitor& visitor,
                           WalkFrom from) {
  // Without libunwind a stack has no frames.
  const UnwinderFunctions* unwinder = gUnwinder.Complete();
  if (!unwinder) return;
  MachineContext registers = context;
  unw_cursor_t cursor;
  if (unwinder->unw_init_local(&cursor, &registers) != 0) return;
  if (from == WalkFrom::kInterrupted && !StepToInterruptedFrame(*unwinder, cursor)) {
    registers = context;
    if (unwinder->unw_init_local(&cursor, &registers) != 0) return;
  }
  do {
    const uintptr_t address = ReadRegister(*unwinder, cursor, UNW_REG_IP);
    if (address == 0 || visitor(address, ReadRegister(*unwinder, cursor, kFramePointerRegister))) {
      return;
    }
  } while (unwinder->unw_step(&cursor) > 0);
}

uintptr_t ContextFramePointer(const MachineContext& context, WalkFrom from) {
  uintptr_t first = 0;
  CrawlStackFromContext(
      context,
      [&](uintptr_t, uintptr_t framePointer) {
        first = framePointer;
        return true;
      },
      from);
  return first;
}

}  // namespace vell
