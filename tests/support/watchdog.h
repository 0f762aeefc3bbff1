#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace test {

// Fails each test for what it leaves behind; see runtime.h.
class Watchdog : public testing::EmptyTestEventListener {
 public:
  Watchdog();

 private:
  void OnTestStart(const testing::TestInfo&) override;
  void OnTestEnd(const testing::TestInfo&) override;

  std::map<std::string, int64_t> mObjectsAtStart;
};

}  // namespace test
