/*
 * Ends a search once a comparison has changed the pairs or raised an exception.
 */
#include "values/dictionary/key_search.h"

#include "core/exception/raise.h"

namespace vell {

SearchGuard::SearchGuard(const uint64_t& version)
    : mVersion(version), mVersionAtStart(version), mExceptionWasPending(IsExceptionPending()) {}

bool SearchGuard::CanGoOn() const {
  // An exception pending from the start does not stop the search. One raised since then does,
  // before IsUnchanged can raise a second.
  return (mExceptionWasPending || !IsExceptionPending()) && IsUnchanged();
}

bool SearchGuard::IsUnchanged() const {
  if (mVersion == mVersionAtStart) return true;
  RaiseChangedDuringSearch();
  return false;
}

void RaiseChangedDuringSearch() {
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                            "A Dictionary cannot be changed while its keys are being compared.");
}

}  // namespace vell
