/*
 * Tests the framework's dictionary, which keeps its entries sorted by key and takes keys and
 * values as autos. Entries walks an iterator and prints each entry with its type, and a second
 * helper checks that every key of a list finds its own value again. Many of the tests mix kinds of
 * key whose plain comparisons contradict each other, because a sorted search loses entries as soon
 * as the order is not consistent. The rest cover iterators, clones and CompareKeys handlers,
 * including handlers and destructors that change the dictionary or let go of it during a call.
 */
#include <cmath>
#include <span>

#include "standin/variants.h"
#include "tests/support/runtime.h"
#include "vell/auto.h"
#include "vell/dictionary.h"

namespace test {
namespace {

constexpr char kDictionary[] = "Vell.Core.Dictionary";
constexpr char kIteratorException[] = "Vell.Core.IteratorException";

std::vector<std::string> Entries(RuntimeObject* dictionary) {
  std::vector<std::string> entries;
  const Object iterator = Own(Vell_DictionaryGetIterator(dictionary));
  // MoveNext has to come before the first Value, as a new iterator stands before its first entry.
  while (Vell_DictionaryIteratorMoveNext(iterator)) {
    const Object entry = Own(Vell_DictionaryIteratorValue(iterator));
    entries.push_back(Describe(OwnAuto(Vell_DictionaryEntryKey(entry))) + ": " +
                      Describe(OwnAuto(Vell_DictionaryEntryValue(entry))));
  }
  return entries;
}

// Stores each key with its index as the value, and checks that each finds its own again.
void ExpectEachKeyToFindItsValue(RuntimeObject* dictionary, std::span<const Auto> keys) {
  for (int32_t i = 0; i < std::ssize(keys); ++i) {
    Vell_DictionarySetValueForKey(dictionary, keys[i], ToAuto(i));
  }
  // Checked first, because two keys taken for one would leave fewer entries, and the lookups below
  // would then fail for a less obvious reason.
  ASSERT_EQ(Vell_DictionaryCount(dictionary), std::ssize(keys));
  for (int32_t i = 0; i < std::ssize(keys); ++i) {
    SCOPED_TRACE(i);
    // The default 0 is Nil, so a lost key shows as "Nil" against the number expected.
    EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, keys[i], 0))),
              "Int32 " + std::to_string(i));
  }
}

Object WithKeys(std::initializer_list<int32_t> keys, const char* className = kDictionary) {
  Object dictionary = New(className);
  // All values are Nil, since tests using this look only at the keys or at the count. Another
  // class name gives a subclass with its own handlers from the first key on.
  for (const int32_t key : keys) Vell_DictionarySetValueForKey(dictionary, ToAuto(key), 0);
  return dictionary;
}

TEST(VellDictionary, KeepsItsEntriesInKeyOrder) {
  const Object dictionary = New(kDictionary);
  Vell_DictionarySetValueForKey(dictionary, 0, ToAuto(1));
  Vell_DictionarySetValueForKey(dictionary, ToAuto("b"), ToAuto(2));
  Vell_DictionarySetValueForKey(dictionary, ToAuto("a"), ToAuto(3));
  // A String with the same letters finds the Text key "b" and replaces its value, while the key
  // stays the Text. The auto 0 is the key Nil, which sorts behind the Texts.
  Vell_DictionarySetValueForKey(dictionary, ToAuto(Str("B")), ToAuto(4.5));
  EXPECT_THAT(Entries(dictionary),
              ElementsAre("Text a: Int32 3", "Text b: Double 4.5", "Nil: Int32 1"));

  Vell_DictionaryRemoveByKey(dictionary, ToAuto("A"));
  EXPECT_EQ(Vell_DictionaryCount(dictionary), 2);
  EXPECT_TRUE(Vell_DictionaryContainsKey(dictionary, 0));
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryValueForKey(dictionary, ToAuto("b")))), "Double 4.5");
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, 0, ToAuto("none")))), "Int32 1");
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto("a"), ToAuto("none")))),
            "Text none");
  // Without a default a missing key gives 0 and raises, which a stored Nil does not.
  EXPECT_EQ(Vell_DictionaryValueForKey(dictionary, ToAuto("a")), 0U);
  EXPECT_RAISED("KeyNotFoundException");

  EXPECT_EQ(Vell_DictionaryCount(nullptr), 0);
  EXPECT_FALSE(Vell_DictionaryIteratorMoveNext(nullptr));
  // A null object is reported as a failed check, not as an exception. The conditions are listed in
  // the order of the two calls above.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("dict != nullptr", "iter != nullptr"));
}

