// The library's built-in self-test registry. Tests enter it while the library loads; the library
// never runs them.
#pragma once

#define VELL_UNIT_ERROR_IF(condition) \
  ::vell::UnitTestCheck(*this, (condition), "Error: " #condition, __FILE__, __LINE__)
#define VELL_UNIT_ASSERT(condition) \
  ::vell::UnitTestCheck(*this, !(condition), "Assert failed: " #condition, __FILE__, __LINE__)

namespace vell {

class UnitTest {
 public:
  virtual ~UnitTest() = default;
  virtual void Run() = 0;
  virtual void SetUp() {}
  virtual void TearDown() {}

  UnitTest* Next() const { return mNext; }

 private:
  friend void RegisterUnitTest(UnitTest& test);
  UnitTest* mNext = nullptr;
};

// The test that was registered last.
extern UnitTest* gUnitTests;

void RegisterUnitTest(UnitTest& test);
void UnitTestCheck(UnitTest& test, bool failed, const char* message, const char* file, int line);
void UnitTestFailure(UnitTest& test, const char* message, const char* file, int line);

// A static one of these stands next to each test.
struct UnitTestRegistrar {
  explicit UnitTestRegistrar(UnitTest& test) { RegisterUnitTest(test); }
};

}  // namespace vell
