// Native plug-ins: the records a plug-in hands to the run time, and what the application calls to
// load plug-ins and reach their members.
//
// A plug-in is a shared library that exports `QUIMPluginMain`. It links nothing of the run time:
// its main receives a resolver, which gives the address of each host function by name, and it
// registers its classes, controls, modules and methods in the records below, which it keeps alive
// and writable for the life of the process. The records are read by the version in their first
// field; the layouts here are the newest, and older versions have shorter member records.
//
// Host functions are called on the application's threads: the main thread and the language's own
// threads. A thread that the plug-in starts itself is neither, and the run time takes none of its
// locks for it. Such a thread may ask the resolver for names, but hands its work to the main thread
// (through a background task, for example) rather than call what the resolver gave.
//
// This header is C and is meant to be included by plug-ins too.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// What `QUIMPluginMain` receives. Null for a name the run time cannot supply. Names ignore ASCII
// case.
typedef void* (*PluginEntrypointResolver)(const char* name);
typedef void (*PluginMainFunction)(PluginEntrypointResolver resolver);

// Marks a member without a function of its own.
#define QUIMnoImplementation ((RuntimeCode)(intptr_t)-1)

// One record of the executable's "vell_plugins" section, which the run time fills in at start-up.
typedef struct PluginSectionEntry {
  const char* entrypointName;  // A key of the member table, or "_" only to load the library.
  void* reserved;
  const char* libraryName;  // A file name in the plug-in folder.
  RuntimeCode resolvedEntrypoint;
} PluginSectionEntry;

// 48 bytes from record version 10, 32 bytes for 7 to 9 and 24 bytes up to 6.
typedef struct PluginMethodDefinition {
  RuntimeCode function;
  RuntimeCode setter;       // Entered under the declaration and ".Set"; or QUIMnoImplementation.
  const char* declaration;  // "Add(x As Integer) As Integer": a key, taken verbatim.
  void* reserved[3];
} PluginMethodDefinition;

// 96 bytes from record version 10, 80 bytes before. With QUIMnoImplementation for an accessor the
// value lives in the instance's plug-in data, `param` bytes in.
typedef struct PluginPropertyDefinition {
  void* reserved1;
  const char* name;  // Compared with letter case where a property is looked up by name.
  void* reserved2[2];
  RuntimeCode getter;  // (object, param)
  RuntimeCode setter;  // (object, param, value)
  int64_t param;
  void* reserved3[5];
} PluginPropertyDefinition;

// An event that the plug-in raises and the application handles. 32 bytes from record version 10,
// 16 bytes before.
typedef struct PluginEventDefinition {
  const char* declaration;  // "ValueChanged(newValue As Integer)"
  int64_t hook;             // Written by the run time: the event's place, from 1, in the class's.
  void* reserved[2];
} PluginEventDefinition;

// A handler that the plug-in supplies for one of the class's events.
typedef struct PluginEventInstanceDefinition {
  const char* name;
  RuntimeCode function;
} PluginEventInstanceDefinition;

typedef struct PluginClassDefinition {
  uint32_t version;
  uint32_t reserved1;
  const char* name;
  const char* reserved2;
  uint64_t dataSize;        // Of the plug-in's data in each instance.
  int64_t forSystemUse;     // Written by the run time: where that data lies in an instance.
  RuntimeCode constructor;  // Entered as name + ".__init"
  RuntimeCode destructor;   // Entered as name + ".__exit"
  PluginPropertyDefinition* properties;
  uint64_t propertyCount;
  PluginMethodDefinition* methods;
  uint64_t methodCount;
  PluginEventDefinition* events;
  uint64_t eventCount;
  PluginEventInstanceDefinition* eventInstances;
  uint64_t eventInstanceCount;
  void* reserved3[6];
  PluginPropertyDefinition* sharedProperties;  // From version 9.
  uint64_t sharedPropertyCount;
  PluginMethodDefinition* sharedMethods;
  uint64_t sharedMethodCount;
} PluginClassDefinition;

