// Whether the address sanitizer checks the tests, as 1 or 0; the library keeps its own, out of the
// tests' reach. GCC says so with a macro of its own; clang only answers through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VELL_ADDRESS_SANITIZER
#define VELL_ADDRESS_SANITIZER 0
#endif
