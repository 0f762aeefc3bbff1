#include "services/files/accounts.h"

#include <grp.h>
#include <pwd.h>

#include <cerrno>
#include <vector>

namespace vell {
namespace {

constexpr size_t kFirstBufferSize = 1024;

// One field of the entry that a function such as getpwuid_r finds for the key.
template <typename Result, typename Entry, typename Key, typename Field>
std::optional<Result> LookUp(int (*find)(Key, Entry*, char*, size_t, Entry**), Key key,
                             Field Entry::*field) {
  Entry entry;
  Entry* found = nullptr;
  std::vector<char> buffer(kFirstBufferSize);
  while (find(key, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
    buffer.resize(2 * buffer.size());
  }
  if (!found) return std::nullopt;
  return Result(entry.*field);
}

}  // namespace

std::string UserName(uid_t user) {
  return LookUp<std::string>(getpwuid_r, user, &passwd::pw_name).value_or("");
}

std::string UserHomeFolder(uid_t user) {
  return LookUp<std::string>(getpwuid_r, user, &passwd::pw_dir).value_or("");
}

std::string GroupName(gid_t id) {
  return LookUp<std::string>(getgrgid_r, id, &group::gr_name).value_or("");
}

std::optional<uid_t> UserNamed(const char* name) {
  return LookUp<uid_t>(getpwnam_r, name, &passwd::pw_uid);
}

std::optional<gid_t> GroupNamed(const char* name) {
  return LookUp<gid_t>(getgrnam_r, name, &group::gr_gid);
}

}  // namespace vell
