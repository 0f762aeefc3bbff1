// Builds class records the way the language's compiler would. A class is written as a table:
//
//   Define({.name = "Clock", .base = "Timer", .handlers = {{"Action", Tick}}});
//   Object clock = New("Clock");
//
// Every name is a string literal, or lives as long as one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "standin/code.h"
#include "standin/values.h"
#include "vell/class.h"

namespace standin {

struct Handler {
  const char* event;
  Code code;
};

// One with the name and signature of an inherited method overrides it.
struct Method {
  const char* name;
  const char* signature = "%%";  // "%result%parameters", in type codes.
  Code code;
  uint32_t flags = 0;
  Code invoker;
  std::vector<const char*> attributes;
};

struct Property {
  const char* name;
  const char* typeCode;
  Code getter;  // (object, parameter)
  Code setter;  // (object, parameter, value)
  uint32_t parameter = 0;
  uint32_t flags = 0;
  std::vector<const char*> attributes;
};

struct Implementation {
  const char* interface;
  std::vector<Code> methods;  // In the interface's order.
};

struct Class {
  const char* name;
  const char* base = nullptr;
  uint32_t flags = kPropertiesBackwardsFlag;  // Or kInterfaceFlag, or 0.
  uint32_t dataSize = 0;                      // Its own, without the base's; see Data.
  Code construct;
  Code destructor;
  Code release;
  std::vector<const char*> events;  // Those that it declares.
  std::vector<Handler> handlers;    // Those that it implements.
  std::vector<Method> methods;
  std::vector<Property> properties;
  std::vector<Implementation> interfaces;
};

// The base class and the interfaces exist already.
RuntimeClass* Define(const Class& description);

// A static table of built-in classes. Tables may refer to each other's classes in any order.
struct BuiltInClasses {
  BuiltInClasses(std::initializer_list<Class> classes);
};

// Defines the classes of every table. Only the first call does anything.
void DefineBuiltInClasses();

// The newest class of that name. A missing one ends the program, as it would end a compilation.
RuntimeClass* ClassNamed(std::string_view name);

Object New(std::string_view className);
bool IsA(RuntimeObject* object, std::string_view className);

// The `dataSize` bytes that a class keeps in its instances, zeroed at creation.
void* DataOf(RuntimeObject* object, const RuntimeClass* owner);

template <typename T>
T& Data(RuntimeObject* object, const RuntimeClass* owner) {
  return *static_cast<T*>(DataOf(object, owner));
}

// The place of an event in the class's events, from 0.
uint32_t EventIndex(const RuntimeClass* record, std::string_view event);

// The language's AddHandler. The handler takes the object first.
void AddHandler(RuntimeObject* object, std::string_view event, Code handler);

// The language's AddressOf and WeakAddressOf. `invoker` takes the delegate, then the arguments;
// `method` takes the target if there is one, then the arguments.
enum class Hold { kStrongly, kWeakly };
Object Delegate(Code invoker, Code method, RuntimeObject* target = nullptr,
                Hold hold = Hold::kStrongly, const char* signature = "%%");

}  // namespace standin

// Defines the built-in classes and binds the library to them. It needs no display: afterwards
// everything works that needs no window.
extern "C" VELL_API void StandinBindClasses(void);
