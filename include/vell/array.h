// Language arrays: their records, the method table through which every element operation goes,
// and the entry points that make them.
//
// Lower bounds are always 0, an upper bound of -1 marks an empty dimension, and the first index
// varies fastest in the buffer. An index outside the bounds raises OutOfBoundsException.
#pragma once

#include "vell/object.h"
#include "vell/types.h"

VELL_BEGIN_DECLS

// What the elements of an array are.
enum ArrayElementType {
  kArrayOfInt32 = 0,
  kArrayOfSingle = 1,
  kArrayOfDouble = 2,
  kArrayOfString = 3,
  kArrayOfObject = 4,
  kArrayOfUInt8 = 5,
  kArrayOfInt8 = 6,
  kArrayOfUInt16 = 7,
  kArrayOfInt16 = 8,
  kArrayOfUInt32 = 9,
  kArrayOfUInt64 = 10,
  kArrayOfInt64 = 11,
  kArrayOfStructure = 12,  // Made only by RuntimeCreateStructureArray.
  kArrayOfPtr = 13,
  kArrayOfColor = 14,
  kArrayOfCurrency = 15,
  kArrayOfBoolean = 16,
  kArrayOfText = 17,
  kArrayOfAuto = 18,
  kArrayOfDelegate = 19  // An object array, which reports kArrayOfObject.
};

// Given in place of a dimension, makes UBound answer the number of dimensions.
enum { kArrayDimensionCount = -1 };

// The operations of an array. Indexes and bounds are int32_t. With more than two dimensions, and
// always for structure arrays and cast wrappers, those after the first are variadic arguments. T is
// the element type; for a structure array, the address of the structure's bytes.
//
// Insert, Remove, IndexOf and the sorts serve one dimension only and are otherwise null.
// Structure arrays cannot be sorted or searched.
typedef struct ArrayMethodTable {
  // T (array, index...). An integer comes back extended to 64 bits, a counted value with a
  // reference for the caller.
  RuntimeCode Get;
  // void (array, T value, index...)
  RuntimeCode Set;
  RuntimeCode GetAlias;
  RuntimeCode SetAlias;
  // void (array, upperBound...), variadic with more than one dimension. Values keep their indexes.
  RuntimeCode Redim;
  // void (array, index, T value). The index may be one past the last.
  RuntimeCode Insert;
  void (*Remove)(RuntimeArray* array, int32_t index);
  // Ascending and not stable. Strings and Texts are sorted and searched ignoring case.
  void (*Sort)(RuntimeArray* array);
  // Moves the elements of the companion arrays, which end with null, along with the array's own.
  void (*SortWith)(RuntimeArray* array, ...);
  // int32_t (array, T value, startIndex), -1 when there is no such element.
  RuntimeCode IndexOf;
  void (*Shuffle)(RuntimeArray* array);
  // Dimensions count from 1.
  int64_t (*UBound)(RuntimeArray* array, int64_t dimension);
  // The delegate is invoked as int64_t (delegate, T a, T b); a negative result puts a before b.
  void (*SortWithDelegate)(RuntimeArray* array, RuntimeObject* delegate);
  int64_t (*LBound)(RuntimeArray* array, int64_t dimension);
  // Called by the library when the array's memory is released.
  void (*Free)(RuntimeArray* array);
  int64_t (*ElementSize)(RuntimeArray* array);
  int32_t (*ElementTypeCode)(RuntimeArray* array);
  // The type name (const char*) of a structure array or the target class (RuntimeClass*) of a
  // cast wrapper. Null in every other table.
  void* (*StructureName)(RuntimeArray* array);
} ArrayMethodTable;

// An array made by CreateArray. Structure arrays and cast wrappers also travel as RuntimeArray*,
// but share only the header, methodTable and buffer with this record.
struct RuntimeArray {
  RuntimeObject header;
  const ArrayMethodTable* methodTable;
  void* buffer;  // Null when there is no element.
  int32_t dimensions;
  uint64_t bufferLength;   // In bytes.
  int32_t growthCount;     // The elements that the next Insert into a full buffer makes room for.
  int32_t upperBounds[1];  // One for each dimension.
};

// An array of structures: blocks of plain bytes that are neither counted nor compared.
typedef struct StructureArray {
  RuntimeObject header;
  const ArrayMethodTable* methodTable;
  void* buffer;
  char* structName;
  int32_t elementSize;
  int32_t dimensions;
  uint64_t bufferLength;
  int32_t growthCount;
  int32_t upperBounds[1];  // One for each dimension.
} StructureArray;

