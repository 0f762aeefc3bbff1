// What the tests of virtual volumes share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/services/files/files.h"
#include "vell/virtual_volume.h"

namespace test {

// The root of a volume in the test's own folder. The volume is open as long as that is held.
inline Object RootOf(RuntimeObject* volume) {
  return volume ? Own(VirtVolRootGetter(Own(volume))) : nullptr;
}

inline Object NewVolume(std::string_view name = "volume") {
  return RootOf(FolderItemCreateVirtualVolume(Item(name)));
}

inline Object OpenVolume(std::string_view name = "volume") {
  return RootOf(FolderItemOpenAsVirtualVolume(Item(name)));
}

// The item at a path such as "docs/a".
inline Object At(RuntimeObject* folder, std::string_view path) {
  const size_t slash = path.find('/');
  Object child = Own(FolderChild(folder, Str(path.substr(0, slash))));
  return slash == path.npos || !child ? child : At(child, path.substr(slash + 1));
}

inline Object AddFolder(RuntimeObject* root, std::string_view path) {
  Object folder = At(root, path);
  FolderItemCreateAsFolder(folder);
  return folder;
}

inline Object Open(RuntimeObject* file) { return Own(FolderItemOpenBinaryFile(file, true)); }

inline void Write(RuntimeObject* stream, std::string_view bytes) {
  BinaryStreamWrite(stream, Str(bytes, kNoEncoding));
}

inline Object AddFile(RuntimeObject* root, std::string_view path, std::string_view contents = {}) {
  Object file = At(root, path);
  const Object stream = Own(FolderItemCreateBinaryFile(file, nullptr));
  EXPECT_TRUE(stream) << path;
  if (stream) Write(stream, contents);
  return file;
}

inline std::string BytesOf(RuntimeObject* file) {
  const Object stream = Own(FolderItemOpenBinaryFile(file, false));
  if (!stream) return "Nil";
  return Take(BinaryStreamRead(stream, BinaryStreamGetLength(stream), nullptr));
}

// Everything below the folder, in the order of its lists: "a docs(b c)".
inline std::string Tree(RuntimeObject* folder) {
  std::string tree;
  for (int32_t index = 1; index <= fileCountGetter(folder); ++index) {
    const Object child = Own(FolderItemItem(folder, index));
    tree += (index > 1 ? " " : "") + Take(fileNameGetter(child));
    if (fileDirectoryGetter(child)) tree += "(" + Tree(child) + ")";
  }
  return tree;
}

// Bytes that differ from block to block and from seed to seed.
inline std::string Pattern(size_t length, size_t seed = 0) {
  std::string bytes(length, '\0');
  for (size_t index = 0; index < length; ++index) {
    bytes[index] = static_cast<char>(1 + (index + seed) % 251);
  }
  return bytes;
}

}  // namespace test