TEST(VellDictionary, TellsApartTextKeysThatDifferOnlyWhereCollationLooksPast) {
  using namespace std::string_literals;
  // The s suffix gives the second key its full length of three bytes; as a plain literal it would
  // end at the zero byte and be "a".
  const std::string keys[] = {
      "ab", "a\0b"s, "a\bb", "a\u00ADb", "a\uFEFFb", "a\u200Bb", "\u00E1b",
  };
  const Object dictionary = New(kDictionary);
  for (int32_t i = 0; i < std::ssize(keys); ++i) {
    Vell_DictionarySetValueForKey(dictionary, ToAuto(Txt(keys[i])), ToAuto(i));
  }
  // A change of case or of composition still names the same key.
  Vell_DictionarySetValueForKey(dictionary, ToAuto("AB"), ToAuto(10));
  Vell_DictionarySetValueForKey(dictionary, ToAuto("A\u0301B"), ToAuto(16));

  ASSERT_EQ(Vell_DictionaryCount(dictionary), std::ssize(keys));
  for (int32_t i = 0; i < std::ssize(keys); ++i) {
    SCOPED_TRACE(i);
    // Keys 0 and 6 were written again under another spelling, "AB" and a decomposed "ÁB", so they
    // hold 10 and 16 while the rest hold their index.
    const int32_t expected = i == 0 ? 10 : i == 6 ? 16 : i;
    EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryValueForKey(dictionary, ToAuto(Txt(keys[i]))))),
              "Int32 " + std::to_string(expected));
  }
}

// A Double is held in a box and an object or a Text by address: equal Texts made apart must still
// sort on one side of each.
TEST(VellDictionary, FindsKeysOfKindsThatDoNotCompareWithEachOther) {
  const Object dictionary = New(kDictionary);
  const Object object = New("Vell.Core.Dictionary");
  // Makes a new Text on every call, so a lookup never has the address of the stored key and must
  // find it by its characters.
  auto name = [](int32_t i) { return ToAuto(Txt("key " + std::to_string(i))); };
  for (int32_t i = 0; i < 16; ++i) {
    Vell_DictionarySetValueForKey(dictionary, ToAuto(i + 0.5), ToAuto(i));
    // The negative value tells a Text from the Double with the same i, should one be found in
    // place of the other.
    Vell_DictionarySetValueForKey(dictionary, name(i), ToAuto(-i));
  }
  Vell_DictionarySetValueForKey(dictionary, ToAuto(object), ToAuto(99));
  Vell_DictionarySetValueForKey(dictionary, ToAuto(true), ToAuto(98));
  // 16 Doubles, 16 Texts, the object and the Boolean make 34.
  ASSERT_EQ(Vell_DictionaryCount(dictionary), 34);
  for (int32_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto(i + 0.5), 0))),
              "Int32 " + std::to_string(i));
    EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, name(i), 0))),
              "Int32 " + std::to_string(-i));
  }
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto(object), 0))), "Int32 99");
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto(true), 0))), "Int32 98");
}

