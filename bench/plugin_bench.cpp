/*
 * Times what a plug-in asks of its host: resolving function names, finding global functions by
 * declaration and reading a control's property by name. Each is set against a more direct way to
 * the same kind of answer. The workloads share one loaded test plug-in and reach the host through
 * the resolver functions that it exports.
 */
#include <dlfcn.h>

#include <strings.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/comparison.h"
#include "standin/class_builder.h"
#include "tests/host/plugin/resolver_names.h"
#include "tests/support/process.h"
#include "vell/control.h"
#include "vell/introspection.h"
#include "vell/plugin.h"
#include "vell/string.h"

namespace bench {
namespace {

using namespace standin;
using Resolve = void*(const char*);
using test::kCompatNames;
using test::kMainNames;
using test::kScriptNames;

// The test plug-in, loaded as an application loads one, and the resolvers that it was given.
struct Plugin {
  Plugin() {
    RuntimeLoadPlugin(Str("libtest_plugin.so"));
    const std::string path =
        (std::filesystem::path(test::OurProgramPath("Libs")) / "libtest_plugin.so").string();
    // RTLD_NOLOAD loads nothing and only gives a handle to a library that is already in the
    // process, so RuntimeLoadPlugin has to come first. The handle is never closed, which keeps the
    // function pointers taken from it valid.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    resolve = reinterpret_cast<Resolve*>(dlsym(library, "TestPluginResolve"));
    resolveScript = reinterpret_cast<Resolve*>(dlsym(library, "TestPluginResolveScript"));
  }

  // The cast checks nothing: Signature must match the host function's real parameters and result,
  // or the call is undefined.
  template <typename Signature>
  Signature* Host(const char* name) const {
    return reinterpret_cast<Signature*>(resolve(name));
  }

  Resolve* resolve = nullptr;
  Resolve* resolveScript = nullptr;
};

// Loaded on the first call, which the workloads make before their timed loops. Timed workloads run
// in child processes, so each child that needs the plug-in loads it for itself, once.
const Plugin& ThePlugin() {
  static const Plugin sPlugin;
  return sPlugin;
}

const Comparison kResolving(
    "Plug-ins: resolve all 773 host function names",
    [](benchmark::State& state) {
      const Plugin& plugin = ThePlugin();
      for (auto _ : state) {
        for (const char* name : kMainNames) benchmark::DoNotOptimize(plugin.resolve(name));
        for (const char* name : kCompatNames) benchmark::DoNotOptimize(plugin.resolve(name));
        for (const char* name : kScriptNames) benchmark::DoNotOptimize(plugin.resolveScript(name));
      }
    },
    "a prepared hash map of the names",
    [](benchmark::State& state) {
      std::unordered_map<std::string, void*> names;
      for (const char* name : kMainNames) names.emplace(name, nullptr);
      for (const char* name : kCompatNames) names.emplace(name, nullptr);
      for (const char* name : kScriptNames) names.emplace(name, nullptr);
      // The map's keys are std::string, so each find first builds a string from the name, and that
      // counts towards the baseline's time. The values are null because only the search matters
      // here.
      const auto lookUp = [&](const char* name) {
        const auto found = names.find(name);
        return found == names.end() ? nullptr : found->second;
      };
      for (auto _ : state) {
        for (const char* name : kMainNames) benchmark::DoNotOptimize(lookUp(name));
        for (const char* name : kCompatNames) benchmark::DoNotOptimize(lookUp(name));
        for (const char* name : kScriptNames) benchmark::DoNotOptimize(lookUp(name));
      }
    },
    2);

constexpr int kGlobalLookUps = 10'000;

// Declarations of the table, each asked for in turn.
std::vector<std::string> GlobalRequests() {
  // Keeps the order of the introspection table, so requests[i] belongs to IntrinsicFunction(i).
  // The baseline below pairs the two by index and depends on this.
  std::vector<std::string> requests;
  for (uint32_t i = 0; i < IntrinsicCount(); ++i) {
    requests.push_back(Take(IntrinsicDeclaration(i)));
  }
  return requests;
}

const Comparison kGlobalMethods(
    "Plug-ins: find 10,000 global functions by declaration",
    [](benchmark::State& state) {
      auto* load = ThePlugin().Host<RuntimeCode(void*, const char*)>("QUIMLoadGlobalMethod");
      const std::vector<std::string> requests = GlobalRequests();
      for (auto _ : state) {
        for (int i = 0; i < kGlobalLookUps; ++i) {
          // The index wraps round: with 300 declarations, look-up 300 would ask for declaration 0
          // again. There must be at least one declaration, since a remainder by zero is undefined.
          benchmark::DoNotOptimize(load(nullptr, requests[i % requests.size()].c_str()));
        }
      }
    },
    "a prepared table of the declarations, searched by text",
    [](benchmark::State& state) {
      const std::vector<std::string> requests = GlobalRequests();
      std::vector<std::pair<std::string, RuntimeCode>> table;
      for (uint32_t i = 0; i < IntrinsicCount(); ++i) {
        table.emplace_back(requests[i], IntrinsicFunction(i));
      }
      for (auto _ : state) {
        for (int i = 0; i < kGlobalLookUps; ++i) {
          const std::string& request = requests[i % requests.size()];
          RuntimeCode found = nullptr;
          // Searches from the front, ignoring case, so a declaration at index 9 takes up to ten
          // comparisons.
          for (const auto& [declaration, function] : table) {
            if (strcasecmp(declaration.c_str(), request.c_str()) == 0) {
              found = function;
              break;
            }
          }
          benchmark::DoNotOptimize(found);
        }
      }
    },
    1.5);

constexpr int kPropertyReads = 100'000;

const Comparison kPropertyAccess(
    "Plug-ins: read a control's Width 100,000 times by name",
    [](benchmark::State& state) {
      auto* read =
          ThePlugin().Host<bool(RuntimeObject*, const char*, int64_t*)>("QUIMGetPropValueInteger");
      // Made outside the loop, so that the control's creation is not timed.
      const Object control = New("RectControl");
      int64_t width = 0;
      for (auto _ : state) {
        for (int i = 0; i < kPropertyReads; ++i)
          benchmark::DoNotOptimize(read(control, "Width", &width));
      }
    },
    "calling its getter",
    [](benchmark::State& state) {
      const Object control = New("RectControl");
      for (auto _ : state) {
        // The property is given as a constant, so this side has no name to look up.
        for (int i = 0; i < kPropertyReads; ++i)
          benchmark::DoNotOptimize(ctlPosGetter(control, kVellWidth));
      }
    },
    2);

}  // namespace
}  // namespace bench
