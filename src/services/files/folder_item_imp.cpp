#include "services/files/folder_item_imp.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "core/string/byte_coding.h"
#include "services/files/disk_copy.h"
#include "services/files/folder_iterators.h"

namespace vell {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr int64_t kCopyChunkSize = 4096;
constexpr int kMostLinksFollowed = 40;

bool CanRewriteFirstByte(FolderItemImp& file) {
  const double modified = file.ModificationDate();
  const ByteStore store = file.OpenRandomAccess(FileAccess::kReadWrite);
  if (!store) return false;

  uint8_t byte = 0;
  if (!store->Read(&byte, 1, nullptr)) return store->LastError() == 0;
  if (!store->SetPosition(0) || !store->Write(&byte, 1) || !store->Close()) return false;
  file.SetModificationDate(modified);
  return true;
}

struct CreatedChild {
  FolderItemImpPtr item;
  ByteStore store;
  // Why there is no store; 0 when the folder gave no child at all.
  int64_t error = 0;
};

// Takes only a name that nothing has, a dangling link's included, so that what the caller removes
// again is always its own: `baseName`, or else a counter followed by it.
CreatedChild CreateUnusedChild(FolderItemImp& folder, const string& baseName) {
  constexpr uint64_t kMostNames = 1000;
  for (uint64_t tried = 0; tried < kMostNames; ++tried) {
    const string name =
        tried == 0 ? baseName : string(std::to_string(tried - 1), kEncodingUTF8) + baseName;
    CreatedChild child{.item = folder.Child(name, Aliases::kKeep)};
    if (!child.item) return {};
    child.store = child.item->CreateNewFile();
    if (child.store) return child;
    child.error = child.item->LastError();
    if (child.error != EEXIST) return child;
  }
  return {.error = EEXIST};
}

// The reason for a refusal goes to `asker`.
bool CanCreateFileIn(FolderItemImp& folder, const string& baseName, FolderItemImp& asker) {
  const double modified = folder.ModificationDate();
  CreatedChild probe = CreateUnusedChild(folder, baseName);
  if (!probe.store) {
    if (probe.error != 0) asker.SetLastError(probe.error);
    return false;
  }
  probe.store->Close();
  probe.store = nullptr;
  probe.item->Delete();
  folder.SetModificationDate(modified);
  return true;
}

// A name from inside a virtual volume is outside input, and must not lead out of a disk folder.
bool IsSinglePathComponent(StringRef name) {
  const std::string_view text = name.View();
  return !text.empty() && text != "." && text != ".." && text.find('/') == text.npos;
}

bool CopyContents(RandomAccessMechanism& source, RandomAccessMechanism& copy) {
  std::array<uint8_t, kCopyChunkSize> chunk;
  int64_t remaining = source.Length();
  while (remaining > 0) {
    uint32_t count = 0;
    if (!source.Read(chunk.data(), std::min(remaining, kCopyChunkSize), &count)) return false;
    if (count == 0 || !copy.Write(chunk.data(), count)) return false;
    remaining -= count;
  }
  return remaining == 0 && copy.Close();
}

int64_t FirstError(int64_t first, int64_t second = 0) {
  if (first != 0) return first;
  return second != 0 ? second : EIO;
}

// These give an errno value, or 0. A failure leaves no part of a copy behind.
int64_t FillCopy(RandomAccessMechanism& source, RandomAccessMechanism& copy, FolderItemImp& file) {
  if (CopyContents(source, copy)) return 0;
  const int64_t error = FirstError(copy.LastError(), source.LastError());
  copy.Close();
  file.Delete();
  return error;
}

int64_t CreateCopy(RandomAccessMechanism& source, FolderItemImp& target) {
  const ByteStore copy = target.CreateFile();
  if (!copy) return FirstError(target.LastError());
  return FillCopy(source, *copy, target);
}

// What a chain of links on disk leads to, which "cp" writes through; null for what is no link,
// and for a chain that leads nowhere.
FolderItemImpPtr LinkedItem(FolderItemImp& item) {
  FolderItemImpPtr linked;
  for (int links = 0; links < kMostLinksFollowed && (linked ? *linked : item).IsAlias(); ++links) {
    FolderItemImpPtr next = (linked ? *linked : item).ResolveAlias();
    if (!next || !next->Exists()) return nullptr;
    linked = std::move(next);
  }
  return linked;
}

// A file gives way only to a whole copy, which is made beside it if its folder allows that.
int64_t ReplaceWithCopy(RandomAccessMechanism& source, FolderItemImp& target) {
  const bool replaces = target.Exists() && !target.IsFolder();
  const FolderItemImpPtr folder = replaces ? target.Parent() : nullptr;
  CreatedChild copy =
      folder ? CreateUnusedChild(*folder, string(".copy", kEncodingUTF8)) : CreatedChild{};
  // On disk the copy takes the old file's owner and permissions before it holds a byte. Where it
  // cannot, the old file is written over, as between two files on disk.
  if (copy.store && !target.IsVirtual() &&
      !TakeAttributes(copy.item->AbsolutePath().ToStdString(),
                      target.AbsolutePath().ToStdString())) {
    copy.store = nullptr;
    copy.item->Delete();
    copy = CreatedChild{.error = EACCES};
  }
  if (copy.item || copy.error != 0) {
    const int64_t error =
        copy.store ? FillCopy(source, *copy.store, *copy.item) : FirstError(copy.error);
    if (error == 0 && copy.item->MoveTo(target)) return 0;
    if (error == 0) {
      const int64_t moveError = FirstError(copy.item->LastError());
      copy.item->Delete();
      return moveError;
    }
    if (error != EACCES) return error;
  }
  // Written over, a file on disk would be left cut short by a disk that fills up.
  if (replaces && !target.IsVirtual()) {
    const auto size = static_cast<uint64_t>(std::max<int64_t>(source.Length(), 0));
    if (const int error = RoomFor(target.AbsolutePath().ToStdString(), size)) return error;
  }
  // Emptied where it is, a file on disk keeps its owner and permissions.
  if (target.IsVirtual()) target.Delete();
  return CreateCopy(source, target);
}

}  // namespace

