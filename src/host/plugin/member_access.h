// Finding language members by declaration, and classes by name, for plug-ins.
#pragma once

#include <cstdint>
#include <string_view>

#include "vell/types.h"

namespace vell {

// The object's visible instance method that matches, or Nil. A Graphics also offers the methods
// of the older interface, which take whole numbers.
RuntimeCode LoadObjectMethod(RuntimeObject* object, std::string_view declaration);

RuntimeCode PluginLoadObjectMethod(RuntimeObject* object, const char* declaration);
// Shared methods only. A Nil class is reported.
RuntimeCode PluginLoadSharedMethod(RuntimeClass* classRef, const char* declaration);
// A global function of the language; `unused` is ignored.
RuntimeCode QUIMLoadGlobalMethod(void* unused, const char* declaration);

// Hidden members are listed too. Declarations come in UTF-8, as the names in class records are,
// with a reference for the caller.
bool QUIMGetClassMethod(RuntimeClass* classRef, uint64_t index, RuntimeCode* outFunction,
                        stringStorage** outDeclaration);
uint32_t QUIMCountClassMethods(RuntimeClass* classRef);
bool PluginGetClassProperty(RuntimeClass* classRef, uint64_t index, RuntimeCode* outGetter,
                            RuntimeCode* outSetter, uint32_t* outParameter,
                            stringStorage** outDeclaration);
uint32_t PluginCountClassProperties(RuntimeClass* classRef);

// The object's implementation of an interface's method, or Nil.
RuntimeCode GetInterfaceRoutine(RuntimeObject* object, const char* interfaceName,
                                const char* methodName);
// The application's handler of the event that a plug-in's event record was given, or Nil.
RuntimeCode GetEventInstance(RuntimeObject* object, int64_t hook);

// Nil for a name of no class, of an interface, which has no instances, or of a class whose
// instances have no room for a plug-in's data yet.
RuntimeObject* PluginNewInstance(const char* className);
RuntimeClass* pluginObjectType(const char* className);
RuntimeObject* PluginNewOfSameClass(RuntimeObject* object);

}  // namespace vell
