// Internal consistency checks. A failed check is reported and the program goes on, so each macro
// yields whether the condition held and each site says what happens when it did not:
//
//   if (!VELL_CHECK(target)) return false;
#pragma once

#define VELL_CHECK(condition) VELL_CHECK_AS(condition, #condition)

// For a report that words the condition otherwise than the code does.
#define VELL_CHECK_AS(condition, text) \
  ::vell::CheckResult(static_cast<bool>(condition) || (VELL_FAIL(text), false))

// Adds a printf-style message to the report.
#define VELL_CHECK_FORMAT(condition, text, ...) \
  ::vell::CheckResult(static_cast<bool>(condition) || (VELL_FAIL_FORMAT(text, __VA_ARGS__), false))

// Reports that a place was reached which should not be.
#define VELL_FAIL(text) ::vell::RuntimeAssertionFailed(__FILE__, __LINE__, text, "", "")
#define VELL_FAIL_FORMAT(text, ...) \
  ::vell::RuntimeAssertionFailedFormat(__FILE__, __LINE__, text, "", __VA_ARGS__)

namespace vell {

[[gnu::cold]] bool RuntimeAssertionFailed(const char* file, int line, const char* condition,
                                          const char* message, const char* extra);
[[gnu::cold, gnu::format(printf, 5, 6)]] bool RuntimeAssertionFailedFormat(
    const char* file, int line, const char* condition, const char* extra, const char* format, ...);

// Lets a check stand as a statement without a warning about its unused value.
[[gnu::always_inline]] constexpr bool CheckResult(bool held) { return held; }

}  // namespace vell
