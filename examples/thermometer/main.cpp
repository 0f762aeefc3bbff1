// An application that uses the Thermometer plug-in: its compiled code would list the plug-in's
// members in the section "vell_plugins", as this does, and find them resolved after start-up.

#include <cstdio>

#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/plugin.h"

using namespace standin;

namespace {

constexpr char kPlugin[] = "libthermometer.so";

enum Member { kCelsius, kWarm, kCount };

[[gnu::section("vell_plugins"), gnu::used]] PluginSectionEntry gPlugins[kCount] = {
    {"Celsius(fahrenheit As Double) As Double", nullptr, kPlugin, nullptr},
    {"Thermometer.Warm(by As Double)", nullptr, kPlugin, nullptr},
};

template <typename Signature>
Signature* Resolved(Member member) {
  return reinterpret_cast<Signature*>(gPlugins[member].resolvedEntrypoint);
}

// The classes that the compiler makes for what the plug-in defines.
void DefineClasses() {
  DefineBuiltInClasses();
  Define({.name = "Thermometer", .events = {"Changed"}});
  Define({.name = "Gauge",
          .base = "DesktopUIControl",
          .construct = CustomControlConstructor,
          .destructor = CustomControlDestructor,
          .handlers = {{"CreatePane", CustomControlCreatePane}}});
}
STANDIN_INITIALIZER(DefineClasses);

Object gThermometer;

void Changed(RuntimeObject*, double reading) { std::printf("The reading is now %.1f\n", reading); }

void Start() {
  if (auto* celsius = Resolved<double(double)>(kCelsius)) {
    std::printf("98.6 F is %.1f C\n", celsius(98.6));
  }
  gThermometer = New("Thermometer");
  AddHandler(gThermometer, "Changed", Changed);
  if (auto* warm = Resolved<void(RuntimeObject*, double)>(kWarm)) warm(gThermometer, 21.5);
  OpenWindow({.properties = {{"Title", "Thermometer"}},
              .controls = {{.type = "Gauge", .name = "Level", .bounds = {{130, 20, 40, 160}}}}});
}

}  // namespace

int main() { return Run({.start = Start}); }
