/*
 * Wraps a TimeZoneImp in a runtime object for the TimeZone entry points. The constructors and
 * NewTimeZoneObject write the value through Store, and the getters read it back through
 * TimeZoneImpOrRaise. An object whose constructor raised therefore stays without a value, and its
 * getters raise as well.
 */
#include "values/date/time_zone.h"

#include <optional>

#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "vell/date.h"

namespace vell {
namespace {

// The newer API's TimeZone. It has no value until one of its constructors has succeeded.
struct TimeZoneData {
  std::optional<TimeZoneImp> imp;
};

ClassDecl<TimeZoneData> TimeZoneClass("vell.Core.TimeZone");

void Store(RuntimeObject* timeZone, const TimeZoneImp& imp) {
  if (TimeZoneData* data = TimeZoneClass.GetData(timeZone)) data->imp = imp;
}

}  // namespace

const TimeZoneImp* TimeZoneImpOrRaise(RuntimeObject* timeZone) {
  return ImpOrRaise(TimeZoneClass, timeZone);
}

ObjectHandle NewTimeZoneObject(const TimeZoneImp& imp) {
  ObjectHandle timeZone = TimeZoneClass.NewInstance();
  if (timeZone) Store(timeZone.Get(), imp);
  return timeZone;
}

}  // namespace vell

using namespace vell;

void TimeZone_ConstructorFromName(RuntimeObject* timeZone, RuntimeText* name) {
  if (!name) {
    return RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, "Name cannot be empty");
  }
  if (const std::optional<TimeZoneImp> imp = TimeZoneImp::FromName(name)) {
    return Store(timeZone, *imp);
  }
  RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                          TextConcat("Bad Timezone name: ", name));
}

void TimeZone_ConstructorFromGMTOffset(RuntimeObject* timeZone, int64_t seconds) {
  Store(timeZone, TimeZoneImp::FromGMTOffset(static_cast<int32_t>(seconds)));
}

RuntimeObject* TimeZone_Current() { return NewTimeZoneObject(TimeZoneImp::Current()).Release(); }

RuntimeText* TimeZone_Abbreviation(RuntimeObject* timeZone) {
  const TimeZoneImp* imp = TimeZoneImpOrRaise(timeZone);
  // Retain gives the caller a reference of its own, as the zone keeps its name. Null goes back
  // with the exception already pending.
  return imp ? imp->name.Retain() : nullptr;
}

int64_t TimeZone_SecondsFromGMT(RuntimeObject* timeZone) {
  const TimeZoneImp* imp = TimeZoneImpOrRaise(timeZone);
  // The offset was worked out when the value was made, so it does not follow a later change to or
  // from daylight saving time. A 0 can also mean that an exception is pending.
  return imp ? imp->secondsFromGMT : 0;
}
