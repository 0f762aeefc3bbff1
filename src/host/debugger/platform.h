// What the debugger needs of the operating system and the desktop.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/loop/pollable.h"

namespace vell {

class ClassDeclBase;

// What a debugger-callable function takes first. The environment may send any word for it, so an
// object or an Auto is checked before the call: the function would read it as one.
enum class DebuggerArgument {
  kObject,
  kAuto,
  kIndex,  // or nothing at all
};

struct DebuggerFunction {
  void* address = nullptr;
  DebuggerArgument takes = DebuggerArgument::kObject;
  // For a function that reads its object as one of these classes, unchecked as compiled code may:
  // it is handed no other. Empty when it takes any object, or checks it itself.
  std::span<const ClassDeclBase* const> classes;
};

// Debugger-callable functions by name.
using DebuggerFunctionMap = std::map<std::string, DebuggerFunction, std::less<>>;

// The functions that the environment may call, filled once when debugging starts.
DebuggerFunctionMap& DebuggerFunctions();
// Enters every row of the table.
void FillDebuggerFunctions(DebuggerFunctionMap& functions);

class DebuggerPlatform {
 public:
  virtual ~DebuggerPlatform() = default;

  // The start of the executable's code, and its length; 0 and 0 when it cannot be found.
  virtual uintptr_t GetCodeSection(uint32_t& length) = 0;
  virtual uint64_t GetTOC() = 0;
  // Tells the user that nobody listens at the address; true to wait on.
  virtual bool CannotConnect(std::string_view address);
  // Before the program runs on.
  virtual void BeforeResume() {}
  // The bytes, or none when some are not readable.
  virtual std::vector<uint8_t> SafeRead(uintptr_t address, int64_t length) = 0;
  // Has the main loop break on its next pass.
  virtual void ArmDeferredBreak() = 0;
  virtual int32_t ProcessID() = 0;
  virtual void RegisterFunctions(DebuggerFunctionMap& functions);
  virtual void BeforeQuit() {}
  // A reply to a command that the stub does not know, or to a stale one.
  virtual std::optional<std::string> HandleUnknownCommand(std::string_view /*line*/) { return {}; }
};

class DebuggerPlatformLinux final : public DebuggerPlatform {
 public:
  ~DebuggerPlatformLinux() override;

  uintptr_t GetCodeSection(uint32_t& length) override;
  uint64_t GetTOC() override { return 0; }
  bool CannotConnect(std::string_view address) override;
  void BeforeResume() override;
  std::vector<uint8_t> SafeRead(uintptr_t address, int64_t length) override;
  void ArmDeferredBreak() override;
  int32_t ProcessID() override;

 private:
  class DeferredBreakPoller final : public Pollable {
   public:
    void Poll() override;
    // Set by whichever thread arms it; the list is changed on the main thread.
    std::atomic<bool> mRegistered = false;
  };

  DeferredBreakPoller mPoller;
};

}  // namespace vell