// A CString is compared with a String by its characters but with a Text by its address, so that
// among Texts and Strings it would sort now here, now there.
TEST(VellDictionary, FindsACStringKeyAmongTextsAndStrings) {
  const Object dictionary = New(kDictionary);
  // The Text, the String and the CString come first, so the Strings added afterwards have to find
  // their places among all three kinds.
  std::vector<Auto> keys = {ToAuto("a"), ToAuto(Str("m")),
                            OwnAuto(RuntimeCreateAutoFromCString("z"))};
  for (const char* name : {"n", "o", "p", "q", "r"}) keys.push_back(ToAuto(Str(name)));
  ExpectEachKeyToFindItsValue(dictionary, keys);
}

// Texts collate ("~" before "a") but Strings compare by their bytes ("a" before "~"). Each key must
// still find its own value, and the same characters of the other kind the same key, as compared as
// Strings: with ASCII case ignored, so that "é" and "É" are two keys.
TEST(VellDictionary, FindsTextAndStringKeysWhoseOrdersDisagree) {
  const Object dictionary = New(kDictionary);
  std::vector<Auto> keys;
  for (const char* name : {"a", "~", "_", "B", "0", "\u00E9"}) keys.push_back(ToAuto(Txt(name)));
  for (const char* name : {"c", "|", "^", "D", "1", "\u00C9"}) keys.push_back(ToAuto(Str(name)));
  ExpectEachKeyToFindItsValue(dictionary, keys);

  const struct {
    Auto key;
    // The value is the key's index in the list above: the Texts have 0 to 5 and the Strings 6 to
    // 11. So the String "b" must find the Text "B", stored with 3, and the Text "C" the String
    // "c", stored with 6.
    const char* value;
  } kOtherKind[] = {
      {ToAuto(Str("~")), "Int32 1"}, {ToAuto(Str("b")), "Int32 3"}, {ToAuto(Str("A")), "Int32 0"},
      {ToAuto(Txt("|")), "Int32 7"}, {ToAuto(Txt("d")), "Int32 9"}, {ToAuto(Txt("C")), "Int32 6"},
  };
  for (const auto& [key, value] : kOtherKind) {
    SCOPED_TRACE(Describe(key));
    EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, key, ToAuto(-1)))), value);
  }

  Vell_DictionarySetValueForKey(dictionary, ToAuto(Str("~")), ToAuto(20));
  Vell_DictionaryRemoveByKey(dictionary, ToAuto(Txt("^")));
  // Storing "~" as a String changed the Text's entry and added none, while removing "^" as a Text
  // took out the String, so 12 entries became 11.
  EXPECT_EQ(Vell_DictionaryCount(dictionary), 11);
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryValueForKey(dictionary, ToAuto("~")))), "Int32 20");
  EXPECT_FALSE(Vell_DictionaryContainsKey(dictionary, ToAuto(Str("^"))));
}

TEST(VellDictionary, KeepsANaNKeyApartFromEveryNumber) {
  const double nan = std::nan("");
  const Object dictionary = New(kDictionary);
  Vell_DictionarySetValueForKey(dictionary, ToAuto(1.0), ToAuto(1));
  Vell_DictionarySetValueForKey(dictionary, ToAuto(nan), ToAuto(2));
  Vell_DictionarySetValueForKey(dictionary, ToAuto(int32_t{3}), ToAuto(3));
  // Every NaN is the same key, whatever its width: this replaces the value 2 and leaves the Double
  // as the key. NaN is neither below nor above a number in a plain comparison, so it needs a fixed
  // place, here after all numbers.
  Vell_DictionarySetValueForKey(dictionary, ToAuto(static_cast<float>(nan)), ToAuto(4));
  EXPECT_THAT(Entries(dictionary),
              ElementsAre("Double 1: Int32 1", "Int32 3: Int32 3", "Double nan: Int32 4"));
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryValueForKey(dictionary, ToAuto(1.0)))), "Int32 1");
}

