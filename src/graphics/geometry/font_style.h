#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

// The unit of a font size. Applications can store any other code too.
enum class FontUnit : uint8_t { kDefault, kPixels, kPoints, kInches, kMillimeters };

// The bits of a text style word.
inline constexpr uint8_t kTextBold = 1;
inline constexpr uint8_t kTextItalic = 2;
inline constexpr uint8_t kTextUnderline = 4;

// The font that a control hands to its widget, or to a Graphics.
struct FontStyle {
  string name;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  FontUnit unit = FontUnit::kDefault;
  float size = 0;  // 0 or less: the theme's size

  // Takes on `other` and says whether that changed anything. Letter case counts in the name.
  bool Update(const FontStyle& other);

  uint8_t StyleBits() const {
    return (bold ? kTextBold : 0) | (italic ? kTextItalic : 0) | (underline ? kTextUnderline : 0);
  }
};

}  // namespace vell
