#include "core/encoding/japanese_detector.h"

#include <cstdint>

namespace vell {
namespace {

constexpr TextEncodingCode kUndecided = kEncodingUnknown;
constexpr int kEnd = -1;
constexpr int kEscape = 0x1B;
constexpr int kEUCKanaPrefix = 0x8E;

bool Within(int byte, int first, int last) { return byte >= first && byte <= last; }

bool LeadsOnlyInShiftJIS(int byte) { return Within(byte, 0x81, 0x9F) && byte != kEUCKanaPrefix; }

bool TrailsOnlyInShiftJIS(int byte) { return Within(byte, 0x40, 0x7E) || Within(byte, 0x80, 0xA0); }

bool OccursOnlyInEUC(int byte) { return Within(byte, 0xFD, 0xFE); }

// Each step reads one character, or as much as it takes to judge one.
class Detector {
 public:
  explicit Detector(std::string_view bytes) : mRest(bytes) {}

  TextEncodingCode Run() {
    TextEncodingCode verdict = kUndecided;
    while (verdict == kUndecided && !mRest.empty()) verdict = JudgeCharacter();
    return verdict;
  }

 private:
  int NextGuessByte() {
    if (mRest.empty()) return kEnd;
    const uint8_t byte = mRest.front();
    mRest.remove_prefix(1);
    return byte;
  }

  TextEncodingCode JudgeCharacter() {
    const int byte = NextGuessByte();
    if (byte == kEscape) return JudgeEscape();
    if (LeadsOnlyInShiftJIS(byte)) return kEncodingShiftJIS;
    if (byte == kEUCKanaPrefix) return JudgeAfterKanaPrefix();
    if (Within(byte, 0xA1, 0xDF)) return JudgeAfterKanaOrLead();
    if (Within(byte, 0xE0, 0xEF)) return JudgeAfterSharedLead();
    return Within(byte, 0xF0, 0xFE) ? kEncodingEUCJP : kUndecided;
  }

  // The new, the old and the NEC way of shifting to kanji.
  TextEncodingCode JudgeEscape() {
    const int first = NextGuessByte();
    if (first == 'K') return kEncodingISO2022JP;
    if (first != '$') return kUndecided;
    const int second = NextGuessByte();
    return second == 'B' || second == '@' ? kEncodingISO2022JP : kUndecided;
  }

  TextEncodingCode JudgeAfterKanaPrefix() {
    const int byte = NextGuessByte();
    return TrailsOnlyInShiftJIS(byte) || Within(byte, 0xE0, 0xFC) ? kEncodingShiftJIS : kUndecided;
  }

  // The byte before was half-width kana in Shift-JIS, or a lead byte in EUC.
  TextEncodingCode JudgeAfterKanaOrLead() {
    const int byte = NextGuessByte();
    if (Within(byte, 0xF0, 0xFE)) return kEncodingEUCJP;
    if (Within(byte, 0xE0, 0xEF)) return JudgeRestOfRun();
    return byte <= 0x9F ? kEncodingShiftJIS : kUndecided;
  }

  // The two encodings now disagree on where characters begin, so only single bytes can tell.
  TextEncodingCode JudgeRestOfRun() {
    for (int byte = NextGuessByte(); byte >= 0x40; byte = NextGuessByte()) {
      if (LeadsOnlyInShiftJIS(byte)) return kEncodingShiftJIS;
      if (OccursOnlyInEUC(byte)) return kEncodingEUCJP;
    }
    return kUndecided;
  }

  TextEncodingCode JudgeAfterSharedLead() {
    const int byte = NextGuessByte();
    if (TrailsOnlyInShiftJIS(byte)) return kEncodingShiftJIS;
    return OccursOnlyInEUC(byte) ? kEncodingEUCJP : kUndecided;
  }

  std::string_view mRest;
};

}  // namespace

TextEncodingCode DetectJapaneseEncoding(std::string_view bytes) { return Detector(bytes).Run(); }

}  // namespace vell
