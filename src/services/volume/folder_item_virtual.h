#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/object/handle.h"
#include "services/files/folder_item_imp.h"
#include "services/volume/item_tree.h"

namespace vell {

// A VirtualVolume. Its items and its open files each hold a reference.
struct VirtVolObject : RuntimeObject {
  std::unique_ptr<VHFSVolume> volume;
  FolderItemImpPtr diskFile;
};

// An item inside a virtual volume. It is a name in a folder, looked up anew each time, so it need
// not exist; only the top of the tree is held directly. An operation that changes or opens
// something leaves an errno value, or 0, as the last error.
class FolderItemImpVirtual final : public FolderItemImp {
 public:
  // The object has a volume.
  static FolderItemImpPtr Root(Handle<VirtVolObject> owner);

  ObjectHandle VolumeObject() const { return ObjectHandle(mOwner.Get()); }

  FolderItemImpPtr Clone() override;

  bool Exists() override { return ResolveRef().Exists(); }
  bool IsFolder() override { return ResolveRef().IsFolder(); }
  bool IsVirtual() override { return true; }
  bool IsSameItem(FolderItemImp& other) override;
  bool IsStoredIn(FolderItemImp& file) override;

  string Name() override { return mName; }
  bool SetName(StringRef name) override;
  string AbsolutePath() override;

  uint32_t TypeCode() override;
  bool SetTypeCode(uint32_t code) override;
  double CreationDate() override { return ResolveRef().created; }
  bool SetCreationDate(double date) override;
  double ModificationDate() override { return ResolveRef().modified; }
  bool SetModificationDate(double date) override;
  int64_t Length() override;

  FolderItemImpPtr Parent() override;
  FolderItemImpPtr Child(StringRef name, Aliases) override;
  int64_t Count() override { return std::ssize(ChildIds(ResolveRef())); }
  FolderItemImpPtr Item(int64_t index, Aliases) override;

  // A file is always open for writing too.
  ByteStore OpenRandomAccess(FileAccess) override;
  // Both fail for an item that exists.
  ByteStore CreateFile() override;
  bool CreateAsFolder() override { return Create(kFolderTypeCode).Exists(); }

  bool Delete() override;
  bool DeleteFolder() override;
  bool MoveTo(FolderItemImp& destination) override;

 private:
  enum class Description { kDirect, kByName };
  using Ptr = std::unique_ptr<FolderItemImpVirtual>;

  FolderItemImpVirtual(Handle<VirtVolObject> owner, VHFSItemRef ref, string name,
                       Description description);

  VHFSVolume& Volume() const { return *mOwner->volume; }
  Ptr Describe(const VHFSItemRef& ref, string name, Description description) const;
  VHFSItemRef ResolveRef() const;
  std::vector<uint32_t> ChildIds(const VHFSItemRef& folder) const;
  VHFSItemRef Create(uint32_t type);

  bool MoveInVolume(const FolderItemImpVirtual& destination);
  bool RequireExisting(const VHFSItemRef& item) const;
  bool RequireFile(const VHFSItemRef& item) const;
  bool RequireFreeName(uint32_t folder, StringRef name, const VHFSItemRef& item) const;
  bool Record(bool succeeded);

  Handle<VirtVolObject> mOwner;
  VHFSItemRef mRef;  // The item itself if it is described directly, else its folder.
  string mName;
  Description mDescription;
  bool mLineageEnds = false;  // Known from the child whose Parent this is.
};

}  // namespace vell