// Option bits of a control.
enum {
  kPluginControlAcceptFocus = 0x1,
  kPluginControlStateChanged = 0x2,
  kPluginControlFocusRingBounds = 0x8,
  kPluginControlAdjustCursor = 0x20,
  kPluginControlAuxiliaryQuery = 0x400,
  kPluginControlAcceptsTab = 0x800,
  kPluginControlOptionQuery = 0x2000
};

// A control's behaviour: functions the run time calls, each with the control first. Null for what
// the plug-in does not supply. Coordinates are those of the control's window, as 32-bit integers;
// `handled` results are one byte.
typedef struct PluginControlBehaviour {
  void (*constructor)(RuntimeObject* control);
  void (*destructor)(RuntimeObject* control);
  void (*redraw)(RuntimeObject* control, RuntimeObject* graphics);  // When `paint` is null.
  uint8_t (*mouseDown)(RuntimeObject* control, int32_t x, int32_t y, int32_t modifiers);
  void (*mouseDrag)(RuntimeObject* control, int32_t x, int32_t y);
  void (*mouseUp)(RuntimeObject* control, int32_t x, int32_t y);
  void (*gainedFocus)(RuntimeObject* control);
  void (*lostFocus)(RuntimeObject* control);
  uint8_t (*keyDown)(RuntimeObject* control, int32_t character, int32_t keyCode, int32_t modifiers);
  void (*open)(RuntimeObject* control);
  void (*close)(RuntimeObject* control);
  void (*idle)(RuntimeObject* control);  // Every 10 milliseconds while the pane exists.
  void (*drawInto)(RuntimeObject* control, RuntimeObject* graphics);
  RuntimeCode reserved[3];
  void (*mouseEnter)(RuntimeObject* control);
  void (*mouseExit)(RuntimeObject* control);
  void (*mouseMove)(RuntimeObject* control, int32_t x, int32_t y);
  void (*stateNotification)(RuntimeObject* control, int32_t what);
  void (*stateChanged)(RuntimeObject* control, int32_t value);
  void* (*controlHandle)(RuntimeObject* control);
  uint8_t (*mouseWheel)(RuntimeObject* control, int32_t x, int32_t y, int32_t delta);
  void (*enableMenuItems)(RuntimeObject* control);
  uint8_t (*menuAction)(RuntimeObject* control, RuntimeObject* menuItem);
  uint8_t (*acceptFocus)(RuntimeObject* control);  // From control record version 8.
  uint8_t (*keyUp)(RuntimeObject* control, int32_t character, int32_t keyCode, int32_t modifiers);
  // The areas to draw are (top, left, bottom, right) rectangles, or null for everything.
  void (*paint)(RuntimeObject* control, RuntimeObject* graphics, const int16_t* areas,
                int32_t areaCount);
  uint8_t (*unfilteredKeyDown)(RuntimeObject* control, int32_t key,
                               int32_t modifiers);  // From version 12.
  void (*scaleFactorChanged)(RuntimeObject* control, double scale);
} PluginControlBehaviour;

typedef struct PluginControlDefinition {
  uint32_t version;  // PluginRegisterControl ignores records before version 3.
  uint32_t reserved1;
  const char* name;
  uint64_t dataSize;
  uint32_t flags;  // kPluginControl...
  uint32_t reserved2;
  void* reserved3[2];
  PluginPropertyDefinition* properties;
  uint64_t propertyCount;
  PluginMethodDefinition* methods;
  uint64_t methodCount;
  PluginEventDefinition* events;
  uint64_t eventCount;
  PluginControlBehaviour* behaviour;
  int64_t forSystemUse;
  PluginEventInstanceDefinition* eventInstances;
  uint64_t eventInstanceCount;
  void* reserved4[5];
  PluginPropertyDefinition* sharedProperties;  // From version 11.
  uint64_t sharedPropertyCount;
  PluginMethodDefinition* sharedMethods;
  uint64_t sharedMethodCount;
} PluginControlDefinition;

