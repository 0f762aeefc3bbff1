// What plug-ins register: their member functions go into the entry table, and their classes and
// controls are bound to the application's classes of the same names.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "vell/plugin.h"

namespace vell {

// The functions that the resolver hands out.
void RegisterPluginVersion(int32_t version);
void PluginRegisterClass(PluginClassDefinition* definition);
void PluginRegisterControl(PluginControlDefinition* definition);
void PluginRegisterMobileControl(PluginControlDefinition* definition);
void PluginRegisterModule(PluginModuleDefinition* definition);
void PluginRegisterMethod(PluginMethodDefinition* definition);
void PluginRegisterClassExtension(PluginClassDefinition* definition);
void PluginRegisterInterface(void* definition);

struct BoundPluginClass {
  PluginClassDefinition* definition;
  RuntimeClass* record;
};

struct LoadedControl {
  PluginControlDefinition* ctl;
  const PluginControlBehaviour* behaviour;  // As it was at registration.
};

struct NamedLoadedControl {
  std::string_view name;
  const LoadedControl* control;
  // The earlier records of the name, from libraries that registered it before.
  std::span<PluginControlDefinition* const> replaced;
};

// In the order of their first registration.
std::vector<BoundPluginClass> BoundPluginClasses();
std::vector<NamedLoadedControl> LoadedControls();

// Nil for a record that was never bound.
RuntimeClass* BoundClassOf(const PluginClassDefinition* definition);

// Unbinds every plug-in class record bound to a run-time class that is being destroyed, so that
// nothing makes instances of the freed class.
void ForgetPluginClassBinding(const RuntimeClass* record);

// The control registered under that name (ignoring case), or null.
const LoadedControl* FindLoadedControl(std::string_view name);

}  // namespace vell
