// Pieces of the SQL that the database layer writes itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vell {

// The name in square brackets, so that it may hold any character and be a word of the language.
// Nothing for a name that brackets cannot hold: one with "]" or a zero byte.
std::optional<std::string> BracketedName(std::string_view name);

// A table's name, each part between dots in brackets, so that "main.people" names the table in
// its schema. Nothing when a part cannot be held, as above.
std::optional<std::string> QualifiedName(std::string_view name);

// A literal in single quotes, each quote in it doubled.
std::string QuotedLiteral(std::string_view text);

// An optional sign, digits, an optional fraction and an optional exponent.
bool IsDecimalNumber(std::string_view text);

}  // namespace vell
