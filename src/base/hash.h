#pragma once

#include <cstddef>
#include <cstdint>

namespace vell {

// The 32-bit MurmurHash3 (its x86_32 variant) of `byteLength` bytes.
uint32_t MurmurHash3(const void* data, size_t byteLength, uint32_t seed);

}  // namespace vell
