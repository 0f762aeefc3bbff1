#include "core/string/string_char_iterator.h"

#include <algorithm>

#include "base/bytes.h"
#include "core/encoding/character_tables.h"
#include "core/encoding/unicode.h"

namespace vell {

StringCharIterator::StringCharIterator(StringRef text, int64_t start, int64_t count)
    : mRest(text.View()), mEncoding(text.Encoding()) {
  for (int64_t position = 1; position < start && !AtEnd(); ++position) Next();
  if (count >= 0) mRemaining = count;
}

uint32_t StringCharIterator::Next() {
  if (AtEnd()) return 0;
  const uint32_t code = Peek();
  mRest.remove_prefix(std::min<size_t>(mLastLength, mRest.size()));
  --mRemaining;
  return code;
}

uint32_t StringCharIterator::Peek() {
  if (AtEnd()) return 0;
  if (mEncoding == kEncodingUTF8) {
    mLastLength = static_cast<uint8_t>(UTF8SequenceLength(mRest.front()));
    return DecodeUTF8(mRest);
  }
  const LeadByteSet* leads = GetDoubleByteParseTable(mEncoding);
  if (leads && leads->CharLength(mRest) == 2) {
    mLastLength = 2;
    return LoadBigEndian<uint16_t>(mRest.data());
  }
  mLastLength = static_cast<uint8_t>(CodeUnitSize(mEncoding));
  return CodeUnitAt(mRest, mEncoding);
}

}  // namespace vell
