// A volume against a plain model of its tree, through a long run of the changes that a program can
// make, with the volume reopened, copied as its writer's death would leave it, and on a full disk.

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/services/volume/volumes.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Paths such as "docs/a" name folders (no bytes) and files.
using Model = std::map<std::string, std::optional<std::string>>;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == path.npos ? "" : path.substr(0, slash);
}

std::string Join(const std::string& folder, std::string_view name) {
  return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

bool IsWithin(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder + "/");
}

// Every path, and the bytes of every file.
Model Listing(RuntimeObject* folder, const std::string& path = {}) {
  Model model;
  for (int32_t index = 1; index <= fileCountGetter(folder); ++index) {
    const Object child = Own(FolderItemItem(folder, index));
    const std::string childPath = Join(path, Take(fileNameGetter(child)));
    if (fileDirectoryGetter(child)) {
      model[childPath] = std::nullopt;
      model.merge(Listing(child, childPath));
    } else {
      model[childPath] = BytesOf(child);
    }
  }
  return model;
}

std::string Describe(const Model& model) {
  std::string text;
  for (const auto& [path, bytes] : model) {
    text += path + (bytes ? " " + std::to_string(bytes->size()) + " bytes" : "/") + "\n";
  }
  return text;
}

class VolumeTree : public testing::TestWithParam<int> {
 protected:
  // A path in a folder that exists, which may name something already.
  std::string AnyPath() {
    const std::string folder = mRandom() % 3 ? Pick(true) : "";
    return Join(folder, std::string(1, static_cast<char>('a' + mRandom() % 6)));
  }

