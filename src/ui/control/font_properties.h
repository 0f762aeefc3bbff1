// The font of a control that shows text. Such a control's record has a FontProperties named mFont,
// and a Pane() whose result, unless null, has a SetFont.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/control/runtime_control.h"

namespace vell {

struct FontProperties {
  string name;
  float size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint8_t unit = 0;
};

inline FontStyle GetControlFontStyle(const FontProperties& font) {
  return {.name = font.name,
          .bold = font.bold,
          .italic = font.italic,
          .underline = font.underline,
          .unit = static_cast<FontUnit>(font.unit),
          .size = font.size};
}

// The type in which an entry point takes and gives a field.
template <typename Field>
using FontArgument = std::conditional_t<std::is_same_v<Field, string>, stringStorage*, Field>;

// The name of a Nil control's font is Nil; any other field of its font raises NilObjectException.
template <typename Record, typename Field>
FontArgument<Field> GetFontProperty(RuntimeObject* self, Field FontProperties::*field) {
  if constexpr (std::is_same_v<Field, string>) {
    return self ? (RecordOrRaise<Record>(self)->mFont.*field).Retain() : nullptr;
  } else {
    const Record* control = RecordOrRaise<Record>(self);
    return control ? control->mFont.*field : Field{};
  }
}

template <typename Record, typename Field>
void SetFontProperty(RuntimeObject* self, Field FontProperties::*field, FontArgument<Field> value) {
  Record* control = RecordOrRaise<Record>(self);
  if (!control) return;
  control->mFont.*field = Field(value);
  if (auto* pane = control->Pane()) pane->SetFont(GetControlFontStyle(control->mFont));
}

}  // namespace vell

// Define the setter, or both entry points, of one field of a record's font.
#define VELL_FONT_SETTER(Record, field, Setter)                      \
  void Setter(RuntimeObject* self, uint32_t,                         \
              FontArgument<decltype(FontProperties::field)> value) { \
    SetFontProperty<Record>(self, &FontProperties::field, value);    \
  }

#define VELL_FONT_PROPERTY(Record, field, Getter, Setter)                               \
  FontArgument<decltype(FontProperties::field)> Getter(RuntimeObject* self, uint32_t) { \
    return GetFontProperty<Record>(self, &FontProperties::field);                       \
  }                                                                                     \
  VELL_FONT_SETTER(Record, field, Setter)
