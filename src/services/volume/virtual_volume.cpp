/*
 * Creates a virtual volume in a disk file or opens one from it, and wraps it in a runtime object
 * that also keeps a clone of the disk file's item. The other entry points lead from an item to its
 * volume, from a volume to its root folder, and flush or drop the volume. Objects are returned
 * with Release, which hands the reference to the caller.
 */
#include "vell/virtual_volume.h"

#include <cerrno>

#include "services/files/folder_item.h"
#include "services/volume/folder_item_virtual.h"

namespace vell {
namespace {

ClassDecl<VirtVolObject> VirtualVolumeClass("VirtualVolume");

// Without a volume, the disk file's item is told why.
ObjectHandle NewVirtualVolume(std::unique_ptr<VHFSVolume> volume, int64_t error,
                              FolderItemImp& diskFile) {
  if (!volume) {
    // An error of zero becomes EIO, so that a failure does not look like success to whoever reads
    // the last error.
    diskFile.SetLastError(error != 0 ? error : EIO);
    return nullptr;
  }
  ObjectHandle object = VirtualVolumeClass.NewInstance();
  if (!object) return nullptr;
  VirtVolObject* data = VirtualVolumeClass.GetData(object);
  data->volume = std::move(volume);
  data->diskFile = diskFile.Clone();
  return object;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* FolderItemCreateVirtualVolume(RuntimeObject* item) {
  FolderItemImp* imp = FolderItemImpOf(item);
  ByteStore file = imp && !imp->Locked() ? imp->CreateFile() : nullptr;
  // A new volume needs the write lock on its file, and there is no fallback to reading as there is
  // when opening.
  if (!file || !file->LockForWriting()) return nullptr;
  int64_t error = 0;
  std::unique_ptr<VHFSVolume> volume = VHFSVolume::Create(std::move(file), error);
  return NewVirtualVolume(std::move(volume), error, *imp).Release();
}

RuntimeObject* FolderItemOpenAsVirtualVolume(RuntimeObject* item) {
  FolderItemImp* imp = FolderItemImpOf(item);
  if (!imp) return nullptr;
  // As on disk, an opening after the first can only read.
  ByteStore file = imp->OpenRandomAccess(FileAccess::kReadWrite);
  // An opening that cannot get the lock is dropped and replaced by one that only reads. The same
  // fallback serves a file that cannot be opened for writing at all.
  if (file && !file->LockForWriting()) file = nullptr;
  if (!file) file = imp->OpenRandomAccess(FileAccess::kRead);
  if (!file) return nullptr;
  int64_t error = 0;
  std::unique_ptr<VHFSVolume> volume = VHFSVolume::Open(std::move(file), error);
  return NewVirtualVolume(std::move(volume), error, *imp).Release();
}

RuntimeObject* folderVirtVolGetter(RuntimeObject* item) {
  FolderItemImp* imp = FolderItemImpOf(item);
  if (!imp || !imp->IsVirtual()) return nullptr;
  return static_cast<FolderItemImpVirtual*>(imp)->VolumeObject().Release();
}

RuntimeObject* VirtVolRootGetter(RuntimeObject* self) {
  VirtVolObject* data = VirtualVolumeClass.GetData(self);
  if (!data || !data->volume) return nullptr;
  return NewFolderItem(FolderItemImpVirtual::Root(Handle(data))).Release();
}

void VirtVolFlush(RuntimeObject* self) {
  VirtVolObject* data = VirtualVolumeClass.GetData(self);
  if (data && data->volume) data->volume->Container().Flush();
}

void VirtVolDestructor(RuntimeObject* self) {
  // The getter for the root and the flush both test for this null.
  if (VirtVolObject* data = VirtualVolumeClass.GetData(self)) data->volume = nullptr;
}