// Brought to one width and sign, a negative integer would equal a large unsigned one and sort
// after another: the order would run in a circle, in which stored keys are lost.
TEST(VellDictionary, KeepsSignedAndUnsignedIntegersApartByTheirValues) {
  const Object dictionary = New(kDictionary);
  // At 32 bits -1 has the same bits as UINT32_MAX. At 64 bits -2 would be 18446744073709551614,
  // above 1 << 63 and just below UINT64_MAX, although it is the smallest key here.
  const Auto keys[] = {ToAuto(int32_t{-1}),       ToAuto(uint32_t{5}), ToAuto(UINT32_MAX),
                       ToAuto(uint32_t{1} << 31), ToAuto(int64_t{-2}), ToAuto(UINT64_MAX),
                       ToAuto(uint64_t{1} << 63)};
  ExpectEachKeyToFindItsValue(dictionary, keys);
  EXPECT_THAT(
      Entries(dictionary),
      ElementsAre("Int64 -2: Int32 4", "Int32 -1: Int32 0", "UInt32 5: Int32 1",
                  "UInt32 2147483648: Int32 3", "UInt32 4294967295: Int32 2",
                  "UInt64 9223372036854775808: Int32 6", "UInt64 18446744073709551615: Int32 5"));
  // Only the value counts: a signed 64-bit 5 finds the unsigned 32-bit one.
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto(int64_t{5}), 0))), "Int32 1");
}

// Strings of one encoding are compared by their bytes, and Strings of two by their characters: in
// Windows Latin 1 the euro sign (0x80) comes before "\xFF", though as characters it comes after
// U+0151, which comes after "\xFF". Such an order runs in a circle, in which stored keys are lost.
TEST(VellDictionary, FindsStringKeysOfDifferentEncodings) {
  constexpr uint32_t kWindowsLatin1 = 0x0500;
  const Object dictionary = New(kDictionary);
  // In UTF-8 the first key is U+0250 and the last U+0151, both beyond the Latin 1 letters but
  // below the euro sign U+20AC. Together they offer a search several ways to go round in the
  // circle.
  const Auto keys[] = {ToAuto(Str("\xC9\x90")),
                       ToAuto(Str("\xFF", kWindowsLatin1)),
                       ToAuto(Str("\x80", kWindowsLatin1)),
                       ToAuto(Str("\xC0", kWindowsLatin1)),
                       ToAuto(Str("\xA3", kWindowsLatin1)),
                       ToAuto(Str("M")),
                       ToAuto(Str("z")),
                       ToAuto(Str("\xC5\x91"))};
  ExpectEachKeyToFindItsValue(dictionary, keys);
  // The same characters in another encoding are still the same key.
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto(Str("\xC3\xBF")), 0))),
            "Int32 1");
  EXPECT_EQ(
      Describe(OwnAuto(Vell_DictionaryLookup(dictionary, ToAuto(Str("m", kWindowsLatin1)), 0))),
      "Int32 5");
  EXPECT_EQ(Vell_DictionaryCount(dictionary), 8);
}

TEST(VellDictionary, HasAnIteratorThatKnowsItsEnds) {
  // The dictionary is a temporary, gone from the test after this line, so the iterator has to keep
  // what it walks over by itself.
  const Object iterator = Own(Vell_DictionaryGetIterator(WithKeys({7})));
  EXPECT_EQ(Vell_DictionaryIteratorValue(iterator), nullptr);
  EXPECT_RAISED(kIteratorException, "Iterator has not had an initial MoveNext");
  EXPECT_TRUE(Vell_DictionaryIteratorMoveNext(iterator));
  EXPECT_FALSE(Vell_DictionaryIteratorMoveNext(iterator));
  // Moving on from the end stays at the end and raises nothing; only asking for the value there
  // does.
  EXPECT_FALSE(Vell_DictionaryIteratorMoveNext(iterator));
  EXPECT_EQ(Vell_DictionaryIteratorValue(iterator), nullptr);
  EXPECT_RAISED(kIteratorException, "Iterator is at the end of its content");
  EXPECT_THAT(Entries(WithKeys({})), IsEmpty());
}

