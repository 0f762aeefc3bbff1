// How plug-ins find the host's functions: by name, ignoring ASCII case.
#pragma once

namespace vell {

// Null for a name the host cannot supply. DROV_LOG_PLUGIN_COMPAT=1 prints the requests for older
// names and for unknown ones.
void* ResolvePluginEntrypoint(const char* name);

// The functions that compiled code calls, for plug-ins that compile code at run time.
void* GetDrovScriptResolver(const char* name);

}  // namespace vell