typedef struct PluginModuleDefinition {
  uint32_t version;
  uint32_t reserved1;
  const char* name;
  PluginMethodDefinition* methods;
  uint64_t methodCount;
  void* reserved2[2];
  PluginPropertyDefinition* properties;
  uint64_t propertyCount;
  void* reserved3[8];
  PluginClassDefinition** classes;  // From version 13: registered under "Module.Class".
  uint64_t classCount;
  void* reserved4[2];
  struct PluginModuleDefinition** modules;
  uint64_t moduleCount;
  PluginControlDefinition** controls;
  uint64_t controlCount;
} PluginModuleDefinition;

// The bytes of a String in an encoding, which PluginGetStringData fills and
// PluginDisposeStringData gives back.
typedef struct PluginStringData {
  const char* data;  // Followed by zero bytes.
  uint64_t length;
  uint32_t encoding;  // 0xFFFF when empty.
  uint32_t reserved1;
  stringStorage* string;  // The String whose buffer `data` lies in, or Nil for a copy.
  uint32_t allocated;     // Whether there is something to give back.
  uint32_t reserved2;
} PluginStringData;

// Text encoded by name, from PluginGetTextData; freed by PluginDisposeTextData.
typedef struct PluginTextData {
  char* data;
  uint64_t size;
  char* encodingName;
} PluginTextData;

// The pixels of a locked picture.
typedef struct PluginPictureDescription {
  uint32_t pixelFormat;  // 12: `handle` is a cairo_t
  uint32_t reserved;
  void* handle;
  int32_t width;
  int32_t height;
  int32_t depth;
  uint8_t transparent;
} PluginPictureDescription;

// The text settings of a Graphics. `font` holds a reference of the record's own.
typedef struct PluginGraphicsStyle {
  void* reserved;
  stringStorage* font;
  int32_t size;  // whole points
  uint32_t color;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t unit;
} PluginGraphicsStyle;

