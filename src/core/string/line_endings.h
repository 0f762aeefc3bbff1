#pragma once

#include "core/string/string.h"

namespace vell {

// The platform's line ending: a line feed, labelled ASCII.
inline string EndOfLineString() { return string('\n'); }

// Replaces every CR LF pair, lone CR and lone LF. The replacement is converted to the source's
// encoding.
string ReplaceLineEndings(StringRef source, StringRef replacement);

}  // namespace vell
