/*
 * Asks for a file with a SaveAsDialog object and writes a picture to it with the default format
 * and quality. The picture is checked first, then the dialog is shown, then the file is written.
 * False stands for a Nil picture, one without a usable image, no chosen file or a failed save.
 */
#include "core/exception/raise.h"
#include "graphics/picture/media_io.h"
#include "graphics/picture/picture_encoder.h"
#include "services/files/folder_item.h"
#include "vell/file_dialog.h"
#include "vell/picture.h"

using namespace vell;

namespace {

constinit const ClassDefinition kSaveAsDialogClass("SaveAsDialog");

// Nil if the user cancels.
ObjectHandle AskForExportFile() {
  const ObjectHandle dialog = kSaveAsDialogClass.NewInstance();
  if (!dialog) return nullptr;
  FolderItemDialogTitleSetter(dialog.Get(), string("Export Image As:", kEncodingUTF8).Get());
  FolderItemDialogSuggestedFileNameSetter(dialog.Get(),
                                          string("Untitled Image.bmp", kEncodingUTF8).Get());
  return ObjectHandle::Adopt(FolderItemDialogShowModal(dialog.Get()));
}

}  // namespace

bool exportPicture(RuntimeObject* picture) {
  if (!picture) {
    RaiseFrameworkException(NilObjectExceptionClass);
    return false;
  }
  // This comes before the dialog, so that the user is not asked for a file that could not be
  // written anyway.
  if (!ImageOrRaise(picture)) return false;
  const ObjectHandle keptAlive(picture);  // handlers run while the dialog is open
  const ObjectHandle item = AskForExportFile();
  FolderItemImp* file = FolderItemImpOf(item.Get());
  return file &&
         MediaIO::SaveAsPicture(*file, picture, kPictureFormatDefault, kDefaultPictureQuality);
}
