// The language's volumes: the folders at which file systems are mounted.

#include <mntent.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/c_handle.h"
#include "services/files/folder_item.h"

namespace vell {
namespace {

// Enough for the first two fields of a line; the rest of a longer one is skipped.
constexpr size_t kLineSize = 4 * PATH_MAX;

// The root comes first, even when the table lacks it.
std::vector<std::string> ReadMountPoints() {
  std::vector<std::string> points;
  if (const CHandle<FILE, endmntent> table{setmntent("/etc/mtab", "r")}) {
    std::vector<char> line(kLineSize);
    for (mntent entry; getmntent_r(table.get(), &entry, line.data(), kLineSize);) {
      if (*entry.mnt_dir) points.emplace_back(entry.mnt_dir);
    }
  }
  const auto root = std::find(points.begin(), points.end(), "/");
  if (root != points.end()) points.erase(root);
  points.insert(points.begin(), "/");
  return points;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* getVolume(int64_t index) {
  const std::vector<std::string> points = ReadMountPoints();
  if (index < 0 || index >= std::ssize(points)) return nullptr;
  return NewFolderItemFromPath(string(points[static_cast<size_t>(index)], kEncodingUTF8)).Release();
}

int64_t getVolumeCount() { return std::ssize(ReadMountPoints()); }
