// What the tests of files and streams share.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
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

// The user whom the superuser becomes to be refused.
inline constexpr uid_t kNobody = 65534;

// Permissions mean nothing to the superuser, who therefore becomes someone else for a scope.
class Unprivileged {
 public:
  Unprivileged() : mWasRoot(getuid() == 0) {
    EXPECT_TRUE(!mWasRoot || setresuid(kNobody, kNobody, 0) == 0);
  }
  ~Unprivileged() { EXPECT_TRUE(!mWasRoot || setresuid(0, 0, 0) == 0); }

 private:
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

// Gives each test a disk of kSize bytes at "disk", which only this process and its children see.
// Only the superuser can make it, as the tests that enter namespaces of their own need; `./dev
// test` runs every test so, an ordinary user as the root of a user namespace.
class SmallDisk : public testing::Test {
 protected:
  static constexpr size_t kSize = 64 * 1024;

  void SetUp() override {
    ASSERT_EQ(geteuid(), 0u)
        << "mounting a disk needs the superuser: run the tests with ./dev test";
    // Once for the process: its mounts are then its own, and none of them reaches the machine's.
    static const bool isPrivate = unshare(CLONE_NEWNS) == 0 &&
                                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    ASSERT_TRUE(isPrivate) << std::strerror(errno);
    std::filesystem::create_directory(TemporaryPath("disk"));
    const std::string options = "size=" + std::to_string(kSize) + ",mode=0755";
    ASSERT_EQ(mount("vell-test", TemporaryPath("disk").c_str(), "tmpfs", 0, options.c_str()), 0)
        << std::strerror(errno);
  }

  void TearDown() override { umount2(TemporaryPath("disk").c_str(), MNT_DETACH); }
};

}  // namespace test
