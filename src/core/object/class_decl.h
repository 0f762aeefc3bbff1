// The library's side of a built-in class. The application builds the class record; a static
// declaration names it, and start-up binds the two. Each of its events is declared where it is
// fired from (core/object/event.h):
//
//   struct TimerObject : RuntimeObject { int64_t period = 1000; };
//   ClassDecl<TimerObject> TimerClass("Timer");
//   const Event<void()> kAction(TimerClass, "Action");
//
// An entry point reaches the record of its object through RecordOrRaise, which answers Nil with a
// NilObjectException:
//
//   int64_t TimerPeriodGetter(RuntimeObject* self) {
//     const TimerObject* timer = RecordOrRaise<TimerObject>(self);
//     return timer ? timer->period : 0;
//   }
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/object/class_record.h"
#include "core/object/code.h"
#include "core/object/handle.h"
#include "vell/exception.h"

namespace vell {

constexpr size_t AlignToWord(size_t size) { return (size + 7) & ~size_t{7}; }

// An event that the library fires. Binding gives it its place, from 1, in the class's events.
struct EventDecl {
  const char* name = nullptr;
  uint32_t id = 0;
};

class ClassDeclBase;
class EventIndex;

// An event that an Event declares on a class, besides those that the class's declaration lists.
struct DeclaredEvent {
  EventDecl event;
  const ClassDeclBase* owner = nullptr;
  DeclaredEvent* next = nullptr;
};

// Only before start-up binds the declarations: a later one is reported and never fires.
void DeclareEvent(DeclaredEvent& event);

// Declarations are never destroyed, since objects may outlive the statics.
class ClassDeclBase {
 public:
  // `events` are those that this class itself declares, without the inherited ones, and without
  // those that an Event declares.
  explicit ClassDeclBase(const char* name, const ClassDeclBase* super = nullptr,
                         std::initializer_list<const char*> events = {});
  ClassDeclBase(const ClassDeclBase&) = delete;
  ClassDeclBase& operator=(const ClassDeclBase&) = delete;

  const char* Name() const { return mName; }

  // Nil if the application has no such class.
  RuntimeClass* Class() const { return mClassPtr; }

  // Nil, with NilObjectException pending, if the class is missing or memory runs out.
  ObjectHandle NewInstance() const;

  bool IsInstance(const RuntimeObject* object) const {
    return object && DescendsFrom(object->classPtr, mClassPtr);
  }
  bool IsInstance(const ObjectHandle& object) const { return IsInstance(object.Get()); }

  // The object's handler, or Nil. Events are fired through Event, which knows the handler's type.
  RuntimeCode LookupEventHandler(RuntimeObject* object, const EventDecl& event) const;
  // Names compare without regard to ASCII case.
  RuntimeCode LookupEventHandlerByName(RuntimeObject* object, std::string_view name) const;

  // Bytes to reserve before the header when the class keeps no properties there.
  virtual size_t GetPrefixSize() const { return 0; }

  // The size of an object, from its header on, of which the application needs `languageSize`.
  virtual size_t GetInstanceSize(size_t languageSize) const = 0;

  virtual void Construct(RuntimeObject* object) const = 0;
  virtual void Destruct(RuntimeObject* object) const = 0;

 protected:
  ~ClassDeclBase() = default;

  size_t RecordSize(size_t recordSize, size_t languageSize) const;

  // For a declaration made after start-up bound the others, of a class that has none yet.
  bool BindLate(RuntimeClass& record);

  // Reports why the object is no instance, if it is none.
  bool CheckInstance(const RuntimeObject* object) const;

 private:
  friend class ClassBinder;
  friend class EventIndex;

  const char* mName;
  const ClassDeclBase* mSuper;
  std::span<EventDecl> mEvents;
  RuntimeClass* mClassPtr = nullptr;
  ClassDeclBase* mNext;
  // This class's events and its superclasses', by name, made on the first look-up.
  mutable std::atomic<const EventIndex*> mEventIndex = nullptr;
};

// A built-in class whose instances carry a T. A T that derives from RuntimeObject is the object
// itself, and its class keeps the language's properties before the header; any other T lies behind
// the application's data. A subclass's T derives from its superclass's.
template <typename T = RuntimeObject>
class ClassDecl : public ClassDeclBase {
 public:
  using ClassDeclBase::ClassDeclBase;

  // The data of an instance. Anything else, Nil included, is reported and gives Nil.
  T* GetData(RuntimeObject* object) const {
    return (object && object->classPtr == Class()) || CheckInstance(object) ? DataOf(object)
                                                                            : nullptr;
  }
  T* GetData(const ObjectHandle& object) const { return GetData(object.Get()); }

  // The same without a report, for an object that may rightly be something else.
  T* GetDataIfInstance(RuntimeObject* object) const {
    return IsInstance(object) ? DataOf(object) : nullptr;
  }

  // The data of an entry point's object: Nil raises NilObjectException, an object of another class
  // is reported, and both give Nil.
  T* RecordOrRaise(RuntimeObject* self) const {
    if (self) return GetData(self);
    RaiseNilObjectException();
    return nullptr;
  }

