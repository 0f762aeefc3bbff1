#pragma once

// What the running executable says about itself. Addresses are those in memory, whether or not the
// executable is position-independent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vell {

// Absolute, with links resolved; empty when it cannot be told.
std::string ExecutablePath();

// The program's name, then its arguments.
std::vector<std::string> ReadProcessCommandLine();

enum class SectionUse { kRead, kWrite };

// The memory of the first section of that name. None also when the executable cannot be read, and
// when the section does not lie whole in memory that the executable loaded for that use.
std::optional<std::span<std::byte>> FindExecutableSection(std::string_view name,
                                                          SectionUse use = SectionUse::kRead);

// The NUL-terminated text at that address, when it lies whole in the executable's readable memory.
std::optional<std::string_view> ExecutableString(const char* text);

struct SymbolName {
  std::string_view name;  // Lasts as long as the process.
  uint64_t offset;        // Of the address from the function's start.
};

// The executable's function that holds `address`. None for code in a library, and for every address
// of a stripped executable. The first call reads the symbols; any thread may call.
std::optional<SymbolName> LookupSymbolName(uint64_t address);

}  // namespace vell
