// Whatever either parser accepts must come out of generation as a text that it reads the same way,
// and with an open string after it must be refused, as with any text after the value.

#include <cstdlib>

#include "standin/class_builder.h"
#include "standin/variants.h"
#include "vell/exception.h"
#include "vell/json.h"

namespace {

using namespace standin;

// Each gives nothing for a text that is refused.
std::string ThroughClassic(std::string_view text) {
  const Object value = Own(ParseJSONString(Str(text)));
  return value ? Take(GenerateJSONString(value, nullptr, text.size() % 2 == 0)) : "";
}

std::string ThroughNewer(std::string_view text) {
  const Auto value = OwnAuto(ParseJSON(Txt(text)));
  return value ? Take(GenerateJSON(value)) : "";
}

std::string Compact(std::string_view text) {
  return Take(GenerateJSONString(Own(ParseJSONString(Str(text))), nullptr, false));
}

// An open string takes in the rest of the text, so a reader may overlook it.
bool EitherAcceptsAnOpenStringAfter(std::string_view text) {
  const std::string followed = std::string(text) + '"';
  const bool classic = Own(ParseJSONString(Str(followed)));
  Own(RuntimeTakeCurrentException());
  const bool newer = OwnAuto(ParseJSON(Txt(followed)));
  Own(RuntimeTakeCurrentException());
  return classic || newer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string classic = ThroughClassic(input);
  const bool raised = Own(RuntimeTakeCurrentException());
  if (raised != classic.empty() || (!raised && Compact(classic) != Compact(input))) std::abort();
  if (!raised && EitherAcceptsAnOpenStringAfter(input)) std::abort();

  const std::string newer = ThroughNewer(input);
  if (!Own(RuntimeTakeCurrentException()) && ThroughNewer(newer) != newer) std::abort();
  return 0;
}
