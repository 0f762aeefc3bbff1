#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vell {

// What a shell path has to escape.
inline constexpr std::string_view kShellPathSpecials = "'\"\\()& $`;|<>*?[]{}!#~\t\n";

// Puts a backslash before every byte that is one of `characters`, but a line feed among them
// between single quotes: after a backslash a shell would take it for the end of a continued line.
// Both functions work on UTF-8, and the text ends at its first zero byte.
std::string ShellEscape(std::string_view text, std::string_view characters = kShellPathSpecials);

// Drops each backslash and takes the byte after it literally; a quoted line feed is the line feed.
std::string ShellUnescape(std::string_view path);

// `folder`, which should end with "/", joined to the name of each entry but "." and "..".
std::vector<std::string> ListFolderEntryPaths(const std::string& folder);

}  // namespace vell
