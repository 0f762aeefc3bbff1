// The sanitizers ask an executable for these. They excuse the system's libraries, never ours.

#include "vell/types.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELL_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELL_CHECKS_LEAKS 1
#endif
#endif

#ifdef VELL_CHECKS_LEAKS
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstring>

namespace {

// GLib keeps the names of its quarks in a table of 2,048 of them that it makes while it loads. When
// a program such as GStreamer needs more, it moves them to a larger table and lets the first one
// go, on purpose, since a reader may still be looking at it. The leak checker's quick stacks end
// inside GLib, too soon to tell that block from any other by a suppression, so it is told about
// that one block itself: the block of that size that a variable of GLib's holds, whose second entry
// is the name of the first quark.
constexpr size_t kFirstQuarkTableSize = 2048 * sizeof(char*);

int ExcuseTheFirstQuarkTable(dl_phdr_info* library, size_t, void* firstName) {
  if (!std::strstr(library->dlpi_name, "/libglib-2.0.so")) return 0;
  for (int i = 0; i < library->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = library->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_W)) continue;
    const uintptr_t start = library->dlpi_addr + segment.p_vaddr;
    const uintptr_t end = start + segment.p_memsz;
    for (uintptr_t at = (start + sizeof(void*) - 1) & ~(sizeof(void*) - 1);
         at + sizeof(void*) <= end; at += sizeof(void*)) {
      void* block = *reinterpret_cast<void* const*>(at);
      if (!__sanitizer_get_ownership(block) ||
          __sanitizer_get_allocated_size(block) != kFirstQuarkTableSize ||
          static_cast<void* const*>(block)[1] != firstName) {
        continue;
      }
      __lsan_ignore_object(block);
      return 1;
    }
  }
  return 1;
}

// GLib has loaded by now, and nothing has asked it for that many quarks yet.
[[gnu::constructor]] void FindTheFirstQuarkTable() {
  using QuarkName = const char* (*)(uint32_t quark);
  const auto nameOf = reinterpret_cast<QuarkName>(dlsym(RTLD_DEFAULT, "g_quark_to_string"));
  if (const char* name = nameOf ? nameOf(1) : nullptr) {
    dl_iterate_phdr(ExcuseTheFirstQuarkTable, const_cast<char*>(name));
  }
}

}  // namespace
#endif

extern "C" {

// The leak checker misreads the thread-local blocks that glibc makes for a library opened after
// threads began, such as GIO's TLS back end, and crashes while it scans them.
VELL_API const char* __asan_default_options() {
  return "allocator_may_return_null=1:print_suppressions=0:intercept_tls_get_addr=0";
}

VELL_API const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Fontconfig refers to its memory by offsets, which the leak checker cannot follow.
VELL_API const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// GLib's own locks are futexes that the race checker does not see. Pango guards the threads
// on which it looks for fonts with them.
VELL_API const char* __tsan_default_suppressions() {
  return "called_from_lib:libglib-2.0.so\nrace:libfontconfig.so\n";
}
}
