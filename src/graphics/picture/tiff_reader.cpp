#include "graphics/picture/tiff_reader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/saturate.h"
#include "graphics/picture/tiff_library.h"

namespace vell {
namespace {

enum Tag : uint32_t {
  kImageWidth = 256,
  kImageLength = 257,
  kOrientation = 274,
  kXResolution = 282,
  kYResolution = 283,
  kResolutionUnit = 296,
};

constexpr uint16_t kCentimetre = 3;
constexpr double kCentimetresPerInch = 2.54;

constexpr uint16_t kFirstOrientation = 1;
constexpr uint16_t kLastOrientation = 8;

constinit RuntimeLibrary<TIFFFunctions> gTIFF("libtiff.so", "libtiff.so.6");

const TIFFFunctions* Library() { return gTIFF.Complete(); }

// 0 when the present page has no such tag.
template <typename T>
T Field(tiff* file, Tag tag) {
  T value{};
  Library()->getField(file, tag, &value);
  return value;
}

// libtiff delivers premultiplied colours, and a pixbuf holds plain ones. The order of the three
// colour channels makes no difference to that.
void Unpremultiply(std::span<uint32_t> pixels) {
  for (uint32_t& pixel : pixels) {
    RGBAColor color = RGBAColor::FromPremultipliedARGB32(pixel);
    color.alpha = color.Opacity();
    pixel = color.ToColor();
  }
}

// How a page's rows are handed out.
enum class PageOrientation { kUpright, kAsStored };

GObjectRef<GdkPixbuf> ReadPixels(tiff* file, PageOrientation turn) {
  const auto width = Field<uint32_t>(file, kImageWidth);
  const auto height = Field<uint32_t>(file, kImageLength);
  if (std::min(width, height) == 0 || std::max(width, height) > kMaxBitmapExtent) return {};
  auto pixbuf = GObjectRef<GdkPixbuf>::Adopt(gdk_pixbuf_new(
      GDK_COLORSPACE_RGB, true, 8, static_cast<int>(width), static_cast<int>(height)));
  if (!pixbuf) return {};

  auto orientation = Field<uint16_t>(file, kOrientation);
  if (orientation < kFirstOrientation || orientation > kLastOrientation) {
    orientation = kFirstOrientation;
  }
  const std::span pixels(reinterpret_cast<uint32_t*>(gdk_pixbuf_get_pixels(pixbuf.Get())),
                         size_t{width} * height);
  // A damaged strip costs only its own rows, which hold whatever was read before them. Asked for
  // the page's own orientation, libtiff gives the rows as they are stored, and the pixbuf turns
  // them upright as it does those of its own loaders.
  constexpr int kStopOnError = 0;
  if (!Library()->readImage(file, width, height, pixels.data(), orientation, kStopOnError)) {
    return {};
  }
  Unpremultiply(pixels);
  if (turn == PageOrientation::kAsStored) return pixbuf;
  gdk_pixbuf_set_option(pixbuf.Get(), "orientation", std::to_string(orientation).c_str());
  return GObjectRef<GdkPixbuf>::Adopt(gdk_pixbuf_apply_embedded_orientation(pixbuf.Get()));
}

// A page may count its pixels per centimetre, and a drawable counts them per inch.
int64_t Resolution(tiff* file, Tag tag) {
  const double perUnit = Field<float>(file, tag);
  const bool isMetric = Field<uint16_t>(file, kResolutionUnit) == kCentimetre;
  const auto resolution = Saturate<int64_t>(isMetric ? perUnit * kCentimetresPerInch : perUnit);
  return resolution >= 1 ? resolution : kDefaultResolution;
}

DrawableRef ReadPage(tiff* file, PixbufAlpha alpha) {
  const GObjectRef<GdkPixbuf> pixbuf = ReadPixels(file, PageOrientation::kUpright);
  DrawableRef page = pixbuf ? MakeDrawableFromPixbuf(pixbuf.Get(), alpha) : nullptr;
  if (!page) return nullptr;
  page->SetHorizontalResolution(Resolution(file, kXResolution));
  page->SetVerticalResolution(Resolution(file, kYResolution));
  return page;
}

// A file in memory, which libtiff reads through these functions.
struct MemoryFile {
  static int64_t Read(void* handle, void* buffer, int64_t size) {
    auto& file = *static_cast<MemoryFile*>(handle);
    if (size <= 0 || file.position >= file.data.size()) return 0;
    const size_t count = std::min(static_cast<size_t>(size), file.data.size() - file.position);
    std::memcpy(buffer, file.data.data() + file.position, count);
    file.position += count;
    return static_cast<int64_t>(count);
  }

  static int64_t Write(void*, void*, int64_t) { return 0; }

  // libtiff counts offsets from the current position or the end in wrapping unsigned arithmetic.
  static uint64_t Seek(void* handle, uint64_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(handle);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return UINT64_MAX;
    const uint64_t base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? file.position
                                               : file.data.size();
    const uint64_t target = base + offset;
    if (target > file.data.size()) return UINT64_MAX;
    file.position = static_cast<size_t>(target);
    return target;
  }

  static int Close(void*) { return 0; }
  static uint64_t Size(void* handle) { return static_cast<MemoryFile*>(handle)->data.size(); }
  static int Map(void*, void**, uint64_t*) { return 0; }
  static void Unmap(void*, void*, uint64_t) {}

  std::string_view data;
  size_t position = 0;
};

}  // namespace

bool IsTIFFData(std::string_view start) {
  constexpr std::string_view kSignatures[] = {{"II*\0", 4}, {"MM\0*", 4}};
  return std::ranges::any_of(
      kSignatures, [&](std::string_view signature) { return start.starts_with(signature); });
}

DrawableRef ReadTIFFData(std::string_view data, PixbufAlpha alpha) {
  const TIFFFunctions* library = Library();
  if (!library || !IsTIFFData(data)) return nullptr;
  MemoryFile memory{data};
  // "m": the data is read, never mapped, so that nothing could write into it.
  const std::unique_ptr<tiff, void (*)(tiff*)> file(
      library->clientOpen("memory", "rm", &memory, MemoryFile::Read, MemoryFile::Write,
                          MemoryFile::Seek, MemoryFile::Close, MemoryFile::Size, MemoryFile::Map,
                          MemoryFile::Unmap),
      library->close);
  if (!file) return nullptr;
  const GObjectRef<GdkPixbuf> pixbuf = ReadPixels(file.get(), PageOrientation::kAsStored);
  return pixbuf ? MakeDrawableFromPixbuf(pixbuf.Get(), alpha) : nullptr;
}

std::vector<DrawableRef> ReadTIFFPages(const char* path, PixbufAlpha alpha) {
  const TIFFFunctions* library = Library();
  if (!library) return {};
  const std::unique_ptr<tiff, void (*)(tiff*)> file(library->open(path, "r"), library->close);
  if (!file) return {};
  std::vector<DrawableRef> pages;
  do {
    if (DrawableRef page = ReadPage(file.get(), alpha)) pages.push_back(std::move(page));
  } while (library->readDirectory(file.get()));
  return pages;
}

}  // namespace vell
