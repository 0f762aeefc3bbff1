/*
 * Finds where characters end in UTF-16 text with the help of ICU. Skip steps from boundary to
 * boundary through After, which settles simple pairs itself and leaves the rest to AskICU. AskICU
 * makes its iterator when first needed and keeps it, so its position carries over to the next
 * question.
 */
#include "core/text/character_boundaries.h"

#include "base/check.h"
#include "core/text/icu.h"

namespace vell {

// Cloning is many times cheaper than opening, and the rules for characters know no locale.
UBreakIterator* NewCharacterBreakIterator(std::u16string_view units) {
  UErrorCode errorCode = U_ZERO_ERROR;
  static const UBreakIterator* const sPrototype =
      ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &errorCode);
  UBreakIterator* iterator = ubrk_clone(sPrototype, &errorCode);
  if (!VELL_CHECK(U_SUCCESS(errorCode))) return nullptr;
  ubrk_setText(iterator, units.data(), static_cast<int32_t>(units.size()), &errorCode);
  return iterator;
}

void CharacterBoundaries::Closer::operator()(UBreakIterator* iterator) const {
  ubrk_close(iterator);
}

size_t CharacterBoundaries::AskICU(size_t offset) {
  if (!mIterator) mIterator.reset(NewCharacterBreakIterator(mUnits));
  // Without an iterator the rest of the text counts as one character, so a walk still ends.
  if (!mIterator) return mUnits.size();

  const auto position = static_cast<int32_t>(offset);
  UBreakIterator* iterator = mIterator.get();
  // An iterator already at the offset only has to step on; otherwise it must search from there.
  const int32_t next =
      ubrk_current(iterator) == position ? ubrk_next(iterator) : ubrk_following(iterator, position);
  // UBRK_DONE is negative and must not reach the cast.
  return next == UBRK_DONE ? mUnits.size() : static_cast<size_t>(next);
}

size_t CharacterBoundaries::Skip(size_t offset, int64_t count) {
  for (; count > 0 && offset < mUnits.size(); --count) offset = After(offset);
  return offset;
}

}  // namespace vell
