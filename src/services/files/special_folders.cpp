#include "services/files/special_folders.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "base/c_handle.h"
#include "core/exception/raise.h"
#include "services/files/accounts.h"
#include "services/files/folder_item.h"
#include "services/files/folder_item_unix.h"

namespace vell {
namespace {

ClassDecl<> SpecialFolderClass("SpecialFolder");

// Null for a path that is missing or empty, which would name the application's folder. A path that
// is a symbolic link to a folder, as a home moved to another disk often is, gives the folder, with
// the path as it stands: the link itself would have no children, and so no place for preferences.
FolderItemImpPtr ItemAt(const char* path) {
  if (!path || !*path) return nullptr;
  FolderItemImpPtr item = FolderItemImpUnix::ForPath(path);
  if (!item->IsAlias()) return item;
  FolderItemImpPtr folder = FolderItemImpUnix::ForPath(JoinPath(item->AbsolutePath().View(), {}));
  return folder->IsFolder() ? std::move(folder) : std::move(item);
}

// A relative home, such as ".", starts at the working folder, as it does for every other program.
// Completed as the relative path of a FolderItem is, it would lie in the application's folder.
std::string HomeFromEnvironment(const char* home) {
  if (!*home || *home == '/') return home;
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  return error ? std::string() : (working / home).lexically_normal().string();
}

std::string HomeFolderPath() {
  const char* home = std::getenv("HOME");
  return home ? HomeFromEnvironment(home) : UserHomeFolder(getuid());
}

FolderItemImpPtr CachesFolder() {
  const std::string home = HomeFolderPath();
  return home.empty() ? nullptr : ItemAt(JoinPath(home, ".cache").c_str());
}

FolderItemImpPtr WorkingFolder() {
  const MallocHandle<char> current(getcwd(nullptr, 0));
  const char* path = !current && errno == ENOENT ? std::getenv("PWD") : current.get();
  if (!path || *path != '/') return nullptr;
  FolderItemImpPtr folder = ItemAt(path);
  return folder->Exists() ? std::move(folder) : nullptr;
}

FolderItemImpPtr HomeFolderItem() {
  const char* home = std::getenv("HOME");
  return home ? ItemAt(HomeFromEnvironment(home).c_str()) : nullptr;
}

// The first of these that is a folder.
FolderItemImpPtr FolderInHome(std::initializer_list<const char*> names) {
  const FolderItemImpPtr home = HomeFolderItem();
  if (!home) return nullptr;
  for (const char* name : names) {
    FolderItemImpPtr child = home->Child(string(name, kEncodingUTF8), Aliases::kResolve);
    if (child && child->IsFolder()) return child;
  }
  return nullptr;
}

ObjectHandle FolderInHomeOrHome(std::initializer_list<const char*> names) {
  FolderItemImpPtr folder = FolderInHome(names);
  return NewFolderItem(folder ? std::move(folder) : HomeFolderItem());
}

}  // namespace

FolderItemImpPtr FolderItemImp::FromSpecialFolder(SpecialFolderCode code) {
  using enum SpecialFolderCode;
  switch (code) {
    case kTemporary: return ItemAt("/tmp");
    case kApplicationSupport:
    case kPreferences:
    case kUserHome: return ItemAt(HomeFolderPath().c_str());
    case kCaches: return CachesFolder();
    case kDesktop: return ItemAt(g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP));
    case kDocuments: return ItemAt(g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS));
    case kMusic: return ItemAt(g_get_user_special_dir(G_USER_DIRECTORY_MUSIC));
    case kPictures: return ItemAt(g_get_user_special_dir(G_USER_DIRECTORY_PICTURES));
    case kVideos: return ItemAt(g_get_user_special_dir(G_USER_DIRECTORY_VIDEOS));
    case kEtc: return ItemAt("/etc");
    case kBin: return ItemAt("/bin");
    case kUserBin: return ItemAt("/usr/bin");
    case kSBin: return ItemAt("/sbin");
    case kUserSBin: return ItemAt("/usr/sbin");
    case kVar: return ItemAt("/var");
    case kVarLog: return ItemAt("/var/log");
    case kHome: return ItemAt("/home");
    case kMount: return ItemAt("/mnt");
    case kLibrary: return ItemAt("/lib");
    case kUserLibrary: return ItemAt("/usr/lib");
    case kWorkingFolder: return WorkingFolder();
  }
  return nullptr;
}

ObjectHandle DesktopFolder() { return FolderInHomeOrHome({"Desktop", ".gnome-desktop"}); }
ObjectHandle DocumentsFolder() { return FolderInHomeOrHome({"Documents"}); }
ObjectHandle TrashFolder() { return NewFolderItem(FolderInHome({".Trash"})); }
ObjectHandle PreferencesFolder() { return NewFolderItem(HomeFolderItem()); }
ObjectHandle ApplicationSupportFolder() { return NewFolderItem(HomeFolderItem()); }
ObjectHandle SystemFolder() { return NewFolderItem(ItemAt("/usr/")); }
ObjectHandle TemporaryFolder() { return NewFolderItem(ItemAt("/tmp/")); }

}  // namespace vell

using namespace vell;

RuntimeObject* systemGetSpecialFoldersClass() { return SpecialFolderClass.NewInstance().Release(); }

RuntimeObject* GetSpecialFolder(RuntimeObject*, int64_t code) {
  return NewFolderItem(FolderItemImp::FromSpecialFolder(SpecialFolderCode{code})).Release();
}

RuntimeObject* GetSpecialFolderFromCode(RuntimeObject*, uint32_t) {
  RaiseExceptionWithMessage(PlatformNotSupportedExceptionClass,
                            "SpecialFolder.GetFromDomainAndCode and SpecialFolder.GetFromCode are "
                            "only supported on Mac OS X.");
  return nullptr;
}
