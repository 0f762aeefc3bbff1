// What the two kinds of dictionary share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vell {

// Holder is ObjectHandle or AutoRef.
template <typename Holder>
struct Pair {
  Holder key;
  Holder value;
};

// Where a key is or, if it was not found, where it would be added.
struct KeyPlace {
  size_t index;
  bool found;
};

// Raises UnsupportedOperationException.
void RaiseChangedDuringSearch();

// Watches over one search. Comparing keys can run the application's code, after which the search
// may have lost its footing.
class SearchGuard {
 public:
  // `version` changes with the dictionary's pairs.
  explicit SearchGuard(const uint64_t& version);

  // False, with an exception raised, when the dictionary has changed.
  bool IsUnchanged() const;

  // Also false when a comparison has raised: its neutral answer would make any two keys the same.
  bool CanGoOn() const;

 private:
  const uint64_t& mVersion;
  uint64_t mVersionAtStart;
  bool mExceptionWasPending;
};

}  // namespace vell
