#include "base/shell_path.h"

#include <dirent.h>

#include "base/c_handle.h"

namespace vell {
namespace {

constexpr std::string_view kQuotedLineFeed = "'\n'";

}  // namespace

std::string ShellEscape(std::string_view text, std::string_view characters) {
  std::string escaped;
  for (const char byte : text) {
    const bool isSpecial = byte == '\0' || characters.find(byte) != std::string_view::npos;
    if (isSpecial && byte == '\n') {
      escaped += kQuotedLineFeed;
      continue;
    }
    if (isSpecial) escaped += '\\';
    if (byte == '\0') break;
    escaped += byte;
  }
  return escaped;
}

std::string ShellUnescape(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  std::string plain;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path.substr(i).starts_with(kQuotedLineFeed)) {
      plain += '\n';
      i += kQuotedLineFeed.size() - 1;
      continue;
    }
    if (path[i] == '\\' && ++i == path.size()) break;
    plain += path[i];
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
