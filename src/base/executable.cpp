#include "base/executable.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "base/check.h"
#include "base/file_descriptor.h"

namespace vell {
namespace {

constexpr char kExecutableLink[] = "/proc/self/exe";

// How far the executable lies from the addresses it was linked for.
uint64_t LoadBias() {
  uint64_t bias = 0;
  const auto takeFirst = [](dl_phdr_info* module, size_t, void* result) {
    *static_cast<uint64_t*>(result) = module->dlpi_addr;
    return 1;
  };
  dl_iterate_phdr(takeFirst, &bias);
  return bias;
}

// A range of the executable's memory, by address.
struct MemoryRange {
  uint64_t start;
  uint64_t end;
  bool Holds(uint64_t address, uint64_t size) const {
    return address >= start && address <= end && size <= end - address;
  }
};

struct LoadedRanges {
  std::vector<MemoryRange> readable;
  std::vector<MemoryRange> writable;
  std::vector<MemoryRange> sealed;  // made read-only after relocation
};

// What the executable's segments put in memory, as the loader mapped them.
const LoadedRanges& ExecutableMemory() {
  static const auto& sRanges = *[] {
    auto* ranges = new LoadedRanges;
    const auto takeFirst = [](dl_phdr_info* module, size_t, void* result) {
      auto& found = *static_cast<LoadedRanges*>(result);
      for (const ElfW(Phdr) & segment : std::span(module->dlpi_phdr, module->dlpi_phnum)) {
        const MemoryRange range{module->dlpi_addr + segment.p_vaddr,
                                module->dlpi_addr + segment.p_vaddr + segment.p_memsz};
        if (range.end < range.start) continue;
        if (segment.p_type == PT_GNU_RELRO) found.sealed.push_back(range);
        if (segment.p_type != PT_LOAD) continue;
        if (segment.p_flags & PF_R) found.readable.push_back(range);
        if ((segment.p_flags & (PF_R | PF_W)) == (PF_R | PF_W)) found.writable.push_back(range);
      }
      return 1;
    };
    dl_iterate_phdr(takeFirst, ranges);
    return ranges;
  }();
  return sRanges;
}

bool AnyHolds(const std::vector<MemoryRange>& ranges, uint64_t address, uint64_t size) {
  return std::ranges::any_of(ranges,
                             [&](const MemoryRange& range) { return range.Holds(address, size); });
}

bool AnyOverlaps(const std::vector<MemoryRange>& ranges, uint64_t address, uint64_t size) {
  return std::ranges::any_of(ranges, [&](const MemoryRange& range) {
    return address < range.end && (range.start <= address || range.start - address < size);
  });
}

// Empty for an offset outside the table.
std::string_view StringAt(std::span<const char> table, size_t offset) {
  if (offset >= table.size()) return {};
  return {&table[offset], strnlen(&table[offset], table.size() - offset)};
}

// The executable's file, seen through its section headers. What cannot be read counts as empty.
class ElfFile {
 public:
  ElfFile() : mFile(FileDescriptor::Open(kExecutableLink, O_RDONLY)) {
    Elf64_Ehdr header;
    if (!mFile.ReadExactlyAt(0, &header, sizeof header)) return;
    mSections = ReadArray<Elf64_Shdr>(header.e_shoff, header.e_shnum);
    mSectionNames = ReadStringTable(header.e_shstrndx);
  }

  bool IsOpen() const { return static_cast<bool>(mFile); }

  const Elf64_Shdr* FindSection(std::string_view name) const {
    for (const Elf64_Shdr& section : mSections) {
      if (StringAt(mSectionNames, section.sh_name) == name) return &section;
    }
    return nullptr;
  }

  template <class Entry>
  std::vector<Entry> ReadSection(const Elf64_Shdr& section) const {
    return ReadArray<Entry>(section.sh_offset, section.sh_size / sizeof(Entry));
  }

  std::vector<char> ReadStringTable(size_t sectionIndex) const {
    if (sectionIndex >= mSections.size()) return {};
    return ReadSection<char>(mSections[sectionIndex]);
  }

