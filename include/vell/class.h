// Class records. The application builds one for every class, the built-in ones included.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

typedef struct RuntimeAttribute {
  const char* name;
  void* reserved[2];
} RuntimeAttribute;

enum {
  kMethodPublicFlag = 0x1,
  kMethodSharedFlag = 0x2,
  kMethodAssignsFlag = 0x4,  // The last parameter takes the assigned value.
  kMethodParamArrayFlag = 0x8,
  kMethodVirtualFlag = 0x100  // Dispatched through the method table.
};

typedef struct RuntimeMethod {
  const char* name;
  uint32_t flags;
  uint32_t reserved1;
  uint32_t attributeCount;
  uint32_t reserved2;
  RuntimeAttribute* attributes;
  const char* signature;  // "%result%parameters", in type codes.
  RuntimeCode code;
  RuntimeCode invoker;
  uint32_t slot;  // In the method table of the class or, for an interface, of its implementers.
  uint32_t reserved3;
} RuntimeMethod;

typedef struct RuntimeEvent {
  const char* name;
  void* reserved1;
  uint32_t attributeCount;
  uint32_t reserved2;
  RuntimeAttribute* attributes;
  RuntimeCode handler;      // Takes the object, then the event's arguments. Nil when unhandled.
  RuntimeObject* delegate;  // Of a handler that was added at run time.
} RuntimeEvent;

enum { kPropertySharedFlag = 0x2 };

typedef struct RuntimeProperty {
  const char* name;
  uint32_t flags;
  uint32_t reserved1;
  uint32_t attributeCount;
  uint32_t reserved2;
  RuntimeAttribute* attributes;
  const char* typeCode;
  uint32_t parameter;
  uint32_t reserved3;
  RuntimeCode getter;  // (object, parameter)
  RuntimeCode setter;  // (object, parameter, value)
  void* reserved4[2];
} RuntimeProperty;

// An interface that a class implements.
typedef struct RuntimeInterface {
  RuntimeClass* interfaceClass;
  uint32_t methodCount;
  uint32_t reserved;
  RuntimeCode* methodTable;
} RuntimeInterface;

#define VELL_TABLE_OF(type) \
  struct {                  \
    uint32_t count;         \
    uint32_t reserved;      \
    type* entries;          \
  }

typedef void (*RuntimeObjectHook)(RuntimeObject* object);

enum {
  kInterfaceFlag = 0x1,
  kPropertiesBackwardsFlag = 0x2  // The instance data lies before the object header.
};

// Methods, events, properties and interfaces begin with the base class's, in its order, so an
// index means the same entry in every subclass. The interface entries follow the record.
struct RuntimeClass {
  RuntimeClass* next;  // The next older class.
  RuntimeClass* base;  // For an interface, the one it extends.
  const char* name;
  uint32_t instanceSize;
  uint32_t flags;
  void* cppGlueDecl;                 // The library's own.
  RuntimeObjectHook constructHook;   // Called from the root class down.
  RuntimeObjectHook destructorHook;  // Called from the object's class up; may keep it alive.
  RuntimeObjectHook releaseHook;     // Called from the object's class up, just before freeing.
  void* reserved1;
  RuntimeCode* methodTable;
  VELL_TABLE_OF(RuntimeMethod) methods;
  VELL_TABLE_OF(RuntimeEvent) events;
  VELL_TABLE_OF(RuntimeProperty) properties;
  VELL_TABLE_OF(RuntimeAttribute) attributes;
  uint32_t interfaceCount;
  uint32_t reserved2;
};

#undef VELL_TABLE_OF

VELL_ASSERT_SIZE(RuntimeAttribute, 24);
VELL_ASSERT_OFFSET(RuntimeMethod, attributeCount, 16);
VELL_ASSERT_OFFSET(RuntimeMethod, signature, 32);
VELL_ASSERT_OFFSET(RuntimeMethod, slot, 56);
VELL_ASSERT_SIZE(RuntimeMethod, 64);
VELL_ASSERT_OFFSET(RuntimeEvent, attributeCount, 16);
VELL_ASSERT_OFFSET(RuntimeEvent, handler, 32);
VELL_ASSERT_SIZE(RuntimeEvent, 48);
VELL_ASSERT_OFFSET(RuntimeProperty, attributeCount, 16);
VELL_ASSERT_OFFSET(RuntimeProperty, typeCode, 32);
VELL_ASSERT_OFFSET(RuntimeProperty, getter, 48);
VELL_ASSERT_SIZE(RuntimeProperty, 80);
VELL_ASSERT_OFFSET(RuntimeInterface, methodTable, 16);
VELL_ASSERT_SIZE(RuntimeInterface, 24);
VELL_ASSERT_OFFSET(RuntimeClass, cppGlueDecl, 32);
VELL_ASSERT_OFFSET(RuntimeClass, methodTable, 72);
VELL_ASSERT_OFFSET(RuntimeClass, events, 96);
VELL_ASSERT_OFFSET(RuntimeClass, attributes, 128);
VELL_ASSERT_OFFSET(RuntimeClass, interfaceCount, 144);
VELL_ASSERT_SIZE(RuntimeClass, 152);

// Makes a zeroed record with the base's entries copied in. The counts include the base's, and
// `tableSize` is 0. The caller fills in the name, size, flags, hooks and its own entries.
VELL_API RuntimeClass* RuntimeNewClass(RuntimeClass* base, uint32_t methodCount,
                                       uint32_t interfaceCount, uint32_t eventCount,
                                       uint32_t tableSize, uint32_t propertyCount,
                                       uint32_t attributeCount);

// Frees a record with the method and attribute tables that it owns. Subclasses go first.
VELL_API void RuntimeDestroyClass(RuntimeClass* it);

// A method table for a class or one of its interface entries; Nil for fewer than one slot.
VELL_API RuntimeCode* RuntimeNewVtable(int32_t slotCount);

// Gives `count` attributes to a method, event or property entry (offset 0) or to a class record
// (offset 112).
VELL_API RuntimeAttribute* RuntimeAllocateAttributeTable(void* buffer, int32_t offset,
                                                         uint32_t count);

// The newest class record; `next` leads to the others.
VELL_API RuntimeClass* RuntimeGetClassList(void);

VELL_END_DECLS
