/*
 * Keeps registered tests in a linked list, newest first, and reports failed checks on stderr
 * without ending the test, so the checks after a failed one still run.
 */
#include "base/unit_test.h"

#include <cstdio>
#include <utility>

namespace vell {

// Constant-initialised, so a registrar in another file may run first.
UnitTest* gUnitTests = nullptr;

void RegisterUnitTest(UnitTest& test) { test.mNext = std::exchange(gUnitTests, &test); }

void UnitTestCheck(UnitTest& test, bool failed, const char* message, const char* file, int line) {
  if (failed) UnitTestFailure(test, message, file, line);
}

void UnitTestFailure(UnitTest&, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s at %s:%d\n", message, file, line);
  std::fflush(stderr);
}

namespace {

class TestCaseItself : public UnitTest {
  void Run() override {
    VELL_UNIT_ERROR_IF(1 == 0);
    VELL_UNIT_ASSERT(2 + 2 == 4);
  }
};

TestCaseItself sSelfTest;
const UnitTestRegistrar sRegistrar(sSelfTest);

}  // namespace
}  // namespace vell
