// A rival process that takes a name at the worst moment. Preloaded with VELL_RIVAL_PATH set, it
// writes a file of its own at that path just before this process first opens that path to create
// it, or renames or links something onto it: whatever this process checked before, the name is
// taken when it acts. With VELL_RIVAL_FOLDER and VELL_RIVAL_LINK set, it moves that folder aside
// just before this process first opens it to list it, and leaves a link to the other path there.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kRivalsBytes[] = "the rival's\n";

bool sTaken = false;

using Open = int(const char*, int, ...);

template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void TakeBefore(const char* path) {
  static const char* const sPath = std::getenv("VELL_RIVAL_PATH");
  if (sTaken || !sPath || !path || std::strcmp(path, sPath) != 0) return;
  sTaken = true;
  static auto* const sOpen = Next<Open>("open");
  const int file = sOpen(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (file < 0) return;
  if (write(file, kRivalsBytes, sizeof kRivalsBytes - 1) < 0) std::abort();
  close(file);
}

void SwapBeforeListing(std::string path) {
  static const char* const sFolder = std::getenv("VELL_RIVAL_FOLDER");
  static const char* const sLink = std::getenv("VELL_RIVAL_LINK");
  static bool sSwapped = false;
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  if (sSwapped || !sFolder || !sLink || path != sFolder) return;
  sSwapped = true;
  static auto* const sRename = Next<int(const char*, const char*)>("rename");
  if (sRename(sFolder, (std::string(sFolder) + " moved").c_str()) != 0) std::abort();
  if (symlink(sLink, sFolder) != 0) std::abort();
}

// The path of `name` in the folder open as `folder`.
std::string PathIn(int folder, const char* name) {
  if (folder == AT_FDCWD || name[0] == '/') return name;
  char place[4096];
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), place, sizeof place);
  return length < 0 ? name : std::string(place, static_cast<size_t>(length)) + "/" + name;
}

mode_t ModeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  if (flags & O_CREAT) TakeBefore(path);
  static auto* const sNext = Next<Open>("open");
  return sNext(path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  if (flags & O_CREAT) TakeBefore(path);
  static auto* const sNext = Next<Open>("open64");
  return sNext(path, flags, mode);
}

__attribute__((visibility("default"))) DIR* opendir(const char* path) {
  SwapBeforeListing(path);
  static auto* const sNext = Next<DIR*(const char*)>("opendir");
  return sNext(path);
}

__attribute__((visibility("default"))) int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  if (flags & O_DIRECTORY) SwapBeforeListing(PathIn(folder, path));
  static auto* const sNext = Next<int(int, const char*, int, ...)>("openat");
  return sNext(folder, path, flags, mode);
}

__attribute__((visibility("default"))) int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  if (flags & O_DIRECTORY) SwapBeforeListing(PathIn(folder, path));
  static auto* const sNext = Next<int(int, const char*, int, ...)>("openat64");
  return sNext(folder, path, flags, mode);
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to) noexcept {
  TakeBefore(to);
  static auto* const sNext = Next<int(const char*, const char*)>("rename");
  return sNext(from, to);
}

__attribute__((visibility("default"))) int renameat2(int fromFolder, const char* from, int toFolder,
                                                     const char* to, unsigned int flags) noexcept {
  TakeBefore(to);
  static auto* const sNext = Next<int(int, const char*, int, const char*, unsigned)>("renameat2");
  return sNext(fromFolder, from, toFolder, to, flags);
}

__attribute__((visibility("default"))) int link(const char* from, const char* to) noexcept {
  TakeBefore(to);
  static auto* const sNext = Next<int(const char*, const char*)>("link");
  return sNext(from, to);
}

}  // extern "C"
