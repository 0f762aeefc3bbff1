// Input: a "text/uri-list" that another program drops.

#include <algorithm>
#include <cstdlib>

#include "services/files/folder_item_imp.h"
#include "ui/transfer/uri_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vell;
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const std::vector<string> paths = PathsInURIList(list);
  if (std::ssize(paths) > std::ranges::count(list, ':')) std::abort();
  for (const string& path : paths) {
    if (!path.View().starts_with('/') || path.View().find('\0') != list.npos) std::abort();
    // The FolderItem must stand for that very path.
    if (!FolderItemImp::FromPath(path)->AbsolutePath().View().starts_with(path.View()))
      std::abort();
  }
  return 0;
}
