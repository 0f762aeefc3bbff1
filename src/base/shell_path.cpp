#include "base/shell_path.h"

#include <dirent.h>

#include "base/c_handle.h"

namespace vell {

std::string ShellEscape(std::string_view text, std::string_view characters) {
  std::string escaped;
  for (const char byte : text) {
    if (byte == '\0' || characters.find(byte) != std::string_view::npos) escaped += '\\';
    if (byte == '\0') break;
    escaped += byte;
  }
  return escaped;
}

std::string ShellUnescape(std::string_view path) {
  std::string plain;
  bool isEscaped = false;
  for (const char byte : path.substr(0, path.find('\0'))) {
    isEscaped = byte == '\\' && !isEscaped;
    if (!isEscaped) plain += byte;
  }
  return plain;
}

std::vector<std::string> ListFolderEntryPaths(const std::string& folder) {
  std::vector<std::string> paths;
  const CHandle<DIR, closedir> directory(opendir(folder.c_str()));
  if (!directory) return paths;
  while (const dirent* entry = readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") paths.push_back(folder + entry->d_name);
  }
  return paths;
}

}  // namespace vell
