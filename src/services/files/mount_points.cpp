// The language's volumes: the folders at which file systems are mounted.

#include "services/files/mount_points.h"

#include <mntent.h>

#include <algorithm>
#include <climits>

#include "base/c_handle.h"
#include "services/files/folder_item.h"

namespace vell {
namespace {

// Enough for the first two fields of a line; the rest of a longer one is skipped.
constexpr size_t kLineSize = 4 * PATH_MAX;

}  // namespace

std::vector<std::string> ReadMountPoints(const char* tablePath) {
  std::vector<std::string> points;
  if (const CHandle<FILE, endmntent> table{setmntent(tablePath, "r")}) {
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

}  // namespace vell

using namespace vell;

RuntimeObject* getVolume(int64_t index) {
  const std::vector<std::string> points = ReadMountPoints();
  if (index < 0 || index >= std::ssize(points)) return nullptr;
  return NewFolderItemFromPath(string(points[static_cast<size_t>(index)], kEncodingUTF8)).Release();
}

int64_t getVolumeCount() { return std::ssize(ReadMountPoints()); }
