/*
 * Asks an application object for its colour, and for its mode, while allowing for what the
 * application's code may do meanwhile. The slot functions copy the handle and note whether an
 * exception was already pending, run the object's code, then drop the answer if IsOverruled finds
 * a new exception or a changed slot.
 */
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
  // An object without a Mode method counts as simple, as do modes 0 and 1; mode 2 does not.
  return !mode || mode(object, kPlatform) <= kLastSimpleMode;
}

namespace {

// Whether the application's code that ran since `wasPending` raised, or replaced the object.
bool IsOverruled(bool wasPending, const ObjectHandle& slot, const ObjectHandle& object) {
  // An exception that was pending beforehand is not blamed on this call.
  return (!wasPending && IsExceptionPending()) || slot != object;
}

}  // namespace

std::optional<Color> ColorInSlot(const ObjectHandle& slot, Color plain) {
  const ObjectHandle object = slot;
  if (!object) return plain;
  const bool wasPending = IsExceptionPending();
  const Color color = ConvertObjectToColor(object.Get());
  if (IsOverruled(wasPending, slot, object)) return std::nullopt;
  return color;
}

std::optional<Color> ColorInSlotWhilePainting(const ObjectHandle& slot, Color plain) {
  if (slot) HandOverPendingException();
  return ColorInSlot(slot, plain);
}

std::optional<SlotColor> ColorAndModeInSlot(const ObjectHandle& slot, Color plain) {
  const ObjectHandle object = slot;
  const bool wasPending = IsExceptionPending();
  const std::optional<Color> color = ColorInSlot(slot, plain);
  // An empty slot ends here with the plain colour and isSimple left at true.
  if (!color || !object) return color ? std::optional(SlotColor{*color}) : std::nullopt;
  const bool isSimple = IsSimpleColorGroup(object.Get());
  if (IsOverruled(wasPending, slot, object)) return std::nullopt;
  return SlotColor{*color, isSimple};
}

}  // namespace vell
