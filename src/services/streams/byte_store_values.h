#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "services/files/byte_store.h"

// Values in a byte store, in the byte order that its flags select. Each function tells whether the
// whole value went through; after a failed read the value is unchanged.
namespace vell {

// No length and no terminator.
bool PutStringBytes(RandomAccessMechanism& store, StringRef text);

bool PutUInt16(RandomAccessMechanism& store, uint16_t value);
bool PutUInt32(RandomAccessMechanism& store, uint32_t value);
bool PutDouble(RandomAccessMechanism& store, double value);

bool GetUInt32(RandomAccessMechanism& store, uint32_t& value);
bool GetDouble(RandomAccessMechanism& store, double& value);

// One to five bytes, least significant first. Bit 7 of each says that another follows. The first
// has the sign in bit 6 and six bits of the magnitude; the others have seven bits each.
bool WriteCompactInteger(RandomAccessMechanism& store, int32_t value);
bool ReadCompactInteger(RandomAccessMechanism& store, int32_t& value);

}  // namespace vell
