/*
 * Loads a picture file into a Drawable. ReadPictureFile turns away unsuitable paths, finds the
 * format from the name or else from the first bytes, and picks a reader: one for BMP, an outside
 * converter for PICT, one for TIFF, and GdkPixbuf for the rest. Files with several pages become an
 * image set through CombineImages. The global gSupportsHiDPI decides whether alpha is kept or
 * split into a mask, and whether a BMP can be changed afterwards.
 */
#include "graphics/picture/picture_reader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "base/check.h"
#include "base/child_process.h"
#include "base/saturate.h"
#include "core/loop/application.h"
#include "graphics/picture/pixbuf_decoder.h"
#include "graphics/picture/tiff_reader.h"
#include "graphics/picture/truncation.h"
#include "graphics/surface/drawable_image.h"
#include "values/memory/growable_bytes.h"
#include "vell/picture.h"

namespace vell {
namespace {

struct NameEnding {
  std::string_view ending;
  int64_t format;
};

// The name outranks the contents: a BMP file named with .png goes to GdkPixbuf. There is no entry
// for BMP, which is known by its signature alone.
constexpr NameEnding kNameEndings[] = {
    {".xpm", kPictureFormatXPM},   {".xbm", kPictureFormatXBM}, {".jpg", kPictureFormatJPEG},
    {".jpeg", kPictureFormatJPEG}, {".png", kPictureFormatPNG}, {".tif", kPictureFormatTIFF},
    {".tiff", kPictureFormatTIFF}, {".gif", kPictureFormatGIF}, {".pict", kPictureFormatPICT},
    {".pct", kPictureFormatPICT},
};

// The start of a file, or all of it. Empty when that cannot be read.
GrowableBytes ReadBytes(const char* path, int64_t limit = INT64_MAX) {
  const ByteStore file = OpenDataFile(path, FileAccess::kRead);
  const int64_t length = file ? std::min(file->Length(), limit) : 0;
  GrowableBytes bytes;
  uint32_t count = 0;
  // A size of 0, a failed allocation and a failed read all end the same way, with no bytes. A read
  // that came up short does so on the next line, so callers do not see part of what they asked
  // for.
  if (length <= 0 || !bytes.Resize(length) || !file->Read(bytes.Data(), length, &count)) return {};
  return count == length ? std::move(bytes) : GrowableBytes();
}

int64_t SniffPictureFormat(const std::string& path) {
  for (const auto& [ending, format] : kNameEndings) {
    // The minimum keeps the subtraction from wrapping below 0 for a path shorter than the ending.
    // For "/p/cat.JPEG", 11 characters long, the ending ".jpeg" starts at 6 and matches regardless
    // of case.
    const size_t start = path.size() - std::min(path.size(), ending.size());
    if (EqualsIgnoringCase(std::string_view(path).substr(start), ending)) return format;
  }
  constexpr int64_t kSignatureSize = 4;
  const GrowableBytes start = ReadBytes(path.c_str(), kSignatureSize);
  if (start.View().starts_with(kBMPSignature)) return kPictureFormatBMP;
  // GdkPixbuf would leave the colours of a TIFF premultiplied by their alpha.
  return IsTIFFData(start.View()) ? kPictureFormatTIFF : kPictureFormatDefault;
}

// Also reads what the converter leaves for ReadPICT. A file that cannot be read reaches the
// decoder as no bytes at all.
DrawableRef ReadBMP(const char* path) {
  const GrowableBytes bytes = ReadBytes(path);
  return DrawableFromBMPData({bytes.Data(), bytes.Size()}, BmpFileHeader::kPresent,
                             gSupportsHiDPI ? Mutability::kImmutable : Mutability::kMutable);
}

// The converter writes into a new folder that no other user can reach. It is told the format of
// the file, so that it does not choose a reader by what the file holds, and the prefix keeps the
// path from being taken for an option.
DrawableRef ReadPICT(const std::string& absolutePath) {
  // The handle frees the name of the folder, not the folder, which is why it is removed explicitly
  // further down.
  const CHandle<gchar, g_free> folder(g_dir_make_tmp("vell-XXXXXX", nullptr));
  if (!folder) return nullptr;
  const std::string converted = std::string(folder.get()) + "/ConvertedImage.bmp";
  // The outcome is not looked at. If the converter wrote nothing, ReadBMP finds no bytes to
  // decode.
  RunShellCommand({"convert", "pict:" + absolutePath, converted}, ChildOutput::kDiscard);
  DrawableRef image = ReadBMP(converted.c_str());
  std::error_code ignored;
  // The image must have been read by now. Passing an error code keeps a failed removal from
  // throwing and losing the image.
  std::filesystem::remove_all(folder.get(), ignored);
  return image;
}

// Turns the picture as its orientation option asks. A missing option, or a value outside 1 to 8,
// returns the pixbuf unchanged.
GObjectRef<GdkPixbuf> Upright(GObjectRef<GdkPixbuf> pixbuf) {
  const char* option = gdk_pixbuf_get_option(pixbuf.Get(), "orientation");
  const int64_t orientation = CStrToInteger(option);
  if (!option || !VELL_CHECK(orientation >= 1 && orientation <= 8)) return pixbuf;
  // GdkPixbuf may return the same pixbuf with a further reference when nothing has to be turned,
  // hence Adopt here and the comparison of pointers below.
  auto upright = GObjectRef<GdkPixbuf>::Adopt(gdk_pixbuf_apply_embedded_orientation(pixbuf.Get()));
  // Turning drops the options, and with them the resolution.
  if (upright && upright.Get() != pixbuf.Get()) {
    // The orientation is copied along with the rest, so the result must not go through Upright a
    // second time.
    gdk_pixbuf_copy_options(pixbuf.Get(), upright.Get());
  }
  return upright;
}

DrawableRef ReadWithPixbuf(const char* path) {
  GObjectRef<GdkPixbuf> pixbuf = DecodePixbufFile(path);
  // The file is read in full again, but not unless it could be decoded. A file that ends too soon
  // gives null even though a pixbuf came out of it.
  if (!pixbuf || IsTruncatedPicture(ReadBytes(path).View())) return nullptr;
  pixbuf = Upright(std::move(pixbuf));
  return pixbuf ? MakeDrawableFromPixbuf(pixbuf.Get(), LoadedAlpha()) : nullptr;
}

DrawableRef ReadTIFF(const char* path) {
  // One page gives a plain bitmap and several give a set. No pages, or a set that is not valid,
  // give null, and GdkPixbuf then has a try.
  DrawableRef image = CombineImages(ReadTIFFPages(path, LoadedAlpha()));
  return image ? image : ReadWithPixbuf(path);
}

// At twice the default resolution an extent of 100 becomes 200. Below the default the factor would
// fall to 0, so it is held at 1 and the extent stays as it is.
int64_t ImageSetExtent(Points extent, int64_t resolution) {
  const int64_t factor = std::max<int64_t>(resolution / kDefaultResolution, 1);
  return Saturate<int64_t>(extent * static_cast<double>(factor));
}

}  // namespace

DrawableRef ReadPictureFile(FolderItemImp& item) {
  const string nativePath = item.AbsolutePath();
  if (!IsPlainPath(nativePath)) return nullptr;
  const std::string path(nativePath.View());
  // Must come before the format is sniffed, because that may open the file, and opening or reading
  // a pipe can block.
  if (IsPipeOrDevice(path)) return nullptr;
  switch (SniffPictureFormat(path)) {
    case kPictureFormatBMP: return ReadBMP(path.c_str());
    case kPictureFormatPICT: return ReadPICT(path);
    case kPictureFormatTIFF: return ReadTIFF(path.c_str());
    default: return ReadWithPixbuf(path.c_str());
  }
}

// Makes one image out of several. None gives null, and a single one is returned as it is, even if
// it is a set. The entries must not be null, and two or more of them must yield at least one
// bitmap.
DrawableRef CombineImages(const std::vector<DrawableRef>& images) {
  if (images.size() < 2) return images.empty() ? nullptr : images.front();
  // A file of several pages is an image set already, and sets do not nest.
  std::vector<DrawableRef> bitmaps;
  for (const DrawableRef& image : images) {
    if (image->IsBitmap()) bitmaps.push_back(image);
    // Sets are taken apart in place, so a bitmap followed by a set of three gives four bitmaps in
    // that order.
    for (int64_t i = 0; i < image->ImageCount(); ++i) bitmaps.push_back(image->ImageAt(i));
  }
  // The first bitmap alone fixes the size of the set, so the order of the images matters.
  const Drawable& first = *bitmaps.front();
  auto set = std::make_shared<DrawableImage>(
      bitmaps, ImageSetExtent(first.Width(), first.HorizontalResolution()),
      ImageSetExtent(first.Height(), first.VerticalResolution()));
  return set->IsValid() ? set : nullptr;
}

// Shared by the readers for GdkPixbuf and TIFF, so that alpha is treated alike whichever of them
// loads a file.
PixbufAlpha LoadedAlpha() {
  return gSupportsHiDPI ? PixbufAlpha::kKeep : PixbufAlpha::kSplitToMask;
}

}  // namespace vell
