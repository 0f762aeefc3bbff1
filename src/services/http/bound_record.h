#pragma once

#include "core/object/class_decl.h"

namespace vell {

// The declaration of a class whose record lies behind the application's data and needs to know
// its object: once the record is made, its Bind(object) runs, which may raise.
template <typename T>
class BoundClassDecl final : public ClassDecl<T> {
 public:
  using ClassDecl<T>::ClassDecl;

  void Construct(RuntimeObject* object) const override {
    ClassDecl<T>::Construct(object);
    if (T* record = this->GetDataIfInstance(object)) record->Bind(object);
  }
};

}  // namespace vell
