// The numbers in a volume's records, whose byte order depends on the record and the version.
#pragma once

#include <bit>
#include <string>

#include "base/bytes.h"

namespace vell {

template <typename T>
std::string Field(T value, std::endian order = std::endian::big) {
  if (order == std::endian::big) value = SwapEndian(value);
  return std::string(ViewBytes(&value, sizeof value));
}

// Takes one field after another from bytes that are known to hold them.
class FieldReader {
 public:
  explicit FieldReader(const char* bytes) : mNext(bytes) {}

  template <typename T>
  T Next(std::endian order = std::endian::big) {
    const T value = order == std::endian::big ? LoadBigEndian<T>(mNext) : LoadUnaligned<T>(mNext);
    mNext += sizeof value;
    return value;
  }

 private:
  const char* mNext;
};

}  // namespace vell
