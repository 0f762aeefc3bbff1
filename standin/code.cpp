#include "standin/code.h"

#include <ffi.h>

#include <cstdlib>
#include <list>
#include <mutex>
#include <vector>

namespace standin {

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
  auto* trampoline = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &address));
  if (!trampoline) std::abort();
  ffi_prep_closure_loc(trampoline, &closure.interface, dispatch, &closure, address);
  return reinterpret_cast<RuntimeCode>(address);
}

}  // namespace standin
