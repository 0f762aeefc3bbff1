// The plug-in data of instances.
#pragma once

#include "vell/plugin.h"

namespace vell {

// Where the instance keeps the data of the plug-in class `classRef`. Nil for a Nil instance; a Nil
// class, or one that is not a plug-in's, is reported and gives Nil.
void* PluginGetPluginData(RuntimeObject* instance, const RuntimeClass* classRef);

// Whether the instances of the plug-in's class or control have room for its data, which they have
// once ResolvePluginClasses gave the class its place.
bool HasPluginDataPlace(const RuntimeClass& record);

// A new instance, with a reference, of the class bound to the record; Nil for a record that never
// was.
RuntimeObject* PluginNewInstanceOfClass(const PluginClassDefinition* definition);

}  // namespace vell
