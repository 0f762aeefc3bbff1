// Help for the property tables of built-in classes.
#pragma once

#include <vector>

#include "standin/class_builder.h"

namespace standin {

template <auto Accessor>
struct ParameterAdapter;

template <typename Result, typename... Value, Result (*Accessor)(RuntimeObject*, Value...)>
struct ParameterAdapter<Accessor> {
  static Result Call(RuntimeObject* self, uint32_t, Value... value) {
    return Accessor(self, value...);
  }
};

// A getter or setter that takes no property parameter, in the form that a property record needs.
template <auto Accessor>
inline constexpr auto kWithParameter = &ParameterAdapter<Accessor>::Call;

// A method that adds a receiver, in the form that "ActionSource" needs: the library passes on what
// it answers.
template <void (*Add)(RuntimeObject*, RuntimeObject*)>
bool AddReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  Add(self, receiver);
  return true;
}

using Properties = std::vector<Property>;

}  // namespace standin
