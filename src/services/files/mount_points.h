#pragma once

#include <string>
#include <vector>

namespace vell {

// The folders that a table in the format of /etc/mtab names. The root comes first, even when the
// table lacks it or cannot be read.
std::vector<std::string> ReadMountPoints(const char* tablePath = "/etc/mtab");

}  // namespace vell
