/*
 * Keeps a tree of items on top of a container's numbered internal files, reading and writing
 * fields at fixed offsets in the file of an item's id. LoadRef reads a header and StoredChildIds a
 * folder's list; the other operations are built on these two and on Write. An item is linked
 * twice, by the parent id in its header and by an entry in that parent's list, so creating, moving
 * and deleting must keep both in step. Where the two disagree, DeleteTree goes by the header.
 * Numbers are stored in the byte order that the disk reports.
 */
#include "services/volume/item_tree.h"

#include <algorithm>
#include <cerrno>

#include "base/check.h"
#include "base/saturate.h"
#include "core/encoding/unicode.h"
#include "services/volume/fields.h"
#include "values/date/date_imp.h"

namespace vell {
namespace {

// These offsets must agree with the order in which WriteNewItem writes the fields and LoadRef
// reads them: 8 + 4 + 4 + 8 + 8 = 32 bytes before the name, and 32 + 224 = 256, the header size.
constexpr int64_t kLengthOffset = 0;
constexpr int64_t kTypeOffset = 8;
constexpr int64_t kParentOffset = 12;
constexpr int64_t kCreatedOffset = 16;
constexpr int64_t kModifiedOffset = 24;
constexpr int64_t kNameOffset = 32;
constexpr size_t kNameFieldSize = 224;
constexpr int64_t kChildCountOffset = kItemHeaderSize;
constexpr int64_t kIdSize = sizeof(uint32_t);

// The length of a folder's data.
int64_t ListLength(size_t count) { return kIdSize + static_cast<int64_t>(count) * kIdSize; }

// The count and the ids before this one come first: index 3 lies at 256 + 4 + 3 * 4 = 272. For a
// list of three that is also its end, where AddChild puts the next id.
int64_t ChildOffset(size_t index) { return kChildCountOffset + ListLength(index); }

// What a name field holds of a name, as it reads.
std::string_view FieldName(std::string_view name) {
  // Without a zero byte find gives npos, and the minimum is then 223, which leaves room for a
  // closing zero.
  return name.substr(0, std::min(name.find('\0'), kNameFieldSize - 1));
}

// A name cut short loses whole characters: one cut in two would leave the name no UTF-8.
std::string CutName(std::string_view name) {
  // Steps back while the first byte left out continues a character. If a two-byte character starts
  // at byte 222, the cut at 223 falls inside it and the length becomes 222.
  size_t length = FieldName(name).size();
  while (length > 0 && length < name.size() && IsUTF8Continuation(name[length])) --length;
  return std::string(name.substr(0, length));
}

std::string NameField(std::string_view name) {
  std::string field = CutName(name);
  // Fills up with zero bytes, so a shorter name leaves nothing of a longer one behind.
  field.resize(kNameFieldSize);
  return field;
}

}  // namespace

std::string StoredItemName(StringRef name) { return CutName(string(name).ToUTF8().View()); }

std::unique_ptr<VHFSVolume> VHFSVolume::Create(ByteStore diskFile, int64_t& error) {
  std::unique_ptr<VFSVolume> container = VFSVolume::Create(std::move(diskFile), error);
  if (!container) return nullptr;
  const std::optional<uint32_t> root = container->CreateFile();
  if (!root) {
    error = container->Disk().TakeError();
    return nullptr;
  }
  // The root is found by this fixed id alone, so the first file of a new container has to get it.
  VELL_CHECK_FORMAT(*root == kRootDirectoryIDnum, "kRootDirectoryIDnum == idnum",
                    "Root id %d, does not match created id %d", kRootDirectoryIDnum, *root);

  std::unique_ptr<VHFSVolume> volume(new VHFSVolume(std::move(container)));
  if (!volume->WriteNewItem(*root, 0, "/", kFolderTypeCode)) {
    error = volume->TakeError();
    return nullptr;
  }
  return volume;
}

std::unique_ptr<VHFSVolume> VHFSVolume::Open(ByteStore diskFile, int64_t& error) {
  std::unique_ptr<VFSVolume> container = VFSVolume::Open(std::move(diskFile), error);
  if (!container) return nullptr;
  return std::unique_ptr<VHFSVolume>(new VHFSVolume(std::move(container)));
}

VHFSItemRef VHFSVolume::LoadRef(uint32_t id) {
  VHFSItemRef item;
  // Set before anything can fail: DeleteTree needs the id of an item that is gone to remove its
  // entry.
  item.id = id;
  const std::unique_ptr<VFSFile> file =
      id >= kRootDirectoryIDnum ? mContainer->OpenFile(id) : nullptr;
  char header[kItemHeaderSize];
  // A header that is missing or too short leaves the type at 0, which is what Exists() tests.
  if (!file || file->Read(0, header, kItemHeaderSize) != kItemHeaderSize) return item;

  FieldReader fields(header);
  item.length = fields.Next<double>(Order());
  item.type = fields.Next<uint32_t>(Order());
  item.parent = fields.Next<uint32_t>(Order());
  item.created = fields.Next<double>(Order());
  item.modified = fields.Next<double>(Order());
  item.name = FieldName({header + kNameOffset, kNameFieldSize});
  // Whatever the header says, a climb through parents must end at the root.
  if (item.IsRoot()) item.parent = 0;
  return item;
}

std::optional<std::vector<uint32_t>> VHFSVolume::ChildIds(uint32_t folder) {
  std::optional<std::vector<uint32_t>> ids = StoredChildIds(folder);
  if (!ids) return std::nullopt;
  std::unordered_set<uint32_t> seen;
  // Keeps the first of equal ids, so 7, 9, 7 becomes 7, 9. StoredChildIds leaves duplicates in,
  // because RemoveChild works out offsets from places in the stored list.
  std::erase_if(*ids, [&](uint32_t id) { return !seen.insert(id).second; });
  return ids;
}

VHFSItemRef VHFSVolume::FindChild(uint32_t folder, StringRef name) {
  const string utf8 = string(name).ToUTF8();
  const std::string kept = CutName(utf8.View());
  // Volumes were written that cut a long name inside a character.
  const std::string_view cutInside = FieldName(utf8.View());
  for (uint32_t id : StoredChildIds(folder).value_or(std::vector<uint32_t>())) {
    VHFSItemRef child = LoadRef(id);
    // An entry whose item is gone has an empty name, which must not match an empty name asked for.
    if (!child.Exists()) continue;
    if (EqualsIgnoringCase(child.name, kept) || EqualsIgnoringCase(child.name, cutInside)) {
      return child;
    }
  }
  return {};
}

std::optional<std::vector<uint32_t>> VHFSVolume::Lineage(uint32_t id) {
  std::vector<uint32_t> lineage;
  std::unordered_set<uint32_t> seen;
  // For item 9 in folder 5 of the root this gives 9, 5, 2. An item that can't be read has parent 0
  // and ends the walk as well.
  for (; id != 0; id = LoadRef(id).parent) {
    if (!seen.insert(id).second) return std::nullopt;
    lineage.push_back(id);
  }
  return lineage;
}

VHFSItemRef VHFSVolume::CreateItem(uint32_t folder, std::string_view name, uint32_t type) {
  if (name.empty() || !LoadRef(folder).IsFolder()) {
    Fail(ENOENT);
    return {};
  }
  const std::optional<uint32_t> id = mContainer->CreateFile();
  if (!id) return {};
  // The header is written before the folder lists the item, so the list doesn't name an unfinished
  // one. If either step fails, the internal file is given back.
  if (WriteNewItem(*id, folder, name, type) && AddChild(*id, folder)) return LoadRef(*id);
  mContainer->DeleteFile(*id);
  return {};
}

bool VHFSVolume::DeleteItem(const VHFSItemRef& item) {
  if (item.IsFolder()) {
    const std::optional<std::vector<uint32_t>> children = StoredChildIds(item.id);
    if (!children) return false;
    if (!children->empty()) return Fail(ENOTEMPTY);
  }
  if (item.IsRoot()) return Fail(EBUSY);
  // The file goes before its entry. If only the first step is done, the list names an item that no
  // longer exists, which FindChild passes over and DeleteTree clears away.
  if (!LoadRef(item.parent).IsFolder() || !mContainer->DeleteFile(item.id)) return false;
  mOpenLengths.erase(item.id);
  return RemoveChild(item.id, item.parent);
}

// Walks depth first with its own stack, so deep nesting doesn't use up the call stack. A folder is
// deleted once its children have been dealt with.
bool VHFSVolume::DeleteTree(const VHFSItemRef& folder) {
  struct Level {
    VHFSItemRef folder;
    std::vector<uint32_t> children;
    size_t nextChild = 0;
  };
  std::vector<Level> levels;
  const auto descend = [&](const VHFSItemRef& item) {
    std::optional<std::vector<uint32_t>> children = StoredChildIds(item.id);
    if (children) levels.push_back({item, std::move(*children)});
    return children.has_value();
  };

  bool succeeded = descend(folder);
  while (succeeded && !levels.empty()) {
    Level& level = levels.back();
    if (level.nextChild == level.children.size()) {
      // DeleteItem reads the list from disk again and refuses a folder that still has entries, so
      // each child must have been taken out of it by now.
      succeeded = DeleteItem(level.folder);
      levels.pop_back();
      continue;
    }
    // A damaged list can name what is gone, what belongs elsewhere or where the walk began.
    const VHFSItemRef child = LoadRef(level.children[level.nextChild++]);
    if (!child.Exists() || child.parent != level.folder.id || child.id == folder.id) {
      // Only the entry goes; an item that belongs elsewhere stays. For a list 7, 7 the first turn
      // deletes item 7 with one entry, and the second finds it gone and drops the other.
      succeeded = RemoveChild(child.id, level.folder.id);
    } else {
      // descend may move the levels in memory, so `level` must not be used after this.
      succeeded = child.IsFolder() ? descend(child) : DeleteItem(child);
    }
  }
  return succeeded;
}

bool VHFSVolume::CanMoveItem(const VHFSItemRef& item, uint32_t folder) {
  if (!item.Exists() || !LoadRef(folder).IsFolder()) return Fail(ENOENT);
  const std::optional<std::vector<uint32_t>> lineage = Lineage(folder);
  if (!lineage) return false;
  // The lineage begins with the folder itself, so moving a folder into itself is caught too.
  const bool isInside = std::find(lineage->begin(), lineage->end(), item.id) != lineage->end();
  return item.IsRoot() || isInside ? Fail(EINVAL) : true;
}

bool VHFSVolume::MoveItem(const VHFSItemRef& item, uint32_t folder) {
  if (!CanMoveItem(item, folder)) return false;
  if (item.parent == folder) return true;
  // The old list is read first, to learn before any change that the entry can be removed from it.
  // From AddChild until RemoveChild the item stands in both lists, and its parent field tells
  // which of them counts.
  if (!StoredChildIds(item.parent) || !AddChild(item.id, folder)) return false;
  if (Write(item.id, kParentOffset, Field(folder, Order()))) {
    return RemoveChild(item.id, item.parent);
  }
  // The header still names the old parent, so the new entry is taken back.
  RemoveChild(item.id, folder);
  return false;
}

bool VHFSVolume::Rename(uint32_t id, std::string_view name) {
  return Write(id, kNameOffset, NameField(name));
}

bool VHFSVolume::SetType(uint32_t id, uint32_t type) {
  // Type 0 would make the item count as missing, and the folder type would have a file's bytes
  // read as a list of children.
  if (type == 0 || type == kFolderTypeCode) return Fail(EINVAL);
  return Write(id, kTypeOffset, Field(type, Order()));
}

bool VHFSVolume::SetCreationDate(uint32_t id, double date) {
  return Write(id, kCreatedOffset, Field(date, Order()));
}

bool VHFSVolume::SetModificationDate(uint32_t id, double date) {
  return Write(id, kModifiedOffset, Field(date, Order()));
}

bool VHFSVolume::SetLength(uint32_t id, int64_t length) {
  return Write(id, kLengthOffset, Field(static_cast<double>(length), Order()));
}

std::shared_ptr<int64_t> VHFSVolume::OpenLength(const VHFSItemRef& file) {
  // The map holds no share of its own. When the last opening lets go, lock() gives null and the
  // next one starts from the header's length again.
  std::weak_ptr<int64_t>& shared = mOpenLengths[file.id];
  std::shared_ptr<int64_t> length = shared.lock();
  if (length) return length;
  length = std::make_shared<int64_t>(std::max(Saturate<int32_t>(file.length), 0));
  shared = length;
  return length;
}

bool VHFSVolume::Write(uint32_t id, int64_t offset, std::string_view bytes) {
  const std::unique_ptr<VFSFile> file = mContainer->OpenFile(id);
  return file && file->Write(offset, bytes);
}

bool VHFSVolume::WriteNewItem(uint32_t id, uint32_t parent, std::string_view name, uint32_t type) {
  // A folder starts with a count of 0, which has the same bytes in either order. Its length is
  // therefore 4, and that of a new file 0.
  const std::string data = type == kFolderTypeCode ? Field(uint32_t{0}) : std::string();
  const std::string now = Field(DateImp().TotalSeconds(), Order());
  return Write(id, 0,
               Field(static_cast<double>(data.size()), Order()) + Field(type, Order()) +
                   Field(parent, Order()) + now + now + NameField(name) + data);
}

std::optional<std::vector<uint32_t>> VHFSVolume::StoredChildIds(uint32_t folder) {
  const VHFSItemRef item = LoadRef(folder);
  const std::unique_ptr<VFSFile> file = item.IsFolder() ? mContainer->OpenFile(folder) : nullptr;
  char field[kIdSize];
  if (!file || file->Read(kChildCountOffset, field, kIdSize) != kIdSize) return std::nullopt;
  const auto count = FieldReader(field).Next<uint32_t>(Order());
  if (!CheckChildCount(item, count)) return std::nullopt;

  const int64_t size = count * kIdSize;
  // The count comes from disk, so the chain must reach the end of the list, and the list must be
  // no longer than the disk file, before memory is set aside for it.
  if (!file->Reaches(ChildOffset(count)) || size > mContainer->Disk().Length()) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (file->Read(ChildOffset(0), bytes.data(), size) != size) return std::nullopt;

  std::vector<uint32_t> ids(count);
  FieldReader fields(bytes.data());
  for (uint32_t& id : ids) id = fields.Next<uint32_t>(Order());
  return ids;
}

// A report waits for the user, and a list is read for every question about a child: once is enough.
bool VHFSVolume::CheckChildCount(const VHFSItemRef& folder, uint32_t count) {
  // The length is an upper bound and not an exact measure, since RemoveChild lowers the count and
  // leaves the length alone.
  const bool fits = count <= folder.length / kIdSize;
  // insert fails for a folder reported before, which then gives false without another report.
  if (fits || !mReportedFolders.insert(folder.id).second) return fits;
  return VELL_CHECK_AS(fits, "count <= length / 4");
}

bool VHFSVolume::AddChild(uint32_t child, uint32_t folder) {
  const std::optional<std::vector<uint32_t>> ids = StoredChildIds(folder);
  if (!ids) return false;
  const auto count = static_cast<uint32_t>(ids->size());
  // The count goes last: until it is raised, the new id lies past the end of the list and isn't
  // read. The length goes before it, because CheckChildCount turns down a count above a quarter of
  // the length.
  return Write(folder, ChildOffset(count), Field(child, Order())) &&
         SetLength(folder, ListLength(count + 1)) &&
         Write(folder, kChildCountOffset, Field(count + 1, Order()));
}

// The last child takes the freed place, and the folder's length stays as it is.
bool VHFSVolume::RemoveChild(uint32_t child, uint32_t folder) {
  const std::optional<std::vector<uint32_t>> ids = StoredChildIds(folder);
  if (!ids) return false;
  const auto found = std::find(ids->begin(), ids->end(), child);
  // A child that isn't listed counts as removed.
  if (found == ids->end()) return true;
  const int64_t offset = ChildOffset(static_cast<size_t>(found - ids->begin()));
  // Taking 10 from 10, 11, 12 writes 12 over it and lowers the count to 2, leaving 12, 11. Cut
  // short between the two writes, the list reads 12, 11, 12, and ChildIds drops the repeat.
  return Write(folder, offset, Field(ids->back(), Order())) &&
         Write(folder, kChildCountOffset, Field(static_cast<uint32_t>(ids->size() - 1), Order()));
}

}  // namespace vell
