// Rnd and the class Random. Applications store seeds, so neither sequence may ever change.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <ctime>

#include "base/saturate.h"
#include "core/object/class_decl.h"
#include "vell/arithmetic.h"
#include "vell/global.h"

namespace vell {
namespace {

constexpr int64_t kRndModulus = 2147483647;

// 0 until seeded. Threads that draw at once may get the same number, but nothing worse.
std::atomic<int64_t> gRndSeed = 0;

// A Park-Miller step by Schrage's method, though with 12773 where the textbook has 127773. A seed
// that srnd set beyond the modulus can step outside 31 bits, and only those are kept.
int64_t NextRndSeed(int64_t seed) {
  constexpr int64_t kQuotient = 12773;
  const int64_t next = 16807 * (seed % kQuotient) - 2836 * (seed / kQuotient);
  return (next > 0 ? next : next + kRndModulus) & kRndModulus;
}

int64_t RndSeedFromClock() {
  constexpr int kWarmUpSteps = 7;
  int64_t seed = std::max<int64_t>(std::time(nullptr) & kRndModulus, 1);
  for (int step = 0; step < kWarmUpSteps; ++step) seed = NextRndSeed(seed);
  return seed;
}

// The clock, moved on where needed so that generators made in one microsecond still differ.
int64_t UniqueMicroseconds() {
  static std::atomic<int64_t> sLast = 0;
  const auto now = Saturate<int64_t>(RuntimeMicroseconds());
  int64_t last = sLast;
  while (!sLast.compare_exchange_weak(last, std::max(now, last + 1))) {
  }
  return std::max(now, last + 1);
}

// The blocks of equal area that cover the normal density, for the ziggurat method.
struct Ziggurat {
  static constexpr size_t kBlocks = 128;
  static constexpr double kTailStart = 3.442619855899;
  static constexpr double kBlockArea = 0.00991256303526217;

  Ziggurat() {
    double height = std::exp(-0.5 * kTailStart * kTailStart);
    edge[0] = kBlockArea / height;
    edge[1] = kTailStart;
    for (size_t i = 2; i < kBlocks; ++i) {
      edge[i] = std::sqrt(-2 * std::log(kBlockArea / edge[i - 1] + height));
      height = std::exp(-0.5 * edge[i] * edge[i]);
    }
    for (size_t i = 0; i < kBlocks; ++i) ratio[i] = edge[i + 1] / edge[i];
  }

  std::array<double, kBlocks + 1> edge = {};
  std::array<double, kBlocks> ratio = {};
};

// An additive lagged generator on words of eight decimal digits.
class RandomClassObj {
 public:
  double Seed() const { return mSeed; }

  void SetSeed(double seed) {
    constexpr uint64_t kMultiplier = 31415821;
    mSeed = seed;
    mIndex = kWords;
    mState[0] = Saturate<uint64_t>(seed);
    for (size_t i = 1; i < kWords; ++i) {
      mState[i] = (mState[i - 1] % kModulus * kMultiplier + 1) % kModulus;
    }
  }

  // Only the Seed property changes: the sequence goes on as it was.
  void Randomize() {
    constexpr int64_t kSeedModulus = 4294967295;
    mSeed = static_cast<double>((UniqueMicroseconds() ^ std::time(nullptr)) % kSeedModulus);
  }

  double Number() {
    mIndex = (mIndex + 1) % kWords;
    mState[mIndex] = (mState[(mIndex + 23) % kWords] + mState[(mIndex + 54) % kWords]) % kModulus;
    return static_cast<double>(mState[mIndex]) / kModulus;
  }

  int64_t LessThan(int64_t limit) {
    return Saturate<int64_t>(Number() * static_cast<double>(limit));
  }

