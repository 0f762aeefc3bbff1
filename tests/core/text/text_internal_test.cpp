/*
 * Looks below the exported text functions at hashing, handles, code point iteration and
 * formatting. A handle can hold UTF-16 that no string can, and the last one to let go of a record
 * triggers the release hook.
 */
#include "core/text/text.h"

#include "core/text/text_compare.h"
#include "core/text/text_iterators.h"
#include "tests/support/runtime.h"
#include "vell/string.h"

namespace test {
namespace {

using namespace vell;

TEST(TextHash, IgnoresCaseAndCompositionButNotAccents) {
  EXPECT_EQ(TextHash("straße"), TextHash("STRASSE"));
  EXPECT_EQ(TextHash("é"), TextHash("E\u0301"));
  EXPECT_NE(TextHash("é"), TextHash("e"));
  EXPECT_EQ(TextHash({}), 0u);
}

TEST(TextHandle, ReportsTheLastReleaseToTheHook) {
  static std::vector<RuntimeText*> sReleased;
  TextHandle text = "watched";
  RuntimeText* const record = text.Get();
  TextHandle copy = text;

  SetTextReleaseHook([](RuntimeText* released) { sReleased.push_back(released); });
  text = {};
  EXPECT_THAT(sReleased, IsEmpty());
  copy = {};
  SetTextReleaseHook(nullptr);
  EXPECT_THAT(sReleased, ElementsAre(record));
}

TEST(TextHandle, HoldsALoneSurrogateThatNoStringCan) {
  const TextHandle text = CreateTextFromUTF16(std::u16string{0xD800, u'a'});
  // A lone surrogate has no valid encoded form, so the conversion to a string gives null. The
  // iterator returns it as it is, and the wide form puts U+FFFD in its place.
  EXPECT_EQ(RuntimeStringFromText(text.Get()), nullptr);
  EXPECT_EQ(RuntimeGetUnicodePoint(text.Get()), 0u);
  EXPECT_EQ(TextCodepointIterator(text).Current(), 0xD800u);

  const wchar_t* wide = RuntimeTextToWString(text.Get());
  EXPECT_STREQ(wide, L"\uFFFDa");
  UnlockWString(wide);
}

TEST(FormatText, PrintsAnyLengthWithAPointInEveryLocale) {
  // German writes a decimal comma, so the point in "1.50" shows that formatting does not follow
  // the locale.
  UseLocale("de_DE");
  EXPECT_EQ(TextToUTF8(FormatText("%.2f €", 1.5)), "1.50 €");
  EXPECT_EQ(TextToUTF8(FormatText("%300d", 7)), std::string(299, ' ') + "7");
  EXPECT_FALSE(FormatText("%s", ""));
}

}  // namespace
}  // namespace test
