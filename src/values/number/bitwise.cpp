#include <functional>
#include <string>

#include "core/exception/raise.h"
#include "core/string/string.h"
#include "values/array/array.h"
#include "vell/arithmetic.h"

namespace vell {
namespace {

constexpr int64_t kWordBits = 64;

int64_t ShiftCount(int64_t count) { return count & (kWordBits - 1); }

// The array may hold signed or unsigned words.
template <typename Operation>
uint64_t Fold(Operation operation, uint64_t a, uint64_t b, RuntimeArray* more) {
  uint64_t result = operation(a, b);
  const auto foldIn = [&](const auto& words) {
    for (const auto word : words) result = operation(result, static_cast<uint64_t>(word));
  };
  if (more && ElementTypeOf(more) == kArrayOfInt64) {
    foldIn(ArrayToVector<int64_t>(more));
  } else {
    foldIn(ArrayToVector<uint64_t>(more));
  }
  return result;
}

enum class Direction { kLeft, kRight };

uint64_t ShiftField(Direction direction, uint64_t value, int64_t shift, int64_t numBits) {
  if (numBits > kWordBits) {
    const std::string message =
        "Specifying " + std::to_string(numBits) + " as the number of bits is not supported";
    RaiseExceptionWithMessage(UnsupportedFormatExceptionClass, string(message, kEncodingASCII));
    return 0;
  }
  if (numBits < 1 || shift >= numBits) return 0;

  const uint64_t mask = ~uint64_t{0} >> (kWordBits - numBits);
  const uint64_t field = value & mask;
  const uint64_t shifted =
      direction == Direction::kLeft ? field << ShiftCount(shift) : field >> ShiftCount(shift);
  return (value & ~mask) | (shifted & mask);
}

}  // namespace
}  // namespace vell

using namespace vell;

uint64_t BitwiseAnd(uint64_t a, uint64_t b) { return a & b; }
uint64_t BitwiseOr(uint64_t a, uint64_t b) { return a | b; }
uint64_t BitwiseXor(uint64_t a, uint64_t b) { return a ^ b; }
uint64_t RuntimeOnesCompliment(uint64_t value) { return ~value; }

uint64_t RuntimeBitwiseAnd(uint64_t a, uint64_t b, RuntimeArray* more) {
  return Fold(std::bit_and(), a, b, more);
}

uint64_t RuntimeBitwiseOr(uint64_t a, uint64_t b, RuntimeArray* more) {
  return Fold(std::bit_or(), a, b, more);
}

uint64_t RuntimeBitwiseXor(uint64_t a, uint64_t b, RuntimeArray* more) {
  return Fold(std::bit_xor(), a, b, more);
}

uint64_t RuntimeBitwiseShiftLeft(uint64_t value, int64_t shift, int64_t numBits) {
  return ShiftField(Direction::kLeft, value, shift, numBits);
}

uint64_t RuntimeBitwiseShiftRight(uint64_t value, int64_t shift, int64_t numBits) {
  return ShiftField(Direction::kRight, value, shift, numBits);
}

int64_t RuntimeShiftLeftInt64(int64_t value, int64_t count) { return value << ShiftCount(count); }
int64_t RuntimeShiftRightInt64(int64_t value, int64_t count) { return value >> ShiftCount(count); }
