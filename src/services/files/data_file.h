// Files on disk as byte stores. Their LastError() is the errno value of the latest failure, and
// their Close() fails when buffered bytes could not be written.
#pragma once

#include <cstdint>
#include <memory>

#include "services/files/byte_store.h"

namespace vell {

using ByteStore = std::unique_ptr<RandomAccessMechanism>;

enum class FileAccess { kRead, kReadWrite };

// Each of these gives null when it fails, and stores the errno value, or 0, in `error` if given.
// A file that is open for writing is locked, so that a second writer fails with EWOULDBLOCK.

// Creates the file or empties it.
ByteStore CreateDataFile(const char* path, int64_t* error = nullptr);
// Creates the file, and fails with EEXIST where the name is taken.
ByteStore CreateNewDataFile(const char* path, int64_t* error = nullptr);
// Opens the file for reading and for writing at its end, and creates it where it is missing.
ByteStore OpenDataFileToAppend(const char* path, int64_t* error = nullptr);
ByteStore OpenDataFile(const char* path, FileAccess access, int64_t* error = nullptr);
// A file without a name, which is gone once it is closed.
ByteStore CreateTemporaryDataFile(int64_t* error = nullptr);

// Takes the handle over and locks nothing. The kinds are those of vell/streams.h.
ByteStore OpenDataFileFromHandle(int64_t handle, int64_t kind);

}  // namespace vell