string FolderItemImp::URLPath() {
  std::string path = IsFolder() ? "/" : "";
  FolderItemImpPtr ancestor;
  for (FolderItemImp* item = this; item; item = ancestor.get()) {
    const string name = item->Name().ToUTF8();
    ancestor = item->Parent();
    // Only a chain that ends at the root leads anywhere. An item that names nothing, with neither
    // a name nor a parent, would have the root's URL.
    if (!ancestor && name.View() != "/") return {};
    if (name.View() != "/") path.insert(0, "/" + URLPercentEncode(name).ToStdString());
  }
  return {std::string(kFileScheme) + path, kEncodingUTF8};
}

ByteStore FolderItemImp::CreateNewFile() {
  if (Exists() || IsAlias()) {
    SetLastError(EEXIST);
    return nullptr;
  }
  return CreateFile();
}

ByteStore FolderItemImp::OpenToAppend() {
  const bool existed = Exists();
  ByteStore store = OpenRandomAccess(FileAccess::kReadWrite);
  return store || existed ? std::move(store) : CreateFile();
}

bool FolderItemImp::IsWriteable() {
  if (IsFolder()) return CanCreateFileIn(*Clone(), string("TestFile", kEncodingUTF8), *this);
  if (Exists()) return CanRewriteFirstByte(*this);
  const FolderItemImpPtr parent = Parent();
  return parent && CanCreateFileIn(*parent, Name(), *this);
}

