/*
 * Turns a file item into a new movie or sound object that holds a clone of the item. The two
 * functions at the end wrap this for callers with plain object pointers, and give null where the
 * item yields no file.
 */
#include "ui/media/media_files.h"

#include "graphics/picture/media_io.h"
#include "services/files/folder_item.h"
#include "ui/media/movie.h"
#include "ui/media/sound.h"
#include "vell/media.h"

namespace vell::MediaIO {

ObjectHandle OpenAsMovie(FolderItemImp& item) {
  if (!CanOpen(item) || !item.Exists()) return nullptr;
  ObjectHandle movie = MovieClass.NewInstance();
  if (auto* record = MovieClass.GetDataIfInstance(movie.Get())) record->mFile = item.Clone();
  return movie;
}

// The file goes to the sound's mImp; without one the new sound is still returned, with no file
// set.
ObjectHandle OpenAsSound(FolderItemImp& item) {
  if (!CanOpen(item) || !item.Exists()) return nullptr;
  ObjectHandle sound = SoundClass.NewInstance();
  auto* record = SoundClass.GetDataIfInstance(sound.Get());
  if (record && record->mImp) record->mImp->SetFile(item.Clone(), 0);
  return sound;
}

}  // namespace vell::MediaIO

using namespace vell;

RuntimeObject* FolderItemOpenMovie(RuntimeObject* item) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  return file ? MediaIO::OpenAsMovie(*file).Release() : nullptr;
}

RuntimeObject* FolderItemOpenSound(RuntimeObject* item) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  return file ? MediaIO::OpenAsSound(*file).Release() : nullptr;
}
