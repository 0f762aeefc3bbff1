#include "values/array/array.h"

#include "base/check.h"
#include "core/object/class_record.h"
#include "values/array/method_tables.h"

namespace vell {
namespace {

void ArrayReleaseHook(RuntimeObject* object) {
  RuntimeArray* const array = AsArray(object);
  if (VELL_CHECK(array)) array->methodTable->Free(array);
}

}  // namespace

RuntimeClass ArrayClass = {
    .name = "Array", .flags = kSizedObjectsFlag, .releaseHook = ArrayReleaseHook};

RuntimeArray* AsArray(RuntimeObject* object) {
  return RuntimeObjectIsArray(object) ? reinterpret_cast<RuntimeArray*>(object) : nullptr;
}

RuntimeArray* UnwrapArray(RuntimeArray* array) {
  if (!array || array->methodTable != &kCastWrapperMethods) return array;
  return reinterpret_cast<ArrayCastWrapper*>(array)->wrappedArray;
}

int32_t ElementTypeOf(RuntimeArray* array) { return array->methodTable->ElementTypeCode(array); }

int32_t DimensionsOf(RuntimeArray* array) {
  return static_cast<int32_t>(array->methodTable->UBound(array, kArrayDimensionCount));
}

int64_t ElementCountOf(RuntimeArray* array) {
  uint64_t count = 1;
  for (int32_t dimension = DimensionsOf(array); dimension > 0; --dimension) {
    count *= static_cast<uint64_t>(array->methodTable->UBound(array, dimension) + 1);
  }
  return static_cast<int64_t>(count);
}

const char* StructureNameOf(RuntimeArray* array) {
  if (array->methodTable != &kStructureArrayMethods) return nullptr;
  const char* const name = reinterpret_cast<StructureArray*>(array)->structName;
  return name ? name : "";
}

RuntimeClass* ElementClassOf(RuntimeArray* array) {
  if (array->methodTable != &kCastWrapperMethods) return nullptr;
  return reinterpret_cast<ArrayCastWrapper*>(array)->targetClass;
}

}  // namespace vell
