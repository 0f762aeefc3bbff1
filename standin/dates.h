// Date objects, made as the language's own framework makes them.
#pragma once

#include <string_view>

#include "standin/values.h"

namespace standin {

// A classic Date from "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD".
Object NewClassicDate(std::string_view sqlDateTime);

// A Vell.Core.TimeZone, a Vell.Core.Date, and a DateTime around such a Date.
Object NewTimeZone(std::string_view name);
Object NewDate(double secondsFrom1970, std::string_view zoneName = "UTC");
Object NewDateTime(RuntimeObject* date);

}  // namespace standin
