// Reference counts for the C, length-prefixed and wide strings that compiled code gets from us.
#pragma once

#include <cstdint>

namespace vell {

// Each takes over a buffer from malloc and returns it with one lock on it, so that the matching
// exported unlock frees it. Null stands for a new empty string.
char* RegisterNewCString(char* buffer);
uint8_t* RegisterNewPString(uint8_t* buffer);
wchar_t* RegisterNewWString(wchar_t* buffer);

}  // namespace vell
