// The inputs that our workloads, their baselines and the peers' share.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// 4 MB of small JSON records in one array.
inline std::string JSONRecords() {
  std::string text = "[";
  for (int id = 0; text.size() < 4'000'000; ++id) {
    text += R"({"id":)" + std::to_string(id) + R"(,"name":"Customer )" + std::to_string(id) +
            R"(","balance":)" + std::to_string(id * 0.37) + R"(,"active":true,"tags":["a","b"]},)";
  }
  text.back() = ']';
  return text;
}

// Fields of UTF-8 text between commas.
inline std::string CommaFields(int count) {
  std::string text = "first";
  for (int i = 1; i < count; ++i) text += ",Größe " + std::to_string(i);
  return text;
}

// The keys of the dictionaries.
inline std::string KeyWord(int32_t number) { return "word" + std::to_string(number); }

}  // namespace bench
