#include "core/text/collator.h"

#include <mutex>

namespace vell {
namespace {

CollatorHandle OpenCollator(const TextCompareOptions& options) {
  UErrorCode status = U_ZERO_ERROR;
  CollatorHandle collator(ucol_open(options.localeID.c_str(), &status));
  if (U_FAILURE(status)) return {};
  if (options.caseSensitive) {
    ucol_setAttribute(collator.get(), UCOL_CASE_FIRST, UCOL_UPPER_FIRST, &status);
  } else {
    ucol_setStrength(collator.get(), UCOL_PRIMARY);
  }
  return collator;
}

const UCollator* DefaultCollator(bool caseSensitive) {
  static const UCollator* const sSensitive = OpenCollator({.caseSensitive = true}).release();
  static const UCollator* const sInsensitive = OpenCollator({.caseSensitive = false}).release();
  return caseSensitive ? sSensitive : sInsensitive;
}

// A sort asks for one collator over and over, so the one that was used last is kept.
class RecentCollator {
 public:
  std::shared_ptr<const UCollator> Get(const TextCompareOptions& options) {
    const std::lock_guard lock(mMutex);
    if (!mCollator || mOptions != options) {
      mCollator = OpenCollator(options);
      mOptions = options;
    }
    return mCollator;
  }

 private:
  std::mutex mMutex;
  TextCompareOptions mOptions;
  std::shared_ptr<const UCollator> mCollator;
};

}  // namespace

Collator::Collator(const TextCompareOptions& options) {
  if (options.localeID == kDefaultTextLocale) {
    mCollator = DefaultCollator(options.caseSensitive);
    return;
  }
  static auto& sRecent = *new RecentCollator;
  mHeld = sRecent.Get(options);
  mCollator = mHeld.get();
}

}  // namespace vell
