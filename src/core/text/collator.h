#pragma once

#include "core/text/icu_handles.h"
#include "core/text/text_compare.h"

namespace vell {

// The ICU collator for a set of options. Those of the default locale are opened once and shared by
// all threads, which ICU allows for collators that nobody changes.
class Collator {
 public:
  explicit Collator(const TextCompareOptions& options);

  // Null when ICU has none for the locale.
  const UCollator* Get() const { return mCollator; }

 private:
  CollatorHandle mOwned;
  const UCollator* mCollator = nullptr;
};

}  // namespace vell
