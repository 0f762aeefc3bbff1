// What the targets for classic Strings share.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "standin/class_builder.h"
#include "vell/encoding.h"

namespace fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

// Any encoding that can be converted, one of those that cannot, or none at all.
inline uint32_t PickEncoding(FuzzedDataProvider& input) {
  static const std::vector<uint32_t> sCodes = [] {
    StandinBindClasses();
    std::vector<uint32_t> codes = {standin::kNoEncoding, 0x631, 0x820, 0x920, 0x931, 0xC01, 0xC02};
    for (int64_t index = 0; index < EncodingsCount(); ++index) {
      codes.push_back(GetEncodingFromTEObject(standin::Own(EncodingsGetFromIndex(index))));
    }
    return codes;
  }();
  return sCodes[input.ConsumeIntegralInRange<size_t>(0, sCodes.size() - 1)];
}

// Takes the result of an entry point, which must be a well-formed record.
inline standin::String Checked(stringStorage* result) {
  if (result) {
    const uint8_t* end = result->mBuffer + 1 + result->mLength;
    Require(result->mLength > 0 && result->mBuffer[0] == std::min(result->mLength, 255u));
    Require(std::count(end, end + 4, 0) == 4);
  }
  return standin::Own(result);
}

}  // namespace fuzz
