#include <elf.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

// Damage done to a copy of a real plug-in.
using Damage = void (*)(std::string& library);

struct Failure {
  const char* library;
  bool byWholePath;  // named by the path of a real plug-in, which lies outside the plug-in folder
  const char* reason;
  Damage damage = nullptr;  // the library is a copy of a real plug-in so damaged
};

void CutToAnEighth(std::string& library) { library.resize(library.size() / 8); }
void CutInHalf(std::string& library) { library.resize(library.size() / 2); }

// Changes a field of the program header of the first segment of the type.
template <uint32_t kType, size_t kField>
void SetSegmentField(std::string& library, uint64_t value) {
  Elf64_Ehdr header;
  std::memcpy(&header, library.data(), sizeof header);
  for (size_t index = 0; index < header.e_phnum; ++index) {
    const size_t at = header.e_phoff + index * sizeof(Elf64_Phdr);
    Elf64_Phdr segment;
    std::memcpy(&segment, library.data() + at, sizeof segment);
    if (segment.p_type != kType) continue;
    std::memcpy(library.data() + at + kField, &value, sizeof value);
    return;
  }
  ADD_FAILURE() << "no segment of type " << kType;
}

void GrowTheFirstSegmentOverTheNext(std::string& library) {
  SetSegmentField<PT_LOAD, offsetof(Elf64_Phdr, p_memsz)>(library, 0x100000);
}
void MoveTheDynamicSegmentAway(std::string& library) {
  SetSegmentField<PT_DYNAMIC, offsetof(Elf64_Phdr, p_vaddr)>(library, 0x7FFFFFFF);
}
void GrowTheReadOnlySegmentBeyondTheRest(std::string& library) {
  SetSegmentField<PT_GNU_RELRO, offsetof(Elf64_Phdr, p_memsz)>(library, 0x100000);
}

void MakeForAnotherProcessor(std::string& library) {
  uint16_t machine;
  std::memcpy(&machine, library.data() + offsetof(Elf64_Ehdr, e_machine), sizeof machine);
  machine = machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
  std::memcpy(library.data() + offsetof(Elf64_Ehdr, e_machine), &machine, sizeof machine);
}

// Points the first entry of the dynamic section with the tag at the value.
template <int64_t kTag>
void SetDynamicEntry(std::string& library, uint64_t value) {
  Elf64_Ehdr header;
  std::memcpy(&header, library.data(), sizeof header);
  for (size_t index = 0; index < header.e_phnum; ++index) {
    Elf64_Phdr segment;
    std::memcpy(&segment, library.data() + header.e_phoff + index * sizeof(Elf64_Phdr),
                sizeof segment);
    if (segment.p_type != PT_DYNAMIC) continue;
    for (size_t at = segment.p_offset;
         at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      std::memcpy(&entry, library.data() + at, sizeof entry);
      if (entry.d_tag != kTag) continue;
      std::memcpy(library.data() + at + offsetof(Elf64_Dyn, d_un), &value, sizeof value);
      return;
    }
  }
  ADD_FAILURE() << "no dynamic entry with the tag " << kTag;
}

// Far beyond the few pages that the test plug-in takes.
constexpr uint64_t kBeyondTheLibrary = 0x7FFFF000;

template <int64_t kTag>
void PointAwayFromTheLibrary(std::string& library) {
  SetDynamicEntry<kTag>(library, kBeyondTheLibrary);
}

class PluginLoadFailure : public testing::TestWithParam<Failure> {
 protected:
  void SetUp() override {
    if (!GetParam().damage) return;
    const std::string plugins = OurProgramPath("Libs");
    std::string library = ReadFile(plugins + "/libtest_plugin.so");
    ASSERT_GT(library.size(), sizeof(Elf64_Ehdr));
    GetParam().damage(library);
    mCopy = plugins + "/" + GetParam().library;
    WriteFile(mCopy, library);
  }

  void TearDown() override {
    if (!mCopy.empty()) std::filesystem::remove(mCopy);
  }

  std::string mCopy;
};

constexpr char kDamaged[] = "its program headers are damaged";
constexpr char kDynamic[] = "its dynamic section is damaged";

