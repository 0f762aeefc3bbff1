// Locale objects, made as the language's own framework makes them.
#pragma once

#include <string_view>

#include "standin/values.h"

namespace standin {

// A Vell.Core.Locale.
Object NewLocale(std::string_view identifier);
Object NewRawLocale();

// The classic Locale, which wraps one of the above.
Object NewClassicLocale(RuntimeObject* frameworkLocale);

}  // namespace standin
