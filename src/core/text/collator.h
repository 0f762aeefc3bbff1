#pragma once

#include <memory>

#include "core/text/icu_handles.h"
#include "core/text/text_compare.h"

namespace vell {

// The ICU collator for a set of options. Collators are shared by all threads, which ICU allows for
// those that nobody changes.
class Collator {
 public:
  explicit Collator(const TextCompareOptions& options);

  // Null when ICU has none for the locale.
  const UCollator* Get() const { return mCollator; }

 private:
  std::shared_ptr<const UCollator> mHeld;
  const UCollator* mCollator = nullptr;
};

}  // namespace vell
