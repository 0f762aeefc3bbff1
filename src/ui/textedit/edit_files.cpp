// A text area's text in a file: plain UTF-8, without styles.
#include <string>
#include <string_view>

#include "services/files/disk_copy.h"
#include "services/files/folder_item_imp.h"
#include "ui/textedit/edit_control.h"

namespace vell {
namespace {

constexpr int64_t kReadChunk = 1 << 16;

// The whole file, however long it says it is; none when a read fails.
std::optional<std::string> ReadAll(RandomAccessMechanism& file) {
  std::string bytes;
  for (;;) {
    const size_t used = bytes.size();
    bytes.resize(used + kReadChunk);
    uint32_t count = 0;
    if (!file.Read(bytes.data() + used, kReadChunk, &count)) {
      bytes.resize(used);
      return file.IsEOF() ? std::optional(std::move(bytes)) : std::nullopt;
    }
    bytes.resize(used + count);
    if (count == 0) return bytes;
  }
}

// A zero byte would end the text that the pane takes: it stands for a character that cannot be
// shown, as a damaged sequence does, and the rest of the file follows it.
std::string WithZerosReplaced(std::string_view bytes) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(bytes.size());
  for (size_t zero; (zero = bytes.find('\0')) != std::string_view::npos;) {
    text.append(bytes.substr(0, zero)).append(kReplacement);
    bytes.remove_prefix(zero + 1);
  }
  return text.append(bytes);
}

// The file is written over where it is, so one that a full disk would leave cut short is not
// touched at all.
bool HasRoomFor(FolderItemImp& file, uint64_t size) {
  if (file.IsVirtual() || !file.Exists() || file.IsFolder()) return true;
  return RoomFor(file.AbsolutePath().ToStdString(), size) == 0;
}

// Opening a pipe or a device to read may wait for a writer that never comes, and reading one may
// never end; writing one may wait for a reader without end, and the text is kept nowhere.
bool IsPipeOrDeviceFile(FolderItemImp& file) {
  return !file.IsVirtual() && IsPipeOrDevice(file.AbsolutePath().ToStdString());
}

}  // namespace

bool EditControl::OpenFile(FolderItemImp& file) {
  if (IsPipeOrDeviceFile(file)) return false;
  const ByteStore store = file.OpenRandomAccess(FileAccess::kRead);
  if (!store) return false;
  std::optional<std::string> bytes;
  try {
    bytes = ReadAll(*store);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!bytes) return false;
  SetText(string(WithZerosReplaced(*bytes), kEncodingUTF8));
  return true;
}

bool EditControl::SaveFile(FolderItemImp& file) {
  if (IsPipeOrDeviceFile(file)) return false;
  const string text = Text();
  if (!HasRoomFor(file, text.Length())) return false;
  const ByteStore store = file.CreateFile();
  if (!store) return false;
  const bool written = store->Write(text.Data(), static_cast<int64_t>(text.Length()));
  return store->Close() && written;
}

}  // namespace vell
