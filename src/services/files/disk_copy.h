#pragma once

#include <string>

namespace vell {

// Copies a file, a link or a whole folder as "cp" does: into the destination if that is a folder,
// else in its place. A file that is copied over another takes its place only once it is whole,
// unless no file with the old one's owner can be made beside it.
bool CopyOnDisk(const std::string& source, const std::string& destination);

}  // namespace vell
