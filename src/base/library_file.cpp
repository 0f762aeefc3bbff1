#include "base/library_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

#include "base/file_descriptor.h"
#include "base/shared_library.h"

namespace vell {
namespace {

// A library file has a handful of each; more can only be damage.
constexpr size_t kMaxProgramHeaders = 256;
constexpr size_t kMaxDynamicBytes = 1 << 16;
constexpr size_t kMaxStringTableBytes = 1 << 20;

constexpr const char* kSystemFolders[] = {
#if defined(__aarch64__)
    "/lib/aarch64-linux-gnu",
    "/usr/lib/aarch64-linux-gnu",
#else
    "/lib/x86_64-linux-gnu",
    "/usr/lib/x86_64-linux-gnu",
#endif
    "/lib",
    "/usr/lib",
};

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string InLibraryPath(std::string_view name) {
  const char* folders = std::getenv("LD_LIBRARY_PATH");
  std::istringstream list(folders ? folders : "");
  for (std::string folder; std::getline(list, folder, ':');) {
    if (folder.empty()) continue;
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (IsFile(path)) return path;
  }
  return {};
}

// Each line of the listing reads "name (attributes) => path".
std::string InLinkerCache(std::string_view name) {
  constexpr std::string_view kArrow = " => ";
  std::istringstream listing(LinkerCacheListing());
  for (std::string line; std::getline(listing, line);) {
    const size_t arrow = line.find(kArrow);
    if (arrow == std::string::npos || line.substr(0, arrow).find(name) == std::string::npos) {
      continue;
    }
    std::string path = line.substr(arrow + kArrow.size());
    if (IsFile(path)) return path;
  }
  return {};
}

std::string InSystemFolders(std::string_view name) {
  for (const char* folder : kSystemFolders) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (IsFile(path)) return path;
  }
  return {};
}

struct MemoryRange {
  uint64_t start;
  uint64_t end;
};

struct ElfFile {
  FileDescriptor file;
  Elf64_Ehdr header{};
  std::vector<Elf64_Phdr> segments;
};

std::optional<ElfFile> OpenElf(const std::string& path) {
  ElfFile elf{FileDescriptor::Open(path.c_str(), O_RDONLY)};
  if (!elf.file || !elf.file.ReadExactlyAt(0, &elf.header, sizeof elf.header)) return {};
  const unsigned char* ident = elf.header.e_ident;
  const bool isOurs =
      std::memcmp(ident, ELFMAG, SELFMAG) == 0 && ident[EI_CLASS] == ELFCLASS64 &&
      ident[EI_DATA] == (std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB) &&
      elf.header.e_phentsize == sizeof(Elf64_Phdr) && elf.header.e_phnum <= kMaxProgramHeaders;
  if (!isOurs) return {};
  elf.segments.resize(elf.header.e_phnum);
  const size_t bytes = elf.segments.size() * sizeof(Elf64_Phdr);
  if (!elf.file.ReadExactlyAt(elf.header.e_phoff, elf.segments.data(), bytes)) return {};
  return elf;
}

// Where the bytes at a loaded address lie in the file.
std::optional<uint64_t> FileOffsetOf(const ElfFile& elf, uint64_t address) {
  for (const Elf64_Phdr& segment : elf.segments) {
    if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
        address - segment.p_vaddr < segment.p_filesz) {
      return segment.p_offset + (address - segment.p_vaddr);
    }
  }
  return {};
}

bool IsWithin(const std::vector<MemoryRange>& ranges, uint64_t address, uint64_t size) {
  return std::ranges::any_of(ranges, [&](const MemoryRange& range) {
    return address >= range.start && address <= range.end && size <= range.end - address;
  });
}

// The entries of the dynamic section that the linker follows while it maps the file, before any
// check of its own: tables at an address, with the tag of their size when they have one, and
// offsets into the string table.
struct DynamicTable {
  int64_t addressTag;
  int64_t sizeTag;  // DT_NULL when the table's size is not given
};

constexpr DynamicTable kDynamicTables[] = {
    {DT_PLTGOT, DT_NULL},
    {DT_HASH, DT_NULL},
    {DT_STRTAB, DT_STRSZ},
    {DT_SYMTAB, DT_NULL},
    {DT_RELA, DT_RELASZ},
    {DT_REL, DT_RELSZ},
    {DT_JMPREL, DT_PLTRELSZ},
    {DT_INIT, DT_NULL},
    {DT_FINI, DT_NULL},
    {DT_INIT_ARRAY, DT_INIT_ARRAYSZ},
    {DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
    {DT_RELR, DT_RELRSZ},
    {DT_GNU_HASH, DT_NULL},
    {DT_VERSYM, DT_NULL},
    {DT_VERDEF, DT_NULL},
    {DT_VERNEED, DT_NULL},
};

constexpr int64_t kStringOffsetTags[] = {DT_NEEDED, DT_SONAME, DT_RPATH, DT_RUNPATH};

// A dynamic section that cannot be read whole is damaged as well.
bool DynamicTablesAreLoaded(const ElfFile& elf, const std::vector<MemoryRange>& loaded) {
  std::vector<Elf64_Dyn> entries;
  for (const Elf64_Phdr& segment : elf.segments) {
    if (segment.p_type != PT_DYNAMIC) continue;
    if (segment.p_filesz > kMaxDynamicBytes) return false;
    entries.resize(segment.p_filesz / sizeof(Elf64_Dyn));
    if (!elf.file.ReadExactlyAt(segment.p_offset, entries.data(),
                                entries.size() * sizeof(Elf64_Dyn))) {
      return false;
    }
  }
  const auto end = std::ranges::find(entries, DT_NULL, &Elf64_Dyn::d_tag);
  const std::span<const Elf64_Dyn> used(entries.begin(), end);
  const auto value = [&](int64_t tag) -> std::optional<uint64_t> {
    const auto found = std::ranges::find(used, tag, &Elf64_Dyn::d_tag);
    if (found == used.end()) return {};
    return found->d_un.d_val;
  };
  for (const DynamicTable& table : kDynamicTables) {
    const std::optional<uint64_t> address = value(table.addressTag);
    if (!address) continue;
    const uint64_t size = table.sizeTag == DT_NULL ? 1 : value(table.sizeTag).value_or(1);
    if (!IsWithin(loaded, *address, size)) return false;
  }
  const uint64_t strings = value(DT_STRSZ).value_or(0);
  return std::ranges::all_of(used, [&](const Elf64_Dyn& entry) {
    const bool isName =
        std::ranges::find(kStringOffsetTags, entry.d_tag) != std::end(kStringOffsetTags);
    return !isName || entry.d_un.d_val < strings;
  });
}

}  // namespace

