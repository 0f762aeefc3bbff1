#include "vell/virtual_volume.h"

#include <cerrno>

#include "services/files/folder_item.h"
#include "services/volume/folder_item_virtual.h"

namespace vell {
namespace {

ClassDecl<VirtVolObject> VirtualVolumeClass("VirtualVolume");

// Without a volume, the disk file's item is told of the failure.
ObjectHandle NewVirtualVolume(std::unique_ptr<VHFSVolume> volume, FolderItemImp& diskFile) {
  if (!volume) {
    diskFile.SetLastError(EIO);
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
  return file ? NewVirtualVolume(VHFSVolume::Create(std::move(file)), *imp).Release() : nullptr;
}

RuntimeObject* FolderItemOpenAsVirtualVolume(RuntimeObject* item) {
  FolderItemImp* imp = FolderItemImpOf(item);
  if (!imp) return nullptr;
  ByteStore file = imp->OpenRandomAccess(FileAccess::kReadWrite);
  if (!file) file = imp->OpenRandomAccess(FileAccess::kRead);
  return file ? NewVirtualVolume(VHFSVolume::Open(std::move(file)), *imp).Release() : nullptr;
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
  if (VirtVolObject* data = VirtualVolumeClass.GetData(self)) data->volume = nullptr;
}
