#include "core/text/collator.h"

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

}  // namespace

Collator::Collator(const TextCompareOptions& options) {
  if (options.localeID == kDefaultTextLocale) {
    mCollator = DefaultCollator(options.caseSensitive);
    return;
  }
  mOwned = OpenCollator(options);
  mCollator = mOwned.get();
}

}  // namespace vell
