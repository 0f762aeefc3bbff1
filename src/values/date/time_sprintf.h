#pragma once

#include <string>
#include <string_view>

#include "values/date/calendar.h"

namespace vell {

// Like strftime, but on the classic calendar and with the names of date_names.h.
std::string TimeSprintf(std::string_view format, const DateRecord& date);

}  // namespace vell
