// The entry points that read or write picture files.

#include "graphics/picture/media_io.h"
#include "graphics/picture/picture_errors.h"
#include "services/files/folder_item.h"
#include "services/files/resources.h"
#include "values/array/array.h"
#include "vell/picture.h"

using namespace vell;

namespace {

// For the formats that this platform does not read, but still refuses in a virtual volume.
RuntimeObject* OpenNothing(FolderItemImp* file) {
  // Called for what CanOpen does itself when it refuses a file; its answer makes no difference, as
  // the result is null either way.
  if (file) MediaIO::CanOpen(*file);
  return nullptr;
}

// Null, with a failed check or an exception, unless there is both a file and a Picture.
FolderItemImp* FileToSave(RuntimeObject* item, RuntimeObject* picture) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  // A missing file is settled before the Picture is looked at, so Nil for both does not raise the
  // exception below.
  if (!file || picture) return file;
  RaiseFrameworkException(NilObjectExceptionClass);
  return nullptr;
}

}  // namespace

// Gives Nil whatever the name. PictureOpenFilesFromApp is the entry point that looks resources up.
RuntimeObject* PictureOpenFromApp(stringStorage*) { return nullptr; }

// Loads the named resources as one Picture. An empty list gives Nil before the Resources folder is
// looked for, so it does not raise even where that folder is missing.
RuntimeObject* PictureOpenFilesFromApp(RuntimeArray* names) {
  const std::vector<string> fileNames = ArrayToVector<string>(names);
  if (fileNames.empty()) return nullptr;
  if (!GetResourcesFolder()) {
    RaiseExceptionWithMessage(
        RuntimeExceptionClass,
        "Could not load picture resources because the Resources folder is missing.");
    return nullptr;
  }
  std::vector<FolderItemImpPtr> files;
  for (const string& name : fileNames) {
    // A name without a resource is skipped silently. Of three names with one missing, two files go
    // on in their original order, and if none is found the list goes on empty.
    if (FolderItemImpPtr file = FindResource(name)) files.push_back(std::move(file));
  }
  return MediaIO::OpenPicturesFromApp(files).Release();
}

RuntimeObject* FolderItemOpenImage(RuntimeObject* item) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  return file ? MediaIO::OpenAsPicture(*file).Release() : nullptr;
}

RuntimeObject* FolderItemOpenVectorImage(RuntimeObject* item) {
  FolderItemImp* file = CheckedFolderItemImp(item);
  // The format is refused just for a file that CanOpen accepts. For one that it turns down,
  // nothing further is raised here.
  if (file && MediaIO::CanOpen(*file)) {
    RaiseUnsupportedFormat("OpenAsPicture doesn't support vector formats in Linux");
  }
  return nullptr;
}

// The answer is an empty array and not Nil, so a caller can loop over it without a test.
RuntimeArray* FolderItemOpenAsIcons(RuntimeObject* item) {
  OpenNothing(CheckedFolderItemImp(item, "obj->mImp"));
  return MakeArray<ObjectHandle>({}).Release();
}

RuntimeObject* FolderItemOpenAsCursor(RuntimeObject* item) {
  // Uses the unchecked lookup, unlike its neighbours, and leaves a missing file to the null test
  // in OpenNothing.
  return OpenNothing(FolderItemImpOf(item));
}

RuntimeObject* FolderItemOpenJPEG(RuntimeObject* item) {
  return OpenNothing(CheckedFolderItemImp(item, "obj->mImp"));
}

// Writes no file: CanSave is called for its own effect and its answer is dropped.
// FolderItemSaveAsPicture is the entry point that goes on to write.
void FolderItemSaveAsJPEG(RuntimeObject* item, RuntimeObject* picture) {
  if (FolderItemImp* file = FileToSave(item, picture)) MediaIO::CanSave(*file);
}

void FolderItemSaveAsPicture(RuntimeObject* item, RuntimeObject* picture, int64_t format,
                             int32_t quality) {
  FolderItemImp* file = FileToSave(item, picture);
  if (!file) return;
  const DrawableRef image = ImageOf(picture);
  // An image set is refused before MediaIO gets the file, so the refusal leaves what is on disk
  // alone. A Picture without an image is not stopped here and goes on to SaveAsPicture.
  if (image && image->Kind() == DrawableKind::kImageSet) {
    return RaiseFrameworkException(
        UnsupportedOperationExceptionClass,
        TextFromUTF8("Saving a multi-representation Picture is not supported"));
  }
  MediaIO::SaveAsPicture(*file, picture, format, quality);
}
