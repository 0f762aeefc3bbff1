// Where the application keeps the files that it ships.
#pragma once

#include <string>
#include <string_view>

namespace vell {

// The last component of the executable's path.
std::string ExecutableName();

// The path of "<applicationName> Resources" beside the executable, else of "Resources" there;
// empty when neither exists.
std::string FindResourcesFolder(std::string_view applicationName);

}  // namespace vell
