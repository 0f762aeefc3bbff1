#include "services/files/save_info.h"

#include <string>
#include <vector>

#include "base/bytes.h"
#include "services/files/folder_item_unix.h"
#include "services/files/relative_path.h"
#include "vell/folder_item.h"

namespace vell {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kMagic = "\x00\xF1\xD1\x73"sv;
constexpr char kVersion = 1;
constexpr size_t kModeOffset = kMagic.size() + sizeof kVersion;
constexpr size_t kRecordHeaderSize = sizeof(uint16_t) + sizeof(uint32_t);

enum class RecordType : uint16_t {
  kEnd = 0,
  kAbsolutePath = 1,
  kRelativePath = 2,
  // Other platforms read these two.
  kAlwaysOne = 3,
  kAlwaysZero = 4,
};

struct PathRecord {
  RecordType type;
  std::string path;
};

void AppendRecord(std::string& saveInfo, RecordType type, std::string_view data) {
  char header[kRecordHeaderSize];
  StoreUnaligned(header, type);
  StoreBigEndian(header + sizeof type, static_cast<uint32_t>(data.size()));
  saveInfo.append(header, sizeof header).append(data);
}

// A record that does not fit ends the reading. A path with a zero byte names nothing.
std::vector<PathRecord> ReadPathRecords(std::string_view records) {
  std::vector<PathRecord> paths;
  while (records.size() >= kRecordHeaderSize) {
    const RecordType type{BytesToUInt16(records.data())};
    const int64_t length = BytesToInt32(records.data() + sizeof type);
    records.remove_prefix(kRecordHeaderSize);
    if (type == RecordType::kEnd || length < 0 || length > std::ssize(records)) break;

    const std::string_view data = records.substr(0, static_cast<size_t>(length));
    records.remove_prefix(data.size());
    const bool isPath = type == RecordType::kAbsolutePath || type == RecordType::kRelativePath;
    if (isPath && data.find('\0') == data.npos) paths.push_back({type, std::string(data)});
  }
  return paths;
}

FolderItemImpPtr ItemAt(std::string path) {
  return std::make_unique<FolderItemImpUnix>(std::move(path));
}

// A path that is taken as it stands. Without a folder to start from, a relative one names nothing:
// the system would take it from the working folder, where it may name any file.
FolderItemImpPtr ItemAtAbsolute(const std::string& path) {
  return ItemAt(path.starts_with('/') ? path : std::string());
}

// The last path that leads from the root, wherever the writer put its relative path.
FolderItemImpPtr FromAbsolutePaths(const std::vector<PathRecord>& records) {
  const auto absolute =
      std::ranges::find_if(records.rbegin(), records.rend(),
                           [](const PathRecord& record) { return record.path.starts_with('/'); });
  return ItemAt(absolute != records.rend() ? absolute->path : std::string());
}

FolderItemImpPtr FromRelativePaths(const std::vector<PathRecord>& records, FolderItemImp& base) {
  std::string path;
  for (const PathRecord& record : records) {
    path = ResolveRelativePath(record.path, base);
    if (path.empty()) return nullptr;
  }
  return ItemAt(path);
}

// The relative path wins, unless only the absolute one leads to something.
FolderItemImpPtr FromEitherPath(const std::vector<PathRecord>& records, FolderItemImp& base) {
  std::string relative;
  std::string absolute;
  for (const PathRecord& record : records) {
    if (record.type == RecordType::kAbsolutePath) {
      absolute = record.path;
    } else {
      relative = ResolveRelativePath(record.path, base);
    }
  }
  if (relative.empty()) return absolute.empty() ? nullptr : ItemAtAbsolute(absolute);
  const bool onlyAbsoluteExists = !ItemAt(relative)->Exists() && ItemAtAbsolute(absolute)->Exists();
  return onlyAbsoluteExists ? ItemAtAbsolute(absolute) : ItemAt(relative);
}

// A relative path starts at a folder on disk. The path of an item in a virtual volume reads like
// one on disk, whose file it does not name, and an item that names nothing would start at the
// root.
bool CanStartRelativePaths(FolderItemImp* item) {
  return item && !item->IsVirtual() && item->AbsolutePath().View().starts_with('/');
}

}  // namespace

bool IsSaveInfo(StringRef bytes) { return bytes.View().starts_with(kMagic); }

string FolderItemImpUnix::GetSaveInfo(FolderItemImp* relativeTo, int32_t mode) {
  // Nor does an item that names nothing lie anywhere: the way to it would lead to the root.
  if (!CanStartRelativePaths(relativeTo) || !CanStartRelativePaths(this)) {
    mode = kVellSaveInfoAbsolute;
  }
  std::string saveInfo = std::string(kMagic) + kVersion + static_cast<char>(mode);
  if (mode == kVellSaveInfoBoth || mode == kVellSaveInfoRelative) {
    AppendRecord(saveInfo, RecordType::kRelativePath, RelativePath(*this, *relativeTo));
  }
  if (mode == kVellSaveInfoBoth || mode == kVellSaveInfoAbsolute) {
    AppendRecord(saveInfo, RecordType::kAbsolutePath, mPath);
  }
  AppendRecord(saveInfo, RecordType::kAlwaysOne, "\1"sv);
  AppendRecord(saveInfo, RecordType::kAlwaysZero, "\0"sv);
  AppendRecord(saveInfo, RecordType::kEnd, ""sv);
  return {saveInfo, kEncodingUnknown};
}

FolderItemImpPtr FolderItemImp::FromSaveInfo(StringRef saveInfo, FolderItemImp* relativeTo) {
  if (!IsSaveInfo(saveInfo)) return nullptr;
  if (!CanStartRelativePaths(relativeTo)) relativeTo = nullptr;
  const std::string_view bytes = saveInfo.View();
  if (bytes.size() <= kModeOffset) return ItemAt({});
  const std::vector<PathRecord> records = ReadPathRecords(bytes.substr(kModeOffset + 1));
  if (records.empty()) return ItemAt({});

  switch (relativeTo ? static_cast<uint8_t>(bytes[kModeOffset]) : int{kVellSaveInfoAbsolute}) {
    case kVellSaveInfoBoth: return FromEitherPath(records, *relativeTo);
    case kVellSaveInfoRelative: return FromRelativePaths(records, *relativeTo);
    case kVellSaveInfoAbsolute: return FromAbsolutePaths(records);
    default: return ItemAt({});
  }
}

}  // namespace vell
