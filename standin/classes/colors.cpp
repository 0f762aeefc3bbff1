/*
 * Provides the color functions of the language and a small ColorGroup class whose state is kept in
 * the object itself. The shared methods on the color class ignore their object and pass on to the
 * library. A group is made by NewColorGroup and read back through GroupOf.
 */
#include "standin/colors.h"

#include <charconv>
#include <string>

#include "standin/class_builder.h"
#include "vell/color.h"
#include "vell/theme_colors.h"

namespace standin {
namespace {

// Lives in zeroed instance memory where no constructor runs, so all zeros must remain a valid
// value.
struct ColorGroup {
  uint32_t color;
  ColorGroupMode mode;
};

ColorGroup& GroupOf(RuntimeObject* self) {
  return Data<ColorGroup>(self, ClassNamed("ColorGroup"));
}

// Reads "&hAARRGGBB"; anything else is black.
uint32_t ColorFromString(RuntimeObject*, stringStorage* hexColor) {
  const std::string text = Bytes(hexColor);
  uint32_t color = 0;
  // Parsing stops at the first character that is no hex digit, and a failed or overflowing parse
  // leaves the 0 in place. "&hFF" gives 0x000000FF, while "&h1FFFFFFFF" gives 0.
  if (text.starts_with("&h"))
    std::from_chars(text.data() + 2, text.data() + text.size(), color, 16);
  return color;
}

bool SelectedFromDialog(RuntimeObject*, uint32_t* color, stringStorage* prompt, bool) {
  return selectColor(color, prompt);
}

const BuiltInClasses kColors = {
    {.name = "Color._ColorClass",
     .methods = {{"AccentThemeColor", "%c%", [](RuntimeObject*) { return getAccentThemeColor(); }},
                 {"FillColor", "%c%", [](RuntimeObject*) { return getFillColor(); }},
                 {"FrameColor", "%c%", [](RuntimeObject*) { return getFrameColor(); }},
                 {"FromString", "%c%s", ColorFromString},
                 {"IsDarkMode", "%b%", [](RuntimeObject*) { return IsDarkMode(); }},
                 {"SelectedFromDialog", "%b%&csb", SelectedFromDialog}}},
    {.name = "ColorGroup",
     .dataSize = sizeof(ColorGroup),
     .methods =
         {{"Operator_Convert", "%c%", [](RuntimeObject* self) { return GroupOf(self).color; }},
          {"Mode", "%i4<ColorGroup.Modes>%i4<ColorGroup.Platforms>",
           [](RuntimeObject* self, int32_t) { return static_cast<int32_t>(GroupOf(self).mode); }}}},
};

}  // namespace

// New leaves color and mode zero, so both are written before the group is handed out.
Object NewColorGroup(uint32_t color, ColorGroupMode mode) {
  Object group = New("ColorGroup");
  GroupOf(group) = {color, mode};
  return group;
}

}  // namespace standin
