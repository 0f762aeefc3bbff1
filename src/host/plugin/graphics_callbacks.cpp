#include "host/plugin/graphics_callbacks.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "graphics/drawing/graphics.h"
#include "graphics/drawing/graphics_object.h"
#include "graphics/picture/picture.h"
#include "graphics/surface/drawable.h"
#include "graphics/surface/pixel_import.h"
#include "vell/picture.h"

namespace vell {
namespace {

// Where red, green and blue lie in a source pixel.
struct PixelLayout {
  uint32_t bytesPerPixel;
  std::array<uint8_t, 3> channels;
};

std::optional<PixelLayout> LayoutOf(int32_t code) {
  switch (code) {
    case 1: return PixelLayout{3, {0, 1, 2}};
    case 2: return PixelLayout{3, {2, 1, 0}};
    case 3: return PixelLayout{4, {1, 2, 3}};
    case 4: return PixelLayout{4, {2, 1, 0}};
    default: return std::nullopt;
  }
}

// The largest picture a plug-in may hand over, so that the rows fit in memory that can be asked
// for.
constexpr uint64_t kLargestBuffer = uint64_t{1} << 31;

void Describe(const PictureObject& picture, const DrawableLockRecord& lock,
              PluginPictureDescription& description) {
  description.pixelFormat = static_cast<uint32_t>(lock.format);
  description.handle = lock.handle;
  description.width = lock.width;
  description.height = lock.height;
  description.depth = picture.image->Depth();
  description.transparent = static_cast<uint8_t>(picture.transparent);
}

PictureObject* PictureWithImage(RuntimeObject* object) {
  auto* picture = PictureClass.GetDataIfInstance(object);
  return picture && picture->image ? picture : nullptr;
}

Graphics* GraphicsContext(RuntimeObject* object) {
  const RuntimeGraphics* graphics = GraphicsClass.GetDataIfInstance(object);
  return graphics ? graphics->Context() : nullptr;
}

}  // namespace

RuntimeObject* QUIMBuildPictureFromBuffer(uint32_t width, int32_t height, int32_t layoutCode,
                                          const uint8_t* pixels, uint32_t rowBytes) {
  if (!pixels || width == 0 || height < 1) return nullptr;
  const std::optional<PixelLayout> layout = LayoutOf(layoutCode);
  if (!layout) return nullptr;
  const uint64_t sourceRow = uint64_t{width} * layout->bytesPerPixel;
  if (sourceRow > rowBytes) return nullptr;
  const uint64_t row = (uint64_t{width} * 3 + 3) / 4 * 4;
  if (row * static_cast<uint64_t>(height) > kLargestBuffer) return nullptr;

  std::vector<uint8_t> rows;
  try {
    rows.resize(row * static_cast<uint64_t>(height));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* source = pixels + static_cast<uint64_t>(y) * rowBytes;
    uint8_t* destination = rows.data() + static_cast<uint64_t>(y) * row;
    if (layoutCode == 1) {
      std::memcpy(destination, source, uint64_t{width} * 3);
      continue;
    }
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* pixel = source + uint64_t{x} * layout->bytesPerPixel;
      for (size_t channel = 0; channel < 3; ++channel) {
        destination[uint64_t{x} * 3 + channel] = pixel[layout->channels[channel]];
      }
    }
  }
  DrawableRef image =
      MakeDrawableFromPixelBuffer(rows.data(), row, width, height, Mutability::kMutable);
  return image ? NewPictureFromDrawable(std::move(image)).Release() : nullptr;
}

RuntimeObject* QUIMBuildPictureFromPictureDescription(PluginPictureDescription*, bool) {
  return nullptr;
}

// The drawables keep no surface made from their pixels outside a lock, so there is nothing to
// drop.
void QUIMPictureClearCache(RuntimeObject*) {}

void lockPictureDescription(RuntimeObject* object, PluginPictureDescription* description) {
  PictureObject* picture = PictureWithImage(object);
  if (!picture || !VELL_CHECK(description)) return;
  Describe(*picture, picture->image->LockBits(), *description);
}

bool QUIMLockPictureDescription(RuntimeObject* object, PluginPictureDescription* description,
                                uint32_t pixelFormat) {
  PictureObject* picture = PictureWithImage(object);
  if (!picture || !VELL_CHECK(description)) return false;
  DrawableLockRecord lock;
  if (!picture->image->LockBitsInFormat(lock, pixelFormat)) return false;
  Describe(*picture, lock, *description);
  return true;
}

void unlockPictureDescription(RuntimeObject* object) {
  if (PictureObject* picture = PictureWithImage(object)) picture->image->UnlockBits();
}

void QUIMDrawPicturePrimitive(RuntimeObject* graphics, RuntimeObject* object, const int16_t* rect,
                              int32_t) {
  Graphics* context = GraphicsContext(graphics);
  PictureObject* picture = PictureWithImage(object);
  if (!context || !picture || !rect) return;
  picture->image->DrawScaled(*context, MakeRect(rect[1], rect[0], rect[3], rect[2]));
}

// The getter trusts its object to be a Picture, which a plug-in's need not be.
RuntimeObject* QUIMGetPictureMask(RuntimeObject* object, bool create) {
  PictureObject* picture = PictureClass.GetDataIfInstance(object);
  if (!picture) return nullptr;
  return create ? pictureMaskGetter(object, true) : picture->mask.Retain();
}

void QUIMGetGraphicsOrigin(RuntimeObject* graphics, int32_t* x, int32_t* y) {
  const Graphics* context = GraphicsContext(graphics);
  if (x) *x = context ? Saturate<int32_t>(context->GetOriginX().value) : 0;
  if (y) *y = context ? Saturate<int32_t>(context->GetOriginY().value) : 0;
}

void QUIMSetGraphicsOrigin(RuntimeObject* graphics, int32_t x, int32_t y) {
  if (Graphics* context = GraphicsContext(graphics)) context->SetOrigin(Points(x), Points(y));
}

void QUIMGetGraphicsFontStyle(RuntimeObject* graphics, PluginGraphicsStyle* style) {
  const Graphics* context = GraphicsContext(graphics);
  if (!style || !context) return;
  ReleaseStringStorage(style->font);
  style->font = context->TextFont().Retain();
  style->size = Saturate<int32_t>(context->TextSize());
  style->color = context->ForeColor().ToColor();
  const uint8_t flags = context->TextStyleFlags();
  style->bold = flags & 1;
  style->italic = (flags >> 1) & 1;
  style->underline = (flags >> 2) & 1;
  style->unit = static_cast<uint8_t>(context->TextUnit());
}

void QUIMSetGraphicsStyle(RuntimeObject* graphics, PluginGraphicsStyle* style) {
  Graphics* context = GraphicsContext(graphics);
  if (!style || !context) return;
  if (style->font) context->SetTextFont(string(style->font));
  context->SetTextSize(static_cast<float>(style->size));
  context->SetTextUnit(static_cast<FontUnit>(style->unit));
  context->SetForeColor(RGBAColor(style->color));
  context->SetTextStyle(static_cast<uint8_t>((style->bold ? 1 : 0) | (style->italic ? 2 : 0) |
                                             (style->underline ? 4 : 0)));
}

void* QUIMGraphicsDC(RuntimeObject* graphics) {
  Graphics* context = GraphicsContext(graphics);
  if (!VELL_CHECK_AS(context && context->GetDrawable(), "0")) return nullptr;
  return context->Handle(kCairoContextHandle);
}

// Graphics here draw with cairo, which has no such handle.
void* QUIMGraphicsGdkDrawable(RuntimeObject*) { return nullptr; }

}  // namespace vell
