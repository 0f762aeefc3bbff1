#include <dlfcn.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "tests/host/plugin/resolver_names.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/plugin.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr char kLibrary[] = "libtest_plugin.so";

// The lines that the application prints after starting with the test plug-in.
constexpr std::string_view kSeenByTheApplication =
    "_ missing\n"
    "Twice(x As Integer) As Integer resolved\n"
    "counter.add(amount as integer) resolved\n"
    "Counter.__init resolved\n"
    "Counter.Changes.Get resolved\n"
    "Numbers.Triple(x As Integer) As Integer resolved\n"
    "LimitedCounter.Add(amount As Integer) resolved\n"
    "Counter.Reset() missing\n"
    "Twice 21 = 42\n"
    "Triple 5 = 15\n"
    "Changed 105\n"
    "Count 105 Changes 1\n"
    "Changed 120\n"
    "Limited Count 120 Limit 120\n";

class PluginApplication : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Executables, PluginApplication,
                         testing::Values("plugin_app", "plugin_app_fixed"));

TEST_P(PluginApplication, LoadsThePluginOnceAndCallsWhatItsSectionNames) {
  const Finished run = RunProgram(OurProgram(GetParam()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kSeenByTheApplication);
  EXPECT_THAT(run.errors, HasSubstr("can't find plugin method Counter.Reset()"));
  EXPECT_THAT(run.errors, testing::Not(HasSubstr("can't find plugin method _")));
}

// A copy of the application named App, in a folder of the test's own, with these folders beside.
struct Placement {
  std::vector<std::string> folders;
  std::string libraryIn;  // the folder that holds the real plug-in
  std::string brokenIn;   // the folder that holds a file of that name which is no library
  int status;
  std::string_view errorsHave;
  const char* startedAs = "App";  // a link to App when not App itself
};

class PluginFolders : public testing::TestWithParam<Placement> {};

INSTANTIATE_TEST_SUITE_P(
    Placements, PluginFolders,
    testing::Values(
        Placement{{"App Libs"}, "App Libs", "", 0, ""}, Placement{{"Libs"}, "Libs", "", 0, ""},
        Placement{{"App Libs", "Libs"}, "Libs", "", 1, "Failed to load plugin libtest_plugin.so"},
        Placement{{}, "", "", 0, "can't find plugin method Twice(x As Integer) As Integer"},
        Placement{{"Libs"}, "", "Libs", 1, "Failed to load plugin libtest_plugin.so"},
        Placement{{"App Libs"}, "App Libs", "", 0, "", "Link"}));

TEST_P(PluginFolders, SearchOnlyTheFirstFolderThatExists) {
  const Placement& placement = GetParam();
  const fs::path folder = TemporaryPath("application");
  fs::create_directories(folder);
  fs::copy_file(OurProgramPath("plugin_app"), folder / "App");
  if (std::string_view(placement.startedAs) != "App")
    fs::create_symlink("App", folder / placement.startedAs);
  for (const std::string& each : placement.folders) fs::create_directories(folder / each);
  if (!placement.libraryIn.empty()) {
    fs::copy_file(fs::path(OurProgramPath("Libs")) / kLibrary,
                  folder / placement.libraryIn / kLibrary);
  }
  if (!placement.brokenIn.empty()) WriteFile(folder / placement.brokenIn / kLibrary, "no ELF");

  Command command = OurProgram("plugin_app");
  command.back() = folder / placement.startedAs;
  command.insert(command.begin(), {"env", "-u", "DISPLAY"});
  const Finished run = RunProgram(command);
  EXPECT_EQ(run.status, placement.status);
  EXPECT_THAT(run.errors, HasSubstr(std::string(placement.errorsHave)));
  if (placement.status == 0 && !placement.libraryIn.empty()) {
    EXPECT_EQ(run.output, kSeenByTheApplication);
  }
}

// The application's executable, with the header or the contents of its "vell_plugins" section
// made to say something that is not so.
struct Damage {
  const char* executable;
  const char* what;
  void (*apply)(std::string& file, Elf64_Shdr& section);
  std::string_view output;
};

// The records are as the application had them, and none was resolved.
constexpr std::string_view kNothingResolved =
    "_ missing\n"
    "Twice(x As Integer) As Integer missing\n"
    "counter.add(amount as integer) missing\n"
    "Counter.__init missing\n"
    "Counter.Changes.Get missing\n"
    "Numbers.Triple(x As Integer) As Integer missing\n"
    "LimitedCounter.Add(amount As Integer) missing\n"
    "Counter.Reset() missing\n";

// Whatever the executable is linked for, a page at 0 holds nothing of it.
constexpr uint64_t kUnmapped = 0x10;

void DamageLibraryOfLastRecord(std::string& file, Elf64_Shdr& section) {
  const uint64_t field = section.sh_offset + 7 * sizeof(PluginSectionEntry) +
                         offsetof(PluginSectionEntry, libraryName);
  std::memcpy(file.data() + field, &kUnmapped, sizeof kUnmapped);
}

class PluginSectionDamage : public testing::TestWithParam<Damage> {};

INSTANTIATE_TEST_SUITE_P(
    Damages, PluginSectionDamage,
    testing::Values(Damage{"plugin_app", "SizeRunsPastMemory",
                           [](std::string&, Elf64_Shdr& section) {
                             section.sh_size = uint64_t{1} << 40;
                           },
                           kNothingResolved},
                    Damage{"plugin_app", "AddressOutsideMemory",
                           [](std::string&, Elf64_Shdr& section) { section.sh_addr = kUnmapped; },
                           kNothingResolved},
                    Damage{"plugin_app_fixed", "AddressOfTheHeader",
                           [](std::string&, Elf64_Shdr& section) { section.sh_addr = 0x400000; },
                           kNothingResolved},
                    Damage{"plugin_app_fixed", "LibraryNameOutsideMemory",
                           DamageLibraryOfLastRecord, kSeenByTheApplication}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

// A copy of the executable named App, with the test plug-in in "Libs" beside it, and its section
// damaged.
fs::path DamagedCopy(const char* executable, void (*apply)(std::string&, Elf64_Shdr&)) {
  const fs::path folder = TemporaryPath("application");
  fs::create_directories(folder / "Libs");
  fs::copy_file(fs::path(OurProgramPath("Libs")) / kLibrary, folder / "Libs" / kLibrary);
  std::string file = ReadFile(OurProgramPath(executable));
  Elf64_Ehdr header;
  std::memcpy(&header, file.data(), sizeof header);
  const auto sectionAt = [&](size_t index) { return header.e_shoff + index * sizeof(Elf64_Shdr); };
  Elf64_Shdr names;
  std::memcpy(&names, file.data() + sectionAt(header.e_shstrndx), sizeof names);
  bool damaged = false;
  for (size_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr section;
    std::memcpy(&section, file.data() + sectionAt(index), sizeof section);
    if (std::strcmp(file.data() + names.sh_offset + section.sh_name, "vell_plugins") != 0) continue;
    apply(file, section);
    std::memcpy(file.data() + sectionAt(index), &section, sizeof section);
    damaged = true;
  }
  EXPECT_TRUE(damaged);
  WriteFile(folder / "App", file);
  fs::permissions(folder / "App", fs::perms::owner_all);
  return folder / "App";
}

Command WithoutDisplay(const char* executable, const fs::path& copy) {
  Command command = OurProgram(executable);
  command.back() = copy;
  command.insert(command.begin(), {"env", "-u", "DISPLAY"});
  return command;
}

TEST_P(PluginSectionDamage, IsNotFollowedOutOfTheExecutablesMemory) {
  const fs::path copy = DamagedCopy(GetParam().executable, GetParam().apply);
  const Finished run = RunProgram(WithoutDisplay(GetParam().executable, copy));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, GetParam().output);
  EXPECT_THAT(run.errors, testing::Not(HasSubstr("can't find plugin method Counter.Reset()")));
}

// The last record names "test_plugin.so", the end of the name of the library of the others, which
// is in no folder.
void NameAMissingLibraryInTheLastRecord(std::string& file, Elf64_Shdr& section) {
  const uint64_t field = section.sh_offset + 7 * sizeof(PluginSectionEntry) +
                         offsetof(PluginSectionEntry, libraryName);
  uint64_t name;
  std::memcpy(&name, file.data() + field, sizeof name);
  name += std::string_view("lib").size();
  std::memcpy(file.data() + field, &name, sizeof name);
}

TEST(PluginLoading, KeepsWhatTheResolverPrintedWhenALaterLibraryFails) {
  const fs::path copy = DamagedCopy("plugin_app_fixed", NameAMissingLibraryInTheLastRecord);
  Command command = WithoutDisplay("plugin_app_fixed", copy);
  command.insert(command.begin() + 3, "DROV_LOG_PLUGIN_COMPAT=1");
  const Finished run = RunProgram(command);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("Failed to load plugin test_plugin.so"));
  EXPECT_THAT(run.output,
              HasSubstr("Plugin requested compatibility entrypoint: RuntimeGraphicsFillRect\n"));
}

const char* const kNotYetBuilt[] = {
    "0",
    "24",
};

// Plug-ins receive the library's own entry point for most names; these name another.
std::string_view ExportedFunctionOf(std::string_view name) {
  static const std::set<std::string_view> kElementTypes = {
      "Color", "Boolean", "Double", "Object", "Single", "String", "Text",   "Integer", "UInteger",
      "Int8",  "Int16",   "Int32",  "Int64",  "UInt8",  "UInt16", "UInt32", "UInt64",  "Currency"};
  if (name == "CreateInstance") return "RuntimeNewObject";
  if (name == "PluginPictureGetType") return "PictureGetType";
  for (const std::string_view kind : {"Get", "Set", "Insert"}) {
    const std::string suffix = "Array" + std::string(kind) + "Proc";
    if (name.starts_with("Plugin") && name.ends_with(suffix)) {
      const std::string_view type = name.substr(6, name.size() - 6 - suffix.size());
      if (kElementTypes.contains(type)) {
        static std::set<std::string> sNames;
        return *sNames.insert("RuntimeArrayDirectGet" + std::string(kind) + "Proc").first;
      }
    }
  }
  return name;
}

std::string_view ExportedScriptFunctionOf(std::string_view name) {
  if (name == "TakeCurrentException") return "RuntimeTake_gCurrentException";
  if (name == "&gCurrentException") return "gCurrentException";
  if (name == "RuntimeBin") return "RuntimeBinInt64";
  if (name == "RuntimeHex") return "RuntimeHexInt64";
  if (name == "RuntimeOct") return "RuntimeOctInt64";
  if (name == "ColorFromString") return "Color_FromString";
  if (name == "CurrencyToString") return "Currency_ToStringNoLocale";
  if (name == "StringFormat") return "";  // with the locale's separators, of the host's own
  return name;
}

const std::set<std::string_view> kNullOnPurpose = {"ResolverPPC", "PluginRegisterDBTable",
                                                   "RegisterDatabaseConnection",
                                                   "PluginRegisterStructure", "PluginRegisterEnum"};

const std::set<std::string_view> kEndTheProcess = {"LoadFunctionPointerFromLibrary",
                                                   "RuntimeRaiseFunctionNotFoundException",
                                                   "RuntimeRaiseObjCException",
                                                   "RuntimeIsMainThread",
                                                   "RuntimeInvokeFunctionOnMainThread",
                                                   "RuntimeDebuggerBreak",
                                                   "DebuggerHook",
                                                   "BreakOnExceptions"};

using Resolve = void*(const char*);

class Resolver : public testing::Test {
 protected:
  void SetUp() override {
    RuntimeLoadPlugin(Str(kLibrary));
    mPlugin = dlopen((fs::path(OurProgramPath("Libs")) / kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(mPlugin);
    mResolve = reinterpret_cast<Resolve*>(dlsym(mPlugin, "TestPluginResolve"));
    mResolveScript = reinterpret_cast<Resolve*>(dlsym(mPlugin, "TestPluginResolveScript"));
    mLibrary = dlopen("libvell.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(mLibrary);
  }
  void TearDown() override {
    dlclose(mPlugin);
    dlclose(mLibrary);
  }

  // What a row must give: the library's export of the name, or a function of the host's own.
  void ExpectRow(Resolve* resolve, std::string_view name, std::string_view exported) {
    const std::string text(name);
    void* function = resolve(text.c_str());
    if (kNullOnPurpose.contains(name) || std::ranges::count(kNotYetBuilt, name)) {
      EXPECT_EQ(function, nullptr) << name;
      return;
    }
    void* oracle = dlsym(mLibrary, std::string(exported).c_str());
    if (oracle) {
      EXPECT_EQ(function, oracle) << name;
    } else {
      EXPECT_NE(function, nullptr) << name;
    }
  }

  void* mPlugin = nullptr;
  void* mLibrary = nullptr;
  Resolve* mResolve = nullptr;
  Resolve* mResolveScript = nullptr;
};

TEST_F(Resolver, AnswersEveryRowOfItsTablesWithTheRowsFunction) {
  for (const char* name : kMainNames) ExpectRow(mResolve, name, ExportedFunctionOf(name));
  for (const char* name : kCompatNames) ExpectRow(mResolve, name, name);
  for (const char* name : kScriptNames) {
    if (kEndTheProcess.contains(name)) continue;
    ExpectRow(mResolveScript, name, ExportedScriptFunctionOf(name));
  }
  EXPECT_EQ(mResolve("QUIMGetPropValueBool"), mResolve("QUIMGetPropValueUInt8"));
}

TEST_F(Resolver, IgnoresCaseAndKeepsTheTablesApart) {
  EXPECT_EQ(mResolve("isdarkmode"), dlsym(mLibrary, "IsDarkMode"));
  EXPECT_EQ(mResolve("RuntimeAddString"), dlsym(mLibrary, "RuntimeAddString"));
  EXPECT_EQ(mResolve("TakeCurrentException"), nullptr);
  EXPECT_EQ(mResolveScript("IsDarkMode"), nullptr);
  EXPECT_EQ(mResolve("NoSuchFunction"), nullptr);
  EXPECT_EQ(mResolve(nullptr), nullptr);
  // The rows that stand for what must never run are one function, which gives no answer.
  void* ending = mResolveScript("RuntimeDebuggerBreak");
  EXPECT_NE(ending, nullptr);
  EXPECT_EQ(mResolveScript("DebuggerHook"), ending);
  using Identity = void*(void*);
  auto* identity = reinterpret_cast<Identity*>(mResolveScript("BreakOnExceptions"));
  int value = 0;
  EXPECT_EQ(identity(&value), &value);
}

TEST(ResolverDeath, EndsTheProcessForTheRowsThatMustNeverRun) {
  EXPECT_EXIT(
      {
        RuntimeLoadPlugin(Str(kLibrary));
        void* plugin =
            dlopen((fs::path(OurProgramPath("Libs")) / kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
        auto* script = reinterpret_cast<Resolve*>(dlsym(plugin, "TestPluginResolveScript"));
        reinterpret_cast<void (*)()>(script("RuntimeIsMainThread"))();
      },
      testing::KilledBySignal(SIGABRT), "");
}

// The environment is read once, at the first request that needs it.
struct Logging {
  const char* setting;
  bool prints;
};

class CompatibilityLog : public testing::TestWithParam<Logging> {};

INSTANTIATE_TEST_SUITE_P(Settings, CompatibilityLog,
                         testing::Values(Logging{"1", true}, Logging{"0", false},
                                         Logging{"yes", false}, Logging{nullptr, false}));

TEST_P(CompatibilityLog, PrintsTheOlderAndUnknownNamesOnlyWhenAsked) {
  if (GetParam().setting) {
    setenv("DROV_LOG_PLUGIN_COMPAT", GetParam().setting, 1);
  } else {
    unsetenv("DROV_LOG_PLUGIN_COMPAT");
  }
  RuntimeLoadPlugin(Str(kLibrary));
  void* plugin =
      dlopen((fs::path(OurProgramPath("Libs")) / kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto* resolve = reinterpret_cast<Resolve*>(dlsym(plugin, "TestPluginResolve"));
  testing::internal::CaptureStdout();
  resolve("PluginRegisterStructure");
  resolve("RuntimeAddString");
  resolve("VariantAdd");
  setenv("DROV_LOG_PLUGIN_COMPAT", GetParam().prints ? "0" : "1", 1);
  resolve("NoSuchFunction");
  const std::string printed = testing::internal::GetCapturedStdout();
  dlclose(plugin);
  EXPECT_EQ(printed, GetParam().prints ? "Plugin requested compatibility entrypoint: VariantAdd\n"
                                         "Plugin requested unavailable entrypoint: NoSuchFunction\n"
                                       : "");
}

}  // namespace
}  // namespace test
