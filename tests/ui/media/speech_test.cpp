#include <dlfcn.h>

#include "standin/variants.h"
#include "tests/support/application.h"
#include "tests/support/media.h"
#include "vell/media.h"

namespace test {
namespace {

constexpr double kRate = 44100;

class Speech : public ApplicationTest {
 protected:
  // Speaks, and gives how long the recording was not silent meanwhile.
  double Say(RuntimeObject* phrase) const {
    const size_t before = mServer.Recorded().LoudFrames();
    RuntimeSpeak(phrase, false);
    WaitUntilSpoken();
    // The sound server passes on the last of it a little later.
    const size_t end = mServer.Recorded().Frames() + static_cast<size_t>(0.5 * kRate);
    EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().Frames() >= end; }));
    return static_cast<double>(mServer.Recorded().LoudFrames() - before) / kRate;
  }

  // The synthesiser's own call, which returns once everything has been spoken.
  static void WaitUntilSpoken() {
    void* library = dlopen("libespeak.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    auto* synchronize = reinterpret_cast<int (*)()>(dlsym(library, "espeak_Synchronize"));
    if (synchronize) synchronize();
    dlclose(library);
  }

  SoundServer mServer;
};

TEST_F(Speech, IsHeardForLongerTheLongerTheText) {
  const double shortOne = Say(Box("Hello."));
  EXPECT_GT(shortOne, 0.1);
  const double longOne =
      Say(Box("This sentence is a good deal longer than the other one, and takes a while."));
  EXPECT_GT(longOne, 3 * shortOne);
  EXPECT_GT(Say(Box(int64_t{12345})), 0.3);
}

TEST_F(Speech, SaysNothingOfNilOrAnEmptyPhrase) {
  EXPECT_EQ(Say(nullptr), 0);
  EXPECT_EQ(Say(Box("")), 0);
}

}  // namespace
}  // namespace test