  // Each creation and destruction asks, so the common answer of a record with the header takes no
  // call; RecordSize reports the rest.
  size_t GetInstanceSize(size_t languageSize) const override {
    if constexpr (kIncludesHeader) {
      const RuntimeClass* const record = Class();
      if (record && HasBackwardsProperties(*record) && sizeof(T) >= languageSize) [[likely]]
        return sizeof(T);
      return RecordSize(sizeof(T), languageSize);
    } else {
      return AlignToWord(languageSize) + sizeof(T);
    }
  }

  // Default initialisation leaves the header, and the zeroes of fields without an initialiser.
  void Construct(RuntimeObject* object) const override { new (DataOf(object)) T; }
  void Destruct(RuntimeObject* object) const override { DataOf(object)->~T(); }

 private:
  static constexpr bool kIncludesHeader = std::is_base_of_v<RuntimeObject, T>;

  static T* DataOf(RuntimeObject* object) {
    static_assert(alignof(T) <= 8, "objects are only word-aligned");
    if constexpr (kIncludesHeader) {
      static_assert(!std::is_polymorphic_v<T>, "a virtual table would displace the header");
      return static_cast<T*>(object);
    } else {
      const size_t offset = AlignToWord(LanguageSize(*object->classPtr));
      return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(object) + offset);
    }
  }
};

// The record of an entry point's object, whose class the compiler vouches for. Nil raises
// NilObjectException and gives Nil.
template <typename Record>
Record* RecordOrRaise(RuntimeObject* self) {
  static_assert(std::is_base_of_v<RuntimeObject, Record>, "the record begins with the header");
  if (self) return static_cast<Record*>(self);
  RaiseNilObjectException();
  return nullptr;
}

template <typename Field>
struct FieldTraits;

template <typename Record, typename Value>
struct FieldTraits<Value Record::*> {
  using RecordType = Record;
  using ValueType = Value;
};

template <typename Value>
concept HoldsReference = requires(const Value& value) {
  value.Retain();
};

// What a setter takes: the value, or for a handle a borrowed reference.
template <typename Value>
struct FieldArgument {
  using Type = Value;
};

template <HoldsReference Value>
struct FieldArgument<Value> {
  using Type = decltype(std::declval<const Value&>().Retain());
};

template <auto kField>
using FieldArgumentOf =
    typename FieldArgument<typename FieldTraits<decltype(kField)>::ValueType>::Type;

// A field of an entry point's object, for a family of getters and setters. A handle's getter gives
// a new reference. Nil raises NilObjectException; the getter then gives zero or Nil, and the
// setter stores nothing.
template <auto kField>
auto GetField(RuntimeObject* self) {
  using Field = FieldTraits<decltype(kField)>;
  const auto* record = RecordOrRaise<typename Field::RecordType>(self);
  if constexpr (HoldsReference<typename Field::ValueType>) {
    return record ? (record->*kField).Retain() : nullptr;
  } else {
    return record ? record->*kField : typename Field::ValueType{};
  }
}

template <auto kField>
void SetField(RuntimeObject* self, FieldArgumentOf<kField> value) {
  using Field = FieldTraits<decltype(kField)>;
  if (auto* record = RecordOrRaise<typename Field::RecordType>(self)) {
    record->*kField = typename Field::ValueType(value);
  }
}

// A language interface whose methods the library calls.
class InterfaceDecl {
 public:
  explicit InterfaceDecl(const char* name);
  InterfaceDecl(const InterfaceDecl&) = delete;
  InterfaceDecl& operator=(const InterfaceDecl&) = delete;

  RuntimeClass* Class() const { return mClassPtr; }
  bool IsInstance(RuntimeObject* object) const;

  // The object's implementation, or Nil. `Signature` begins with the object.
  template <typename Signature>
  Signature* LookupMethod(RuntimeObject* object, std::string_view name) const {
    return CodeAs<Signature>(LookupCode(object, name));
  }

 private:
  friend class ClassBinder;

  RuntimeCode LookupCode(RuntimeObject* object, std::string_view name) const;

  const char* mName;
  RuntimeClass* mClassPtr = nullptr;
  InterfaceDecl* mNext;
};

// A class that is found by name on first use, and about which the library declares nothing.
class ClassDefinition {
 public:
  constexpr explicit ClassDefinition(const char* name) : mName(name) {}

  // Nil for as long as there is no such class. A class whose record was destroyed is looked for
  // again.
  RuntimeClass* Resolve() const;
  bool IsInstance(RuntimeObject* object) const;

  // Raises NilObjectException if there is no such class.
  ObjectHandle NewInstance() const;

 private:
  const char* mName;
  mutable std::atomic<RuntimeClass*> mClassPtr = nullptr;
  // How many records had been destroyed when mClassPtr was found.
  mutable std::atomic<uint64_t> mDestroyedBefore = 0;
};

// Binds every declaration to the class of its name. Only the first call does anything.
void BindClassDeclsToRuntimeClasses();

// Before a class record is freed: the declarations bound to it are left unbound, and the classes
// found by name are looked for again. Under ObjectModelLock.
void ForgetClassRecord(const RuntimeClass* record);

// The events, as "Class.Event", that the application's classes declare of their own and that no
// declaration of the library names for the bound class: handlers of these are never called. After
// binding.
std::vector<std::string> UndeclaredEvents();

}  // namespace vell
