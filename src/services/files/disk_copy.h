#pragma once

#include <cstdint>
#include <string>

namespace vell {

// Copies a file, a link or a whole folder as "cp -rd" does: into the destination if that is a
// folder, else in its place, and a folder into one of the same name that is there already. Gives 0,
// or the errno value of the failure: ENOSPC or EFBIG when a file was refused beforehand, EIO for
// any other.
//
// No file is overwritten where it is: the copy is made whole beside it and takes its place. Only
// where that cannot be, because its folder may not be written or the old file's owner cannot be
// given to the new one, is it written over, and then only if the whole copy fits.
int CopyOnDisk(const std::string& source, const std::string& destination);

// Gives `file` the owner, group, permissions and further attributes of `model`. False when this
// process may not give it the owner or group, or the rest could not be copied.
bool TakeAttributes(const std::string& file, const std::string& model);

// 0 when `size` bytes fit on the disk that holds `path`, and under this process's limit on the size
// of a file, as far as that can be known beforehand; else the errno value that writing them would
// meet.
int RoomFor(const std::string& path, uint64_t size);

}  // namespace vell