VELL_ASSERT_SIZE(PluginSectionEntry, 32);
VELL_ASSERT_OFFSET(PluginPictureDescription, handle, 8);
VELL_ASSERT_OFFSET(PluginPictureDescription, depth, 24);
VELL_ASSERT_OFFSET(PluginPictureDescription, transparent, 28);
VELL_ASSERT_OFFSET(PluginGraphicsStyle, size, 16);
VELL_ASSERT_OFFSET(PluginGraphicsStyle, bold, 24);
VELL_ASSERT_OFFSET(PluginGraphicsStyle, unit, 27);
VELL_ASSERT_OFFSET(PluginStringData, encoding, 16);
VELL_ASSERT_OFFSET(PluginStringData, string, 24);
VELL_ASSERT_OFFSET(PluginStringData, allocated, 32);
VELL_ASSERT_SIZE(PluginTextData, 24);
VELL_ASSERT_OFFSET(PluginSectionEntry, libraryName, 16);
VELL_ASSERT_SIZE(PluginMethodDefinition, 48);
VELL_ASSERT_OFFSET(PluginMethodDefinition, declaration, 16);
VELL_ASSERT_SIZE(PluginPropertyDefinition, 96);
VELL_ASSERT_OFFSET(PluginPropertyDefinition, name, 8);
VELL_ASSERT_OFFSET(PluginPropertyDefinition, getter, 32);
VELL_ASSERT_OFFSET(PluginPropertyDefinition, param, 48);
VELL_ASSERT_SIZE(PluginEventDefinition, 32);
VELL_ASSERT_SIZE(PluginEventInstanceDefinition, 16);
VELL_ASSERT_OFFSET(PluginClassDefinition, dataSize, 24);
VELL_ASSERT_OFFSET(PluginClassDefinition, forSystemUse, 32);
VELL_ASSERT_OFFSET(PluginClassDefinition, properties, 56);
VELL_ASSERT_OFFSET(PluginClassDefinition, events, 88);
VELL_ASSERT_OFFSET(PluginClassDefinition, eventInstances, 104);
VELL_ASSERT_OFFSET(PluginClassDefinition, sharedProperties, 168);
VELL_ASSERT_OFFSET(PluginClassDefinition, sharedMethods, 184);
VELL_ASSERT_SIZE(PluginClassDefinition, 200);
VELL_ASSERT_OFFSET(PluginControlBehaviour, keyDown, 64);
VELL_ASSERT_OFFSET(PluginControlBehaviour, mouseEnter, 128);
VELL_ASSERT_OFFSET(PluginControlBehaviour, paint, 216);
VELL_ASSERT_SIZE(PluginControlBehaviour, 240);
VELL_ASSERT_OFFSET(PluginControlDefinition, dataSize, 16);
VELL_ASSERT_OFFSET(PluginControlDefinition, flags, 24);
VELL_ASSERT_OFFSET(PluginControlDefinition, properties, 48);
VELL_ASSERT_OFFSET(PluginControlDefinition, events, 80);
VELL_ASSERT_OFFSET(PluginControlDefinition, behaviour, 96);
VELL_ASSERT_OFFSET(PluginControlDefinition, forSystemUse, 104);
VELL_ASSERT_OFFSET(PluginControlDefinition, eventInstances, 112);
VELL_ASSERT_OFFSET(PluginControlDefinition, sharedProperties, 168);
VELL_ASSERT_SIZE(PluginControlDefinition, 200);
VELL_ASSERT_OFFSET(PluginModuleDefinition, methods, 16);
VELL_ASSERT_OFFSET(PluginModuleDefinition, properties, 48);
VELL_ASSERT_OFFSET(PluginModuleDefinition, classes, 128);
VELL_ASSERT_OFFSET(PluginModuleDefinition, modules, 160);
VELL_ASSERT_OFFSET(PluginModuleDefinition, controls, 176);
VELL_ASSERT_SIZE(PluginModuleDefinition, 192);

// Loads the library of every record of the executable's "vell_plugins" section, once each, then
// writes each record's function, or 0 for a name no plug-in registered (which is reported). The
// application calls it after creating its classes and before binding them. Nothing without a
// section.
VELL_API void InitPluginEntrypoints(void);

// Loads a library from the folder "<executable> Libs", or if there is none "Libs", beside the
// executable, and runs its main. Without either folder nothing happens. A library that cannot be
// loaded, or has no main, is shown in a dialog and ends the process with status 1.
VELL_API void RuntimeLoadPlugin(stringStorage* libraryName);

// `count` uninitialised pointer slots, which the application frees with free(). Nil for 0.
VELL_API void** RuntimeAllocatePluginEntrypointsTable(uint64_t count);

// The function a plug-in registered under the key, such as "Dial.Value.Get". Nil for "_"; a key
// that nobody registered is reported and gives Nil.
VELL_API RuntimeCode RuntimeLookupPluginEntrypoint(stringStorage* entrypointName);

// Gives every plug-in class and control its data in the instances. Once, after all plug-ins are
// loaded and before the first instance of one of their classes.
VELL_API void ResolvePluginClasses(void);

// What the compiled code passes with a plug-in property's accessor: for a value kept in the plug-in
// data, its offset in the instance. 0, after a report, for an unknown class or property.
VELL_API int64_t GetPluginPropertyParam(const char* className, const char* propertyName,
                                        int8_t wantGetter);

