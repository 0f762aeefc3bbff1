#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "services/files/folder_item_imp.h"

namespace vell {

// A file or folder on disk. It is nothing but a path, which is not normalised: every question goes
// to the file system anew.
class FolderItemImpUnix final : public FolderItemImp {
 public:
  // Completes a relative path from the application's folder, and ends that of a folder with "/".
  // The item of a missing path starts with the last error that says so.
  static FolderItemImpPtr ForPath(std::string path, Aliases aliases = Aliases::kKeep);

  // Takes the path as it is.
  explicit FolderItemImpUnix(std::string path) : mPath(std::move(path)) {}

  FolderItemImpPtr Clone() override;
  string LastErrorMessage() override;

  bool Exists() override;
  bool IsAlias() override;
  // False for a link to a folder.
  bool IsFolder() override;
  bool IsSameItem(FolderItemImp& other) override;

  string Name() override;
  bool SetName(StringRef name) override;
  string AbsolutePath() override;
  string ShellPath() override;
  string GetSaveInfo(FolderItemImp* relativeTo, int32_t mode) override;

  bool IsVisible() override;
  bool SetVisible(bool visible) override;
  bool Locked() override { return !IsWriteable(); }
  int64_t Permissions() override;
  bool SetPermissions(int64_t bits) override;
  string Owner() override;
  bool SetOwner(StringRef name) override;
  string Group() override;
  bool SetGroup(StringRef name) override;
  bool IsReadable() override;
  bool IsWriteable() override;

  // The time of the last change of status.
  double CreationDate() override;
  double ModificationDate() override;
  bool SetModificationDate(double date) override;
  int64_t Length() override;

  FolderItemImpPtr Parent() override;
  FolderItemImpPtr Child(StringRef name, Aliases aliases) override;
  int64_t Count() override;
  FolderItemImpPtr Item(int64_t index, Aliases aliases) override;
  std::vector<FolderItemImpPtr> ListChildren(Aliases aliases) override;
  std::unique_ptr<FolderIterator> NewFolderIterator(Aliases aliases) override;
  FolderItemImpPtr ResolveAlias() override;

  ByteStore OpenRandomAccess(FileAccess access) override;
  ByteStore CreateFile() override;
  ByteStore CreateNewFile() override;
  ByteStore OpenToAppend() override;
  bool CreateAsFolder() override;
  void MakeFileExecutable() override;
  bool Launch(StringRef parameters) override;

  bool Delete() override;
  bool DeleteFolder() override;
  // On disk, these take whole folders too.
  bool CopyTo(FolderItemImp& destination) override;
  bool MoveTo(FolderItemImp& destination) override;

 private:
  using FileStatus = struct stat;

  // Each sets the last error, to 0 when all went well.
  bool Record(int systemCallResult);
  bool Refuse(int64_t error);
  std::optional<FileStatus> TargetStatus();
  std::optional<FileStatus> OwnStatus();

  std::string_view NameInPath() const;
  std::string PathBeforeName() const;

  std::string mPath;
};

// The two with one "/" between them, unless the folder's path already ends with it.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace vell
