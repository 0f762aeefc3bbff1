// The document types that the application has registered. Names and extensions match in any case.
#pragma once

#include <cstdint>
#include <vector>

#include "core/string/string.h"

namespace vell {

struct FileTypeEntry {
  string name;
  // Separated by ";", each with or without its dot. "", "*" and "*.*" stand for every file.
  string extensions;
};

// The name of the type that fits best, the oldest among equals; empty when none fits. An extension
// is a plain suffix, so "txt" also fits "mytxt".
string BestFileTypeNameForPath(StringRef path);

// Copies of the types that a ";"-separated list names, in its order. Unknown names are left out.
std::vector<FileTypeEntry> FileTypeListFromFilter(StringRef filter);

// Whether the file fits one of the listed types. A name of four bytes also accepts the files that
// have it as their type code, and "????" accepts all.
bool FileTypeListAcceptsFile(StringRef typeNames, StringRef fileName, uint32_t typeCode);

// Gives the name this extension in place of its own, unless it has one from the ";"-separated list.
// The extensions come without dots, and the name is cut to fit `maxLength` bytes. True when it was
// changed.
bool ApplyFileExtension(string& name, StringRef extensionList, StringRef extension,
                        uint64_t maxLength);

}  // namespace vell
