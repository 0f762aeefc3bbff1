#pragma once

#include <optional>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "values/date/vell_date_imp.h"
#include "vell/date.h"

namespace vell {

// The newer API's Date. It has no value until one of its constructors has succeeded.
struct DateData {
  std::optional<VellDateImp> imp;
};

extern ClassDecl<DateData> VellDateClass;

// Raises NilObjectException and gives null for Nil and for a Date without a value.
const VellDateImp* DateImpOrRaise(RuntimeObject* date);

ObjectHandle NewDateObjectFromImp(VellDateImp imp);

// In the current time zone.
ObjectHandle NewDateFromSeconds(double secondsFrom1970);

// Nil, without raising, when the text is not a date. A Nil locale is the raw locale.
ObjectHandle ParseDateWithLocale(const TextHandle& text, RuntimeObject* locale);

}  // namespace vell
