/*
 * Stores the data entries of a dragged item and decides whether a pane could take a drag. Entries
 * are searched in order by type and key together, and adding through FindOrAdd keeps one entry for
 * each such pair. SuitsPane reads the entries of the items and changes none.
 */
#include "ui/transfer/drag_item.h"

#include <algorithm>

#include "services/files/file_types.h"
#include "services/files/folder_item.h"
#include "ui/pane/sub_pane.h"

namespace vell {
namespace {

constexpr uint32_t kNoTypeCode = 0;

bool IsFile(const DragItemEntry& entry) { return entry.type == DragDataType::kFolderItem; }

// A file needs a name that fits at least one of the types. An entry whose object yields no
// FolderItemImp is refused.
bool IsAcceptable(const DragItemEntry& entry, const std::vector<string>& fileTypes) {
  if (!IsFile(entry)) return true;
  FolderItemImp* file = FolderItemImpOf(entry.object.Get());
  return file && std::ranges::any_of(fileTypes, [name = file->Name()](const string& type) {
           return FileTypeListAcceptsFile(type, name, kNoTypeCode);
         });
}

}  // namespace

ClassDecl<DragItemObject> DragItemClass("DragItem");

uint64_t NewDragItemNodeId() {
  static uint64_t sLastId = 0;
  return ++sLastId;
}

DragItemEntry* DragItemNode::Find(DragDataType type, const string& key) {
  const auto found = std::ranges::find_if(
      entries, [&](const DragItemEntry& entry) { return entry.type == type && entry.key == key; });
  return found == entries.end() ? nullptr : &*found;
}

// The reference points into the vector, so a later addition to the same item may leave it
// dangling.
DragItemEntry& DragItemNode::FindOrAdd(DragDataType type, const string& key) {
  DragItemEntry* entry = Find(type, key);
  return entry ? *entry : entries.emplace_back(DragItemEntry{.type = type, .key = key});
}

void DragItemObject::PresentTo(Point targetCorner) {
  mCurrent = 0;
  mTargetCorner = targetCorner;
  mIsDropPositionValid = true;
}

bool SuitsPane(const DragItemObject& item, const SubPane& pane) {
  const std::vector<string>& fileTypes = pane.GetAcceptedFileTypes();
  bool carriesData = false;
  for (const DragItemNode& node : item.mItems) {
    if (fileTypes.empty() && std::ranges::any_of(node.entries, IsFile)) return false;
    for (const DragItemEntry& entry : node.entries) {
      if (IsAcceptable(entry, fileTypes)) return true;
      carriesData = true;
    }
  }
  // Getting here with data means that it was all files of the wrong types.
  return !carriesData;
}

}  // namespace vell