TEST(VellDictionary, RaisesWhenChangedDuringIteration) {
  const Object dictionary = WithKeys({1, 2});
  // These run one after another on the same dictionary. Setting key 1 to the value it already has
  // counts as a change, and so does the last one, which empties a dictionary that is already
  // empty.
  const std::function<void()> kChanges[] = {
      [&] { Vell_DictionarySetValueForKey(dictionary, ToAuto(1), 0); },
      [&] { Vell_DictionaryRemoveByKey(dictionary, ToAuto(1)); },
      [&] { Vell_DictionaryRemoveAll(dictionary); },
      [&] { Vell_DictionaryRemoveAll(dictionary); },
  };
  for (const auto& change : kChanges) {
    const Object iterator = Own(Vell_DictionaryGetIterator(dictionary));
    // A removal that fails changes nothing, so the iterator must still be valid after it. In the
    // last round there is no entry left, which is why MoveNext is compared with the count.
    Vell_DictionaryRemoveByKey(dictionary, ToAuto(3));
    EXPECT_RAISED("KeyNotFoundException");
    EXPECT_EQ(Vell_DictionaryIteratorMoveNext(iterator), Vell_DictionaryCount(dictionary) > 0);
    change();
    EXPECT_FALSE(Vell_DictionaryIteratorMoveNext(iterator));
    EXPECT_RAISED(kIteratorException, "Dictationary was mutated while iterating over it");
    EXPECT_EQ(Vell_DictionaryIteratorValue(iterator), nullptr);
    EXPECT_RAISED(kIteratorException, "Dictationary was mutated while iterating over it");
  }
}

TEST(VellDictionary, HasClonesThatKeepTheOrderOfASourceWhichIsGone) {
  const auto descending = [](RuntimeObject* self, RuntimeAuto a, RuntimeAuto b) {
    EXPECT_TRUE(IsA(self, "Descending"));
    // The lower 32 bits of this result are all zero, so a caller that cut it to 32 bits would take
    // all keys for equal.
    return int64_t{RuntimeCompareAuto(b, a)} << 32;
  };
  Define({.name = "Descending", .base = kDictionary, .handlers = {{"CompareKeys", descending}}});
  // Both the source and the first clone are temporaries. The handler still has to run for the
  // second clone, and with an object of the source's class as self, though the clone is a plain
  // dictionary.
  const Object clone =
      Own(Vell_DictionaryClone(Own(Vell_DictionaryClone(WithKeys({1, 3}, "Descending")))));
  // Lands between 3 and 1, which shows that new keys follow the inherited order too and not only
  // the copied ones.
  Vell_DictionarySetValueForKey(clone, ToAuto(2), 0);
  EXPECT_FALSE(IsA(clone, "Descending"));
  EXPECT_THAT(Entries(clone), ElementsAre("Int32 3: Nil", "Int32 2: Nil", "Int32 1: Nil"));

  const Object source = WithKeys({1, 2});
  const Object plain = Own(Vell_DictionaryClone(source));
  Vell_DictionaryRemoveByKey(plain, ToAuto(1));
  EXPECT_EQ(Vell_DictionaryCount(source), 2);
  // A source without a handler need not be kept alive: the test holds the only reference to it.
  EXPECT_EQ(source->refCount, 1U);
}

