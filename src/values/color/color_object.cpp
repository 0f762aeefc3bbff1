#include "values/color/color_object.h"

#include "core/exception/raise.h"
#include "core/reflection/member_lookup.h"

namespace vell {

Color ConvertObjectToColor(RuntimeObject* object) {
  auto* convert = LoadObjectMethod<Color(RuntimeObject*)>(object, "Operator_Convert() As Color");
  return convert ? convert(object) : 0;
}

bool IsSimpleColorGroup(RuntimeObject* object) {
  constexpr int32_t kPlatform = 1;
  constexpr int32_t kLastSimpleMode = 1;
  auto* mode = LoadObjectMethod<int32_t(RuntimeObject*, int32_t)>(
      object,
      "Mode(platform as ColorGroup.Platforms = ColorGroup.Platforms.Current) As ColorGroup.Modes");
  return !mode || mode(object, kPlatform) <= kLastSimpleMode;
}

std::optional<SlotColor> ColorInSlot(const ObjectHandle& slot, Color plain) {
  const ObjectHandle object = slot;
  if (!object) return SlotColor{plain};
  const bool wasPending = IsExceptionPending();
  const auto isOverruled = [&] { return (!wasPending && IsExceptionPending()) || slot != object; };
  const Color color = ConvertObjectToColor(object.Get());
  if (isOverruled()) return std::nullopt;
  const bool isSimple = IsSimpleColorGroup(object.Get());
  if (isOverruled()) return std::nullopt;
  return SlotColor{color, isSimple};
}

}  // namespace vell
