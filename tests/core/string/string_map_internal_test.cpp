/*
 * Checks string-keyed maps that keep the order of insertion, in a loose form and a strict one that
 * tells case apart, and the iterators that walk them. An iterator stays usable while entries go,
 * and a map that dies first leaves it at its end.
 */
#include "core/string/string_map.h"

#include <memory>

#include "core/string/number_strings.h"
#include "tests/support/runtime.h"

namespace vell {
namespace {

using testing::ElementsAre;

string Key(const char* bytes, TextEncodingCode encoding = kEncodingUTF8) {
  return string(bytes, encoding);
}

TEST(StringMap, MatchesKeysAcrossEncodingsAndIgnoresCaseUnlessAskedNotTo) {
  StringMap<int> loose;
  StringMapCase<int> strict;
  int value = 0;
  for (const string& key :
       {Key("Café"), Key("Open"), Key("CAF\xE9", kEncodingWindowsLatin1),
        Key("Caf\xE9", kEncodingWindowsLatin1), Key("Open", kEncodingUnknown)}) {
    loose.SetValue(key, ++value);
    strict.SetValue(key, value);
  }
  EXPECT_EQ(loose.Count(), 2u);
  EXPECT_EQ(loose.begin()->key.View(), "Café");
  EXPECT_EQ(loose.Lookup(Key("café")), 4);
  // The values 1 to 5 arrive in turn. The Latin-1 "Café" overwrites the UTF-8 one with 4, but the
  // unlabelled "Open" gets an entry of its own, so four remain.
  EXPECT_EQ(strict.Count(), 4u);
  EXPECT_EQ(strict.Lookup(Key("Open", kEncodingASCII)), 2);
  EXPECT_FALSE(strict.Lookup(Key("open"), value));
  EXPECT_EQ(value, 5);
}

TEST(StringMap, IteratorsKeepTheOrderOfInsertionWhileEntriesGo) {
  StringMap<int> map;
  for (int i = 0; i < 1000; ++i) map.SetValue(FormatLong(i), i);

  StringMapIterator<int> walker(map);
  StringMapIterator<int> waiting(map);
  std::vector<int> seen;
  for (int value = 0; walker.NextValue(value);) {
    seen.push_back(value);
    // The even values 0 to 996 are each seen and removed with their successor, which makes 499. As
    // 998 stays and removes nothing, 999 is seen too: 501 in all.
    if (value == 998) continue;
    walker.RemoveCurrent();
    map.Remove(FormatLong(value + 1));
  }
  ASSERT_EQ(seen.size(), 501u);
  EXPECT_THAT(std::vector(seen.end() - 3, seen.end()), ElementsAre(996, 998, 999));

  int value = 0;
  // This iterator has not moved since before the removals, so it must skip to the one entry left.
  EXPECT_TRUE(waiting.NextValue(value));
  EXPECT_EQ(value, 998);
  map.Remove(FormatLong(998));
  EXPECT_FALSE(waiting.Advance());
  EXPECT_EQ(map.Count(), 0u);
}

TEST(StringMap, IsReportedGoingBeforeItsIteratorWhichIsThenAtItsEnd) {
  auto map = std::make_unique<StringMap<string>>();
  map->SetValue(Key("one"), Key("first"));
  StringMapIterator<string> iterator(*map);
  string value;
  EXPECT_TRUE(iterator.NextValue(value));
  map.reset();
  EXPECT_THAT(test::TakeFailedChecks(), ElementsAre("nullptr == mIterators"));
  EXPECT_FALSE(iterator.NextValue(value));
  iterator.RemoveCurrent();
  EXPECT_EQ(value.View(), "first");
}

}  // namespace
}  // namespace vell
