// Vell.Net.SSLSettings: how a socket of the newer API speaks TLS.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"

namespace vell {

struct SSLSettingsData {
  int64_t securityLevel = 4;  // kept as it is; nothing reads it
  bool validateCertificates = true;
};

extern ClassDecl<SSLSettingsData> SSLSettingsClass;

}  // namespace vell
