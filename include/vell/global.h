// The language's global functions that belong to no larger subject, and soft declares.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The monotonic clock, from an arbitrary start. A tick is a sixtieth of a second.
VELL_API int64_t RuntimeTicks(void);
VELL_API double RuntimeMicroseconds(void);

// The one instance of "_SystemClass".
VELL_API RuntimeObject* getSystemObject(void);

VELL_API void RuntimeBeep(void);
// True while the Escape key is held down.
VELL_API bool getUserCancelled(RuntimeObject* unused, uint32_t parameter);
// True while a press of the right mouse button is being delivered.
VELL_API bool IsCMMClick(void);

// Hands the URL to the program that BROWSER names by its absolute path, or else to the desktop's
// launcher, and waits for that. Raises PlatformNotSupportedException when it cannot be run.
VELL_API void GlobalShowURL(stringStorage* url);

enum { kVellNotNumeric = 0, kVellNumericInteger = 1, kVellNumericFloatingPoint = 2 };

// What kind of literal the text is. A literal has no sign, and a decimal integer beyond 31 bits
// counts as floating point.
VELL_API int64_t RuntimeTypeOfNumeric(stringStorage* text);

// Toward zero, and no further than the limits; NaN gives 0.
VELL_API int64_t FPToInt(double value);
VELL_API int64_t SingleToInt(float value);
VELL_API double IntToFP(int64_t value);

// A function of a shared library, or null. The library may be named without its ".so" and version,
// or by a linker script. Answers are kept, also for a library that is missing. Any thread may ask.
VELL_API void* LoadFunctionPointerFromLibrary(const char* function, const char* library);
VELL_API bool IsFunctionAvailable(RuntimeObject* unused, stringStorage* function,
                                  stringStorage* library);

// There are no Apple events on this platform: each gives Nil.
VELL_API RuntimeObject* newAppleEventObject(void* unused1, void* unused2, void* unused3);
VELL_API RuntimeObject* getAppleEventTarget(void* unused1, void* unused2);
VELL_API RuntimeObject* newAppleEventTarget(void* unused1, void* unused2, void* unused3,
                                            void* unused4);

VELL_END_DECLS
