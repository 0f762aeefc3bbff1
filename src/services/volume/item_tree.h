// The upper half of a virtual volume: a tree of named folders and files. Each item is the internal
// file of its id:
//
//   length (double) | type | parent | created (double) | modified (double) | name (224) | data
//
// A folder's data is a count and the ids of its children.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/string/string.h"
#include "services/volume/container.h"

namespace vell {

inline constexpr uint32_t kRootDirectoryIDnum = 2;
inline constexpr uint32_t kFolderTypeCode = 0x666F6C64;  // "fold"
inline constexpr int64_t kItemHeaderSize = 256;

// An item's header as it was when it was read. Dates are the total seconds of a classic Date.
struct VHFSItemRef {
  bool Exists() const { return type != 0; }
  bool IsFolder() const { return type == kFolderTypeCode; }
  bool IsFile() const { return Exists() && !IsFolder(); }
  bool IsRoot() const { return id == kRootDirectoryIDnum; }

  uint32_t id = 0;
  double length = 0;
  uint32_t type = 0;
  uint32_t parent = 0;
  double created = 0;
  double modified = 0;
  std::string name;
};

// The name as an item would keep it: in UTF-8, up to a zero byte, and at most 223 bytes of whole
// characters.
std::string StoredItemName(StringRef name);

// Changes are made in an order that loses no item if they are cut short. Keeping names unique is
// left to the caller. After a failure, TakeError() says why.
class VHFSVolume {
 public:
  // Both give null on failure, and say why in `error`: an errno value, EIO for a damaged file.
  static std::unique_ptr<VHFSVolume> Create(ByteStore diskFile, int64_t& error);
  static std::unique_ptr<VHFSVolume> Open(ByteStore diskFile, int64_t& error);

  VFSVolume& Container() { return *mContainer; }
  int64_t TakeError() { return mContainer->Disk().TakeError(); }
  bool Fail(int64_t error) { return mContainer->Disk().Fail(error); }

  // An item that cannot be read does not exist.
  VHFSItemRef LoadRef(uint32_t id);
  // In the order of the folder's list; nothing when that cannot be read.
  std::optional<std::vector<uint32_t>> ChildIds(uint32_t folder);
  // The first child that keeps the name, in any ASCII case.
  VHFSItemRef FindChild(uint32_t folder, StringRef name);
  // The item's id and those above it; nothing when they run in a circle.
  std::optional<std::vector<uint32_t>> Lineage(uint32_t id);

  // A file or a folder, as the type says.
  VHFSItemRef CreateItem(uint32_t folder, std::string_view name, uint32_t type);
  // Not the root, a file that is open or a folder with children.
  bool DeleteItem(const VHFSItemRef& item);
  // A folder with everything in it. It stops at the first failure.
  bool DeleteTree(const VHFSItemRef& folder);
  // The folder must lie outside the item.
  bool CanMoveItem(const VHFSItemRef& item, uint32_t folder);
  bool MoveItem(const VHFSItemRef& item, uint32_t folder);

  bool Rename(uint32_t id, std::string_view name);
  bool SetType(uint32_t id, uint32_t type);
  bool SetCreationDate(uint32_t id, double date);
  bool SetModificationDate(uint32_t id, double date);
  bool SetLength(uint32_t id, int64_t length);

  // The length of a file while it is open, which is ahead of its header's. All who have the file
  // open share it, so that none takes another's bytes for a gap.
  std::shared_ptr<int64_t> OpenLength(const VHFSItemRef& file);

  // A file that one opening alone may write, as the file of a volume inside this one.
  bool LockForWriting(uint32_t file) { return mWriteLocked.insert(file).second; }
  void UnlockForWriting(uint32_t file) { mWriteLocked.erase(file); }
  bool IsLockedForWriting(uint32_t file) const { return mWriteLocked.contains(file); }

 private:
  explicit VHFSVolume(std::unique_ptr<VFSVolume> container) : mContainer(std::move(container)) {}

  std::endian Order() const { return mContainer->Disk().ContentOrder(); }
  bool Write(uint32_t id, int64_t offset, std::string_view bytes);
  bool WriteNewItem(uint32_t id, uint32_t parent, std::string_view name, uint32_t type);
  std::optional<std::vector<uint32_t>> StoredChildIds(uint32_t folder);
  bool CheckChildCount(const VHFSItemRef& folder, uint32_t count);
  bool AddChild(uint32_t child, uint32_t folder);
  bool RemoveChild(uint32_t child, uint32_t folder);

  std::unique_ptr<VFSVolume> mContainer;
  std::unordered_map<uint32_t, std::weak_ptr<int64_t>> mOpenLengths;
  std::unordered_set<uint32_t> mReportedFolders;
  std::unordered_set<uint32_t> mWriteLocked;
};

}  // namespace vell
