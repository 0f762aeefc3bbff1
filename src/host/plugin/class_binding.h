// The plug-in data of instances.
#pragma once

#include "vell/plugin.h"

namespace vell {

// Where the instance keeps the data of the plug-in class `classRef`. Nil for a Nil instance; a Nil
// class, or one that is not a plug-in's, is reported and gives Nil.
void* PluginGetPluginData(RuntimeObject* instance, const RuntimeClass* classRef);

// Whether ResolvePluginClasses gave the data of a class or control record its place in the
// instances, writing it to the record's `forSystemUse`. A record that another library registers for
// the class after that has none.
bool IsPluginDataPlaced(const int64_t& offsetField);

// Whether the instances of the class have room for the data of the plug-in classes and controls
// that it is or descends from, which they have once ResolvePluginClasses placed it.
bool HasRoomForPluginData(const RuntimeClass& record);

// A new instance, with a reference, of the class bound to the record; Nil for a record that never
// was, and, reported, for one whose data has no place in the instances.
RuntimeObject* PluginNewInstanceOfClass(const PluginClassDefinition* definition);

}  // namespace vell