  int64_t InRange(int64_t minimum, int64_t maximum) {
    const auto first = static_cast<uint64_t>(minimum);
    const uint64_t span = static_cast<uint64_t>(maximum) + 1 - first;
    if (maximum < minimum) {
      return static_cast<int64_t>(first +
                                  static_cast<uint64_t>(LessThan(static_cast<int64_t>(span))));
    }
    // The span of the whole range of Int64 wraps to 0.
    const double width = span == 0 ? 0x1p64 : static_cast<double>(span);
    return static_cast<int64_t>(first + Saturate<uint64_t>(Number() * width));
  }

  double Gaussian() {
    static const Ziggurat sBlocks;
    while (true) {
      const double uniform = 2 * Number() - 1;
      const auto block = static_cast<size_t>(LessThan(Ziggurat::kBlocks)) % Ziggurat::kBlocks;
      const double value = uniform * sBlocks.edge[block];
      if (std::fabs(uniform) < sBlocks.ratio[block]) return value;
      if (block == 0) return uniform < 0 ? -GaussianTail() : GaussianTail();
      if (AcceptInWedge(value, sBlocks.edge[block], sBlocks.edge[block + 1])) return value;
    }
  }

 private:
  static constexpr size_t kWords = 55;
  static constexpr uint64_t kModulus = 100'000'000;

  double GaussianTail() {
    while (true) {
      const double offset = std::log(Number()) / Ziggurat::kTailStart;
      if (-2 * std::log(Number()) >= offset * offset) return Ziggurat::kTailStart - offset;
    }
  }

  bool AcceptInWedge(double value, double outerEdge, double innerEdge) {
    const double outer = std::exp(-0.5 * (outerEdge * outerEdge - value * value));
    const double inner = std::exp(-0.5 * (innerEdge * innerEdge - value * value));
    return inner + Number() * (outer - inner) < 1;
  }

  std::array<uint64_t, kWords> mState = {};
  // The word produced last.
  size_t mIndex = 0;
  double mSeed = 0;
};

ClassDecl<RandomClassObj> RandomClass("Random");

}  // namespace
}  // namespace vell

using namespace vell;

double rnd() {
  constexpr int64_t kSteps = 1 << 20;
  const int64_t previous = gRndSeed.load(std::memory_order_relaxed);
  const int64_t seed = NextRndSeed(previous != 0 ? previous : RndSeedFromClock());
  gRndSeed.store(seed, std::memory_order_relaxed);
  return static_cast<double>(seed & (kSteps - 1)) / kSteps;
}

double srnd(double seed) { return static_cast<double>(gRndSeed.exchange(Saturate<int64_t>(seed))); }

void RandomConstructor(RuntimeObject* self) {
  if (RandomClassObj* random = RandomClass.GetData(self)) {
    random->Randomize();
    random->SetSeed(random->Seed());
  }
}

double RandomSeedGetter(RuntimeObject* self, uint32_t) {
  const RandomClassObj* random = RandomClass.GetData(self);
  return random ? random->Seed() : 0;
}

void RandomSeedSetter(RuntimeObject* self, uint32_t, double seed) {
  if (RandomClassObj* random = RandomClass.GetData(self)) random->SetSeed(seed);
}

void RandomizeSeed(RuntimeObject* self) {
  if (RandomClassObj* random = RandomClass.GetData(self)) random->Randomize();
}

double RandomNumber(RuntimeObject* self) {
  RandomClassObj* random = RandomClass.GetData(self);
  return random ? random->Number() : 0;
}

int64_t RandomNumberLessThan(RuntimeObject* self, int64_t limit) {
  RandomClassObj* random = RandomClass.GetData(self);
  return random ? random->LessThan(limit) : 0;
}

int64_t RandomNumberInRangeMinMax(RuntimeObject* self, int64_t minimum, int64_t maximum) {
  RandomClassObj* random = RandomClass.GetData(self);
  return random ? random->InRange(minimum, maximum) : 0;
}

double RandomGaussian(RuntimeObject* self) {
  RandomClassObj* random = RandomClass.GetData(self);
  return random ? random->Gaussian() : 0;
}
