/*
 * Answers the folder item interface for things stored inside a virtual volume by turning each call
 * into calls on the VHFSVolume that the shared owner holds. An operation on an existing item
 * resolves it to a header, checks that with the Require methods and asks the volume to act. A
 * check or a volume call that fails leaves its reason as a pending error on the disk, and Record
 * takes it from there and makes it the last error. Navigation makes new items that share the
 * owner, so the volume lives as long as one of them does.
 */
#include "services/volume/folder_item_virtual.h"

#include <algorithm>
#include <cerrno>

#include "base/saturate.h"
#include "services/volume/virtual_file.h"

namespace vell {
namespace {

string NameOf(const VHFSItemRef& item) { return {item.name, kEncodingUTF8}; }

}  // namespace

FolderItemImpVirtual::FolderItemImpVirtual(Handle<VirtVolObject> owner, VHFSItemRef ref,
                                           string name, Description description)
    : mOwner(std::move(owner)),
      mRef(std::move(ref)),
      mName(std::move(name)),
      mDescription(description) {}

FolderItemImpPtr FolderItemImpVirtual::Root(Handle<VirtVolObject> owner) {
  // Loaded before the owner is moved into the new item. The root is described by its own id, so
  // resolving it needs no lookup by name.
  const VHFSItemRef root = owner->volume->LoadRef(kRootDirectoryIDnum);
  return Ptr(new FolderItemImpVirtual(std::move(owner), root, NameOf(root), Description::kDirect));
}

FolderItemImpPtr FolderItemImpVirtual::Clone() { return Describe(mRef, mName, mDescription); }

// One disk file may be open as two volumes, of which the second can only read.
bool FolderItemImpVirtual::IsSameItem(FolderItemImp& other) {
  if (!other.IsVirtual()) return false;
  const auto& peer = static_cast<FolderItemImpVirtual&>(other);
  // Ids are numbers within one volume, so they can be compared only when both owners stand for the
  // same disk file.
  if (peer.mOwner != mOwner && !mOwner->diskFile->IsSameItem(*peer.mOwner->diskFile)) return false;
  const VHFSItemRef item = ResolveRef();
  // Names that lead nowhere resolve to id 0 and would match each other, so existence is asked
  // first. A missing item is the same only as this very object.
  return &peer == this || (item.Exists() && item.id == peer.ResolveRef().id);
}

// The disk file may itself be virtual. The question then passes on to its own volume, so nesting
// is followed to any depth.
bool FolderItemImpVirtual::IsStoredIn(FolderItemImp& file) {
  return mOwner->diskFile->IsSameItem(file) || mOwner->diskFile->IsStoredIn(file);
}

bool FolderItemImpVirtual::SetName(StringRef name) {
  const VHFSItemRef item = ResolveRef();
  const std::string stored = StoredItemName(name);
  if (!Record(RequireExisting(item) && RequireFreeName(item.parent, name, item) &&
              Volume().Rename(item.id, stored))) {
    return false;
  }
  // The header may have kept less than was asked for, and Name() must agree with it.
  mName = string(stored, kEncodingUTF8);
  return true;
}

// The root's name is "/", so the paths below it begin with two slashes.
string FolderItemImpVirtual::AbsolutePath() {
  // Parents come nearest first and are joined in reverse. For "b" in folder "a" of the root the
  // list is "a", "/", which gives "/" + "/" + "a/" + "b", or "//a/b".
  std::vector<std::string> folders;
  for (FolderItemImpPtr folder = Parent(); folder; folder = folder->Parent()) {
    folders.push_back(folder->Name().ToStdString());
  }
  std::string path;
  for (auto name = folders.rbegin(); name != folders.rend(); ++name) path += *name + "/";
  return {path + mName.ToStdString(), kEncodingUTF8};
}

uint32_t FolderItemImpVirtual::TypeCode() {
  const VHFSItemRef item = ResolveRef();
  return item.Exists() ? item.type : kUnknownTypeCode;
}

bool FolderItemImpVirtual::SetTypeCode(uint32_t code) {
  const VHFSItemRef item = ResolveRef();
  return Record(RequireFile(item) && Volume().SetType(item.id, code));
}

bool FolderItemImpVirtual::SetCreationDate(double date) {
  const VHFSItemRef item = ResolveRef();
  return Record(RequireFile(item) && Volume().SetCreationDate(item.id, date));
}

bool FolderItemImpVirtual::SetModificationDate(double date) {
  const VHFSItemRef item = ResolveRef();
  return Record(RequireFile(item) && Volume().SetModificationDate(item.id, date));
}

int64_t FolderItemImpVirtual::Length() {
  // The header stores the length as a double, which in a damaged volume can be negative.
  return std::max<int64_t>(Saturate<int64_t>(ResolveRef().length), 0);
}

FolderItemImpPtr FolderItemImpVirtual::Parent() {
  if (mDescription == Description::kDirect) return nullptr;
  // A folder that is gone names no place above it.
  const VHFSItemRef folder = Volume().LoadRef(mRef.id);
  if (!folder.Exists()) return nullptr;
  // Parents that run in a circle would keep a caller climbing forever, as AbsolutePath does.
  // Lineage checks the whole way up once, and the parent made below carries the result on in
  // mLineageEnds, so a long climb doesn't repeat the walk at each step.
  if (!mLineageEnds && !Volume().Lineage(mRef.id)) return nullptr;

  const VHFSItemRef above = Volume().LoadRef(folder.parent);
  // The root loads with parent 0, which is no item, so the climb ends with a directly described
  // folder.
  if (!above.Exists()) return Describe(folder, NameOf(folder), Description::kDirect);
  Ptr parent = Describe(above, NameOf(folder), Description::kByName);
  parent->mLineageEnds = true;
  return parent;
}

// The child need not exist: an item for an unused name is what CreateFile and CreateAsFolder start
// from. Null means that this item is no folder.
FolderItemImpPtr FolderItemImpVirtual::Child(StringRef name, Aliases) {
  const VHFSItemRef folder = ResolveRef();
  return folder.IsFolder() ? Describe(folder, string(name), Description::kByName) : nullptr;
}

FolderItemImpPtr FolderItemImpVirtual::Item(int64_t index, Aliases) {
  const VHFSItemRef folder = ResolveRef();
  const std::vector<uint32_t> ids = ChildIds(folder);
  if (index < 0 || index >= std::ssize(ids)) return nullptr;
  const VHFSItemRef child = Volume().LoadRef(ids[static_cast<size_t>(index)]);
  // Holds the child's name and not its id, so the result stops finding the child once that is
  // renamed.
  return Describe(folder, NameOf(child), Description::kByName);
}

ByteStore FolderItemImpVirtual::OpenRandomAccess(FileAccess) {
  const VHFSItemRef item = ResolveRef();
  ByteStore file = RequireFile(item) ? VFile::Open(Volume(), item, VolumeObject()) : nullptr;
  if (!Record(file != nullptr)) return nullptr;
  file->SetSwapBytes();
  file->SetSwapDoubles(true);
  return file;
}

ByteStore FolderItemImpVirtual::CreateFile() {
  const VHFSItemRef item = Create(kUnknownTypeCode);
  // Create has already set the last error.
  if (!item.Exists()) return nullptr;
  ByteStore file = VFile::Open(Volume(), item, VolumeObject());
  Record(file != nullptr);
  return file;
}

// Removes an empty folder as well; one with children is refused by DeleteItem and needs
// DeleteFolder.
bool FolderItemImpVirtual::Delete() {
  const VHFSItemRef item = ResolveRef();
  return Record(RequireExisting(item) && Volume().DeleteItem(item));
}

bool FolderItemImpVirtual::DeleteFolder() {
  const VHFSItemRef item = ResolveRef();
  if (!RequireExisting(item)) return Record(false);
  return Record(item.IsFolder() ? Volume().DeleteTree(item) : Volume().Fail(ENOTDIR));
}

bool FolderItemImpVirtual::MoveTo(FolderItemImp& destination) {
  if (&destination == this) return Record(true);
  if (destination.IsVirtual()) {
    const auto& peer = static_cast<FolderItemImpVirtual&>(destination);
    // With a common owner the item keeps its id and is only linked elsewhere. Other moves are left
    // to the base class.
    if (peer.mOwner == mOwner) return Record(MoveInVolume(peer));
  }
  return FolderItemImp::MoveTo(destination);
}

FolderItemImpVirtual::Ptr FolderItemImpVirtual::Describe(const VHFSItemRef& ref, string name,
                                                         Description description) const {
  return Ptr(new FolderItemImpVirtual(mOwner, ref, std::move(name), description));
}

// Uses no more of mRef than its id, since the rest of that header may be out of date. If nothing
// is found, the result has type 0 and Exists() is false.
VHFSItemRef FolderItemImpVirtual::ResolveRef() const {
  if (mDescription == Description::kDirect) return Volume().LoadRef(mRef.id);
  return Volume().FindChild(mRef.id, mName);
}

// A folder shows its children only under the parent that it names itself. However the lists of a
// damaged volume are linked, a walk down from the root then meets no folder twice.
std::vector<uint32_t> FolderItemImpVirtual::ChildIds(const VHFSItemRef& folder) const {
  // Say folder 9 names 5 as its parent but is listed in both 5 and 7. Reached through 7, mRef.id
  // is 7 and the list comes out empty.
  if (mDescription == Description::kByName && folder.parent != mRef.id) return {};
  return Volume().ChildIds(folder.id).value_or(std::vector<uint32_t>());
}

VHFSItemRef FolderItemImpVirtual::Create(uint32_t type) {
  if (mDescription == Description::kDirect || Exists()) {
    SetLastError(EEXIST);
    return {};
  }
  // mRef is the containing folder here, because directly described items were turned away above.
  VHFSItemRef item = Volume().CreateItem(mRef.id, StoredItemName(mName), type);
  Record(item.Exists());
  return item;
}

// A destination that is a folder receives the item under its present name. Otherwise the
// destination is the name to take, and a file that has it is replaced. Errors stay pending for
// Record in MoveTo.
bool FolderItemImpVirtual::MoveInVolume(const FolderItemImpVirtual& destination) {
  const VHFSItemRef item = ResolveRef();
  if (!RequireExisting(item)) return false;

  const VHFSItemRef target = destination.ResolveRef();
  const std::string name = StoredItemName(destination.mName);
  // Both names lead to one item, as when "Notes" moves to "notes". This must be a rename, since
  // the steps below would delete the target and with it the item.
  if (target.id == item.id) return item.IsRoot() || Volume().Rename(item.id, name);
  if (target.IsFolder()) {
    return RequireFreeName(target.id, string(item.name, kEncodingUTF8), item) &&
           Volume().MoveItem(item, target.id);
  }

  // What is in the way goes only once the move is known to be allowed. As on disk, a folder
  // takes no file's place.
  const uint32_t folder = destination.mRef.id;
  if (!Volume().CanMoveItem(item, folder)) return false;
  if (item.IsFolder() && target.Exists()) return Volume().Fail(ENOTDIR);
  if (target.Exists() && !Volume().DeleteItem(target)) return false;
  return Volume().MoveItem(item, folder) && Volume().Rename(item.id, name);
}

bool FolderItemImpVirtual::RequireExisting(const VHFSItemRef& item) const {
  return item.Exists() || Volume().Fail(ENOENT);
}

bool FolderItemImpVirtual::RequireFile(const VHFSItemRef& item) const {
  return RequireExisting(item) && (item.IsFile() || Volume().Fail(EISDIR));
}

bool FolderItemImpVirtual::RequireFreeName(uint32_t folder, StringRef name,
                                           const VHFSItemRef& item) const {
  const VHFSItemRef holder = Volume().FindChild(folder, name);
  // The item may hold the name itself, so a rename that changes only the case of letters passes.
  return !holder.Exists() || holder.id == item.id || Volume().Fail(kNameTakenError);
}

bool FolderItemImpVirtual::Record(bool succeeded) {
  // Taken on success too, so that a leftover error isn't blamed on a later operation. The argument
  // was evaluated before this line, so the operation is over by now.
  const int64_t error = Volume().TakeError();
  SetLastError(succeeded ? 0 : error);
  return succeeded;
}

}  // namespace vell
