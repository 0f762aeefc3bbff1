// The system's users and groups. Any thread may ask.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace vell {

// Each is empty when there is no such entry.
std::string UserName(uid_t user);
std::string UserHomeFolder(uid_t user);
std::string GroupName(gid_t id);

std::optional<uid_t> UserNamed(const char* name);
std::optional<gid_t> GroupNamed(const char* name);

}  // namespace vell
