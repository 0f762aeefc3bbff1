#pragma once

#include <optional>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "values/date/date_imp.h"
#include "vell/date.h"

namespace vell {

// The classic Date. AutoInitDate makes the value and DateFinalizer drops it.
struct DateObject : RuntimeObject {
  std::optional<DateImp> imp;
};

extern ClassDecl<DateObject> DateClass;

// A classic Date at the local date and time now.
ObjectHandle NewClassicDate();
ObjectHandle NewDateFromTotalSeconds(double secondsFrom1904);

// When the year, month or day is 0, the date stays today's and only the time is taken.
ObjectHandle NewDateFromFields(const DateRecord& fields);

// Malformed text raises UnsupportedFormatException and gives the date and time now.
ObjectHandle DateFromSQLDateTimeString(const string& text);
string DateToSQLDateTimeString(RuntimeObject* date);

}  // namespace vell
