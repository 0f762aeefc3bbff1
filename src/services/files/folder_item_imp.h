// What does the work behind every FolderItem, on disk or inside a virtual volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/string/string.h"
#include "services/files/data_file.h"
#include "services/files/special_folder_code.h"

namespace vell {

class FolderItemImp;
class FolderItemIterator;
class FolderIterator;

using FolderItemImpPtr = std::unique_ptr<FolderItemImp>;

// Whether a symbolic link stands for itself or for its target. Only one level is followed.
enum class Aliases : bool { kKeep, kResolve };

// One file or folder, which need not exist. Nothing here raises: an operation that fails gives
// false, null, 0 or the empty String, and LastError() says why. Dates are the total seconds of a
// classic Date (see file_time.h).
class FolderItemImp {
 public:
  // The last error when an item cannot take a name because another has it.
  static constexpr int64_t kNameTakenError = 102;
  // "????"
  static constexpr uint32_t kUnknownTypeCode = 0x3F3F3F3F;

  // Never null. A relative path starts at the application's folder.
  static FolderItemImpPtr FromPath(StringRef path);
  static FolderItemImpPtr FromShellPath(StringRef path);
  // Each of these is null when its argument names nothing.
  static FolderItemImpPtr FromURLPath(StringRef url);
  static FolderItemImpPtr FromSaveInfo(StringRef saveInfo, FolderItemImp* relativeTo);
  static FolderItemImpPtr FromSpecialFolder(SpecialFolderCode code);

  FolderItemImp() = default;
  FolderItemImp(const FolderItemImp&) = delete;
  FolderItemImp& operator=(const FolderItemImp&) = delete;
  virtual ~FolderItemImp() = default;

  virtual FolderItemImpPtr Clone() = 0;

  // 0, an errno value or kNameTakenError. Most queries of an item on disk overwrite it too.
  int64_t LastError() const { return mLastError; }
  void SetLastError(int64_t code) { mLastError = code; }
  void ClearLastError() { mLastError = 0; }
  virtual string LastErrorMessage() { return {}; }

  virtual bool Exists() { return false; }
  virtual bool IsAlias() { return false; }
  virtual bool IsFolder() { return false; }
  virtual bool IsVirtual() { return false; }
  // Whether both describe one stored item, so that replacing one would destroy the other.
  virtual bool IsSameItem(FolderItemImp& other) { return this == &other; }
  // Whether the item lies, at any depth, in the virtual volume that this file holds.
  virtual bool IsStoredIn(FolderItemImp& /*file*/) { return false; }

  virtual string Name() { return {}; }
  virtual bool SetName(StringRef) { return false; }
  virtual string DisplayName() { return Name(); }
  virtual string AbsolutePath() { return Name(); }
  virtual string Path() { return AbsolutePath(); }
  virtual string ShellPath() { return AbsolutePath(); }
  // Empty for an item that leads to no place on disk.
  virtual string URLPath();
  virtual string GetSaveInfo(FolderItemImp* /*relativeTo*/, int32_t /*mode*/) { return {}; }

  virtual bool ExtensionVisible() { return true; }
  virtual bool SetExtensionVisible(bool) { return false; }
  virtual bool IsVisible() { return true; }
  virtual bool SetVisible(bool) { return false; }
  virtual bool Locked() { return false; }
  virtual bool SetLocked(bool) { return false; }
  virtual int64_t Permissions() { return 0; }
  virtual bool SetPermissions(int64_t) { return false; }
  virtual string Owner() { return {}; }
  virtual bool SetOwner(StringRef) { return false; }
  virtual string Group() { return {}; }
  virtual bool SetGroup(StringRef) { return false; }
  virtual bool IsReadable() { return true; }
  // Finds out by writing: a byte back into a file, or a short-lived file into a folder.
  virtual bool IsWriteable();

  virtual uint32_t TypeCode() { return kUnknownTypeCode; }
  virtual bool SetTypeCode(uint32_t) { return false; }
  virtual uint32_t CreatorCode() { return kUnknownTypeCode; }
  virtual bool SetCreatorCode(uint32_t) { return false; }
  virtual double CreationDate() { return 0; }
  virtual bool SetCreationDate(double) { return false; }
  virtual double ModificationDate() { return CreationDate(); }
  virtual bool SetModificationDate(double) { return false; }
  virtual int64_t Length() { return 0; }
  virtual int64_t ResourceForkLength() { return 0; }

  virtual FolderItemImpPtr Parent() { return nullptr; }
  // The child need not exist.
  virtual FolderItemImpPtr Child(StringRef /*name*/, Aliases) { return nullptr; }
  virtual int64_t Count() { return 0; }
  // The index counts from 0.
  virtual FolderItemImpPtr Item(int64_t /*index*/, Aliases) { return nullptr; }
  // Every Item, in order; none is null. A listing that fails on disk leaves the rest out, and
  // sets LastError() to say why.
  virtual std::vector<FolderItemImpPtr> ListChildren(Aliases aliases);
  // Null unless this is a folder.
  std::unique_ptr<FolderItemIterator> NewItemIterator(Aliases aliases);
  virtual std::unique_ptr<FolderIterator> NewFolderIterator(Aliases aliases);
  // The target of an alias; null when the item stands for itself.
  virtual FolderItemImpPtr ResolveAlias() { return nullptr; }

  virtual ByteStore OpenRandomAccess(FileAccess) { return nullptr; }
  // An empty file, open for reading and writing.
  virtual ByteStore CreateFile() { return nullptr; }
  // The same, but only where nothing has the name yet, a dangling link included: EEXIST else.
  virtual ByteStore CreateNewFile();
  // The file, made if it is missing, open for reading and writing at its end.
  virtual ByteStore OpenToAppend();
  virtual bool CreateAsFolder() { return false; }
  virtual void MakeFileExecutable() {}
  virtual bool Launch(StringRef /*parameters*/) { return false; }

  // A folder must be empty.
  virtual bool Delete() { return false; }
  // With everything in it.
  virtual bool DeleteFolder() { return false; }

  // Both replace the destination or, if that is a folder, its child of this item's name. As they
  // stand here they move the bytes of one file, and leave a file alone that would replace itself.
  // A copy that fails leaves the file that it was to replace.
  virtual bool CopyTo(FolderItemImp& destination);
  virtual bool MoveTo(FolderItemImp& destination);

 private:
  enum class CopyOutcome { kFailed, kCopied, kOntoItself };

  CopyOutcome CopyFileTo(FolderItemImp& destination);

  int64_t mLastError = 0;
};

// The item itself or, if it is an alias that is to be resolved, its target. Null stays null.
FolderItemImpPtr Resolved(FolderItemImpPtr item, Aliases aliases);

// False for a path with a zero byte, at which the system would cut it short.
bool IsPlainPath(StringRef path);

// True for a pipe, a socket or a device, through links: opening one to read may wait for a writer
// that never comes, and reading one may never end.
bool IsPipeOrDevice(const std::string& path);

// The path in a "file://" URL without a host, in UTF-8. Empty for anything else.
string URLToPath(StringRef url);

}  // namespace vell