 private:
  template <class Entry>
  std::vector<Entry> ReadArray(uint64_t offset, uint64_t count) const {
    struct stat status;
    if (fstat(mFile.Get(), &status) != 0) return {};
    if (count > static_cast<uint64_t>(status.st_size) / sizeof(Entry)) return {};

    std::vector<Entry> entries(count);
    if (!mFile.ReadExactlyAt(offset, entries.data(), count * sizeof(Entry))) return {};
    return entries;
  }

  FileDescriptor mFile;
  std::vector<Elf64_Shdr> mSections;
  std::vector<char> mSectionNames;
};

// The functions of the executable's code section, by address.
class SymbolTable {
 public:
  SymbolTable() {
    const ElfFile file;
    if (!VELL_CHECK_AS(file.IsOpen(), "binaryFile.get()")) return;
    const uint64_t bias = LoadBias();
    if (const Elf64_Shdr* code = file.FindSection(".text")) {
      mCodeStart = bias + code->sh_addr;
      mCodeEnd = mCodeStart + code->sh_size;
    }
    VELL_CHECK_AS(mCodeStart > 0 && mCodeEnd > mCodeStart,
                  "sCodeSectionStart > 0 && sCodeSectionEnd > sCodeSectionStart");

    const Elf64_Shdr* symbols = file.FindSection(".symtab");
    if (!symbols) return;
    mNames = file.ReadStringTable(symbols->sh_link);
    for (const Elf64_Sym& symbol : file.ReadSection<Elf64_Sym>(*symbols)) {
      const uint64_t address = bias + symbol.st_value;
      if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC) continue;
      if (address < mCodeStart || address >= mCodeEnd) continue;
      mFunctions.emplace_back(address, StringAt(mNames, symbol.st_name));
    }
    std::sort(mFunctions.begin(), mFunctions.end());
  }

  std::optional<SymbolName> Find(uint64_t address) const {
    if (address < mCodeStart || address > mCodeEnd) return std::nullopt;
    const auto after = std::ranges::upper_bound(mFunctions, address, {}, &Function::first);
    if (after == mFunctions.begin()) return std::nullopt;
    const auto& [start, name] = *std::prev(after);
    return SymbolName{name, address - start};
  }

 private:
  using Function = std::pair<uint64_t, std::string_view>;

  uint64_t mCodeStart = 0;
  uint64_t mCodeEnd = 0;
  std::vector<char> mNames;
  std::vector<Function> mFunctions;
};

}  // namespace

std::string ExecutablePath() {
  std::error_code ignored;
  return std::filesystem::read_symlink(kExecutableLink, ignored);
}

std::vector<std::string> ReadProcessCommandLine() {
  std::istringstream bytes(FileDescriptor::Open("/proc/self/cmdline", O_RDONLY).ReadToEnd());
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(bytes, argument, '\0');) arguments.push_back(argument);
  return arguments;
}

std::optional<std::span<std::byte>> FindExecutableSection(std::string_view name, SectionUse use) {
  const ElfFile file;
  const Elf64_Shdr* section = file.FindSection(name);
  if (!section || !(section->sh_flags & SHF_ALLOC)) return std::nullopt;
  // The header is read from the file, which need not agree with what was loaded.
  const uint64_t address = LoadBias() + section->sh_addr;
  const LoadedRanges& memory = ExecutableMemory();
  if (!AnyHolds(memory.readable, address, section->sh_size)) return std::nullopt;
  if (use == SectionUse::kWrite && (!AnyHolds(memory.writable, address, section->sh_size) ||
                                    AnyOverlaps(memory.sealed, address, section->sh_size))) {
    return std::nullopt;
  }
  return std::span(reinterpret_cast<std::byte*>(address), section->sh_size);
}

std::optional<std::string_view> ExecutableString(const char* text) {
  const auto address = reinterpret_cast<uint64_t>(text);
  for (const MemoryRange& range : ExecutableMemory().readable) {
    if (!range.Holds(address, 1)) continue;
    const size_t length = strnlen(text, range.end - address);
    if (length < range.end - address) return std::string_view(text, length);
  }
  return std::nullopt;
}

std::optional<SymbolName> LookupSymbolName(uint64_t address) {
  static const auto& sSymbols = *new SymbolTable;
  return sSymbols.Find(address);
}

}  // namespace vell
