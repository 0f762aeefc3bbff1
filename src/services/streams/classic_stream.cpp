/*
 * Opens or creates a folder item's file and wraps it in a classic stream object, and holds the
 * closing, flushing and handle code that the stream classes share. Data passes from the item to a
 * byte store and from there into the new stream, which owns it. A step that fails gives a null
 * store, and that becomes a Nil stream.
 */
#include "services/streams/classic_stream.h"

#include <cerrno>

#include "core/exception/raise.h"
#include "services/files/folder_item.h"

namespace vell {
namespace {

// A null item and a locked file both give a null store, so the callers pass the item on unchecked.
ByteStore CreateUnlessLocked(FolderItemImp* file) {
  return file && !file->Locked() ? file->CreateFile() : nullptr;
}

ByteStore OpenAtEnd(FolderItemImp& file) {
  if (file.Locked()) return nullptr;
  ByteStore store = file.OpenToAppend();
  // A pipe has no end to go to, but a damaged file would be overwritten from its start.
  const int64_t length = store ? store->Length() : 0;
  if (length <= 0 || store->SetPosition(length)) return store;
  // The store goes away on return, so its error is copied to the file first. EIO fills in for a
  // store that names none, as 0 would read as success.
  file.SetLastError(store->LastError() != 0 ? store->LastError() : EIO);
  return nullptr;
}

}  // namespace

void ClassicStreamObject::Close() {
  // The stream is closed first: a store may release objects, whose destructors can do anything.
  const ByteStore store = std::move(mechanism);
  // A second Close stops here and keeps the error of the first.
  if (!store) return;
  store->Close();
  // Read after closing, so that an error from the closing itself is kept for LastError.
  errorAtClose = store->LastError();
}

void ClassicStreamObject::Flush() {
  if (mechanism) mechanism->Flush();
}

void ClassicStreamObject::OpenHandle(int64_t handle, int64_t kind) {
  mechanism = OpenDataFileFromHandle(handle, kind);
  if (!mechanism) RaiseFrameworkException(UnsupportedFormatExceptionClass);
}

string FinishRead(string bytes, uint64_t length, TextEncodingCode encoding) {
  // With 100 bytes allocated and 40 arrived, the String is cut to 40.
  if (length < bytes.Length()) bytes = AdoptString(ResizeStringStorage(bytes.Release(), length));
  bytes.SetEncoding(encoding);
  return bytes;
}

}  // namespace vell

using namespace vell;

RuntimeObject* FolderItemOpenBinaryFile(RuntimeObject* item, bool readWrite) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  const FileAccess access = readWrite ? FileAccess::kReadWrite : FileAccess::kRead;
  return file ? NewBinaryStream(file->OpenRandomAccess(access)).Release() : nullptr;
}

RuntimeObject* FolderItemCreateBinaryFile(RuntimeObject* item, stringStorage*) {
  return NewBinaryStream(CreateUnlessLocked(CheckedFolderItemImp(item))).Release();
}

RuntimeObject* FolderItemCreateTextFile(RuntimeObject* item) {
  return NewTextOutputStream(CreateUnlessLocked(CheckedFolderItemImp(item))).Release();
}

RuntimeObject* FolderItemAppendTextFile(RuntimeObject* item) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  return file ? NewTextOutputStream(OpenAtEnd(*file)).Release() : nullptr;
}

RuntimeObject* FolderItemOpenTextFile(RuntimeObject* item) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  return file ? NewTextInputStream(file->OpenRandomAccess(FileAccess::kRead)).Release() : nullptr;
}
