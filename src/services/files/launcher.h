#pragma once

#include <string>

namespace vell {

// Both functions hand a URL or a path, in UTF-8, to the program that BROWSER names, else to the
// first desktop launcher that is installed. An empty target does nothing. When no launcher can be
// run, a PlatformNotSupportedException is left pending.

// Waits for the launcher to end.
void LaunchURLOrFile(const std::string& target);

// Does not wait. Unless empty, `parameters` is one further argument.
void LaunchURLOrFileInBackground(const std::string& target, const std::string& parameters);

}  // namespace vell
