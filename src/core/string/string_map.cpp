#include "core/string/string_map.h"

#include "base/bytes.h"

namespace vell {
namespace {

constexpr uint32_t kHashMultiplier = 31;

}  // namespace

size_t KeysIgnoringCase::operator()(const string& key) const {
  uint32_t hash = 0;
  for (const uint8_t byte : key.View()) hash = hash * kHashMultiplier + ASCIIToUpper(byte);
  return hash;
}

size_t ExactKeys::operator()(const string& key) const {
  return std::hash<std::string_view>()(key.View());
}

}  // namespace vell
