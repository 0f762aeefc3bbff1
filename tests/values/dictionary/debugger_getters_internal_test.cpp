/*
 * Fills a dictionary out of key order and reads it back by position through the two debugger
 * getters, whose results the test owns. Positions follow the sorted keys, and a position outside
 * them or a null dictionary gives 0.
 */
#include "standin/variants.h"
#include "tests/support/runtime.h"
#include "values/dictionary/vell_dictionary.h"

namespace test {
namespace {

TEST(VellDictionary, ShowsTheDebuggerItsEntriesByIndex) {
  const Object dictionary = New("Vell.Core.Dictionary");
  Vell_DictionarySetValueForKey(dictionary, ToAuto("b"), ToAuto(1.5));
  Vell_DictionarySetValueForKey(dictionary, ToAuto("a"), ToAuto(2.5));
  EXPECT_EQ(Describe(OwnAuto(vell::Debugger_DictionaryKeyByIndex(dictionary, 0))), "Text a");
  EXPECT_EQ(Describe(OwnAuto(vell::Debugger_DictionaryValueByIndex(dictionary, 1))), "Double 1.5");
  EXPECT_EQ(vell::Debugger_DictionaryKeyByIndex(dictionary, 2), 0U);
  EXPECT_EQ(vell::Debugger_DictionaryKeyByIndex(dictionary, -1), 0U);
  EXPECT_EQ(vell::Debugger_DictionaryValueByIndex(nullptr, 0), 0U);
}

}  // namespace
}  // namespace test
