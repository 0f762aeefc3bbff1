// The WeakRef of the newer API.

#include "core/object/class_decl.h"
#include "core/object/weak_reference.h"
#include "vell/exception.h"
#include "vell/object.h"

namespace vell {
namespace {

struct WeakRefData {
  WeakHandle target;
};

ClassDecl<WeakRefData> FrameworkWeakRefClass("vell.Core.WeakRef");

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* WeakRef_Create(RuntimeObject* target) {
  if (!target) {
    RaiseNilObjectException();
    return nullptr;
  }
  ObjectHandle weakRef = FrameworkWeakRefClass.NewInstance();
  if (weakRef) FrameworkWeakRefClass.GetData(weakRef)->target.Reset(target);
  return weakRef.Release();
}

RuntimeObject* WeakRef_Value(RuntimeObject* self) {
  const WeakRefData* weakRef = FrameworkWeakRefClass.GetData(self);
  return weakRef ? weakRef->target.Resolve().Release() : nullptr;
}

void WeakRef_Destructor(RuntimeObject* self) {
  if (WeakRefData* weakRef = FrameworkWeakRefClass.GetData(self)) weakRef->target.Reset();
}
