// What the targets for picture files and bytes share.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/strings.h"
#include "standin/files.h"
#include "vell/exception.h"
#include "vell/picture.h"

namespace fuzz {

constexpr int64_t kLargestExtent = 32767;

// GdkPixbuf's loaders set aside as much memory as a header field asks for, up to 4 GiB, before
// they find that the data is short. They never touch it, so only the memory that is touched is
// held to libFuzzer's usual limit. For LLVMFuzzerInitialize.
inline void AllowUntouchedReservations(int* argc, char*** argv) {
  static char sFlag[] = "-malloc_limit_mb=4097";
  static std::vector<char*> sArguments;
  sArguments.assign(*argv, *argv + *argc);
  sArguments.insert(sArguments.begin() + 1, sFlag);
  sArguments.push_back(nullptr);
  *argc = static_cast<int>(sArguments.size() - 1);
  *argv = sArguments.data();
}

// A picture may be as large as a bitmap can be, which is more than a fuzzer's memory, so one that
// claims to be larger than this is left out. One that claims to be larger than any bitmap is always
// tried, since it must be refused before its pixels are decoded.
inline bool IsWorthTrying(int width, int height) {
  constexpr int64_t kPixelBudget = int64_t{1} << 24;
  if (std::max(width, height) > kLargestExtent) return true;
  return int64_t{width} * height <= kPixelBudget;
}

inline void NoteSize(GdkPixbufLoader* loader, int width, int height, gpointer isWorthTrying) {
  *static_cast<bool*>(isWorthTrying) = IsWorthTrying(width, height);
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// By the size that GdkPixbuf reads from the data's header.
inline bool IsWorthTrying(std::string_view data) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  bool isWorthTrying = true;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(NoteSize), &isWorthTrying);
  gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(data.data()), data.size(),
                          nullptr);
  gdk_pixbuf_loader_close(loader, nullptr);
  g_object_unref(loader);
  return isWorthTrying;
}

inline bool IsFileWorthTrying(const std::string& path) {
  int width = 0;
  int height = 0;
  return !gdk_pixbuf_get_file_info(path.c_str(), &width, &height) || IsWorthTrying(width, height);
}

inline bool FitsInABitmap(RuntimeObject* image) {
  const int64_t width = pictureWidthGetter(image);
  const int64_t height = pictureHeightGetter(image);
  return width >= 1 && width <= kLargestExtent && height >= 1 && height <= kLargestExtent;
}

// Whatever the input, the result is Nil or a picture of bitmaps that can exist, and nothing is
// raised. An image set's own size follows the resolution of its first image, so only its images
// are measured.
inline void CheckPicture(RuntimeObject* picture) {
  Require(!RuntimeGetCurrentException());
  if (!picture) return;
  const int64_t count = pictureImageCountGetter(picture);
  if (count == 0) Require(FitsInABitmap(picture));
  for (int64_t index = 0; index < count; ++index) {
    Require(FitsInABitmap(standin::Own(pictureIndexedImage(picture, index))));
  }
}

// A folder of this process's own, which goes when the process ends.
class OwnFolder {
 public:
  OwnFolder() : mPath((std::filesystem::temp_directory_path() / "vell-fuzz-XXXXXX").string()) {
    Require(mkdtemp(mPath.data()));
  }
  ~OwnFolder() { std::filesystem::remove_all(mPath); }

  const std::string& Path() const { return mPath; }

 private:
  std::string mPath;
};

// Writes the input to a file of that name, and opens it as a picture if it is worth trying.
inline void CheckPictureFile(std::string_view name, const uint8_t* data, size_t size) {
  static const OwnFolder sFolder;
  const std::string path = sFolder.Path() + "/" + std::string(name);
  FILE* file = std::fopen(path.c_str(), "wb");
  Require(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
  if (IsFileWorthTrying(path)) {
    CheckPicture(standin::Own(FolderItemOpenImage(standin::FolderItemAt(path))));
  }
}

}  // namespace fuzz
