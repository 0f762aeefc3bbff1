// A library that stands in for each library that the run time loads or looks up at run time: it
// has one function of each one's table, under its real name and type, and lacks all the others.

#include <unicode/ucal.h>
#include <unicode/utypes.h>

struct tiff;

extern "C" int TIFFReadDirectory(tiff* file) { return file ? 2 : 1; }

const char* u_errorName(UErrorCode code) { return code == U_ZERO_ERROR ? "partial" : "?"; }

UDate ucal_getNow() { return 1234.5; }
