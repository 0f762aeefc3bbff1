// What a shared library is before it is loaded: where its file lies, and what it would bring into
// the process with it. For a library that may not be loaded at all, such as one built on another
// major version of a toolkit that the process already has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vell {

// The file that a library's file name stands for: the first that the folders of LD_LIBRARY_PATH
// have, else the first in the dynamic linker's cache whose name contains it, else the system's own
// folders'. Empty when there is none.
std::string FindLibraryFile(std::string_view name);

// The libraries that a 64-bit ELF file names as its own dependencies, not those that they bring in
// turn. None when the file cannot be read as one.
std::vector<std::string> NeededLibraries(const std::string& path);

// What in the program headers or the dynamic section of a 64-bit ELF file would have the dynamic
// linker, which trusts them, kill the process while it maps the file, as a damaged or truncated
// file's do.
enum class SegmentFault {
  kNone,
  kPastTheEnd,  // a loaded segment runs past the end of the file, whose first read raises SIGBUS
  kMisplaced,   // loaded segments out of order or over each other, or the dynamic or the
                // relocation read-only segment outside them
  kDynamicOutside,  // a table that the dynamic section names, or a name it gives, outside them
};

// A file that cannot be read as such a file has none: it is left to the linker to refuse.
SegmentFault FindSegmentFault(const std::string& path);

// Whether a 64-bit ELF file of this byte order is made for another processor, which the linker
// refuses as if there were no file at all.
bool IsForAnotherProcessor(const std::string& path);

}  // namespace vell
