// JSON text, from and to the values of the classic and the newer API.
//
// Generation takes any value. What JSON cannot express, or nests 128 deep, raises the API's
// InvalidArgumentException with the path of the value. Parsing accepts only a map or an array, and
// its dictionaries tell keys apart by case.
#pragma once

#include "vell/auto.h"
#include "vell/types.h"

VELL_BEGIN_DECLS

// Doubles are written through the Format picture, if there is one, and else with 20 digits.
VELL_API stringStorage* GenerateJSONString(RuntimeObject* value, stringStorage* format,
                                           bool expanded);

// Doubles get at most `decimalPlaces`, unless that is negative. `indentation` counts spaces.
VELL_API stringStorage* GenerateJSONStringWithOptions(RuntimeObject* value, bool compact,
                                                      int64_t decimalPlaces, int64_t indentation);

// Reads the bytes as UTF-8, whatever their label, into a Dictionary or an array of Variants. Bad
// text raises JSONException.
VELL_API RuntimeObject* ParseJSONString(stringStorage* text);

// Where the error lies, in characters. These serve JSONException too.
VELL_API int64_t InvalidJSONException_Offset(RuntimeObject* self);
VELL_API void InvalidJSONException_SetOffset(RuntimeObject* self, int64_t offset);

VELL_API RuntimeText* GenerateJSON(RuntimeAuto value);

// Gives a Vell.Core.Dictionary or an array of Auto values. Bad text raises
// Vell.Data.InvalidJSONException.
VELL_API RuntimeAuto ParseJSON(RuntimeText* text);

VELL_API int64_t VellCore_InvalidJSONException_Offset(RuntimeObject* self);
VELL_API void VellCore_InvalidJSONException_SetOffset(RuntimeObject* self, int64_t offset);

VELL_END_DECLS
