#pragma once

#include <optional>
#include <string>

#include "core/string/string.h"
#include "core/text/text.h"

// What the conversions of integers, floating-point numbers and Currency have in common.
namespace vell {

// Each conversion has two faces, which raise different classes for the same failure.
enum class Api { kText, kString };

inline constexpr char kNilLocaleMessage[] = "Locale cannot be Nil.";
inline constexpr char kBadPatternMessage[] = "Bad format";

// Both raise the classic InvalidArgumentException for the String API. For the Text API they raise
// Vell.Core.InvalidArgumentException and Vell.Core.BadDataException.
void RaiseInvalidArgument(Api api, const TextHandle& message);
void RaiseBadData(Api api, const TextHandle& message);

// A String argument as Text. Bytes without an encoding are read as ASCII.
TextHandle ArgumentToText(stringStorage* argument);

// The same for the readers that take what they can: a byte that makes no character is read as a
// replacement character, where it would make the whole Text empty and so lose the number before it.
TextHandle ArgumentToReadableText(stringStorage* argument);

// The UTF-8 form; nothing, with an exception pending, when there is a lone surrogate.
std::optional<std::string> UTF8OrRaise(const TextHandle& text);

}  // namespace vell
