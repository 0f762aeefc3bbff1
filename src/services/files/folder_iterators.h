// The two ways to walk the children of a folder.
#pragma once

#include <cstddef>
#include <vector>

#include "services/files/folder_item_imp.h"

namespace vell {

// Reads a folder's entries as it goes, once, in the order of the file system.
class FolderIterator {
 public:
  virtual ~FolderIterator() = default;

  // False when no entry is left.
  virtual bool Next() = 0;
  // A new item for the entry that Next reached; null when it has reached none.
  virtual FolderItemImpPtr Current() = 0;
};

// Takes the children's names at the start, so the folder may change while it is walked.
class FolderItemIterator {
 public:
  FolderItemIterator(FolderItemImp& folder, Aliases aliases);

  // Skips the children that have gone since. False at the end.
  bool MoveNext();
  // Valid until the next MoveNext; null before the first and at the end.
  FolderItemImp* Current() const { return mCurrent.get(); }
  // 0, or the errno value of the failure that kept names from being taken.
  int64_t Error() const { return mError; }

 private:
  FolderItemImpPtr mFolder;
  FolderItemImpPtr mCurrent;
  std::vector<string> mNames;
  size_t mNextIndex = 0;
  Aliases mAliases;
  int64_t mError = 0;
};

}  // namespace vell
