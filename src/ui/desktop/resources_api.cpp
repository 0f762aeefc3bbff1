/*
 * Finds a resource by name and hands it out as a picture, movie, sound or text, and builds a mouse
 * cursor from raw bytes. The four lookups share FindResource and give null when it finds nothing.
 * Results leave through Release, so the caller owns the reference.
 */
#include "vell/resources.h"

#include "base/bytes.h"
#include "graphics/picture/media_io.h"
#include "services/files/byte_store.h"
#include "services/files/resources.h"
#include "ui/input/mouse_cursor.h"
#include "ui/media/media_files.h"

using namespace vell;

RuntimeObject* RuntimeGetPictureFromResourceManager(stringStorage* name) {
  const FolderItemImpPtr item = FindResource(name);
  return item ? MediaIO::OpenAsPicture(*item).Release() : nullptr;
}

RuntimeObject* RuntimeGetMovieFromResourceManager(stringStorage* name) {
  const FolderItemImpPtr item = FindResource(name);
  return item ? MediaIO::OpenAsMovie(*item).Release() : nullptr;
}

RuntimeObject* RuntimeGetSoundFromResourceManager(stringStorage* name) {
  const FolderItemImpPtr item = FindResource(name);
  return item ? MediaIO::OpenAsSound(*item).Release() : nullptr;
}

stringStorage* RuntimeGetTextFileFromResourceManager(stringStorage* name) {
  const FolderItemImpPtr item = FindResource(name);
  const ByteStore file = item ? item->OpenRandomAccess(FileAccess::kRead) : nullptr;
  // An empty file and one that cannot be opened both give length 0, and so null instead of an
  // empty string.
  const int64_t length = file ? file->Length() : 0;
  string text;
  char* bytes = length > 0 ? text.Allocate(length) : nullptr;
  uint32_t countRead = 0;
  // A partial read, say 60 bytes of 100, counts as a failure.
  const bool isWhole = bytes && file->Read(bytes, length, &countRead) && countRead == length;
  return isWhole ? text.Release() : nullptr;
}

RuntimeObject* RuntimeGetCursorFromData(stringStorage* data) {
  const std::string_view bytes = StringRef(data).View();
  // Longer data is accepted and its tail ignored.
  if (bytes.size() < sizeof(CursorBitmap)) return nullptr;
  auto bitmap = LoadUnaligned<CursorBitmap>(bytes.data());
  // Only the hot spot is stored in the opposite byte order.
  bitmap.hotRow = SwapEndian(bitmap.hotRow);
  bitmap.hotColumn = SwapEndian(bitmap.hotColumn);
  return NewMouseCursorObject(std::make_unique<MouseCursor>(bitmap)).Release();
}
