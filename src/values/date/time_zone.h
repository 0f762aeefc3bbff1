#pragma once

#include "core/object/handle.h"
#include "values/date/time_zone_imp.h"

namespace vell {

// Raises NilObjectException and gives null for Nil and for a TimeZone without a value.
const TimeZoneImp* TimeZoneImpOrRaise(RuntimeObject* timeZone);

ObjectHandle NewTimeZoneObject(const TimeZoneImp& imp);

}  // namespace vell