INSTANTIATE_TEST_SUITE_P(
    Libraries, PluginLoadFailure,
    testing::Values(
        Failure{"libmissing.so", false, "cannot open shared object file"},
        Failure{"libno_main_plugin.so", false, "QUIMPluginMain"},
        Failure{"libtest_plugin.so", true, "cannot open shared object file"},
        Failure{"libeighth_plugin.so", false, "file is cut short", CutToAnEighth},
        Failure{"libhalf_plugin.so", false, "file is cut short", CutInHalf},
        Failure{"liboverlap_plugin.so", false, kDamaged, GrowTheFirstSegmentOverTheNext},
        Failure{"libdynamic_plugin.so", false, kDamaged, MoveTheDynamicSegmentAway},
        Failure{"librelro_plugin.so", false, kDamaged, GrowTheReadOnlySegmentBeyondTheRest},
        Failure{"libstrings_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_STRTAB>},
        Failure{"libsymbols_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_SYMTAB>},
        Failure{"libhash_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_GNU_HASH>},
        Failure{"librela_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_RELA>},
        Failure{"libinit_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_INIT_ARRAY>},
        Failure{"libneeded_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_NEEDED>},
        Failure{"libstrsz_plugin.so", false, kDynamic, PointAwayFromTheLibrary<DT_STRSZ>},
        Failure{"libforeign_plugin.so", false, "is built for another processor",
                MakeForAnotherProcessor}));

// The dialog needs GTK's threads, so the failure happens in a program of its own rather than in a
// fork of this one, which the emulator of an Arm build could not start again either.
TEST_P(PluginLoadFailure, ShowsTheReasonAndEndsTheProcess) {
  StartDisplay();
  const std::string name = GetParam().byWholePath
                               ? OurProgramPath("Libs") + "/" + GetParam().library
                               : GetParam().library;
  ChildProcess program(OurProgram("load_plugin", {name}));
  const std::string said = program.ReadToEnd();
  EXPECT_EQ(program.Wait(), 1) << said;
  EXPECT_THAT(said, testing::StartsWith(std::string("Runtime error\nFailed to load plugin ") +
                                        GetParam().library + "\n"));
  EXPECT_THAT(said, HasSubstr(GetParam().reason));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A real plug-in lies in a folder beside the plug-in folder, where a name that climbs out of it
// would find it.
class PluginOutsideTheFolder : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::filesystem::path name(GetParam());
    mOutside = OurProgramPath(name.parent_path().filename().string());
    std::filesystem::create_directories(mOutside);
    std::filesystem::copy_file(OurProgramPath("Libs") + "/libtest_plugin.so",
                               mOutside / "libtest_plugin.so",
                               std::filesystem::copy_options::overwrite_existing);
    if (name.is_relative() && *name.begin() != "..") {
      mInside = OurProgramPath("Libs") / *name.begin();
      std::filesystem::create_directories(mInside);
    }
  }
  void TearDown() override {
    std::filesystem::remove_all(mOutside);
    if (!mInside.empty()) std::filesystem::remove(mInside);
  }

  std::filesystem::path mOutside;
  std::filesystem::path mInside;  // a folder of the plug-in folder that the name climbs out of
};

INSTANTIATE_TEST_SUITE_P(Names, PluginOutsideTheFolder,
                         testing::Values("../Outside/libtest_plugin.so",
                                         "inner/../../Outside Inner/libtest_plugin.so",
                                         "/../Outside Root/libtest_plugin.so"));

TEST_P(PluginOutsideTheFolder, IsNotLoadedByANameThatClimbsOutOfIt) {
  StartDisplay();
  ChildProcess program(OurProgram("load_plugin", {GetParam()}));
  const std::string said = program.ReadToEnd();
  EXPECT_EQ(program.Wait(), 1) << said;
  EXPECT_THAT(said,
              testing::StartsWith("Runtime error\nFailed to load plugin libtest_plugin.so\n"));
  EXPECT_THAT(said, HasSubstr("lies outside the plug-in folder"));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Opening a pipe or a device would wait for whatever is at its other end, which may never come.
TEST(PluginLoading, RefusesWhatIsNotAFileWithoutWaitingForIt) {
  StartDisplay();
  const std::string pipe = OurProgramPath("Libs") + "/libpipe_plugin.so";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ChildProcess program(OurProgram("load_plugin", {"libpipe_plugin.so"}));
  const std::string said = program.ReadToEnd();
  std::filesystem::remove(pipe);
  EXPECT_EQ(program.Wait(), 1) << said;
  EXPECT_THAT(said,
              testing::StartsWith("Runtime error\nFailed to load plugin libpipe_plugin.so\n"));
  EXPECT_THAT(said, HasSubstr("libpipe_plugin.so: is not a file"));
}

}  // namespace
}  // namespace test
