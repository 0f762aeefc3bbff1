// What a plug-in sees of the host: the test plug-in is loaded from "Libs", and the functions come
// from the resolver that it was given.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/plugin.h"

namespace test {

class HostFunctions {
 public:
  static constexpr char kLibrary[] = "libtest_plugin.so";

  HostFunctions() {
    RuntimeLoadPlugin(Str(kLibrary));
    mPlugin = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_TRUE(mPlugin) << dlerror();
  }
  HostFunctions(const HostFunctions&) = delete;
  ~HostFunctions() {
    if (mPlugin) dlclose(mPlugin);
  }

  static std::string PluginPath() {
    return (std::filesystem::path(OurProgramPath("Libs")) / kLibrary).string();
  }

  void* Resolve(const char* name) const {
    return Plugin<void*(const char*)>("TestPluginResolve")(name);
  }
  void* ResolveScript(const char* name) const {
    return Plugin<void*(const char*)>("TestPluginResolveScript")(name);
  }

  // The host function of that name, as its own type.
  template <typename Signature>
  Signature* Host(const char* name) const {
    return reinterpret_cast<Signature*>(Resolve(name));
  }

  // A function that the test plug-in exports for tests.
  template <typename Signature>
  Signature* Plugin(const char* name) const {
    return reinterpret_cast<Signature*>(dlsym(mPlugin, name));
  }

 private:
  void* mPlugin = nullptr;
};

}  // namespace test
