/*
 * Times work on text by whole characters, where a flag or a letter with its accent counts as one,
 * and the formatting of a number. Walking and formatting are set against ICU and snprintf, while
 * reading and replacing are set against a tenth of their own input. The texts are all repeats of
 * the same ten characters.
 */
#include <unicode/ubrk.h>

#include <cstdio>
#include <string>

#include "bench/comparison.h"
#include "standin/values.h"
#include "vell/number.h"
#include "vell/text.h"

namespace bench {
namespace {

using namespace standin;

// Ten characters, of which three need the full rules.
constexpr std::u16string_view kTenCharacters = u"ab 🇩🇪e\u0301, 👩‍👧c ";
// Times ten characters, this makes the 1,000,000 in the names of the rows.
constexpr int kRepeats = 100'000;

// Ten characters take 18 units, so 100,000 repeats give 1,800,000. Each copy ends in a space, so
// no character joins up with the start of the next copy.
std::u16string RepeatedUnits(int count) {
  std::u16string units;
  for (int i = 0; i < count; ++i) units += kTenCharacters;
  return units;
}

Text RepeatedText(int count) {
  constexpr uint32_t kUTF16 = 0x100;
  const std::u16string units = RepeatedUnits(count);
  // The view counts bytes, not units: 18 units are 36 bytes.
  const std::string_view bytes(reinterpret_cast<const char*>(units.data()),
                               units.size() * sizeof(char16_t));
  return Own(RuntimeTextFromOldString(Str(bytes, kUTF16)));
}

const Comparison kWalking(
    "For Each over 1,000,000 characters",
    [](benchmark::State& state) {
      const Text text = RepeatedText(kRepeats);
      for (auto _ : state) {
        const Object iterator = Own(TextCharacterGetIterator(text));
        while (TextCharacterIteratorMoveNext(iterator)) {
        }
      }
    },
    "an ICU break iterator",
    [](benchmark::State& state) {
      const std::u16string text = RepeatedUnits(kRepeats);
      for (auto _ : state) {
        // ICU functions do nothing when the status passed in already holds a failure, so it starts
        // as success in every pass.
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", text.c_str(), -1, &status);
        while (ubrk_next(iterator) != UBRK_DONE) {
        }
        ubrk_close(iterator);
      }
    },
    3);

// Unlike the walk above, this also makes a value for each character. Linear work gives a ratio of
// about 10, and the limit of 15 leaves half as much again.
Workload ReadingEachOf(int repeats) {
  return [repeats](benchmark::State& state) {
    const Text text = RepeatedText(repeats);
    for (auto _ : state) {
      const Object iterator = Own(StringCharacterGetIterator(text));
      while (StringCharacterIteratorMoveNext(iterator)) Own(StringCharacterIteratorValue(iterator));
    }
  };
}

const Comparison kReading("For Each with the values of 1,000,000 characters",
                          ReadingEachOf(kRepeats), "the same over a tenth of them",
                          ReadingEachOf(kRepeats / 10), 15);

// Each repeat has one comma, so the full text gets 100,000 replacements, each of which makes it
// one character longer.
Workload ReplacingIn(int repeats) {
  return [repeats](benchmark::State& state) {
    const Text text = RepeatedText(repeats);
    for (auto _ : state) {
      Own(RuntimeTextReplaceAll(text, Txt(","), Txt("; "), kVellCaseInsensitive, nullptr));
    }
  };
}

const Comparison kReplacing("Text.ReplaceAll in 1,000,000 characters", ReplacingIn(kRepeats),
                            "the same in a tenth of them", ReplacingIn(kRepeats / 10), 15);

constexpr double kAmount = 1234.56789;

const Comparison kStr(
    "Str of a Double",
    [](benchmark::State& state) {
      for (auto _ : state) Own(StringStrDouble(kAmount));
    },
    "snprintf",
    [](benchmark::State& state) {
      for (auto _ : state) {
        char digits[32];
        double amount = kAmount;
        // Hides the value from the compiler, which could otherwise work with a known constant.
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(std::snprintf(digits, sizeof digits, "%.7g", amount));
      }
    },
    1.5);

}  // namespace
}  // namespace bench
