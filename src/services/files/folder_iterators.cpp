#include "services/files/folder_iterators.h"

namespace vell {

FolderItemIterator::FolderItemIterator(FolderItemImp& folder, Aliases aliases)
    : mFolder(folder.Clone()), mAliases(aliases) {
  // A link is listed under its own name, and only resolved when its turn comes.
  mFolder->ClearLastError();
  for (const FolderItemImpPtr& child : mFolder->ListChildren(Aliases::kKeep)) {
    mNames.push_back(child->Name());
  }
  mError = mFolder->LastError();
}

bool FolderItemIterator::MoveNext() {
  while (mNextIndex < mNames.size()) {
    mCurrent = mFolder->Child(mNames[mNextIndex++], mAliases);
    // A link that leads nowhere is still there, unless it is to stand for its target. Resolved, it
    // is still a link when it leads to one that leads nowhere, or round in a loop.
    if (!mCurrent) continue;
    if (mCurrent->Exists() || (mAliases == Aliases::kKeep && mCurrent->IsAlias())) return true;
  }
  mCurrent.reset();
  return false;
}

}  // namespace vell
