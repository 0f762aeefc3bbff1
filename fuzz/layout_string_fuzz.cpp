// No layout string may make the walk read outside it, or a setter misbehave.

#include "standin/class_builder.h"
#include "vell/control.h"

namespace {

using namespace standin;

template <typename T>
void Ignore(RuntimeObject*, uint32_t, T) {}

// A real control, with a property of each type that controls lack, two of no valid type, one that
// is read-only, and a read-only one that hides the control's own Left.
RuntimeClass* DefineTarget() {
  StandinBindClasses();
  return Define({.name = "Target",
                 .base = "DesktopButton",
                 .properties = {{"c", "c", nullptr, Ignore<uint32_t>},
                                {"d", "f8", nullptr, Ignore<double>},
                                {"h", "i2", nullptr, Ignore<int16_t>},
                                {"y", "y", nullptr, Ignore<RuntimeText*>},
                                {"o", "o", nullptr, Ignore<RuntimeObject*>},
                                {"u", "u", nullptr, Ignore<uint8_t>},
                                {"r", "i4", nullptr, nullptr},
                                {"left", "i8", nullptr, nullptr}}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RuntimeClass* const sTarget = DefineTarget();
  const std::string_view layout(reinterpret_cast<const char*>(data), size);
  RuntimeMassPropertySetter(Own(RuntimeNewObject(sTarget)), Str(layout, kNoEncoding));
  return 0;
}
