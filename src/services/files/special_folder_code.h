#pragma once

#include <cstdint>

namespace vell {

// The numbers by which applications ask for well-known folders. Any other number names none.
enum class SpecialFolderCode : int64_t {
  kTemporary = 1001,
  kApplicationSupport = 1003,
  kPreferences = 1006,
  kDesktop = 1009,
  kDocuments = 1010,
  kCaches = 1020,
  kMusic = 1021,
  kPictures = 1022,
  kEtc = 1034,
  kBin = 1035,
  kUserBin = 1036,
  kSBin = 1037,
  kUserSBin = 1038,
  kVar = 1039,
  kVarLog = 1040,
  kUserHome = 1041,
  kHome = 1042,
  kMount = 1043,
  kLibrary = 1044,
  kUserLibrary = 1045,
  kWorkingFolder = 1047,
  kVideos = 1048,
};

}  // namespace vell
