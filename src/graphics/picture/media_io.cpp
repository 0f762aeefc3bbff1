#include "graphics/picture/media_io.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

#include "graphics/picture/picture_encoder.h"
#include "graphics/picture/picture_errors.h"
#include "graphics/picture/picture_pixbuf.h"
#include "graphics/picture/picture_reader.h"
#include "graphics/picture/pixbuf_decoder.h"
#include "graphics/picture/tiff_reader.h"
#include "graphics/picture/truncation.h"
#include "services/files/disk_copy.h"
#include "vell/application.h"

namespace vell::MediaIO {

bool CanOpen(FolderItemImp& item) {
  if (!item.IsVirtual()) return true;
  RaiseUnsupported("Cannot open this from a Virtual Volume");
  return false;
}

bool CanSave(FolderItemImp& item) {
  if (!item.IsVirtual()) return true;
  RaiseUnsupported("Cannot save this to a Virtual Volume");
  return false;
}

Handle<PictureObject> OpenAsPicture(FolderItemImp& item) {
  return CanOpen(item) ? NewPictureFromDrawable(ReadPictureFile(item)) : nullptr;
}

Handle<PictureObject> OpenPicturesFromApp(std::span<const FolderItemImpPtr> items) {
  std::vector<DrawableRef> images;
  for (const FolderItemImpPtr& item : items) {
    if (!CanOpen(*item)) return nullptr;
    if (DrawableRef image = ReadPictureFile(*item)) images.push_back(std::move(image));
    if (!images.empty() && !ApplicationSupportsHiDPI()) break;
  }
  return NewPictureFromDrawable(CombineImages(images));
}

Handle<PictureObject> PictureFromData(std::string_view data) {
  if (IsTruncatedPicture(data)) return nullptr;
  // GdkPixbuf would leave the colours of a TIFF premultiplied by their alpha.
  if (DrawableRef page = ReadTIFFData(data, LoadedAlpha())) {
    return NewPictureFromDrawable(std::move(page));
  }
  const GObjectRef<GdkPixbuf> pixbuf = DecodePixbufData(data);
  if (!pixbuf) return nullptr;
  gdk_pixbuf_remove_option(pixbuf.Get(), "x-dpi");
  gdk_pixbuf_remove_option(pixbuf.Get(), "y-dpi");
  return NewPictureFromPixbuf(pixbuf.Get(), LoadedAlpha());
}

namespace {

// A file is written over where it is, so one that would be left cut short by a full disk is not
// touched at all.
bool HasRoomFor(FolderItemImp& item, std::string_view bytes) {
  if (!item.Exists() || item.IsFolder()) return true;
  return RoomFor(item.AbsolutePath().ToStdString(), bytes.size()) == 0;
}

// A pipe would keep the picture unread, or make the save wait for a reader without end.
bool IsPipeOrDeviceFile(FolderItemImp& item) {
  return IsPipeOrDevice(item.AbsolutePath().ToStdString());
}

}  // namespace

bool SaveAsPicture(FolderItemImp& item, RuntimeObject* picture, int64_t format, int32_t quality) {
  if (!CanSave(item)) return false;
  const EncodedPicture encoded = EncodePicture(picture, format, quality);
  if (!encoded || IsPipeOrDeviceFile(item) || !HasRoomFor(item, encoded.Bytes())) return false;
  const bool isNew = !item.Exists();
  const ByteStore file = item.CreateFile();
  if (!file) return false;
  const bool written = file->Write(encoded.data.get(), std::ssize(encoded.Bytes()));
  if (file->Close() && written) return true;
  // Cut short, it would pass for a picture that was saved.
  if (isNew) item.Delete();
  return false;
}

}  // namespace vell::MediaIO
