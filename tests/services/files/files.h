// What the tests of files and streams share.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "standin/files.h"
#include "tests/support/runtime.h"
#include "vell/folder_item.h"
#include "vell/streams.h"

namespace test {

// An item in the test's own folder.
inline Object Item(std::string_view name = {}) { return FolderItemAt(TemporaryPath(name)); }

inline Object NewFile(std::string_view name, std::string_view contents = {}) {
  WriteFile(TemporaryPath(name), contents);
  return Item(name);
}

inline Object NewLink(std::string_view name, const std::string& target) {
  EXPECT_EQ(symlink(target.c_str(), TemporaryPath(name).c_str()), 0);
  return Item(name);
}

inline std::string Contents(std::string_view name) { return ReadFile(TemporaryPath(name)); }

// The path of an entry point's result, from the test's folder on if it lies there.
inline std::string Where(RuntimeObject* result) {
  const std::string path = PathOf(Own(result));
  const std::string folder = TemporaryPath() + "/";
  return path.starts_with(folder) ? path.substr(folder.size()) : path;
}

// Permissions mean nothing to the superuser, who therefore becomes someone else for a scope.
class Unprivileged {
 public:
  Unprivileged() : mWasRoot(getuid() == 0) {
    EXPECT_TRUE(!mWasRoot || setresuid(kNobody, kNobody, 0) == 0);
  }
  ~Unprivileged() { EXPECT_TRUE(!mWasRoot || setresuid(0, 0, 0) == 0); }

 private:
  static constexpr uid_t kNobody = 65534;

  bool mWasRoot;
};

// For a scope, the disk is full for any file that reaches this size.
class FullDisk {
 public:
  explicit FullDisk(rlim_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &mLimit);
    const rlimit lowered{size, mLimit.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &mLimit); }

 private:
  rlimit mLimit = {};
};

}  // namespace test
