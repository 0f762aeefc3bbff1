#include "base/resources_folder.h"

#include <unistd.h>

#include "base/executable.h"

namespace vell {

std::string ExecutableName() {
  const std::string path = ExecutablePath();
  return path.substr(path.rfind('/') + 1);
}

std::string FindResourcesFolder(std::string_view applicationName) {
  const std::string executable = ExecutablePath();
  if (executable.empty()) return {};
  const std::string folder = executable.substr(0, executable.rfind('/') + 1);
  for (const std::string& prefix : {std::string(applicationName) + " ", std::string()}) {
    std::string path = folder + prefix + "Resources";
    if (access(path.c_str(), F_OK) == 0) return path;
  }
  return {};
}

}  // namespace vell
