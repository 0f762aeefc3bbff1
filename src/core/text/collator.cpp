#include "core/text/collator.h"

#include <mutex>
#include <string_view>

namespace vell {
namespace {

// The POSIX locale's rules order letters by code point, so that even at the strength that ignores
// case they tell "X" from "x". ICU takes that locale for the C locale of the process.
bool OrdersByCodePoint(const UCollator* collator) {
  UErrorCode status = U_ZERO_ERROR;
  const char* rules = ucol_getLocaleByType(collator, ULOC_ACTUAL_LOCALE, &status);
  return U_SUCCESS(status) && rules && std::string_view(rules) == "en_US_POSIX";
}

CollatorHandle OpenCollator(const TextCompareOptions& options) {
  UErrorCode status = U_ZERO_ERROR;
  CollatorHandle collator(ucol_open(options.localeID.c_str(), &status));
  if (U_FAILURE(status)) return {};
  if (options.caseSensitive) {
    ucol_setAttribute(collator.get(), UCOL_CASE_FIRST, UCOL_UPPER_FIRST, &status);
    return collator;
  }
  // Ignoring case there takes the rules of the language, which do ignore it.
  if (OrdersByCodePoint(collator.get())) return OpenCollator({.localeID = kDefaultTextLocale});
  ucol_setStrength(collator.get(), UCOL_PRIMARY);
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
