// A call that goes up a layer. The layer that makes the call declares the hook, once, beside what
// the call is about, and src/host/app/wiring.cpp fills every hook while the library loads:
//
//   VELL_HOOK(gRunLoopPass, void(Blocking));   // in core/loop/loop_hooks.h
//   gRunLoopPass.Fill(MainLoopIteration);      // in host/app/wiring.cpp
//   gRunLoopPass(Blocking::kYes);              // anywhere at or above core/loop
#pragma once

#include <utility>

namespace vell {

class HookBase {
 public:
  HookBase(const HookBase&) = delete;
  HookBase& operator=(const HookBase&) = delete;

  const char* Name() const { return mName; }
  virtual bool IsFilled() const = 0;

  // Every hook that the library declares, the last registered first.
  static const HookBase* First() { return sFirst; }
  const HookBase* Next() const { return mNext; }

 protected:
  constexpr explicit HookBase(const char* name) : mName(name) {}
  ~HookBase() = default;

 private:
  friend struct HookRegistrar;

  static inline constinit HookBase* sFirst = nullptr;
  const char* mName;
  HookBase* mNext = nullptr;
};

template <typename Signature>
class Hook;

template <typename Result, typename... Args>
class Hook<Result(Args...)> final : public HookBase {
 public:
  using Function = Result (*)(Args...);

  constexpr explicit Hook(const char* name) : HookBase(name) {}

  void Fill(Function function) { mFunction = function; }
  bool IsFilled() const override { return mFunction != nullptr; }

  // Until it is filled, which is only while the library's statics are being made, a hook does
  // nothing and gives the zero of its result.
  Result operator()(Args... args) const {
    return mFunction ? mFunction(std::forward<Args>(args)...) : Result();
  }

 private:
  Function mFunction = nullptr;
};

// Enters a hook in the list, apart from the hook itself, which is constant-initialised: so filling
// it does not depend on the order in which the library's files make their statics.
struct HookRegistrar {
  explicit HookRegistrar(HookBase& hook) { hook.mNext = std::exchange(HookBase::sFirst, &hook); }
};

}  // namespace vell

#define VELL_HOOK(name, Signature)                      \
  inline constinit ::vell::Hook<Signature> name(#name); \
  inline const ::vell::HookRegistrar name##Registrar(name)
