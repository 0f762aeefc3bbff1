// Pictures from and to files and bytes. A file that cannot be read gives Nil without an exception;
// one inside a virtual volume raises UnsupportedOperationException.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/picture/picture.h"
#include "services/files/folder_item_imp.h"

namespace vell::MediaIO {

// A bitmap, or an image set for a TIFF of several pages.
Handle<PictureObject> OpenAsPicture(FolderItemImp& item);

// An image set of all that can be read, if the application supports high resolution displays;
// otherwise the first of them. No item is null.
Handle<PictureObject> OpenPicturesFromApp(std::span<const FolderItemImpPtr> items);

// Every picture held in bytes, a MemoryBlock's or a database column's, is read here. Unlike a file,
// the data is not turned upright and its resolution is not taken.
Handle<PictureObject> PictureFromData(std::string_view data);

// Where EncodePicture gives nothing, or an existing file could not hold the new bytes for lack of
// room, this is false and leaves the file alone. A new file that could not be written whole is
// removed again. Nothing is written into a pipe or a device.
bool SaveAsPicture(FolderItemImp& item, RuntimeObject* picture, int64_t format, int32_t quality);

// Each raises, and gives false, for an item inside a virtual volume.
bool CanOpen(FolderItemImp& item);
bool CanSave(FolderItemImp& item);

}  // namespace vell::MediaIO
