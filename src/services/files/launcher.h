#pragma once

#include <string>

namespace vell {

// Both functions hand a URL or a path, in UTF-8, to the program that BROWSER names, else to the
// first desktop launcher that is installed. An empty target does nothing.

// Waits for the launcher to end. Raises PlatformNotSupportedException when none can be run.
void LaunchURLOrFile(const std::string& target);

// Does not wait, and says whether a launcher was started. Unless empty, `parameters` is one further
// argument.
bool LaunchURLOrFileInBackground(const std::string& target, const std::string& parameters);

}  // namespace vell
