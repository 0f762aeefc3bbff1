// The values and strings of a classic MemoryBlock.
#include <algorithm>
#include <cstring>
#include <optional>

#include "core/encoding/conversion.h"
#include "core/encoding/encoding_object.h"
#include "core/exception/raise.h"
#include "core/string/string.h"
#include "values/color/color.h"
#include "values/memory/classic_memory_block.h"

namespace vell {
namespace {

constexpr size_t kLongestPString = UINT8_MAX;
constexpr size_t kWideUnitSize = sizeof(char32_t);
constexpr Color kColorWithoutAlpha = 0xFFFFFF;

// A range of a block that may be read and written; false when it was refused.
struct Place {
  explicit operator bool() const { return bytes != nullptr; }

  template <typename T>
  T Load(size_t offset = 0) const {
    return littleEndian ? LoadUnaligned<T>(bytes + offset) : LoadBigEndian<T>(bytes + offset);
  }

  template <typename T>
  void Store(T value, size_t offset = 0) const {
    StoreUnaligned(bytes + offset, littleEndian ? value : SwapEndian(value));
  }

  uint8_t* bytes = nullptr;
  bool littleEndian = true;
};

// Every access goes through here. It raises when it refuses.
[[gnu::always_inline]] inline Place Locate(RuntimeObject* block, int64_t offset, int64_t count) {
  const MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  if (!object) return {};
  if (!object->mData || count < 0 || (object->mSizeKnown && !object->Contains(offset, count))) {
    RaiseOutOfBoundsException();
    return {};
  }
  return {object->mData + offset, object->mLittleEndian};
}

template <typename T>
T Read(RuntimeObject* block, int64_t offset) {
  const Place place = Locate(block, offset, sizeof(T));
  return place ? place.Load<T>() : T{};
}

template <typename T>
void Write(RuntimeObject* block, int64_t offset, T value) {
  if (const Place place = Locate(block, offset, sizeof(T))) place.Store(value);
}

// 5-5-5 RGB keeps the top five bits of each channel.
Color ColorFrom555(uint32_t pixel) {
  return (pixel & 0x7C00) << 9 | (pixel & 0x03E0) << 6 | (pixel & 0x001F) << 3;
}

uint16_t ColorTo555(Color color) {
  return static_cast<uint16_t>((color >> 9 & 0x7C00) | (color >> 6 & 0x03E0) |
                               (color >> 3 & 0x001F));
}

Color Load24BitColor(Place place) {
  RGBAColor color(place.bytes[0], place.bytes[1], place.bytes[2]);
  if (place.littleEndian) std::swap(color.red, color.blue);
  return color.ToColor();
}

void Store24BitColor(Place place, RGBAColor color) {
  if (place.littleEndian) std::swap(color.red, color.blue);
  place.bytes[0] = color.red;
  place.bytes[1] = color.green;
  place.bytes[2] = color.blue;
}

// The characters before the terminator. Nothing, with an exception pending, when there is none.
std::optional<size_t> WideLength(RuntimeObject* block, int64_t offset) {
  for (size_t length = 0;; ++length, offset += int64_t{kWideUnitSize}) {
    const Place place = Locate(block, offset, kWideUnitSize);
    if (!place) return std::nullopt;
    if (place.Load<char32_t>() == 0) return length;
  }
}

// Writes each Unit of the bytes as one wide character, and then the terminator.
template <typename Unit>
void WriteWide(RuntimeObject* block, int64_t offset, std::string_view bytes) {
  const size_t length = bytes.size() / sizeof(Unit);
  const Place place = Locate(block, offset, static_cast<int64_t>((length + 1) * kWideUnitSize));
  if (!place) return;
  for (size_t i = 0; i < length; ++i) {
    place.Store<char32_t>(LoadUnaligned<Unit>(&bytes[i * sizeof(Unit)]), i * kWideUnitSize);
  }
  place.Store(U'\0', length * kWideUnitSize);
}

}  // namespace
}  // namespace vell

using namespace vell;

#define VELL_VALUE_ACCESSORS(Getter, Setter, Value, Stored)        \
  Value Getter(RuntimeObject* block, int64_t offset) {             \
    return static_cast<Value>(Read<Stored>(block, offset));        \
  }                                                                \
  void Setter(RuntimeObject* block, int64_t offset, Value value) { \
    Write(block, offset, static_cast<Stored>(value));              \
  }

VELL_VALUE_ACCESSORS(memoryGetInt8, memorySetInt8, int8_t, int8_t)
VELL_VALUE_ACCESSORS(memoryGetUInt8, memorySetUInt8, uint8_t, uint8_t)
VELL_VALUE_ACCESSORS(memoryGetInt16, memorySetInt16, int16_t, int16_t)
VELL_VALUE_ACCESSORS(memoryGetUInt16, memorySetUInt16, uint16_t, uint16_t)
VELL_VALUE_ACCESSORS(memoryGetLong, memorySetLong, int32_t, int32_t)
VELL_VALUE_ACCESSORS(memoryGetUInt32, memorySetUInt32, uint32_t, uint32_t)
VELL_VALUE_ACCESSORS(memoryGetInt64, memorySetInt64, int64_t, int64_t)
VELL_VALUE_ACCESSORS(memoryGetUInt64, memorySetUInt64, uint64_t, uint64_t)
VELL_VALUE_ACCESSORS(memoryGetCurrency, memorySetCurrency, int64_t, int64_t)
VELL_VALUE_ACCESSORS(memoryGetSingle, memorySetSingle, float, float)
VELL_VALUE_ACCESSORS(memoryGetDouble, memorySetDouble, double, double)
VELL_VALUE_ACCESSORS(memoryGetBoolean, memorySetBoolean, bool, uint8_t)
VELL_VALUE_ACCESSORS(memoryGetByte, memorySetByte, int64_t, uint8_t)
VELL_VALUE_ACCESSORS(memoryGetShort, memorySetShort, int64_t, int16_t)

