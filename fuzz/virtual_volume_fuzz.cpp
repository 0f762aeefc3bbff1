// The input is the disk file of a virtual volume, which is listed, read, changed and opened again.

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz/strings.h"
#include "standin/files.h"
#include "vell/folder_item.h"
#include "vell/streams.h"
#include "vell/virtual_volume.h"

using namespace fuzz;
using namespace standin;

namespace {

// An item that gives no stream, as a null result of the open call shows, is skipped without
// reading.
void ReadToEnd(RuntimeObject* file) {
  const Object stream = Own(FolderItemOpenTextFile(file));
  while (stream && !TextInputStreamEOF(stream)) Checked(TextInputStreamReadLine(stream, nullptr));
}

// Gathers every item, as an application's own recursion would.
void Walk(RuntimeObject* folder, std::vector<Object>& items) {
  // Indexes start at 1, and the first null item ends the loop, so an empty folder ends the
  // recursion.
  for (int32_t index = 1; Object item = Own(FolderItemItem(folder, index)); ++index) {
    Checked(FileURLGetter(item));
    Own(folderGetModified(item));
    Own(FolderItemCreationDateTimeGetter(item));
    ReadToEnd(item);
    items.push_back(item);
    // The item was pushed before this call, so a folder stands ahead of its contents in the list.
    Walk(item, items);
  }
}

// Works through the list in Walk's order, so a folder may be moved or deleted before the turn of
// the items inside it, whose objects are then used all the same.
void Change(RuntimeObject* root, const std::vector<Object>& items) {
  const String data = Str(std::string(1200, 'x'));
  const Object folder = Own(FolderChild(root, Str("new")));
  if (!folder) return;
  FolderItemCreateAsFolder(folder);
  for (size_t index = 0; index < items.size(); ++index) {
    const Object& item = items[index];
    if (const Object stream = Own(FolderItemAppendTextFile(item))) {
      TextOutputStreamWrite(stream, data);
    }
    // With five items, 0 is copied onto 4, 1 moved, 2 renamed, 3 deleted, and 4 copied onto
    // itself.
    switch (index % 4) {
      case 0: FolderItemCopyFileTo(item, items.back()); break;
      case 1: FolderItemMoveFileTo(item, folder); break;
      case 2: fileNameSetter(item, Str("renamed")); break;
      default: FolderItemDelete(item);
    }
  }
}

// Null when the file does not open as a volume.
Object OpenAndWalk(RuntimeObject* file, std::vector<Object>& items) {
  const Object volume = Own(FolderItemOpenAsVirtualVolume(file));
  Object root = volume ? Own(VirtVolRootGetter(volume)) : nullptr;
  if (root) Walk(root, items);
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  const int descriptor = memfd_create("volume", 0);
  Require(write(descriptor, data, size) == static_cast<ssize_t>(size));
  // The path leads through the descriptor, which therefore stays open until both passes are over.
  const Object file = FolderItemAt("/proc/self/fd/" + std::to_string(descriptor));

  std::vector<Object> items;
  if (const Object root = OpenAndWalk(file, items)) Change(root, items);
  // Walk appends, so without this the list would still hold the first pass's items during the
  // second.
  items.clear();
  if (const Object root = OpenAndWalk(file, items)) FolderItem_RemoveFolderAndContents(root);
  close(descriptor);
  return 0;
}