  // An existing folder or file; "" when there is none.
  std::string Pick(bool folder) {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : mModel) {
      if (bytes.has_value() != folder) paths.push_back(path);
    }
    return paths.empty() ? "" : paths[mRandom() % paths.size()];
  }

  bool IsFree(const std::string& path) {
    const std::string folder = FolderOf(path);
    return !mModel.contains(path) && (folder.empty() || mModel.contains(folder));
  }

  // Free, or a file that a move or a copy would replace.
  bool CanReplace(const std::string& path) {
    const auto found = mModel.find(path);
    return found == mModel.end() ? IsFree(path) : found->second.has_value();
  }

  void Relocate(const std::string& from, const std::string& to) {
    Model moved;
    for (auto& [path, bytes] : mModel) {
      moved[IsWithin(path, from) ? to + path.substr(from.size()) : path] = std::move(bytes);
    }
    mModel = std::move(moved);
  }

  void Reopen() {
    mRoot = nullptr;
    mRoot = OpenVolume();
    ASSERT_TRUE(mRoot);
  }

  // One change of any kind, made to the volume and the model alike.
  void Change(size_t step) {
    const std::string file = Pick(false);
    const std::string folder = Pick(true);
    const std::string item = mRandom() % 2 ? file : folder;
    const std::string path = AnyPath();
    const std::string bytes = Pattern(mRandom() % 3000, step);
    switch (mRandom() % 13) {
      case 0:
      case 1:
        if (IsFree(path)) {
          AddFile(mRoot, path, bytes);
          mModel[path] = bytes;
        }
        break;
      case 2:
        if (IsFree(path)) {
          AddFolder(mRoot, path);
          mModel[path] = std::nullopt;
        }
        break;
      case 3:
      case 4:
        if (!file.empty()) {
          const Object stream = Open(At(mRoot, file));
          const size_t position = mRandom() % (mModel[file]->size() + 1);
          BinaryStreamSetPosition(stream, 0, static_cast<int64_t>(position));
          Write(stream, bytes);
          mModel[file]->replace(position, bytes.size(), bytes);
        }
        break;
      case 5:
        if (!file.empty()) {
          mModel[file]->resize(mRandom() % (mModel[file]->size() + 1500));
          BinaryStreamSetLength(Open(At(mRoot, file)), 0, std::ssize(*mModel[file]));
        }
        break;
      case 6:
        if (!item.empty()) {
          FolderItemDelete(At(mRoot, item));
          // Names are single letters, so what a folder holds follows it in the map.
          const auto next = std::next(mModel.find(item));
          if (next == mModel.end() || !IsWithin(next->first, item)) mModel.erase(item);
        }
        break;
      case 7:
        if (!folder.empty() && mRandom() % 3 == 0) {
          FolderItem_RemoveFolderAndContents(At(mRoot, folder));
          std::erase_if(mModel, [&](const auto& entry) { return IsWithin(entry.first, folder); });
        }
        break;
      case 8:
        if (!item.empty()) {
          const std::string moved = Join(folder, item.substr(item.rfind('/') + 1));
          FolderItemMoveFileTo(At(mRoot, item), folder.empty() ? mRoot : At(mRoot, folder));
          if (!IsWithin(folder, item) && !mModel.contains(moved)) Relocate(item, moved);
        }
        break;
      case 9:
        if (!file.empty() && path != file && CanReplace(path)) {
          FolderItemMoveFileTo(At(mRoot, file), At(mRoot, path));
          mModel[path] = std::move(mModel[file]);
          mModel.erase(file);
        }
        break;
      case 10:
        if (!item.empty()) {
          const std::string renamed = Join(FolderOf(item), path.substr(path.rfind('/') + 1));
          fileNameSetter(At(mRoot, item), Str(renamed.substr(renamed.rfind('/') + 1)));
          if (!mModel.contains(renamed)) Relocate(item, renamed);
        }
        break;
      case 11:
        if (!file.empty() && IsFree(path)) {
          FolderItemCopyFileTo(At(mRoot, file), At(mRoot, path));
          mModel[path] = mModel[file];
        }
        break;
      default: {
        // A full disk may stop a change anywhere, but must leave the rest as it was.
        const std::string target = mRandom() % 2 ? file : path;
        if (target.empty() || !CanReplace(target)) break;
        {
          const FullDisk full(fs::file_size(TemporaryPath("volume")) + mRandom() % 3000);
          if (mModel.contains(target)) {
            Write(Open(At(mRoot, target)), bytes + bytes);
          } else if (file.empty()) {
            AddFolder(mRoot, target);
          } else {
            FolderItemCopyFileTo(At(mRoot, file), At(mRoot, target));
          }
        }
        const Object result = At(mRoot, target);
        mModel.erase(target);
        if (fileDirectoryGetter(result)) {
          mModel[target] = std::nullopt;
        } else if (fileExistsGetter(result)) {
          mModel[target] = BytesOf(result);
        }
      }
    }
  }

  std::minstd_rand mRandom{static_cast<unsigned>(GetParam())};
  Model mModel;
  Object mRoot = NewVolume();
};

TEST_P(VolumeTree, HoldsWhatWasDoneToIt) {
  for (size_t step = 0; step < 600; ++step) {
    Change(step);
    if (step % 20 == 0) {
      // The disk file as it stands now is what a killed writer would leave.
      fs::copy_file(TemporaryPath("volume"), TemporaryPath("killed"),
                    fs::copy_options::overwrite_existing);
      ASSERT_EQ(Describe(Listing(OpenVolume("killed"))), Describe(mModel)) << step;
      ASSERT_EQ(Listing(OpenVolume("killed")), mModel) << step;
    }
    if (step % 50 == 0) {
      if (step % 100 == 0) VirtVolFlush(Own(folderVirtVolGetter(mRoot)));
      ASSERT_NO_FATAL_FAILURE(Reopen());
    }
    ASSERT_EQ(Describe(Listing(mRoot)), Describe(mModel)) << step;
  }
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_EQ(Listing(mRoot), mModel);
}

INSTANTIATE_TEST_SUITE_P(, VolumeTree, testing::Range(0, 4));

}  // namespace
}  // namespace test
