/*
 * Drives the runtime's dictionary through boxed keys and values in both of its modes: hashed,
 * where pairs keep the order they came in and a removal moves the last pair into the gap, and
 * sorted, once a key comparison is set. Small helpers fill a dictionary, set its comparison and
 * print its pairs, so that one string shows content and order together. The earlier tests pin
 * order, key identity and table size. Later ones have comparisons, hash methods and destructors
 * raise, change the dictionary or let go of it in mid-call. A call that raises must leave the
 * pairs as it found them, apart from what the called code itself changed.
 */
#include "vell/dictionary.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <random>
#include <string_view>
#include <vector>

#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "vell/exception.h"

namespace test {
namespace {

std::string Show(RuntimeObject* value) { return Take(VariantToString(value)); }

// Such as "a=1 b=2 ", read through Keys and Values.
std::string Pairs(RuntimeObject* dictionary) {
  const Array<Object> keys(Own(dictionaryKeys(dictionary)));
  const Array<Object> values(Own(dictionaryValues(dictionary)));
  std::string pairs;
  // Keys and values come from two separate calls and are matched by index alone, so the string is
  // right only if both calls use the same order.
  for (int32_t i = 0; i < keys.Count(); ++i)
    pairs += Show(keys.At(i)) + "=" + Show(values.At(i)) + " ";
  return pairs;
}

// Values count up from 1 in the order of the arguments: {"a", "b"} gives a=1 b=2. The tests rely
// on this to tell which pair moved where.
Object Numbered(std::initializer_list<const char*> keys) {
  Object dictionary = New("Dictionary");
  int32_t number = 0;
  for (const char* const key : keys) dictionaryValueSetter(dictionary, Box(key), Box(++number));
  return dictionary;
}

// The comparison is run on the pairs already stored before this returns, so whatever it raises can
// be checked right after the call.
void OrderBy(RuntimeObject* dictionary, Code method) {
  DictionaryKeyComparisonSetter(dictionary, Delegate(method, method));
}

int64_t Ascending(RuntimeObject* a, RuntimeObject* b) { return VariantCompare(a, b); }
int64_t Descending(RuntimeObject* a, RuntimeObject* b) { return VariantCompare(b, a); }

TEST(Dictionary, KeepsPairsInTheOrderTheyCameAndFillsGapsFromTheEnd) {
  // Setting "C" finds the pair of "c" and changes only its value; the key keeps its first
  // spelling. Removing "B" then moves the last pair, d=4, into the second place, which gives a, d,
  // c and not a, c, d.
  const Object dictionary = Numbered({"a", "b", "c", "d"});
  dictionaryValueSetter(dictionary, Box("C"), Box(30));
  dictionaryRemove(dictionary, Box("B"));
  EXPECT_EQ(Pairs(dictionary), "a=1 d=4 c=30 ");
  EXPECT_EQ(Show(Own(dictionaryKey(dictionary, 1))), "d");
  EXPECT_EQ(Show(Own(dictionaryValueByIndex(dictionary, 2))), "30");
  EXPECT_EQ(Show(Own(dictionaryValueGetter(dictionary, Box("d")))), "4");
  EXPECT_EQ(Show(Own(DictionaryLookup(dictionary, Box("a"), Box(9)))), "1");
  // A lookup of a missing key gives the default and raises nothing, unlike the getter and the
  // removal below.
  EXPECT_EQ(Show(Own(DictionaryLookup(dictionary, Box("b"), Box(9)))), "9");

  EXPECT_EQ(dictionaryValueGetter(dictionary, Box("b")), nullptr);
  EXPECT_RAISED("KeyNotFoundException", "");
  dictionaryRemove(dictionary, Box("b"));
  EXPECT_RAISED("KeyNotFoundException", "");
  // Three pairs are left, so 3 is the first index past the end and -1 the last one before the
  // start.
  for (const int64_t index : {-1, 3}) {
    EXPECT_EQ(dictionaryKey(dictionary, index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
  }
  dictionaryRemoveAll(dictionary);
  EXPECT_EQ(Pairs(dictionary), "");
}

TEST(Dictionary, TellsKeysApartByHashAndThenByValue) {
  const Object dictionary = New("Dictionary");
  // Each of these must be a key of its own. "AO" and "B0" are a pair that collides in a hash with
  // the multiplier 31: 65 * 31 + 79 and 66 * 31 + 48 are both 2094. As Strings "é" and "É" differ,
  // since only ASCII case is ignored, and the two WeakRefs differ as objects.
  const Object keys[] = {nullptr,   Box(0),         Box(""),       Box(-1),  Box(-1L),
                         Box("é"),  Box("É"),       Box(5),        Box("5"), Box("AO"),
                         Box("B0"), New("WeakRef"), New("WeakRef")};
  for (const Object& key : keys) dictionaryValueSetter(dictionary, key, key);
  // A 64-bit 5 names the same key as the 32-bit one, so the count does not rise. The value is
  // again the object from the array, since the loop below expects to get back the very object that
  // was used as the key.
  dictionaryValueSetter(dictionary, Box(5L), keys[7]);
  EXPECT_EQ(dictionaryCount(dictionary), std::ssize(keys));
  for (const Object& key : keys) EXPECT_EQ(Own(dictionaryValueGetter(dictionary, key)), key);
}

TEST(Dictionary, FindsATextKeyByAnyOfItsCases) {
  // Each row is a single key in several spellings: the sharp s against "SS", the theta symbol
  // against the letter, a digraph with its title case, and an accent composed or standing alone.
  // The keys are Texts, which fold far more than the ASCII case of Strings.
  const std::vector<std::vector<std::string_view>> spellings = {
      {"straße", "STRASSE", "STRAẞE", "Strasse"},
      {"ϴ", "θ", "Θ"},
      {"ǆ", "ǅ", "Ǆ"},
      {"é", "É", "E\u0301"},
  };
  for (const auto& words : spellings) {
    const Object dictionary = New("Dictionary");
    for (const std::string_view word : words) {
      dictionaryValueSetter(dictionary, Box(Txt(word)), Box(1));
    }
    EXPECT_EQ(dictionaryCount(dictionary), 1) << words.front();
    for (const std::string_view word : words) {
      EXPECT_TRUE(dictionaryHasKey(dictionary, Box(Txt(word)))) << word;
    }
  }
}

TEST(Dictionary, ReportsItsBins) {
  const Object dictionary = New("Dictionary");
  // Adds to the same dictionary on each call, and keys that are already there are only set again,
  // so the count given is the total afterwards. The braced list below evaluates its calls from
  // left to right, which the growing counts need.
  const auto binsWith = [&](int32_t count) {
    for (int32_t key = 0; key < count; ++key) dictionaryValueSetter(dictionary, Box(key), nullptr);
    return dictionaryGetBins(dictionary);
  };
  // The steps lie between 46 and 47 keys, where 61 bins become 127, and between 95 and 96, where
  // 127 become 251.
  EXPECT_THAT((std::vector{binsWith(0), binsWith(46), binsWith(47), binsWith(95), binsWith(96)}),
              ElementsAre(61, 61, 127, 127, 251));
  // A size set by hand is kept: 1000 keys still share 10 bins. Asking for 0 hands the choice back
  // to the dictionary, which at once picks 2039 for its 1000 keys and grows again from there.
  dictionarySetBins(dictionary, 0, 10);
  EXPECT_EQ(binsWith(1000), 10);
  // A size that cannot be allocated must raise and leave the table usable, as the calls after it
  // go on with the same pairs.
  dictionarySetBins(dictionary, 0, INT64_MAX);
  EXPECT_RAISED("OutOfMemoryException");
  dictionarySetBins(dictionary, 0, 0);
  EXPECT_EQ(dictionaryGetBins(dictionary), 2039);
  EXPECT_EQ(binsWith(2000), 4093);
  dictionaryRemoveAll(dictionary);
  EXPECT_EQ(binsWith(0), 61);
}

// Keys of every length up to a few words, in both cases and with bytes above ASCII, as they grow
// the table, leave it and come back; the model fills a removed key's gap with the last key.
TEST(Dictionary, KeepsTheOrderOfTextKeysThroughGrowthAndRemoval) {
  static constexpr std::string_view kLetters[] = {"a", "Z", "q", "é", "_", "M", "x", "ß"};
  // Puts i % 27 letters before the number: 3 gives "xM_3". The letters hold no digit, so the
  // number at the end keeps all keys apart, also when case is ignored.
  const auto keyFor = [](int32_t i) {
    std::string key;
    for (int32_t length = i % 27; length > 0; --length) key += kLetters[(i + length) % 8];
    return key + std::to_string(i);
  };
  const auto otherCase = [](std::string key) {
    for (char& byte : key) {
      // Flips the case bit of ASCII letters only, because Strings do not ignore the case of
      // others. The cast is needed since std::isalpha is undefined for negative values, which the
      // bytes of "é" and "ß" are where char is signed.
      if (std::isalpha(static_cast<unsigned char>(byte))) byte ^= 0x20;
    }
    return key;
  };
  const Object dictionary = New("Dictionary");
  std::vector<std::string> model;
  const auto keysInOrder = [&] {
    const Array<Object> keys(Own(dictionaryKeys(dictionary)));
    std::vector<std::string> shown;
    for (int32_t i = 0; i < keys.Count(); ++i) shown.push_back(Show(keys.At(i)));
    return shown;
  };
  const auto add = [&](int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) {
      dictionaryValueSetter(dictionary, Box(keyFor(i)), Box(i));
      model.push_back(keyFor(i));
    }
  };
  add(0, 3000);
  EXPECT_EQ(dictionaryGetBins(dictionary), 4093);
  EXPECT_EQ(keysInOrder(), model);
  // Takes out every third key, 1000 of 3000, each by its other spelling. The model has to search
  // for the key, since earlier removals have moved keys away from the place they were added at.
  for (int32_t i = 0; i < 3000; i += 3) {
    dictionaryRemove(dictionary, Box(otherCase(keyFor(i))));
    const auto gap = std::ranges::find(model, keyFor(i));
    *gap = model.back();
    model.pop_back();
  }
  // Leaves 8000 keys, 2000 old and 6000 new, which is what the 16381 bins are for.
  add(3000, 9000);
  EXPECT_EQ(dictionaryGetBins(dictionary), 16381);
  EXPECT_EQ(keysInOrder(), model);
  for (int32_t i = 0; i < 9000; ++i) {
    const Object value = Own(DictionaryLookup(dictionary, Box(otherCase(keyFor(i))), nullptr));
    // Removed keys were never added again, so they must give the null default; the others must
    // still have their own number, although many have changed places.
    ASSERT_EQ(Describe(value), i < 3000 && i % 3 == 0 ? Describe(nullptr) : Describe(Box(i)))
        << keyFor(i);
  }
}

// "AB" and "B#" add the same to a hash wherever they stand, so these keys of one length have one
// hash and differ in one place: every place, in keys from two bytes to a few words.
TEST(Dictionary, TellsApartKeysOfOneHashThatDifferInOnePlace) {
  std::vector<std::string> keys;
  for (int32_t pairs = 1; pairs <= 12; ++pairs) {
    for (const std::string_view lead : {"", "x"}) {
      const size_t first = keys.size();
      // Place -1 matches no pair and gives the key made of "AB" alone, which the others are
      // measured against. For two pairs without a lead the keys are "ABAB", "B#AB" and "ABB#". The
      // lead "x" makes the lengths odd and shifts every pair by a byte.
      for (int32_t place = -1; place < pairs; ++place) {
        std::string key(lead);
        for (int32_t i = 0; i < pairs; ++i) key += i == place ? "B#" : "AB";
        keys.push_back(key);
        ASSERT_EQ(VariantHash(Box(key)), VariantHash(Box(keys[first]))) << key;
      }
    }
  }
  const Object dictionary = New("Dictionary");
  for (int32_t i = 0; i < std::ssize(keys); ++i)
    dictionaryValueSetter(dictionary, Box(keys[i]), Box(i));
  EXPECT_EQ(dictionaryCount(dictionary), std::ssize(keys));
  for (int32_t i = 0; i < std::ssize(keys); ++i) {
    ASSERT_EQ(Describe(Own(dictionaryValueGetter(dictionary, Box(keys[i])))), Describe(Box(i)))
        << keys[i];
  }
}

TEST(Dictionary, ActsAsEmptyWithoutItsConstructor) {
  const Object dictionary = Numbered({"a"});
  // Runs the destructor by hand to get an object without a table. Reading it must find nothing,
  // and the first write must make the table anew with the smallest size.
  dictionaryDestructor(dictionary);
  EXPECT_EQ(dictionaryGetBins(dictionary), 0);
  EXPECT_FALSE(dictionaryHasKey(dictionary, Box("a")));
  dictionaryValueSetter(dictionary, Box("b"), Box(2));
  EXPECT_EQ(Pairs(dictionary), "b=2 ");
  EXPECT_EQ(dictionaryGetBins(dictionary), 61);
}

TEST(Dictionary, CountsHalfAMillionMixedKeysAndThenOrdersThem) {
  constexpr int32_t kCount = 500'000;
  // Odd numbers are integer keys and even ones Strings, such as "word4", so both kinds share the
  // table.
  const auto keyFor = [](int32_t i) { return i % 2 ? Box(i) : Box("word" + std::to_string(i)); };
  const Object counts = New("Dictionary");
  const auto count = [&](const Object& key) {
    const Object before = Own(DictionaryLookup(counts, key, Box(0)));
    dictionaryValueSetter(counts, key, Own(VariantAdd(before, Box(1))));
  };
  for (int32_t i = 0; i < kCount; ++i) count(keyFor(i));
  // Only the first 100 keys are counted twice, which is why their value is 2 at the end.
  for (int32_t i = 0; i < 100; ++i) count(keyFor(i));
  // The table stays well below the number of keys here, with more than seven keys to a bin on
  // average, so long chains are searched as well.
  EXPECT_EQ(dictionaryGetBins(counts), 65521);
  for (int32_t i = 100; i < kCount; ++i) {
    if (i % 25 != 0) dictionaryRemove(counts, keyFor(i));
  }
  // Of the keys from 100 on, only multiples of 25 stay: 499900 / 25 = 19996, and with the first
  // 100 that makes 20096.
  const int64_t remaining = 100 + (kCount - 100) / 25;
  EXPECT_EQ(RuntimeUBound(Own(dictionaryKeys(counts))), remaining - 1);

  // Skips the four letters of "word", so that both kinds of key sort by their number. No two keys
  // share a number, and so none may be merged when the order is set.
  static constexpr auto kNumberOf = [](RuntimeObject* key) -> int64_t {
    return VarType(key) == kVarTypeString ? std::atoi(VariantToCString(key) + 4)
                                          : VariantToInt32(key);
  };
  OrderBy(counts, [](RuntimeObject* a, RuntimeObject* b) { return kNumberOf(a) - kNumberOf(b); });
  ASSERT_EQ(dictionaryCount(counts), remaining);
  for (int32_t index = 0; index < remaining; ++index) {
    // From index 100 on the numbers go up in steps of 25: index 100 holds 100 and index 101 holds
    // 125.
    const int32_t number = index < 100 ? index : 100 + (index - 100) * 25;
    ASSERT_EQ(Describe(Own(dictionaryKey(counts, index))), Describe(keyFor(number)));
    ASSERT_EQ(VariantToInt32(Own(dictionaryValueByIndex(counts, index))), index < 100 ? 2 : 1);
  }
}

TEST(Dictionary, AgreesWithAStandardMapInBothModes) {
  for (const bool isOrdered : {false, true}) {
    const Object dictionary = New("Dictionary");
    if (isOrdered) OrderBy(dictionary, Ascending);
    std::map<int32_t, int32_t> model;
    // The fixed seed gives the same steps on every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int32_t step = 0; step < 10'000; ++step) {
      const int32_t key = random() % 500;
      ASSERT_EQ(dictionaryHasKey(dictionary, Box(key)), model.contains(key));
      // Erasing from the model tells whether the key was there. If it was not, the step stores it
      // instead, so a missing key is never removed from the dictionary and nothing is raised.
      if (random() % 2 && model.erase(key)) {
        dictionaryRemove(dictionary, Box(key));
      } else {
        model[key] = step;
        dictionaryValueSetter(dictionary, Box(key), Box(step));
      }
    }
    // The hashed dictionary is sorted only now, to make its pairs comparable with those of the
    // map, which are in key order.
    if (!isOrdered) OrderBy(dictionary, Ascending);
    std::string expected;
    for (const auto& [key, value] : model) {
      expected += std::to_string(key) + "=" + std::to_string(value) + " ";
    }
    EXPECT_EQ(Pairs(dictionary), expected);
  }
}

TEST(Dictionary, KeepsItsPairsWhenAComparisonIsSet) {
  const Object dictionary = Numbered({"bee", "ant", "cat", "bat"});
  DictionaryKeyComparisonSetter(dictionary, nullptr);
  OrderBy(dictionary, Descending);
  EXPECT_EQ(Pairs(dictionary), "cat=3 bee=1 bat=4 ant=2 ");
  // By first letter alone "bee" and "bat" are one key. The pairs are taken in their current order,
  // cat, bee, bat, ant, so "bee" stays as the key and the later "bat" leaves its value 4.
  OrderBy(dictionary,
          [](RuntimeObject* a, RuntimeObject* b) { return int64_t{Show(a)[0]} - Show(b)[0]; });
  EXPECT_EQ(Pairs(dictionary), "ant=2 bee=4 cat=3 ");

  dictionaryRemoveAll(dictionary);
  // A plain store merges in the same way: "zoo" equals "z", which keeps its spelling and takes the
  // new value.
  for (const char* const key : {"z", "y", "zoo"})
    dictionaryValueSetter(dictionary, Box(key), Box(key));
  EXPECT_EQ(Pairs(dictionary), "y=y z=zoo ");
}

TEST(Dictionary, NeverCallsAComparisonWhoseObjectHasDied) {
  Object sorter = New("WeakRef");
  const auto method = [&](RuntimeObject* self, RuntimeObject* a, RuntimeObject* b) {
    EXPECT_EQ(self, sorter);
    return Descending(a, b);
  };
  // The delegate holds the sorter weakly, so clearing the variable below ends the sorter while the
  // dictionary still has the delegate.
  const Object delegate = Delegate(method, method, sorter, Hold::kWeakly);
  const Object dictionary = Numbered({"a", "b"});
  DictionaryKeyComparisonSetter(dictionary, delegate);
  sorter = nullptr;

  dictionaryValueSetter(dictionary, Box("c"), nullptr);
  EXPECT_RAISED("NilObjectException");
  dictionaryRemove(dictionary, Box("a"));
  EXPECT_RAISED("NilObjectException");
  // Listing the pairs needs no comparison, so it works without the sorter and shows that neither
  // failed call changed anything.
  EXPECT_EQ(Pairs(dictionary), "b=2 a=1 ");

  const Object other = Numbered({"a", "b"});
  // The dictionary refuses the comparison and stays hashed, which is why the key is found
  // afterwards without a further exception.
  DictionaryKeyComparisonSetter(other, delegate);
  EXPECT_RAISED("NilObjectException");
  EXPECT_TRUE(dictionaryHasKey(other, Box("a")));
}

TEST(Dictionary, GivesUpWhenItsComparisonRaisesOrChangesIt) {
  const Object dictionary = Numbered({"a", "b", "c"});
  std::function<void()> mischief = RaiseIllegalCastException;
  const auto compare = [&](RuntimeObject* a, RuntimeObject* b) {
    if (!mischief) return Descending(a, b);
    mischief();
    // Zero means equal keys. If the result were used in spite of the exception, pairs would be
    // merged or overwritten.
    return int64_t{0};
  };
  OrderBy(dictionary, compare);
  EXPECT_RAISED("IllegalCastException");
  EXPECT_EQ(Pairs(dictionary), "a=1 b=2 c=3 ");

  mischief = nullptr;
  OrderBy(dictionary, compare);
  mischief = RaiseIllegalCastException;
  dictionaryValueSetter(dictionary, Box("d"), Box(4));
  EXPECT_RAISED("IllegalCastException");
  EXPECT_EQ(Pairs(dictionary), "c=3 b=2 a=1 ");

  // Now the comparison raises nothing itself but empties the dictionary during the search. The
  // place being searched for no longer means anything, so the store must raise and not add "d".
  mischief = [&] { dictionaryRemoveAll(dictionary); };
  dictionaryValueSetter(dictionary, Box("d"), Box(4));
  EXPECT_RAISED("UnsupportedOperationException");
  EXPECT_EQ(Pairs(dictionary), "");
}

// The pairs are copied into the new order while the comparison runs, so a value that it replaces
// meanwhile must not be lost to the copy.
TEST(Dictionary, KeepsAValueThatANewComparisonReplaces) {
  for (const bool isOrdered : {false, true}) {
    const Object dictionary = Numbered({"a", "b", "c"});
    if (isOrdered) OrderBy(dictionary, Ascending);
    bool meddles = true;
    OrderBy(dictionary, [&](RuntimeObject* a, RuntimeObject* b) {
      // Only the first call meddles. The new comparison is not in force yet, so this store still
      // goes by the old mode, and the new order is then given up as a whole.
      if (std::exchange(meddles, false)) dictionaryValueSetter(dictionary, Box("a"), Box(9));
      return Descending(a, b);
    });
    EXPECT_RAISED("UnsupportedOperationException");
    EXPECT_EQ(Pairs(dictionary), "a=9 b=2 c=3 ");
  }
}

// A comparison that removes the stored key it was given may still be using it.
TEST(Dictionary, KeepsTheKeysItComparesAliveUntilTheComparisonReturns) {
  // Declared before the objects whose destructors count in it, since the probe dies only when the
  // test ends.
  int32_t deaths = 0;
  Define({.name = "Mortal", .destructor = [&](RuntimeObject*) { ++deaths; }});
  const Object dictionary = New("Dictionary");
  const Object probe = New("Mortal");
  bool meddles = false;
  OrderBy(dictionary, [&](RuntimeObject* a, RuntimeObject* b) {
    if (std::exchange(meddles, false)) {
      // One argument is the probe, which is not stored, so the other must be the stored key. The
      // test does not depend on which comes first.
      dictionaryRemove(dictionary, a == probe ? b : a);
      EXPECT_EQ(deaths, 0);
    }
    return Ascending(a, b);
  });
  // The temporary leaves the dictionary with the only reference to this key, so its removal would
  // end it at once if the search did not hold on to it.
  dictionaryValueSetter(dictionary, New("Mortal"), nullptr);
  meddles = true;
  EXPECT_FALSE(dictionaryHasKey(dictionary, probe));
  EXPECT_RAISED("UnsupportedOperationException");
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(dictionaryCount(dictionary), 0);
}

// A key's hash method and a key comparison are the application's code, which may let go of the
// last reference to the dictionary that asks it: also a new comparison that puts the pairs in its
// order.
TEST(Dictionary, LivesUntilTheCodeThatLetsGoOfItReturns) {
  Object dictionary;
  bool letsGo = false;
  const auto letGo = [&] {
    if (std::exchange(letsGo, false)) dictionary = nullptr;
  };
  const auto compare = [&](RuntimeObject* a, RuntimeObject* b) {
    letGo();
    return Ascending(a, b);
  };
  const auto hash = [&](RuntimeObject*) {
    letGo();
    return int64_t{42};
  };
  Define({.name = "Departing", .interfaces = {{"_Hashable", {hash}}}});

  using Use = std::function<void(RuntimeObject*, RuntimeObject*)>;
  const Use kUses[] = {
      [](RuntimeObject* d, RuntimeObject* key) { EXPECT_TRUE(dictionaryHasKey(d, key)); },
      [](RuntimeObject* d, RuntimeObject* key) {
        EXPECT_EQ(Show(Own(dictionaryValueGetter(d, key))), "3");
      },
      [](RuntimeObject* d, RuntimeObject* key) {
        EXPECT_EQ(Show(Own(DictionaryLookup(d, key, nullptr))), "3");
      },
      [](RuntimeObject* d, RuntimeObject* key) { dictionaryValueSetter(d, key, Box(5)); },
      [](RuntimeObject* d, RuntimeObject* key) { dictionaryRemove(d, key); },
  };
  for (const bool isOrdered : {false, true}) {
    for (const Use& use : kUses) {
      dictionary = Numbered({"a", "b"});
      // A plain pointer adds no reference, so the dictionary would be gone in the middle of the
      // call unless the call itself kept it.
      RuntimeObject* const asked = dictionary;
      const Object key = isOrdered ? Box("c") : New("Departing");
      dictionaryValueSetter(dictionary, key, Box(3));
      if (isOrdered) OrderBy(dictionary, compare);
      // Set only after the dictionary is ready, because storing the key and setting the order
      // already call the same hash and comparison.
      letsGo = true;
      use(asked, key);
      EXPECT_FALSE(dictionary);
    }
  }

  dictionary = Numbered({"a", "b"});
  letsGo = true;
  OrderBy(dictionary, compare);
  EXPECT_FALSE(dictionary);
}

TEST(Dictionary, GivesUpWhenKeysOfOneHashCannotBeCompared) {
  const Object dictionary = New("Dictionary");
  const Object point = Own(StructureToVariant(Str("Point"), Str("xy")));
  // Both structures hold the same bytes and so the same hash, but their types differ and comparing
  // them raises. The second is then neither stored nor reported as missing, and the first keeps
  // its value.
  const Object size = Own(StructureToVariant(Str("Size"), Str("xy")));
  dictionaryValueSetter(dictionary, point, Box(1));
  dictionaryValueSetter(dictionary, size, Box(2));
  EXPECT_RAISED("TypeMismatchException");
  dictionaryRemove(dictionary, size);
  EXPECT_RAISED("TypeMismatchException");
  EXPECT_EQ(dictionaryCount(dictionary), 1);
  EXPECT_EQ(Own(dictionaryKey(dictionary, 0)), point);
  EXPECT_EQ(Show(Own(dictionaryValueByIndex(dictionary, 0))), "1");
}

// A hash that could not be made is no hash: a pair stored under it would never be found again,
// and its key could be added a second time.
TEST(Dictionary, GivesUpWhenAKeyCannotBeHashed) {
  bool raises = false;
  const auto hash = [&](RuntimeObject*) {
    if (raises) RaiseIllegalCastException();
    // Gives another number when it raises, so a caller that went on with it would look in the
    // wrong place and could store the same key twice.
    return int64_t{raises ? 7 : 42};
  };
  Define({.name = "Unhashable", .interfaces = {{"_Hashable", {hash}}}});
  const Object dictionary = Numbered({"a"});
  const Object key = New("Unhashable");
  const Object stored = New("Unhashable");
  dictionaryValueSetter(dictionary, stored, Box(2));
  raises = true;

  dictionaryValueSetter(dictionary, key, Box(3));
  EXPECT_RAISED("IllegalCastException");
  dictionaryValueSetter(dictionary, stored, Box(4));
  EXPECT_RAISED("IllegalCastException");
  EXPECT_FALSE(dictionaryHasKey(dictionary, stored));
  EXPECT_RAISED("IllegalCastException");
  // Not even the default comes back, since without a hash it is unknown whether the key is there.
  EXPECT_FALSE(Own(DictionaryLookup(dictionary, stored, Box(0))));
  EXPECT_RAISED("IllegalCastException");
  dictionaryRemove(dictionary, stored);
  EXPECT_RAISED("IllegalCastException");

  raises = false;
  EXPECT_EQ(dictionaryCount(dictionary), 2);
  EXPECT_EQ(Show(Own(dictionaryValueGetter(dictionary, stored))), "2");
  // Both objects hash to 42 but are different keys, so this store adds a third pair.
  dictionaryValueSetter(dictionary, key, Box(5));
  EXPECT_EQ(dictionaryCount(dictionary), 3);
}

TEST(Dictionary, SurvivesADestructorThatUsesIt) {
  RuntimeObject* victim = nullptr;
  // Runs while one of the changes below releases the value: it empties the dictionary and stores a
  // pair of its own.
  Define({.name = "Meddler", .destructor = [&](RuntimeObject*) {
            dictionaryRemoveAll(victim);
            dictionaryValueSetter(victim, Box("left"), Box("over"));
          }});
  const std::function<void()> kChanges[] = {
      [&] { dictionaryValueSetter(victim, Box("b"), nullptr); },
      [&] { dictionaryRemove(victim, Box("b")); },
      [&] { dictionaryRemoveAll(victim); },
      [&] { dictionaryDestructor(victim); },
  };
  for (const bool isOrdered : {false, true}) {
    for (const auto& change : kChanges) {
      const Object dictionary = Numbered({"a", "b", "c"});
      victim = dictionary;
      if (isOrdered) OrderBy(dictionary, Ascending);
      dictionaryValueSetter(dictionary, Box("b"), New("Meddler"));
      change();
      // The destructor has the last word. A change that wrote to the table after releasing the old
      // value would bring back "b" or lose the new pair, so the release has to be its final step.
      EXPECT_EQ(Pairs(dictionary), "left=over ");
    }
  }
}

}  // namespace
}  // namespace test
