/*
 * Answers questions about the type of an Auto, the elements of an array and the class of an
 * object, and calls methods, getters and setters through code pointers. Arguments that must be of
 * some kind, or not Nil, first go through a Check helper, which raises an exception and gives
 * false; the function then returns null, 0 or false. A called method can give 0 as well, so only
 * the pending exception tells the two apart.
 */
#include "vell/introspection.h"

#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/object/class_record.h"
#include "core/object/code.h"
#include "values/array/array.h"
#include "values/auto/auto.h"
#include "values/variant/variant.h"

using namespace vell;

namespace {

bool CheckKind(bool isRightKind) {
  if (!isRightKind) RaiseTypeMismatch();
  return isRightKind;
}

bool CheckClass(const RuntimeClass* classPtr) {
  if (!classPtr) RaiseFrameworkException(NilObjectExceptionClass, "classPtr is Nil");
  return classPtr != nullptr;
}

template <typename Code>
bool CheckCode(Code code) {
  if (!code) RaiseNilObjectException();
  return code != nullptr;
}

ArrayHandle ArrayOrRaise(RuntimeAuto value) {
  if (!CheckKind(AutoTypeCodeOf(value) == AutoTypes::Array)) return nullptr;
  return ArrayHandle::Adopt(GetAutoArrayValue(value));
}

ArrayHandle ArrayOrRaise(RuntimeAuto value, int32_t elementType) {
  ArrayHandle array = ArrayOrRaise(value);
  // A value that is no array has raised already, so its elements are not checked and no second
  // exception follows.
  return array && CheckKind(ElementTypeOf(array.Get()) == elementType) ? array : nullptr;
}

RuntimeText* NameAsText(const char* name) {
  return UTF8Encoding().ConvertDataToText(name, Lossy::kYes).ValueOrRaise().Release();
}

// Where the object keeps its code for the virtual methods of a class or an interface.
const RuntimeCode* MethodTableFor(const RuntimeClass& owner, const RuntimeObject& object) {
  // Nothing here asks whether the object is of the owner class; the caller must pair them rightly.
  if (!IsInterface(owner)) return object.methodTable;
  // An interface has a table of its own for each class, and none where the class has no entry for
  // it.
  const RuntimeInterface* const entry = FindInterface(*object.classPtr, &owner);
  return entry ? entry->methodTable : nullptr;
}

}  // namespace

int64_t Introspection_Auto_Type(RuntimeAuto value) {
  return static_cast<int64_t>(AutoTypeCodeOf(value));
}

RuntimeText* Introspection_Auto_StructName(RuntimeAuto value) {
  if (!CheckKind(AutoTypeCodeOf(value) == AutoTypes::Structure)) return nullptr;
  return NameAsText(GetAutoStructValue(value).name);
}

int64_t Introspection_Auto_ArrayRank(RuntimeAuto value) {
  const ArrayHandle array = ArrayOrRaise(value);
  return array ? DimensionsOf(array.Get()) : 0;
}

int64_t Introspection_Auto_ArrayElementType(RuntimeAuto value) {
  const ArrayHandle array = ArrayOrRaise(value);
  return array ? ElementTypeOf(array.Get()) : 0;
}

RuntimeText* Introspection_Auto_ArrayStructName(RuntimeAuto value) {
  const ArrayHandle array = ArrayOrRaise(value, kArrayOfStructure);
  return array ? NameAsText(StructureNameOf(array.Get())) : nullptr;
}

RuntimeClass* Introspection_Auto_ArrayClass(RuntimeAuto value) {
  const ArrayHandle array = ArrayOrRaise(value, kArrayOfObject);
  return array ? ElementClassOf(array.Get()) : nullptr;
}

RuntimeObject* Introspection_NewObject(RuntimeClass* classPtr) {
  return CheckClass(classPtr) ? RuntimeNewObject(classPtr) : nullptr;
}

bool Introspection_ObjectIsA(RuntimeObject* object, RuntimeClass* classPtr) {
  // A Nil class raises and gives false, while a Nil object is left to RuntimeObjectIsa.
  return CheckClass(classPtr) && RuntimeObjectIsa(object, classPtr);
}

RuntimeClass* Introspection_ObjectClass(RuntimeObject* object) { return RuntimeClassOf(object); }

RuntimeClass* Introspection_ClassListHead() { return RuntimeGetClassList(); }

uint64_t Introspection_GenericInvoker(RuntimeClass* classPtr, const RuntimeMethod* method,
                                      RuntimeObject* object, void* arguments) {
  // A null method raises the same exception as a method without an invoker.
  if (!CheckCode(method ? method->invoker : nullptr)) return 0;
  auto* const invoke = CodeAs<uint64_t(RuntimeCode, RuntimeObject*, void*)>(method->invoker);
  // Without an object there is no table to look in, so even a virtual method then runs its own
  // code. classPtr is not looked at on this path and may be Nil.
  if (!(method->flags & kMethodVirtualFlag) || !object) {
    return invoke(method->code, object, arguments);
  }
  if (!CheckClass(classPtr)) return 0;
  const RuntimeCode* const table = MethodTableFor(*classPtr, *object);
  // The slot counts within the table of classPtr, so the method must belong to that class or
  // interface: slot 2 of an interface is other code than slot 2 of the object's class.
  return table ? invoke(table[method->slot], object, arguments) : 0;
}

uint64_t Introspection_GenericGetter(IntrospectionGetter getter, RuntimeObject* object, uint64_t a,
                                     uint64_t b) {
  return CheckCode(getter) ? getter(object, a, b) : 0;
}

uint64_t Introspection_GenericSetter(IntrospectionSetter setter, RuntimeObject* object, uint64_t a,
                                     uint64_t b, uint64_t c) {
  // Only the pointer is checked; the object, even a Nil one, and the three words reach the setter
  // as they came.
  return CheckCode(setter) ? setter(object, a, b, c) : 0;
}
