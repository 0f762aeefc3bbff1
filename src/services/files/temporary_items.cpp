// Temporary files, and their deletion when the process ends.

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/file_descriptor.h"
#include "services/files/folder_item.h"

namespace vell {
namespace {

bool HasWriter(FolderItemImp& file) {
  return !file.IsAlias() && !file.OpenRandomAccess(FileAccess::kReadWrite) &&
         file.LastError() == EWOULDBLOCK;
}

// The application may have put a folder in the file's place.
void DeleteTemporaryItem(FolderItemImp& item) {
  if (item.IsFolder()) {
    for (const FolderItemImpPtr& child : item.ListChildren(Aliases::kKeep)) {
      DeleteTemporaryItem(*child);
    }
  } else if (HasWriter(item)) {
    return;
  }
  item.Delete();
}

// Deletes the registered items when it is destroyed with the other statics.
class TempFileShutDownTask {
 public:
  ~TempFileShutDownTask() {
    const std::lock_guard lock(mMutex);
    for (const FolderItemImpPtr& item : mItems) DeleteTemporaryItem(*item);
  }

  void Register(FolderItemImp& item) {
    const std::lock_guard lock(mMutex);
    mItems.push_back(item.Clone());
  }

 private:
  std::mutex mMutex;
  std::vector<FolderItemImpPtr> mItems;
};

// Made as the library loads, so it is destroyed after the application's own statics have closed
// their streams.
TempFileShutDownTask sShutDownTask;

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* getTemporaryFolderItem() {
  char path[] = "/tmp/XXXXXX";
  if (!FileDescriptor(mkostemp(path, O_CLOEXEC))) return nullptr;
  FolderItemImpPtr item = FolderItemImp::FromPath(string(path, kEncodingUTF8));
  sShutDownTask.Register(*item);
  return NewFolderItem(std::move(item)).Release();
}
