// What a Date or a DateTime is as a number and as a String. Other values give nothing.
#pragma once

#include <optional>

#include "core/string/string.h"

namespace vell {

// A Date counts from 1904 and a DateTime from 1970.
std::optional<double> DateSeconds(RuntimeObject* value);

std::optional<string> DateString(RuntimeObject* value);

}  // namespace vell
