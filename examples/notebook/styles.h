// Which characters of a note are bold or italic, as the database keeps it: a JSON list of runs,
// each [start, length, style], where start and length count characters and style is the sum of
// kBold and kItalic.
//
//   [[0, 8, 1], [20, 5, 3]]
#pragma once

#include <string>

#include "standin/values.h"

namespace notebook {

inline constexpr int kBold = 1;
inline constexpr int kItalic = 2;

// Of a StyledText.
std::string StylesOf(RuntimeObject* styled);

// What is not a sound run is passed over, since the database may hold anything.
void ApplyStyles(RuntimeObject* styled, const std::string& styles);

}  // namespace notebook
