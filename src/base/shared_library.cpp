#include "base/shared_library.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "base/child_process.h"
#include "base/file_descriptor.h"

namespace vell {
namespace {

constexpr int kMaxLinksFollowed = 40;
constexpr size_t kMaxLinkerScriptSize = 10240;
constexpr size_t kNotFound = std::string::npos;

// A bare name must never be looked up in the working folder, which anyone may have filled.
bool IsPath(std::string_view name) { return name.find('/') != kNotFound; }

void* Load(const std::string& name) {
  // For an empty name dlopen would give the program itself.
  return name.empty() ? nullptr : dlopen(name.c_str(), RTLD_LAZY);
}

void* LoadThroughLinks(std::filesystem::path path) {
  for (int links = 0; links < kMaxLinksFollowed; ++links) {
    std::error_code error;
    if (!exists(symlink_status(path, error))) path += ".so";
    const std::filesystem::path target = read_symlink(path, error);
    if (error) return nullptr;
    path = path.parent_path() / target;
    if (void* library = Load(path)) return library;
  }
  return nullptr;
}

std::string_view WithoutOuterBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Each line of the listing reads "file name (attributes) => path". The attributes, such as
// "(libc6,x86-64)", name no library, so only the file name is searched.
template <class Fits>
void* LoadFirstCached(Fits fits) {
  constexpr std::string_view kArrow = "=>";
  std::istringstream listing(LinkerCacheListing());
  for (std::string line; std::getline(listing, line);) {
    const size_t arrow = line.find(kArrow);
    if (arrow == kNotFound) continue;
    const std::string_view left = WithoutOuterBlanks(std::string_view(line).substr(0, arrow));
    if (!fits(left.substr(0, left.find(" (")))) continue;

    const std::string path(WithoutOuterBlanks(line.substr(arrow + kArrow.size())));
    if (void* library = Load(path)) return library;
    if (void* library = LoadThroughLinks(path)) return library;
  }
  return nullptr;
}

// A file that the name names with a suffix added ("libm.so.6" for "libm") comes before one that
// merely holds the name ("libmvec.so.1", or "libpng16.so.16" for "libpng"), whatever the order of
// the listing.
void* LoadFromLinkerCache(std::string_view name) {
  const auto isNamed = [name](std::string_view fileName) {
    return fileName.starts_with(name) &&
           (fileName.size() == name.size() || fileName[name.size()] == '.');
  };
  if (void* library = LoadFirstCached(isNamed)) return library;
  return LoadFirstCached(
      [name](std::string_view fileName) { return fileName.find(name) != kNotFound; });
}

// The text at the start of the first file that `name` may stand for.
std::string ReadLinkerScript(const std::string& name) {
  for (const std::string& fileName : {name, name + ".so"}) {
    for (const char* folder : {"", "/usr/local/lib/", "/usr/lib/", "/lib/"}) {
      const std::string path = folder + fileName;
      if (!IsPath(path)) continue;
      if (const auto file = FileDescriptor::Open(path.c_str(), O_RDONLY)) {
        const std::string bytes = file.ReadToEnd(kMaxLinkerScriptSize);
        return bytes.substr(0, bytes.find('\0'));
      }
    }
  }
  return {};
}

void* LoadFirstOfGroup(const std::string& script) {
  const size_t open = script.find('(', script.find("GROUP"));
  const size_t close = script.find(')', open);
  if (close == kNotFound) return nullptr;

  std::istringstream group(script.substr(open, close - open));
  for (std::string member; std::getline(group, member, ' ');) {
    if (void* library = Load(member)) return library;
  }
  return nullptr;
}

}  // namespace

void* FindAndLoadSharedLibrary(const std::string& name) {
  if (name.empty()) return nullptr;
  if (void* library = Load(name)) return library;
  if (name.find(".so") == kNotFound) {
    if (void* library = Load(name + ".so")) return library;
  }
  if (IsPath(name)) {
    if (void* library = LoadThroughLinks(name)) return library;
  }
  return LoadFromLinkerCache(name);
}

const std::string& LinkerCacheListing() {
  static const auto& sListing = *new std::string(RunProgramCapturingOutput("/sbin/ldconfig", "-p"));
  return sListing;
}

void* ResolveLibraryPath(const std::string& name) {
  if (void* library = FindAndLoadSharedLibrary(name)) return library;
  return LoadFirstOfGroup(ReadLinkerScript(name));
}

// With RTLD_DEFAULT the dynamic linker searches the scope of the calling library, whether the
// application linked it or opened it.
SharedLibrary SharedLibrary::Linked() {
  SharedLibrary linked(RTLD_DEFAULT);
  linked.mIsPresent = true;
  return linked;
}

void* SharedLibrary::Find(const char* symbol) const {
  return mIsPresent ? dlsym(mHandle, symbol) : nullptr;
}

}  // namespace vell