// A view of an object array that stores only instances of one class and otherwise raises
// IllegalCastException.
typedef struct ArrayCastWrapper {
  RuntimeObject header;
  const ArrayMethodTable* methodTable;
  void* buffer;  // That of the wrapped array when the wrapper was made; never updated.
  RuntimeArray* wrappedArray;
  RuntimeClass* targetClass;
} ArrayCastWrapper;

VELL_ASSERT_OFFSET(ArrayMethodTable, Insert, 5 * 8);
VELL_ASSERT_OFFSET(ArrayMethodTable, UBound, 11 * 8);
VELL_ASSERT_SIZE(ArrayMethodTable, 18 * 8);
VELL_ASSERT_OFFSET(RuntimeArray, methodTable, 48);
VELL_ASSERT_OFFSET(RuntimeArray, dimensions, 64);
VELL_ASSERT_OFFSET(RuntimeArray, bufferLength, 72);
VELL_ASSERT_OFFSET(RuntimeArray, upperBounds, 84);
VELL_ASSERT_SIZE(RuntimeArray, 88);
VELL_ASSERT_OFFSET(StructureArray, structName, 64);
VELL_ASSERT_OFFSET(StructureArray, dimensions, 76);
VELL_ASSERT_OFFSET(StructureArray, upperBounds, 92);
VELL_ASSERT_SIZE(StructureArray, 96);
VELL_ASSERT_OFFSET(ArrayCastWrapper, wrappedArray, 64);
VELL_ASSERT_SIZE(ArrayCastWrapper, 80);

// One int32_t upper bound follows for each dimension. When the elements cannot be allocated the
// array is empty in every dimension and nothing is raised.
VELL_API RuntimeArray* CreateArray(int32_t dimensions, int32_t elementType, ...);
VELL_API RuntimeArray* RuntimeCreateStructureArray(const char* structName, int32_t dimensions,
                                                   int32_t elementSize, ...);
VELL_API RuntimeArray* RuntimeArrayCreateSingleDimBoundedArray(int32_t elementType,
                                                               int32_t upperBound);
// Gives the array itself when the class is null or the array already is a wrapper.
VELL_API RuntimeArray* RuntimeCreateArrayCastWrapper(RuntimeArray* array,
                                                     RuntimeClass* targetClass);

// A Nil array raises NilObjectException; the first then gives 0, the second -1.
VELL_API int64_t RuntimeUBound(RuntimeArray* array);
VELL_API int64_t RuntimeUBound2Param(RuntimeArray* array, int64_t dimension);

VELL_API RuntimeArray* RuntimeCreateByteArrayFromBuffer(const void* data, int32_t length);
// Writes exactly destinationLength bytes: the source is cut, or padded with zeros.
VELL_API void RuntimeCopyByteArrayToBuffer(void* destination, int32_t destinationLength,
                                           RuntimeArray* source);

VELL_API void RuntimeLockArray(RuntimeArray* array);
VELL_API void RuntimeUnlockArray(RuntimeArray* array);
VELL_API void RuntimeLockUnlockArrays(RuntimeArray* arrayToLock, RuntimeArray* arrayToUnlock);

// Direct access to one-dimension arrays. A Nil array raises NilObjectException.
VELL_API RuntimeCode RuntimeArrayDirectGetGetProc(RuntimeArray* array);
VELL_API RuntimeCode RuntimeArrayDirectGetSetProc(RuntimeArray* array);
VELL_API RuntimeCode RuntimeArrayDirectGetInsertProc(RuntimeArray* array);
// The low 32 bits of the element, as a signed number.
VELL_API int64_t RuntimeDirectReadIntArray(RuntimeArray* array, int32_t index);
VELL_API stringStorage* RuntimeDirectReadStringArray(RuntimeArray* array, int32_t index);
VELL_API RuntimeObject* RuntimeDirectReadObjectArray(RuntimeArray* array, int32_t index);
// Returns the destination.
VELL_API void* RuntimeDirectReadStructureArray(RuntimeArray* array, int32_t index,
                                               void* destination);
VELL_API void RuntimeDirectWriteObjectArray(RuntimeArray* array, int32_t index,
                                            RuntimeObject* value);
VELL_API void RuntimeDirectWriteStructureArray(RuntimeArray* array, int32_t index,
                                               const void* source);
// Appends the low 32 bits of the value, as a signed number.
VELL_API void RuntimeIntArrayAppend(RuntimeArray* array, int64_t value);

VELL_END_DECLS
