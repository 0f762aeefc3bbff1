// Pieces of the SQL that the database layer writes itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vell {

// The name as the statement writes it: a plain name as it is, any other in square brackets.
// Nothing for a name that brackets cannot hold: one with "]" or a zero byte.
std::optional<std::string> WritableName(std::string_view name);

// The name in square brackets, or nothing, as above.
std::optional<std::string> BracketedName(std::string_view name);

// A literal in single quotes, each quote in it doubled.
std::string QuotedLiteral(std::string_view text);

// An optional sign, digits, an optional fraction and an optional exponent.
bool IsDecimalNumber(std::string_view text);

}  // namespace vell
