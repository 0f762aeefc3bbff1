// What every header of the binary interface shares.
//
// The rules of the whole interface:
//  - Arguments are borrowed. A returned object, array, String or Text carries one reference, which
//    the caller drops.
//  - Nil is the null pointer. The empty String and the empty Text are Nil.
//  - A function that raises leaves the exception pending (see exception.h) and returns its neutral
//    result: Nil, false or 0.
//  - A property accessor's `parameter` is the word from its property entry; most ignore it.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#define VELL_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define VELL_BEGIN_DECLS extern "C" {
#define VELL_END_DECLS }
#define VELL_STATIC_ASSERT(condition) static_assert(condition)
#else
#define VELL_BEGIN_DECLS
#define VELL_END_DECLS
#define VELL_STATIC_ASSERT(condition) _Static_assert(condition, #condition)
#endif

// Pin down a record that the application reads and writes by offset.
#define VELL_ASSERT_OFFSET(type, field, offset) \
  VELL_STATIC_ASSERT(offsetof(type, field) == (offset))
#define VELL_ASSERT_SIZE(type, size) VELL_STATIC_ASSERT(sizeof(type) == (size))

typedef struct RuntimeObject RuntimeObject;  // object.h
typedef struct RuntimeClass RuntimeClass;    // class.h
typedef struct RuntimeArray RuntimeArray;    // array.h
typedef struct stringStorage stringStorage;  // string.h
typedef struct RuntimeText RuntimeText;      // opaque; text.h

// The address of a function of any type. It is converted back to its own type to be called.
typedef void (*RuntimeCode)(void);
