// The language's global functions by declaration, for look-ups by plug-ins.

#include <array>
#include <string_view>

#include "core/string/string.h"
#include "vell/arithmetic.h"
#include "vell/introspection.h"

namespace vell {
namespace {

struct GlobalFunctionRow {
  std::string_view declaration;
  RuntimeCode function;
};

template <typename Function>
RuntimeCode Code(Function* function) {
  return reinterpret_cast<RuntimeCode>(function);
}

const GlobalFunctionRow kGlobalFunctions[] = {
    {"Pow(base As Double, exponent As Double) As Double", Code(RuntimePow)},
};

}  // namespace
}  // namespace vell

using namespace vell;

uint32_t IntrinsicCount() { return std::size(kGlobalFunctions); }

stringStorage* IntrinsicDeclaration(uint32_t index) {
  if (index >= IntrinsicCount()) return nullptr;
  return string(kGlobalFunctions[index].declaration, kEncodingASCII).Release();
}

RuntimeCode IntrinsicFunction(uint32_t index) {
  return index < IntrinsicCount() ? kGlobalFunctions[index].function : nullptr;
}