std::vector<FolderItemImpPtr> FolderItemImp::ListChildren(Aliases aliases) {
  std::vector<FolderItemImpPtr> children;
  for (int64_t index = 0, count = Count(); index < count; ++index) {
    if (FolderItemImpPtr child = Item(index, aliases)) children.push_back(std::move(child));
  }
  return children;
}

std::unique_ptr<FolderItemIterator> FolderItemImp::NewItemIterator(Aliases aliases) {
  if (!IsFolder()) return nullptr;
  return std::make_unique<FolderItemIterator>(*this, aliases);
}

std::unique_ptr<FolderIterator> FolderItemImp::NewFolderIterator(Aliases) { return nullptr; }

bool FolderItemImp::CopyTo(FolderItemImp& destination) {
  return CopyFileTo(destination) != CopyOutcome::kFailed;
}

bool FolderItemImp::MoveTo(FolderItemImp& destination) {
  if (destination.IsStoredIn(*this)) {
    SetLastError(EINVAL);
    return false;
  }
  const CopyOutcome outcome = CopyFileTo(destination);
  return outcome == CopyOutcome::kCopied ? Delete() : outcome == CopyOutcome::kOntoItself;
}

FolderItemImp::CopyOutcome FolderItemImp::CopyFileTo(FolderItemImp& destination) {
  const auto fail = [this](int64_t error) {
    SetLastError(error);
    return CopyOutcome::kFailed;
  };
  ClearLastError();
  if (IsSameItem(destination)) return CopyOutcome::kOntoItself;
  // The file of a volume would change under the copy that is written into it.
  if (destination.IsStoredIn(*this)) return fail(EINVAL);
  const ByteStore source = OpenRandomAccess(FileAccess::kRead);
  if (!source) return fail(FirstError(LastError()));

  const FolderItemImpPtr linkedDestination = LinkedItem(destination);
  FolderItemImp& place = linkedDestination ? *linkedDestination : destination;
  FolderItemImpPtr child;
  if (place.IsFolder()) {
    if (!place.IsVirtual() && !IsSinglePathComponent(Name())) return fail(EINVAL);
    child = place.Child(Name(), Aliases::kResolve);
    if (!child) return fail(EINVAL);
    if (IsSameItem(*child)) return CopyOutcome::kOntoItself;
  }
  const FolderItemImpPtr linkedChild = child ? LinkedItem(*child) : nullptr;
  FolderItemImp& target = linkedChild ? *linkedChild : child ? *child : place;
  // Written over, the file that holds this item's volume would take the whole volume with it.
  if (IsStoredIn(target)) return fail(EINVAL);
  // As on disk, a file takes no folder's place.
  if (target.IsFolder()) return fail(EISDIR);

  if (const int64_t error = ReplaceWithCopy(*source, target)) return fail(error);
  target.SetTypeCode(TypeCode());
  target.SetCreatorCode(CreatorCode());
  return CopyOutcome::kCopied;
}

FolderItemImpPtr Resolved(FolderItemImpPtr item, Aliases aliases) {
  if (!item || aliases == Aliases::kKeep) return item;
  FolderItemImpPtr target = item->ResolveAlias();
  return std::move(target ? target : item);
}

bool IsPlainPath(StringRef path) {
  return string(path).ToUTF8().View().find('\0') == std::string_view::npos;
}

bool IsPipeOrDevice(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_type type = fs::status(path, error).type();
  return type == fs::file_type::fifo || type == fs::file_type::character ||
         type == fs::file_type::block || type == fs::file_type::socket;
}

string URLToPath(StringRef url) {
  const string utf8 = string(url).ToUTF8();
  if (!EqualsIgnoringCase(utf8.View().substr(0, kFileScheme.size()), kFileScheme)) return {};
  const string escaped = utf8.MidFrom(kFileScheme.size());
  if (!escaped.View().starts_with('/')) return {};
  const string path = URLPercentDecode(escaped, kEncodingUTF8);
  return IsPlainPath(path) ? path : string();
}

}  // namespace vell
