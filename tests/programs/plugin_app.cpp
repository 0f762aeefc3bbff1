// An application that lists the test plug-in's members in its "vell_plugins" section, as compiled
// code does, starts up and calls them. It prints what it sees, a line for each step.

#include <cinttypes>
#include <cstdio>

#include "standin/class_builder.h"
#include "vell/plugin.h"

using namespace standin;

namespace {

constexpr char kLibrary[] = "libtest_plugin.so";

enum Member { kLoadOnly, kTwice, kAdd, kInit, kChanges, kTriple, kLimitedAdd, kUnknown, kCount };

[[gnu::section("vell_plugins"), gnu::used]] PluginSectionEntry gPlugins[kCount] = {
    {"_", nullptr, kLibrary, nullptr},
    {"Twice(x As Integer) As Integer", nullptr, kLibrary, nullptr},
    {"counter.add(amount as integer)", nullptr, "LIBTEST_PLUGIN.SO", nullptr},
    {"Counter.__init", nullptr, kLibrary, nullptr},
    {"Counter.Changes.Get", nullptr, kLibrary, nullptr},
    {"Numbers.Triple(x As Integer) As Integer", nullptr, kLibrary, nullptr},
    {"LimitedCounter.Add(amount As Integer)", nullptr, kLibrary, nullptr},
    {"Counter.Reset()", nullptr, kLibrary, nullptr},
};

template <typename Signature>
Signature* Resolved(Member member) {
  return reinterpret_cast<Signature*>(gPlugins[member].resolvedEntrypoint);
}

void Changed(RuntimeObject*, int64_t total) { std::printf("Changed %" PRId64 "\n", total); }

int64_t Stored(RuntimeObject* object, const char* className, const char* property) {
  return intGetter(object, GetPluginPropertyParam(className, property, 1));
}

}  // namespace

int main() {
  StandinBindClasses();
  Define({.name = "Counter", .events = {"Changed"}});
  Define({.name = "LimitedCounter", .base = "Counter"});
  InitPluginEntrypoints();
  ResolvePluginClasses();

  for (int member = 0; member < kCount; ++member) {
    std::printf("%s %s\n", gPlugins[member].entrypointName,
                gPlugins[member].resolvedEntrypoint ? "resolved" : "missing");
  }
  if (!gPlugins[kTwice].resolvedEntrypoint) return 0;  // the plug-in was not found
  std::printf("Twice 21 = %" PRId64 "\n", Resolved<int64_t(int64_t)>(kTwice)(21));
  std::printf("Triple 5 = %" PRId64 "\n", Resolved<int64_t(int64_t)>(kTriple)(5));

  const Object counter = New("Counter");
  AddHandler(counter, "Changed", Changed);
  Resolved<void(RuntimeObject*)>(kInit)(counter);
  Resolved<void(RuntimeObject*, int64_t)>(kAdd)(counter, 5);
  std::printf("Count %" PRId64 " Changes %" PRId64 "\n", Stored(counter, "Counter", "Count"),
              Resolved<int64_t(RuntimeObject*, int64_t)>(kChanges)(counter, 0));

  const Object limited = New("LimitedCounter");
  AddHandler(limited, "Changed", Changed);
  Resolved<void(RuntimeObject*)>(kInit)(limited);
  intSetter(limited, GetPluginPropertyParam("LimitedCounter", "Limit", 0), 120);
  Resolved<void(RuntimeObject*, int64_t)>(kLimitedAdd)(limited, 50);
  std::printf("Limited Count %" PRId64 " Limit %" PRId64 "\n", Stored(limited, "Counter", "Count"),
              Stored(limited, "LimitedCounter", "Limit"));
  return 0;
}
