#pragma once

namespace vell {

// The libraries in which functions are looked up that the running system may lack. The run time
// links to the first three, and finds their functions where a direct call would bind: in them, in
// what they link to, or in whatever comes before them in the dynamic linker's order.
enum class OptionalLibrary { kGtk, kGdk, kCairo, kGtkSpell, kGspell };

// Null when the library or the symbol is missing. A library is loaded at most once. Thread-safe.
void* LookupOptionalSymbol(OptionalLibrary library, const char* name);

}  // namespace vell

// A function that the headers declare, looked up under its own name and type. Keep the result:
//   static const auto popDown = VELL_OPTIONAL_FUNCTION(kGtk, gtk_popover_popdown);
#define VELL_OPTIONAL_FUNCTION(library, name) \
  reinterpret_cast<decltype(&name)>(          \
      ::vell::LookupOptionalSymbol(::vell::OptionalLibrary::library, #name))
