// OLE automation exists only on another desktop system. An "OLEObject" can be made and passed
// around, but every call that would reach an OLE server raises OLEException.

#include "base/inert_functions.h"
#include "core/exception/raise.h"
#include "values/array/array.h"
#include "vell/array.h"
#include "vell/other_platforms.h"
#include "vell/variant.h"

namespace vell {
namespace {

// With hasValue false, ValueOrSelf answers with the object itself and ignores value. HeldValue
// reads value without looking at the flag, so code that fills value must set the flag too, or the
// two will disagree.
struct OLEObject : RuntimeObject {
  int64_t handle = 0;
  bool hasValue = false;
  ObjectHandle value;
};

// Holds one argument as either a single value or an array. isArray records which setter ran last.
// Neither setter clears the other's field, so both references can be held at once.
struct OLEParameter : RuntimeObject {
  bool passByRef = false;
  bool isArray = false;
  int64_t position = 0;
  int64_t type = 0;
  ObjectHandle value;
  ArrayHandle valueArray;
};

ClassDecl<OLEObject> OLEObjectClass("OLEObject");
ClassDecl<OLEParameter> OLEParameterClass("OLEParameter");

// Raising does not leave the function: for a Nil self the exception is set and a null record comes
// back. Every caller therefore has to test the result before touching a field. The cast itself is
// unchecked, so self must really be a Record.
template <typename Record>
Record* DataOrRaise(RuntimeObject* self) {
  if (!self) RaiseNilObjectException();
  return static_cast<Record*>(self);
}

// Returns to its caller after raising, which is why the functions below still need a return
// statement after it.
void RaiseNotSupported() {
  RaiseExceptionWithMessage(OLEExceptionClass, "OLE not supported on this platform.", 1);
}

// The upper bound of -1 is what leaves the array without elements.
RuntimeArray* NewEmptyObjectArray() { return CreateArray(1, kArrayOfObject, -1); }

// The value that the object stands for, which is Nil for a Nil object.
RuntimeObject* HeldValue(RuntimeObject* self) {
  // The pointer is borrowed from the object's handle. A caller that passes it out as a result must
  // take a reference first, as OLEObjectOperatorConvert does.
  return self ? static_cast<OLEObject*>(self)->value.Get() : nullptr;
}

// The held value, or the object itself.
RuntimeObject* ValueOrSelf(RuntimeObject* self) {
  // The conditional covers the whole "self && hasValue" test, so a Nil self falls to the last
  // branch and comes back as Nil.
  return self && static_cast<OLEObject*>(self)->hasValue ? HeldValue(self) : self;
}

}  // namespace
}  // namespace vell

using namespace vell;

