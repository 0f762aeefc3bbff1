#pragma once

#include <string>

#include "examples/notebook/store.h"

namespace notebook {

// Replaces whatever the file held. A failure throws std::runtime_error, with words for the user.
void WriteTextFile(const Path& path, const std::string& contents);

}  // namespace notebook
