// SaveInfos, URLs and shell paths. The file system is only asked, never changed.

#include <string>

#include "fuzz/strings.h"
#include "standin/files.h"
#include "vell/exception.h"
#include "vell/folder_item.h"

using namespace fuzz;
using namespace standin;

namespace {

void Examine(const Object& item, RuntimeObject* base) {
  if (!item) return;
  const std::string path = PathOf(item);
  Require(path.find('\0') == path.npos);
  Checked(fileNameGetter(item));
  Checked(FileURLGetter(item));
  Own(folderParentGetter(item));
  // Item and base each serve once as the starting point. The items found are only released, with
  // no path compared.
  Own(FolderItemGetRelative(base, Checked(FolderItemGetSaveInfo(item, base, kVellSaveInfoBoth))));
  Own(FolderItemGetRelative(item, Checked(FolderItemGetSaveInfo(base, item, kVellSaveInfoBoth))));

  // An absolute save info has to lead back to the same path, even when it is resolved against
  // base.
  const String saveInfo = Checked(FolderItemGetSaveInfo(item, nullptr, kVellSaveInfoAbsolute));
  Require(PathOf(Own(FolderItemGetRelative(base, saveInfo))) == path);
  if (!path.starts_with('/')) return;
  const Object again =
      Own(RuntimeGetTrueFolderItem(Checked(FileShellPathGetter(item)), kVellPathShell));
  // The shell path may come back with a slash added, so "/usr/share" may return as "/usr/share/".
  Require(PathOf(again) == path || PathOf(again) == path + "/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  const String input = Str({reinterpret_cast<const char*>(data), size}, kNoEncoding);
  const Object base = FolderItemAt("/usr/share");
  Examine(Own(FolderItemGetRelative(base, input)), base);
  // Relies on the path modes being consecutive numbers.
  for (int64_t mode = kVellPathInExistingFolder; mode <= kVellPathNative; ++mode) {
    const Object item = Own(RuntimeGetFolderItem(input, mode));
    // A refused path may leave an exception, which must not last into the next mode.
    Own(RuntimeTakeCurrentException());
    Examine(item, base);
  }
  return 0;
}
