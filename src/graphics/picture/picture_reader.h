#pragma once

#include <vector>

#include "graphics/surface/pixel_import.h"
#include "services/files/folder_item_imp.h"

namespace vell {

// The image in a file on disk, by the ending of its name or else by its contents. Null when there
// is none to be read.
DrawableRef ReadPictureFile(FolderItemImp& item);

// Null for none, the one itself, or an image set of several with its size from the first.
DrawableRef CombineImages(const std::vector<DrawableRef>& images);

// An application that supports high resolution displays gets an alpha channel, any other a mask.
PixbufAlpha LoadedAlpha();

}  // namespace vell
