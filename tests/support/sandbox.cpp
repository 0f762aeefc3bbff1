#include "tests/support/sandbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

namespace fs = std::filesystem;

fs::path sRoot;
// The folder that holds the root, opened before any test can mount something over it: a test that
// gives itself a /tmp of its own still removes the real root when it ends.
int sParent = -1;

void SetFolder(const char* variable, const char* name) {
  fs::create_directory(sRoot / name);
  setenv(variable, (sRoot / name).c_str(), true);
}

void SetLocale(const std::string& name) {
  setenv("LANG", name.c_str(), true);
  ASSERT_TRUE(std::setlocale(LC_ALL, "")) << "no locale " << name;
}

void Unset(std::string_view prefix) {
  std::vector<std::string> names;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view setting = *entry;
    if (setting.starts_with(prefix)) names.emplace_back(setting.substr(0, setting.find('=')));
  }
  for (const std::string& name : names) unsetenv(name.c_str());
}

}  // namespace

Sandbox::Sandbox() {
  std::string root = fs::temp_directory_path() / "vell-test-XXXXXX";
  if (!mkdtemp(root.data())) {
    std::fprintf(stderr, "The test's folder %s cannot be made: %s\n", root.c_str(),
                 std::strerror(errno));
    std::abort();
  }
  sRoot = root;
  sParent = open(sRoot.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // A test may drop to another user, who must still be able to reach its files.
  fs::permissions(sRoot, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  fs::create_directory(sRoot / "files");

  for (const char* prefix : {"LC_", "LANGUAGE", "XDG_", "GTK_", "GDK_", "DISPLAY", "WAYLAND_"}) {
    Unset(prefix);
  }
  // The emulator does not redirect GTK's search for its modules, such as the printers.
  if (const char* systemRoot = std::getenv("QEMU_LD_PREFIX")) {
    setenv("GTK_PATH", (fs::path(systemRoot) / "usr/lib/aarch64-linux-gnu/gtk-3.0").c_str(), true);
  }
  SetFolder("HOME", "home");
  SetFolder("XDG_RUNTIME_DIR", "run");
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true);
  setenv("GSETTINGS_BACKEND", "memory", true);
  setenv("GIO_USE_VFS", "local", true);
  setenv("NO_AT_BRIDGE", "1", true);
  setenv("TZ", "UTC", true);
  tzset();
  SetLocale("C.UTF-8");
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(sRoot, ignored);
  if (sParent >= 0) {
    unlinkat(sParent, sRoot.filename().c_str(), AT_REMOVEDIR);
    close(sParent);
  }
}

std::string TemporaryPath(std::string_view name) {
  return name.empty() ? sRoot / "files" : sRoot / "files" / name;
}

std::string HomePath(std::string_view name) {
  return name.empty() ? sRoot / "home" : sRoot / "home" / name;
}

std::string ReadFile(const std::string& path) {
  const std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  return (std::ostringstream() << file.rdbuf()).str();
}

void WriteFile(const std::string& path, std::string_view contents) {
  fs::create_directories(fs::path(path).parent_path());
  EXPECT_TRUE(std::ofstream(path, std::ios::binary) << contents) << "cannot write " << path;
}

void UseLocale(const std::string& name) {
  SetFolder("LOCPATH", "locales");
  const std::string fullName = name + ".UTF-8";
  const Finished made =
      RunProgram({"localedef", "-i", name, "-f", "UTF-8", sRoot / "locales" / fullName});
  ASSERT_EQ(made.status, 0) << made.errors;
  SetLocale(fullName);
}

}  // namespace test
