// Whole files. A failure throws std::runtime_error, with words for the user.
#pragma once

#include <filesystem>
#include <string>

namespace sketchpad {

using Path = std::filesystem::path;

std::string ReadFile(const Path& path);

// Whatever goes wrong, the file has either all of its old contents or all of the new.
void ReplaceFile(const Path& path, const std::string& contents);

}  // namespace sketchpad
