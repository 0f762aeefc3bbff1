// The run-time half of the language's Introspection: questions about Auto values and classes, and
// calls through the entries of class records.
#pragma once

#include "vell/auto.h"
#include "vell/class.h"
#include "vell/types.h"

VELL_BEGIN_DECLS

// The kind of the value: 0 Nil, 1 to 4 Int8 to Int64, 5 to 8 UInt8 to UInt64, 9 Single, 10 Double,
// 11 Currency, 12 Text, 13 an object, 14 Ptr, 15 Boolean, 16 Color, 17 String, 18 OSType,
// 19 CString, 20 WString, 21 PString, 23 WindowPtr, 24 a structure, 25 an array.
// The language's global functions: each row's declaration, such as "Pow(base As Double, exponent As
// Double) As Double", and the entry point that implements it. Overloads follow each other in the
// order in which a look-up by declaration tries them. An index must be below the count.
VELL_API uint32_t IntrinsicCount(void);
VELL_API stringStorage* IntrinsicDeclaration(uint32_t index);
VELL_API RuntimeCode IntrinsicFunction(uint32_t index);

VELL_API int64_t Introspection_Auto_Type(RuntimeAuto value);

// A value, or an array's elements, of another kind than the question is about raises
// TypeMismatchException.
VELL_API RuntimeText* Introspection_Auto_StructName(RuntimeAuto value);
VELL_API int64_t Introspection_Auto_ArrayRank(RuntimeAuto value);
VELL_API int64_t Introspection_Auto_ArrayElementType(RuntimeAuto value);
VELL_API RuntimeText* Introspection_Auto_ArrayStructName(RuntimeAuto value);
// Nil for an object array that is not a cast wrapper.
VELL_API RuntimeClass* Introspection_Auto_ArrayClass(RuntimeAuto value);

// A Nil class raises NilObjectException.
VELL_API RuntimeObject* Introspection_NewObject(RuntimeClass* classPtr);
VELL_API bool Introspection_ObjectIsA(RuntimeObject* object, RuntimeClass* classPtr);

VELL_API RuntimeClass* Introspection_ObjectClass(RuntimeObject* object);
VELL_API RuntimeClass* Introspection_ClassListHead(void);

// Hands the method's code, or the object's override of a virtual one, to the method's invoker:
// uint64_t (code, object, arguments). Gives 0 when the class is an interface that the object does
// not implement. A Nil method or invoker raises NilObjectException and gives 0.
VELL_API uint64_t Introspection_GenericInvoker(RuntimeClass* classPtr, const RuntimeMethod* method,
                                               RuntimeObject* object, void* arguments);

// Each calls the accessor with the remaining arguments. A Nil accessor raises NilObjectException
// and gives 0.
typedef uint64_t (*IntrospectionGetter)(RuntimeObject* object, uint64_t a, uint64_t b);
typedef uint64_t (*IntrospectionSetter)(RuntimeObject* object, uint64_t a, uint64_t b, uint64_t c);
VELL_API uint64_t Introspection_GenericGetter(IntrospectionGetter getter, RuntimeObject* object,
                                              uint64_t a, uint64_t b);
VELL_API uint64_t Introspection_GenericSetter(IntrospectionSetter setter, RuntimeObject* object,
                                              uint64_t a, uint64_t b, uint64_t c);

VELL_END_DECLS
