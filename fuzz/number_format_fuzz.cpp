// Input: the eight bytes of a Double, then a picture for Format that also serves as an ICU pattern.

#include <cstring>
#include <string_view>

#include "standin/class_builder.h"
#include "standin/locales.h"
#include "vell/exception.h"
#include "vell/number.h"

using namespace standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  double value = 0;
  if (size < sizeof value) return 0;
  std::memcpy(&value, data, sizeof value);
  const String picture =
      Str({reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value});

  Own(StringStrDouble(value));
  Own(StringFormat(picture, true, value));
  Own(Double_ToStringWithFormat(NewRawLocale(), picture, value));
  Own(RuntimeTakeCurrentException());
  return 0;
}
