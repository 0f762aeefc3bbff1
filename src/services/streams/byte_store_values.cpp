#include "services/streams/byte_store_values.h"

#include "base/bytes.h"

namespace vell {
namespace {

constexpr uint8_t kMoreFollows = 0x80;
constexpr uint8_t kNegative = 0x40;
constexpr int kFirstGroupBits = 6;
constexpr int kGroupBits = 7;
constexpr int kMagnitudeBits = 32;
constexpr size_t kLongestCompactInteger = 5;

constexpr uint32_t LowBits(uint32_t value, int count) { return value & ((1u << count) - 1); }

template <typename T>
bool Put(RandomAccessMechanism& store, T value, bool swap) {
  if (swap) value = SwapEndian(value);
  return store.Write(&value, sizeof value);
}

template <typename T>
bool Get(RandomAccessMechanism& store, T& value, bool swap = false) {
  T stored{};
  uint32_t countRead = 0;
  if (!store.Read(&stored, sizeof stored, &countRead) || countRead != sizeof stored) return false;
  value = swap ? SwapEndian(stored) : stored;
  return true;
}

}  // namespace

bool PutStringBytes(RandomAccessMechanism& store, StringRef text) {
  return store.Write(text.CString(), static_cast<int64_t>(text.Length()));
}

bool PutUInt16(RandomAccessMechanism& store, uint16_t value) {
  return Put(store, value, store.SwapsBytes());
}

bool PutUInt32(RandomAccessMechanism& store, uint32_t value) {
  return Put(store, value, store.SwapsBytes());
}

bool PutDouble(RandomAccessMechanism& store, double value) {
  return Put(store, value, store.SwapsDoubles());
}

bool GetUInt32(RandomAccessMechanism& store, uint32_t& value) {
  return Get(store, value, store.SwapsBytes());
}

bool GetDouble(RandomAccessMechanism& store, double& value) {
  return Get(store, value, store.SwapsDoubles());
}

bool WriteCompactInteger(RandomAccessMechanism& store, int32_t value) {
  // The most negative value is stored as its own bit pattern, without a sign.
  const bool negative = value < 0 && value != INT32_MIN;
  const auto magnitude = static_cast<uint32_t>(negative ? -value : value);

  uint8_t bytes[kLongestCompactInteger];
  int64_t count = 0;
  bytes[count++] =
      static_cast<uint8_t>(LowBits(magnitude, kFirstGroupBits) | (negative ? kNegative : 0));
  for (uint32_t rest = magnitude >> kFirstGroupBits; rest != 0; rest >>= kGroupBits) {
    bytes[count - 1] |= kMoreFollows;
    bytes[count++] = static_cast<uint8_t>(LowBits(rest, kGroupBits));
  }
  return store.Write(bytes, count);
}

bool ReadCompactInteger(RandomAccessMechanism& store, int32_t& value) {
  uint8_t byte = 0;
  if (!Get(store, byte)) return false;
  const bool negative = byte & kNegative;
  uint32_t magnitude = LowBits(byte, kFirstGroupBits);
  for (int shift = kFirstGroupBits; byte & kMoreFollows;) {
    if (!Get(store, byte)) return false;
    if (shift >= kMagnitudeBits) continue;
    magnitude |= LowBits(byte, kGroupBits) << shift;
    shift += kGroupBits;
  }
  value = static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

}  // namespace vell