// The accessors of values kept in an instance at `offset` bytes from its header. A Nil object
// raises NilObjectException. A value that would lie in the object's header, such as at the 0 given
// for a property that has no place, or beyond the object's bytes is reported: it reads as zero and
// is not stored. String, Text and object getters give a new reference; their setters keep one.
VELL_API int64_t intGetter(RuntimeObject* object, int64_t offset);
VELL_API void intSetter(RuntimeObject* object, int64_t offset, int64_t value);
VELL_API int64_t int64Getter(RuntimeObject* object, int64_t offset);
VELL_API void int64Setter(RuntimeObject* object, int64_t offset, int64_t value);
VELL_API uint64_t uintGetter(RuntimeObject* object, int64_t offset);
VELL_API void uintSetter(RuntimeObject* object, int64_t offset, uint64_t value);
VELL_API uint64_t uint64Getter(RuntimeObject* object, int64_t offset);
VELL_API void uint64Setter(RuntimeObject* object, int64_t offset, uint64_t value);
VELL_API bool booleanGetter(RuntimeObject* object, int64_t offset);
VELL_API void booleanSetter(RuntimeObject* object, int64_t offset, bool value);
VELL_API int8_t int8Getter(RuntimeObject* object, int64_t offset);
VELL_API void int8Setter(RuntimeObject* object, int64_t offset, int8_t value);
VELL_API uint8_t uint8Getter(RuntimeObject* object, int64_t offset);
VELL_API void uint8Setter(RuntimeObject* object, int64_t offset, uint8_t value);
VELL_API int16_t int16Getter(RuntimeObject* object, int64_t offset);
VELL_API void int16Setter(RuntimeObject* object, int64_t offset, int16_t value);
VELL_API uint16_t uint16Getter(RuntimeObject* object, int64_t offset);
VELL_API void uint16Setter(RuntimeObject* object, int64_t offset, uint16_t value);
VELL_API int32_t int32Getter(RuntimeObject* object, int64_t offset);
VELL_API void int32Setter(RuntimeObject* object, int64_t offset, int32_t value);
VELL_API uint32_t uint32Getter(RuntimeObject* object, int64_t offset);
VELL_API void uint32Setter(RuntimeObject* object, int64_t offset, uint32_t value);
VELL_API uint32_t colourGetter(RuntimeObject* object, int64_t offset);
VELL_API void colourSetter(RuntimeObject* object, int64_t offset, uint32_t value);
VELL_API float singleGetter(RuntimeObject* object, int64_t offset);
VELL_API void singleSetter(RuntimeObject* object, int64_t offset, float value);
VELL_API double doubleGetter(RuntimeObject* object, int64_t offset);
VELL_API void doubleSetter(RuntimeObject* object, int64_t offset, double value);
VELL_API void* ptrGetter(RuntimeObject* object, int64_t offset);
VELL_API void ptrSetter(RuntimeObject* object, int64_t offset, void* value);
VELL_API stringStorage* stringGetter(RuntimeObject* object, int64_t offset);
VELL_API void stringSetter(RuntimeObject* object, int64_t offset, stringStorage* value);
VELL_API RuntimeText* textGetter(RuntimeObject* object, int64_t offset);
VELL_API void textSetter(RuntimeObject* object, int64_t offset, RuntimeText* value);
VELL_API RuntimeObject* objGetter(RuntimeObject* object, int64_t offset);
VELL_API void objSetter(RuntimeObject* object, int64_t offset, RuntimeObject* value);
// There are no such values on this system: 0, and nothing is stored.
VELL_API void* cfstringGetter(RuntimeObject* object, int64_t offset);
VELL_API void cfstringSetter(RuntimeObject* object, int64_t offset, void* value);

// The hooks of a plug-in control's class: after the object is made, to make its pane, and before
// the object goes. A class whose chain holds no registered plug-in control is reported.
VELL_API void CustomControlConstructor(RuntimeObject* self);
VELL_API void CustomControlCreatePane(RuntimeObject* self);
VELL_API void CustomControlDestructor(RuntimeObject* self);

// The version of the development environment, which plug-ins may ask for.
VELL_API void RuntimeSetDrovVersion(double version);

VELL_END_DECLS