#undef VELL_VALUE_ACCESSORS

int64_t memoryGetUShort(RuntimeObject* block, int64_t offset) {
  return Read<uint16_t>(block, offset);
}

RuntimeObject* memoryGetPtr(RuntimeObject* block, int64_t offset) {
  void* pointer = Read<void*>(block, offset);
  return pointer ? PtrToMemoryBlock(pointer) : nullptr;
}

void memorySetPtr(RuntimeObject* block, int64_t offset, RuntimeObject* value) {
  Write(block, offset, memoryBlockGetPtr(value));
}

uint32_t memoryGetColor(RuntimeObject* block, int64_t offset, int64_t depth) {
  const Place place = Locate(block, offset, std::max<int64_t>(depth / 8, 0));
  if (!place) return 0;
  switch (depth) {
    case 16: return ColorFrom555(place.Load<uint16_t>());
    case 24: return Load24BitColor(place);
    case 32: return place.Load<Color>() & kColorWithoutAlpha;
    default: return 0;
  }
}

void memorySetColor(RuntimeObject* block, int64_t offset, int64_t depth, uint32_t color) {
  if (depth == 16) return Write(block, offset, ColorTo555(color));
  if (depth == 32) return Write(block, offset, color);
  if (depth != 24) return;
  if (const Place place = Locate(block, offset, depth / 8)) {
    Store24BitColor(place, RGBAColor(color));
  }
}

stringStorage* memoryGetCString(RuntimeObject* block, int64_t offset) {
  const Place place = Locate(block, offset, 1);
  if (!place) return nullptr;
  const MemoryBlockObject& object = *MemoryBlockClass.GetData(block);
  if (!object.mSizeKnown) {
    return string(reinterpret_cast<const char*>(place.bytes), kEncodingASCII).Release();
  }

  const std::string_view rest = object.Bytes().substr(static_cast<size_t>(offset));
  const size_t length = rest.find('\0');
  if (length != std::string_view::npos) {
    return string(rest.substr(0, length), kEncodingUnknown).Release();
  }
  RaiseOutOfBoundsException();
  return nullptr;
}

void memorySetCString(RuntimeObject* block, int64_t offset, stringStorage* value) {
  memorySetString(block, offset, std::ssize(StringRef(value).View()) + 1, value);
}

stringStorage* memoryGetPString(RuntimeObject* block, int64_t offset) {
  const Place lengthByte = Locate(block, offset, 1);
  return lengthByte ? memoryGetString(block, offset + 1, *lengthByte.bytes, nullptr) : nullptr;
}

void memorySetPString(RuntimeObject* block, int64_t offset, stringStorage* value) {
  const std::string_view bytes = StringRef(value).View().substr(0, kLongestPString);
  const Place place = Locate(block, offset, 1 + std::ssize(bytes));
  if (!place) return;
  place.Store(static_cast<uint8_t>(bytes.size()));
  CopyBytes(place.bytes + 1, bytes);
}

stringStorage* memoryGetWString(RuntimeObject* block, int64_t offset) {
  const size_t size = WideLength(block, offset).value_or(0) * kWideUnitSize;
  if (size == 0) return nullptr;
  string text;
  char* const characters = text.Allocate(size);
  if (!characters) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return nullptr;
  }
  const Place place = Locate(block, offset, static_cast<int64_t>(size));
  for (size_t at = 0; at < size; at += kWideUnitSize) {
    StoreUnaligned(characters + at, place.Load<char32_t>(at));
  }
  text.SetEncoding(kEncodingUTF32LE);
  return text.Release();
}

void memorySetWString(RuntimeObject* block, int64_t offset, stringStorage* value) {
  const StringRef text(value);
  // Bytes of unknown encoding stand for themselves.
  if (text.Encoding() == kEncodingUnknown) return WriteWide<uint8_t>(block, offset, text.View());
  WriteWide<char32_t>(block, offset, ConvertStringEncoding(text, kEncodingUTF32LE).View());
}

stringStorage* memoryGetString(RuntimeObject* block, int64_t offset, int64_t length,
                               RuntimeObject* encoding) {
  const Place place = Locate(block, offset, length);
  if (!place) return nullptr;
  return string(ViewBytes(place.bytes, static_cast<size_t>(length)),
                GetEncodingFromTEObject(encoding))
      .Release();
}

void memorySetString(RuntimeObject* block, int64_t offset, int64_t length, stringStorage* value) {
  const Place place = Locate(block, offset, length);
  if (!place) return;
  const std::string_view bytes = StringRef(value).View().substr(0, static_cast<size_t>(length));
  CopyBytes(place.bytes, bytes);
  std::fill(place.bytes + bytes.size(), place.bytes + length, 0);
}
