#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

#include "vell/types.h"

namespace standin {

// The address of a handler, hook or method. A compiler would emit a function for each; here any
// function or lambda will do, also one that captures. Such a lambda is kept until the process ends,
// so it should capture objects by reference.
class Code {
 public:
  Code() = default;
  Code(std::nullptr_t) {}

  template <typename Function>
  requires std::is_function_v<Function> Code(Function* function)
      : mAddress(reinterpret_cast<RuntimeCode>(function)) {}

  template <typename Lambda>
  requires requires { &Lambda::operator(); }
  Code(Lambda lambda) {
    if constexpr (requires { +lambda; }) {
      mAddress = reinterpret_cast<RuntimeCode>(+lambda);
    } else {
      mAddress = Close(std::move(lambda), &Lambda::operator());
    }
  }

  operator RuntimeCode() const { return mAddress; }

  template <typename Signature>
  Signature* As() const {
    return reinterpret_cast<Signature*>(mAddress);
  }

 private:
  // How a value is passed.
  enum class Passing { kVoid, kWord8, kWord16, kWord32, kWord64, kFloat, kDouble };
  using Body = std::function<void(void* result, void** arguments)>;

  template <typename T>
  static constexpr Passing PassingOf() {
    if constexpr (std::is_void_v<T>) {
      return Passing::kVoid;
    } else if constexpr (std::is_floating_point_v<T>) {
      return sizeof(T) == sizeof(float) ? Passing::kFloat : Passing::kDouble;
    } else {
      static_assert(std::is_scalar_v<T>, "the binary interface passes only scalars");
      constexpr size_t kSize = sizeof(T[1]);
      return kSize == 1   ? Passing::kWord8
             : kSize == 2 ? Passing::kWord16
             : kSize == 4 ? Passing::kWord32
                          : Passing::kWord64;
    }
  }

  template <typename Result, typename... Args, typename Lambda, size_t... Index>
  static void Call(Lambda& lambda, void* result, [[maybe_unused]] void** arguments,
                   std::index_sequence<Index...>) {
    // An integer result always fills its register.
    using Stored = std::conditional_t<std::is_integral_v<Result>, int64_t, Result>;
    if constexpr (std::is_void_v<Result>) {
      lambda(*static_cast<Args*>(arguments[Index])...);
    } else {
      *static_cast<Stored*>(result) = lambda(*static_cast<Args*>(arguments[Index])...);
    }
  }

  template <typename Lambda, typename Result, typename... Args>
  static RuntimeCode Close(Lambda lambda, Result (Lambda::*)(Args...) const) {
    return MakeClosure(PassingOf<Result>(), {PassingOf<Args>()...},
                       [lambda = std::move(lambda)](void* result, void** arguments) {
                         Call<Result, Args...>(lambda, result, arguments,
                                               std::index_sequence_for<Args...>());
                       });
  }

  static RuntimeCode MakeClosure(Passing result, std::initializer_list<Passing> parameters,
                                 Body body);

  RuntimeCode mAddress = nullptr;
};

}  // namespace standin
