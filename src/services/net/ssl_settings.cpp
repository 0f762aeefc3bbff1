/*
 * Reads and writes the TLS settings in an object's record, which each accessor first fetches
 * through RecordOrRaise; without a record, a setter changes nothing.
 */
#include "services/net/ssl_settings.h"

#include "vell/http.h"

namespace vell {

ClassDecl<SSLSettingsData> SSLSettingsClass("Vell.Net.SSLSettings");

}  // namespace vell

using namespace vell;

int64_t SSLSettings_SecurityLevel(RuntimeObject* self) {
  const SSLSettingsData* settings = SSLSettingsClass.RecordOrRaise(self);
  // A new record gives 4, so 0 here comes from a missing record or a stored 0.
  return settings ? settings->securityLevel : 0;
}

void SSLSettings_SetSecurityLevel(RuntimeObject* self, int64_t level) {
  if (SSLSettingsData* settings = SSLSettingsClass.RecordOrRaise(self)) {
    settings->securityLevel = level;
  }
}

bool SSLSettings_ValidateCertificates(RuntimeObject* self) {
  const SSLSettingsData* settings = SSLSettingsClass.RecordOrRaise(self);
  // False also when there is no record, though a new one starts with true.
  return settings && settings->validateCertificates;
}

void SSLSettings_SetValidateCertificates(RuntimeObject* self, bool validate) {
  if (SSLSettingsData* settings = SSLSettingsClass.RecordOrRaise(self)) {
    settings->validateCertificates = validate;
  }
}
