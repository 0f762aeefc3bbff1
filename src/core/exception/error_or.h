#pragma once

#include <concepts>
#include <utility>
#include <variant>

#include "base/check.h"
#include "core/object/handle.h"
#include "vell/exception.h"

namespace vell {

// An exception that has not been raised. The wrapper tells it from a result that is an object.
struct Failure {
  ObjectHandle exception;
};

// The result of an operation that can fail: a value, or the exception that says why there is none.
// The operation raises nothing; the entry point that called it does.
//
//   if (closed) return Failure{MakeFrameworkException(FrameworkIOExceptionClass, "Closed")};
//   const uint64_t size = VELL_TRY(stream.Length());
//   return stream.ReadInt32().ValueOrRaise();
template <typename T>
class [[nodiscard]] ErrorOr {
 public:
  template <std::convertible_to<T> From = T>
  ErrorOr(From&& value) : mOutcome(std::in_place_type<T>, std::forward<From>(value)) {}
  ErrorOr(Failure failure) : mOutcome(std::move(failure)) {}

  bool HasValue() const { return std::holds_alternative<T>(mOutcome); }

  T& Value() { return Expect<T>("mHasValue"); }
  Failure& Error() { return Expect<Failure>("!mHasValue"); }

  // Raises the exception if there is one, and says whether there was.
  bool RaiseIfError() {
    if (HasValue()) return false;
    RuntimeRaiseException(Error().exception.Get());
    return true;
  }

  // The value, moved out; or the neutral value, with the exception pending.
  T ValueOrRaise() { return RaiseIfError() ? T() : std::move(Value()); }

 private:
  // After the report of a wrong guess the caller gets an empty one of what it asked for.
  template <typename Alternative>
  Alternative& Expect(const char* condition) {
    if (!VELL_CHECK_AS(std::holds_alternative<Alternative>(mOutcome), condition)) {
      mOutcome.template emplace<Alternative>();
    }
    return *std::get_if<Alternative>(&mOutcome);
  }

  std::variant<T, Failure> mOutcome;
};

}  // namespace vell

// The value of an ErrorOr, moved out; or else the enclosing function, which returns an ErrorOr too,
// returns the error.
#define VELL_TRY(expression)                                          \
  ({                                                                  \
    auto vellTried = (expression);                                    \
    if (!vellTried.HasValue()) return ::std::move(vellTried.Error()); \
    ::std::move(vellTried.Value());                                   \
  })
