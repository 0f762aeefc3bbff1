#pragma once

#include "core/object/class_decl.h"
#include "values/date/vell_date_imp.h"

namespace vell {

// The newer API's DateInterval, whose data is its seven amounts.
extern ClassDecl<DateComponents> DateIntervalClass;

}  // namespace vell