TEST(VellDictionary, SurvivesHandlersAndDestructorsThatChangeIt) {
  const Object dictionary = New(kDictionary);
  Define({.name = "Meddler", .destructor = [&](RuntimeObject*) {
            Vell_DictionaryRemoveAll(dictionary);
            Vell_DictionarySetValueForKey(dictionary, ToAuto(9), 0);
          }});
  const std::function<void()> kChanges[] = {
      [&] { Vell_DictionarySetValueForKey(dictionary, ToAuto(1), 0); },
      [&] { Vell_DictionaryRemoveByKey(dictionary, ToAuto(1)); },
      [&] { Vell_DictionaryRemoveAll(dictionary); },
  };
  for (const auto& change : kChanges) {
    // The dictionary gets the only reference to the Meddler, so each change below runs its
    // destructor, which empties the dictionary and stores 9. Nothing the change does afterwards
    // may add to that or undo it.
    Vell_DictionarySetValueForKey(dictionary, ToAuto(1), ToAuto(New("Meddler")));
    change();
    EXPECT_THAT(Entries(dictionary), ElementsAre("Int32 9: Nil"));
  }

  AddHandler(dictionary, "CompareKeys", [](RuntimeObject* self, RuntimeAuto, RuntimeAuto) {
    // The entry being compared disappears during the search. Going on from the -1 would read
    // entries that no longer exist, so the search stops, answers false and raises.
    Vell_DictionaryRemoveAll(self);
    return int64_t{-1};
  });
  EXPECT_FALSE(Vell_DictionaryContainsKey(dictionary, ToAuto(9)));
  EXPECT_RAISED("UnsupportedOperationException");
}

TEST(VellDictionary, LivesUntilAHandlerThatLetsGoOfItReturns) {
  using Use = std::function<void(RuntimeObject*)>;
  const Use kUses[] = {
      [](RuntimeObject* d) { EXPECT_TRUE(Vell_DictionaryContainsKey(d, ToAuto(4))); },
      [](RuntimeObject* d) { EXPECT_FALSE(OwnAuto(Vell_DictionaryValueForKey(d, ToAuto(4)))); },
      [](RuntimeObject* d) {
        // The stored Nil must come back, not the default 9, so the search has to finish correctly
        // although the dictionary was let go of at its first comparison.
        EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(d, ToAuto(4), ToAuto(9)))), "Nil");
      },
      [](RuntimeObject* d) { Vell_DictionarySetValueForKey(d, ToAuto(6), 0); },
      [](RuntimeObject* d) { Vell_DictionaryRemoveByKey(d, ToAuto(4)); },
  };
  for (const Use& use : kUses) {
    // The handler is added only after these five keys, so filling the dictionary does not set off
    // the release.
    Object dictionary = WithKeys({1, 2, 3, 4, 5});
    RuntimeObject* const asked = dictionary;
    bool letsGo = true;
    AddHandler(dictionary, "CompareKeys", [&](RuntimeObject*, RuntimeAuto a, RuntimeAuto b) {
      if (std::exchange(letsGo, false)) dictionary = nullptr;
      return int64_t{RuntimeCompareAuto(a, b)};
    });
    use(asked);
    EXPECT_FALSE(dictionary);
  }
}

// A handler that removes the stored key it was given may still be using it.
TEST(VellDictionary, KeepsTheKeysAHandlerComparesAliveUntilItReturns) {
  int32_t deaths = 0;
  Define({.name = "Mortal", .destructor = [&](RuntimeObject*) { ++deaths; }});
  const Object dictionary = New(kDictionary);
  Vell_DictionarySetValueForKey(dictionary, ToAuto(New("Mortal")), 0);
  static int32_t* sDeaths = &deaths;
  static bool sMeddles = true;
  AddHandler(dictionary, "CompareKeys", [](RuntimeObject* self, RuntimeAuto a, RuntimeAuto b) {
    if (std::exchange(sMeddles, false)) {
      Vell_DictionaryRemoveAll(self);
      // Still 0 right after the entries are gone: the search itself has to hold the stored key
      // until the handler returns.
      EXPECT_EQ(*sDeaths, 0);
    }
    return int64_t{RuntimeCompareAuto(a, b)} << 32;
  });
  EXPECT_FALSE(Vell_DictionaryContainsKey(dictionary, ToAuto(New("Mortal"))));
  EXPECT_RAISED("UnsupportedOperationException");
  // The stored key and the one asked for, a temporary of that call, are both gone by now, so the
  // hold taken for the comparison was given back.
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(Vell_DictionaryCount(dictionary), 0);
}

}  // namespace
}  // namespace test
