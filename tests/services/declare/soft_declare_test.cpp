/*
 * Checks which library names the run time can find a function through: plain names, paths, linker
 * scripts, links and pieces of cached names. Most tests go through HasCosine, which loads "cos"
 * and calls it. A library once missed stays missed, so a file must exist before its name is first
 * asked for.
 */
#include <dlfcn.h>

#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/global.h"

namespace test {
namespace {

bool HasCosine(const std::string& library) {
  using Cosine = double(double);
  auto* cosine = reinterpret_cast<Cosine*>(LoadFunctionPointerFromLibrary("cos", library.c_str()));
  // Calling it proves that the pointer is the real cosine, since cos(0) is 1.
  return cosine && cosine(0) == 1;
}

std::string MathLibraryPath() {
  // dladdr tells which file "cos" was loaded from, as that path differs between machines.
  Dl_info info;
  dladdr(dlsym(dlopen("libm.so.6", RTLD_LAZY), "cos"), &info);
  return info.dli_fname;
}

TEST(SoftDeclare, FindsAFunctionOnlyWhereItIs) {
  EXPECT_TRUE(HasCosine("libm.so.6"));
  EXPECT_TRUE(IsFunctionAvailable(nullptr, Str("cos"), Str("libm.so.6")));
  EXPECT_FALSE(IsFunctionAvailable(nullptr, Str("no_such_function"), Str("libm.so.6")));
  EXPECT_FALSE(HasCosine("libno-such-library"));
}

// To the dynamic linker an empty name is the program itself, with everything that it links to.
TEST(SoftDeclare, FindsNothingInALibraryWithoutAName) {
  EXPECT_FALSE(HasCosine(""));
  EXPECT_FALSE(IsFunctionAvailable(nullptr, Str("getpid"), Str("")));
  EXPECT_FALSE(IsFunctionAvailable(nullptr, Str("RuntimeLockObject"), nullptr));
}

TEST(SoftDeclare, ReadsLinkerScripts) {
  // Only the first script loads: its missing entry is passed over for the next one. The others
  // name just a missing file, leave the parenthesis open, use INPUT instead of GROUP, or begin
  // with a zero byte.
  const std::pair<std::string, bool> kScripts[] = {
      {"/* ld script */\nGROUP ( /no/such.so " + MathLibraryPath() + " AS_NEEDED ( x ) )", true},
      {"GROUP (  /no/such.so  )", false},
      {"GROUP ( libm.so.6 ", false},
      {"INPUT ( libm.so.6 )", false},
      {std::string(1, '\0') + "GROUP ( libm.so.6 )", false},
  };
  int number = 0;
  for (const auto& [script, loads] : kScripts) {
    // The name is asked for without the ".so" that the file has, and is new for each script.
    const std::string name = TemporaryPath("script" + std::to_string(++number));
    WriteFile(name + ".so", script);
    EXPECT_EQ(HasCosine(name), loads) << script;
  }
}

TEST(SoftDeclare, RemembersAMissingLibrary) {
  const std::string path = TemporaryPath("late.so");
  EXPECT_FALSE(HasCosine(path));
  std::filesystem::create_symlink(MathLibraryPath(), path);
  EXPECT_FALSE(HasCosine(path));
}

TEST(SoftDeclare, FollowsLinksButNeverFromTheWorkingFolder) {
  std::filesystem::current_path(TemporaryPath());
  std::filesystem::create_symlink(MathLibraryPath(), "planted-link.so");
  // The target exists only with ".so" added, and only beside the link.
  std::filesystem::create_symlink("planted-link", "relative");
  std::filesystem::create_symlink("loop", "loop");
  WriteFile(TemporaryPath("planted-script"), "GROUP ( libm.so.6 )");
  EXPECT_FALSE(HasCosine("planted-link"));
  EXPECT_FALSE(HasCosine("planted-script"));
  EXPECT_FALSE(HasCosine("./loop"));
  // From here the working folder cannot supply the relative target; the link's own folder must.
  std::filesystem::current_path("/");
  EXPECT_TRUE(HasCosine(TemporaryPath("relative")));
}

// An emulated program sees the cache of the machine that it runs on, which it cannot load from.
TEST(SoftDeclare, FindsALibraryByAPieceOfItsNameInTheLinkersCache) {
  const bool isCached =
      RunProgram({"/sbin/ldconfig", "-p"}).output.find(MathLibraryPath()) != std::string::npos;
  // "ibm.so." is a piece from the middle of "libm.so.6".
  EXPECT_EQ(HasCosine("ibm.so."), isCached);
}

}  // namespace
}  // namespace test
