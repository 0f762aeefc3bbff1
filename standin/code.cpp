#include "standin/code.h"

#include <ffi.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

namespace standin {
namespace {

// Room for a trampoline in a page that is writable and executable at one address, or null where
// the system refuses such pages. libffi's own allocator first reads /proc/self/status and
// /proc/mounts to learn whether it may have them, which cost a start-up more than its closures.
// Called under the closures' lock.
ffi_closure* TakeWritableCode() {
  static std::byte* sNext = nullptr;
  static std::byte* sEnd = nullptr;
  if (sEnd - sNext < static_cast<ptrdiff_t>(sizeof(ffi_closure))) {
    const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* page =
        mmap(nullptr, size, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return nullptr;
    sNext = static_cast<std::byte*>(page);
    sEnd = sNext + size;
  }
  return reinterpret_cast<ffi_closure*>(std::exchange(sNext, sNext + sizeof(ffi_closure)));
}

}  // namespace

RuntimeCode Code::MakeClosure(Passing result, std::initializer_list<Passing> parameters,
                              Body body) {
  struct Closure {
    Body body;
    std::vector<ffi_type*> parameters;
    ffi_cif interface;
  };
  static auto& sClosures = *new std::list<Closure>;
  static std::mutex sMutex;

  const auto typeOf = [](Passing passing) {
    ffi_type* const types[] = {&ffi_type_void,   &ffi_type_uint8,  &ffi_type_uint16,
                               &ffi_type_uint32, &ffi_type_uint64, &ffi_type_float,
                               &ffi_type_double};
    return types[static_cast<size_t>(passing)];
  };
  const auto dispatch = [](ffi_cif*, void* resultPlace, void** arguments, void* closure) {
    static_cast<Closure*>(closure)->body(resultPlace, arguments);
  };

  const std::lock_guard lock(sMutex);
  Closure& closure = sClosures.emplace_back(Closure{.body = std::move(body)});
  for (const Passing parameter : parameters) closure.parameters.push_back(typeOf(parameter));
  ffi_prep_cif(&closure.interface, FFI_DEFAULT_ABI, parameters.size(), typeOf(result),
               closure.parameters.data());

  void* address = nullptr;
  ffi_closure* trampoline = TakeWritableCode();
  if (trampoline) {
    address = trampoline;
  } else {
    trampoline = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &address));
  }
  if (!trampoline) std::abort();
  ffi_prep_closure_loc(trampoline, &closure.interface, dispatch, &closure, address);
  return reinterpret_cast<RuntimeCode>(address);
}

}  // namespace standin