std::string FindLibraryFile(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  if (std::string path = InLibraryPath(name); !path.empty()) return path;
  if (std::string path = InLinkerCache(name); !path.empty()) return path;
  return InSystemFolders(name);
}

std::vector<std::string> NeededLibraries(const std::string& path) {
  const std::optional<ElfFile> elf = OpenElf(path);
  if (!elf) return {};
  std::vector<Elf64_Dyn> entries;
  for (const Elf64_Phdr& segment : elf->segments) {
    if (segment.p_type != PT_DYNAMIC || segment.p_filesz > kMaxDynamicBytes) continue;
    entries.resize(segment.p_filesz / sizeof(Elf64_Dyn));
    if (!elf->file.ReadExactlyAt(segment.p_offset, entries.data(),
                                 entries.size() * sizeof(Elf64_Dyn))) {
      return {};
    }
  }

  uint64_t tableAddress = 0;
  uint64_t tableSize = 0;
  std::vector<uint64_t> neededAt;
  for (const Elf64_Dyn& entry : entries) {
    if (entry.d_tag == DT_NULL) break;
    if (entry.d_tag == DT_STRTAB) tableAddress = entry.d_un.d_ptr;
    if (entry.d_tag == DT_STRSZ) tableSize = entry.d_un.d_val;
    if (entry.d_tag == DT_NEEDED) neededAt.push_back(entry.d_un.d_val);
  }
  const std::optional<uint64_t> tableOffset = FileOffsetOf(*elf, tableAddress);
  if (!tableOffset || tableSize == 0 || tableSize > kMaxStringTableBytes) return {};
  std::string table(tableSize, '\0');
  if (!elf->file.ReadExactlyAt(*tableOffset, table.data(), table.size())) return {};

  std::vector<std::string> needed;
  for (const uint64_t at : neededAt) {
    if (at < table.size()) needed.emplace_back(table.c_str() + at);
  }
  return needed;
}

bool IsForAnotherProcessor(const std::string& path) {
#if defined(__aarch64__)
  constexpr uint16_t kOurMachine = EM_AARCH64;
#else
  constexpr uint16_t kOurMachine = EM_X86_64;
#endif
  const std::optional<ElfFile> elf = OpenElf(path);
  return elf && elf->header.e_machine != kOurMachine;
}

SegmentFault FindSegmentFault(const std::string& path) {
  const std::optional<ElfFile> elf = OpenElf(path);
  struct stat status;
  if (!elf || fstat(elf->file.Get(), &status) != 0) return SegmentFault::kNone;
  const auto size = static_cast<uint64_t>(status.st_size);
  std::vector<MemoryRange> loaded;
  std::vector<MemoryRange> fileBacked;
  for (const Elf64_Phdr& segment : elf->segments) {
    if (segment.p_type != PT_LOAD) continue;
    if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
      return SegmentFault::kPastTheEnd;
    }
    if (segment.p_filesz > segment.p_memsz || segment.p_memsz > UINT64_MAX - segment.p_vaddr ||
        (!loaded.empty() && segment.p_vaddr < loaded.back().end)) {
      return SegmentFault::kMisplaced;
    }
    loaded.push_back({segment.p_vaddr, segment.p_vaddr + segment.p_memsz});
    fileBacked.push_back({segment.p_vaddr, segment.p_vaddr + segment.p_filesz});
  }
  const auto within = [](const std::vector<MemoryRange>& ranges, const Elf64_Phdr& segment) {
    return IsWithin(ranges, segment.p_vaddr, segment.p_memsz);
  };
  const bool placed = std::ranges::all_of(elf->segments, [&](const Elf64_Phdr& segment) {
    if (segment.p_type == PT_DYNAMIC) return within(fileBacked, segment);
    if (segment.p_type == PT_GNU_RELRO) return within(loaded, segment);
    return true;
  });
  if (!placed) return SegmentFault::kMisplaced;
  return DynamicTablesAreLoaded(*elf, loaded) ? SegmentFault::kNone : SegmentFault::kDynamicOutside;
}

}  // namespace vell
