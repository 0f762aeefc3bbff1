#pragma once

#include "base/c_handle.h"
#include "core/text/icu.h"

// Owners of ICU objects, each constructed from the result of the matching open function. A failed
// open leaves the handle null.
namespace vell {

using CalendarHandle = CHandle<UCalendar, ucal_close>;
using CollatorHandle = CHandle<UCollator, ucol_close>;
using ConverterHandle = CHandle<UConverter, ucnv_close>;
using DateFormatHandle = CHandle<UDateFormat, udat_close>;
using NumberFormatHandle = CHandle<UNumberFormat, unum_close>;

}  // namespace vell