// No constructor here fills the record, so a new object keeps the defaults of its members: handle
// 0, hasValue false and no value.
VELL_DOES_NOTHING(OLEObjectConstructor, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(OLEObjectCopyConstructor, RuntimeObject*, RuntimeObject*)
VELL_DOES_NOTHING(OLEObjectIDispatchConstructor, RuntimeObject*, void*)
VELL_DOES_NOTHING(OLEObjectProgramIDConstructor, RuntimeObject*, stringStorage*)
VELL_DOES_NOTHING(OLEObjectNewInstanceConstructor, RuntimeObject*, stringStorage*, bool)
VELL_DOES_NOTHING(OLEObjectDestructor, RuntimeObject*)

RuntimeObject* OLEObjectInvoke(RuntimeObject*, stringStorage*) {
  // The null result only satisfies the signature; the pending exception is what tells the caller
  // that the call failed.
  RaiseNotSupported();
  return nullptr;
}

RuntimeObject* OLEObjectInvokeWithParams(RuntimeObject*, stringStorage*, RuntimeArray*) {
  RaiseNotSupported();
  return nullptr;
}

void OLEObjectInvokeNoReturnValue(RuntimeObject*, stringStorage*) { RaiseNotSupported(); }

void OLEObjectInvokeWithParamsNoReturnValue(RuntimeObject*, stringStorage*, RuntimeArray*) {
  RaiseNotSupported();
}

RuntimeObject* OLEObjectPropertyGetter(RuntimeObject*, stringStorage*) {
  RaiseNotSupported();
  return nullptr;
}

void OLEObjectPropertySetter(RuntimeObject*, stringStorage*, RuntimeObject*) {
  RaiseNotSupported();
}

void OLEObjectPropertySetterWithParameters(RuntimeObject*, stringStorage*, RuntimeArray*,
                                           RuntimeObject*) {
  RaiseNotSupported();
}

void OLEObjectPropertySetterWithValue(RuntimeObject*, stringStorage*, RuntimeObject*) {
  RaiseNotSupported();
}

RuntimeObject* OLEObjectOperatorLookup(RuntimeObject*, stringStorage*) {
  RaiseNotSupported();
  return nullptr;
}

void OLEObjectNoReturnOperatorLookup(RuntimeObject*, stringStorage*) { RaiseNotSupported(); }

void OLEObjectOperatorLookupSetterWithParameters(RuntimeObject*, stringStorage*, RuntimeArray*,
                                                 RuntimeObject*) {
  RaiseNotSupported();
}

// Answers with an empty array where the object getters answer null, so code that goes on with the
// exception pending still has an array to look at.
RuntimeArray* OLEObjectPropertyArrayGetter(RuntimeObject*, stringStorage*) {
  RaiseNotSupported();
  return NewEmptyObjectArray();
}

RuntimeArray* OLEObjectPropertyArrayWithParametersGetter(RuntimeObject*, stringStorage*,
                                                         RuntimeArray*) {
  RaiseNotSupported();
  return NewEmptyObjectArray();
}

// These give the zero of their return type, a null pointer or the number 0, where the calls above
// raise.
VELL_ANSWERS_ZERO(stringStorage*, OLEObjectTypeName, RuntimeObject*)
VELL_ANSWERS_ZERO(void*, OLEObjectGetHandle, RuntimeObject*)
VELL_ANSWERS_ZERO(int64_t, DrovVariantToCOMVARIANT, RuntimeObject*, void*)
VELL_ANSWERS_ZERO(RuntimeObject*, COMVARIANTToDrovVariant, const void*)

RuntimeObject* OLEObjectOperatorConvert(RuntimeObject* self) {
  // ValueOrSelf only borrows, so a reference is added here for the caller to own.
  return RuntimeLockObject(ValueOrSelf(self));
}

// An object without a value is compared as itself, whereas the arithmetic below uses HeldValue and
// so sees Nil in that case.
int32_t OLEObjectOperatorCompare(RuntimeObject* self, RuntimeObject* other) {
  return VariantCompare(ValueOrSelf(self), other);
}

// Only self is unwrapped; other goes on as it is. If self holds an Int32 of 7 and other is 5,
// VariantAdd gives 12. If nothing is held, VariantAdd receives Nil, raises a Nil object exception
// and returns null.
RuntimeObject* OLEObjectOperatorAdd(RuntimeObject* self, RuntimeObject* other) {
  return VariantAdd(HeldValue(self), other);
}
RuntimeObject* OLEObjectOperatorSubtract(RuntimeObject* self, RuntimeObject* other) {
  return VariantSubtract(HeldValue(self), other);
}
RuntimeObject* OLEObjectOperatorMultiply(RuntimeObject* self, RuntimeObject* other) {
  return VariantMultiply(HeldValue(self), other);
}
// Two integers divide as doubles here, so a held 7 divided by 2 gives 3.5; the integer division
// below gives 3.
RuntimeObject* OLEObjectOperatorDivide(RuntimeObject* self, RuntimeObject* other) {
  return VariantDivide(HeldValue(self), other);
}
RuntimeObject* OLEObjectOperatorIntegerDivide(RuntimeObject* self, RuntimeObject* other) {
  return VariantIntegerDivide(HeldValue(self), other);
}
RuntimeObject* OLEObjectOperatorModulo(RuntimeObject* self, RuntimeObject* other) {
  return VariantModulo(HeldValue(self), other);
}
// Two integers are combined bit by bit, so a held 6 with 3 gives 2. Other types give a Boolean.
RuntimeObject* OLEObjectOperatorAnd(RuntimeObject* self, RuntimeObject* other) {
  return VariantAnd(HeldValue(self), other);
}
RuntimeObject* OLEObjectOperatorOr(RuntimeObject* self, RuntimeObject* other) {
  return VariantOr(HeldValue(self), other);
}

// Serves the expression in which the object stands on the right, so other is passed first. Order
// matters even for addition, since two strings are joined left to right.
RuntimeObject* OLEObjectOperatorAddRight(RuntimeObject* self, RuntimeObject* other) {
  return VariantAdd(other, HeldValue(self));
}
// With 10 as other and a held 3 the result is 7, not -7.
RuntimeObject* OLEObjectOperatorSubtractRight(RuntimeObject* self, RuntimeObject* other) {
  return VariantSubtract(other, HeldValue(self));
}
RuntimeObject* OLEObjectOperatorMultiplyRight(RuntimeObject* self, RuntimeObject* other) {
  return VariantMultiply(other, HeldValue(self));
}
RuntimeObject* OLEObjectOperatorDivideRight(RuntimeObject* self, RuntimeObject* other) {
  return VariantDivide(other, HeldValue(self));
}
RuntimeObject* OLEObjectOperatorIntegerDivideRight(RuntimeObject* self, RuntimeObject* other) {
  return VariantIntegerDivide(other, HeldValue(self));
}
RuntimeObject* OLEObjectOperatorModuloRight(RuntimeObject* self, RuntimeObject* other) {
  return VariantModulo(other, HeldValue(self));
}

RuntimeObject* OLEObjectOperatorNegate(RuntimeObject* self) {
  return VariantNegate(HeldValue(self));
}
RuntimeObject* OLEObjectOperatorNot(RuntimeObject* self) { return VariantNot(HeldValue(self)); }

// A Nil self raises and then reads as false; the number getters below give 0 in the same case.
bool OLEParameterPassByrefGetter(RuntimeObject* self, uint32_t) {
  const auto* parameter = DataOrRaise<OLEParameter>(self);
  return parameter && parameter->passByRef;
}

// On a Nil self the exception is raised and nothing is stored.
void OLEParameterPassByrefSetter(RuntimeObject* self, uint32_t, bool byRef) {
  if (auto* parameter = DataOrRaise<OLEParameter>(self)) parameter->passByRef = byRef;
}

int64_t OLEParameterPositionGetter(RuntimeObject* self, uint32_t) {
  const auto* parameter = DataOrRaise<OLEParameter>(self);
  return parameter ? parameter->position : 0;
}

void OLEParameterPositionSetter(RuntimeObject* self, uint32_t, int64_t position) {
  if (auto* parameter = DataOrRaise<OLEParameter>(self)) parameter->position = position;
}

int64_t OLEParameterTypeGetter(RuntimeObject* self, uint32_t) {
  const auto* parameter = DataOrRaise<OLEParameter>(self);
  return parameter ? parameter->type : 0;
}

void OLEParameterTypeSetter(RuntimeObject* self, uint32_t, int64_t type) {
  if (auto* parameter = DataOrRaise<OLEParameter>(self)) parameter->type = type;
}

// Retain gives the caller a reference of its own. The getter does not look at isArray, so after an
// array has been set it still gives the last single value.
RuntimeObject* OLEParameterValueGetter(RuntimeObject* self, uint32_t) {
  const auto* parameter = DataOrRaise<OLEParameter>(self);
  return parameter ? parameter->value.Retain() : nullptr;
}

// The handle keeps a reference of its own to the value, and assigning it replaces the one held
// before. An array set earlier stays in valueArray, though isArray no longer points to it.
void OLEParameterValueSetter(RuntimeObject* self, uint32_t, RuntimeObject* value) {
  auto* parameter = DataOrRaise<OLEParameter>(self);
  if (!parameter) return;
  parameter->isArray = false;
  parameter->value = ObjectHandle(value);
}

void OLEParameterValueArraySetter(RuntimeObject* self, uint32_t, RuntimeArray* values) {
  auto* parameter = DataOrRaise<OLEParameter>(self);
  if (!parameter) return;
  parameter->isArray = true;
  parameter->valueArray = ArrayHandle(values);
}

// Assigning null lets go of both references, whichever kind of value isArray names, since either
// field may be filled.
void OLEParameterDestructor(RuntimeObject* self) {
  auto* parameter = DataOrRaise<OLEParameter>(self);
  if (!parameter) return;
  parameter->value = nullptr;
  parameter->valueArray = nullptr;
}
